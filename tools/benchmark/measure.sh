#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The figures that run.sh takes on every display stack, on the display this
# script is given (DISPLAY, or WAYLAND_DISPLAY with QT_QPA_PLATFORM=wayland)
# and the Xvfb screen file under it, whose pixels screen_probe reads:
#
#   measure.sh GAME FLOOR PROBE SCREEN PART... where each PART is one of
#     startup ROUNDS   start-up to the window drawn, game and title floor in
#                      paired rounds, wall and CPU time, peak memory
#     title RUNS       the title window's credit line and dark colours from
#                      its first frame, and the game window after them
#     memory           peak memory at the board, the game's and the board
#                      floor's, and the GL drivers each has mapped
#     clicks BLOCKS N  click to photon: from the release of the mouse button
#                      on a face-down slot to its face on the screen, the
#                      game against the board floor, N clicks a block,
#                      blocks paired and alternating
#
# Prints one line of figures for each part, and lists of samples after it.
set -euo pipefail
export LC_ALL=C
[ $# -ge 5 ] || { echo "usage: measure.sh GAME FLOOR PROBE SCREEN PART..." >&2; exit 2; }
game=$1 floor=$2 probe=$3 screen=$4
shift 4
source "$(dirname "$0")/common.sh"

started=()
end_all() {
    local p
    for p in "${started[@]}"; do kill "$p" 2> /dev/null || true; done
}
trap end_all EXIT

# Starts a program, its output thrown away; $! is its process.
launch() {
    "$@" > /dev/null 2>&1 &
    started+=($!)
}
finish() {
    kill "$1" 2> /dev/null || true
    wait "$1" 2> /dev/null || true
    sleep 0.3 # until the window system has taken its windows away
}

# The game from its start to its board: a click on the title window's left
# icon hands over at once. Prints the game window's left and top.
to_board() {
    local place
    place=$("$probe" wait "$screen" "$title_w" "$title_h" 20) || fail "no title window"
    read -r tl tt <<< "$place"
    xdotool mousemove $((tl + $(px 480) + 17)) $((tt + $(px 1560) + 17)) click 1
    "$probe" wait "$screen" "$game_w" "$game_h" 20 || fail "no game window after the icon click"
}

startup() {
    local rounds=$1 round who out wall cpu kib g_wall=0 g_cpu=0 f_wall=0 f_cpu=0
    local game_walls=() game_cpus=() game_hwms=() floor_walls=() floor_cpus=() floor_hwms=() wall_ratios=() cpu_ratios=()
    start_of() {
        local program=$game
        [ "$1" = floor ] && program=$floor
        "$probe" start "$screen" "$title_w" "$title_h" -- "$program" || fail "$1 did not start"
    }
    # One of each first, to warm the caches.
    start_of floor > /dev/null
    start_of game > /dev/null
    for ((round = 1; round <= rounds; round++)); do
        order=(game floor)
        ((round % 2)) || order=(floor game)
        for who in "${order[@]}"; do
            out=$(start_of "$who") || exit 1
            read -r _ wall cpu kib <<< "$out"
            if [ "$who" = game ]; then
                game_walls+=("$wall") game_cpus+=("$cpu") game_hwms+=("$kib") g_wall=$wall g_cpu=$cpu
            else
                floor_walls+=("$wall") floor_cpus+=("$cpu") floor_hwms+=("$kib") f_wall=$wall f_cpu=$cpu
            fi
        done
        wall_ratios+=("$(calc "%.4f" "$g_wall / $f_wall")")
        cpu_ratios+=("$(calc "%.4f" "$g_cpu / $f_cpu")")
    done
    read -r wq1 wm wq3 <<< "$(quartiles "${wall_ratios[@]}")"
    read -r cq1 cm cq3 <<< "$(quartiles "${cpu_ratios[@]}")"
    echo "startup $rounds $wm $wq1 $wq3 $cm $cq1 $cq3 $(one "${game_walls[@]}") $(one "${floor_walls[@]}")" \
        "$(one "${game_cpus[@]}") $(one "${floor_cpus[@]}") $(median "${game_hwms[@]}") $(median "${floor_hwms[@]}")"
    echo "startup-walls-game ${game_walls[*]}"
    echo "startup-walls-floor ${floor_walls[*]}"
    echo "startup-cpus-game ${game_cpus[*]}"
    echo "startup-cpus-floor ${floor_cpus[*]}"
}

title() {
    local runs=$1 run out starts=0 credits=() darks=() handovers=() draws=() from_start_c=() from_start_d=() errors=()
    for ((run = 1; run <= runs; run++)); do
        ((++starts <= 2 * runs)) || fail "the machine held the probe off the CPU at half the title's starts"
        out=$("$probe" start "$screen" "$title_w" "$title_h" --title -- "$game") || fail "the title run failed"
        # A start where the probe did not look as the title went measured
        # nothing (tests/e2e/title_timing.sh): another takes its place.
        if read -r _ blind < <(grep '^unwatched ' <<< "$out"); then
            echo "the probe did not look for $blind ms as the title went: not counted" >&2
            ((run--))
            continue
        fi
        read -r _ t_drawn _ <<< "$(grep '^drawn ' <<< "$out")"
        read -r _ c_start c_drawn c_err <<< "$(grep '^credit ' <<< "$out")"
        read -r _ d_start d_drawn d_err <<< "$(grep '^dark ' <<< "$out")"
        read -r _ _ h_drawn _ <<< "$(grep '^game ' <<< "$out")"
        if [ "$c_start" = none ] || [ "$d_start" = none ] || [ -z "$h_drawn" ] || [ "$h_drawn" = none ]; then
            fail "a title event never showed: $(tr '\n' ' ' <<< "$out")"
        fi
        credits+=("$c_drawn") darks+=("$d_drawn") handovers+=("$h_drawn") draws+=("$t_drawn")
        from_start_c+=("$c_start") from_start_d+=("$d_start") errors+=("$c_err" "$d_err")
    done
    echo "title $runs $(one "${credits[@]}") $(worst_signed 1200 "${credits[@]}") $(one "${darks[@]}")" \
        "$(worst_signed 3000 "${darks[@]}") $(one "${handovers[@]}") $(one "${from_start_c[@]}")" \
        "$(one "${from_start_d[@]}") $(one "${draws[@]}") $(printf '%s\n' "${errors[@]}" | sort -g | tail -n 1)"
    echo "title-credits ${credits[*]}"
    echo "title-darks ${darks[*]}"
}

memory() {
    local pid game_kib floor_kib game_gl floor_gl
    launch "$game"
    pid=$!
    to_board > /dev/null
    sleep 2
    game_kib=$(hwm "$pid") game_gl=$(gl_drivers "$pid")
    finish "$pid"
    launch "$floor" --board
    pid=$!
    "$probe" wait "$screen" "$game_w" "$game_h" 20 > /dev/null || fail "the board floor was never drawn"
    sleep 2
    floor_kib=$(hwm "$pid") floor_gl=$(gl_drivers "$pid")
    finish "$pid"
    echo "memory $game_kib $floor_kib"
    echo "gl-game ${game_gl:-none}"
    echo "gl-floor ${floor_gl:-none}"
}

# One block: the program to its board, then N clicks on slots never clicked
# before, each timed from the release of the button to the first face more
# on the screen. The game holds every second face for half a second; the
# floor is given the same pauses.
click_block() {
    local who=$1 n=$2 pid place left top k x y b a
    if [ "$who" = game ]; then
        launch "$game"
        pid=$!
        place=$(to_board)
    else
        launch "$floor" --board
        pid=$!
        place=$("$probe" wait "$screen" "$game_w" "$game_h" 20) || fail "the board floor was never drawn"
    fi
    read -r left top <<< "$place"
    sleep 0.5
    for ((k = 0; k < n; k++)); do
        x=$((left + $(px $((240 + 480 * (k % 7) + 247)))))
        y=$((top + $(px $((240 + 480 * (k / 7 % 6) + 247)))))
        xdotool mousemove "$x" "$y"
        sleep 0.1
        "$probe" watch "$screen" "$left" "$top" 0.35 > "$work/click" &
        watcher=$!
        sleep 0.05
        xdotool mousedown 1
        sleep 0.03
        b=$EPOCHREALTIME
        xdotool mouseup 1
        a=$EPOCHREALTIME
        wait "$watcher"
        awk -v b="$b" -v a="$a" '$3 == "board" && $1 != $2 { printf "%.2f\n", (($1 + $2) / 2 - (a + b) / 2) * 1000; found = 1; exit }
            END { if (!found) print "none" }' "$work/click"
        ((k % 2)) && sleep 0.4 # the hold
    done
    finish "$pid"
}

clicks() {
    local blocks=$1 n=$2 block who game_ms=() floor_ms=() ratios=() g f i
    for ((block = 1; block <= blocks; block++)); do
        order=(game floor)
        ((block % 2)) || order=(floor game)
        for who in "${order[@]}"; do
            mapfile -t got < <(click_block "$who" "$n")
            [ "${#got[@]}" -eq "$n" ] && ! printf '%s\n' "${got[@]}" | grep -qx none ||
                fail "$who: a click showed no face: ${got[*]}"
            if [ "$who" = game ]; then g=("${got[@]}"); else f=("${got[@]}"); fi
        done
        for ((i = 0; i < n; i++)); do
            game_ms+=("${g[i]}") floor_ms+=("${f[i]}")
            ratios+=("$(calc "%.4f" "${g[i]} / ${f[i]}")")
        done
    done
    read -r q1 m q3 <<< "$(quartiles "${ratios[@]}")"
    echo "clicks $((blocks * n)) $m $q1 $q3 $(calc "%.2f" "$(median "${game_ms[@]}")") $(calc "%.2f" "$(median "${floor_ms[@]}")")"
    echo "clicks-game ${game_ms[*]}"
    echo "clicks-floor ${floor_ms[*]}"
}

work=$(mktemp -d)
trap 'end_all; rm -rf "$work"' EXIT
while [ $# -gt 0 ]; do
    part=$1
    shift
    case $part in
    startup | title) "$part" "$1"; shift ;;
    memory) memory ;;
    clicks) clicks "$1" "$2"; shift 2 ;;
    *) fail "no part '$part'" ;;
    esac
done
