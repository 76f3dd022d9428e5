#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca reads a German game (run by orca.sh, which writes what Orca says to
TAVRIN_SPOKEN): the title window by its German words, what the game window
is, a slot in flat review, and the preview's length and first light; then
Exit by its German access key.
Orca itself speaks German here, as a German player's does (orca.sh with
TAVRIN_ORCA_LANGUAGE=de): its own words, and a German voice, for which the
speech server reads marks out with its German words.
"""

import os
import re
import subprocess
import sys
import time

SPOKEN = os.environ["TAVRIN_SPOKEN"]


class Failed(Exception):
    pass


def said():
    with open(SPOKEN, encoding="utf-8", errors="replace") as spoken:
        return " ".join(" ".join(line.split()) for line in spoken if line.strip())


def hear(pattern, after, seconds=20.0):
    """Waits until Orca has said the pattern after position `after`; its end."""
    deadline = time.monotonic() + seconds
    regex = re.compile(pattern)
    while True:
        found = regex.search(said(), after)
        if found:
            print("heard: %s" % found.group(0))
            return found.end()
        if time.monotonic() > deadline:
            raise Failed("Orca did not say %r; it said: %r" % (pattern, said()[after:][-600:]))
        time.sleep(0.05)


def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True)


def orca_key(name):
    """One of Orca's keys, held as a finger holds it: Orca takes a key held
    for no time at all as one it must wait on."""
    subprocess.run(["xdotool", "keydown", name], check=True)
    time.sleep(0.08)
    subprocess.run(["xdotool", "keyup", name], check=True)


def main():
    at = len(said())
    game = subprocess.Popen([os.environ["TAVRIN_EXECUTABLE"]], env=dict(os.environ, LANGUAGE="de"))
    try:
        at = hear(r"Tavrin Paare finden", at)
        # The credit line as it is heard, with its "und" in place of the "&"
        # it shows.
        at = hear(r"Gezeichnet und geschrieben vom Team von Tavrin, 2026", at)
        # The title window hands over by itself after three seconds. What the
        # game window is: Orca 43 says it as the window comes up, Orca 48 the
        # window's name alone; "where am I" says it on either.
        # The role's word: Orca 43 has it from the accessibility library's
        # own German; Orca 48 asks the program, and Qt 6.8 answers in English.
        at = hear(r"Tavrin (?:Rahmen|frame)", at)
        orca_key("KP_Enter")
        at = hear(r"Tavrin\b.{0,20}Ein Brett aus 42 Feldern, 7 Spalten mal 6 Reihen, verbirgt 21 Bildpaare", at)
        # Flat review reads a slot never turned as face down, on both Orcas:
        # Orca 48 keeps the names it was told, so the whole reading must
        # have been told as the board was made.
        orca_key("KP_Subtract")
        at = hear(r"Die Übersicht betreten\.", at)
        orca_key("KP_Up")
        at = hear(r"Reihe 1, Spalte 1, verdeckt", at)
        orca_key("KP_Subtract")
        at = hear(r"Die Übersicht wird verlassen\.", at)
        key("alt+s")
        at = hear(r"Vorschau für 34 ?,5 Sekunden, alle Bilder offen\.", at)
        at = hear(r"Grünes Licht\.", at)
        key("alt+b")
        if game.wait(timeout=20) != 0:
            raise Failed("the game ended with status %d" % game.returncode)
        return 0
    except Failed as failed:
        print("FAIL: %s" % failed, file=sys.stderr)
        return 1
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


if __name__ == "__main__":
    sys.exit(main())
