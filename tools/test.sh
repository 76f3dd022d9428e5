#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs what the tests need, builds the game and runs every test: once as
# built for play, once more under AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   bash tools/test.sh [ctest option...]
#
# Options go to ctest in both passes, to run fewer tests: -R unit-play for
# one, -LE 'e2e|deb' for the quick ones.
#
# Each pass has a build folder of its own, never build/ (play.sh's): what one
# command configured can neither switch the other's tests off nor make it
# rebuild everything.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
install_packages "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs=$(nproc)
# A run that finds no test to run is a failure, not a pass.
ctest=(ctest --output-on-failure --no-tests=error -j"$jobs")

# The developer tools too, so that they keep building.
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DTAVRIN_DEVELOPER_TOOLS=ON
cmake --build build-test -j"$jobs"
# Every test runs once: a test that fails has found a fault, in the program
# or in the test, and a second try would only hide it.
(cd build-test && "${ctest[@]}" "$@")

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTAVRIN_SANITIZE=ON -DBUILD_TESTING=ON
cmake --build build-sanitize -j"$jobs"
cd build-sanitize
# The end-to-end and package tests run in the first pass only: a selection of
# nothing else has nothing to run here.
if [ $# -gt 0 ] && ctest -N -LE 'e2e|deb' "$@" | grep -qx 'Total Tests: 0'; then
    echo "test.sh: none of the tests chosen runs under the sanitizers"
    exit 0
fi
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/../tests/lsan.supp" \
    "${ctest[@]}" -LE 'e2e|deb' "$@"
