#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Debian package as a distribution would get it, each step on a clean
# minimal Debian of the suite named (tests/desktop/chroot.sh), never on this
# machine's own system:
#
#   1. built from a copy of the tree (as committed, with what is not committed
#      yet) with its Build-Depends alone, source and binary;
#   2. clean under that suite's own lintian, pedantic and experimental tags too;
#   3. installed with its Depends alone in a second clean system, where the
#      installed /usr/games/tavrin starts under xvfb-run and shows its window,
#      and where autopkgtest runs the package's tests (debian/tests);
#   4. in a third, installed before and after a point release of the Qt
#      packages it is tied to (their own packages again at the next
#      +debNNu1 version, from a local archive): apt must upgrade them and
#      keep the game;
#   5. installed, upgraded to itself and purged by piuparts without a trace.
#
#   deb_package.sh <source tree> [suite]
#
# The suite is a Debian codename (bookworm, trixie, forky, ...); by default
# the machine's own. TAVRIN_DEB_TESTS names the autopkgtest tests to run:
# by default the smoke test and the short end-to-end scenario (the test
# command's first pass has played the whole suite against the build tree);
# "all" runs every test of debian/tests/control, the whole end-to-end suite
# too, as a real autopkgtest run does. TAVRIN_DEB_KEEP=1 keeps the chroots
# and logs, and says where.
# Needs root for the chroots. Exits 77 (skipped) when not root or a tool is
# missing.
set -euo pipefail
source_tree=$(cd "$1" && pwd)
[ -z "${2:-}" ] || export TAVRIN_CHROOT_SUITE=$2

if [ "$(id -u)" -ne 0 ]; then
    echo "deb-package: skipped, it builds and installs in chroots and needs root"
    exit 77
fi
for tool in git mmdebstrap piuparts autopkgtest unshare chroot; do
    if ! command -v "$tool" > /dev/null; then
        echo "deb-package: skipped, $tool is missing (TEST_PACKAGES in tools/packages.sh)"
        exit 77
    fi
done
source "$source_tree/tests/desktop/chroot.sh"
chroot_close_inherited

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
    echo "deb-package ($chroot_suite): $*" >&2
    exit 1
}
started=$SECONDS
# A heading, with the minutes and seconds since the start.
say() {
    local at=$((SECONDS - started))
    printf '== %s [%d:%02d]\n' "$*" $((at / 60)) $((at % 60))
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
# Waits for a step started in the background (name, pid) and shows its log
# if it failed.
await() {
    local status=0
    wait "$2" || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 80 "$work/$1.log"
        fail "$1 failed (exit status $status; the last lines of its log above)"
    fi
}
# The package cache is shared with every other run on the machine, and apt
# waits for no one else's hold on it: one apt-get at a time.
apt_in=(flock /var/cache/apt/archives/tavrin-tests.lock
    env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q --no-install-recommends)

say "a clean $chroot_suite ($(chroot_base))"

say "built there from Build-Depends alone"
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
depends=$(dpkg-deb -f "${deb[0]}" Depends)
echo "  Depends: $depends"
# What the build says it compiled in of Qt's private API, and the tie for it.
private=$(tr '\n' ' ' < "$work/build/build/tavrin/build-deb/qt-private-api.txt")
echo "  Qt's private API built in: ${private:-none}"
if [ -n "$private" ] && ! grep -Eq 'qt6-[a-z0-9]+-(private-)?abi \(= ' <<< "$depends"; then
    fail "the program is built with Qt's private API ($private) but the package names no Qt ABI"
fi

# Lintian of the suite itself, in the system the package was built in; the
# rest meanwhile. Every tag counts, but those that say only that one suite's
# tools are older or newer than another's, for what the same debian/ must
# give all three (Debian 12, 13 and testing):
#   newer-standards-version: this lintian knows no Policy as new as the one
#     the package follows (Debian 12's knows up to 4.6.2, 13's up to 4.7.2);
#   redundant-priority-optional-field: Policy 4.7.3 (testing's lintian) no
#     longer asks for it; Debian 12's lintian wants it (recommended-field);
#   redundant-rules-requires-root-no-field: testing's dpkg needs no root by
#     default; Debian 12's dpkg would build under fakeroot without it;
#   package-uses-old-debhelper-compat-version: 13 is the newest stable level
#     Debian 12's and 13's debhelper have.
# (It runs as the builder, so lintian's line about root is not there.)
# Each is left out only where this lintian knows it: an older one refuses a
# tag it has never heard of.
cat > "$work/build/tmp/lintian.sh" <<'EOF_LINTIAN'
set -eu
leave=$(lintian-explain-tags --list-tags | grep -x -F -e newer-standards-version \
    -e redundant-priority-optional-field -e redundant-rules-requires-root-no-field \
    -e package-uses-old-debhelper-compat-version | paste -s -d, -)
cd /build
lintian --version
lintian --pedantic --display-experimental --display-info ${leave:+--suppress-tags "$leave"} \
    --fail-on error,warning,info,pedantic,experimental "$1"
EOF_LINTIAN
say "lintian of $chroot_suite, pedantic and experimental (alongside)"
(
    chroot_run "$work/build" sh -c "${apt_in[*]} install lintian" > "$work/lintian-install.log" 2>&1 \
        || { tail -n 40 "$work/lintian-install.log"; exit 1; }
    chroot_run "$work/build" runuser -u builder -- sh /tmp/lintian.sh "$(basename "${changes[0]}")"
) > "$work/lintian.log" 2>&1 &
lintian_pid=$!
pids+=("$lintian_pid")

# piuparts makes a system of its own from the same tarball.
say "piuparts (alongside)"
# Debian 13's debconf keeps a working folder of its own (tmp.ci), which the
# piuparts of Debian 12 does not know yet: it is no file of the package's.
piuparts --basetgz="$(chroot_base)" --keep-sources-list --distribution="$chroot_suite" \
    --ignore=/var/cache/debconf/tmp.ci/ "${deb[0]}" > "$work/piuparts.log" 2>&1 &
piuparts_pid=$!
pids+=("$piuparts_pid")

# The Qt packages the game is tied to (debian/qt-private-abi), a point release
# later: every binary of their sources installed, again, at the next
# +debNNu1 version with the same Provides (as a stable update keeps them),
# from a local archive of the system's own. apt must upgrade them under the
# installed game and keep it, and install the game afresh beside them.
# Its own archive cache: the rebuilt packages are no download to share.
point_release() {
    local dir=$work/point
    chroot_new "$dir"
    cp "${deb[0]}" "$dir/tmp/"
    chroot_run "$dir" sh -c "apt-get update -q && ${apt_in[*]} install ./tmp/$(basename "${deb[0]}")"
    cp "$source_tree/tests/desktop/point_release.sh" "$dir/tmp/"
    chroot_run "$dir" bash /tmp/point_release.sh tavrin "/tmp/$(basename "${deb[0]}")"
}
say "a point release of the Qt it is tied to (alongside)"
point_release > "$work/point-release.log" 2>&1 &
point_pid=$!
pids+=("$point_pid")

say "installed with Depends alone"
chroot_new "$work/system"
cp "${deb[0]}" "$work/system/tmp/"
step install chroot_run "$work/system" sh -c \
    "apt-get update -q && ${apt_in[*]} install ./tmp/$(basename "${deb[0]}")"
grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$work/install.log" | sed 's/^/  /'
chroot_run "$work/system" test -x /usr/games/tavrin || fail "/usr/games/tavrin is not installed"
chroot_run "$work/system" test -f /usr/share/man/man6/tavrin.6.gz || fail "no manual page in /usr/share/man/man6"

# The tests chosen, and what they depend on, from debian/tests/control.
tests=${TAVRIN_DEB_TESTS:-smoke e2e-short}
[ "$tests" != all ] || tests=$(sed -n 's/^Tests: *//p' "$source_tree/debian/tests/control" | tr ',' ' ')
only=()
tests_depend=
for name in $tests; do
    only+=(--test-name "$name")
    depends=$(awk -v test="$name" '$0 == "Tests: " test { on = 1 } /^$/ { on = 0 } on' "$source_tree/debian/tests/control" \
        | awk '/^Depends:/ { d = 1; sub(/^Depends:/, ""); print; next } d && /^[ \t]/ { print; next } { d = 0 }' \
        | tr ',' '\n' | sed -E 's/[(<\[].*//; s/^[ \t]+//; s/[ \t]+$//' | grep -v -e '^$' -e '^@$' | tr '\n' ' ')
    [ -n "$depends" ] || fail "debian/tests/control has no test $name with Depends"
    tests_depend+=" $depends"
done

say "autopkgtest there: $tests"
# What the tests depend on goes in first, from the archive; then the tests
# run with no network, on display servers that only they can reach.
step test-deps chroot_run "$work/system" sh -c "${apt_in[*]} install $tests_depend"
# autopkgtest's own apt-get finds everything installed, and takes no turn at
# the shared package cache: a cache of its own, away from the other systems'.
mkdir -p "$work/system/var/cache/autopkgtest-archives/partial"
echo 'Dir::Cache::Archives "/var/cache/autopkgtest-archives/";' > "$work/system/etc/apt/apt.conf.d/90autopkgtest-archives"
autopkgtest_status=0
chroot_around "$work/system" autopkgtest --no-built-binaries "${only[@]}" --output-dir "$work/autopkgtest" \
    --summary-file "$work/autopkgtest.summary" "$work/tree" \
    -- chroot "$work/system" > "$work/autopkgtest.log" 2>&1 || autopkgtest_status=$?
sed 's/^/  /' "$work/autopkgtest.summary" 2> /dev/null || true
if [ "$autopkgtest_status" -ne 0 ]; then
    tail -n 80 "$work/autopkgtest.log"
    fail "autopkgtest failed (exit status $autopkgtest_status)"
fi

say "lintian"
await lintian "$lintian_pid"
grep -v '^$' "$work/lintian.log" | sed 's/^/  /' || true

say "the point release"
await point-release "$point_pid"
grep '^point release: ' "$work/point-release.log" | sed 's/^/  /'

say "piuparts"
await piuparts "$piuparts_pid"
pids=()
grep -E '(PASS|FAIL): ' "$work/piuparts.log" | sed 's/^/  /' || true
say "done"
echo "deb-package ($chroot_suite): built from Build-Depends, clean under lintian, installed with Depends," \
    "autopkgtest ($tests), a point release of its Qt and piuparts passed"
