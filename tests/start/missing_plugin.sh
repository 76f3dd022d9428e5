#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Asked for a platform whose Qt plugin is not installed (as QT_QPA_PLATFORM=
# wayland is without qt6-wayland), the game says what is missing in one line,
# Qt's own reason, and stops with status 1: no core dump, no "no display".
# For Wayland the line also says what to do: install qt6-wayland, or run on X11.
# usage: missing_plugin.sh path/to/tavrin
game=$1
err=$(mktemp)
work=$(mktemp -d)
trap 'rm -rf "$err" "$work"' EXIT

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

# Wayland's plugin missing: a copy of the game whose qt.conf points Qt at an
# empty plugin folder, as if qt6-wayland were not installed.
cp "$game" "$work/tavrin"
mkdir "$work/plugins"
printf '[Paths]\nPlugins = %s\n' "$work/plugins" > "$work/qt.conf"
env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0 "$work/tavrin" >/dev/null 2>"$err"
status=$?
[ "$status" -eq 1 ] || fail "no Wayland plugin: status $status, not 1"
[ "$(wc -l <"$err")" -eq 1 ] || fail "no Wayland plugin: not one line"
grep -q '^tavrin: Could not find the Qt platform plugin "wayland"' "$err" || fail "no Wayland plugin: not Qt's reason"
grep -q 'install qt6-wayland, or run it on X11 with QT_QPA_PLATFORM=xcb$' "$err" ||
    fail "no Wayland plugin: not what to do about it"
echo "ok: without Wayland's plugin: $(cat "$err")"
