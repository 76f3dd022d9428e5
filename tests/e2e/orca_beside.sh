#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A by-ear test beside another Orca of the same user, as a player's own, or
# one in a chroot, would run:
#
#   orca_beside.sh <stack> <command> [argument...]
#
# A stand-in named orca (a copy of sleep) runs throughout. The command, run
# through orca.sh on the stack, must pass and leave the stand-in running.
# First, so that the stand-in is known to be one Orca will not start beside,
# orca.sh without its namespace must be refused at it, in Orca's own words.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: orca_beside.sh <stack> <command> [argument...]" >&2; exit 2; }
here=$(dirname "$0")
stack=$1
shift

stand_in_dir=$(mktemp -d)
cp "$(command -v sleep)" "$stand_in_dir/orca"
"$stand_in_dir/orca" infinity &
stand_in=$!
trap 'kill "$stand_in" 2> /dev/null || true; wait 2> /dev/null || true; rm -rf "$stand_in_dir"' EXIT

alive() {
    [ "$(cat "/proc/$stand_in/comm" 2> /dev/null)" = orca ] \
        || { echo "FAIL: the stand-in Orca (pid $stand_in) was stopped $1" >&2; exit 1; }
}

refused=$stand_in_dir/refused.txt
# In English, whatever the by-ear run speaks, for Orca's refusal to be read.
if TAVRIN_ORCA_LANGUAGE=en TAVRIN_ORCA_NO_NAMESPACE=1 bash "$here/stack.sh" "$stack" own-bus bash "$here/orca.sh" true \
    > "$refused" 2>&1; then
    echo "FAIL: Orca started beside the stand-in without a namespace of its own; the stand-in proves nothing" >&2
    exit 1
fi
grep -q "Another screen reader process is already running" "$refused" || {
    echo "FAIL: orca.sh without a namespace failed, but not for the stand-in:" >&2
    sed 's/^/  /' "$refused" >&2
    exit 1
}
alive "by the run without a namespace"
echo "Without a namespace, Orca would not start beside the stand-in."

bash "$here/stack.sh" "$stack" own-bus bash "$here/orca.sh" "$@"
alive "by the by-ear run"
echo "The by-ear run passed beside the stand-in, which still runs."
