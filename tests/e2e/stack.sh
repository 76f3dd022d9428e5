#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command on a display stack of its own, the kind players run, and
# takes the whole stack down when the command ends:
#
#   stack.sh <x11|x11-wm|wayland> <own-bus|no-bus> <command> [argument...]
#
#   x11       a bare Xvfb, no window manager
#   x11-wm    Xvfb with Openbox managing the windows
#   wayland   Weston on its X11 backend, filling the Xvfb's screen, and the
#             toolkit on its Wayland platform: xdotool on the Xvfb drives
#             Weston, and Weston passes the input on to its clients
#   own-bus   a session bus of the stack's own (dbus-run-session), as a
#             desktop session has
#   no-bus    no session bus at all, as in a plain shell
#
# Whatever the caller's environment holds, the command sees the same thing:
# a private XDG_RUNTIME_DIR, the bus chosen here, TAVRIN_E2E_STACK naming
# the stack and TAVRIN_E2E_SCREEN the file that holds the Xvfb's screen.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: stack.sh <x11|x11-wm|wayland> <own-bus|no-bus> <command> [argument...]" >&2; exit 2; }
stack=$1 bus=$2
shift 2
source "$(dirname "$0")/../../tools/xvfb.sh"

need() {
    command -v "$1" > /dev/null || { echo "stack.sh: $1 is missing (tools/packages.sh installs it)" >&2; exit 1; }
}
need xdotool
need xprop
case $bus in
own-bus) need dbus-run-session ;;
no-bus) ;;
*) echo "stack.sh: no bus setting '$bus'" >&2; exit 2 ;;
esac

# Waits up to twenty seconds, for a busy machine, for a command to succeed.
await() {
    local _
    for _ in $(seq 400); do
        "$@" > /dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}

export XDG_RUNTIME_DIR=$xvfb_work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS
# The server keeps its screen in a file, which a test may map and read as it
# is drawn (TAVRIN_E2E_SCREEN), with no pointer drawn over it.
xvfb_start -fbdir "$xvfb_work" -nocursor
export TAVRIN_E2E_SCREEN=$xvfb_work/Xvfb_screen0
read -r width height < <(xdotool getdisplaygeometry)

case $stack in
x11) ;;
x11-wm)
    need openbox
    openbox --sm-disable > "$xvfb_work/openbox.log" 2>&1 &
    xvfb_track $!
    await sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || {
        echo "stack.sh: Openbox did not start:" >&2
        sed 's/^/  /' "$xvfb_work/openbox.log" >&2
        exit 1
    }
    ;;
wayland)
    need weston
    socket=tavrin-e2e-$$-${DISPLAY#:}
    # A configuration of our own, so that a user's cannot change the picture:
    # no fade over the screen as Weston starts or over a window as it
    # closes, which would hide what the game shows in that time; no lock.
    printf '[shell]\nstartup-animation=none\nclose-animation=none\nlocking=false\n' > "$xvfb_work/weston.ini"
    # Weston draws the pointer into the picture, where it would cover the
    # slot just clicked: a cursor theme of one clear pixel for every shape,
    # for Weston's clients and the game alike. On X11 a screenshot leaves
    # the pointer out anyway.
    mkdir -p "$xvfb_work/cursors/clear/cursors"
    # An Xcursor file: header, one table entry, one 1x1 image of 24 px nominal size.
    printf 'Xcur\x10\0\0\0\0\0\1\0\1\0\0\0\2\0\xfd\xff\x18\0\0\0\x1c\0\0\0' > "$xvfb_work/cursors/clear/cursors/left_ptr"
    printf '\x24\0\0\0\2\0\xfd\xff\x18\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0' >> "$xvfb_work/cursors/clear/cursors/left_ptr"
    for shape in default arrow top_left_arrow left_arrow watch wait progress left_ptr_watch half-busy \
        pointer hand1 hand2 pointing_hand text xterm ibeam; do
        ln -s left_ptr "$xvfb_work/cursors/clear/cursors/$shape"
    done
    export XCURSOR_PATH=$xvfb_work/cursors XCURSOR_THEME=clear
    # The CPU renderer: no GL needed, and the least work on a small machine.
    weston --backend=x11-backend.so --use-pixman --config="$xvfb_work/weston.ini" --idle-time=0 --width="$width" \
        --height="$height" --socket="$socket" > "$xvfb_work/weston.log" 2>&1 &
    xvfb_track $!
    # Ready once it listens and its window is up on the Xvfb.
    await test -S "$XDG_RUNTIME_DIR/$socket" && await xdotool search --onlyvisible --class '^Weston Compositor$' || {
        echo "stack.sh: Weston did not start:" >&2
        sed 's/^/  /' "$xvfb_work/weston.log" >&2
        exit 1
    }
    # Weston moves its pointer by how far the X pointer moved, from where the
    # first motion found it; a sweep to the far corner and back puts both
    # in the top-left corner, and from then on they go together.
    xdotool mousemove $((width - 1)) $((height - 1)) sleep 0.1 mousemove 0 0 sleep 0.1
    export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
    ;;
*)
    echo "stack.sh: no stack '$stack'" >&2
    exit 2
    ;;
esac
export TAVRIN_E2E_STACK=$stack

status=0
if [ "$bus" = own-bus ]; then
    dbus-run-session -- "$@" || status=$?
else
    "$@" || status=$?
fi
exit "$status"
