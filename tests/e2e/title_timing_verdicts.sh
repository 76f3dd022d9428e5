#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# title_timing.sh's verdicts, from a stand-in probe that prints what the
# screen showed at each start: a title that goes without its dark colours
# fails however the probe was held off at other starts, and a start the
# probe did not watch is neither a failure nor a pass.
#
#   title_timing_verdicts.sh <title_timing.sh>
set -euo pipefail
judge=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# drawn, credit, dark, game and, if it was, unwatched: one start's report.
in_order='drawn 60 40 29000|credit 1265 1205 0.1|dark 3065 3005 0.1|game 3080 3020 0.2'
no_dark='drawn 60 40 29000|credit 1265 1205 0.1|dark none|game none'
blind='drawn 60 40 29000|credit 1265 1205 0.1|dark none|game none|unwatched 48.0'
early='drawn 60 40 29000|credit 330 270 0.1|dark 3065 3005 0.1|game 3080 3020 0.2'
never_went='drawn 60 40 29000|credit 1265 1205 0.1|dark none|game none'

cat > "$work/probe" <<'PROBE'
#!/usr/bin/env bash
# Prints the next start's report, then moves on to the one after.
n=$(cat "$STARTS/next"); echo $((n + 1)) > "$STARTS/next"
sed -n "$((n + 1))p" "$STARTS/reports" | tr '|' '\n'
PROBE
chmod +x "$work/probe"

failed=0
# name, expected status, what the output must say, then each start's report
check() {
    local name=$1 status=$2 says=$3 out rc=0
    shift 3
    printf '%s\n' "$@" > "$work/reports"
    echo 0 > "$work/next"
    out=$(STARTS=$work TAVRIN_E2E_SCREEN=/dev/null bash "$judge" "$work/probe" game 2 2>&1) || rc=$?
    if [ "$rc" != "$status" ] || ! grep -q -- "$says" <<< "$out"; then
        echo "FAIL $name: status $rc, expected $status and \"$says\" in:"
        echo "$out"
        failed=1
    else
        echo "ok   $name"
    fi
}
check "every start in order" 0 "run 2: .*in order" "$in_order" "$in_order"
check "the title goes without the dark colours" 1 "not every event showed" "$in_order" "$no_dark"
check "the credit line with the title" 1 "came with the title" "$early" "$in_order"
check "the title never goes" 1 "not every event showed" "$never_went" "$in_order"
check "a start not watched is started again" 0 "run 1: not judged" "$blind" "$in_order" "$in_order"
check "a missed dark seen at another start still fails" 1 "run 2: not every event" "$blind" "$no_dark" "$in_order"
check "no start watched" 1 "only 0 of 4 starts" "$blind" "$blind" "$blind" "$blind"
exit "$failed"
