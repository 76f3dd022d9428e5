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

The game speaks the language TAVRIN_GAME_LANGUAGE names (English unless
set), its words read from that catalogue; Orca speaks the language of
TAVRIN_ORCA_LANGUAGE (orca.sh), its own words and the speech server's marks
in that language.
"""

import os
import re
import subprocess
import sys
import time
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "language"))
from catalogue import Catalogue, fill, pattern  # noqa: E402

SPOKEN = os.environ["TAVRIN_SPOKEN"]
# On Wayland the compositor places the windows and names none to the test:
# the game window is found by its pixels, keys go to the compositor, and
# Orca's flat review, which reads X11's screen, is left out.
WAYLAND = os.environ.get("TAVRIN_E2E_STACK") == "wayland"
EXECUTABLE = os.environ["TAVRIN_EXECUTABLE"]
# With Orca's mouse review on, the player finds each slot by moving the
# pointer and hearing what is under it, and clicks with the mouse.
MOUSE_REVIEW = os.environ.get("TAVRIN_ORCA_MOUSE_REVIEW") == "1"
# For a test of the test: each of Orca's clicks made twice, as Orca 43 now
# and then does by itself.
CLICK_TWICE = os.environ.get("TAVRIN_ORCA_CLICK_TWICE") == "1"
DEBUG_LOG = os.path.join(os.path.dirname(SPOKEN), "orca-debug.txt")

# The game's words.
WORDS = Catalogue(os.environ.get("TAVRIN_GAME_LANGUAGE", "en"))
tr = WORDS.tr
FACES = ["telephone", "three floppy disks", "floppy disk", "hazard barrel", "smiling face", "radiation sign",
         "wheelchair sign", "white cross", "no entry sign", "bell", "magnet", "no smoking sign", "blowtorch",
         "beehive", "umbrella", "music", "sailboat", "sunset", "island", "wall clock", "books"]
FACE_NAMES = sorted((tr("Pictures", face) for face in FACES), key=len, reverse=True)
FACE = "|".join(re.escape(face) for face in FACE_NAMES)
CAPITALISED = {face[:1].upper() + face[1:]: face for face in FACE_NAMES}
DECIMAL = re.escape(tr("Numbers", ".", "decimal separator"))
SECONDS = r"(\d+ ?%s\d\d)" % DECIMAL
RATING = "(%s)" % "|".join(re.escape(tr("Game", rating)[3:]) for rating in (
    " - Genius!", " - Superior!", " - Outstanding!", " - Excellent.", " - Good.", " - Average.", " - Poor...",
    " - BAD!!", " - AWFUL!!!!"))


def where(row=r"\d", column=r"\d"):
    """A slot's place as a review item begins, as a regular expression."""
    return pattern(WORDS.where(7, 8).replace("7", "%1").replace("8", "%2"), str(row), str(column))


def words_of(source, context="Tavrin"):
    return re.escape(tr(context, source))


def lead(source):
    """The words of a line up to its first placeholder."""
    return re.escape(tr("Tavrin", source).split("%")[0])


# A slot told turning: its face first, capitalised, then where it stands.
SLOT = re.compile(pattern(tr("Tavrin", "%1, %2."), "(?P<face>%s)" % "|".join(re.escape(f) for f in CAPITALISED),
                          pattern(tr("Tavrin", "row %1, column %2"), r"(?P<row>\d)", r"(?P<column>\d)")))
PAIR = pattern(tr("Tavrin", "Pair, %1, %2 of 21."), "(?P<pair>%s)" % FACE, r"(?P<matches>\d+)")
MISS = pattern(tr("Tavrin", "No match, %1, %2."), "(?P<first>%s)" % FACE, "(?P<second>%s)" % FACE)

# Orca's own words, in Orca's language: Orca 43 says a role's word in the
# accessibility library's language, Orca 48 as the program (Qt, in English)
# gives it.
ORCA_LANGUAGE = os.environ.get("TAVRIN_ORCA_LANGUAGE", "en")
ORCA = {
    "en": {"entering": "Entering flat review.", "leaving": "Leaving flat review.", "click": "Perform left click"},
    "de": {"entering": "Die Übersicht betreten.", "leaving": "Die Übersicht wird verlassen.",
           "click": "Einen Linksklick auf das aktuelle Objekt"},
}[ORCA_LANGUAGE]
FRAME = "(?:frame|Rahmen)"
BUTTON = "(?:(?:push )?button|Druckknopf)"
ALERT = "(?:alert|Alarm)"

# The words Debian's speech server puts in for a punctuation mark at Orca's
# default punctuation level ("colon", "semi", "dash", ...), from its own
# dictionary of Orca's language, but for those that are plain words too.
SYMBOLS_DIC = "/usr/share/speech-dispatcher/locale/%s/symbols.dic" % ORCA_LANGUAGE
PLAIN_WORDS = {"and", "at", "number", "line", "und", "Nummer", "Zeile"}
# A fixed speech rate for the figure of speech per turn.
CHARACTERS_A_SECOND = 15


def symbol_words():
    words, section = set(), None
    with open(SYMBOLS_DIC, encoding="utf-8") as dictionary:
        for line in dictionary:
            if re.match(r"\w+:$", line.strip()):
                section = line.strip()
                continue
            fields = line.rstrip("\n").split("\t")
            if section == "symbols:" and len(fields) >= 3 and fields[1] and fields[2] in ("none", "some", "most") \
                    and len(fields[0]) == 1 and unicodedata.category(fields[0]).startswith("P") \
                    and fields[1] not in PLAIN_WORDS:
                words.add(fields[1])
    return words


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
            # The speech module says a long text in sentences, a line each;
            # the server's symbol processing leaves spaces doubled.
            return " ".join(" ".join(line.split()) for line in spoken if line.strip())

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

ITEM = re.compile(where(r"(\d)", r"(\d)") + ", .*")


class Player:
    """Plays as a player who cannot see: on X11 with Orca's own keys (its
    flat review to a slot, the keypad's slash to click it), on Wayland, where
    Orca's review cannot read the screen, with the mouse at the slot."""

    def __init__(self, ear, window, left, top):
        self.ear, self.window, self.left, self.top = ear, window, left, top
        self.at = None  # the slot Orca's review is on, as (row, column) from 1
        self.presses = 0  # Orca's keys pressed since counted from
        self.last_item = ""  # what Orca said of the item the review last moved to
        self.clicks_beyond = 0  # clicks made beyond one a click of the player's
        self.orca = OrcaLog()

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
        row = re.search(where(r"(\d)", "1") + ",.*", found.group(0))
        self.at = (int(row.group(1)), 1) if row else None
        if row:
            self.last_item = row.group(0)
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

    def place(self, row, column):
        return (str(self.left + twips(240 + 480 * column + 247)), str(self.top + twips(240 + 480 * row + 247)))

    def click(self, row, column):
        """Clicks the slot; how many clicks were made for it."""
        x, y = self.place(row, column)
        if WAYLAND:
            xdotool("mousemove", x, y, "click", "1")
            return 1
        if MOUSE_REVIEW:
            # The pointer is moved to where the slot should be, and the click
            # waits until Orca has said that slot is under it.
            self.presses += 1
            xdotool("mousemove", x, y)
            self.ear.hear(where(row + 1, column + 1) + ", ", 10,
                          "the slot under the pointer, row %d, column %d" % (row + 1, column + 1))
            xdotool("click", "1")
            return 1
        self.reach(row + 1, column + 1)
        self.press("KP_Divide")
        clicks = self.orca.clicks()
        if CLICK_TWICE:
            # Once more, on the slot, as Orca 43 now and then does by itself
            # (Orca 48's press action leaves the pointer where it was).
            xdotool("mousemove", x, y, "click", "1")
            clicks += 1
        self.clicks_beyond += clicks - 1
        return clicks

    def keys(self, keys):
        xdotool("windowfocus", "--sync", self.window)
        xdotool("key", "--clearmodifiers", keys)


NEWS_LINE = re.compile("|".join((SLOT.pattern, PAIR, MISS)))


def slot_face(found):
    """The face of a slot line, as the pair, the miss and a review name it."""
    return CAPITALISED[found.group("face")]


class Board:
    """The board as the game has told it, line by line in the order told:
    which slot is up as the first of an attempt, the faces heard and not yet
    matched, and the pairs found. It follows the game, not the keys: Orca 43
    now and then clicks twice for one press, and the game then does what two
    clicks do."""

    def __init__(self, ear, player, at):
        self.ear, self.player, self.at = ear, player, at
        self.faces = {}  # (row, column) from 0 -> face told, while not matched
        self.matched = set()
        self.up = None  # the first slot of an attempt
        self.second = None  # the second, its pair or miss not yet told
        self.matches = 0
        self.turns = 0
        self.pressed = None
        self.answered = 0  # the slot lines told for the press
        self.twice = 0  # slots told turning again for one press
        self.first_of_game = True

    def cells(self):
        return [(row, column) for row in range(6) for column in range(7) if (row, column) not in self.matched]

    def follow(self):
        """Takes in every line the game has told since last time."""
        for found in NEWS_LINE.finditer(self.ear.text(), self.at):
            self.at = found.end()
            self.take(found)

    def take(self, found):
        if found.group("face"):
            cell, face = (int(found.group("row")) - 1, int(found.group("column")) - 1), slot_face(found)
            told = "row %d, column %d" % (cell[0] + 1, cell[1] + 1)
            if cell == self.pressed:
                if self.answered:
                    # The game did all that a click does, once more.
                    self.twice += 1
                    print("orca_game: Orca clicked twice for one press at %s" % told, flush=True)
                self.answered += 1
            else:
                raise Failed("the game told %s turning, the press was at %r: %r" % (told, self.pressed, found.group(0)))
            if cell in self.matched or cell == self.up or self.second is not None:
                raise Failed("the game told %s turning, which cannot turn now: %r" % (told, found.group(0)))
            if self.faces.get(cell, face) != face:
                raise Failed("%s was told as %r and as %r" % (told, self.faces[cell], face))
            self.faces[cell] = face
            if self.up is None:
                self.up = cell
            else:
                self.second = cell
        elif found.group("pair"):
            if self.second is None or not self.faces[self.up] == self.faces[self.second] == found.group("pair") \
                    or int(found.group("matches")) != self.matches + 1:
                raise Failed("a pair told that was not turned: %r" % found.group(0))
            self.matches += 1
            self.matched.update((self.up, self.second))
            del self.faces[self.up], self.faces[self.second]
            self.up = self.second = None
            self.turns += 1
        else:
            if self.second is None \
                    or (found.group("first"), found.group("second")) != (self.faces[self.up], self.faces[self.second]) \
                    or found.group("first") == found.group("second"):
                raise Failed("a miss told that was not turned: %r" % found.group(0))
            self.up = self.second = None
            self.turns += 1

    def wait(self, done, seconds, what):
        deadline = time.monotonic() + seconds
        while True:
            self.follow()
            if done():
                return
            if time.monotonic() > deadline:
                raise Failed("the game did not tell %s; after that Orca said: %r"
                             % (what, self.ear.text()[self.at:][-600:]))
            time.sleep(0.05)

    def pair_of(self, cell):
        return next((other for other, face in self.faces.items() if other != cell and face == self.faces[cell]), None)

    def choose(self):
        """The slot to turn next: the pair of what is up, or of what is known, or one not heard yet."""
        if self.up is not None:
            return self.pair_of(self.up) or next(cell for cell in self.cells() if cell not in self.faces)
        known = next((cell for cell in self.faces if self.pair_of(cell)), None)
        return known or next(cell for cell in self.cells() if cell not in self.faces)

    def press(self, cell, finish=None):
        """Turns a slot and hears what the game then told: its face, and the
        pair or the miss if it was the second. `finish` hears the end when
        the slot makes the last pair."""
        self.follow()
        start = self.at
        self.pressed, self.answered = cell, 0
        clicks = self.player.click(*cell)
        if self.first_of_game:
            self.ear.hear(words_of("Game clock started."), what="that the clock started")
            self.first_of_game = False
        # Each click tells what it does before the next key: the game says
        # nothing of a click on a slot that cannot turn, the one up or one
        # matched.
        for click in range(clicks):
            if click and (cell == self.up or cell in self.matched):
                continue
            told = self.answered
            self.wait(lambda: self.answered > told, 10, "the face of row %d, column %d" % (cell[0] + 1, cell[1] + 1))
            last = self.matches == 21 or (self.second == cell and self.matches == 20
                                          and self.faces[self.up] == self.faces[cell])
            if last:
                if finish:
                    finish(start)
                break
            self.wait(lambda: self.second is None, 5, "the pair or the miss")
        self.ear.at = max(self.ear.at, self.at)


class OrcaLog:
    """Orca's own log, read on as it grows: the clicks Orca made for a press."""

    def __init__(self):
        self.at = 0

    # What each Orca writes as it clicks. Orca 43 moves the pointer and clicks
    # its button, then, if its check that the pointer moved races with X,
    # does the slot's press action as well: two clicks. Orca 48 does the
    # press action, or else one click of the button, which it may try two
    # ways (AT-SPI's new call, then the old one), never both.
    CLICKED_43 = re.compile(r"EVENT SYNTHESIZER: (?:Generating b1c|\w+ on .* result: True)")
    ACTION_48 = re.compile(r"AXEventSynthesizer: ' \w+ ' on .* performed successfully")
    BUTTON_48 = re.compile(r"AXEventSynthesizer: Attempting to generate (?:new|legacy) mouse event")

    def clicks(self, seconds=10.0):
        """Waits for Orca to have handled a press of its click key; how many
        clicks it made for it, as Orca 43 or Orca 48 writes them."""
        deadline = time.monotonic() + seconds
        made = None
        button_48 = False
        while True:
            with open(DEBUG_LOG, "rb") as log:
                log.seek(self.at)
                chunk = log.read().decode("utf-8", "replace")
            complete = chunk[:chunk.rfind("\n") + 1]
            self.at += len(complete.encode("utf-8", "replace"))
            for line in complete.splitlines():
                if "Handler is " + ORCA["click"] in line:
                    made, button_48 = 0, False
                elif made is None:
                    continue
                elif self.CLICKED_43.search(line) or self.ACTION_48.search(line):
                    made += 1
                elif self.BUTTON_48.search(line) and not button_48:
                    made, button_48 = made + 1, True
                elif line.startswith("^^^^^ CONSUME ATSPI_KEY_PRESSED_EVENT"):
                    return made
            if time.monotonic() > deadline:
                raise Failed("Orca did not click for its click key")
            time.sleep(0.02)


def review_board(player):
    """Orca's flat review, begun afresh, line by line down to the board's last row."""
    player.press("KP_Subtract")
    player.ear.hear(re.escape(ORCA["entering"]), 10, "that flat review is on")
    player.review("KP_Home", orca_modifier=True)  # to the window's top left
    lines = []
    while not lines or not re.search(where(6, 1) + ",", lines[-1]):
        if len(lines) > 12:
            raise Failed("the review never reached the last row: %r" % lines)
        lines.append(player.review_line("KP_Page_Up" if lines else "KP_Up"))
    # Down a column, one row after the other: no line of anything else between them.
    first = next(i for i, line in enumerate(lines) if re.search(where(1, 1) + ",", line))
    rows = [re.search(where(r"(\d)", 1) + ",", line) for line in lines[first:]]
    if [int(row.group(1)) if row else None for row in rows] != [1, 2, 3, 4, 5, 6]:
        raise Failed("the review's lines are not the board's rows in order: %r" % lines[first:])
    return lines


def leave_review(player):
    player.press("KP_Subtract")
    player.ear.hear(re.escape(ORCA["leaving"]), 10, "that flat review is off")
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


NEWS = re.compile("|".join([SLOT.pattern] + [lead(line) for line in (
    "Pair, %1, %2 of 21.", "No match, %1, %2.", "Game clock started.", "Sneak preview for %1 seconds, every face up.",
    "Green light.", "Amber light.", "Red light.", "Preview over, every slot face down.",
    "New game, every slot face down.", "Level marker, %1.")]))


def lines_cut(debug_log):
    """The game's lines that Orca stopped saying within a second on a mouse
    button event, not a key or a move of the player's, from Orca's own log."""
    stamp = re.compile(r"(\d\d):(\d\d):(\d\d\.\d+) - (.*)")
    # What Orca is handling: "vvvvv PROCESS OBJECT EVENT mouse:button:1p vvvvv"
    # in Orca 43, "vvvvv START PRIORITY-4 OBJECT EVENT MOUSE:BUTTON:1P (queue
    # size: 0) vvvvv" in Orca 48.
    handling = re.compile(r"vvvvv (?:PROCESS|START PRIORITY-\d) (.*?)(?: \(queue size: \d+\))? vvvvv")
    cut, said, cause = [], None, ""
    with open(debug_log, errors="replace") as log:
        for line in log:
            found = handling.match(line)
            if found:
                cause = found.group(1).lower()
                continue
            found = stamp.match(line)
            if not found:
                continue
            at = int(found.group(1)) * 3600 + int(found.group(2)) * 60 + float(found.group(3))
            what = found.group(4)
            if what.startswith("SPEECH OUTPUT: '") and NEWS.match(what[len("SPEECH OUTPUT: '"):]):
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
    language = os.environ.get("TAVRIN_GAME_LANGUAGE")
    game = subprocess.Popen([EXECUTABLE], stdout=log, stderr=subprocess.STDOUT,
                            env=dict(os.environ, LANGUAGE=language) if language else None)
    try:
        ear.hear(words_of("Tavrin Match Game", "TavInit") + " " + FRAME, 20, "the title window as its words")
        # The credit line as it is heard, with its word for the "&" it shows.
        ear.hear(words_of("Drawn and written by the Tavrin team, 2026", "TavInit"), 10, "the credit line")
        ear.hear(words_of("Tavrin") + " " + FRAME, 10, "the game window")
        window, left, top = game_window(game.pid)
        player = Player(ear, window, left, top)

        # The preview, with a flat review begun while every face is up.
        player.keys("alt+" + WORDS.access_key(tr("Tavrin", "&Tease")))
        ear.hear(pattern(tr("Tavrin", "Sneak preview for %1 seconds, every face up."), r"34 ?%s5" % DECIMAL), 10,
                 "the preview and its length")
        ear.hear(words_of("Green light."), 10, "the green light")
        faces_seen = set()
        if not WAYLAND and not MOUSE_REVIEW:
            during = review_board(player)
            for line in during:
                faces_seen.update(re.findall(where() + ", (%s)\\b" % FACE, line.strip()))
            if not faces_seen:
                raise Failed("flat review in the preview read no face: %r" % during)
            leave_review(player)
        ear.hear(words_of("Amber light."), 25, "the amber light")
        ear.hear(words_of("Red light."), 10, "the red light")
        ear.hear(words_of("Preview over, every slot face down."), 20, "the end of the preview")
        if not WAYLAND and not MOUSE_REVIEW:
            # Orca's review, begun afresh, reads the board as it is now.
            reviewed = " ".join(review_board(player))
            if tr("Tavrin", "face down") not in reviewed:
                raise Failed("flat review after the preview read no slot: %r" % reviewed)
            for face in faces_seen:
                if re.search(where() + ", %s\\b" % re.escape(face), reviewed):
                    raise Failed("flat review after the preview still reads %r: %r" % (face, reviewed))
        ear.at = len(ear.text())
        played_from = ear.at
        player.presses = 0

        # The game, by ear.
        board = Board(ear, player, ear.at)

        seconds = None
        score = None

        def finish(start):
            nonlocal seconds, score
            # The end first, as the box comes up: the box's name, which Orca
            # says with its role before anything else of it, so that a player
            # who presses on at once has heard it. Then all of the end again,
            # with the box, before it is closed: its button tells the last
            # face, the pair, the seconds, the score and the rating. The
            # seconds twice, and no more.
            ear.at = start
            news = ear.hear(ALERT + " " + pattern(tr("Tavrin", "%1 seconds. Score %2. %3"), SECONDS, r"(\d+)", RATING), 15,
                            "the seconds, the score and the rating first, as the completion message comes up")
            over = ear.hear(pattern(tr("Tavrin", "Pair, %1, %2 of 21."), "(?:%s)" % FACE, "21") + " "
                            + pattern(tr("Tavrin", "Game over in %1 seconds. Score %2. %3"), SECONDS, r"(\d+)", RATING), 15, "the pair, the seconds, the score and the rating with the completion message")
            if news.groups() != over.groups():
                raise Failed("the end told first as %r, then as %r" % (news.group(0), over.group(0)))
            seconds = over.group(1).replace(" ", "").replace(tr("Numbers", ".", "decimal separator"), ".")
            score = int(over.group(2))
            if ear.text()[start:ear.at].count(over.group(1)) != 2:
                raise Failed("the seconds were not said twice: %r" % ear.text()[start:ear.at])
            board.wait(lambda: board.matches == 21, 5, "the last pair")
            xdotool("key", "Return")  # OK, the box's focused button: the window in front has the keys

        while board.matches < 21:
            board.follow()
            board.press(board.choose(), finish)
        turns = board.turns
        keys_per_turn = player.presses / turns

        # The score is 60001 over the time unrounded, the seconds said are
        # to the hundredth: near 22 s that alone moves it by more than one.
        said = float(seconds)
        if not int(60001 / (said + 0.005) + 0.5) <= score <= int(60001 / (said - 0.005) + 0.5):
            raise Failed("score %d after %s seconds" % (score, seconds))
        played_to = ear.at
        twice = board.twice

        # Back at the game window once Orca has it so: Orca drops what it has
        # not yet said when a window change floods it. Orca 43 says the window
        # as it comes back; Orca 48, its focus events queued in another order,
        # may say nothing, so the player asks "where am I" until Orca names it
        # (its answers that still name the box, which tell the end again as
        # the button's description, are left out of the check below).
        asked_at = ear.at
        deadline = time.monotonic() + 10
        while player.review("KP_Enter", "(?P<window>%s %s)|%s %s" % (words_of("Tavrin"), FRAME, words_of("OK", "QtRuntime"), BUTTON),
                            "where am I naming the game window or the box").group("window") is None:
            if time.monotonic() > deadline:
                raise Failed("where am I never named the game window after the completion message")
            time.sleep(0.5)
        back_at = ear.at
        player.keys("alt+" + WORDS.access_key(tr("Tavrin", "&Restart")))
        ear.hear(words_of("New game, every slot face down."), 10, "the Restart")
        after_box = ear.text()[played_to:asked_at] + " " + ear.text()[back_at:ear.at]
        if tr("Tavrin", "Game over in %1 seconds. Score %2. %3").split("%")[0].strip() in after_box:
            raise Failed("the end was told again after the box: %r" % after_box)
        if not WAYLAND:
            # With the focus on a button of Tab's, a turn and its news move it
            # nowhere, and "where am I" names that button.
            exit_name = WORDS.shown(tr("Tavrin", "E&xit"))
            buttons = "|".join(re.escape(WORDS.shown(tr("Tavrin", text))) for text in ("&Tease", "&Restart", "E&xit"))
            for _ in range(4):
                player.keys("Tab")
                if ear.hear("(%s) %s" % (buttons, BUTTON), 10, "a button taking the focus").group(1) == exit_name:
                    break
            else:
                raise Failed("Tab never reached Exit")
            watch = FocusWatch()
            if not MOUSE_REVIEW:
                # The new deal as it is: no slot still matched from the old one.
                matched = tr("Tavrin", "%1, %2, matched").split("%2")[-1]
                stale = [line for line in review_board(player) if matched in line]
                if stale:
                    raise Failed("after the Restart the review still reads a pair: %r" % stale)
            board = Board(ear, player, ear.at)
            board.press((0, 0))
            board.press((0, 1))
            player.press("KP_Enter")
            ear.hear("%s %s" % (re.escape(exit_name), BUTTON), 10, "where am I naming the focused button")
            moved = [event for event in watch.stop()
                     if not (event[2] in ("push button", "button") and event[3] == exit_name)]
            if moved:
                raise Failed("a turn told AT-SPI of a focus elsewhere: %r" % moved)
            # A line cut short can be heard again on any Orca: the slot it
            # named stays up until the next click, and reads as it is to a
            # review begun afresh, or under the pointer.
            board.follow()
            while board.up is None:
                board.press(next(cell for cell in board.cells() if cell not in board.faces))
            row, column = board.up
            face = board.faces[board.up]
            twice += board.twice
            if MOUSE_REVIEW:
                away = (0, 1) if board.up == (0, 0) else (0, 0)
                xdotool("mousemove", *player.place(*away))
                ear.hear(where(away[0] + 1, away[1] + 1) + ", ", 10, "the slot the pointer went to")
                xdotool("mousemove", *player.place(row, column))
                # Orca 43 ends what it says with a full stop, Orca 48 not.
                again = ear.hear(where(row + 1, column + 1) + ", (%s)" % FACE, 10,
                                 "the slot just turned, under the pointer").group(1)
            else:
                leave_review(player)
                review_board(player)
                player.reach(row + 1, column + 1)
                again = re.match(where() + ", (%s)" % FACE, player.last_item).group(1)
            if again.strip() != face:
                raise Failed("the slot just turned does not read as %r, but %r" % (face, again))
        print("%s per turn: %.1f (%d turns)"
              % ("Pointer moves" if MOUSE_REVIEW else "Keys of Orca's", keys_per_turn, turns))
        # Orca's own log is the one witness of a line cut short: the file
        # the speech goes to has it whole.
        cut = lines_cut(DEBUG_LOG) if os.path.exists(DEBUG_LOG) else []
        print("Lines Orca cut short by itself: %d%s" % (len(cut), "".join("\n  " + line for line in cut)))
        # A slot told turning again for one press is a click of Orca's own
        # (or, asked for, of the test's), never one the game made up.
        print("orca_game: clicks beyond one a press: %d%s; slots told turning again for one: %d"
              % (player.clicks_beyond, " (the test's own among them)" if CLICK_TWICE else "", twice))

        # After the preview, a face is named only as it turns, as a pair, or
        # as a miss: of those the flat review read, or, on Wayland, of all
        # those heard.
        faces_seen = faces_seen or set(slot_face(found) for found in SLOT.finditer(ear.text()))
        told = ear.text()[played_from:played_to]
        news = [found.group(0) for found in NEWS_LINE.finditer(told)]
        speech = sum(len(line) + 1 for line in news) / turns
        print("The game's speech per turn: %.1f characters, %.1f s at %d characters a second"
              % (speech, speech / CHARACTERS_A_SECOND, CHARACTERS_A_SECOND))
        # What the player heard holds no word of the server's for a mark:
        # neither in the lines the game tells nor in the texts the window
        # shows, which Orca's review reads (the captions, the clock, the
        # hints, the final score).
        symbols = re.compile(r"\b(%s)\b" % "|".join(re.escape(word) for word in sorted(symbol_words())), re.I)
        everything = ear.text()
        heard = symbols.search(everything)
        if heard:
            raise Failed("a mark was said as %r: %r"
                         % (heard.group(0), everything[max(0, heard.start() - 80):heard.end() + 20]))
        rest = re.sub("|".join((SLOT.pattern, PAIR, MISS)), "", told)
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
