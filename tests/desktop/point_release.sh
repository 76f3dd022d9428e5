#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A stable point release of the Qt a package is tied to, played out in a
# Debian system (a chroot of deb_package.sh) where the package is installed:
#
#   point_release.sh <package> <its .deb>
#
# The Qt packages it is tied to are those it names with an upper bound or an
# exact version and those that provide the -abi names it depends on. Every installed binary of
# their sources is built again at the next point-release version (6.4.2-1
# becomes 6.4.2-1+deb12u1), as it was, with the same Provides, into a local
# archive. Then apt must upgrade all of them with nothing kept back and the
# package kept, and install the package afresh beside them.
set -euo pipefail
package=$1 deb=$2
say() { echo "point release: $*"; }
fail() {
    echo "point release: $*" >&2
    exit 1
}

installed=$(dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Version}\t${source:Package}\t${Provides}\n' \
    | awk -F'\t' '$1 == "ii "')
# The installed package that is, or provides, a name.
provider() {
    awk -F'\t' -v name="$1" '{
        if ($2 == name) { print $2; exit }
        n = split($5, provides, /, */)
        for (i = 1; i <= n; i++) if (provides[i] == name || index(provides[i], name " (") == 1) { print $2; exit }
    }' <<< "$installed"
}

tied=()
while IFS= read -r item; do
    name=${item%% *}
    case $item in
    *-abi" ("* | *"(<< "* | *"(= "*) tied+=("$(provider "$name")") ;;
    esac
done < <(dpkg-query -W -f='${Depends}\n' "$package" | tr ',' '\n' | sed 's/^ *//')
if [ ${#tied[@]} -eq 0 ]; then
    say "$package is tied to no Qt build (its Depends name no -abi and no upper bound): nothing to release"
    exit 0
fi
sources=$(for name in "${tied[@]}"; do
    [ -n "$name" ] || fail "no installed package provides what $package depends on"
    awk -F'\t' -v name="$name" '$2 == name { print $4 }' <<< "$installed"
done | sort -u)

# The next point release's version of a Debian version.
release=$(. /etc/os-release && echo "${VERSION_ID:-}")
next_version() {
    if [[ $1 =~ ^(.*\+deb[0-9]+u)([0-9]+)$ ]]; then
        echo "${BASH_REMATCH[1]}$((BASH_REMATCH[2] + 1))"
    elif [ -n "$release" ]; then
        echo "$1+deb${release}u1"
    else
        echo "$1+1" # testing has no point releases; a rebuild all the same
    fi
}

archive=/srv/point-release
rm -rf "$archive" /tmp/point-release
mkdir -p "$archive" /tmp/point-release
cd /tmp/point-release
upgraded=()
for source in $sources; do
    while IFS=$'\t' read -r binary version; do
        new=$(next_version "$version")
        # The package as installed: from the package cache if it is there.
        cached=$(ls /var/cache/apt/archives/"${binary}_${version/:/%3a}"_*.deb 2> /dev/null | head -n1) || true
        if [ -n "$cached" ]; then
            cp "$cached" "$binary.deb"
        else
            apt-get download -q "$binary=$version" > /dev/null
            mv "${binary}"_*.deb "$binary.deb"
        fi
        dpkg-deb -R "$binary.deb" "$binary"
        # The same package at the new version; what binds it to its source's
        # other binaries at the old one binds it at the new one.
        pattern=$(printf '%s' "$version" | sed 's/[.+]/\\&/g') # of a version's characters, those ERE reads
        sed -i -E "s/^Version: .*/Version: $new/; s/\(= $pattern\)/(= $new)/g" "$binary/DEBIAN/control"
        dpkg-deb -Zgzip -z1 -b "$binary" "$archive/${binary}_${new/:/%3a}.deb" > /dev/null
        upgraded+=("$binary=$new")
    done < <(awk -F'\t' -v source="$source" '$4 == source { print $2 "\t" $3 }' <<< "$installed")
done

(
    cd "$archive"
    for file in *.deb; do
        dpkg-deb -f "$file"
        echo "Filename: ./$file"
        echo "Size: $(stat -c %s "$file")"
        echo "SHA256: $(sha256sum "$file" | cut -d' ' -f1)"
        echo
    done > Packages
    printf 'Origin: point-release\nLabel: point-release\nSuite: point-release\nDate: %s\nSHA256:\n %s %s Packages\n' \
        "$(LC_ALL=C date -u -R)" "$(sha256sum Packages | cut -d' ' -f1)" "$(stat -c %s Packages)" > Release
)
echo "deb [trusted=yes] file:$archive ./" > /etc/apt/sources.list.d/point-release.list
say "${upgraded[*]}"

# The packages built here are no download: a cache of their own.
apt_point=(env DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends
    -o Dir::Cache::Archives=/var/cache/point-release/)
mkdir -p /var/cache/point-release/partial
apt-get update -q > /dev/null
"${apt_point[@]}" upgrade > upgrade.log 2>&1 || { cat upgrade.log; fail "apt-get upgrade failed"; }
# Every package of the release upgraded, and the game kept.
check() {
    local item binary version
    dpkg-query -W -f='${db:Status-Abbrev}' "$package" | grep -qx 'ii ' || { cat upgrade.log; fail "$1: $package is gone"; }
    for item in "${upgraded[@]}"; do
        binary=${item%%=*} version=${item#*=}
        [ "$(dpkg-query -W -f='${Version}' "$binary")" = "$version" ] \
            || { cat upgrade.log; fail "$1: $binary stays at $(dpkg-query -W -f='${Version}' "$binary"), not $version"; }
    done
    if apt-get -s dist-upgrade | grep -E '^(Remv|Inst) '; then
        fail "$1: apt would still change the packages above"
    fi
}
check "after apt-get upgrade"
grep -E '^[0-9]+ upgraded, ' upgrade.log | sed 's/^/point release: apt-get upgrade: /'
say "upgraded under the installed $package, which stays"

# Afresh, with the point release in place.
"${apt_point[@]}" purge "$package" > upgrade.log 2>&1 || { cat upgrade.log; fail "apt-get purge $package failed"; }
"${apt_point[@]}" install "$deb" > upgrade.log 2>&1 || { cat upgrade.log; fail "$package does not install beside the point release"; }
check "installed afresh"
say "$package installs afresh beside it"
