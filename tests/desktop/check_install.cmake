# Installs the build into a fresh prefix and checks what a desktop will find
# there: the program, its launcher and metainfo, clean under their validators
# and pointing at each other, and the icon at every size of the hicolor theme.
#
# cmake -DBUILD_DIR=... -DPREFIX=... -DDESKTOP_FILE_VALIDATE=... -DAPPSTREAMCLI=... -P check_install.cmake

foreach(name BUILD_DIR PREFIX DESKTOP_FILE_VALIDATE APPSTREAMCLI)
    if(NOT ${name})
        message(FATAL_ERROR "${name} is not set (a validator not installed? see tools/packages.sh)")
    endif()
endforeach()

set(id org.example.tavrin)
set(desktop_file "${PREFIX}/share/applications/${id}.desktop")
set(metainfo "${PREFIX}/share/metainfo/${id}.metainfo.xml")

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(expected bin/tavrin share/applications/${id}.desktop share/metainfo/${id}.metainfo.xml)
foreach(size 16 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
set(missing)
foreach(file IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${file}")
        list(APPEND missing "${file}")
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "not installed under ${PREFIX}: ${missing}")
endif()
execute_process(COMMAND test -x "${PREFIX}/bin/tavrin" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "bin/tavrin is not executable")
endif()

# Clean means not a word from either validator, hints included.
function(expect_clean what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX REPLACE "[^\n]*Validation was successful\\.[^\n]*\n?" "" remarks "${output}")
    string(STRIP "${remarks}" remarks)
    if(NOT status EQUAL 0 OR NOT remarks STREQUAL "")
        message(FATAL_ERROR "${what} (exit status ${status}):\n${output}")
    endif()
endfunction()
expect_clean("desktop-file-validate finds fault with the launcher" "${DESKTOP_FILE_VALIDATE}" "${desktop_file}")
expect_clean("appstreamcli finds fault with the metainfo" "${APPSTREAMCLI}" validate --no-net "${metainfo}")
# The tree as a whole: the metainfo's launchable must be the installed launcher.
expect_clean("appstreamcli finds fault with the installed tree" "${APPSTREAMCLI}" validate-tree --no-net "${PREFIX}")

# Neither validator looks at what the launcher points to.
file(STRINGS "${desktop_file}" icon_line REGEX "^Icon=")
if(NOT icon_line STREQUAL "Icon=${id}")
    message(FATAL_ERROR "the launcher's ${icon_line} does not name the installed icon ${id}")
endif()
file(STRINGS "${desktop_file}" exec_line REGEX "^Exec=")
if(NOT exec_line STREQUAL "Exec=tavrin")
    message(FATAL_ERROR "the launcher's ${exec_line} does not start the installed bin/tavrin")
endif()
