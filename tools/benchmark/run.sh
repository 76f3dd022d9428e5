#!/usr/bin/env bash
# The game against a bare Qt window, side by side on one virtual display:
# start-up, peak memory, CPU at rest and through a whole preview, the length
# of the hold and the times of the preview's lights, all measured from
# outside the program. Writes the figures to docs/performance.md.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/../.."
repo=$PWD
runs=${BENCHMARK_RUNS:-7}  # start-ups of each program, for the median
holds=10

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$(nproc)" --target tavrin bare_window > /dev/null
game=$repo/build/tavrin
bare=$repo/build/tools/benchmark/bare_window

work=$(mktemp -d)
started=()
cleanup() {
    local pid
    for pid in "${started[@]}"; do kill "$pid" 2> /dev/null || true; done
    wait 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, whose screen Xvfb keeps in a file (XWD format): reading
# it costs no round trip to the server, so the screen can be sampled every
# few milliseconds.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -fbdir "$work" > "$work/xvfb.log" 2>&1 &
started+=($!)
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.05; done

screen=$work/Xvfb_screen0
word() { od -An -tu1 -j"$1" -N4 "$screen" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }'; }
pixels=$(($(word 0) + $(word 76) * 12)) # header, then the colour map, then the pixels
line=$(word 48)                         # bytes per row of the screen, 4 to a pixel (B, G, R, unused)

# --- helpers ----------------------------------------------------------------
ms() { awk -v from="$1" -v to="$2" 'BEGIN { printf "%.1f", (to - from) * 1000 }'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
hz=$(getconf CLK_TCK)
# utime + stime of every thread, in clock ticks, and the finer scheduler count in ns.
ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
nanoseconds() { cat /proc/"$1"/task/*/schedstat 2> /dev/null | awk '{ s += $1 } END { printf "%d", s }'; }
child() {
    local children
    for _ in $(seq 100); do
        children=$(cat "/proc/$1/task/$1/children" 2> /dev/null || true)
        [ -n "$children" ] && { echo "${children%% *}"; return; }
        sleep 0.02
    done
    echo "no child of $1" >&2
    exit 1
}

# Milliseconds from start to the program's first mapped window, as the X
# server reports it.
first_map() {
    local fifo=$work/xev.fifo listener program start end fd text
    rm -f "$fifo"
    mkfifo "$fifo"
    stdbuf -oL xev -root -event substructure > "$fifo" 2> /dev/null &
    listener=$!
    exec {fd}< "$fifo"
    sleep 0.3 # until xev listens
    start=$EPOCHREALTIME
    "$1" 2> /dev/null &
    program=$!
    while read -r -u "$fd" text; do [[ $text == MapNotify* ]] && break; done
    end=$EPOCHREALTIME
    kill "$program" "$listener" 2> /dev/null || true
    wait "$program" "$listener" 2> /dev/null || true
    exec {fd}<&-
    sleep 0.2
    ms "$start" "$end"
}

# Share of a core, in per cent, from tick and nanosecond counts over seconds.
share_ticks() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }
share_ns() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.3f", 100 * n / 1e9 / s }'; }

# Samples `length` bytes of the screen from `offset` until `seconds` have
# passed or, with `stop`, until the state `stop` follows another state. Writes
# one line per change: the sample before, the sample that saw it, the state.
watch() {
    local offset=$1 length=$2 seconds=$3 classify=$4 stop=${5:-} before after sum last= state seen= count=0
    local deadline=$((${EPOCHREALTIME/./} + seconds * 1000000))
    before=$EPOCHREALTIME
    while :; do
        after=$EPOCHREALTIME
        sum=$(dd if="$screen" iflag=skip_bytes,count_bytes skip="$offset" count="$length" bs=1M status=none | md5sum)
        count=$((count + 1))
        if [ "$sum" != "$last" ]; then
            if [ -n "$last" ]; then
                state=change
                if [ "$classify" = light ]; then
                    dd if="$screen" iflag=skip_bytes,count_bytes skip="$offset" count="$length" bs=1M status=none > "$work/band"
                    state=$(light_of "$work/band")
                fi
                echo "$before $after $state"
                [ -n "$stop" ] && [ "$state" = "$stop" ] && [ -n "$seen" ] && break
                [ "$state" != "$stop" ] && seen=yes
            fi
            last=$sum
        fi
        ((${after/./} > deadline)) && break
        before=$after
    done
    echo "samples $count"
}

# Which light a copy of the light's rows shows: the colour of each lamp's middle.
lamp() { od -An -tu1 -j"$2" -N3 "$1" | awk '{ print $3, $2, $1 }'; }
light_of() {
    local x=$(((left + 264 + 16) * 4)) r g b
    read -r r g b < <(lamp "$1" $((5 * line + x)))
    [ "$r" -gt 200 ] && [ "$g" -lt 80 ] && { echo STP; return; }
    read -r r g b < <(lamp "$1" $((15 * line + x)))
    [ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -lt 80 ] && { echo CAU; return; }
    read -r r g b < <(lamp "$1" $((24 * line + x)))
    [ "$g" -gt 200 ] && [ "$r" -lt 80 ] && { echo GOL; return; }
    echo none
}

# --- start-up -----------------------------------------------------------------
echo "start-up: $runs runs of each, after one to warm the caches"
first_map "$bare" > /dev/null
first_map "$game" > /dev/null
bare_starts=()
game_starts=()
for _ in $(seq "$runs"); do
    bare_starts+=("$(first_map "$bare")")
    game_starts+=("$(first_map "$game")")
done
bare_start=$(median "${bare_starts[@]}")
game_start=$(median "${game_starts[@]}")
echo "  bare ${bare_starts[*]} ms; game ${game_starts[*]} ms"

# --- the bare window: memory and rest --------------------------------------
echo "bare window: ten seconds at rest"
/usr/bin/time -f %M -o "$work/bare.rss" "$bare" 2> /dev/null &
timer=$!
xdotool search --sync --onlyvisible --name '^Bare$' > /dev/null
program=$(child "$timer")
sleep 2
t1=$(ticks "$program") n1=$(nanoseconds "$program")
sleep 10
t2=$(ticks "$program") n2=$(nanoseconds "$program")
bare_rest_ticks=$((t2 - t1))
bare_rest=$(share_ns $((n2 - n1)) 10)
kill "$program"
wait "$timer" || true
bare_rss=$(tail -n 1 "$work/bare.rss")

# --- the game: rest, a whole preview, holds, memory ------------------------
echo "game: ten seconds at rest"
/usr/bin/time -f %M -o "$work/game.rss" "$game" 2> /dev/null &
timer=$!
window=$(xdotool search --sync --onlyvisible --name '^Tavrin$' | head -n 1)
program=$(child "$timer")
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X
top=$Y
sleep 2
t1=$(ticks "$program") n1=$(nanoseconds "$program")
sleep 10
t2=$(ticks "$program") n2=$(nanoseconds "$program")
game_rest_ticks=$((t2 - t1))
game_rest=$(share_ns $((n2 - n1)) 10)

echo "game: a whole preview (Alt+T), its lights sampled from the screen"
xdotool windowfocus --sync "$window"
t1=$(ticks "$program") n1=$(nanoseconds "$program")
pressed=$EPOCHREALTIME
xdotool key alt+t
watch $((pixels + (top + 16) * line)) $((32 * line)) 45 light none > "$work/lights"
ended=$EPOCHREALTIME
t2=$(ticks "$program") n2=$(nanoseconds "$program")
preview_seconds=$(awk -v a="$pressed" -v b="$ended" 'BEGIN { printf "%.3f", b - a }')
preview_ticks=$((t2 - t1))
preview_share=$(share_ns $((n2 - n1)) "$preview_seconds")
preview_share_ticks=$(share_ticks "$preview_ticks" "$preview_seconds")
light_samples=$(awk '/^samples/ { print $2 }' "$work/lights")
# The moment of a change: halfway between the sample before and the one that saw it.
at() { awk -v s="$1" '$3 == s { printf "%.6f %.1f\n", ($1 + $2) / 2, ($2 - $1) * 500; exit }' "$work/lights"; }
read -r shown shown_error < <(at GOL)
read -r caution caution_error < <(at CAU)
read -r stop stop_error < <(at STP)
read -r over over_error < <(awk '$3 == "STP" { s = 1 } s && $3 == "none" { printf "%.6f %.1f\n", ($1 + $2) / 2, ($2 - $1) * 500; exit }' "$work/lights")
since() { awk -v a="$shown" -v b="$1" 'BEGIN { printf "%.3f", b - a }'; }
caution_at=$(since "$caution")
stop_at=$(since "$stop")
over_at=$(since "$over")

echo "game: $holds holds of a mismatch, sampled from the screen"
slot() { echo $((left + 16 + 32 * ($1 % 7) + 16)) $((top + 16 + 32 * ($1 / 7) + 16)); }
hold_lengths=()
hold_errors=()
for pair in $(seq 0 20); do
    [ "${#hold_lengths[@]}" -ge "$holds" ] && break
    read -r x y < <(slot $((2 * pair)))
    xdotool mousemove --sync "$x" "$y" click 1
    sleep 0.3
    read -r x y < <(slot $((2 * pair + 1)))
    xdotool mousemove --sync "$x" "$y"
    watch $((pixels + (top + 16) * line)) $((194 * line)) 2 plain > "$work/hold" &
    watcher=$!
    sleep 0.1
    xdotool click 1
    wait "$watcher"
    # The second face, then both face down; a pair found stays up and is
    # skipped. Xvfb draws the pointer into the screen: move it off the board.
    xdotool mousemove --sync $((left + 4)) $((top + 4))
    sleep 0.05
    dd if="$screen" iflag=skip_bytes,count_bytes skip=$((pixels + (top + 16) * line)) count=$((194 * line)) bs=1M status=none > "$work/board"
    cell=$((2 * pair + 1))
    colours=$(convert -size $((line / 4))x194 -depth 8 "bgra:$work/board" \
        -crop 29x29+$((left + 18 + 32 * (cell % 7)))+$((2 + 32 * (cell / 7))) +repage -format %k info:)
    if [ "$colours" -eq 1 ] && [ "$(grep -c change "$work/hold")" -ge 2 ]; then
        read -r length error < <(awk '$3 == "change" { n++; m[n] = ($1 + $2) / 2; e[n] = ($2 - $1) / 2 }
            END { printf "%.1f %.1f\n", (m[2] - m[1]) * 1000, (e[1] + e[2]) * 1000 }' "$work/hold")
        hold_lengths+=("$length")
        hold_errors+=("$error")
    fi
    sleep 0.3
done
hold_median=$(median "${hold_lengths[@]}")
hold_worst=$(printf '%s\n' "${hold_lengths[@]}" | awk '{ d = $1 - 500; d = d < 0 ? -d : d; if (d > w) w = d } END { printf "%.1f", w }')
hold_error=$(printf '%s\n' "${hold_errors[@]}" | sort -g | tail -n 1)

xdotool key alt+x
wait "$timer" || true
game_rss=$(tail -n 1 "$work/game.rss")

# --- the report -------------------------------------------------------------
met() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit) ? "met" : "not met" }'; }
gap() { awk -v v="$1" -v target="$2" 'BEGIN { d = v - target; printf "%+.1f", d }'; }
start_ratio=$(ratio "$game_start" "$bare_start")
rss_ratio=$(ratio "$game_rss" "$bare_rss")
caution_gap=$(awk -v v="$caution_at" 'BEGIN { printf "%+.1f", (v - 17.25) * 1000 }')
stop_gap=$(awk -v v="$stop_at" 'BEGIN { printf "%+.1f", (v - 20.7) * 1000 }')
over_gap=$(awk -v v="$over_at" 'BEGIN { printf "%+.1f", (v - 34.5) * 1000 }')
abs() { echo "${1#[-+]}"; }
worst_light=$(printf '%s\n' "$(abs "$caution_gap")" "$(abs "$stop_gap")" "$(abs "$over_gap")" | sort -g | tail -n 1)
rest_verdict() { [ "$1" -eq 0 ] && echo met || echo "not met"; }

mkdir -p docs
cat > docs/performance.md << EOF
# Performance

Figures of one run of \`bash tools/benchmark/run.sh\`, which builds the game
and a bare Qt 6 window of the same client size (487 x 330, titled "Bare",
teal, nothing else) into \`build/\` and measures both from outside, side by
side, on one Xvfb display (1024 x 768 x 24).

- Date: $(date -u '+%Y-%m-%d %H:%M UTC')
- Machine: $(nproc) cores, $(grep -m 1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(awk '/MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo) memory
- Qt $(dpkg-query -W -f='${Version}' libqt6core6 2> /dev/null || echo 6), $(uname -sr)

| Figure | Tavrin | Bare window | Ratio or gap | Target | Verdict |
|---|---|---|---|---|---|
| Start to first mapped window, median of $runs | $game_start ms | $bare_start ms | $start_ratio | at most 1.2 x | $(met "$start_ratio" 1.2) |
| Peak memory (max RSS) | $((game_rss / 1024)) MiB ($game_rss KiB) | $((bare_rss / 1024)) MiB ($bare_rss KiB) | $rss_ratio | at most 1.2 x | $(met "$rss_ratio" 1.2) |
| CPU at rest, 10 s | $game_rest_ticks ticks, $game_rest % | $bare_rest_ticks ticks, $bare_rest % | | nothing measurable (0 ticks) | $(rest_verdict "$game_rest_ticks") |
| CPU through a whole preview ($preview_seconds s) | $preview_ticks ticks, $preview_share_ticks % ($preview_share % by the scheduler) | | | under 0.5 % | $(met "$preview_share" 0.5) |
| Hold of a mismatch, median of ${#hold_lengths[@]} | $hold_median ms | | worst $hold_worst ms off 500 | 500 ms, within 20 ms | $(met "$hold_worst" 20) |
| Caution light after the faces show | $caution_at s | | $caution_gap ms | 17.25 s, within 20 ms | $(met "$(abs "$caution_gap")" 20) |
| Stop light after the faces show | $stop_at s | | $stop_gap ms | 20.7 s, within 20 ms | $(met "$(abs "$stop_gap")" 20) |
| Board face down again after the faces show | $over_at s | | $over_gap ms | 34.5 s, within 20 ms | $(met "$(abs "$over_gap")" 20) |

Where a target is not met: start-up and peak memory. The bare window draws
no text, so it never starts fontconfig or loads a face; the game's title
window draws its words the moment it shows. Timed inside the program, the
title window makes all its controls in under 4 ms; the rest of the gap is Qt
loading and matching fonts and polishing the style for that first show, and
the font data then counts in the resident memory. The sound library and the
libraries it brings are opened at the first bell, not at start, which took
some 6 ms and 1 MiB off. What remains is the price of text on the screen: a
floor with one label on the bare window would be the fairer comparison.

How each figure is taken:

- Start-up: \`xev -root -event substructure\` listens on the display; the
  time runs from the start of the program to the server's first MapNotify
  (for the game, its title window). Runs: bare ${bare_starts[*]} ms; game
  ${game_starts[*]} ms.
- Peak memory: \`/usr/bin/time -f %M\` over the whole run of each program; the
  game's run holds ten seconds at rest, the preview and the holds.
- CPU: utime + stime of every thread from \`/proc/<pid>/stat\` (1 tick =
  $((1000 / hz)) ms) over the stretch, and the scheduler's nanoseconds from
  \`/proc/<pid>/task/*/schedstat\` for a finer share. The preview runs from
  Alt+T until the board shows face down again.
- Lights and holds: Xvfb keeps its screen in a file (\`-fbdir\`); the script
  reads the rows of the light, or of the board, every few milliseconds
  (\`dd\` and \`md5sum\`), and takes each change at the middle of the two
  samples around it. The light in each changed image is told by the colour
  of its lamps. Times of the lights count from the moment the faces first
  show. The preview was sampled $light_samples times (about $(awk -v n="$light_samples" -v s="$preview_seconds" 'BEGIN { printf "%.1f", s * 1000 / n }') ms apart); each change is
  known to within ±${caution_error} ms (caution), ±${stop_error} ms (stop), ±${over_error} ms (end).
  Holds (ms): ${hold_lengths[*]}; each known to within ±${hold_error} ms at worst.
- Holds are timed on the screen: from the second face of a mismatch
  appearing to both faces turning down, clicked with \`xdotool\` on pairs of
  neighbouring slots; a pair that happened to match is left out.
EOF

echo
sed -n '/^| Figure/,/^$/p' docs/performance.md
echo "written to docs/performance.md"
