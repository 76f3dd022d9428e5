#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The game against fair floors, bare Qt windows with the same kinds of things
# on them (tools/benchmark/bare_window.cpp), on the display stacks players
# run: bare X11 and Weston, each with and without a session bus. Start-up to
# the window drawn, in paired rounds, wall and CPU time; the title window's
# two timed events from its first frame; peak memory at the board against a
# floor of the board's size, and the GL drivers mapped; click to photon on a
# face-down slot (tools/benchmark/measure.sh takes these on each stack). On
# X11 besides: CPU at rest and through a preview, the hold, the preview's
# lights from the press of Tease and its last tenth, memory through a whole
# game. Every figure is taken from outside the program, on the screen.
# Writes them, and what they say, to docs/performance.md: the section of the
# Debian it runs on, keeping the other Debians' sections, and a table of the
# headline ratios of every Debian there side by side.
#
# Environment: BENCHMARK_ROUNDS (paired start-up rounds on bare X11, 51;
# 21 on the other stacks), BENCHMARK_TITLE_RUNS (5), BENCHMARK_CLICKS (clicks
# a block, 10, in 4 blocks), BENCHMARK_KEEP (a folder that keeps the raw
# samples of the run), BENCHMARK_BUILD (the build folder, build-benchmark;
# relative to the tree: a chroot over the same tree needs one of its own).
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/../.."
repo=$PWD
rounds=${BENCHMARK_ROUNDS:-51}
title_runs=${BENCHMARK_TITLE_RUNS:-5}
other_rounds=21
click_blocks=4 clicks=${BENCHMARK_CLICKS:-10}
holds=10
[ "$rounds" -ge 15 ] || { echo "run.sh: at least 15 paired rounds" >&2; exit 1; }

step() { printf '[%3d s] %s\n' "$SECONDS" "$*"; }
# How busy the machine was, as uptime says it: the figures are only as
# steady as the machine was quiet.
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

source tools/packages.sh
install_packages "${GAME_PACKAGES[@]}" "${BENCHMARK_PACKAGES[@]}"

# A folder of its own, built as a player's game is built (tools/play.sh).
build_name=${BENCHMARK_BUILD:-build-benchmark}
build_name=${build_name%/}
build=$build_name
[[ $build = /* ]] || build=$repo/$build
step "building into $build_name/"
mkdir -p "$build"
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTAVRIN_DEVELOPER_TOOLS=ON &&
    cmake --build "$build" -j"$(nproc)" --target tavrin bare_window screen_probe; } > "$build/benchmark.log" 2>&1; then
    tail -n 30 "$build/benchmark.log" >&2
    echo "run.sh: the build failed (all of it in $build_name/benchmark.log)" >&2
    exit 1
fi
game=$build/tavrin
floor=$build/tools/benchmark/bare_window
probe=$build/tools/benchmark/screen_probe

# A display of our own without a window manager and without a drawn pointer,
# whose screen Xvfb keeps in a file that the probe reads.
source tools/xvfb.sh
xvfb_start -fbdir "$xvfb_work" -nocursor
screen=$xvfb_work/Xvfb_screen0
work=$xvfb_work
if [ -n "${BENCHMARK_KEEP:-}" ]; then
    mkdir -p "$BENCHMARK_KEEP"
    keep() { cp "$work"/{preview,moves,pairs,hold} "$BENCHMARK_KEEP"/ 2> /dev/null || true; xvfb_cleanup; }
    trap keep EXIT
fi
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# Without a session bus the game tells libdbus not to launch one; the floor
# is given the same, so that neither waits on a bus the other skips.
bus_note="Both use the caller's session bus."
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ ! -S "$XDG_RUNTIME_DIR/bus" ]; then
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    bus_note="Neither has a session bus; as the game tells libdbus not to launch one then, the floor is told the same (\`DBUS_SESSION_BUS_ADDRESS=disabled:\`)."
fi

# --- helpers ------------------------------------------------------------------
source tools/benchmark/common.sh
hz=$(getconf CLK_TCK)

# --- every stack: start-up, the title window, memory at the board, clicks -------
# measure.sh on a display given; the lines of figures it prints go to a file
# named after the stack.
measure() { bash tools/benchmark/measure.sh "$game" "$floor" "$probe" "$@"; }
# On a stack of tests/e2e/stack.sh, which keeps its Xvfb's screen in a file.
# Without a session bus, both are told not to launch one, as on bare X11.
on_stack() {
    local stack=$1 bus=$2
    shift 2
    bash tests/e2e/stack.sh "$stack" "$bus" bash -c '
        [ "$0" = no-bus ] && export DBUS_SESSION_BUS_ADDRESS=disabled:
        exec bash tools/benchmark/measure.sh "$1" "$2" "$3" "$TAVRIN_E2E_SCREEN" "${@:4}"' "$bus" "$game" "$floor" "$probe" "$@"
}
figures=$work/figures
mkdir -p "$figures"
step "bare X11: start-up in $rounds paired rounds, the title window $title_runs times, memory, $((click_blocks * clicks)) clicks"
measure "$screen" startup "$rounds" title "$title_runs" memory clicks "$click_blocks" "$clicks" > "$figures/x11" ||
    fail "the figures on bare X11 failed"
step "bare X11 with a session bus: start-up in $other_rounds paired rounds"
command -v dbus-run-session > /dev/null || fail "dbus-run-session is missing"
env -u DBUS_SESSION_BUS_ADDRESS dbus-run-session -- bash tools/benchmark/measure.sh "$game" "$floor" "$probe" "$screen" \
    startup "$other_rounds" > "$figures/x11-bus" 2> /dev/null || fail "the figures with a session bus failed"
step "Weston: start-up in $other_rounds paired rounds, the title window $title_runs times, memory, $((click_blocks * clicks)) clicks"
on_stack wayland no-bus startup "$other_rounds" title "$title_runs" memory clicks "$click_blocks" "$clicks" \
    > "$figures/weston" || fail "the figures on Weston failed"
step "Weston with a session bus: start-up in $other_rounds paired rounds"
on_stack wayland own-bus startup "$other_rounds" > "$figures/weston-bus" 2> /dev/null ||
    fail "the figures on Weston with a session bus failed"
for desktop in mutter kwin; do
    step "$desktop on Wayland: start-up in $other_rounds paired rounds, the title window $title_runs times, memory, $((click_blocks * clicks)) clicks"
    on_stack "wayland-$desktop" no-bus startup "$other_rounds" title "$title_runs" memory clicks "$click_blocks" "$clicks" \
        > "$figures/$desktop" 2> /dev/null || fail "the figures on $desktop failed"
done
# One figure of a stack: field N (from 1) of its line named KEY.
figure() { awk -v k="$2" -v n="$3" '$1 == k { print $(n + 1); exit }' "$figures/$1"; }
samples() { awk -v k="$2" '$1 == k { $1 = ""; sub(/^ +/, ""); print; exit }' "$figures/$1"; }
for stack in x11 x11-bus weston weston-bus mutter kwin; do
    echo "  $stack: start-up wall $(figure "$stack" startup 2) x, CPU $(figure "$stack" startup 5) x"
done

# --- the floor at rest ------------------------------------------------------------
step "board floor: ten seconds at rest"
"$floor" --board 2> /dev/null &
floor_pid=$!
xvfb_track "$floor_pid"
"$probe" wait "$screen" "$game_w" "$game_h" 10 > /dev/null || fail "the board floor was never drawn"
sleep 2
t1=$(ticks "$floor_pid") n1=$(nanoseconds "$floor_pid")
sleep 10
t2=$(ticks "$floor_pid") n2=$(nanoseconds "$floor_pid")
floor_rest_ticks=$((t2 - t1))
floor_rest=$(calc "%.3f" "100 * $((n2 - n1)) / 1e9 / 10")
kill "$floor_pid"
wait "$floor_pid" 2> /dev/null || true

# --- the game: at the board, at rest ----------------------------------------------
step "game: at the board, ten seconds at rest"
"$game" 2> /dev/null &
pid=$!
xvfb_track "$pid"
place=$("$probe" wait "$screen" "$game_w" "$game_h" 20) || fail "the game window was never drawn"
read -r left top <<< "$place"
at() { echo $((left + $(px "$1"))) $((top + $(px "$2"))); } # a point of the game window, in twips
cell_at() { at $((240 + 480 * ($1 % 7) + 247)) $((240 + 480 * ($1 / 7) + 247)); }
sleep 2
board_hwm=$(hwm "$pid")
t1=$(ticks "$pid") n1=$(nanoseconds "$pid")
sleep 10
t2=$(ticks "$pid") n2=$(nanoseconds "$pid")
game_rest_ticks=$((t2 - t1))
game_rest=$(calc "%.3f" "100 * $((n2 - n1)) / 1e9 / 10")

# --- a whole preview, from the press of Tease ---------------------------------------
# The pointer rests on Tease and releases the button there: the click. Near
# the nine-tenths mark it moves to and fro between Exit and the bare surface,
# which changes the hint line wherever events run; in the last tenth they
# must wait until the board turns down.
step "game: a whole preview, its lights and its last tenth watched on the screen"
read -r x y <<< "$(at $((2520 + 562)) $((3600 + 187)))"
read -r exit_x exit_y <<< "$(at $((5280 + 607)) $((3600 + 187)))"
read -r surface_x surface_y <<< "$(at 60 60)"
xdotool mousemove "$x" "$y"
"$probe" watch "$screen" "$left" "$top" 45 --until-down > "$work/preview" &
watcher=$!
xvfb_track "$watcher"
sleep 0.3
xdotool mousedown 1
sleep 0.05
t1=$(ticks "$pid") n1=$(nanoseconds "$pid")
before=$EPOCHREALTIME
xdotool mouseup 1
after=$EPOCHREALTIME
press=$(calc "%.6f" "($before + $after) / 2")
press_error=$(calc "%.1f" "($after - $before) * 500")
press_us=${press/./}
moves=21 move_from=30.55 move_step=0.05
(
    for ((k = 0; k < moves; k++)); do
        sleep_until $((press_us + $(calc "%d" "($move_from + $move_step * $k) * 1000000")))
        if ((k % 2)); then to=("$surface_x" "$surface_y"); else to=("$exit_x" "$exit_y"); fi
        b=$EPOCHREALTIME
        xdotool mousemove "${to[@]}"
        echo "$b $EPOCHREALTIME"
    done
) > "$work/moves" &
mover=$!
xvfb_track "$mover"
sleep 2
"$probe" pairs "$screen" "$left" "$top" > "$work/pairs" || fail "could not learn the faces from the preview"
wait "$watcher"
t2=$(ticks "$pid") n2=$(nanoseconds "$pid")
wait "$mover"
sleep 0.5

# The moment of a change: halfway between the sample before and the one that saw it.
event() { awk -v p="$1" -v s="$2" -v press="$press" '$3 == p && $4 == s && $1 != $2 { printf "%.1f %.1f\n", (($1 + $2) / 2 - press) * 1000, ($2 - $1) * 500; exit }' "$work/preview"; }
read -r faces_at _ <<< "$(event board 42)"
read -r go_at _ <<< "$(event light GOL)"
read -r caution_at caution_error <<< "$(event light CAU)"
read -r stop_at stop_error <<< "$(event light STP)"
read -r over_at over_error <<< "$(event board 0)"
if [ -z "$faces_at" ] || [ -z "$go_at" ] || [ -z "$caution_at" ] || [ -z "$stop_at" ] || [ -z "$over_at" ]; then
    cat "$work/preview" >&2
    fail "the preview did not show every light"
fi
light_samples=$(awk '/^samples/ { print $2 }' "$work/preview")
preview_ms=$over_at
preview_ticks=$((t2 - t1))
preview_share=$(calc "%.3f" "100 * $((n2 - n1)) / 1e9 / ($preview_ms / 1000)")
preview_share_ticks=$(calc "%.2f" "100 * $preview_ticks / $hz / ($preview_ms / 1000)")

# The last tenth: which moves the game answered at once, which waited, and
# until when the stop light and the faces stayed. The preview's clock starts
# with the faces shown, so its last tenth begins 31.05 s after them.
tenth_at=$(calc "%.1f" "$faces_at + 31050")
read -r answered_until held_from moves_answered held_answered after_end faces_until light_until <<< "$(
    awk -v press="$press" -v end="$over_at" -v stop="$stop_at" -v tenth="$tenth_at" '
        FNR == NR { mb[FNR] = ($1 - press) * 1000; ma[FNR] = ($2 - press) * 1000; n = FNR; next }
        $1 == $2 { next }
        { t = (($1 + $2) / 2 - press) * 1000 }
        $3 == "hint" { h[++m] = t }
        $3 == "board" && t > stop + 1 && faces == "" { faces = t }
        $3 == "light" && t > stop + 1 && light == "" { light = t }
        END {
            last = "none"; held = "none"; answered = 0
            for (k = 1; k <= n && held == "none"; k++) {
                next_move = k < n ? mb[k + 1] : end
                seen = 0
                for (j = 1; j <= m; j++) if (h[j] > mb[k] && h[j] < next_move && h[j] < end) { seen = h[j]; break }
                if (seen) { last = seen; answered++ } else held = ma[k]
            }
            # Hint changes inside the last tenth, from 20 ms after it began
            # until the board turns down: none if events wait. The waiting
            # ones may reach the screen in the frame that turns it down, a
            # little before the board does. (A move answered late, but before
            # the last tenth, is no answer inside it.)
            down = faces == "" ? end : faces
            inside = 0; after = "none"
            for (j = 1; j <= m; j++) {
                if (h[j] > tenth + 20 && h[j] < down - 5) inside++
                if (h[j] >= down - 5 && after == "none") after = sprintf("%.1f", h[j] - down)
            }
            printf "%s %s %d %d %s %s %s\n", last, held, answered, inside, after,
                faces == "" ? "none" : sprintf("%.1f", faces), light == "" ? "none" : sprintf("%.1f", light)
        }' "$work/moves" "$work/preview")"
echo "  lights at $go_at, $caution_at, $stop_at ms; events answered until $answered_until ms, held from $held_from ms; down at $over_at ms"

# --- holds of a mismatch --------------------------------------------------------------
# The first slot of one pair, then the first of the next: never a pair.
step "game: $holds holds of a mismatch, watched on the screen"
mapfile -t pairs < "$work/pairs"
hold_lengths=() hold_errors=()
for ((h = 0; h < holds; h++)); do
    read -r a _ <<< "${pairs[h]}"
    read -r b _ <<< "${pairs[h + 1]}"
    read -r x y <<< "$(cell_at "$a")"
    xdotool mousemove "$x" "$y" click 1
    sleep 0.3
    read -r x y <<< "$(cell_at "$b")"
    xdotool mousemove "$x" "$y"
    "$probe" watch "$screen" "$left" "$top" 1.6 > "$work/hold" &
    watcher=$!
    xvfb_track "$watcher"
    sleep 0.1
    xdotool click 1
    wait "$watcher"
    # The second face shows (two faces up), then the first slot turns down.
    read -r length error <<< "$(awk '$3 == "board" && $1 != $2 {
            t = ($1 + $2) / 2; e = ($2 - $1) / 2
            if ($4 == 2 && !up) { up = t; ue = e } else if (up && $4 < 2 && !down) { down = t; de = e } }
        END { if (up && down) printf "%.1f %.1f\n", (down - up) * 1000, (ue + de) * 1000 }' "$work/hold")"
    [ -n "$length" ] || { cat "$work/hold" >&2; fail "hold $((h + 1)) was not seen"; }
    hold_lengths+=("$length") hold_errors+=("$error")
    sleep 0.3
done
hold_median=$(one "${hold_lengths[@]}")
hold_worst=$(worst_off 500 "${hold_lengths[@]}")
hold_error=$(printf '%s\n' "${hold_errors[@]}" | sort -g | tail -n 1)

# --- a whole game, and the memory it takes -----------------------------------------------
step "game: every pair in turn, to the completion box"
windows_before=$(xdotool search --onlyvisible --pid "$pid" | sort)
game_window=
for window in $windows_before; do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = "$game_w" ] && [ "$HEIGHT" = "$game_h" ] && game_window=$window
done
[ -n "$game_window" ] || fail "no window of the game window's size"
for line in "${pairs[@]}"; do
    read -r a b <<< "$line"
    read -r x y <<< "$(cell_at "$a")"
    xdotool mousemove "$x" "$y" click 1
    sleep 0.1
    read -r x y <<< "$(cell_at "$b")"
    xdotool mousemove "$x" "$y" click 1
    sleep 0.7
done
box=
for _ in $(seq 50); do
    box=$(comm -13 <(echo "$windows_before") <(xdotool search --onlyvisible --pid "$pid" | sort) | head -n 1)
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "no completion box after the last pair"
sleep 0.5
box_hwm=$(hwm "$pid")
xdotool windowfocus --sync "$box" key Return
for _ in $(seq 30); do
    xdotool search --onlyvisible --pid "$pid" | grep -qx "$box" || break
    sleep 0.1
done
sleep 0.5
finished=$("$probe" watch "$screen" "$left" "$top" 0 | awk '$3 == "board" { print $4 }')
[ "$finished" = 42 ] || fail "the board shows $finished faces after the game, not 42"
after_hwm=$(hwm "$pid")
xdotool windowfocus --sync "$game_window" key alt+x
timeout 5 tail --pid="$pid" -f /dev/null || fail "the game did not end on Alt+X"

# A series of figures to a tenth, folded into the document's lines.
series() { printf '%s\n' "$@" | awk '{ printf "%s%.1f", (NR > 1 ? " " : ""), $1 } END { print "" }'; }
listed() { echo "$1 $(series "${@:2}")" | fold -s -w 76 | sed 's/ *$//; s/^/  /'; }

# --- the report ---------------------------------------------------------------------
within() { awk -v v="$1" -v limit="$2" 'BEGIN { d = v < 0 ? -v : v; print (d <= limit) ? "met" : "not met" }'; }
at_most() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit) ? "met" : "not met" }'; }
off() { calc "%+.1f" "$1 - $2"; }
game_delta=$((after_hwm - board_hwm))
box_delta=$((box_hwm - board_hwm))

stacks=(x11 x11-bus weston weston-bus mutter kwin)
declare -A stack_name=([x11]="bare X11" [x11-bus]="bare X11 with a session bus" [weston]="Weston"
    [weston-bus]="Weston with a session bus" [mutter]="Mutter" [kwin]="KWin")
# The stacks a verdict does not hold on, or "met".
verdict_over() {
    local failing=() stack
    for stack in "$@"; do [ "${result[$stack]}" = met ] || failing+=("${stack_name[$stack]}"); done
    if [ ${#failing[@]} -eq 0 ]; then echo met; else echo "not met on $(printf '%s, ' "${failing[@]}" | sed 's/, $//')"; fi
}
declare -A result
# Start-up: the ratio of each stack, at most 1.05.
startup_cell() { # stack, which (wall or cpu)
    local f=2 g=8
    [ "$2" = cpu ] && f=5 g=10
    printf '%s / %s ms, %.3f (%.2f to %.2f)' "$(figure "$1" startup $g)" "$(figure "$1" startup $((g + 1)))" \
        "$(figure "$1" startup $f)" "$(figure "$1" startup $((f + 1)))" "$(figure "$1" startup $((f + 2)))"
}
for stack in "${stacks[@]}"; do result[$stack]=$(at_most "$(figure "$stack" startup 2)" 1.05); done
wall_verdict=$(verdict_over "${stacks[@]}")
for stack in "${stacks[@]}"; do result[$stack]=$(at_most "$(figure "$stack" startup 5)" 1.05); done
cpu_verdict=$(verdict_over "${stacks[@]}")
# The title window, on the stacks it was watched on.
title_cell() { # stack, field of the median, field of the worst
    printf '%s ms, worst %s ms off' "$(figure "$1" title "$2")" "$(figure "$1" title "$3")"
}
for stack in x11 weston; do result[$stack]=$(within "$(figure "$stack" title 3)" 20); done
credit_verdict=$(verdict_over x11 weston)
for stack in x11 weston; do result[$stack]=$(within "$(figure "$stack" title 5)" 20); done
dark_verdict=$(verdict_over x11 weston)
handover_of() { calc "%.1f" "$(figure "$1" title 6) - $(figure "$1" title 4)"; }
# Memory at the board: the game on Weston within 1.15 times the game on X11.
board_of() { figure "$1" memory 1; }
memory_cell() {
    printf '%s / %s MiB, %.2f' "$(mib "$(figure "$1" memory 1)")" "$(mib "$(figure "$1" memory 2)")" \
        "$(calc "%.4f" "$(figure "$1" memory 1) / $(figure "$1" memory 2)")"
}
weston_memory_ratio=$(calc "%.2f" "$(board_of weston) / $(board_of x11)")
memory_verdict=$(at_most "$weston_memory_ratio" 1.15)
gl_weston=$(samples weston gl-game)
gl_verdict=$([ "$gl_weston" = none ] && echo met || echo "not met")
click_cell() {
    printf '%s / %s ms, %.2f (%.2f to %.2f)' "$(figure "$1" clicks 5)" "$(figure "$1" clicks 6)" \
        "$(figure "$1" clicks 2)" "$(figure "$1" clicks 3)" "$(figure "$1" clicks 4)"
}
for stack in x11 weston mutter kwin; do result[$stack]=$(at_most "$(figure "$stack" clicks 2)" 1.05); done
click_verdict=$(verdict_over x11 weston mutter kwin)

rest_verdict=$([ "$game_rest_ticks" -eq 0 ] && echo met || echo "not met")
preview_verdict=$(at_most "$preview_share" 0.5)
hold_verdict=$(at_most "$hold_worst" 20)
go_verdict=$(within "$go_at" 20)
caution_verdict=$(within "$(off "$caution_at" 17250)" 20)
stop_verdict=$(within "$(off "$stop_at" 20700)" 20)
over_verdict=$(within "$(off "$over_at" 34500)" 20)
# The last tenth: events answered up to where it begins (within 20 ms), none
# inside it, the stop light and the faces unchanged meanwhile.
tenth_verdict="not met"
if [ "$answered_until" != none ] && [ "$held_from" != none ] && [ "$after_end" != none ] &&
    [ "$held_answered" -eq 0 ] && [ "$(at_most "$answered_until" "$(calc "%.1f" "$tenth_at + 20")")" = met ] &&
    [ "$(at_most "$(calc "%.1f" "$tenth_at - 20")" "$held_from")" = met ] &&
    [ "$(at_most "$(calc "%.1f" "$over_at - 20")" "$faces_until")" = met ] &&
    [ "$(at_most "$(calc "%.1f" "$over_at - 20")" "$light_until")" = met ]; then
    tenth_verdict=met
fi

# What the figures say, from the verdicts of this run.
say=()
for which in wall cpu; do
    verdict=$wall_verdict
    [ "$which" = cpu ] && verdict=$cpu_verdict
    [ "$verdict" = met ] && continue
    line="Start-up ($which time) is over 1.05 times the floor's on $(sed 's/not met on //' <<< "$verdict") (the ratios:"
    for stack in "${stacks[@]}"; do line+=" ${stack_name[$stack]} $(figure "$stack" startup $([ "$which" = cpu ] && echo 5 || echo 2));"; done
    say+=("${line%;}). Paired rounds scatter from round to round and from run to run (21 rounds on each stack but bare X11), on a quiet machine too; a ratio near 1 with quartiles either side of it is level.")
done
for which in credit dark; do
    verdict=$credit_verdict due=1200 f=3 name="The credit line"
    [ "$which" = dark ] && verdict=$dark_verdict due=3000 f=5 name="The colour switch"
    [ "$verdict" = met ] && continue
    say+=("$name showed $(figure x11 title $f) ms off its $due ms on bare X11 and $(figure weston title $f) ms on Weston at worst, counted from the title window's first frame; on Wayland a frame reaches the screen at the compositor's next repaint after it is sent, up to one refresh late.")
done
[ "$memory_verdict" = met ] ||
    say+=("At the board the game holds $(mib "$(board_of weston)") MiB at its peak on Weston, $weston_memory_ratio times its $(mib "$(board_of x11)") MiB on X11.")
[ "$gl_verdict" = met ] ||
    say+=("On Weston the game has GL drivers mapped: $gl_weston. The game hands Qt's Wayland plugin a buffer integration of its own that offers no GL (platform/raster_buffers.cpp): a QT_WAYLAND_CLIENT_BUFFER_INTEGRATION set in the environment stands over it, or Qt did not take it.")
[ "$click_verdict" = met ] ||
    say+=("Click to photon: the game took $(figure x11 clicks 2) times the floor's time on bare X11, $(figure weston clicks 2) on Weston, $(figure mutter clicks 2) on Mutter and $(figure kwin clicks 2) on KWin (medians of the paired clicks). Paired clicks scatter by tenths of a millisecond, on a quiet machine too; a ratio near 1 with quartiles either side of it is level.")
[ "$rest_verdict" = met ] ||
    say+=("At rest the game used $game_rest_ticks clock ticks in 10 s ($game_rest % of a core): something wakes it while nothing happens.")
[ "$preview_verdict" = met ] ||
    say+=("A preview took $preview_share % of a core, over the 0.5 % it may: its waits between passes are too short.")
[ "$hold_verdict" = met ] || say+=("A hold was up to $hold_worst ms off its 500 ms.")
for which in go caution stop over; do
    case $which in
    go) verdict=$go_verdict v=$go_at due=0 name="The go light and the faces" ;;
    caution) verdict=$caution_verdict v=$caution_at due=17250 name="The caution light" ;;
    stop) verdict=$stop_verdict v=$stop_at due=20700 name="The stop light" ;;
    over) verdict=$over_verdict v=$over_at due=34500 name="The end of the preview" ;;
    esac
    [ "$verdict" = met ] && continue
    line="$name came $(off "$v" "$due") ms off its time from the press."
    if [ "$which" != go ] && [ "$(within "$(calc "%.1f" "$v - $faces_at - $due")" 20)" = met ]; then
        line+=" Counted from the faces showing it is on time: the $faces_at ms from the press to the faces shown is the gap."
    fi
    say+=("$line")
done
if [ "$tenth_verdict" != met ]; then
    say+=("The last tenth (from $tenth_at ms after the press): events were answered until $answered_until ms and waited from $held_from ms; $held_answered were answered inside it; the faces stayed until $faces_until ms and the stop light until $light_until ms (the end at $over_at ms); the first waiting move was answered $after_end ms after the board began to turn down.")
fi
[ ${#say[@]} -gt 0 ] || say=("Every target is met in this run.")
# Mutter's zoom and fade of a new window puts its frame callback, from which
# the game counts, a quarter of a second before the window is fully drawn.
[ "$(at_most "$(figure mutter title 3)" -150)" = met ] &&
    say+=("On Mutter the title window's events come about a quarter of a second before their time counted from the window fully drawn: Mutter zooms and fades each new window in for about 250 ms, and its frame callback, from which the game counts, comes with the first frame of that animation. The same animation is most of the hand-over there.")
[ "$(samples weston gl-floor)" = none ] ||
    say+=("On Weston the floor, a bare Qt window, maps Qt's EGL buffer integration and with it $(samples weston gl-floor | wc -w) GL libraries ($(samples weston gl-floor)).")

# A list item folded into the document's lines.
bullet() { echo "- $1" | fold -s -w 78 | sed 's/ *$//; 2,$s/^/  /'; }
row() { # the figure, then a cell for each stack
    local name=$1
    shift
    printf '| %s |' "$name"
    printf ' %s |' "$@"
    echo
}

# --- this Debian's section ------------------------------------------------------------
# Each Debian's run writes a section of its own between two markers and keeps
# the others' as the document holds them. The headline figures also go into
# the section as comments, from which any run rebuilds the table that sets
# the Debians side by side.
debian=$(. /etc/os-release && echo "${VERSION_ID:-${VERSION_CODENAME:-unknown}}")
debian_name=$(. /etc/os-release && echo "Debian $debian${VERSION_CODENAME:+ ($VERSION_CODENAME)}")
# The installed version of a package; a glob, as Debian 13 renamed Qt's
# libraries (libqt6core6t64).
installed() {
    { dpkg-query -W -f='${db:Status-Abbrev} ${Version}\n' "$1" 2> /dev/null || true; } |
        awk '/^ii/ { print $2; found = 1; exit } END { if (!found) print "?" }'
}
qt_version=$(installed 'libqt6core6*')
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
ratio_cell() { printf '%.3f (%.2f to %.2f)' "$(figure "$1" "$2" "$3")" "$(figure "$1" "$2" $(($3 + 1)))" "$(figure "$1" "$2" $(($3 + 2)))"; }
board_cell() {
    printf '%.2f (%s / %s MiB)' "$(calc "%.4f" "$(figure "$1" memory 1) / $(figure "$1" memory 2)")" \
        "$(mib "$(figure "$1" memory 1)")" "$(mib "$(figure "$1" memory 2)")"
}
declare -A headline=(
    [wall-x11]=$(ratio_cell x11 startup 2) [wall-weston]=$(ratio_cell weston startup 2)
    [cpu-x11]=$(ratio_cell x11 startup 5) [cpu-weston]=$(ratio_cell weston startup 5)
    [click-x11]=$(ratio_cell x11 clicks 2) [click-weston]=$(ratio_cell weston clicks 2)
    [board-x11]=$(board_cell x11) [board-weston]=$(board_cell weston)
    [board-weston-x11]="$weston_memory_ratio"
    [qt]="$qt_version" [date]="$(date -u '+%Y-%m-%d %H:%M UTC')"
    [load]="$load_before, then $load_after"
    [rounds]="$rounds on bare X11, $other_rounds on Weston; $((click_blocks * clicks)) clicks"
)
sections=$work/sections
mkdir -p "$sections"
{
    echo "<!-- section debian-$debian: run.sh on $debian_name writes it, from here to its end marker -->"
    echo "## $debian_name"
    echo
    for key in "${!headline[@]}"; do echo "<!-- figure $key: ${headline[$key]} -->"; done | sort
    cat << EOF

- Date: $(date -u '+%Y-%m-%d %H:%M UTC')
- Load average (1, 5 and 15 minutes) as the run began: $load_before; as it ended: $load_after
- Machine: $(nproc --all) cores ($(nproc) of them for this run), $(grep -m 1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(awk '/MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo) memory
- Qt $qt_version, Weston $(installed weston), Mutter $(installed mutter), KWin $(installed kwin-wayland), $(uname -sr)

### $debian_name: on each display stack

Each cell: the game / the floor, and the ratio of the two.

| Figure | Bare X11 | Bare X11, session bus | Weston | Weston, session bus | Mutter (GNOME), Wayland | KWin (Plasma), Wayland | Target | Verdict |
|---|---|---|---|---|---|---|---|---|
$(row "Start to window drawn, wall, paired rounds ($rounds on bare X11, $other_rounds elsewhere): medians, ratio (quartiles)" \
    "$(startup_cell x11 wall)" "$(startup_cell x11-bus wall)" "$(startup_cell weston wall)" "$(startup_cell weston-bus wall)" \
    "$(startup_cell mutter wall)" "$(startup_cell kwin wall)" \
    "at most 1.05 x" "$wall_verdict")
$(row "Start to window drawn, CPU (user + system)" \
    "$(startup_cell x11 cpu)" "$(startup_cell x11-bus cpu)" "$(startup_cell weston cpu)" "$(startup_cell weston-bus cpu)" \
    "$(startup_cell mutter cpu)" "$(startup_cell kwin cpu)" \
    "at most 1.05 x" "$cpu_verdict")
$(row "Peak memory (VmHWM) when drawn" \
    "$(mib "$(figure x11 startup 12)") / $(mib "$(figure x11 startup 13)") MiB" \
    "$(mib "$(figure x11-bus startup 12)") / $(mib "$(figure x11-bus startup 13)") MiB" \
    "$(mib "$(figure weston startup 12)") / $(mib "$(figure weston startup 13)") MiB" \
    "$(mib "$(figure weston-bus startup 12)") / $(mib "$(figure weston-bus startup 13)") MiB" \
    "$(mib "$(figure mutter startup 12)") / $(mib "$(figure mutter startup 13)") MiB" \
    "$(mib "$(figure kwin startup 12)") / $(mib "$(figure kwin startup 13)") MiB" "" "")
$(row "Credit line after the title window's first frame, $title_runs runs: median" \
    "$(title_cell x11 2 3)" "" "$(title_cell weston 2 3)" "" "$(title_cell mutter 2 3)" "$(title_cell kwin 2 3)" \
    "1200 ms, within 20 ms (bare X11, Weston)" "$credit_verdict")
$(row "Dark colours after the first frame" \
    "$(title_cell x11 4 5)" "" "$(title_cell weston 4 5)" "" "$(title_cell mutter 4 5)" "$(title_cell kwin 4 5)" \
    "3000 ms, within 20 ms (bare X11, Weston)" "$dark_verdict")
$(row "Game window drawn after the dark colours (the hand-over)" \
    "$(handover_of x11) ms" "" "$(handover_of weston) ms" "" "$(handover_of mutter) ms" "$(handover_of kwin) ms" "" "")
$(row "Peak memory at the board, before a game: game / board floor" \
    "$(memory_cell x11)" "" "$(memory_cell weston)" "" "$(memory_cell mutter)" "$(memory_cell kwin)" \
    "on Weston at most 1.15 x X11's" "$memory_verdict ($weston_memory_ratio x)")
$(row "GL drivers mapped into the game at the board" \
    "$(samples x11 gl-game)" "" "$gl_weston" "" "$(samples mutter gl-game)" "$(samples kwin gl-game)" \
    "none on Wayland" "$gl_verdict")
$(row "Click to photon on a face-down slot, $((click_blocks * clicks)) paired clicks: medians, ratio (quartiles)" \
    "$(click_cell x11)" "" "$(click_cell weston)" "" "$(click_cell mutter)" "$(click_cell kwin)" \
    "at most 1.05 x" "$click_verdict")

### $debian_name: on bare X11, the game at the board

| Figure | Tavrin | Board floor | Ratio or gap | Target | Verdict |
|---|---|---|---|---|---|
| Peak memory at the board, two seconds after the hand-over at 3 s | $(mib "$board_hwm") MiB ($board_hwm KiB) | | | | |
| Peak memory with the completion box | $(mib "$box_hwm") MiB | | $(calc "%+.1f" "$box_delta / 1024") MiB over the board | | |
| Peak memory after a finished game | $(mib "$after_hwm") MiB ($after_hwm KiB) | | $(calc "%+.1f" "$game_delta / 1024") MiB over the board | | |
| CPU at rest, 10 s | $game_rest_ticks ticks, $game_rest % | $floor_rest_ticks ticks, $floor_rest % | | nothing measurable (0 ticks) | $rest_verdict |
| CPU through a whole preview ($(calc "%.3f" "$preview_ms / 1000") s) | $preview_ticks ticks, $preview_share_ticks % ($preview_share % by the scheduler) | | | under 0.5 % | $preview_verdict |
| Hold of a mismatch, median of $holds | $hold_median ms | | worst $hold_worst ms off 500 | 500 ms, within 20 ms | $hold_verdict |
| Faces and go light after the press of Tease | $go_at ms | | | at once, within 20 ms | $go_verdict |
| Caution light after the press | $(calc "%.3f" "$caution_at / 1000") s | | $(off "$caution_at" 17250) ms | 17.25 s, within 20 ms | $caution_verdict |
| Stop light after the press | $(calc "%.3f" "$stop_at / 1000") s | | $(off "$stop_at" 20700) ms | 20.7 s, within 20 ms | $stop_verdict |
| Last tenth: events answered until, waiting from | $answered_until ms, $held_from ms | | it began at $tenth_at ms; faces and stop light stay until $faces_until and $light_until ms; $held_answered answered inside; the waiting ones $after_end ms after the board turns down | 31.05 s after the faces; the light and faces stay, events wait to the end | $tenth_verdict |
| Board face down again after the press | $(calc "%.3f" "$over_at / 1000") s | | $(off "$over_at" 34500) ms | 34.5 s, within 20 ms | $over_verdict |

### $debian_name: what the figures say

EOF
    for line in "${say[@]}"; do bullet "$line"; done
    cat << EOF

### $debian_name: samples and margins

- Start-up, each program alone in each round:
$(listed "Bare X11, wall (ms), game:" $(samples x11 startup-walls-game))
$(listed "Floor:" $(samples x11 startup-walls-floor))
$(listed "CPU (ms), game:" $(samples x11 startup-cpus-game))
$(listed "Floor:" $(samples x11 startup-cpus-floor))
$(bullet "The title window, from its first frame, each known to within ±$(figure x11 title 10) ms; on bare X11 from the start of the program: credit line $(figure x11 title 7) ms, dark $(figure x11 title 8) ms, the first frame $(figure x11 title 9) ms (medians).")
$(listed "Bare X11, credit line (ms):" $(samples x11 title-credits))
$(listed "Dark (ms):" $(samples x11 title-darks))
$(listed "Weston, credit line (ms):" $(samples weston title-credits))
$(listed "Dark (ms):" $(samples weston title-darks))
- Click to photon, $clicks slots a block in $click_blocks blocks of each program:
$(listed "Bare X11, game (ms):" $(samples x11 clicks-game))
$(listed "Floor:" $(samples x11 clicks-floor))
$(listed "Weston, game (ms):" $(samples weston clicks-game))
$(listed "Floor:" $(samples weston clicks-floor))
$(bullet "Lights: $light_samples samples in the preview; the press known to within ±$press_error ms, each change to within ±$caution_error ms (caution), ±$stop_error ms (stop), ±$over_error ms (end). The faces showed $faces_at ms after the press, so the last tenth began at $tenth_at ms: $moves_answered of $moves moves were answered at once, the last at $answered_until ms; the first that was not was made by $held_from ms.")
- Holds, each known to within ±$hold_error ms at worst:
$(listed "Holds (ms):" "${hold_lengths[@]}")
<!-- end debian-$debian -->
EOF
} > "$sections/$debian"

# --- the document: the sections of every Debian measured, side by side ----------------
doc=docs/performance.md
mkdir -p docs
touch "$doc"
# A run on another Debian (a chroot over the same tree) may write at once:
# the document is read and rewritten under a lock on it.
exec 9< "$doc"
flock 9
awk -v dir="$sections" -v own="$debian" '
    /^<!-- section debian-[^ ]*:/ { d = $3; sub(/^debian-/, "", d); sub(/:$/, "", d); if (d != own) out = dir "/" d }
    out { print > out }
    out && /^<!-- end debian-/ { close(out); out = "" }' "$doc"
mapfile -t debians < <(ls "$sections" | sort -V)
# A headline figure of one Debian's section, or a dash if it has none.
headline_of() { awk -v k="$2" 'index($0, "<!-- figure " k ": ") == 1 { sub(/^<!-- figure [^:]*: /, ""); sub(/ -->$/, ""); print; found = 1; exit } END { if (!found) print "-" }' "$sections/$1"; }
side_row() { # the figure, its key, its target
    local cells=() d
    for d in "${debians[@]}"; do cells+=("$(headline_of "$d" "$2")"); done
    row "$1" "${cells[@]}" "$3"
}
{
    cat << EOF
# Performance

Figures of \`bash tools/benchmark/run.sh\`, which builds the game and its
fair floors into \`build-benchmark/\` (Release, as \`tools/play.sh\` builds
it; another folder with \`BENCHMARK_BUILD\`) and measures them from outside,
side by side, on the screen of an Xvfb (1024 x 768 x 24): bare and under
Weston on its X11 backend, each with and without a session bus, and under
Mutter and KWin nested on it (\`tests/e2e/stack.sh\` starts each). The
floors are bare Qt 6 windows (\`tools/benchmark/bare_window.cpp\`), built
against the same Qt as the game: one of the title window's size and frame,
teal, centred, drawing what the title window draws in its first frame (six
bold words in the same face and size, two small pictures in boxes with a
border, nothing else), and one of the game window's size with its kinds of
controls (42 bordered boxes in the board's grid, labels, three push
buttons), where a box shows a picture on the release of the mouse button.
On Wayland the floors draw as the game does, into shared memory through the
game's own buffer integration, with no GL loaded.

Each Debian has a section of its own, written by a run on it: a run writes
its own Debian's section and keeps the others'. Debian 13's was taken on the
same machine as Debian 12's, in the clean minimal Debian 13 with every
package the tests need that the whole pass there keeps
(\`tests/chroot/build_in_chroot.sh\`), so the kernel and the hardware are the
same and only the system above them differs. As root, from the tree:

\`\`\`sh
source tests/desktop/chroot.sh
R=/var/tmp/benchmark-trixie
mkdir -p \$R && tar -C \$R -xzf "\$chroot_cache/trixie-tavrin-whole.tar.gz"
chroot_binds=("\$PWD:/src")
chroot_around \$R chroot \$R bash -c 'cd /src && BENCHMARK_BUILD=build-benchmark-trixie bash tools/benchmark/run.sh'
rm -rf \$R
\`\`\`

The machine is shared with other test runs, so each section gives the load
average as its run began and as it ended. The milliseconds of each program
alone move with that load; the ratios of the paired rounds and clicks move
much less, since the game and its floor meet the same load side by side:
compare the ratios, here and between the Debians.

## Debian $(printf '%s and ' "${debians[@]}" | sed 's/ and $//') side by side

Ratios of the game to its floor on the same Debian and Qt: medians of the
per-round (or per-click) ratios, with their quartiles.

$(printf '| Figure |'; for d in "${debians[@]}"; do printf ' Debian %s, Qt %s |' "$d" "$(headline_of "$d" qt | sed 's/[+~-].*//')"; done; echo ' Target |')
$(printf '|---|'; for d in "${debians[@]}"; do printf -- '---|'; done; echo '---|')
$(side_row "Start to window drawn, wall, bare X11" wall-x11 "at most 1.05 x")
$(side_row "Start to window drawn, wall, Weston" wall-weston "at most 1.05 x")
$(side_row "Start to window drawn, CPU, bare X11" cpu-x11 "at most 1.05 x")
$(side_row "Start to window drawn, CPU, Weston" cpu-weston "at most 1.05 x")
$(side_row "Click to photon on a face-down slot, bare X11" click-x11 "at most 1.05 x")
$(side_row "Click to photon on a face-down slot, Weston" click-weston "at most 1.05 x")
$(side_row "Peak memory at the board, game / board floor, bare X11" board-x11 "")
$(side_row "Peak memory at the board, game / board floor, Weston" board-weston "")
$(side_row "Peak memory at the board, the game on Weston / on X11" board-weston-x11 "at most 1.15 x")
$(side_row "Paired rounds of start-up; clicks" rounds "")
$(side_row "Run on" date "")
$(side_row "Load average (1, 5 and 15 minutes) as the run began, then as it ended" load "")

EOF
    for d in "${debians[@]}"; do
        cat "$sections/$d"
        echo
    done
    cat << EOF
## How each figure is taken

- The screen: Xvfb keeps its framebuffer in a file (\`-fbdir\`) that it maps;
  \`screen_probe\` (\`tools/benchmark/screen_probe.cpp\`) maps it too and reads
  pixels the moment the server has drawn them, without a round trip. Xvfb
  runs with \`-nocursor\`, so no pointer is drawn over what is watched. Weston
  runs on its X11 backend with its CPU renderer, filling the Xvfb's screen
  (\`tests/e2e/stack.sh\`), and places windows where it likes: the probe finds
  a window by its teal surface wherever it is. Every place inside a window is
  taken from the layout in twips.
- Start-up: the probe forks and starts the program and counts until its
  window is drawn: teal in its four corners and its things on it (not
  merely mapped). At that sample it reads the process's CPU clock (user +
  system time of all its threads, in nanoseconds) and VmHWM from
  \`/proc/<pid>/status\`, then ends the program. Each round starts both, the
  first alternating; the ratio is taken in each round, and the median and
  quartiles are those of the per-round ratios; the ms columns are the
  medians of each program alone. Without a session bus the game tells
  libdbus not to launch one, and the floor is told the same
  (\`DBUS_SESSION_BUS_ADDRESS=disabled:\`); with one, both use a bus of the
  run's own (\`dbus-run-session\`).
- The title window: more runs of the game on each stack, watched until the
  game window is drawn: the credit line when its band under the words first
  holds text, the colour switch when the corners turn black, each counted
  from the title window's first frame on the screen.
- Peak memory at the board: VmHWM two seconds after the game window is
  drawn, the game handed over by a click on the title window's icon,
  against the board floor two seconds after it is drawn: like with like,
  a window of the board's size with its kinds of controls. On bare X11
  the game is also measured through a whole game, handed over at 3 s:
  with the completion box shown, and after the box is closed with the
  whole board face up. The first bell of the game opens the sound
  library.
- GL drivers: the files of Mesa's EGL and GLX, its DRI drivers, LLVM, GBM
  and Qt's EGL buffer integration in \`/proc/<pid>/maps\`. Qt's GUI library
  links the GLVND dispatchers (libEGL, libGLX, libOpenGL, libGLdispatch)
  on every platform; they load no driver by themselves and are not counted.
- Click to photon: on the board (the game's, after a click on the title
  window's icon; the floor's), the pointer rests on a face-down slot, the
  button goes down, and its release is timed (the middle of the
  \`xdotool\` call that releases it) to the first sample of the screen that
  shows one face more, read by \`screen_probe watch\` about every half
  millisecond. Blocks of slots never clicked before, every second click
  followed by the half second the game holds a pair (the floor waits the
  same); blocks of each program paired and alternating, and the ratio taken
  click by click.
- CPU: utime + stime of every thread from \`/proc/<pid>/stat\` (1 tick =
  $((1000 / hz)) ms) over the stretch, and the scheduler's nanoseconds from
  \`/proc/<pid>/task/*/schedstat\` for a finer share. The preview runs from the
  release of the mouse button on Tease until the board shows face down again.
- Lights: the probe samples the light, the board and the hint line every half
  millisecond or so and takes each change at the middle of the two samples
  around it; the light is told by the colour of its lamps. Times count from
  the release of the mouse button on Tease (the click).
- The last tenth: the preview's clock starts with the faces shown, so its
  last tenth begins 31.05 s after them. From $move_from s after the press the
  pointer moves every $(calc "%d" "$move_step * 1000") ms between Exit and the bare surface, which
  changes the hint line wherever events run. A move counts as answered when
  the hint line changes before the next move is made. Met when the last
  move answered and the first that was not lie either side of the last
  tenth's start (give or take 20 ms), the hint line does not change from
  20 ms after that start until the board turns down (the waiting moves may
  show in the frame that turns it down, up to 5 ms before the board does),
  and the faces and the stop light stay until 20 ms before the end at the
  earliest. An answer that comes late, after the next move, but before the
  last tenth is no answer inside it.
- Holds: the first slot of one pair, then the first of the next, clicked with
  \`xdotool\`; from the second face shown to the first slot turned down.
- The faces are learnt from the board during the preview (equal pictures,
  equal pixels), and the whole game is then played pair by pair.
EOF
} > "$work/document"
cat "$work/document" > "$doc"
exec 9<&-

echo
sed -n '/^## Debian .* side by side/,/^<!-- section/p' "$doc" | sed '$d'
sed -n "/^### $debian_name: on each display stack/,/^### $debian_name: samples/p" "$doc" | sed '$d'
echo "written to docs/performance.md ($debian_name's section)"
