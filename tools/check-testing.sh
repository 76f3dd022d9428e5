#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Before a release: the tree configured and built with -Werror, and its tests
# that need no display run, in a clean minimal Debian testing (or the suite
# named). Not a test of the tree: testing changes every day, and what breaks
# there may be testing's. As root.
#
#   bash tools/check-testing.sh [suite]
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
exec bash "$tree/tests/chroot/build_in_chroot.sh" "$tree" "${1:-testing}"
