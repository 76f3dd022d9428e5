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
for program in orca speech-dispatcher; do
    command -v "$program" > /dev/null || { echo "orca.sh: $program is missing (tools/packages.sh installs it)" >&2; exit 1; }
done
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "orca.sh: no session bus (run it under stack.sh own-bus)" >&2; exit 2; }

# Orca will not start while another Orca of the same user runs anywhere on
# the machine: runs of this script (from other trees, say) take turns.
exec 9> "${TMPDIR:-/tmp}/tavrin-orca-$(id -u).lock"
flock -w 420 9 || { echo "orca.sh: another run of Orca did not end within 7 minutes" >&2; exit 1; }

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

# Each text the server is given goes to the file, a line a piece. The module
# needs a sound output to start, the ALSA null device takes it.
mkdir -p "$work/speechd/modules"
cat > "$work/speechd/speechd.conf" << CONF
LogLevel 3
LogDir "$work"
AddModule "written" "sd_generic" "written.conf"
DefaultModule written
DefaultLanguage "en"
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
cat > "$work/speechd/modules/written.conf" << CONF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >> $spoken"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "en"
CONF
# The lock (fd 9) stays this script's: a server that outlived a run killed
# before its cleanup would otherwise hold every later run back.
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" --socket-path "$work/speechd.sock" \
    --log-dir "$work" > "$work/speechd.out" 2>&1 9>&- &
started+=($!)
export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock

# Orca as it comes, but for its echo of every key, which the test's own keys
# would fill the file with.
mkdir -p "$work/orca"
# TAVRIN_ORCA_MOUSE_REVIEW=1 turns on its "speak object under mouse".
mouse_review=false
[ "${TAVRIN_ORCA_MOUSE_REVIEW:-}" != 1 ] || mouse_review=true
cat > "$work/orca/user-settings.conf" << CONF
{
    "general": {"enableKeyEcho": false, "enableEchoByCharacter": false, "enableEchoByWord": false,
                "enableMouseReview": $mouse_review},
    "profiles": {"default": {"profile": ["Default", "default"]}},
    "pronunciations": {},
    "keybindings": {}
}
CONF
orca --user-prefs "$work/orca" --debug-file "$work/orca-debug.txt" > "$work/orca.out" 2>&1 9>&- &
started+=($!)

said_on=false
for _ in $(seq 300); do
    grep -q "Screen reader on" "$spoken" && { said_on=true; break; }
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
