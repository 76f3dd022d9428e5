#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Debian package as a distribution would get it, each step on a clean
# minimal Debian made from the machine's apt sources (tests/desktop/chroot.sh),
# never on this machine's own system:
#
#   1. built from a copy of the tree (as committed, with what is not committed
#      yet) with its Build-Depends alone, source and binary;
#   2. clean under lintian, pedantic and experimental tags too;
#   3. installed with its Depends alone in a second clean system, where the
#      installed /usr/games/tavrin starts under xvfb-run and shows its window,
#      and where autopkgtest runs the package's tests (debian/tests);
#   4. installed, upgraded to itself and purged by piuparts without a trace.
#
#   deb_package.sh <source tree>
#
# TAVRIN_DEB_TESTS names the autopkgtest tests to run (default: all of them);
# TAVRIN_DEB_KEEP=1 keeps the chroots and logs, and says where.
# Needs root for the chroots. Exits 77 (skipped) when not root or a tool is
# missing.
set -euo pipefail
source_tree=$(cd "$1" && pwd)

if [ "$(id -u)" -ne 0 ]; then
    echo "deb-package: skipped, it builds and installs in chroots and needs root"
    exit 77
fi
for tool in git mmdebstrap lintian piuparts autopkgtest unshare chroot; do
    if ! command -v "$tool" > /dev/null; then
        echo "deb-package: skipped, $tool is missing (TEST_PACKAGES in tools/packages.sh)"
        exit 77
    fi
done
source "$source_tree/tests/desktop/chroot.sh"

work=$(mktemp -d /var/tmp/tavrin-deb.XXXXXX)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
    wait 2> /dev/null || true
    if [ "${TAVRIN_DEB_KEEP:-}" = 1 ]; then echo "deb-package: kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() {
    echo "deb-package: $*" >&2
    exit 1
}
# Runs a step with its output in a log, shown only when the step fails.
step() {
    local log=$work/$1.log
    shift
    if ! "$@" > "$log" 2>&1; then
        tail -n 80 "$log"
        fail "failed: $* (the last lines of its log above)"
    fi
}
# The package cache is shared with every other run on the machine, and apt
# waits for no one else's hold on it: one apt-get at a time.
apt_in=(flock /var/cache/apt/archives/tavrin-tests.lock
    env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q --no-install-recommends)

echo "== a clean $chroot_suite ($(chroot_base))"

echo "== built there from Build-Depends alone"
chroot_new "$work/build"
git -C "$source_tree" ls-files -z --cached --others --exclude-standard \
    | while IFS= read -r -d '' file; do
        # Files deleted but not committed yet are not part of the tree.
        if [ -e "$source_tree/$file" ] || [ -L "$source_tree/$file" ]; then printf '%s\0' "$file"; fi
    done \
    | tar -C "$source_tree" --null -T - -cf "$work/tree.tar"
mkdir -p "$work/build/build/tavrin" "$work/tree"
tar -C "$work/build/build/tavrin" --no-same-owner -xf "$work/tree.tar"
tar -C "$work/tree" --no-same-owner -xf "$work/tree.tar"
step build-deps chroot_run "$work/build" sh -c "apt-get update -q && ${apt_in[*]} build-dep ./build/tavrin"
# As a buildd builds: a user of its own, not root.
chroot_run "$work/build" useradd --create-home builder
chroot_run "$work/build" chown -R builder: /build
step build chroot_run "$work/build" runuser -u builder -- sh -c \
    "cd /build/tavrin && DEB_BUILD_OPTIONS=parallel=$(nproc) dpkg-buildpackage -us -uc"
grep -E '^[0-9]+% tests passed' "$work/build.log" | sed 's/^/  the headless tests: /' || fail "the package build ran no test"
mkdir "$work/out"
find "$work/build/build" -maxdepth 1 -type f -exec cp -t "$work/out" {} +
changes=("$work"/out/tavrin_*.changes)
deb=("$work"/out/tavrin_*_*.deb)
[ -f "${changes[0]}" ] && [ -f "${deb[0]}" ] || fail "no .changes or .deb was built"
rm -rf "$work/build"

echo "== lintian, pedantic and experimental"
# Every tag counts. (Lintian says once that it runs as root; that line is no finding.)
lintian_status=0
lintian --pedantic --display-experimental --display-info --fail-on error,warning,info,pedantic,experimental \
    "${changes[0]}" > "$work/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges is not recommended!$' "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian finds fault (exit status $lintian_status)"

# piuparts makes a system of its own from the same tarball; meanwhile the rest.
echo "== piuparts (alongside)"
piuparts --basetgz="$(chroot_base)" --keep-sources-list --distribution="$chroot_suite" \
    "${deb[0]}" > "$work/piuparts.log" 2>&1 &
piuparts_pid=$!
pids+=("$piuparts_pid")

echo "== installed with Depends alone"
chroot_new "$work/system"
cp "${deb[0]}" "$work/system/tmp/"
step install chroot_run "$work/system" sh -c \
    "apt-get update -q && ${apt_in[*]} install ./tmp/$(basename "${deb[0]}")"
grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$work/install.log" | sed 's/^/  /'
chroot_run "$work/system" test -x /usr/games/tavrin || fail "/usr/games/tavrin is not installed"
chroot_run "$work/system" test -f /usr/share/man/man6/tavrin.6.gz || fail "no manual page in /usr/share/man/man6"

echo "== autopkgtest there"
# What the tests depend on goes in first, from the archive; then the tests
# run with no network, on display servers that only they can reach.
tests_depend=$(awk '/^Depends:/ { on = 1; sub(/^Depends:/, ""); print; next } on && /^[ \t]/ { print; next } { on = 0 }' \
    "$source_tree/debian/tests/control" \
    | tr ',' '\n' | sed -E 's/[(<\[].*//; s/^[ \t]+//; s/[ \t]+$//' | grep -v -e '^$' -e '^@$' | sort -u | tr '\n' ' ')
step test-deps chroot_run "$work/system" sh -c "${apt_in[*]} install $tests_depend"
only=()
for name in ${TAVRIN_DEB_TESTS:-}; do only+=(--test-name "$name"); done
autopkgtest_status=0
chroot_around "$work/system" autopkgtest --no-built-binaries "${only[@]}" --output-dir "$work/autopkgtest" \
    --summary-file "$work/autopkgtest.summary" "$work/tree" \
    -- chroot "$work/system" > "$work/autopkgtest.log" 2>&1 || autopkgtest_status=$?
sed 's/^/  /' "$work/autopkgtest.summary" 2> /dev/null || true
if [ "$autopkgtest_status" -ne 0 ]; then
    tail -n 80 "$work/autopkgtest.log"
    fail "autopkgtest failed (exit status $autopkgtest_status)"
fi

echo "== piuparts"
piuparts_status=0
wait "$piuparts_pid" || piuparts_status=$?
pids=()
grep -E '(PASS|FAIL): ' "$work/piuparts.log" | sed 's/^/  /' || true
if [ "$piuparts_status" -ne 0 ]; then
    tail -n 60 "$work/piuparts.log"
    fail "piuparts failed (exit status $piuparts_status)"
fi
echo "deb-package: built from Build-Depends, lintian-clean, installed with Depends, autopkgtest and piuparts passed"
