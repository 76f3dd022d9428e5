#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The title window's two timed events as the player sees them: the credit
# line 1.2 s and the dark colours 3 s after the window's first frame on the
# screen, each within 20 ms, and then the game window. Run on a stack of
# tests/e2e/stack.sh, which keeps the Xvfb's screen in a file; the probe
# reads its pixels as they are drawn, to a fraction of a millisecond.
#
#   title_timing.sh <screen_probe> <tavrin> [runs]
set -euo pipefail
probe=$1 game=$2 runs=${3:-5}
tolerance=20
[ -r "${TAVRIN_E2E_SCREEN:-}" ] || { echo "title_timing.sh: run it through stack.sh (no screen file)" >&2; exit 2; }
px() { echo $((($1 + 7) / 15)); }

failed=0
for ((run = 1; run <= runs; run++)); do
    out=$("$probe" start "$TAVRIN_E2E_SCREEN" "$(px 5190)" "$(px 3720)" --title -- "$game") || {
        echo "run $run: the title window was never drawn" >&2
        exit 1
    }
    read -r _ credit_start credit _ <<< "$(grep '^credit ' <<< "$out")"
    read -r _ dark_start dark _ <<< "$(grep '^dark ' <<< "$out")"
    read -r _ game_start _ <<< "$(grep '^game ' <<< "$out")"
    read -r _ drawn _ <<< "$(grep '^drawn ' <<< "$out")"
    if [ "$credit_start" = none ] || [ "$dark_start" = none ] || [ "$game_start" = none ]; then
        echo "run $run: not every event showed: $(tr '\n' ' ' <<< "$out")" >&2
        failed=1
        continue
    fi
    verdict=$(awk -v c="$credit" -v d="$dark" -v t="$tolerance" 'BEGIN {
        bad = (c - 1200 > t || 1200 - c > t) || (d - 3000 > t || 3000 - d > t); print bad ? "off" : "on time" }')
    printf 'run %d: drawn %.1f ms after the start; credit line %.1f ms and dark colours %.1f ms after it: %s\n' \
        "$run" "$drawn" "$credit" "$dark" "$verdict"
    [ "$verdict" = "on time" ] || failed=1
done
exit "$failed"
