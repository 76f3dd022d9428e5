#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command on a display stack of its own, the kind players run, and
# takes the whole stack down when the command ends:
#
#   stack.sh <stack> <own-bus|no-bus> <command> [argument...]
#
#   x11             a bare Xvfb, no window manager
#   x11-wm          Xvfb with Openbox managing the windows
#   x11-mutter      Xvfb with Mutter, GNOME's window manager on Xorg, managing
#                   and compositing the windows
#   wayland         Weston on its X11 backend, filling the Xvfb's screen, and
#                   the toolkit on its Wayland platform: xdotool on the Xvfb
#                   drives Weston, and Weston passes the input on to its clients
#   wayland-mutter  the same with Mutter, GNOME's compositor, nested
#   wayland-kwin    the same with KWin, Plasma's compositor, nested
#   wayland-kwin-qt-frame
#                   KWin with no decoration plugin (Plasma without Breeze):
#                   Qt draws the game window's frame
#   own-bus   a session bus of the stack's own (dbus-run-session), as a
#             desktop session has
#   no-bus    no session bus at all, as in a plain shell
#
# Whatever the caller's environment holds, the command sees the same thing:
# a private XDG_RUNTIME_DIR, the bus chosen here, TAVRIN_E2E_STACK naming
# the stack, TAVRIN_E2E_SCREEN the file that holds the Xvfb's screen and, on
# Wayland, TAVRIN_E2E_COMPOSITOR the compositor's X window, which takes the keys.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: stack.sh <x11|x11-wm|x11-mutter|wayland|wayland-mutter|wayland-kwin|wayland-kwin-qt-frame> <own-bus|no-bus> <command> [argument...]" >&2; exit 2; }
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

# Says why a desktop did not start, with its log, and stops.
failed() {
    echo "stack.sh: $1 did not start:" >&2
    sed 's/^/  /' "$2" >&2
    exit 1
}

# A session bus for the desktop alone, ended with the stack: GNOME's and
# Plasma's desktops look for one, and without it their libraries would
# launch one that outlives the test.
desktop_bus() {
    need dbus-daemon
    # Not on the display: nothing there needs it, and a test that looks for
    # bus daemons left on its display would take it for one.
    env -u DISPLAY dbus-daemon --session --nofork --nopidfile --print-address=3 3> "$xvfb_work/desktop-bus" 2> /dev/null &
    xvfb_track $!
    await test -s "$xvfb_work/desktop-bus" || { echo "stack.sh: no session bus for the desktop" >&2; exit 1; }
    read -r desktop_bus_address < "$xvfb_work/desktop-bus"
}

# GNOME's desktop settings, for Mutter alone: no animation as a window opens
# or closes, which would hide what the game shows in that time. Mutter reads
# them from a key file of the stack's own, not from a user's settings.
gnome_settings() {
    mkdir -p "$xvfb_work/gnome/glib-2.0/settings"
    printf '[org/gnome/desktop/interface]\nenable-animations=false\n' > "$xvfb_work/gnome/glib-2.0/settings/keyfile"
    mutter_settings=(GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$xvfb_work/gnome")
}

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"
}

# A compositor nested on the Xvfb draws the pointer into the picture, where
# it would cover the slot just clicked: a cursor theme of one clear pixel for
# every shape, for the compositor and the game alike. On X11 the server
# draws no pointer (-nocursor) and a screenshot leaves it out anyway.
clear_cursors() {
    mkdir -p "$xvfb_work/cursors/clear/cursors"
    # An Xcursor file: header, one table entry, one 1x1 image of 24 px nominal size.
    printf 'Xcur\x10\0\0\0\0\0\1\0\1\0\0\0\2\0\xfd\xff\x18\0\0\0\x1c\0\0\0' > "$xvfb_work/cursors/clear/cursors/left_ptr"
    printf '\x24\0\0\0\2\0\xfd\xff\x18\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0' >> "$xvfb_work/cursors/clear/cursors/left_ptr"
    local shape
    for shape in default arrow top_left_arrow left_arrow watch wait progress left_ptr_watch half-busy \
        pointer hand1 hand2 pointing_hand text xterm ibeam; do
        ln -s left_ptr "$xvfb_work/cursors/clear/cursors/$shape"
    done
    export XCURSOR_PATH=$xvfb_work/cursors XCURSOR_THEME=clear XCURSOR_SIZE=24
}

# The X window of the compositor, by the start of its name (not every one
# sets a class that xdotool would find it by).
compositor_window() {
    xwininfo -root -children | awk -v name="\"$1" 'index($0, name) { print $1; found = 1; exit } END { exit !found }'
}

# Ready once the compositor listens and its window is up on the Xvfb; then
# the game goes on its Wayland platform.
nested_ready() {
    local name=$1 log=$2 window=$3
    await test -S "$XDG_RUNTIME_DIR/$socket" && await compositor_window "$window" || failed "$name" "$log"
    TAVRIN_E2E_COMPOSITOR=$(compositor_window "$window")
    # A nested compositor moves its pointer by how far the X pointer moved,
    # from where the first motion found it; a sweep to the far corner and
    # back puts both in the top-left corner, and from then on they go together.
    xdotool mousemove $((width - 1)) $((height - 1)) sleep 0.1 mousemove 0 0 sleep 0.1
    export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland TAVRIN_E2E_COMPOSITOR
}

socket=tavrin-e2e-$$-${DISPLAY#:}
case $stack in
x11) ;;
x11-wm)
    need openbox
    openbox --sm-disable > "$xvfb_work/openbox.log" 2>&1 &
    xvfb_track $!
    await window_manager_running || failed Openbox "$xvfb_work/openbox.log"
    ;;
x11-mutter)
    need mutter
    desktop_bus
    gnome_settings
    env DBUS_SESSION_BUS_ADDRESS="$desktop_bus_address" "${mutter_settings[@]}" mutter --x11 --replace --sm-disable > "$xvfb_work/mutter.log" 2>&1 &
    xvfb_track $!
    await window_manager_running || failed Mutter "$xvfb_work/mutter.log"
    ;;
wayland)
    need weston
    clear_cursors
    # A configuration of our own, so that a user's cannot change the picture:
    # no fade over the screen as Weston starts or over a window as it
    # closes, which would hide what the game shows in that time; no lock.
    printf '[shell]\nstartup-animation=none\nclose-animation=none\nlocking=false\n' > "$xvfb_work/weston.ini"
    # The CPU renderer: no GL needed, and the least work on a small machine.
    weston --backend=x11-backend.so --use-pixman --config="$xvfb_work/weston.ini" --idle-time=0 --width="$width" \
        --height="$height" --socket="$socket" > "$xvfb_work/weston.log" 2>&1 &
    xvfb_track $!
    nested_ready Weston "$xvfb_work/weston.log" 'Weston Compositor'
    # Weston's window takes the X focus now, before any client, and keeps it:
    # moving the focus there later, as the first key for a window would,
    # makes Weston take the keyboard from the window it has focused and give
    # it back, and its X11 backend now and then drops the giving back,
    # leaving no window the keys.
    xdotool windowfocus --sync "$TAVRIN_E2E_COMPOSITOR"
    ;;
wayland-mutter)
    need mutter
    clear_cursors
    # One virtual monitor the size of the Xvfb's screen.
    desktop_bus
    gnome_settings
    env DBUS_SESSION_BUS_ADDRESS="$desktop_bus_address" "${mutter_settings[@]}" MUTTER_DEBUG_DUMMY_MODE_SPECS="${width}x$height" \
        mutter --nested --wayland --no-x11 --wayland-display="$socket" > "$xvfb_work/mutter.log" 2>&1 &
    xvfb_track $!
    nested_ready Mutter "$xvfb_work/mutter.log" 'mutter"'
    ;;
wayland-kwin | wayland-kwin-qt-frame)
    need kwin_wayland
    clear_cursors
    # A configuration of our own, so that a user's cannot change the picture.
    # Without a decoration plugin KWin draws no frame and has each client
    # draw its own: Qt's then, as where Breeze is not installed.
    mkdir "$xvfb_work/kde"
    if [ "$stack" = wayland-kwin-qt-frame ]; then
        printf '[org.kde.kdecoration2]\nNoPlugin=true\n' > "$xvfb_work/kde/kwinrc"
    fi
    # kwin_wayland carries a file capability (to raise its own limits) that
    # a container may refuse to grant, and then the kernel refuses to run it:
    # a plain copy has none and runs the same.
    kwin=$(command -v kwin_wayland)
    if ! "$kwin" --version > /dev/null 2>&1; then
        cp "$kwin" "$xvfb_work/kwin_wayland"
        kwin=$xvfb_work/kwin_wayland
    fi
    desktop_bus
    DBUS_SESSION_BUS_ADDRESS=$desktop_bus_address XDG_CONFIG_HOME=$xvfb_work/kde "$kwin" --x11-display "$DISPLAY" --socket "$socket" --no-lockscreen \
        --width "$width" --height "$height" > "$xvfb_work/kwin.log" 2>&1 &
    xvfb_track $!
    nested_ready KWin "$xvfb_work/kwin.log" 'KDE Wayland Compositor'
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
