#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Asked for a platform whose Qt plugin is not installed (as QT_QPA_PLATFORM=
# wayland is without qt6-wayland), the game says what is missing in one line,
# Qt's own reason, and stops with status 1: no core dump, no "no display".
# usage: missing_plugin.sh path/to/tavrin
game=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT

fail() {
    echo "FAIL: $*"
    echo "--- what the game printed:"
    cat "$err"
    exit 1
}

for platform in nosuchplugin nosuchplugin:someoption; do
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" "$game" >/dev/null 2>"$err"
    status=$?
    [ "$status" -eq 1 ] || fail "QT_QPA_PLATFORM=$platform: status $status, not 1"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "QT_QPA_PLATFORM=$platform: not one line"
    grep -q '^tavrin: Could not find the Qt platform plugin "nosuchplugin"' "$err" ||
        fail "QT_QPA_PLATFORM=$platform: not Qt's reason"
    echo "ok: QT_QPA_PLATFORM=$platform: $(cat "$err")"
done
