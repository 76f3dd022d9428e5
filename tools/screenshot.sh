#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Takes the software centre's screenshot, docs/screenshot.png, from the real
# game on a virtual display: past the title window, a sneak preview a moment
# after Tease was clicked, every picture showing under the green light. It
# is taken at twice the size (QT_SCALE_FACTOR=2), as a dense screen shows it,
# so that a software centre has enough pixels for its own sizes.
#
#   bash tools/screenshot.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshot.png

if [ ! -x "$build/tavrin" ] && [ -z "${TAVRIN_SCREENSHOT_INSIDE:-}" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build" -j"$(nproc)" --target tavrin
fi
for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing (see tools/packages.sh)" >&2; exit 1; }
done

# Runs on the virtual display: no window manager, so the window is the game's
# own surface without a frame, as software centres want it.
take() {
    local game=$1 out=$2 window=
    "$game" &
    game_pid=$!
    trap 'kill "$game_pid" 2>/dev/null || true' EXIT
    # The title window hands over after three seconds; the game window is the
    # one named Tavrin.
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^Tavrin$' 2>/dev/null | head -n1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "screenshot.sh: the game window did not show" >&2; exit 1; }
    sleep 1
    # Tease lies at 2520, 3600 twips, 1125 by 375: its middle in pixels, twice.
    xdotool mousemove --window "$window" $((205 * 2)) $((252 * 2)) click 1
    sleep 1.5
    import -window "$window" -strip "png:$out"
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
}
if [ "${TAVRIN_SCREENSHOT_INSIDE:-}" = 1 ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR QT_SCALE_FACTOR=2
    take "$build/tavrin" "$out.new"
    rm -rf "$XDG_RUNTIME_DIR"
    exit
fi
TAVRIN_SCREENSHOT_INSIDE=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$build"
mv "$out.new" "$out"
echo "screenshot.sh: wrote $out ($(identify -format '%wx%h' "$out"))"
