#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The tree as a new player on another Debian gets it: a copy of it (as
# committed, with what is not committed yet) configured and built with
# -Werror in a clean minimal Debian of the given suite, by a user of its own,
# and every test there that needs no display, window manager or root run
# (ctest -LE 'e2e|deb'). A test that does not run fails it, as one that fails.
#
#   build_in_chroot.sh <source tree> <suite> [whole]
#
# whole: the test command's first pass there instead, as CI runs it (root,
# every package the tests need): every test, end to end on every desktop,
# by ear and the suite's own package round trip among them. The end-to-end
# tests run with no network but loopback and a process table of their own
# (the machine's displays and screen readers are not theirs to meet); the
# package, which fetches from the suite's archive, after them with the
# network. What the chroot's package test keeps between runs (its clean
# systems) lies in a cache of the suite's own beside the machine's.
#
# The minimal system with the packages installed is kept as a tarball beside
# the bare one (tests/desktop/chroot.sh), until the bare one or the package
# list changes. TAVRIN_CHROOT_KEEP=1 keeps the chroot and says where.
# Needs root for the chroot: exits 77 (skipped) when not root or a tool is
# missing.
set -euo pipefail
# Read whole before it runs: the tree may change while it builds.
{
source_tree=$(cd "$1" && pwd)
suite=$2
mode=${3:-headless}
name="build on $suite"
[ "$mode" != whole ] || name="whole pass on $suite"

if [ "$(id -u)" -ne 0 ]; then
    echo "$name: skipped, it builds in a chroot and needs root"
    exit 77
fi
for tool in git mmdebstrap unshare chroot; do
    if ! command -v "$tool" > /dev/null; then
        echo "$name: skipped, $tool is missing (TEST_PACKAGES in tools/packages.sh)"
        exit 77
    fi
done
export TAVRIN_CHROOT_SUITE=$suite
source "$source_tree/tests/desktop/chroot.sh"
source "$source_tree/tools/packages.sh"
chroot_close_inherited
if [ "$mode" = whole ]; then
    packages=("${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}")
else
    # What the game builds with, and what the tests that need no display use:
    # the faces, the pictures' generator, the layout and licence checks, the
    # desktop's validators and the manual page.
    packages=("${GAME_PACKAGES[@]}" python3 clang-format reuse desktop-file-utils appstream man-db)
    # appstream-util is gone from testing; where it is packaged it checks too.
    packages+=(appstream-util)
fi

work=$(mktemp -d /var/tmp/tavrin-chroot.XXXXXX)
cleanup() {
    if [ "${TAVRIN_CHROOT_KEEP:-}" = 1 ]; then echo "$name: kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
# Stopped (a ctest timeout, Ctrl+C), it cleans up too.
trap 'exit 1' TERM INT
fail() {
    echo "$name: $*" >&2
    exit 1
}
started=$SECONDS

# The system with the packages, made once from the bare one.
base=$(chroot_base)
ready=$chroot_cache/$suite-tavrin-$mode.tar.gz
key=$( (cat "$base.key"; stat -c %Y "$base"; printf '%s\n' "${packages[@]}") | sha256sum | cut -d' ' -f1)
(
    flock 9
    if [ ! -f "$ready" ] || [ "$(cat "$ready.key" 2> /dev/null)" != "$key" ]; then
        echo "== the packages, installed in a clean $suite"
        rm -rf "$work/base"
        chroot_new "$work/base"
        # Names a suite does not have are left out, and said: the rest still
        # says what a build there needs.
        chroot_run "$work/base" sh -c 'flock /var/cache/apt/archives/tavrin-tests.lock apt-get update -q > /dev/null \
            && for p in "$@"; do if apt-cache show "$p" > /dev/null 2>&1; then echo "$p"; else echo "$0: not packaged, left out: $p" >&2; fi; done > /tmp/packages' \
            "$name" "${packages[@]}" || fail "apt-get update failed"
        # The package cache is shared with every other chroot of the machine.
        chroot_run "$work/base" sh -c 'DEBIAN_FRONTEND=noninteractive flock /var/cache/apt/archives/tavrin-tests.lock \
            apt-get install -o DPkg::Lock::Timeout=600 -y -q --no-install-recommends $(cat /tmp/packages) > /tmp/install.log 2>&1 || { tail -n 40 /tmp/install.log; exit 1; }' \
            || fail "the packages do not install"
        rm -f "$work/base/tmp/packages" "$work/base/tmp/install.log"
        # Quick to pack: it is read back far more often than made.
        tar -C "$work/base" -cf - . | gzip -1 > "$ready.new"
        mv "$ready.new" "$ready"
        echo "$key" > "$ready.key"
    fi
) 9> "$chroot_cache/$suite-tavrin-$mode.lock"

root=$work/root
# A system just made is used as it is, not unpacked again.
if [ -d "$work/base" ]; then
    mv "$work/base" "$root"
else
    mkdir -p "$root"
    tar -C "$root" -xzf "$ready"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
echo "== $suite: $(chroot "$root" dpkg-query -W -f='Qt ${Version}' libqt6core6t64 2> /dev/null \
    || chroot "$root" dpkg-query -W -f='Qt ${Version}' libqt6core6), $(chroot "$root" g++ --version | head -n 1)"

chroot_run "$root" useradd --create-home builder
mkdir -p "$root/home/builder/tavrin"
git -C "$source_tree" ls-files -z --cached --others --exclude-standard \
    | while IFS= read -r -d '' file; do
        # Files deleted but not committed yet are not part of the tree.
        if [ -e "$source_tree/$file" ] || [ -L "$source_tree/$file" ]; then printf '%s\0' "$file"; fi
    done \
    | tar -C "$source_tree" --null -T - -cf - | tar -C "$root/home/builder/tavrin" --no-same-owner -xf -
# The builder's, but for the whole pass, which is root's.
[ "$mode" = whole ] || chroot_run "$root" chown -R builder: /home/builder/tavrin

# Outside the tree, as a fresh clone builds: reuse would read a build folder
# inside it as part of the tree. By the builder, but for the whole pass,
# which runs as CI does, as root, in a git checkout (what the package test
# and the README's commands copy from).
if [ "$mode" = whole ]; then
    chroot "$root" sh -c 'cd /home/builder/tavrin && git init -q && git add -A \
        && git -c user.name=tavrin -c user.email=tavrin@localhost commit -q -m tree' || fail "no git checkout of the tree"
    run() {
        chroot_run "$root" env HOME=/root LC_ALL=C.UTF-8 sh -c "cd /home/builder && $1"
    }
    jobs=${TAVRIN_CHROOT_JOBS:-$(nproc)}
    configure="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DTAVRIN_WHOLE_SUITE="
else
    run() {
        chroot_run "$root" setpriv --reuid=builder --regid=builder --init-groups env HOME=/home/builder LC_ALL=C.UTF-8 sh -c "cd /home/builder && $1"
    }
    jobs=8
    configure=
fi
# Whether a ctest log shows every test run (none not run or skipped) and
# passed; prints its summary.
judge() {
    local log=$1 status=$2
    grep -a -E "tests passed|\*\*\*|Not Run|Skipped|Failed|Timeout" "$log" || true
    if grep -a -q -E "did not run|Not Run|Skipped" "$log"; then
        fail "a test did not run"
    fi
    [ "$status" -eq 0 ] || { tail -n 120 "$log"; fail "a test failed (its output above)"; }
}

echo "== configured and built with -Werror"
run "cmake -S tavrin -B build -DTAVRIN_WERROR=ON -DTAVRIN_DEVELOPER_TOOLS=ON $configure > configure.log 2>&1 \
    || { tail -n 60 configure.log; exit 1; }" || fail "does not configure"
# A warning from Qt's own CMake files is a fault too (a target named but not
# declared, a dependency missing).
if run 'grep -A 8 "CMake Warning" configure.log'; then
    fail "CMake warns (above)"
fi
run "nice -n 10 cmake --build build -j$jobs > build.log 2>&1 || { grep -E -A 5 'error|Error' build.log | head -n 80; exit 1; }" \
    || fail "does not build"
log=$root/home/builder/build/ctest.log
status=0
if [ "$mode" = whole ]; then
    echo "== every test, end to end and by ear too; the package on $suite beside them"
    # The package's clean systems, kept between runs in a cache of this
    # suite's own: the machine's has its own of the same names.
    chroot_binds=("$chroot_cache/in-$suite:/var/cache/tavrin-tests")
    chroot_run "$root" env HOME=/root LC_ALL=C.UTF-8 nice -n 10 bash /home/builder/tavrin/tests/desktop/deb_package.sh \
        /home/builder/tavrin > "$work/deb.log" 2>&1 &
    deb=$!
    chroot_binds=()
    chroot_around "$root" chroot "$root" env HOME=/root LC_ALL=C.UTF-8 sh -c \
        "cd /home/builder/build && ctest -LE deb -j$jobs --no-tests=error --output-on-failure" > "$log" 2>&1 \
        || status=$?
    deb_status=0
    wait "$deb" || deb_status=$?
    [ "$deb_status" -eq 0 ] || tail -n 80 "$work/deb.log"
    grep -a -E "^deb-package" "$work/deb.log" || true
    judge "$log" "$status"
    [ "$deb_status" -eq 0 ] || fail "the package test failed (its output above)"
else
    echo "== the tests that need no display"
    run "cd build && ctest -LE 'e2e|deb' -j$jobs --no-tests=error --output-on-failure > ctest.log 2>&1" || status=$?
    judge "$log" "$status"
fi
echo "$name: built and tested in $((SECONDS - started)) s"
exit
}
