#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Under Mutter as the X11 window manager (tests/e2e/stack.sh x11-mutter),
# starts a program so many times, clicks the top-left 33 px box of its
# 487x330 window, the game's slot 1, half a second after the window appears
# and once more if nothing showed, and counts where the click reached the
# window (its contents, as the X server holds them, changed) and where the
# screen, as Mutter composites it, showed that change.
#
#   tools/mutter-clicks.sh <starts> <program> [argument...]
#
# The game against a bare Qt window with the same hand-over:
#   tools/mutter-clicks.sh 24 build/tavrin
#   tools/mutter-clicks.sh 24 build/tools/benchmark/bare_handover
# (the latter is built with -DTAVRIN_DEVELOPER_TOOLS=ON).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: mutter-clicks.sh <starts> <program> [argument...]" >&2; exit 2; }
starts=$1
shift
here=$(cd "$(dirname "$0")" && pwd)

# One start, on a stack of its own; prints "<reached> <shown>", each yes or no.
one_start() {
    "$@" > /dev/null 2>&1 &
    local program=$! window= id
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --name '^Tavrin$' 2> /dev/null); do
            [ "$(xwininfo -id "$id" | awk '/Width:/ {print $2}')" = 487 ] && window=$id
        done
        [ -n "$window" ] && break
        sleep 0.05
    done
    [ -n "$window" ] || { echo "no window"; kill "$program"; return; }
    sleep 0.5
    eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "x=" $4} /Absolute upper-left Y/ {print "y=" $4}')"
    # Pixels of the box's inside that are not white: on the screen, or in the window.
    changed() { import -window "$1" -crop "31x31+$2+$3" txt:- 2> /dev/null | tail -n +2 | grep -vc '#FFFFFF' || true; }
    local reached=no shown=no
    for _ in 1 2; do
        xdotool mousemove $((x + 20)) $((y + 20)) click 1
        sleep 0.4
        [ "$(changed "$window" 17 17)" -gt 0 ] && reached=yes
        [ "$(changed root $((x + 17)) $((y + 17)))" -gt 0 ] && shown=yes
        [ $shown = yes ] && break
    done
    echo "$reached $shown"
    kill "$program"
}
export -f one_start

results=()
for _ in $(seq "$starts"); do
    results+=("$(bash "$here/../tests/e2e/stack.sh" x11-mutter no-bus bash -c 'one_start "$@"' one_start "$@" 2> /dev/null | tail -n 1)")
done
reached=$(printf '%s\n' "${results[@]}" | grep -c '^yes' || true)
shown=$(printf '%s\n' "${results[@]}" | grep -c ' yes$' || true)
echo "$*: $starts starts; the click reached the window in $reached, the screen showed it in $shown"
