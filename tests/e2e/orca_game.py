#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole game by ear, with Orca reading the real program (run by orca.sh).

The test plays as a player who cannot see the board: it learns each face
from what Orca says as it turns, and pairs what it has heard. It checks that
Orca speaks the title window as itself, the preview with its length, each
light and its end, every turn, pair and miss, the game clock, the end with
the seconds, the score and the rating, and a Restart; that Orca's flat
review, begun while the faces are up, reads none of them once they are down;
and that nothing spoken after the preview names a face before it was turned.
It prints all that Orca said.
"""

import os
import re
import subprocess
import sys
import time

SPOKEN = os.environ["TAVRIN_SPOKEN"]
# On Wayland the compositor places the windows and names none to the test:
# the game window is found by its pixels, keys go to the compositor, and
# Orca's flat review, which reads X11's screen, is left out.
WAYLAND = os.environ.get("TAVRIN_E2E_STACK") == "wayland"
EXECUTABLE = os.environ["TAVRIN_EXECUTABLE"]
# With Orca's mouse review on, the player finds each slot by moving the
# pointer and hearing what is under it, and clicks with the mouse.
MOUSE_REVIEW = os.environ.get("TAVRIN_ORCA_MOUSE_REVIEW") == "1"
SLOT = re.compile(r"Slot in row (\d), column (\d): ([^.]+)\.")
SLOT_FACES = re.compile(r"Slot in row \d, column \d: ([^.]+)\.")


def twips(value):
    return value // 15


CLIENT = (twips(7305), twips(4950))


class Failed(Exception):
    pass


class Ear:
    """What Orca has said, as one text, read on from where the test last stopped."""

    def __init__(self):
        self.at = 0

    @staticmethod
    def text():
        with open(SPOKEN, encoding="utf-8", errors="replace") as spoken:
            # The speech module says a long text in sentences, a line each.
            return " ".join(line.strip() for line in spoken if line.strip())

    def hear(self, pattern, seconds=10.0, what=None):
        """Waits for the pattern to be said after what was heard last."""
        deadline = time.monotonic() + seconds
        regex = re.compile(pattern)
        while True:
            found = regex.search(self.text(), self.at)
            if found:
                self.at = found.end()
                return found
            if time.monotonic() > deadline:
                raise Failed("Orca did not say %s; after that it said: %r"
                             % (what or repr(pattern), self.text()[self.at:][-600:]))
            time.sleep(0.05)


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=False, capture_output=True, text=True).stdout


def client_area(window):
    values = {}
    for line in subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout.splitlines():
        key, _, value = line.partition(":")
        values[key.strip()] = value.strip()
    return (int(values.get("Absolute upper-left X", 0)), int(values.get("Absolute upper-left Y", 0)),
            int(values.get("Width", 0)), int(values.get("Height", 0)))


TEAL = (0, 128, 128)


def screen():
    """The whole screen as (width, height, rows of RGB bytes)."""
    ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True).stdout
    fields, at = [], 0
    while len(fields) < 4:  # P6 width height maxval, then one whitespace byte
        while ppm[at:at + 1].isspace():
            at += 1
        end = at
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    return width, height, ppm[at + 1:]


def surface_by_pixels():
    """The game window's client area: teal, its board's black corner 16 pixels in."""
    width, height, rgb = screen()

    def pixel(x, y):
        i = (y * width + x) * 3
        return tuple(rgb[i:i + 3])

    for y in range(height - CLIENT[1]):
        for x in range(width - CLIENT[0]):
            if pixel(x, y) != TEAL or (x and pixel(x - 1, y) == TEAL) or (y and pixel(x, y - 1) == TEAL):
                continue
            if pixel(x + CLIENT[0] - 1, y) == TEAL and pixel(x, y + CLIENT[1] - 1) == TEAL \
                    and pixel(x + 16, y + 16) == (0, 0, 0):
                return x, y
    return None


def game_window(pid, seconds=10.0):
    deadline = time.monotonic() + seconds
    if WAYLAND:
        compositor = xdotool("search", "--onlyvisible", "--class", "^Weston Compositor$").split()[0]
        while time.monotonic() < deadline:
            found = surface_by_pixels()
            if found:
                return compositor, found[0], found[1]
            time.sleep(0.2)
        raise Failed("the game window did not show")
    while time.monotonic() < deadline:
        for window in xdotool("search", "--onlyvisible", "--pid", str(pid)).split():
            area = client_area(window)
            if area[2:] == CLIENT:
                return window, area[0], area[1]
        time.sleep(0.1)
    raise Failed("the game window did not show")


# How long a finger holds a key down: Orca takes a key held for no time at
# all as one it must wait on.
HOLD = 0.08

ITEM = re.compile(r"Row (\d), column (\d), .*")


class Player:
    """Plays as a player who cannot see: on X11 with Orca's own keys (its
    flat review to a slot, the keypad's slash to click it), on Wayland, where
    Orca's review cannot read the screen, with the mouse at the slot."""

    def __init__(self, ear, window, left, top):
        self.ear, self.window, self.left, self.top = ear, window, left, top
        self.at = None  # the slot Orca's review is on, as (row, column) from 1
        self.presses = 0  # Orca's keys pressed since counted from
        self.last_item = ""  # what Orca said of the item the review last moved to

    def press(self, key, orca_modifier=False):
        """One of Orca's keys, held as a finger holds it, with Orca's Insert held too if asked."""
        self.presses += 1
        if orca_modifier:
            xdotool("keydown", "Insert")
        xdotool("keydown", key)
        time.sleep(HOLD)
        xdotool("keyup", key)
        if orca_modifier:
            xdotool("keyup", "Insert")

    def review(self, key, pattern=r"\S.*", what=None, orca_modifier=False):
        """A review key, and what Orca said of it."""
        self.press(key, orca_modifier)
        return self.ear.hear(pattern, 10, what or "what the review key %s found" % key)

    def review_line(self, key):
        """A line of the review: the text Orca says for it, once all of it is said."""
        self.press(key)
        found = self.ear.hear(r"\S.*", 10, "a line of the review after %s" % key)
        rows = re.findall(r"Row (\d), column 1,", found.group(0))
        self.at = (int(rows[0]), 1) if rows else None
        return found.group(0)

    def reach(self, row, column):
        """Orca's review to the slot, from where it is, by ear."""
        upwards = self.at is None
        while self.at is None or self.at[0] != row:
            upwards = upwards if self.at is None else self.at[0] > row
            self.review_line("KP_Home" if upwards else "KP_Page_Up")
        while self.at[1] != column:
            heard = self.review("KP_Right" if self.at[1] < column else "KP_Left", ITEM.pattern, "the next slot")
            self.at = (int(heard.group(1)), int(heard.group(2)))
            self.last_item = heard.group(0)
            if self.at[0] != row:
                raise Failed("the review went from row %d to %r" % (row, self.at))

    def click(self, row, column):
        x = self.left + twips(240 + 480 * column + 247)
        y = self.top + twips(240 + 480 * row + 247)
        if WAYLAND:
            xdotool("mousemove", str(x), str(y), "click", "1")
            return
        if MOUSE_REVIEW:
            # The pointer is moved to where the slot should be, and the click
            # waits until Orca has said that slot is under it.
            self.presses += 1
            xdotool("mousemove", str(x), str(y))
            self.ear.hear(r"Row %d, column %d, " % (row + 1, column + 1), 10,
                          "the slot under the pointer, row %d, column %d" % (row + 1, column + 1))
            xdotool("click", "1")
            return
        self.reach(row + 1, column + 1)
        self.press("KP_Divide")

    def keys(self, keys):
        xdotool("windowfocus", "--sync", self.window)
        xdotool("key", "--clearmodifiers", keys)

    def turn(self, cell, first_of_game=False, before=None):
        """Clicks a slot and hears its face; `before` runs between the two."""
        self.click(*cell)
        # What runs between may hear the face itself, and says what it heard.
        heard = before() if before else None
        if first_of_game:
            self.ear.hear(r"Game clock started\.", what="that the clock started")
        heard = heard or self.ear.hear(SLOT.pattern, what="the face of row %d, column %d" % (cell[0] + 1, cell[1] + 1))
        if (int(heard.group(1)), int(heard.group(2))) != (cell[0] + 1, cell[1] + 1):
            raise Failed("clicked row %d, column %d, heard %r" % (cell[0] + 1, cell[1] + 1, heard.group(0)))
        return heard.group(3)


def review_board(player):
    """Orca's flat review, begun afresh, line by line down to the board's last row."""
    player.press("KP_Subtract")
    player.ear.hear(r"Entering flat review\.", 10, "that flat review is on")
    player.review("KP_Home", orca_modifier=True)  # to the window's top left
    lines = []
    while not lines or not re.search(r"Row 6, column 1,", lines[-1]):
        if len(lines) > 12:
            raise Failed("the review never reached the last row: %r" % lines)
        lines.append(player.review_line("KP_Page_Up" if lines else "KP_Up"))
    return lines


def leave_review(player):
    player.press("KP_Subtract")
    player.ear.hear(r"Leaving flat review\.", 10, "that flat review is off")
    player.at = None


FOCUS_WATCH = """
import sys, pyatspi
out = open(sys.argv[1], "w", buffering=1)
def seen(event):
    try:
        name, role = event.source.name, event.source.getRoleName()
    except Exception:
        name, role = "?", "?"
    out.write("%s|%s|%s|%s\\n" % (event.type, event.detail1, role, name))
pyatspi.Registry.registerEventListener(seen, "focus:", "object:state-changed:focused")
out.write("listening\\n")
pyatspi.Registry.start()
"""


class FocusWatch:
    """What AT-SPI is told of the focus meanwhile, heard as Orca hears it."""

    def __init__(self):
        self.path = os.path.join(os.path.dirname(SPOKEN), "focus-events.txt")
        self.process = subprocess.Popen(["/usr/bin/python3", "-c", FOCUS_WATCH, self.path])
        deadline = time.monotonic() + 10
        while not (os.path.exists(self.path) and "listening" in open(self.path).read()):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise Failed("the focus listener did not start")
            time.sleep(0.05)

    def stop(self):
        self.process.terminate()
        self.process.wait(5)
        with open(self.path) as events:
            return [line.rstrip("\n").split("|") for line in events if "|" in line]


NEWS = ("Slot in", "Pair,", "No match", "Game clock", "Sneak preview", "Green light", "Amber light",
        "Red light", "Preview over", "New game", "Level marker")


def lines_cut(debug_log):
    """The game's lines that Orca stopped saying within a second on a mouse
    button event, not a key or a move of the player's, from Orca's own log."""
    stamp = re.compile(r"(\d\d):(\d\d):(\d\d\.\d+) - (.*)")
    cut, said, cause = [], None, ""
    with open(debug_log, errors="replace") as log:
        for line in log:
            if line.startswith("vvvvv PROCESS "):
                cause = line[len("vvvvv PROCESS "):].split(" vvvvv")[0]
                continue
            found = stamp.match(line)
            if not found:
                continue
            at = int(found.group(1)) * 3600 + int(found.group(2)) * 60 + float(found.group(3))
            what = found.group(4)
            if what.startswith("SPEECH OUTPUT: '") and what[len("SPEECH OUTPUT: '"):].startswith(NEWS):
                said = (at, what[len("SPEECH OUTPUT: '"):].split("'")[0])
            elif "Interrupting presentation" in what and said:
                # The player's own keys and pointer moves stop it as they would
                # any speech; a button event of Orca's own is another matter.
                if at - said[0] < 1.0 and "mouse:button" in cause:
                    cut.append("%s (by %s after %.0f ms)" % (said[1], cause, 1000 * (at - said[0])))
                said = None
    return cut


def play():
    ear = Ear()
    log = open(os.path.join(os.path.dirname(SPOKEN), "game.log"), "w")
    game = subprocess.Popen([EXECUTABLE], stdout=log, stderr=subprocess.STDOUT)
    try:
        ear.hear(r"Tavrin Match Game frame", 20, "the title window as its words")
        ear.hear(r"Drawn & written by the Tavrin team, 2026", 10, "the credit line")
        ear.hear(r"Tavrin frame", 10, "the game window")
        window, left, top = game_window(game.pid)
        player = Player(ear, window, left, top)

        # The preview, with a flat review begun while every face is up.
        player.keys("alt+t")
        ear.hear(r"Sneak preview for 34\.5 seconds: every face up\.", 10, "the preview and its length")
        ear.hear(r"Green light\.", 10, "the green light")
        faces_seen = set()
        if not WAYLAND and not MOUSE_REVIEW:
            during = review_board(player)
            for line in during:
                faces_seen.update(re.findall(r"column \d, ([a-z ]+?)(?= Row| [A-Z]|$)", line.strip()))
            faces_seen.discard("face down")
            if not faces_seen:
                raise Failed("flat review in the preview read no face: %r" % during)
            leave_review(player)
        ear.hear(r"Amber light\.", 25, "the amber light")
        ear.hear(r"Red light\.", 10, "the red light")
        ear.hear(r"Preview over: every slot face down\.", 20, "the end of the preview")
        if not WAYLAND and not MOUSE_REVIEW:
            # Orca's review, begun afresh, reads the board as it is now.
            reviewed = " ".join(review_board(player))
            if "face down" not in reviewed:
                raise Failed("flat review after the preview read no slot: %r" % reviewed)
            for face in faces_seen:
                if re.search(r"column \d, %s\b" % re.escape(face), reviewed):
                    raise Failed("flat review after the preview still reads %r: %r" % (face, reviewed))
        ear.at = len(ear.text())
        played_from = ear.at
        player.presses = 0

        # The game, by ear.
        cells = [(row, column) for row in range(6) for column in range(7)]
        heard = {}  # cell -> face, while not matched
        matches = 0
        first = True

        def pair_of(cell):
            return next((other for other, face in heard.items() if other != cell and face == heard[cell]), None)

        def attempt(a, b=None):
            nonlocal matches, first
            face_a = heard[a] = player.turn(a, first)
            first = False
            if b is None:
                b = pair_of(a) or next(cell for cell in cells if cell not in heard and cell != a)
            # The last pair ends the game: the message box is read first,
            # and the board's news once it is closed.
            last = len(cells) == 2
            face_b = player.turn(b, before=finish if last else None)
            heard[b] = face_b
            if face_a == face_b:
                matches += 1
                if not last:  # the last pair was heard with the completion message
                    ear.hear(r"Pair, %s; %d of 21\." % (re.escape(face_a), matches), 5, "pair %d" % matches)
                del heard[a], heard[b]
                cells.remove(a)
                cells.remove(b)
            else:
                ear.hear(r"No match: %s, %s\." % (re.escape(face_a), re.escape(face_b)), 5, "the miss")

        seconds = None

        score = None

        def finish():
            nonlocal seconds, score
            # All of the end, with the box, before it is closed: its button
            # tells the last face, the pair, the seconds, the score and the
            # rating, and the seconds once.
            box = ear.at
            slot = ear.hear(SLOT.pattern, 15, "the last face with the completion message")
            over = ear.hear(r"Pair, [^;]+; 21 of 21\. Game over in (\d*\.\d\d) seconds\. Score (\d+): ([A-Za-z.!]+)",
                            15, "the pair, the seconds, the score and the rating with the completion message")
            seconds, score = over.group(1), int(over.group(2))
            if ear.text()[box:ear.at].count(seconds) != 1:
                raise Failed("the seconds were not said once: %r" % ear.text()[box:ear.at])
            xdotool("key", "Return")  # OK, the box's focused button: the window in front has the keys
            return slot

        turns = 0
        while matches < 21:
            known = next(((a, b) for a in heard for b in [pair_of(a)] if b), None)
            if known:
                attempt(*known)
            else:
                attempt(next(cell for cell in cells if cell not in heard))
            turns += 1
        keys_per_turn = player.presses / turns

        if abs(score - 60001 / float(seconds)) > 1:
            raise Failed("score %d after %s seconds" % (score, seconds))
        played_to = ear.at

        player.keys("alt+r")
        ear.hear(r"New game: every slot face down\.", 10, "the Restart")
        if "Game over" in ear.text()[played_to:]:
            raise Failed("the end was told again after the box: %r" % ear.text()[played_to:])
        if not WAYLAND:
            # With the focus on a button of Tab's, a turn and its news move it
            # nowhere, and "where am I" names that button.
            for _ in range(4):
                player.keys("Tab")
                if ear.hear(r"(Tease|Restart|Exit) (?:push )?button", 10, "a button taking the focus").group(1) == "Exit":
                    break
            else:
                raise Failed("Tab never reached Exit")
            watch = FocusWatch()
            if not MOUSE_REVIEW:
                review_board(player)
            cells = [(row, column) for row in range(6) for column in range(7)]
            heard.clear()
            matches = 0
            first = True
            attempt(cells[0], cells[1])
            player.press("KP_Enter")
            ear.hear(r"Exit (?:push )?button", 10, "where am I naming the focused button")
            moved = [event for event in watch.stop() if not (event[2] in ("push button", "button") and event[3] == "Exit")]
            if moved:
                raise Failed("a turn told AT-SPI of a focus elsewhere: %r" % moved)
            # A line cut short can be heard again on any Orca: the slot it
            # named stays up until the next click, and reads as it is to a
            # review begun afresh, or under the pointer.
            face = player.turn(cells[2])
            if MOUSE_REVIEW:
                xdotool("mousemove", str(player.left + twips(240 + 247)), str(player.top + twips(240 + 247)))
                ear.hear(r"Row 1, column 1, ", 10, "the slot the pointer went to")
                xdotool("mousemove", str(player.left + twips(240 + 480 * 2 + 247)), str(player.top + twips(240 + 247)))
                # Orca 43 ends what it says with a full stop, Orca 48 not.
                again = ear.hear(r"Row 1, column 3, ([a-z ]+?)(?: image)?(?=\.|$| [A-Z])", 10,
                                 "the slot just turned, under the pointer").group(1)
            else:
                leave_review(player)
                review_board(player)
                player.reach(1, 3)
                again = re.match(r"Row 1, column 3, ([a-z ]+)", player.last_item).group(1)
            if again.strip() != face:
                raise Failed("the slot just turned does not read as %r, but %r" % (face, again))
        print("%s per turn: %.1f (%d turns)"
              % ("Pointer moves" if MOUSE_REVIEW else "Keys of Orca's", keys_per_turn, turns))
        # Orca's own log is the one witness of a line cut short: the file
        # the speech goes to has it whole.
        debug_log = os.path.join(os.path.dirname(SPOKEN), "orca-debug.txt")
        cut = lines_cut(debug_log) if os.path.exists(debug_log) else []
        print("Lines Orca cut short by itself: %d%s" % (len(cut), "".join("\n  " + line for line in cut)))

        # After the preview, a face is named only as it turns, as a pair, or
        # as a miss: of those the flat review read, or, on Wayland, of all
        # those heard.
        faces_seen = faces_seen or set(SLOT_FACES.findall(ear.text()))
        told = ear.text()[played_from:played_to]
        rest = re.sub(SLOT.pattern + r"|Pair, [^;]+;|No match: [^.]+\.", "", told)
        for face in faces_seen:
            if re.search(r"\b%s\b" % re.escape(face), rest):
                raise Failed("%r was named other than as it turned: %r" % (face, rest))
    finally:
        game.terminate()
        try:
            game.wait(5)
        except subprocess.TimeoutExpired:
            game.kill()
        print("What Orca said:")
        with open(SPOKEN, encoding="utf-8", errors="replace") as spoken:
            for line in spoken:
                print("  " + line.rstrip())


if __name__ == "__main__":
    try:
        play()
    except Failed as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        sys.exit(1)
    print("PASS")
