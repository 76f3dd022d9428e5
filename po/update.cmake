# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# cmake -DSOURCE_DIR=<tree> -DPOT=<template to write> [-DLANGUAGES=de;fr] -P po/update.cmake
#
# Reads the words to translate from the launcher and the metainfo into a
# template, then, for each language given, brings po/<language>.po up to date
# with it (making it, for a new language): a new text comes in untranslated,
# one that is gone is kept only as a comment.
foreach(tool xgettext msgmerge)
    find_program(${tool}_program ${tool} REQUIRED)
endforeach()
set(desktop ${SOURCE_DIR}/desktop)
get_filename_component(folder ${POT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
# No header and no places: the template changes only when a text does.
set(common --from-code=UTF-8 --omit-header --add-location=never --sort-output)
execute_process(COMMAND ${xgettext_program} ${common} -L Desktop ${desktop}/tavrin.desktop.in -o ${POT}
                RESULT_VARIABLE result)
if(result EQUAL 0)
    execute_process(COMMAND ${xgettext_program} ${common} -j --its=${SOURCE_DIR}/po/its/tavrin-metainfo.its
                            ${desktop}/tavrin.metainfo.xml.in -o ${POT}
                    RESULT_VARIABLE result)
endif()
if(NOT result EQUAL 0)
    message(FATAL_ERROR "xgettext could not read the launcher or the metainfo")
endif()
# A header as a translation platform expects it, with no date in it: the
# committed template changes only when a text does.
# SPDX spelled in two parts, so as not to be read by REUSE as this file's own.
set(spdx SPDX)
file(READ ${POT} entries)
file(WRITE ${POT} "# The launcher and the software centre's page of Tavrin: the template.\n"
                  "# ${spdx}-FileCopyrightText: 2026 The Tavrin developers\n"
                  "# ${spdx}-License-Identifier: GPL-3.0-or-later\n"
                  "#, fuzzy\n"
                  "msgid \"\"\nmsgstr \"\"\n"
                  "\"Project-Id-Version: tavrin\\n\"\n"
                  "\"Report-Msgid-Bugs-To: developers@tavrin.example.org\\n\"\n"
                  "\"Language-Team: LANGUAGE <LL@li.org>\\n\"\n"
                  "\"Language: \\n\"\n"
                  "\"MIME-Version: 1.0\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                  "\"Content-Transfer-Encoding: 8bit\\n\"\n"
                  "\"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\\n\"\n\n"
                  "${entries}")

# The plural rule of each language gettext's own tables give.
set(plural_de "nplurals=2; plural=(n != 1);")
set(plural_es "${plural_de}")
set(plural_it "${plural_de}")
set(plural_nl "${plural_de}")
set(plural_fr "nplurals=2; plural=(n > 1);")
set(plural_pt_BR "${plural_fr}")
set(plural_ja "nplurals=1; plural=0;")
set(plural_zh_CN "${plural_ja}")
set(plural_pl "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);")
set(plural_ru "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);")

foreach(language IN LISTS LANGUAGES)
    set(po ${SOURCE_DIR}/po/${language}.po)
    if(NOT EXISTS ${po})
        if(NOT DEFINED plural_${language})
            message(FATAL_ERROR "po/update.cmake knows no plural rule for ${language}: add it")
        endif()
        # Its licence, as REUSE reads it.
        file(WRITE ${po} "# The launcher and the software centre's page of Tavrin.\n"
                         "# ${spdx}-FileCopyrightText: 2026 The Tavrin developers\n"
                         "# ${spdx}-License-Identifier: GPL-3.0-or-later\n"
                         "msgid \"\"\nmsgstr \"\"\n"
                         "\"Project-Id-Version: tavrin\\n\"\n"
                         "\"Report-Msgid-Bugs-To: developers@tavrin.example.org\\n\"\n"
                         "\"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n\"\n"
                         "\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\"\n"
                         "\"Language-Team: The Tavrin developers <developers@tavrin.example.org>\\n\"\n"
                         "\"Language: ${language}\\n\"\n"
                         "\"MIME-Version: 1.0\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                         "\"Content-Transfer-Encoding: 8bit\\n\"\n"
                         "\"Plural-Forms: ${plural_${language}}\\n\"\n")
    endif()
    execute_process(COMMAND ${msgmerge_program} --quiet --update --backup=none --no-fuzzy-matching --sort-output
                            --add-location=never ${po} ${POT}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "msgmerge could not bring ${po} up to date")
    endif()
endforeach()
