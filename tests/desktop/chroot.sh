# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Clean minimal Debian systems to build and install the package in, made from
# the machine's own apt sources, or for another suite (TAVRIN_CHROOT_SUITE,
# say trixie or testing) from its mirror (TAVRIN_CHROOT_MIRROR, by default
# http://deb.debian.org/debian). Source it as root, then:
#
#   chroot_base                the minimal system (mmdebstrap --variant=minbase)
#                              as a tarball, made once and kept in $chroot_cache
#                              (one for each suite) for a week or until the apt
#                              sources change; prints its path
#   chroot_new DIR             a fresh copy of it in DIR
#   chroot_run DIR COMMAND...  runs COMMAND inside DIR with /proc and /dev, the
#                              network and a shared cache of downloaded packages
#   chroot_around DIR COMMAND...
#                              runs COMMAND outside, with DIR's mounts made for
#                              it (autopkgtest's chroot runner), and with no
#                              network but loopback and a process table of
#                              its own: the X servers a test starts in DIR
#                              cannot meet the machine's own on their abstract
#                              sockets, nor a screen reader another one
#   chroot_close_inherited     closes every descriptor past standard error
#                              that the caller was handed (ctest leaves
#                              some open): trixie's mmdebstrap hands its own
#                              to dash by number, which takes 0 to 9 alone
#
# chroot_binds, an array of "FOLDER:PLACE" pairs, names more folders that
# chroot_run and chroot_around bind at PLACE inside the chroot.
#
# The mounts live in a mount namespace of each command's own, so none is
# left behind whatever way the command ends.

chroot_cache=${TAVRIN_TEST_CACHE:-/var/cache/tavrin-tests}/debian
chroot_host_suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
chroot_suite=${TAVRIN_CHROOT_SUITE:-$chroot_host_suite}

chroot_binds=()

chroot_close_inherited() {
    local fd
    for fd in /proc/$BASHPID/fd/*; do
        fd=${fd##*/}
        [ "$fd" -le 2 ] || eval "exec $fd>&-"
    done
}

chroot_base() {
    local base=$chroot_cache/$chroot_suite-minbase.tar.gz sources=() file key
    # mmdebstrap tells the format by the name's ending.
    local new=$chroot_cache/new-$chroot_suite-minbase.tar.gz
    local acquire=$chroot_cache/$chroot_suite-acquire.conf acquire_new
    mkdir -p "$chroot_cache/archives/partial"
    # How the machine reaches its archive (a proxy, a snapshot's dates) goes
    # into the chroot's apt too. A file of this call's own: calls at once
    # (of one test, or of several) must not take each other's.
    acquire_new=$(mktemp "$acquire.XXXXXX") || return 1
    apt-config dump | grep -E '^Acquire::(Check-Valid-Until|Check-Date|https?::Proxy) ' \
        > "$acquire_new" || true
    if [ "$chroot_suite" = "$chroot_host_suite" ]; then
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
            [ -f "$file" ] && sources+=("$file")
        done
        key=$(cat "${sources[@]}" "$acquire_new" | sha256sum | cut -d' ' -f1)
    else
        sources=("deb ${TAVRIN_CHROOT_MIRROR:-http://deb.debian.org/debian} $chroot_suite main")
        # Testing's Release files can look expired against the machine's clock.
        echo 'Acquire::Check-Valid-Until "false";' >> "$acquire_new"
        key=$(printf '%s\n' "${sources[@]}" | cat - "$acquire_new" | sha256sum | cut -d' ' -f1)
    fi
    (
        flock 9
        if [ ! -f "$base" ] || [ "$(cat "$base.key" 2> /dev/null)" != "$key" ] \
            || [ -n "$(find "$base" -mtime +6)" ]; then
            echo "chroot: making a minimal $chroot_suite from ${sources[*]}" >&2
            cp "$acquire_new" "$acquire" \
                && (chroot_close_inherited && exec mmdebstrap --variant=minbase --quiet --aptopt="$acquire" \
                    "$chroot_suite" "$new" "${sources[@]}") >&2 \
                && mv "$new" "$base" && echo "$key" > "$base.key" || exit 1
        fi
    ) 9> "$chroot_cache/lock" || { rm -f "$acquire_new"; return 1; }
    rm -f "$acquire_new"
    echo "$base"
}

chroot_new() {
    mkdir -p "$1"
    tar -C "$1" -xzf "$(chroot_base)"
    cp /etc/resolv.conf "$1/etc/resolv.conf"
    # The package cache is shared, so downloads are kept: no cleaning after
    # each install.
    rm -f "$1/etc/apt/apt.conf.d/docker-clean"
}

# The mounts, in the current (private) mount namespace.
chroot_mount() {
    # The chroot's root a mount of its own, so that a chroot made inside
    # (the package's, in a whole pass) can make its mounts private too.
    mount --bind "$1" "$1"
    mount -t proc proc "$1/proc"
    mount --rbind /dev "$1/dev"
    mount --make-rslave "$1/dev"
    mkdir -p "$1/var/cache/apt/archives"
    mount --bind "$chroot_cache/archives" "$1/var/cache/apt/archives"
    local bind
    for bind in "${chroot_binds[@]}"; do
        mkdir -p "${bind%%:*}" "$1/${bind#*:}"
        mount --bind "${bind%%:*}" "$1/${bind#*:}"
    done
}

chroot_run() {
    local dir=$1
    shift
    unshare --mount --propagation private bash -c "$(declare -f chroot_mount; declare -p chroot_binds); chroot_cache='$chroot_cache'"'
        chroot_mount "$1" && shift && exec chroot "$@"' chroot "$dir" "$dir" "$@"
}

chroot_around() {
    local dir=$1
    shift
    unshare --mount --propagation private --net --pid --fork bash -c "$(declare -f chroot_mount; declare -p chroot_binds); chroot_cache='$chroot_cache'"'
        ip link set lo up 2> /dev/null || ifconfig lo up 2> /dev/null || true
        chroot_mount "$1" && shift && exec "$@"' chroot "$dir" "$@"
}
