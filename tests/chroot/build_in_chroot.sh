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
#   build_in_chroot.sh <source tree> <suite>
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
name="build on $suite"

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
# What the game builds with, and what the tests that need no display use:
# the faces, the pictures' generator, the layout and licence checks, the
# desktop's validators and the manual page.
packages=("${GAME_PACKAGES[@]}" python3 clang-format reuse desktop-file-utils appstream man-db)
# appstream-util is gone from testing; where it is packaged it checks too.
packages+=(appstream-util)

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
ready=$chroot_cache/$suite-tavrin-build.tar.gz
key=$( (cat "$base.key"; stat -c %Y "$base"; printf '%s\n' "${packages[@]}") | sha256sum | cut -d' ' -f1)
(
    flock 9
    if [ ! -f "$ready" ] || [ "$(cat "$ready.key" 2> /dev/null)" != "$key" ]; then
        echo "== the packages, installed in a clean $suite"
        rm -rf "$work/base"
        chroot_new "$work/base"
        # Names a suite does not have are left out: the rest still says
        # what a build there needs.
        chroot_run "$work/base" sh -c 'flock /var/cache/apt/archives/tavrin-tests.lock apt-get update -q > /dev/null \
            && for p in "$@"; do if apt-cache show "$p" > /dev/null 2>&1; then echo "$p"; fi; done > /tmp/packages' \
            sh "${packages[@]}" || fail "apt-get update failed"
        # The package cache is shared with every other chroot of the machine.
        chroot_run "$work/base" sh -c 'DEBIAN_FRONTEND=noninteractive flock /var/cache/apt/archives/tavrin-tests.lock \
            apt-get install -o DPkg::Lock::Timeout=600 -y -q --no-install-recommends $(cat /tmp/packages) > /tmp/install.log 2>&1 || { tail -n 40 /tmp/install.log; exit 1; }' \
            || fail "the packages do not install"
        rm -f "$work/base/tmp/packages" "$work/base/tmp/install.log"
        tar -C "$work/base" -czf "$ready.new" .
        mv "$ready.new" "$ready"
        echo "$key" > "$ready.key"
        rm -rf "$work/base"
    fi
) 9> "$chroot_cache/$suite-tavrin-build.lock"

root=$work/root
mkdir -p "$root"
tar -C "$root" -xzf "$ready"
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
chroot_run "$root" chown -R builder: /home/builder/tavrin

# Outside the tree, as a fresh clone builds: reuse would read a build folder
# inside it as part of the tree.
run() {
    chroot_run "$root" setpriv --reuid=builder --regid=builder --init-groups env HOME=/home/builder LC_ALL=C.UTF-8 sh -c "cd /home/builder && $1"
}
echo "== configured and built with -Werror"
run 'cmake -S tavrin -B build -DTAVRIN_WERROR=ON -DTAVRIN_DEVELOPER_TOOLS=ON > configure.log 2>&1 \
    || { tail -n 60 configure.log; exit 1; }' || fail "does not configure"
# A warning from Qt's own CMake files is a fault too (a target named but not
# declared, a dependency missing).
if run 'grep -A 8 "CMake Warning" configure.log'; then
    fail "CMake warns (above)"
fi
run 'cmake --build build -j8 > build.log 2>&1 || { grep -E -A 5 "error|Error" build.log | head -n 80; exit 1; }' \
    || fail "does not build"
echo "== the tests that need no display"
status=0
run 'cd build && ctest -LE "e2e|deb" -j8 --no-tests=error --output-on-failure > ctest.log 2>&1' || status=$?
run 'grep -E "tests passed|\*\*\*|Not Run|Skipped|Failed|Timeout" build/ctest.log' || true
if run 'grep -q -E "did not run|Not Run|Skipped" build/ctest.log'; then
    fail "a test did not run"
fi
[ "$status" -eq 0 ] || { run 'tail -n 80 build/ctest.log'; fail "a test failed (its output above)"; }
echo "$name: built and tested in $((SECONDS - started)) s"
exit
}
