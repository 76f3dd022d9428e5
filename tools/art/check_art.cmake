# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Draws every picture again, with tools/art/draw_pictures.py, into a scratch
# folder and compares each file byte for byte with the one in store/art; and
# checks that store/art holds no picture the list leaves out.
#
# cmake -DPYTHON=... -DSOURCE_DIR=<the tree> -DSCRATCH=<a folder to draw into> -P check_art.cmake

if(NOT PYTHON)
    message(FATAL_ERROR "python3 not found: it draws the pictures (see TEST_PACKAGES in tools/packages.sh)")
endif()
set(art ${SOURCE_DIR}/store/art)

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${PYTHON} ${SOURCE_DIR}/tools/art/draw_pictures.py ${SCRATCH}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "draw_pictures.py failed (${status}):\n${output}")
endif()

file(STRINGS ${art}/pictures.tsv lines REGEX "^[^#]")
set(listed)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "\t.*" "" name "${line}")
    list(APPEND listed ${name}.xpm)
endforeach()
list(LENGTH listed count)
if(count EQUAL 0)
    message(FATAL_ERROR "no picture listed in ${art}/pictures.tsv")
endif()

file(GLOB drawn RELATIVE ${SCRATCH} ${SCRATCH}/*)
file(GLOB committed RELATIVE ${art} ${art}/*.xpm)
# Drawn by hand at the sizes no whole factor of the drawing gives.
list(REMOVE_ITEM committed app16.xpm app48.xpm)
list(SORT listed)
list(SORT drawn)
list(SORT committed)
# What one set of files has and the list has not, and the other way round.
function(expect_listed what files)
    set(extra ${files})
    list(REMOVE_ITEM extra ${listed})
    set(missing ${listed})
    list(REMOVE_ITEM missing ${files})
    if(extra OR missing)
        message(FATAL_ERROR "${what}, beyond the list: (${extra}); of the list, not: (${missing})")
    endif()
endfunction()
expect_listed("the generator drew" "${drawn}")
expect_listed("store/art holds" "${committed}")

set(differing)
foreach(file IN LISTS listed)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${file} ${art}/${file}
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        list(APPEND differing ${file})
    endif()
endforeach()
if(differing)
    message(FATAL_ERROR "drawn again, these differ from store/art: ${differing}\n"
                        "(redraw with: python3 tools/art/draw_pictures.py; the new files are in ${SCRATCH})")
endif()
file(REMOVE_RECURSE ${SCRATCH})
message(STATUS "${count} pictures drawn again, each the same byte for byte as in store/art")
