#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A short round of the real program in German, read as assistive technology
reads it: the title window, the board and its hint line, the preview and its
first light, a pair, and Restart, each in the words of the tree Qt gives
AT-SPI and of the lines the game tells a screen reader.

Run by stack.sh (own-bus) with TAVRIN_EXECUTABLE; the language comes from
LANGUAGE, as a desktop sets it. Needs python3-gi, gir1.2-atspi-2.0 and
xdotool.
"""

import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


class Failed(Exception):
    pass


def wait_for(what, condition, seconds=20.0):
    """The condition's first true value, looked for until the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failed("no %s within %g s" % (what, seconds))
        time.sleep(0.05)


def walk(accessible):
    """The accessible and every one below it."""
    if accessible is None:
        return
    yield accessible
    try:
        count = accessible.get_child_count()
    except Exception:
        return
    for i in range(count):
        try:
            child = accessible.get_child_at_index(i)
        except Exception:
            continue
        yield from walk(child)


def fresh(accessible):
    accessible.clear_cache()
    return accessible


def name(accessible):
    try:
        return fresh(accessible).get_name() or ""
    except Exception:
        return ""


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "Tavrin":
            return app
    return None


def windows(app):
    return [app.get_child_at_index(i) for i in range(fresh(app).get_child_count())]


def find(root, role=None, named=None):
    for accessible in walk(fresh(root)):
        try:
            if role is not None and accessible.get_role() != role:
                continue
        except Exception:
            continue
        if named is None or name(accessible) == named:
            return accessible
    return None


def click(accessible):
    box = accessible.get_extents(Atspi.CoordType.SCREEN)
    subprocess.run(["xdotool", "mousemove", "--sync", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "1"], check=True)


class Told:
    """The lines the game tells a screen reader, read on from the last one
    waited for: as the window announces each (Qt 6.8 and later), or as its
    notification's label holds each in turn (before)."""

    def __init__(self, window):
        self.window = window
        self.lines = []
        self.at = 0
        self.listener = Atspi.EventListener.new(self.announced)
        self.listener.register("object:announcement")

    def announced(self, event):
        if isinstance(event.any_data, str) and event.any_data:
            self.lines.append(event.any_data)

    def poll(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        for accessible in walk(fresh(self.window)):
            try:
                if accessible.get_role() != Atspi.Role.NOTIFICATION:
                    continue
            except Exception:
                continue
            for inner in walk(accessible):
                text = name(inner)
                if text and inner is not accessible and (not self.lines or self.lines[-1] != text):
                    self.lines.append(text)

    def wait(self, pattern, seconds=20.0):
        regex = re.compile(pattern)

        def heard():
            self.poll()
            # All told so far as one text: two lines of one moment may come
            # as one.
            found = regex.search(" ".join(self.lines), self.at)
            if found:
                self.at = found.end()
            return found

        try:
            return wait_for("line matching %r" % pattern, heard, seconds)
        except Failed as failed:
            raise Failed("%s; told so far: %r" % (failed, self.lines)) from None


def expect(what, actual, wanted):
    if actual != wanted:
        raise Failed("%s: %r, not %r" % (what, actual, wanted))
    print("%s: %s" % (what, actual))


def main():
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    game = subprocess.Popen([os.environ["TAVRIN_EXECUTABLE"]], env=environment)
    try:
        app = wait_for("game on the accessibility bus", application)

        # The title window, named by its three words.
        title = wait_for("title window", lambda: find(app, named="Tavrin Paare finden"))
        expect("title's words", [name(find(title, Atspi.Role.LABEL, word)) for word in ("Tavrin", "Paare", "finden")],
               ["Tavrin", "Paare", "finden"])
        icon = wait_for("icon of the title window", lambda: find(title, Atspi.Role.IMAGE, "Tavrin"))
        expect("title icon's description", fresh(icon).get_description(), "Klicken, um sofort zu spielen")
        click(icon)

        board = wait_for("game window", lambda: next(
            (w for w in windows(app) if name(w) == "Tavrin" and find(w, named="Spicken")), None))
        told = Told(board)
        hint = wait_for("hint line", lambda: find(board, Atspi.Role.LABEL, "Willkommen bei Tavrin"))
        expect("hint line", name(hint), "Willkommen bei Tavrin")
        for button, hint in (("Neustart", "Spiel abbrechen und neu mischen"),
                             ("Spicken", "Kurzer Blick auf alle Bilder"),
                             ("Beenden", "Programm beenden")):
            control = wait_for("button %s" % button, lambda: find(board, Atspi.Role.PUSH_BUTTON, button))
            expect("%s's description" % button, fresh(control).get_description(), hint)
        # A slot reads as where it stands and what it shows.
        if find(board, named="Reihe 1, Spalte 1, verdeckt") is None:
            raise Failed("no slot reads as Reihe 1, Spalte 1, verdeckt: %r"
                         % sorted({name(a) for a in walk(board)} - {""})[:12])

        # The preview: its length in the language's numbers, its first light,
        # and every face up to be read.
        click(find(board, Atspi.Role.PUSH_BUTTON, "Spicken"))
        told.wait(r"Vorschau für 34,5 Sekunden, alle Bilder offen\.")
        told.wait(r"Grünes Licht\.")
        faces = {}
        for accessible in walk(fresh(board)):
            found = re.fullmatch(r"(Reihe \d, Spalte \d), (.+)", name(accessible))
            if found and not found.group(2).startswith("verdeckt"):
                faces.setdefault(found.group(2), []).append(accessible)
        pairs = [(face, slots) for face, slots in faces.items() if len(slots) == 2]
        if len(pairs) != 21:
            raise Failed("the preview reads %d pairs of faces, not 21: %r" % (len(pairs), sorted(faces)))
        told.wait(r"Vorschau vorbei, alle Felder verdeckt\.", seconds=60)

        # A pair, told with its picture and the count.
        face, (first, second) = pairs[0]
        click(first)
        click(second)
        told.wait(r"Paar, %s, 1 von 21\." % re.escape(face))
        score = wait_for("score of one pair", lambda: find(board, named=" 1 von 21 "))
        print("score: %r" % name(score))

        # Restart, by its German access key.
        subprocess.run(["xdotool", "key", "alt+n"], check=True)
        told.wait(r"Neues Spiel, alle Felder verdeckt\.")
        print("told: %r" % told.lines)
        subprocess.run(["xdotool", "key", "alt+b"], check=True)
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
