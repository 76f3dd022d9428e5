#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command with the Orca screen reader reading the screen, what it says
# written to a file instead of a sound card:
#
#   orca.sh <command> [argument...]
#
# Inside a display stack with a session bus (stack.sh x11-wm own-bus): a
# speech server of its own (speech-dispatcher, with an output module that
# appends each thing it is given to say to the file), Orca with settings of
# its own, and the command run with TAVRIN_SPOKEN naming the file. Orca must
# have said it is on before the command starts: a silent screen reader fails
# the run rather than passing it.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: orca.sh <command> [argument...]" >&2; exit 2; }
for program in orca speech-dispatcher unshare flock; do
    command -v "$program" > /dev/null || { echo "orca.sh: $program is missing (tools/packages.sh installs it)" >&2; exit 1; }
done
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "orca.sh: no session bus (run it under stack.sh own-bus)" >&2; exit 2; }

# Orca will not start while another Orca of the same user runs anywhere on
# the machine (its launcher asks pgrep), be it a player's own or that of
# another run, on this system or in a chroot. So the run goes into a process
# table of its own, where pgrep sees no other Orca, and the kernel ends
# every process of the run with it. The session bus and the AT-SPI bus stay
# outside, with the X server: Orca's mouse review matches the process the X
# server names for a window with the one the bus names for an application,
# and both count them in the machine's table. As a user, a user namespace
# of its own maps that user to itself, as D-Bus's EXTERNAL check compares
# uids. Where no namespace can be made (or TAVRIN_ORCA_NO_NAMESPACE=1),
# runs take turns on a lock in /tmp instead, and Orca will not start beside
# one of the user's own.
namespace=(--pid --fork --mount-proc --kill-child)
[ "$(id -u)" -eq 0 ] || namespace+=(--map-current-user)
if [ "${TAVRIN_ORCA_ALONE:-}" != 1 ]; then
    if [ "${TAVRIN_ORCA_NO_NAMESPACE:-}" != 1 ] && unshare "${namespace[@]}" true 2> /dev/null; then
        # unshare waits on its child deaf to TERM: that goes on to the run
        # itself, whose cleanup keeps the logs.
        TAVRIN_ORCA_ALONE=1 unshare "${namespace[@]}" bash "$0" "$@" &
        outer=$!
        trap 'kill -TERM $(pgrep -P "$outer") 2> /dev/null || true' TERM INT
        while :; do
            status=0
            wait "$outer" || status=$?
            kill -0 "$outer" 2> /dev/null || exit "$status"
        done
    fi
    echo "orca.sh: no PID namespace to be had; taking turns with other runs of Orca" >&2
    exec 9> "${TMPDIR:-/tmp}/tavrin-orca-$(id -u).lock"
    flock -w 420 9 || { echo "orca.sh: another run of Orca did not end within 7 minutes" >&2; exit 1; }
fi

work=$(mktemp -d)
started=()
cleanup() {
    local pid _
    for pid in "${started[@]}"; do kill "$pid" 2> /dev/null || true; done
    # Orca may not heed the signal while it waits on the bus; a second Orca
    # of the same user would refuse to start, so none may be left.
    for pid in "${started[@]}"; do
        for _ in $(seq 30); do
            kill -0 "$pid" 2> /dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2> /dev/null || true
    done
    wait 2> /dev/null || true
    # TAVRIN_ORCA_LOGS=folder keeps what Orca and the speech server logged.
    [ -z "${TAVRIN_ORCA_LOGS:-}" ] || cp "$work"/*.txt "$work"/*.log "$TAVRIN_ORCA_LOGS"/ 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Orca and the settings store write under the home folder: one of the run's own.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME"
spoken=$work/spoken.txt
: > "$spoken"

# Each text the server is given goes to the file, a line a piece, after the
# server's own symbol processing, set as the installed speechd.conf sets it,
# so that the file holds what a player hears. The module needs a sound
# output to start, the ALSA null device takes it.
mkdir -p "$work/speechd/modules"
cat > "$work/speechd/speechd.conf" << CONF
LogLevel 3
LogDir "$work"
AddModule "written" "sd_generic" "written.conf"
DefaultModule written
DefaultLanguage "en"
AudioOutputMethod "alsa"
AudioALSADevice "null"
$(grep -E '^[[:space:]]*Symbols' /etc/speech-dispatcher/speechd.conf)
CONF
# Orca 48 asks for its locale's language ("c" in C.UTF-8, below), and the
# module recodes a language it has not been told of to Latin-1.
cat > "$work/speechd/modules/written.conf" << CONF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >> $spoken"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "c" "en" "utf-8"
GenericLanguage "de" "de" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "c" "MALE1" "en"
AddVoice "de" "MALE1" "de"
CONF
# The lock (fd 9) stays this script's: a server that outlived a run killed
# before its cleanup would otherwise hold every later run back.
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" --socket-path "$work/speechd.sock" \
    --log-dir "$work" > "$work/speechd.out" 2>&1 9>&- &
started+=($!)
export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock

# Orca as it comes, but for its echo of every key, which the test's own keys
# would fill the file with, and for its voices' language: English, as a
# player's Orca in an English locale asks, where Orca 48 would take "c" from
# C.UTF-8, for which the server has no symbols to process.
# TAVRIN_ORCA_LANGUAGE=de has Orca speak German instead, its own words
# (LANGUAGE, which Orca's messages follow) and its voices, as a German
# player's Orca does.
orca_language=${TAVRIN_ORCA_LANGUAGE:-en}
mkdir -p "$work/orca"
# TAVRIN_ORCA_MOUSE_REVIEW=1 turns on its "speak object under mouse".
mouse_review=false
[ "${TAVRIN_ORCA_MOUSE_REVIEW:-}" != 1 ] || mouse_review=true
cat > "$work/orca/user-settings.conf" << CONF
{
    "general": {"enableKeyEcho": false, "enableEchoByCharacter": false, "enableEchoByWord": false,
                "enableMouseReview": $mouse_review,
                "voices": {"default": {"family": {"lang": "$orca_language"}},
                           "uppercase": {"family": {"lang": "$orca_language"}},
                           "hyperlink": {"family": {"lang": "$orca_language"}},
                           "system": {"family": {"lang": "$orca_language"}}}},
    "profiles": {"default": {"profile": ["Default", "default"]}},
    "pronunciations": {},
    "keybindings": {}
}
CONF
# Orca in the language asked for whatever the desktop's, as the tests hear it.
env LANGUAGE="$orca_language" LC_ALL=C.UTF-8 orca --user-prefs "$work/orca" --debug-file "$work/orca-debug.txt" > "$work/orca.out" 2>&1 9>&- &
started+=($!)

said_on=false
for _ in $(seq 300); do
    # Its first words, in English or German.
    grep -q -e "Screen reader on" -e "Bildschirmleser an" "$spoken" && { said_on=true; break; }
    sleep 0.1
done
if ! $said_on; then
    echo "orca.sh: Orca said nothing within 30 seconds" >&2
    sed 's/^/  orca: /' "$work/orca.out" >&2
    grep -i error "$work/speech-dispatcher.log" 2> /dev/null | sed 's/^/  speech-dispatcher: /' >&2 || true
    exit 1
fi

status=0
TAVRIN_SPOKEN=$spoken "$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "orca.sh: the last of Orca's own log:" >&2
    tail -n 60 "$work/orca-debug.txt" | cut -c1-200 | sed 's/^/  /' >&2
fi
exit "$status"
