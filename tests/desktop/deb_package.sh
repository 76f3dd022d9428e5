#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Debian package as a distribution would get it: built from a copy of the
# tree (as committed, with what is not committed yet), clean under lintian,
# installed with apt, the installed /usr/games/tavrin started on a virtual
# display until the game window shows, then purged without a file left over.
#
#   deb_package.sh <source tree>
#
# Installs a system package: run as root, and alone (CTest: RUN_SERIAL).
# Exits 77 (skipped) when not root or a tool is missing.
set -euo pipefail
source_tree=$(cd "$1" && pwd)

if [ "$(id -u)" -ne 0 ]; then
    echo "deb-package: skipped, it installs a system package and needs root"
    exit 77
fi
for tool in git dpkg-buildpackage dh lintian apt-get xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "deb-package: skipped, $tool is missing (TEST_PACKAGES in tools/packages.sh)"
        exit 77
    fi
done

work=$(mktemp -d /tmp/tavrin-deb.XXXXXX)
installed_here=false
cleanup() {
    if $installed_here && dpkg-query -W -f='${Status}' tavrin 2>/dev/null | grep -q installed; then
        apt-get -o DPkg::Lock::Timeout=600 purge -y -q tavrin >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "deb-package: $*" >&2
    exit 1
}
apt=(apt-get -o DPkg::Lock::Timeout=600 -y -q)

# A package left by an earlier run that stopped half-way would hide faults.
if dpkg-query -W -f='${Status}' tavrin 2>/dev/null | grep -q installed; then
    "${apt[@]}" purge tavrin >/dev/null
fi

echo "== copy of the tree"
mkdir "$work/tavrin"
git -C "$source_tree" ls-files -z --cached --others --exclude-standard \
    | while IFS= read -r -d '' file; do
        # Files deleted but not committed yet are not part of the tree.
        if [ -e "$source_tree/$file" ] || [ -L "$source_tree/$file" ]; then printf '%s\0' "$file"; fi
    done \
    | tar -C "$source_tree" --null -T - -cf - | tar -C "$work/tavrin" -xf -

echo "== dpkg-buildpackage -us -uc -b"
if ! (cd "$work/tavrin" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1; then
    tail -n 60 "$work/build.log"
    fail "dpkg-buildpackage failed (log above)"
fi
changes=("$work"/tavrin_*.changes)
deb=("$work"/tavrin_*_*.deb)
[ -f "${changes[0]}" ] && [ -f "${deb[0]}" ] || fail "no .changes or .deb was built"

echo "== lintian"
# Every tag is shown, infos and pedantic ones too; errors and warnings fail.
# (Lintian says once that it runs as root; that line is no finding.)
lintian_status=0
lintian --fail-on error,warning --display-info --pedantic "${changes[0]}" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges is not recommended!$' "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian finds fault (exit status $lintian_status)"

echo "== apt-get install ./$(basename "${deb[0]}")"
# Only what the package depends on: the game must start with that alone, and
# the machine keeps no more than it had (the recommended packages are for
# sound and Wayland, neither of which a virtual X display has).
installed_here=true
(cd "$work" && "${apt[@]}" install --no-install-recommends "./$(basename "${deb[0]}")") >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; fail "apt-get install failed"; }
[ -x /usr/games/tavrin ] || fail "/usr/games/tavrin is not installed"
mapfile -t owned < <(dpkg -L tavrin)
[ "${#owned[@]}" -gt 1 ] || fail "dpkg -L lists nothing"
files=()
for path in "${owned[@]}"; do
    if [ -f "$path" ] || [ -L "$path" ]; then files+=("$path"); fi
done
echo "the package put ${#files[@]} files in place"
[ -f /usr/share/man/man6/tavrin.6.gz ] || fail "no manual page in /usr/share/man/man6"

echo "== /usr/games/tavrin on a virtual display"
# The title window shows for three seconds, then hands over to the game
# window, the one named Tavrin and 487 by 330 pixels.
cat >"$work/start.sh" <<'EOF'
set -u
export XDG_RUNTIME_DIR=$(mktemp -d)
/usr/games/tavrin 2>"$1/stderr.log" &
game=$!
window=
for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --name '^Tavrin$' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
size=
[ -n "$window" ] && size=$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ')
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
rm -rf "$XDG_RUNTIME_DIR"
echo "window=$window $size"
EOF
shown=$(xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/start.sh" "$work")
echo "$shown"
case "$shown" in
"window= "*) cat "$work/stderr.log"; fail "the installed game showed no window named Tavrin" ;;
*"WIDTH=487 HEIGHT=330"*) ;;
*) fail "the game window is not 487 by 330 pixels: $shown" ;;
esac

echo "== apt-get purge tavrin"
"${apt[@]}" purge tavrin >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "apt-get purge failed"; }
installed_here=false
if dpkg-query -W -f='${Status}' tavrin 2>/dev/null | grep -q .; then
    fail "dpkg still knows tavrin: $(dpkg-query -W -f='${Status}' tavrin)"
fi
left=()
for path in "${files[@]}"; do
    if [ -e "$path" ] || [ -L "$path" ]; then left+=("$path"); fi
done
# A folder the package made stays only if another package owns it too.
for path in "${owned[@]}"; do
    if [ -d "$path" ] && [ "$path" != / ] && [ "$path" != /. ] && [ -z "$(ls -A "$path")" ] \
        && ! dpkg -S "$path" >/dev/null 2>&1; then
        left+=("$path/ (empty)")
    fi
done
if [ "${#left[@]}" -gt 0 ]; then
    printf '  %s\n' "${left[@]}" >&2
    fail "apt-get purge left these behind"
fi
echo "deb-package: built, lintian-clean, installed, started, purged without a trace"
