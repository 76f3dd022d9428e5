#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What the game touches on the machine: under strace, on a display of its own,
# it plays a preview, a pair seen in it (so that the match's sound plays) and
# a board's worth of clicks, then leaves with Alt+X.
# It may open its libraries, fonts, the toolkit's own configuration, caches
# and data, locale data and /dev, /proc and /sys entries; nothing whose path
# comes from a piece key; and no socket but the display's, the buses' and the
# sound server's, all of them local. Where the sound server is looked for
# (PulseAudio's client tries its configuration files and the system-wide
# socket, whether a server runs or not), the looking is no fault. When it has
# ended, nothing it started may be left running.
# Usage: audit.sh <path of the tavrin executable>
#        audit.sh --judge <strace log> <path of the tavrin executable>
# The second form only gives the verdict on a log already taken.
set -euo pipefail
export LC_ALL=C
judge_only=
if [ "${1:-}" = --judge ]; then
    judge_only=$2
    shift 2
fi
game=$(realpath -m "$1")
# On an X display of its own with no session bus, as from a plain shell:
# the verdict is the same whatever bus the caller has.
if [ -z "${TAVRIN_E2E_STACK:-}" ] && [ -z "$judge_only" ]; then
    exec bash "$(dirname "$0")/../e2e/stack.sh" x11 no-bus bash "$(realpath "$0")" "$game"
fi
work=$(mktemp -d)
started=()
cleanup() {
    local pid
    for pid in "${started[@]}"; do kill "$pid" 2> /dev/null || true; done
    wait 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

judge() {
    local trace=$1
    # --- what it opened --------------------------------------------------------------
    # The first quoted string of each open or openat is its path, whether it
    # succeeded or not: an attempt counts as much as an opening.
    grep -E '^[0-9]+ +(open|openat)\(' "$trace" | sed -E 's/^[0-9]+ +open(at)?\(((AT_FDCWD|[0-9]+), )?"([^"]*)".*/\4/' | sort -u > "$work/paths"
    echo "audit: $(wc -l < "$work/paths") distinct paths opened or tried, by directory:"
    awk '{ d = $0; sub(/\/[^\/]*$/, "", d); if (d == "") d = "/"; n = $0; sub(/^.*\//, "", n); by[d] = by[d] " " n }
         END { for (d in by) print d ":" by[d] }' "$work/paths" | sort | fold -w 160 -s | sed 's/^/  /'

    local home=${HOME:-/root} config=${XDG_CONFIG_HOME:-${HOME:-/root}/.config}
    local runtime=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}
    # Cursor themes, in the folders the cursor libraries search: XCURSOR_PATH,
    # else the path built into each (libXcursor, and libxcb-cursor, which Qt
    # 6.5 and later load): it differs between them and between Debian
    # releases (libxcb-cursor's has the old X11R6 folder too).
    local library cursor_path='' folder icon_folders=('/usr/share/icons' "$home/\\.icons")
    if [ -n "${XCURSOR_PATH:-}" ]; then
        cursor_path=$XCURSOR_PATH
    else
        for library in libXcursor.so.1 libxcb-cursor.so.0; do
            library=$(ldconfig -p | awk -v name="$library" '$1 == name && !found { print $NF; found = 1 }')
            [ -z "$library" ] || cursor_path+=$(grep -a -o -m 1 '[~/A-Za-z0-9._-]*:/usr/share/icons[~/A-Za-z0-9._:-]*' "$library" | head -n 1):
        done
    fi
    while IFS= read -r -d : folder; do
        [ -n "$folder" ] && icon_folders+=("$(printf '%s' "${folder/#\~/$home}" | sed 's/[.[\*^$+?(){}|]/\\&/g')")
    done <<< "$cursor_path:"
    # The icon themes' folders and the cursor themes': named "icons", and allowed.
    local icons
    icons="^($(IFS='|'; echo "${icon_folders[*]}"))(/|\$)"
    echo "audit: cursor themes may come from: ${cursor_path:-(no cursor library found)}"
    allowed=(
        # libraries, the loader, and the toolkit's plugins, also looked for beside the program
        '^/etc/ld\.so\.' '^/(usr/)?lib(32|64|x32)?/' '^/usr/local/lib/'
        "^$(dirname "$game")/(accessible|accessiblebridge|egldeviceintegrations|generic|iconengines|imageformats|platforminputcontexts|platforms|platformthemes|styles|xcbglintegrations)$"
        # fonts and their configuration and caches
        '^/etc/fonts/' '^/usr/share/fontconfig/' '^/usr/(local/)?share/fonts(/|$)' '^/var/cache/fontconfig/'
        "^$home/\\.(cache/fontconfig|fontconfig|fonts|local/share/fonts)(/|$)" "^$home/\\.fonts\\.conf"
        # the toolkit's own configuration, caches and data: Qt, X resources, input, cursor themes, mime types
        "^$home/\\.config/(QtProject|Trolltech|kdeglobals|gtk-[0-9.]+)" "^$home/\\.cache/" '^/etc/xdg/'
        '^/usr/share/(qt6|X11|icons|pixmaps|mime|glib-2\.0|themes)(/|$)' "^$home/\\.(icons|Xdefaults|Xdefaults-[^/]*|Xresources)$"
        "^$home/\\.icons/" "^$home/\\.Xauthority$" "^$(dirname "$game")/qt\\.conf$" "^${XAUTHORITY:-/nonexistent}$"
        # the bell of the sound theme, through the sound library and its configuration;
        # PulseAudio's client, where installed, reads its configuration and cookie
        # in each place its manual names (pulse-client.conf(5)), old ones too
        '^/usr/share/(sounds|alsa)/' '^/etc/(asound\.conf|pulse/)' "^$home/\\.(asoundrc|config/pulse/)" '^/(var/lib/dbus|etc)/machine-id$'
        # the sound theme where freedesktop.org's sound-theme rules look: the
        # user's data folder first, then each of the system's
        "^${XDG_DATA_HOME:-$home/.local/share}/sounds/" '^/usr/local/share/sounds/'
        "^$home/\\.pulse(/|$)" "^$home/\\.pulse-cookie$" "^$config/?$" "^$config/pulse(/|$)" "^$runtime/pulse(/|$)"
        '^/etc/(passwd|group|nsswitch\.conf)$'
        # locale data
        '^/usr/lib/locale/' '^/usr/share/locale(-langpack)?/' '^/usr/share/i18n/' '^/etc/locale\.alias$' '^/usr/share/zoneinfo/'
        '^/etc/localtime$' '^/etc/timezone$'
        # entries the toolkit reads from the kernel
        '^/dev/' '^/proc/' '^/sys/'
    )
    allowed+=("$icons")
    local pattern fault target end
    pattern=$(IFS='|'; echo "${allowed[*]}")
    fault=0
    if grep -vE "$pattern" "$work/paths" > "$work/strange"; then
        echo "audit: FAIL: paths outside what the game may open:"
        sed 's/^/  /' "$work/strange"
        fault=1
    fi
    # A piece key looks like V:\WINDOWS\icons\Tav07.Ico: no path may carry any of
    # its parts. The icon and cursor themes' folders are named "icons" too.
    if grep -E 'Tav[0-9]|\.Ico|WINDOWS|V:|\\|icons' "$work/paths" | grep -vE "$icons" > "$work/keys"; then
        echo "audit: FAIL: paths made from a piece key:"
        sed 's/^/  /' "$work/keys"
        fault=1
    fi

    # --- which sockets it opened and where it connected ---------------------------
    echo "audit: sockets:"
    grep -E '^[0-9]+ +socket\(' "$trace" | sed -E 's/^[0-9]+ +socket\(([A-Z0-9_]+),.*/\1/' | sort | uniq -c | sed 's/^/  /'
    grep -E '^[0-9]+ +connect\(' "$trace" | sed -E 's/^[0-9]+ +connect\([0-9]+, \{sa_family=([A-Z0-9_]+)(, sun_path=([^}]*))?.*/\1 \3/' | sort | uniq -c | sed 's/^/  /'
    if grep -E '^[0-9]+ +socket\(' "$trace" | grep -vE 'socket\(AF_UNIX,' > "$work/sockets"; then
        echo "audit: FAIL: sockets other than local ones:"
        sed 's/^/  /' "$work/sockets"
        fault=1
    fi
    # PulseAudio's client also tries the system-wide server's socket, whether
    # or not one runs.
    local local_ends='^@?(/tmp/\.X11-unix/X[0-9]+|/(var/)?run/nscd/socket|/(var/)?run/pulse/native|/run/dbus/system_bus_socket|/var/run/dbus/system_bus_socket|/tmp/dbus-[^/]+|'"$runtime"'/(bus|at-spi/bus[^/]*|pulse/native|pipewire-[0-9]+)|/run/user/[0-9]+/(bus|at-spi/bus[^/]*|pulse/native|pipewire-[0-9]+))$'
    grep -E '^[0-9]+ +connect\(' "$trace" | sed -E 's/^[0-9]+ +connect\([0-9]+, (.*)/\1/' > "$work/connects" || true
    while IFS= read -r target; do
        if [[ $target =~ sun_path=\"([^\"]*)\" ]] || [[ $target =~ sun_path=(@\"[^\"]*\") ]]; then
            end=${BASH_REMATCH[1]}
            end=${end//\"/}
            [[ $end =~ $local_ends ]] && continue
        fi
        echo "audit: FAIL: connected to $target"
        fault=1
    done < "$work/connects"

    [ "$fault" -eq 0 ] && echo "audit: passed"
    return "$fault"
}

if [ -n "$judge_only" ]; then
    cp "$judge_only" "$work/trace"
    judge "$work/trace"
    exit
fi

for tool in strace xdotool import convert; do
    command -v "$tool" > /dev/null || { echo "audit: $tool is missing (tools/packages.sh installs it)"; exit 1; }
done
unset QT_QPA_FONTDIR

# Places on the game window, from the layout's twips (15 to a pixel).
twips() { echo $((($1 + 7) / 15)); }
tease_x=$(($(twips 2520) + $(twips 1125) / 2)) tease_y=$(($(twips 3600) + $(twips 375) / 2))
slot_first=$(($(twips 240) + $(twips 495) / 2)) slot_pitch=$(twips 480)

# Everything the game starts carries this in its environment, however far
# it goes off on its own.
marker=audit-$$
processes_of_the_game() {
    grep -l -z -x "TAVRIN_AUDIT_GAME=$marker" /proc/[0-9]*/environ 2> /dev/null | cut -d/ -f3 | grep -vx "$tracer" || true
}

trace=$work/trace
TAVRIN_AUDIT_GAME=$marker strace -f -qq -s 4096 -e trace=open,openat,socket,connect -e signal=none -o "$trace" "$game" &
tracer=$!
started+=($tracer)

# The title window hands over after three seconds; strace makes everything slower.
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tavrin$' | head -n 1)
[ -n "$window" ] || { echo "audit: the game window never showed"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool windowfocus --sync "$window"
player=$(pgrep -P "$tracer" | head -n 1)

echo "audit: a whole preview"
xdotool mousemove --sync $((X + tease_x)) $((Y + tease_y)) # over Tease: the hint line
xdotool key alt+t

# One line for each slot of a picture of the game window: the number of
# colours in the middle of the slot and their checksum; then the same for
# the light square.
slots_of() {
    local crops=() slot column row
    for slot in $(seq 0 41); do
        column=$((slot % 7)) row=$((slot / 7))
        crops+=("(" -clone 0 -crop "28x28+$((slot_first + slot_pitch * column - 14))+$((slot_first + slot_pitch * row - 14))" +repage ")")
    done
    crops+=("(" -clone 0 -crop "$(twips 480)x$(twips 480)+$(twips 3960)+$(twips 240)" +repage ")")
    convert "$1" "${crops[@]}" -delete 0 -format '%k %#\n' info:
}
# Waits up to a minute (strace makes everything slower) for a picture of the
# game window whose slots and light pass the awk test given.
await_board() {
    local _
    for _ in $(seq 240); do
        import -window "$window" "$work/board.png" 2> /dev/null && slots_of "$work/board.png" > "$work/slots" &&
            awk "$1" "$work/slots" && return 0
        sleep 0.25
    done
    return 1
}
# Every face up under a light, then every slot down and the light gone.
faces_up='NR <= 42 && $1 == 1 { exit 1 } NR == 43 && $1 == 1 { exit 1 }'
board_down='NR <= 43 && $1 != 1 { exit 1 }'

# The faces the preview shows, to find a pair by: the sound library is opened
# at the first pair found, and only a run that opens it tells what it touches.
await_board "$faces_up" || { echo "audit: the preview showed no faces"; exit 1; }
pair=$(awk 'NR <= 42 { if ($2 in seen) { print seen[$2], NR - 1; exit } seen[$2] = NR - 1 }' "$work/slots")
[ -n "$pair" ] || { echo "audit: no two slots showed the same face in the preview"; exit 1; }
await_board "$board_down" || { echo "audit: the preview did not end"; exit 1; }

# Clicks wait their turn while the game holds two faces; the match's sound
# is played once the pair's hold is over.
echo "audit: a pair (slots $pair, counted from 0), then every slot in turn"
for slot in $pair; do
    column=$((slot % 7)) row=$((slot / 7))
    xdotool mousemove --sync $((X + slot_first + slot_pitch * column)) $((Y + slot_first + slot_pitch * row)) click 1
done
for _ in $(seq 600); do
    grep -q 'bell\.oga' "$trace" && break
    sleep 0.1
done
grep -q 'bell\.oga' "$trace" || { echo "audit: the pair played no sound"; exit 1; }
for row in 0 1 2 3 4 5; do
    for column in 0 1 2 3 4 5 6; do
        xdotool mousemove --sync $((X + slot_first + slot_pitch * column)) $((Y + slot_first + slot_pitch * row)) click 1
    done
done
xdotool mousemove --sync $((X + 4)) $((Y + 4)) # the bare surface
# Alt+X waits behind the clicks, each miss holding half a second.
xdotool key alt+x
timeout 90 tail --pid="$player" -f /dev/null || { echo "audit: the game did not end on Alt+X"; exit 1; }
# A moment for what it started to go with it.
for _ in $(seq 40); do
    [ -z "$(processes_of_the_game)" ] && break
    sleep 0.05
done
left=$(processes_of_the_game)
if [ -n "$left" ]; then
    echo "audit: FAIL: the game ended but left processes behind:"
    for pid in $left; do echo "  $pid $(tr '\0' ' ' < "/proc/$pid/cmdline" 2> /dev/null)"; done
    kill $left 2> /dev/null || true
    exit 1
fi
status=0
wait "$tracer" || status=$?
[ "$status" -eq 0 ] || { echo "audit: the game ended with status $status"; exit 1; }
judge "$trace"

