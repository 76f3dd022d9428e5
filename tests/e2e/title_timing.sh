#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The title window's two timed events as the player sees them, counted from
# the window's first frame on the screen: the credit line shows, after the
# title and before the colours turn dark, then the dark colours, then the
# game window. Run on a stack of tests/e2e/stack.sh, which keeps the Xvfb's
# screen in a file; the probe reads its pixels as they are drawn.
#
# A busy machine can make either event late but never early: each must come
# later than half its time (1.2 s and 3 s), which an event counted from load
# or shown at once would not. How close each comes to its time is measured,
# to the millisecond, by the benchmark (tools/benchmark/run.sh).
#
#   title_timing.sh <screen_probe> <tavrin> [runs]
set -euo pipefail
probe=$1 game=$2 runs=${3:-5}
[ -r "${TAVRIN_E2E_SCREEN:-}" ] || { echo "title_timing.sh: run it through stack.sh (no screen file)" >&2; exit 2; }
px() { echo $((($1 + 7) / 15)); }

# The dark colours stay while the game window loads, some 6 to 200 ms (16
# as a rule); the probe looks every quarter of a millisecond, but a busy
# machine (a virtual one whose host runs other work) can hold it off for
# longer than that. A start it did not watch as the title went ("unwatched")
# cannot tell whether they showed: it is said, not counted, and another
# start takes its place. A title that goes without them while the probe
# looks fails.
failed=0 judged=0 starts=0
while ((judged < runs && starts < 2 * runs)); do
    run=$((++starts))
    out=$("$probe" start "$TAVRIN_E2E_SCREEN" "$(px 5190)" "$(px 3720)" --title -- "$game") || {
        echo "run $run: the title window was never drawn" >&2
        exit 1
    }
    read -r _ credit_start credit _ <<< "$(grep '^credit ' <<< "$out")"
    read -r _ dark_start dark _ <<< "$(grep '^dark ' <<< "$out")"
    read -r _ game_start handed _ <<< "$(grep '^game ' <<< "$out")"
    read -r _ drawn _ <<< "$(grep '^drawn ' <<< "$out")"
    if read -r _ blind < <(grep '^unwatched ' <<< "$out"); then
        echo "run $run: not judged: the probe did not look for $blind ms as the title went"
        continue
    fi
    judged=$((judged + 1))
    # The probe counts the credit line only while the colours are still
    # teal, and the game window only after they turned dark.
    if [ "$credit_start" = none ] || [ "$dark_start" = none ] || [ "$game_start" = none ]; then
        echo "run $run: not every event showed in its order: $(tr '\n' ' ' <<< "$out")" >&2
        failed=1
        continue
    fi
    verdict=$(awk -v c="$credit" -v d="$dark" -v g="$handed" 'BEGIN {
        if (c < 600) print "the credit line came with the title"
        else if (d < 1500 || d <= c) print "the colours turned dark early"
        else if (g <= d) print "the game window came before the dark colours"
        else print "in order" }')
    printf 'run %d: drawn %.1f ms after the start; credit line %.1f ms, dark colours %.1f ms and the game window %.1f ms after it: %s\n' \
        "$run" "$drawn" "$credit" "$dark" "$handed" "$verdict"
    [ "$verdict" = "in order" ] || failed=1
done
if ((judged < runs)); then
    echo "only $judged of $starts starts could be judged: the machine held the probe off at the rest" >&2
    failed=1
fi
exit "$failed"
