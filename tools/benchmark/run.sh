#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The game against a fair floor, side by side on one virtual display: a bare
# Qt window of the title window's size with the same kinds of things on it
# (bold text in the same face, a push button). Start-up to the window drawn,
# in paired rounds, wall and CPU time; peak memory before and after a whole
# game; the title window's two timed events; CPU at rest and through a
# preview; the hold; the preview's lights from the press of Tease and its last
# tenth. Every figure is taken from outside the program, on the screen.
# Writes them, and what they say, to docs/performance.md.
#
# Environment: BENCHMARK_ROUNDS (paired start-up rounds, 51), BENCHMARK_TITLE_RUNS
# (5), BENCHMARK_KEEP (a folder that keeps the raw samples of the run).
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/../.."
repo=$PWD
rounds=${BENCHMARK_ROUNDS:-51}
title_runs=${BENCHMARK_TITLE_RUNS:-5}
holds=10
[ "$rounds" -ge 15 ] || { echo "run.sh: at least 15 paired rounds" >&2; exit 1; }

step() { printf '[%3d s] %s\n' "$SECONDS" "$*"; }

source tools/packages.sh
install_packages "${GAME_PACKAGES[@]}" "${BENCHMARK_PACKAGES[@]}"

# A folder of its own, built as a player's game is built (tools/play.sh).
build=$repo/build-benchmark
step "building into build-benchmark/"
mkdir -p "$build"
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTAVRIN_DEVELOPER_TOOLS=ON &&
    cmake --build "$build" -j"$(nproc)" --target tavrin bare_window screen_probe; } > "$build/benchmark.log" 2>&1; then
    tail -n 30 "$build/benchmark.log" >&2
    echo "run.sh: the build failed (all of it in build-benchmark/benchmark.log)" >&2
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
px() { echo $((($1 + 7) / 15)); } # twips to pixels, as the game rounds them
title_w=$(px 5190) title_h=$(px 3720)
game_w=$(px 7305) game_h=$(px 4950)
calc() { awk "BEGIN { printf \"$1\", ($2) }"; }
# First quartile, median and third quartile (linear between ranks).
quartiles() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
        function q(p,  h, l) { h = (NR - 1) * p + 1; l = int(h); return l >= NR ? v[NR] : v[l] + (h - l) * (v[l + 1] - v[l]) }
        END { printf "%.3f %.3f %.3f\n", q(0.25), q(0.5), q(0.75) }'
}
median() { quartiles "$@" | awk '{ print $2 }'; }
# The largest distance of the values from the first argument.
worst_off() {
    local t=$1
    shift
    printf '%s\n' "$@" | awk -v t="$t" '{ d = $1 - t; d = d < 0 ? -d : d; if (d > w) w = d } END { printf "%.1f", w }'
}
hz=$(getconf CLK_TCK)
ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
nanoseconds() { cat /proc/"$1"/task/*/schedstat 2> /dev/null | awk '{ s += $1 } END { printf "%d", s }'; }
hwm() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
mib() { calc "%.1f" "$1 / 1024"; }
now_us() { echo "${EPOCHREALTIME/./}"; }
# Sleeps until a moment of the real-time clock, given in microseconds.
sleep_until() {
    local d=$(($1 - $(now_us)))
    ((d > 0)) && sleep "$(printf '%d.%06d' $((d / 1000000)) $((d % 1000000)))"
    return 0
}
fail() { echo "run.sh: $*" >&2; exit 1; }

# --- start-up, paired rounds ----------------------------------------------------
# One round starts both programs, one after the other, the first alternating;
# each counts from its fork to its window drawn on the screen.
start_of() {
    local program=$game
    [ "$1" = floor ] && program=$floor
    "$probe" start "$screen" "$title_w" "$title_h" -- "$program" || fail "$1 did not start"
}
step "start-up: $rounds paired rounds, after one of each to warm the caches"
start_of floor > /dev/null
start_of game > /dev/null
game_walls=() game_cpus=() game_draw_hwms=() floor_walls=() floor_cpus=() floor_draw_hwms=()
wall_ratios=() cpu_ratios=()
for ((round = 1; round <= rounds; round++)); do
    order=(game floor)
    ((round % 2)) || order=(floor game)
    for who in "${order[@]}"; do
        out=$(start_of "$who") || exit 1
        read -r _ wall cpu kib <<< "$out"
        if [ "$who" = game ]; then
            game_walls+=("$wall") game_cpus+=("$cpu") game_draw_hwms+=("$kib")
            g_wall=$wall g_cpu=$cpu
        else
            floor_walls+=("$wall") floor_cpus+=("$cpu") floor_draw_hwms+=("$kib")
            f_wall=$wall f_cpu=$cpu
        fi
    done
    wall_ratios+=("$(calc "%.4f" "$g_wall / $f_wall")")
    cpu_ratios+=("$(calc "%.4f" "$g_cpu / $f_cpu")")
done
read -r wall_q1 wall_ratio wall_q3 <<< "$(quartiles "${wall_ratios[@]}" | awk '{ printf "%.2f %.3f %.2f\n", $1, $2, $3 }')"
read -r cpu_q1 cpu_ratio cpu_q3 <<< "$(quartiles "${cpu_ratios[@]}" | awk '{ printf "%.2f %.3f %.2f\n", $1, $2, $3 }')"
game_wall=$(calc "%.1f" "$(median "${game_walls[@]}")") floor_wall=$(calc "%.1f" "$(median "${floor_walls[@]}")")
game_cpu=$(calc "%.1f" "$(median "${game_cpus[@]}")") floor_cpu=$(calc "%.1f" "$(median "${floor_cpus[@]}")")
game_draw_hwm=$(median "${game_draw_hwms[@]}") floor_draw_hwm=$(median "${floor_draw_hwms[@]}")
echo "  wall ratio $wall_ratio ($wall_q1 to $wall_q3), CPU ratio $cpu_ratio ($cpu_q1 to $cpu_q3)"

# --- the title window's timed events --------------------------------------------
step "title window: $title_runs runs to the hand-over"
credits=() darks=() handovers=() title_draws=() credit_errors=() dark_errors=() credits_from_start=() darks_from_start=()
for ((run = 1; run <= title_runs; run++)); do
    out=$("$probe" start "$screen" "$title_w" "$title_h" --title -- "$game") || fail "the title run failed"
    read -r _ t_drawn _ <<< "$(grep '^drawn ' <<< "$out")"
    read -r _ c_start c_drawn c_err <<< "$(grep '^credit ' <<< "$out")"
    read -r _ d_start d_drawn d_err <<< "$(grep '^dark ' <<< "$out")"
    read -r _ _ h_drawn _ <<< "$(grep '^game ' <<< "$out")"
    if [ "$c_start" = none ] || [ "$d_start" = none ] || [ -z "$h_drawn" ] || [ "$h_drawn" = none ]; then
        fail "a title event never showed: $out"
    fi
    credits+=("$c_drawn") darks+=("$d_drawn") handovers+=("$h_drawn") title_draws+=("$t_drawn")
    credits_from_start+=("$c_start") darks_from_start+=("$d_start")
    credit_errors+=("$c_err") dark_errors+=("$d_err")
done
credit_worst=$(worst_off 1200 "${credits[@]}")
dark_worst=$(worst_off 3000 "${darks[@]}")
one() { calc "%.1f" "$(median "$@")"; } # the median, to a tenth
credit_median=$(one "${credits[@]}") dark_median=$(one "${darks[@]}")
handover_median=$(one "${handovers[@]}")
credit_start_median=$(one "${credits_from_start[@]}") dark_start_median=$(one "${darks_from_start[@]}")
title_draw_median=$(one "${title_draws[@]}")
credit_gap=$(calc "%+.1f" "$credit_median - 1200")
dark_gap=$(calc "%+.1f" "$dark_median - 3000")
title_sample_error=$(printf '%s\n' "${credit_errors[@]}" "${dark_errors[@]}" | sort -g | tail -n 1)
echo "  credit line at ${credits[*]} ms, dark at ${darks[*]} ms after the title was drawn"

# --- the floor at rest ------------------------------------------------------------
step "floor: ten seconds at rest"
"$floor" 2> /dev/null &
floor_pid=$!
xvfb_track "$floor_pid"
"$probe" wait "$screen" "$title_w" "$title_h" 10 > /dev/null || fail "the floor was never drawn"
sleep 2
t1=$(ticks "$floor_pid") n1=$(nanoseconds "$floor_pid")
sleep 10
t2=$(ticks "$floor_pid") n2=$(nanoseconds "$floor_pid")
floor_rest_ticks=$((t2 - t1))
floor_rest=$(calc "%.3f" "100 * $((n2 - n1)) / 1e9 / 10")
floor_hwm=$(hwm "$floor_pid")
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
# until when the stop light and the faces stayed.
read -r answered_until held_from moves_answered held_answered after_end faces_until light_until <<< "$(
    awk -v press="$press" -v end="$over_at" -v stop="$stop_at" '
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
            # Hint changes from the first unanswered move until the board turns
            # down: none if events wait. The waiting ones may reach the screen
            # in the frame that turns it down, a little before the board does.
            down = faces == "" ? end : faces
            inside = 0; after = "none"
            for (j = 1; j <= m; j++) {
                if (held != "none" && h[j] > held && h[j] < down - 5) inside++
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
board_ratio=$(calc "%.2f" "$board_hwm / $floor_hwm")
draw_hwm_ratio=$(calc "%.2f" "$game_draw_hwm / $floor_draw_hwm")
game_delta=$((after_hwm - board_hwm))
box_delta=$((box_hwm - board_hwm))

wall_verdict=$(at_most "$wall_ratio" 1.05)
cpu_verdict=$(at_most "$cpu_ratio" 1.05)
credit_verdict=$(at_most "$credit_worst" 20)
dark_verdict=$(at_most "$dark_worst" 20)
memory_verdict=$(at_most "$board_ratio" 1.2)
rest_verdict=$([ "$game_rest_ticks" -eq 0 ] && echo met || echo "not met")
preview_verdict=$(at_most "$preview_share" 0.5)
hold_verdict=$(at_most "$hold_worst" 20)
go_verdict=$(within "$go_at" 20)
caution_verdict=$(within "$(off "$caution_at" 17250)" 20)
stop_verdict=$(within "$(off "$stop_at" 20700)" 20)
over_verdict=$(within "$(off "$over_at" 34500)" 20)
# The last tenth: events answered up to 31.05 s (within 20 ms), none from then
# to the end, the stop light and the faces unchanged meanwhile.
tenth_verdict="not met"
if [ "$answered_until" != none ] && [ "$held_from" != none ] && [ "$after_end" != none ] &&
    [ "$held_answered" -eq 0 ] && [ "$(at_most "$answered_until" 31070)" = met ] &&
    [ "$(at_most 31030 "$held_from")" = met ] &&
    [ "$(at_most "$(calc "%.1f" "$over_at - 20")" "$faces_until")" = met ] &&
    [ "$(at_most "$(calc "%.1f" "$over_at - 20")" "$light_until")" = met ]; then
    tenth_verdict=met
fi

# What the figures say, from the verdicts of this run.
say=()
if [ "$wall_verdict" != met ] || [ "$cpu_verdict" != met ]; then
    wall_gap=$(calc "%+.1f" "$game_wall - $floor_wall")
    cpu_gap=$(calc "%+.1f" "$game_cpu - $floor_cpu")
    line="Start-up is not yet level with the floor: to its window drawn the game takes $wall_gap ms of wall time and $cpu_gap ms of CPU time more than the floor (medians)."
    share=$(calc "%.0f" "$wall_gap > 0 ? 100 * $cpu_gap / $wall_gap : 0")
    if [ "$cpu_verdict" = met ]; then
        line+=" Its CPU time is level with the floor's: the extra wall time is waiting (for files, the display server or the scheduler), not work."
    elif [ "$wall_verdict" = met ]; then
        line+=" Only its CPU time is over: the extra work does not hold back the first draw in this run."
    elif [ "$share" -ge 70 ]; then
        line+=" The CPU gap is $share % of the wall gap: the extra is work the game does before its first paint, not waiting; the floor draws the same kinds of things in the same face, so the work lies in what the game does and the floor does not."
    elif [ "$share" -le 30 ]; then
        line+=" The CPU gap is only $share % of the wall gap: the game mostly waits before its first paint (for files, the display server or the scheduler) rather than computes."
    else
        line+=" The CPU gap is $share % of the wall gap: the extra is partly work the game does before its first paint, partly waiting."
    fi
    say+=("$line")
fi
# The largest error, with its sign: early or late.
worst_signed() {
    local t=$1
    shift
    printf '%s\n' "$@" | awk -v t="$t" '{ d = $1 - t; a = d < 0 ? -d : d; if (a >= w) { w = a; s = d } } END { printf "%+.1f", s }'
}
for which in credit dark; do
    if [ "$which" = credit ]; then
        verdict=$credit_verdict due=1200 gap=$credit_gap from_start=$credit_start_median name="The credit line"
        worst=$(worst_signed 1200 "${credits[@]}")
    else
        verdict=$dark_verdict due=3000 gap=$dark_gap from_start=$dark_start_median name="The colour switch"
        worst=$(worst_signed 3000 "${darks[@]}")
    fi
    [ "$verdict" = met ] && continue
    slack=$(calc "%d" "0.05 * $due")
    late=$(calc "%.1f" "$from_start - $due") # counted from the program's start
    line="$name showed $worst ms off its $due ms at worst (median $gap ms), counted from the title window drawn; counted from the program's start it showed at $from_start ms (median, $(calc "%+.1f" "$late") ms from its time), and the window was drawn at $title_draw_median ms."
    if awk -v l="$late" 'BEGIN { exit !(l < 0) }'; then
        line+=" It came before its time even counted from the start, which only a timer that may fire early does, as Qt's default coarse timer may, by up to 5 % ($slack ms)."
    elif awk -v l="$late" -v d="$title_draw_median" 'BEGIN { exit !(l <= d) }'; then
        line+=" Counted from the start it is on time, within the start-up before the first draw: the timer runs from before the window is drawn, so counted from the first draw it shows early by the part of start-up that follows the timer's start."
    elif awk -v l="$late" -v d="$title_draw_median" -v s="$slack" 'BEGIN { exit !(l <= d + s) }'; then
        line+=" It is later than start-up accounts for, by no more than the 5 % ($slack ms) by which Qt's default coarse timer may fire late: the timer is not a precise one."
    else
        line+=" It is later than start-up and a coarse timer's 5 % ($slack ms) account for: the window was busy when its timer was due."
    fi
    say+=("$line")
done
if [ "$memory_verdict" != met ]; then
    say+=("At the board the game holds $(mib "$board_hwm") MiB at its peak, $board_ratio times the floor's $(mib "$floor_hwm") MiB.")
fi
if [ "$rest_verdict" != met ]; then
    say+=("At rest the game used $game_rest_ticks clock ticks in 10 s ($game_rest % of a core): something wakes it while nothing happens.")
fi
if [ "$preview_verdict" != met ]; then
    say+=("A preview took $preview_share % of a core, over the 0.5 % it may: its waits between passes are too short.")
fi
if [ "$hold_verdict" != met ]; then
    say+=("A hold was up to $hold_worst ms off its 500 ms.")
fi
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
    say+=("The last tenth: events were answered until $answered_until ms and waited from $held_from ms after the press (31050 ms due); $held_answered were answered between then and the end; the faces stayed until $faces_until ms and the stop light until $light_until ms (the end at $over_at ms); the first waiting move was answered $after_end ms after the board began to turn down.")
fi
[ ${#say[@]} -gt 0 ] || say=("Every target is met in this run.")

mkdir -p docs
{
    cat << EOF
# Performance

Figures of one run of \`bash tools/benchmark/run.sh\`, which builds the game
and a fair floor into \`build-benchmark/\` (Release, as \`tools/play.sh\`
builds it) and measures both from outside, side by side, on one Xvfb display
(1024 x 768 x 24, no window manager). The floor is a bare Qt 6 window of the
title window's size and frame, teal, centred, with the same kinds of things
the title window draws at once: bold text in the same face and size, and one
push button (\`tools/benchmark/bare_window.cpp\`).

- Date: $(date -u '+%Y-%m-%d %H:%M UTC')
- Machine: $(nproc) cores, $(grep -m 1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(awk '/MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo) memory
- Qt $(dpkg-query -W -f='${Version}' libqt6core6 2> /dev/null || echo 6), $(uname -sr)

| Figure | Tavrin | Fair floor | Ratio or gap | Target | Verdict |
|---|---|---|---|---|---|
| Start to window drawn, wall, $rounds paired rounds | $game_wall ms | $floor_wall ms | $wall_ratio (quartiles $wall_q1 to $wall_q3) | at most 1.05 x | $wall_verdict |
| Start to window drawn, CPU (user + system) | $game_cpu ms | $floor_cpu ms | $cpu_ratio (quartiles $cpu_q1 to $cpu_q3) | at most 1.05 x | $cpu_verdict |
| Peak memory (VmHWM) when drawn | $(mib "$game_draw_hwm") MiB | $(mib "$floor_draw_hwm") MiB | $draw_hwm_ratio | | |
| Peak memory at the board, before a game | $(mib "$board_hwm") MiB ($board_hwm KiB) | $(mib "$floor_hwm") MiB ($floor_hwm KiB), at rest | $board_ratio | at most 1.2 x | $memory_verdict |
| Peak memory with the completion box | $(mib "$box_hwm") MiB | | $(calc "%+.1f" "$box_delta / 1024") MiB over the board | | |
| Peak memory after a finished game | $(mib "$after_hwm") MiB ($after_hwm KiB) | | $(calc "%+.1f" "$game_delta / 1024") MiB over the board | | |
| Credit line after the title window drawn, $title_runs runs | $credit_median ms | | $credit_gap ms (median), worst $credit_worst ms off | 1200 ms, within 20 ms | $credit_verdict |
| Dark colours after the title window drawn | $dark_median ms | | $dark_gap ms (median), worst $dark_worst ms off | 3000 ms, within 20 ms | $dark_verdict |
| Game window drawn after the title window drawn | $handover_median ms | | $(calc "%+.1f" "$handover_median - $dark_median") ms after the dark colours | | |
| CPU at rest, 10 s | $game_rest_ticks ticks, $game_rest % | $floor_rest_ticks ticks, $floor_rest % | | nothing measurable (0 ticks) | $rest_verdict |
| CPU through a whole preview ($(calc "%.3f" "$preview_ms / 1000") s) | $preview_ticks ticks, $preview_share_ticks % ($preview_share % by the scheduler) | | | under 0.5 % | $preview_verdict |
| Hold of a mismatch, median of $holds | $hold_median ms | | worst $hold_worst ms off 500 | 500 ms, within 20 ms | $hold_verdict |
| Faces and go light after the press of Tease | $go_at ms | | | at once, within 20 ms | $go_verdict |
| Caution light after the press | $(calc "%.3f" "$caution_at / 1000") s | | $(off "$caution_at" 17250) ms | 17.25 s, within 20 ms | $caution_verdict |
| Stop light after the press | $(calc "%.3f" "$stop_at / 1000") s | | $(off "$stop_at" 20700) ms | 20.7 s, within 20 ms | $stop_verdict |
| Last tenth: events answered until, waiting from | $answered_until ms, $held_from ms | | faces and stop light stay until $faces_until and $light_until ms; $held_answered answered inside; the waiting ones $after_end ms after the board turns down | 31.05 s; the light and faces stay, events wait to the end | $tenth_verdict |
| Board face down again after the press | $(calc "%.3f" "$over_at / 1000") s | | $(off "$over_at" 34500) ms | 34.5 s, within 20 ms | $over_verdict |

## What the figures say

EOF
    for line in "${say[@]}"; do
        echo "- $line" | fold -s -w 78 | sed '2,$s/^/  /'
    done
    cat << EOF

## How each figure is taken

- The screen: Xvfb keeps its framebuffer in a file (\`-fbdir\`) that it maps;
  \`screen_probe\` (\`tools/benchmark/screen_probe.cpp\`) maps it too and reads
  pixels the moment the server has drawn them, without a round trip. Xvfb
  runs with \`-nocursor\`, so no pointer is drawn over what is watched. Every
  place is taken from the layout in twips.
- Start-up: the probe forks and starts the program and counts until the
  window, centred on the screen, is drawn: teal in its four corners and its
  things on it (not merely mapped). At that sample it reads the process's CPU
  clock (user + system time of all its threads, in nanoseconds, the count that
  \`/proc/<pid>/stat\` gives in ticks) and VmHWM from \`/proc/<pid>/status\`,
  then ends the program. Each round starts both, the first alternating; the
  ratio is taken in each round, and the median and quartiles are those of the
  per-round ratios; the ms columns are the medians of each program alone.
$(echo "$bus_note" | fold -s -w 76 | sed 's/ *$//; s/^/  /')
$(listed "Wall (ms), game:" "${game_walls[@]}")
$(listed "Floor:" "${floor_walls[@]}")
$(listed "CPU (ms), game:" "${game_cpus[@]}")
$(listed "Floor:" "${floor_cpus[@]}")
- The title window: $title_runs more runs of the game, watched until the game
  window is drawn: the credit line when its band under the words first holds
  text, the colour switch when the corners turn black, each counted from the
  title window drawn (from the start of the program: credit line
  $credit_start_median ms, dark $dark_start_median ms, the window drawn $title_draw_median ms, medians).
  Each known to within ±$title_sample_error ms.
$(listed "Credit line (ms):" "${credits[@]}")
$(listed "Dark (ms):" "${darks[@]}")
- Peak memory: VmHWM from \`/proc/<pid>/status\`: the floor after ten seconds
  at rest; the game two seconds after its game window is drawn (before a
  game), with the completion box shown, and after the box is closed with the
  whole board face up. The first bell of the game opens the sound library.
- CPU: utime + stime of every thread from \`/proc/<pid>/stat\` (1 tick =
  $((1000 / hz)) ms) over the stretch, and the scheduler's nanoseconds from
  \`/proc/<pid>/task/*/schedstat\` for a finer share. The preview runs from the
  release of the mouse button on Tease until the board shows face down again.
- Lights: the probe samples the light, the board and the hint line every half
  millisecond or so ($light_samples samples in the preview) and takes each
  change at the middle of the two samples around it; the light is told by
  the colour of its lamps. Times count from the release of the mouse button
  on Tease (the click), known to within ±$press_error ms; each change to within
  ±$caution_error ms (caution), ±$stop_error ms (stop), ±$over_error ms (end). The faces
  showed $faces_at ms after the press.
- The last tenth: from $move_from s after the press the pointer moves every
  $(calc "%d" "$move_step * 1000") ms between Exit and the bare surface, which changes the
  hint line wherever events run: $moves_answered of $moves moves were answered at once,
  the last at $answered_until ms; the first that was not was made by
  $held_from ms, so the last tenth began between the two. A move counts as
  answered when the hint line changes before the next move is made. Met
  when the two lie either side of 31.05 s (give or take 20 ms), no move is
  answered from then until the board turns down (the waiting ones may show
  in the frame that turns it down, up to 5 ms before the board does), and
  the faces and the stop light stay until 20 ms before the end at the
  earliest.
- Holds: the first slot of one pair, then the first of the next, clicked with
  \`xdotool\`; from the second face shown to the first slot turned down.
  Each known to within ±$hold_error ms at worst.
$(listed "Holds (ms):" "${hold_lengths[@]}")
- The faces are learnt from the board during the preview (equal pictures,
  equal pixels), and the whole game is then played pair by pair.
EOF
} > docs/performance.md

echo
sed -n '/^| Figure/,/^$/p' docs/performance.md
sed -n '/^## What the figures say/,/^## How/p' docs/performance.md | sed '1d;$d'
echo "written to docs/performance.md"
