# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by run.sh and measure.sh: figures from lists of numbers, and what
# /proc tells of a process.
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
one() { calc "%.1f" "$(median "$@")"; } # the median, to a tenth
# The largest distance of the values from the first argument.
worst_off() {
    local t=$1
    shift
    printf '%s\n' "$@" | awk -v t="$t" '{ d = $1 - t; d = d < 0 ? -d : d; if (d > w) w = d } END { printf "%.1f", w }'
}
# The largest error, with its sign: early or late.
worst_signed() {
    local t=$1
    shift
    printf '%s\n' "$@" | awk -v t="$t" '{ d = $1 - t; a = d < 0 ? -d : d; if (a >= w) { w = a; s = d } } END { printf "%+.1f", s }'
}
ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
nanoseconds() { cat /proc/"$1"/task/*/schedstat 2> /dev/null | awk '{ s += $1 } END { printf "%d", s }'; }
hwm() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
mib() { calc "%.1f" "$1 / 1024"; }
# GL drivers mapped into a process: Mesa's EGL and GLX, its DRI drivers,
# LLVM, GBM, Qt's EGL buffer integration. The GLVND dispatchers (libEGL,
# libGLX, libOpenGL, libGLdispatch) do not count: Qt's GUI library links
# them on every platform, and they load no driver by themselves.
gl_drivers() {
    { grep -oE '/[^ ]*(_mesa\.so|/dri/|libLLVM|libgbm|libwayland-egl|wayland-egl)[^ ]*' "/proc/$1/maps" 2> /dev/null || true; } |
        sort -u | xargs -r -n 1 basename | paste -sd ' ' -
}
now_us() { echo "${EPOCHREALTIME/./}"; }
# Sleeps until a moment of the real-time clock, given in microseconds.
sleep_until() {
    local d=$(($1 - $(now_us)))
    ((d > 0)) && sleep "$(printf '%d.%06d' $((d / 1000000)) $((d % 1000000)))"
    return 0
}
fail() { echo "${0##*/}: $*" >&2; exit 1; }
