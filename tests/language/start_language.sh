#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The language the game speaks follows the desktop's settings as a desktop
# program's does: LANGUAGE's list first, with a fallback through it, then
# LC_ALL, LC_MESSAGES and LANG, and English where the game has none of
# them. Read from the line it prints when the display named does not answer.
#
#   start_language.sh <tavrin>
set -euo pipefail
program=$1
# A display no server answers: its socket must not be there.
display=:9871
[ ! -e /tmp/.X11-unix/X${display#:} ] || { echo "start_language.sh: a server holds $display" >&2; exit 1; }

german="tavrin: die Anzeige $display lässt sich nicht öffnen"
# French sets a no-break space before the colon.
french="tavrin"$'\xc2\xa0'": impossible d’ouvrir l’affichage $display"
spanish="tavrin: no se puede abrir la pantalla $display"
brazilian="tavrin: não foi possível abrir a tela $display"
english="tavrin: cannot open the display $display"
fault=0
# Each row: what the line begins with, then the environment.
while IFS='|' read -r wanted settings; do
    case $wanted in german) wanted=$german ;; french) wanted=$french ;; spanish) wanted=$spanish ;;
        brazilian) wanted=$brazilian ;; english) wanted=$english ;; esac
    # shellcheck disable=SC2086 # the settings are words for env
    said=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG DISPLAY=$display $settings "$program" 2>&1 > /dev/null || true)
    if [[ $said == "$wanted"* ]]; then
        echo "ok: $settings"
    else
        echo "FAIL: $settings: said '$said', not '$wanted...'"
        fault=1
    fi
done << 'ROWS'
german|LANGUAGE=de
german|LANGUAGE=de_AT
french|LANGUAGE=sv:fr:de
spanish|LANGUAGE=es LANG=de_DE.UTF-8
spanish|LC_ALL=es_ES.UTF-8 LANG=de_DE.UTF-8
french|LC_MESSAGES=fr_FR.UTF-8 LANG=C
french|LANG=fr_FR.UTF-8
english|LANG=en_GB.UTF-8
english|LANG=C
english|LANG=POSIX
english|LANGUAGE=sv
brazilian|LANG=pt_BR.UTF-8
english|LANG=pt_PT.UTF-8
ROWS
exit "$fault"
