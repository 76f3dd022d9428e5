# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the build into a fresh prefix and checks what a desktop will find
# there: the program, its launcher and metainfo, clean under their validators
# and pointing at each other, the icon at every size of the hicolor theme, the
# screenshot the metainfo names, and the manual page.
#
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DVERSION=... -DPREFIX=... -DAPP_ID=... -DBINDIR=...
#       -DDESKTOP_FILE_VALIDATE=... -DAPPSTREAMCLI=... -DAPPSTREAM_UTIL=... -DAPT_CACHE=... -DMAN=...
#       -P check_install.cmake

foreach(name BUILD_DIR SOURCE_DIR VERSION PREFIX APP_ID BINDIR DESKTOP_FILE_VALIDATE APPSTREAMCLI MAN)
    if(NOT ${name})
        message(FATAL_ERROR "${name} is not set (a validator not installed? see tools/packages.sh)")
    endif()
endforeach()
# The appstream-glib tools' validator is checked with where the system has it.
# Debian dropped it after Debian 13 (appstreamcli is the standard now): where
# apt knows no appstream-util, appstreamcli alone; where apt has it, it must
# be installed.
if(NOT APPSTREAM_UTIL)
    set(packaged "")
    if(APT_CACHE)
        execute_process(COMMAND "${APT_CACHE}" madison appstream-util OUTPUT_VARIABLE packaged ERROR_QUIET)
    endif()
    if(NOT packaged STREQUAL "")
        message(FATAL_ERROR "APPSTREAM_UTIL is not set, but this system packages appstream-util: "
                            "install it (TEST_PACKAGES in tools/packages.sh)")
    endif()
    message(STATUS "appstream-util is not packaged here: appstreamcli alone validates the metainfo")
endif()

set(id ${APP_ID})
set(desktop_file "${PREFIX}/share/applications/${id}.desktop")
set(metainfo "${PREFIX}/share/metainfo/${id}.metainfo.xml")
set(manual "${PREFIX}/share/man/man6/tavrin.6")

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(expected ${BINDIR}/tavrin share/applications/${id}.desktop share/metainfo/${id}.metainfo.xml
             share/man/man6/tavrin.6)
# ICON_SIZES: the sizes of store/CMakeLists.txt, separated by commas
string(REPLACE "," ";" icon_sizes "${ICON_SIZES}")
if(NOT icon_sizes)
    message(FATAL_ERROR "ICON_SIZES is not set")
endif()
foreach(size IN LISTS icon_sizes)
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
execute_process(COMMAND test -x "${PREFIX}/${BINDIR}/tavrin" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${BINDIR}/tavrin is not executable")
endif()

# Clean means not a word from any validator, hints and pedantic notes included.
function(expect_clean what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX REPLACE "[^\n]*Validation was successful[^\n]*\n?" "" remarks "${output}")
    # appstream-util's one line for a file it passes
    string(REGEX REPLACE "[^\n]*: OK\n?" "" remarks "${remarks}")
    if(tolerated)
        string(REGEX REPLACE "[ \t]*${tolerated}\n?" "" remarks "${remarks}")
        # validate-tree's heading of a file whose only note that was
        string(REGEX REPLACE "(^|\n)[^ \t\n]+\\.xml\n[ \t\n]*($|\n)" "\\1" remarks "${remarks}")
    endif()
    string(STRIP "${remarks}" remarks)
    if(NOT status EQUAL 0 OR NOT remarks STREQUAL "")
        message(FATAL_ERROR "${what} (exit status ${status}):\n${output}")
    endif()
endfunction()
# AppStream before 1.0 (Debian 12 has 0.16.1) does not know the developer
# element yet: that one note alone.
execute_process(COMMAND "${APPSTREAMCLI}" --version OUTPUT_VARIABLE appstream_version)
string(REGEX MATCH "[0-9]+\\.[0-9.]+" appstream_version "${appstream_version}")
set(tolerated)
if(appstream_version VERSION_LESS 1.0)
    set(tolerated "I: ${id}:[0-9]+: unknown-tag developer")
endif()
expect_clean("desktop-file-validate finds fault with the launcher" "${DESKTOP_FILE_VALIDATE}" "${desktop_file}")
expect_clean("appstreamcli finds fault with the metainfo"
             "${APPSTREAMCLI}" validate --no-net --pedantic "${metainfo}")
# The appstream-glib tools' validator, relaxed as software centres build their
# catalogue, then strict: it holds the style rules, such as a screenshot
# caption of at most 50 characters.
if(APPSTREAM_UTIL)
    expect_clean("appstream-util finds fault with the metainfo" "${APPSTREAM_UTIL}" validate-relax --nonet "${metainfo}")
    expect_clean("appstream-util's strict validation finds fault with the metainfo"
                 "${APPSTREAM_UTIL}" validate --nonet "${metainfo}")
endif()
# The tree as a whole: the metainfo's launchable must be the installed launcher.
expect_clean("appstreamcli finds fault with the installed tree"
             "${APPSTREAMCLI}" validate-tree --no-net --pedantic "${PREFIX}")

# Neither validator looks at what the launcher points to.
file(STRINGS "${desktop_file}" icon_line REGEX "^Icon=")
if(NOT icon_line STREQUAL "Icon=${id}")
    message(FATAL_ERROR "the launcher's ${icon_line} does not name the installed icon ${id}")
endif()
file(STRINGS "${desktop_file}" exec_line REGEX "^Exec=")
if(NOT exec_line STREQUAL "Exec=tavrin")
    message(FATAL_ERROR "the launcher's ${exec_line} does not start the installed ${BINDIR}/tavrin")
endif()

# Nor at the screenshot: it must be the one kept in docs/, at its real size.
file(READ "${metainfo}" metainfo_text)
if(NOT metainfo_text MATCHES "<image type=\"source\" width=\"([0-9]+)\" height=\"([0-9]+)\">https://[^<]*/docs/screenshot\\.png</image>")
    message(FATAL_ERROR "the metainfo names no source screenshot under docs/")
endif()
set(named_size "${CMAKE_MATCH_1}x${CMAKE_MATCH_2}")
file(READ "${SOURCE_DIR}/docs/screenshot.png" header OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING "${header}" 0 8 width_hex)
string(SUBSTRING "${header}" 8 8 height_hex)
math(EXPR width "0x${width_hex}")
math(EXPR height "0x${height_hex}")
if(NOT named_size STREQUAL "${width}x${height}")
    message(FATAL_ERROR "the metainfo gives the screenshot as ${named_size}; docs/screenshot.png is ${width}x${height}")
endif()
# Software centres make their thumbnails from it: the 487x330 window at least
# twice over, as tools/screenshot.sh takes it.
if(width LESS 974 OR height LESS 660)
    message(FATAL_ERROR "docs/screenshot.png is ${width}x${height}, less than twice the game window: take it again with tools/screenshot.sh")
endif()

# The newest release in the metainfo and in debian/changelog is the version
# the build says it is.
string(REGEX MATCH "<release version=\"([^\"]+)\"" newest "${metainfo_text}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "the metainfo's newest release is ${CMAKE_MATCH_1}; project(VERSION) is ${VERSION}")
endif()
file(STRINGS "${SOURCE_DIR}/debian/changelog" changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^tavrin \\(${VERSION}(-[^)]*)?\\) ")
    message(FATAL_ERROR "debian/changelog begins \"${changelog_top}\"; project(VERSION) is ${VERSION}")
endif()

# The manual page formats without a warning, and lists the files as installed.
execute_process(COMMAND "${MAN}" --warnings -E UTF-8 -l -Tutf8 -Z "${manual}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man finds fault with tavrin.6 (exit status ${status}):\n${warnings}")
endif()
file(READ "${manual}" manual_text)
foreach(file applications/${id}.desktop metainfo/${id}.metainfo.xml apps/${id}.png)
    string(FIND "${manual_text}" "${file}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "tavrin.6 does not name ${file} under FILES")
    endif()
endforeach()
# As a reader sees it: groff puts two spaces after a line that ends a
# sentence, so a rating that ends in "!" in the middle of one must say so.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env MANWIDTH=80 "${MAN}" -E UTF-8 -l "${manual}"
                OUTPUT_VARIABLE manual_shown ERROR_QUIET)
if(manual_shown MATCHES "![!]*  +\\(")
    message(FATAL_ERROR "tavrin.6 shows a double space after a rating: \"${CMAKE_MATCH_0}\"")
endif()
