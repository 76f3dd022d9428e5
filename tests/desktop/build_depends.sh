#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# debian/control builds with what tools/packages.sh installs to build the
# game: Build-Depends is GAME_PACKAGES less BUILD_DEPENDS_NOT, and each of
# those left out that is not build-essential's is in Depends or Recommends.
# The package's e2e test (debian/tests/control) depends on what the game
# needs and what the end-to-end tests need (TEST_PACKAGES less
# E2E_DEPENDS_NOT); its e2e-short test on what the game needs to build, and
# on nothing the e2e test does not.
# Usage: build_depends.sh <source tree>
set -euo pipefail
cd "$1"
source tools/packages.sh

# The names of a field of debian/control, one a line, without versions,
# architectures or build profiles.
field() {
    awk -v field="$1" '
        /^[^ \t#][^:]*:/ { on = (tolower(substr($0, 1, index($0, ":") - 1)) == tolower(field));
                           if (on) print substr($0, index($0, ":") + 1); next }
        on && /^[ \t]/ { print }
        /^$/ { on = 0 }' debian/control \
        | tr ',' '\n' | sed -E 's/[(<\[].*//; s/\|.*//; s/^[ \t]+//; s/[ \t]+$//' | grep -v -e '^$' -e '^\$' | sort -u
}
build_essential=(g++ make gcc libc6-dev dpkg-dev)
in_list() {
    local name=$1 item
    shift
    for item in "$@"; do [ "$item" = "$name" ] && return 0; done
    return 1
}

expected=()
for package in "${GAME_PACKAGES[@]}"; do
    in_list "$package" "${BUILD_DEPENDS_NOT[@]}" || expected+=("$package")
done
mapfile -t declared < <(field Build-Depends | grep -v '^debhelper-compat$')
fault=0
missing=$(comm -23 <(printf '%s\n' "${expected[@]}" | sort -u) <(printf '%s\n' "${declared[@]}"))
extra=$(comm -13 <(printf '%s\n' "${expected[@]}" | sort -u) <(printf '%s\n' "${declared[@]}"))
if [ -n "$missing" ]; then
    echo "FAIL: in GAME_PACKAGES, not in Build-Depends:" $missing
    fault=1
fi
if [ -n "$extra" ]; then
    echo "FAIL: in Build-Depends, not in GAME_PACKAGES (or in BUILD_DEPENDS_NOT):" $extra
    fault=1
fi
mapfile -t at_run_time < <(field Depends; field Recommends)
for package in "${BUILD_DEPENDS_NOT[@]}"; do
    in_list "$package" "${build_essential[@]}" && continue
    if ! in_list "$package" "${at_run_time[@]}"; then
        echo "FAIL: $package is left out of Build-Depends but is neither in Depends nor in Recommends"
        fault=1
    fi
done
# The Depends of one test of debian/tests/control, one a line.
test_depends() {
    awk -v test="$1" '$0 == "Tests: " test { on = 1 } /^$/ { on = 0 } on' debian/tests/control \
        | awk '/^Depends:/ { d = 1; sub(/^Depends:/, ""); print; next } d && /^[ \t]/ { print; next } { d = 0 }' \
        | tr ',' '\n' | sed -E 's/[(<\[].*//; s/^[ \t]+//; s/[ \t]+$//' | grep -v -e '^$' -e '^@$' | sort -u
}
# The package's end-to-end tests build the tree and run its e2e tests: the
# whole suite, and the short scenario on Weston alone.
mapfile -t e2e_depends < <(test_depends e2e)
mapfile -t short_depends < <(test_depends e2e-short)
[ "${#e2e_depends[@]}" -gt 0 ] || { echo "FAIL: debian/tests/control has no e2e test with Depends"; fault=1; }
[ "${#short_depends[@]}" -gt 0 ] || { echo "FAIL: debian/tests/control has no e2e-short test with Depends"; fault=1; }
needed=(build-essential)
for package in "${GAME_PACKAGES[@]}"; do
    in_list "$package" "${build_essential[@]}" || needed+=("$package")
done
for package in "${needed[@]}"; do
    if ! in_list "$package" "${short_depends[@]}"; then
        echo "FAIL: $package, which the tree needs to build, is not among the Depends of debian/tests/control's e2e-short test"
        fault=1
    fi
done
for package in "${short_depends[@]}"; do
    if ! in_list "$package" "${e2e_depends[@]}"; then
        echo "FAIL: $package is a Depends of the e2e-short test but not of the whole e2e suite"
        fault=1
    fi
done
for package in "${TEST_PACKAGES[@]}"; do
    in_list "$package" "${E2E_DEPENDS_NOT[@]}" || needed+=("$package")
done
for package in "${needed[@]}"; do
    if ! in_list "$package" "${e2e_depends[@]}"; then
        echo "FAIL: $package is not among the Depends of debian/tests/control's e2e test (or in E2E_DEPENDS_NOT)"
        fault=1
    fi
done
[ "$fault" -eq 0 ] && echo "Build-Depends (${#declared[@]} packages) and the e2e tests' Depends (${#e2e_depends[@]}, ${#short_depends[@]}) are in step with tools/packages.sh"
exit "$fault"
