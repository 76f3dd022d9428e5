#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The two commands as a new player runs them, in the README's order, on a
# clean copy of the tree (what git tracks, with what is not committed yet):
# play.sh builds the game and starts it, the player leaves with Alt+X; then
# test.sh, whatever play.sh left behind, runs the tests it is given in both
# of its passes; run again, it rebuilds nothing and is still green.
#
#   in_order.sh <source tree>
#
# test.sh is given one quick test, so that the tests do not run themselves.
set -euo pipefail
source_tree=$(cd "$1" && pwd)
source "$source_tree/tools/xvfb.sh"
fail() {
    echo "commands-in-order: FAIL: $*"
    exit 1
}

clone=$xvfb_work/clone
mkdir "$clone"
git -C "$source_tree" ls-files -z --cached --others --exclude-standard \
    | while IFS= read -r -d '' file; do
        if [ -e "$source_tree/$file" ] || [ -L "$source_tree/$file" ]; then printf '%s\0' "$file"; fi
    done \
    | tar -C "$source_tree" --null -T - -cf - | tar -C "$clone" -xf -

echo "== bash tools/play.sh, left with Alt+X"
xvfb_start
export XDG_RUNTIME_DIR=$xvfb_work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
(cd "$clone" && exec bash tools/play.sh) > "$xvfb_work/play.log" 2>&1 &
play=$!
xvfb_track "$play"
window=
# A whole build first: minutes on a small machine.
for _ in $(seq 1200); do
    window=$(xdotool search --onlyvisible --name '^Tavrin$' 2> /dev/null | head -n1) || true
    [ -n "$window" ] && break
    kill -0 "$play" 2> /dev/null || break
    sleep 0.5
done
if [ -z "$window" ]; then
    tail -n 40 "$xvfb_work/play.log"
    fail "play.sh showed no game window"
fi
xdotool windowfocus --sync "$window"
xdotool key alt+x
status=0
timeout 20 tail --pid="$play" -f /dev/null || fail "the game did not end on Alt+X"
wait "$play" || status=$?
[ "$status" -eq 0 ] || fail "play.sh ended with status $status"
echo "play.sh built the game, showed it and ended with status 0"

# Both passes, each with its summary line.
run_tests() {
    local log=$1 passes
    if ! (cd "$clone" && bash tools/test.sh -R '^unit-text$') > "$log" 2>&1; then
        tail -n 40 "$log"
        fail "test.sh failed"
    fi
    passes=$(grep -c '^100% tests passed, 0 tests failed out of 1$' "$log" || true)
    [ "$passes" -eq 2 ] || { tail -n 40 "$log"; fail "test.sh ran its test in $passes of its 2 passes"; }
}
echo "== bash tools/test.sh -R '^unit-text\$', after play.sh"
run_tests "$xvfb_work/test.log"
echo "test.sh ran the test in both passes"

echo "== bash tools/test.sh -R '^unit-text\$', once more"
run_tests "$xvfb_work/again.log"
if grep -E 'Building CXX object|Linking CXX' "$xvfb_work/again.log" > "$xvfb_work/rebuilt"; then
    head -n 20 "$xvfb_work/rebuilt"
    fail "the second test.sh rebuilt what had not changed"
fi
echo "commands-in-order: play.sh, then test.sh twice: both passes every time, nothing rebuilt the second time"
