#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A contact sheet of the real game in every language, to look at before a
# translation lands: the board, a sneak preview, the message at the end, the
# finished game and the title window, each begun at 22:58 (libfaketime), in
# docs/languages/<language>.png. Each language plays on a display stack of
# its own, all at once (tools/language_shots.py).
#
#   bash tools/language-shots.sh [build folder, default build-test]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
out=docs/languages
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t languages < <(grep -E '^[a-zA-Z_@]+$' po/LINGUAS)
languages=(en "${languages[@]}")
for language in "${languages[@]}"; do
    TAVRIN_E2E_LOCAL_TIME=22:58 bash tests/e2e/stack.sh x11-wm own-bus /usr/bin/python3 tools/language_shots.py \
        "$build/tavrin" "$language" "$work" > "$work/$language.log" 2>&1 &
done
fault=0
for job in $(jobs -p); do wait "$job" || fault=1; done
mkdir -p "$out"
for language in "${languages[@]}"; do
    if [ ! -e "$work/$language-title.png" ] || [ ! -e "$work/$language-end.png" ]; then
        echo "language-shots.sh: $language was not played through:" >&2
        tail -n 5 "$work/$language.log" >&2
        fault=1
        continue
    fi
    shots=()
    for what in board preview message end title; do
        convert "$work/$language-$what.png" -trim +repage "$work/t-$language-$what.png"
        shots+=("$work/t-$language-$what.png")
    done
    montage "${shots[@]}" -tile 3x2 -geometry +3+3 -background gray30 -colors 128 "PNG8:$out/$language.png"
done
exit "$fault"
