#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The audit's verdict on logs of known runs: the sound library's look-ups
# pass whether PulseAudio's client is installed or not and whether a server
# runs or not; anything else the game has no business with fails.
# Usage: judge.sh <audit.sh>
set -euo pipefail
audit=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=/home/player XDG_RUNTIME_DIR=/run/user/1000
unset XDG_CONFIG_HOME
game=/usr/games/tavrin

# What every run does: the display, the theme's bell, the loader.
common='1 openat(AT_FDCWD, "/etc/ld.so.cache", O_RDONLY|O_CLOEXEC) = 3
1 socket(AF_UNIX, SOCK_STREAM|SOCK_CLOEXEC, 0) = 3
1 connect(3, {sa_family=AF_UNIX, sun_path=@"/tmp/.X11-unix/X7"}, 20) = 0
1 openat(AT_FDCWD, "/usr/share/sounds/freedesktop/stereo/bell.oga", O_RDONLY|O_CLOEXEC) = 9'

# PulseAudio's client without a server anywhere.
pulse_no_server='2 openat(AT_FDCWD, "/etc/pulse/client.conf", O_RDONLY|O_CLOEXEC) = 10
2 openat(AT_FDCWD, "/etc/pulse/client.conf.d", O_RDONLY|O_NONBLOCK|O_CLOEXEC|O_DIRECTORY) = -1 ENOENT (No such file or directory)
2 openat(AT_FDCWD, "/home/player/.config/pulse/client.conf", O_RDONLY|O_CLOEXEC) = -1 ENOENT (No such file or directory)
2 openat(AT_FDCWD, "/home/player/.pulse/client.conf", O_RDONLY|O_CLOEXEC) = -1 ENOENT (No such file or directory)
2 openat(AT_FDCWD, "/home/player/.config/pulse/cookie", O_RDONLY|O_CLOEXEC) = -1 ENOENT (No such file or directory)
2 openat(AT_FDCWD, "/home/player/.pulse-cookie", O_RDONLY|O_CLOEXEC) = -1 ENOENT (No such file or directory)
2 openat(AT_FDCWD, "/run/user/1000/pulse", O_RDONLY|O_NOFOLLOW|O_CLOEXEC|O_DIRECTORY) = 12
2 socket(AF_UNIX, SOCK_STREAM|SOCK_CLOEXEC, 0) = 11
2 connect(11, {sa_family=AF_UNIX, sun_path="/run/user/1000/pulse/native"}, 110) = -1 ENOENT (No such file or directory)
2 socket(AF_UNIX, SOCK_STREAM|SOCK_CLOEXEC, 0) = 11
2 connect(11, {sa_family=AF_UNIX, sun_path="/var/run/pulse/native"}, 110) = -1 ENOENT (No such file or directory)'

# The same with a server answering, and the shared memory it offers; the
# client makes its configuration folder on the way.
pulse_server='2 openat(AT_FDCWD, "/etc/pulse/client.conf", O_RDONLY|O_CLOEXEC) = 10
2 openat(AT_FDCWD, "/home/player/.config", O_RDONLY|O_NOFOLLOW|O_CLOEXEC|O_DIRECTORY) = 10
2 openat(AT_FDCWD, "/home/player/.config/pulse/cookie", O_RDONLY|O_CLOEXEC) = 10
2 socket(AF_UNIX, SOCK_STREAM|SOCK_CLOEXEC, 0) = 11
2 connect(11, {sa_family=AF_UNIX, sun_path="/run/user/1000/pulse/native"}, 110) = 0
2 openat(AT_FDCWD, "/dev/shm/pulse-shm-2716470339", O_RDWR|O_NOFOLLOW|O_CLOEXEC) = 12'

# The bell of the sound theme looked for in every data folder, as where the
# theme is installed in /usr/share only.
theme='2 openat(AT_FDCWD, "/home/player/.local/share/sounds/freedesktop/index.theme", O_RDONLY|O_CLOEXEC) = -1 ENOENT (No such file or directory)
2 openat(AT_FDCWD, "/usr/local/share/sounds/freedesktop/stereo/bell.oga", O_RDONLY|O_CLOEXEC) = -1 ENOENT (No such file or directory)
2 openat(AT_FDCWD, "/usr/share/sounds/freedesktop/stereo/bell.oga", O_RDONLY|O_CLOEXEC) = 13'

# name|verdict|log
cases=(
    "no sound client|pass|$common"
    "PulseAudio's client, no server|pass|$common
$pulse_no_server"
    "PulseAudio's client and a server|pass|$common
$pulse_server"
    "the sound theme looked for in every data folder|pass|$common
$theme"
    "another file in the player's configuration folder|fail|$common
$pulse_server
2 openat(AT_FDCWD, \"/home/player/.config/mail/accounts\", O_RDONLY) = 4"
    "a file in the player's home|fail|$common
$pulse_no_server
2 openat(AT_FDCWD, \"/home/player/notes.txt\", O_RDONLY) = 4"
    "a path from a piece key|fail|$common
1 openat(AT_FDCWD, \"V:\\\\WINDOWS\\\\icons\\\\Tav07.Ico\", O_RDONLY) = -1 ENOENT (No such file or directory)"
    "a network socket|fail|$common
2 socket(AF_INET, SOCK_STREAM|SOCK_CLOEXEC, IPPROTO_IP) = 11"
    "some other local socket|fail|$common
2 connect(11, {sa_family=AF_UNIX, sun_path=\"/run/user/1000/pulse/other\"}, 110) = -1 ENOENT (No such file or directory)"
    "a sound server's socket in someone else's folder|fail|$common
2 connect(11, {sa_family=AF_UNIX, sun_path=\"/tmp/pulse/native\"}, 110) = 0"
)

failed=0
for case in "${cases[@]}"; do
    name=${case%%|*}
    rest=${case#*|}
    want=${rest%%|*}
    printf '%s\n' "${rest#*|}" > "$work/trace"
    got=pass
    bash "$audit" --judge "$work/trace" "$game" > "$work/out" 2>&1 || got=fail
    if [ "$got" = "$want" ]; then
        echo "ok: $name: $got"
    else
        echo "FAIL: $name: the audit says $got, should say $want"
        sed 's/^/    /' "$work/out"
        failed=1
    fi
done
exit "$failed"
