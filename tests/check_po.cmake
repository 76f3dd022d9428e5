# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# cmake -DSOURCE_DIR=<tree> -DSCRATCH=<folder> -P check_po.cmake
#
# The languages of po/LINGUAS are those with a catalogue in po/ and one in
# translations/, no more and no fewer; each po/<language>.po translates every
# text the launcher and the metainfo have now (read afresh), none of them
# fuzzy, in a form msgfmt takes without a warning.
foreach(tool msgcmp msgfmt)
    find_program(${tool}_program ${tool} REQUIRED)
endforeach()
file(STRINGS ${SOURCE_DIR}/po/LINGUAS languages REGEX "^[a-zA-Z_@]+$")
list(SORT languages)
set(faults "")

foreach(pattern po/*.po translations/tavrin_*.ts)
    file(GLOB files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${pattern})
    set(found "")
    foreach(file IN LISTS files)
        string(REGEX REPLACE "^(po/|translations/tavrin_)([^.]+)\\.(po|ts)$" "\\2" language "${file}")
        list(APPEND found ${language})
    endforeach()
    list(SORT found)
    if(NOT found STREQUAL languages)
        list(APPEND faults "${pattern} is for '${found}', po/LINGUAS for '${languages}'")
    endif()
endforeach()

set(pot ${SCRATCH}/tavrin.pot)
file(REMOVE ${pot})
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DPOT=${pot} -P ${SOURCE_DIR}/po/update.cmake
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the template could not be read afresh")
endif()
# The committed template holds the texts the files have now, no more, no fewer.
foreach(pair "${SOURCE_DIR}/po/tavrin.pot;${pot}" "${pot};${SOURCE_DIR}/po/tavrin.pot")
    list(GET pair 0 reference)
    list(GET pair 1 compared)
    execute_process(COMMAND ${msgcmp_program} --use-untranslated ${reference} ${compared}
                    RESULT_VARIABLE result ERROR_VARIABLE said)
    if(NOT result EQUAL 0)
        list(APPEND faults "po/tavrin.pot is out of step with the launcher and the metainfo "
                           "(cmake --build <build> --target update_translations):\n${said}")
        break()
    endif()
endforeach()
foreach(language IN LISTS languages)
    set(po ${SOURCE_DIR}/po/${language}.po)
    # A header that names the language, its team and its plural rule.
    file(READ ${po} text)
    # msgmerge wraps a long header line (Russian's plural rule): join it.
    string(REGEX REPLACE "([^n]|[^\\]n)\"\n\"" "\\1" text "${text}")
    foreach(field "Language: ${language}" "Language-Team: [^<\"]+<[^>\"]+@[^>\"]+>" "Plural-Forms: nplurals=[1-6]; plural=[^;\"]+;"
                  "Content-Type: text/plain; charset=UTF-8")
        if(NOT text MATCHES "\n\"${field}[\\]n\"\n")
            list(APPEND faults "po/${language}.po has no header line matching ${field}")
        endif()
    endforeach()
    # Without --use-untranslated or --use-fuzzy, msgcmp counts an entry
    # either way as missing.
    execute_process(COMMAND ${msgcmp_program} ${po} ${pot} RESULT_VARIABLE result ERROR_VARIABLE said)
    if(NOT result EQUAL 0)
        list(APPEND faults "po/${language}.po does not translate every text:\n${said}")
    endif()
    execute_process(COMMAND ${msgfmt_program} --check -o /dev/null ${po} RESULT_VARIABLE result ERROR_VARIABLE said)
    if(NOT result EQUAL 0 OR NOT said STREQUAL "")
        list(APPEND faults "msgfmt on po/${language}.po:\n${said}")
    endif()
endforeach()

if(faults)
    list(JOIN faults "\n" faults)
    message(FATAL_ERROR "${faults}")
endif()
list(LENGTH languages count)
message(STATUS "${count} languages, each with both catalogues, every text translated")
