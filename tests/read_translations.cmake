# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# cmake -DLUPDATE=<lupdate> -DSOURCES=<list file> -DOUTPUT=<catalogue> -P read_translations.cmake
#
# Writes every text to translate that the sources hold now into a new
# catalogue, as the update target would into a language's own.
file(REMOVE ${OUTPUT})
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${LUPDATE} -silent -no-obsolete -locations none -source-language en @${SOURCES} -ts ${OUTPUT}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT EXISTS ${OUTPUT})
    message(FATAL_ERROR "lupdate could not read the sources (${result})")
endif()
