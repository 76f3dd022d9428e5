#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A short round of the real program in another language than English, read
as assistive technology reads it: the title window, the board and its hint
line, the preview and its first light, a pair, and Restart, each in the
words of the tree Qt gives AT-SPI and of the lines the game tells a screen
reader, as the language's catalogue has them.

Run by stack.sh (own-bus) with TAVRIN_EXECUTABLE; the language comes from
LANGUAGE, as a desktop sets it. With TAVRIN_E2E_LOCAL_TIME (HH:MM) the game's
wall clock starts at that time of the local day, under libfaketime, and the
start time must read to assistive technology as its heading, then
TAVRIN_E2E_START_TIME (a regular expression of the whole time). Needs python3-gi, gir1.2-atspi-2.0 and xdotool
(and faketime for the clock).
"""

import os
import re
import subprocess
import sys
import time

import datetime
import glob

import gi
from catalogue import Catalogue, fill, pattern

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


def faces_shown(board, words):
    """The pairs the board's slots read as showing, as (face, [both slots])."""
    slot = re.compile(pattern(words.tr("Tavrin", "%1, %2"), "(%s)" % words.where_pattern(), "(.+)"))
    face_down = words.tr("Tavrin", "face down")
    faces = {}
    for accessible in walk(fresh(board)):
        found = slot.fullmatch(name(accessible))
        if found and not found.group(2).startswith(face_down):
            faces.setdefault(found.group(2), []).append(accessible)
    return [(face, slots) for face, slots in faces.items() if len(slots) == 2]


def expect(what, actual, wanted):
    if actual != wanted:
        raise Failed("%s: %r, not %r" % (what, actual, wanted))
    print("%s: %s" % (what, actual))


def wall_clock_at(environment, local_time):
    """The game's clock set to start at a time of today, by libfaketime; its
    monotonic clock left alone, as the game's timing needs it."""
    libraries = glob.glob("/usr/lib/*/faketime/libfaketime.so.1") + glob.glob("/usr/lib/faketime/libfaketime.so.1")
    if not libraries:
        raise Failed("libfaketime is missing (tools/packages.sh installs faketime)")
    hour, minute = (int(part) for part in local_time.split(":"))
    start = datetime.datetime.now().replace(hour=hour, minute=minute, second=0, microsecond=0)
    environment.update(LD_PRELOAD=libraries[0], FAKETIME="@" + start.strftime("%Y-%m-%d %H:%M:%S"),
                       FAKETIME_DONT_FAKE_MONOTONIC="1", FAKETIME_NO_CACHE="1")


def main():
    words = Catalogue(os.environ["LANGUAGE"])
    tr = words.tr
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    if os.environ.get("TAVRIN_E2E_LOCAL_TIME"):
        wall_clock_at(environment, os.environ["TAVRIN_E2E_LOCAL_TIME"])
    game = subprocess.Popen([os.environ["TAVRIN_EXECUTABLE"]], env=environment)
    try:
        app = wait_for("game on the accessibility bus", application)

        # The title window, named by its three words.
        title_words = [tr("TavInit", word, "title, %s word" % which)
                       for word, which in (("Tavrin", "first"), ("Match", "second"), ("Game", "third"))]
        title = wait_for("title window", lambda: find(app, named=tr("TavInit", "Tavrin Match Game")))
        expect("title's words", [name(find(title, Atspi.Role.LABEL, word)) for word in title_words], title_words)
        icon = wait_for("icon of the title window", lambda: find(title, Atspi.Role.IMAGE, tr("TavInit", "Tavrin", "icon")))
        expect("title icon's description", fresh(icon).get_description(),
               tr("TavInit", "Click to start the game at once"))
        click(icon)

        tease = words.shown(tr("Tavrin", "&Tease"))
        board = wait_for("game window", lambda: next(
            (w for w in windows(app) if name(w) == tr("Tavrin", "Tavrin") and find(w, named=tease)), None))
        told = Told(board)
        welcome = tr("Tavrin", "Welcome to Tavrin")
        hint = wait_for("hint line", lambda: find(board, Atspi.Role.LABEL, welcome))
        expect("hint line", name(hint), welcome)
        for button, hint in (("&Restart", "Stop this Game and Reset Pieces"), ("&Tease", "Sneak Preview of Game Pieces"),
                             ("E&xit", "Leave This Program")):
            shown = words.shown(tr("Tavrin", button))
            control = wait_for("button %s" % shown, lambda: find(board, Atspi.Role.PUSH_BUTTON, shown))
            expect("%s's description" % shown, fresh(control).get_description(), tr("Tavrin", hint))
        # A slot reads as where it stands and what it shows.
        face_down = tr("Tavrin", "face down")
        first_slot = fill(tr("Tavrin", "%1, %2"), words.where(1, 1), face_down)
        if find(board, named=first_slot) is None:
            raise Failed("no slot reads as %s: %r" % (first_slot, sorted({name(a) for a in walk(board)} - {""})[:12]))

        # The preview: its length in the language's numbers, its first light,
        # and every face up to be read.
        click(find(board, Atspi.Role.PUSH_BUTTON, tease))
        told.wait(re.escape(fill(tr("Tavrin", "Sneak preview for %1 seconds, every face up."), words.decimal(34, 5))))
        told.wait(re.escape(tr("Tavrin", "Green light.")))
        pairs = faces_shown(board, words)
        if len(pairs) != 21:
            raise Failed("the preview reads %d pairs of faces, not 21: %r" % (len(pairs), sorted(dict(pairs))))
        told.wait(re.escape(tr("Tavrin", "Preview over, every slot face down.")), seconds=60)

        # A pair, told with its picture and the count.
        face, (first, second) = pairs[0]
        click(first)
        click(second)
        told.wait(re.escape(fill(tr("Tavrin", "Pair, %1, %2 of 21."), face, 1)))
        matches = words.field("Score:", fill(tr("Game", "%1 of 21 "), " 1"))
        score = wait_for("score of one pair", lambda: find(board, named=matches))
        print("score: %r" % name(score))
        if os.environ.get("TAVRIN_E2E_START_TIME"):
            # The start time, as the player's language writes it, read for the
            # ear with the heading over it.
            wanted = re.compile(pattern(tr("Tavrin", "%1, %2", "a heading and its value"),
                                        re.escape(words.heading("Start Time:")),
                                        "(?:%s)" % os.environ["TAVRIN_E2E_START_TIME"]))
            started = wait_for("start time like %s" % wanted.pattern, lambda: next(
                (name(a) for a in walk(fresh(board)) if wanted.fullmatch(name(a))), None), 5)
            print("start time: %r" % started)

        # Restart, then Exit, by the language's access keys.
        subprocess.run(["xdotool", "key", "alt+" + words.access_key(tr("Tavrin", "&Restart"))], check=True)
        told.wait(re.escape(tr("Tavrin", "New game, every slot face down.")))
        print("told: %r" % told.lines)
        subprocess.run(["xdotool", "key", "alt+" + words.access_key(tr("Tavrin", "E&xit"))], check=True)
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
