#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Debian package on Debian testing, for a maintainer before a release:
# the round trip of the deb-package tests (tests/desktop/deb_package.sh) in
# clean minimal systems of testing: built from Build-Depends alone, clean
# under testing's lintian, installed with Depends alone, its autopkgtest,
# piuparts. Testing moves every day, so this is no part of the test command:
# what it finds is for the maintainer to read.
#
#   sudo bash tools/deb-testing.sh [suite]    (by default testing; sid, say)
#
# TAVRIN_DEB_TESTS and TAVRIN_DEB_KEEP as for deb_package.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
install_packages git mmdebstrap piuparts autopkgtest
bash tests/desktop/deb_package.sh . "${1:-testing}"
