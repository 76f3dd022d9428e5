#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What the game says when it cannot start, and that saying it cannot end it
# another way: a DISPLAY that no server answers is named, with the hint
# naming the program as it was started; a closed standard error makes no
# SIGPIPE of the message (status 1, not 141).
# usage: start_messages.sh path/to/tavrin
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    echo "--- what the game printed:"
    cat "$work/err"
    exit 1
}

# A display number no server has: no socket, no lock file.
number=4711
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done

# Started by a relative path, as from a build folder.
cd "$(dirname "$game")" || exit 1
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$number" "./$(basename "$game")" > /dev/null 2> "$work/err"
status=$?
[ "$status" -eq 1 ] || fail "DISPLAY=:$number: status $status, not 1"
[ "$(wc -l < "$work/err")" -eq 1 ] || fail "DISPLAY=:$number: not one line"
grep -q "display :$number" "$work/err" || fail "DISPLAY=:$number: the display is not named"
grep -q "xvfb-run \./$(basename "$game") (xvfb-run comes with the package xvfb)\$" "$work/err" \
    || fail "the hint does not name the program as it was started, and the package of xvfb-run"
echo "ok: $(cat "$work/err")"

# Standard error a pipe whose reader has gone: the message cannot be
# written, and the game still ends as it would have, with status 1.
python3 - "$game" > "$work/err" 2>&1 << 'PYTHON'
import os, subprocess, sys
read, write = os.pipe()
os.close(read)
environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
environment["QT_QPA_PLATFORM"] = "nosuchplugin"
status = subprocess.call([sys.argv[1]], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=write,
                         env=environment)
print(status)
PYTHON
status=$(tail -n 1 "$work/err")
[ "$status" = 1 ] || fail "standard error closed: status $status, not 1 (-13 is SIGPIPE)"
echo "ok: with standard error closed, status 1"
