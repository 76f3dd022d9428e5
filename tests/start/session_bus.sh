#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Started where no session bus is set (a plain shell), the game leaves no bus
# daemon behind when it ends: libdbus would launch one for Qt's accessibility
# bridge, and it would outlive the game. Started with a session bus, the game
# still connects to it, so that assistive technology can reach it.
# usage: session_bus.sh path/to/tavrin
set -u
game=$1
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -f "$work/game.log" ] && { echo "--- the game printed:"; cat "$work/game.log"; }
    exit 1
}

# A display of its own: Xvfb picks a free number. It stays as it is when
# its last client leaves (-noreset), so that the game started next finds it.
exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
mkdir -m 700 "$work/runtime" # a runtime folder with no bus socket in it
export XDG_RUNTIME_DIR=$work/runtime

# Bus daemons, and their launchers, that belong to this test: started on its
# display with its runtime folder, as the game's would be. The display
# number alone is not enough: a test in a chroot has displays of its own.
bus_processes() {
    local pid environment
    for pid in $(pgrep -x dbus-daemon) $(pgrep -x dbus-launch); do
        environment=$(tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ")
        grep -qx "DISPLAY=$DISPLAY" <<<"$environment" && grep -qx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" <<<"$environment" &&
            echo "$pid"
    done
}

# Waits for the game window (the larger of the two windows named Tavrin),
# then ends the game with Alt+X; fails unless the game has gone.
play_and_exit() {
    local pid=$1 id window="" width best=0
    for _ in $(seq 100); do
        for id in $(xdotool search --onlyvisible --name '^Tavrin$' 2>/dev/null); do
            width=$(xwininfo -id "$id" | awk '/Width:/ {print $2}')
            [ "${width:-0}" -gt "$best" ] && { best=$width; window=$id; }
        done
        [ "$best" -gt 400 ] && break
        best=0
        sleep 0.1
    done
    [ -n "$window" ] && [ "$best" -gt 400 ] || return 2
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH - 8)) $((Y + 8)) windowfocus --sync "$window" key alt+x
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    ! kill -0 "$pid" 2>/dev/null || return 3
}

# 1. No session bus: none set at all, or an address that asks libdbus to
# launch one. Either way Alt+X ends the game with status 0 and leaves no bus.
without_bus() {
    local what=$1
    shift
    env "$@" "$game" >"$work/game.log" 2>&1 &
    game_pid=$!
    pids+=($game_pid)
    play_and_exit "$game_pid" || fail "$what: the game did not end on Alt+X"
    wait "$game_pid"
    status=$?
    [ "$status" -eq 0 ] || fail "$what: the game did not end on Alt+X with status 0 ($status)"
    # A bus the game had launched is there once the game has gone: libdbus
    # waits for the launcher, which starts the daemon before it answers.
    left=$(bus_processes)
    if [ -n "$left" ]; then
        found=$(ps -o pid=,args= -p "${left//$'\n'/,}")
        kill $left # they belong to this test's display
        fail "$what: left behind: $found"
    fi
    echo "ok: $what, Alt+X ends the game and nothing is left behind"
}
without_bus "without a session bus" -u DBUS_SESSION_BUS_ADDRESS
without_bus "with DBUS_SESSION_BUS_ADDRESS=autolaunch:" DBUS_SESSION_BUS_ADDRESS=autolaunch:

# 2. With a session bus: the game connects to it, and ends as before.
cat >"$work/with_bus.sh" <<'INNER'
"$1" >"$2/game.log" 2>&1 &
game=$!
connected=no
for _ in $(seq 60); do
    for name in $(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                  org.freedesktop.DBus.ListNames | grep -o '":[0-9.]*"' | tr -d '"'); do
        pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
              org.freedesktop.DBus.GetConnectionUnixProcessID string:"$name" 2>/dev/null | awk '/uint32/ {print $2}')
        [ "$pid" = "$game" ] && connected=yes
    done
    [ $connected = yes ] && break
    sleep 0.1
done
echo "$game $connected"
wait "$game"
INNER
dbus-run-session -- bash "$work/with_bus.sh" "$game" "$work" >"$work/bus.out" &
runner=$!
pids+=($runner)
for _ in $(seq 100); do [ -s "$work/bus.out" ] && break; sleep 0.1; done
read -r game_pid connected <"$work/bus.out" || fail "with a session bus: the game did not start"
[ "$connected" = yes ] || { kill "$game_pid"; fail "with a session bus: the game did not connect to it"; }
play_and_exit "$game_pid" || fail "with a session bus: the game did not end on Alt+X"
wait "$runner"
status=$?
[ "$status" -eq 0 ] || fail "with a session bus: status $status"
echo "ok: with a session bus, the game connects to it and Alt+X ends it"
