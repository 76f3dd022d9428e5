# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A virtual display of the script's own, and everything the script started
# ended when it exits. Source it, then:
#
#   xvfb_start [Xvfb option...]  starts Xvfb on a display no one else holds
#                                (the server picks it), exports DISPLAY and
#                                returns once the server takes connections;
#                                the screen is 1024x768x24, or XVFB_SCREEN
#   xvfb_track PID...            more processes to end at exit, before Xvfb
#   $xvfb_work                   a scratch folder, removed at exit
#   $xvfb_pid                    the server's process id
#
# Sourcing sets the EXIT trap (INT and TERM exit through it); a script that
# needs more clean-up at exit adds its folders under $xvfb_work.

xvfb_work=$(mktemp -d)
xvfb_pid=
xvfb_started=()

xvfb_track() {
    xvfb_started+=("$@")
}

xvfb_cleanup() {
    local i
    # Last started, first ended; the server last of all.
    for ((i = ${#xvfb_started[@]} - 1; i >= 0; i--)); do
        kill "${xvfb_started[i]}" 2> /dev/null || true
    done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
    wait 2> /dev/null || true
    rm -rf "$xvfb_work"
}
trap xvfb_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

xvfb_start() {
    local number='' _
    command -v Xvfb > /dev/null || { echo "xvfb.sh: Xvfb is missing (tools/packages.sh installs it)" >&2; return 1; }
    # -displayfd: the server takes the first free display itself, so that
    # runs side by side never race for one, and writes its number once ready.
    # -noreset: by default the server starts afresh each time its last client
    # leaves, and closes a connection that comes in meanwhile: a program
    # started just after a short-lived xdotool would find no display.
    Xvfb -displayfd 3 -noreset -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp "$@" \
        3> "$xvfb_work/display" > "$xvfb_work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do
        # A whole line only: read fails until the newline is written.
        read -r number < "$xvfb_work/display" 2> /dev/null && break
        number=
        kill -0 "$xvfb_pid" 2> /dev/null || break
        sleep 0.025
    done
    if [ -z "$number" ]; then
        echo "xvfb.sh: Xvfb did not start:" >&2
        sed 's/^/  /' "$xvfb_work/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$number"
}
