#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Screenshots of the real game in one language, to look at: the title
window, the board, a sneak preview, the message at the end and the finished
game. The game is played through AT-SPI: the preview tells where each face
lies, and each pair is then clicked. Run on a display stack of its own:

  bash tests/e2e/stack.sh x11-wm own-bus /usr/bin/python3 tools/language_shots.py \\
      <tavrin> <language> <folder>

The shots are <folder>/<language>-{title,board,preview,message,end}.png.
With TAVRIN_E2E_LOCAL_TIME=22:58 the game's clock starts at 22:58 of the
local day (libfaketime).
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "language"))
from catalogue import Catalogue, fill  # noqa: E402
from e2e_language import (Atspi, Told, application, click, faces_shown, find, wait_for,  # noqa: E402
                          wall_clock_at, windows)
import re  # noqa: E402


def shot(folder, language, what):
    time.sleep(0.4)
    subprocess.run(["import", "-window", "root", os.path.join(folder, "%s-%s.png" % (language, what))], check=True)


def main():
    program, language, folder = sys.argv[1:4]
    words = Catalogue(language)
    tr = words.tr
    environment = dict(os.environ, LANGUAGE=language, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    if os.environ.get("TAVRIN_E2E_LOCAL_TIME"):
        wall_clock_at(environment, os.environ["TAVRIN_E2E_LOCAL_TIME"])
    game = subprocess.Popen([program], env=environment)
    try:
        app = wait_for("game on the accessibility bus", application)
        title = wait_for("title window", lambda: find(app, named=tr("TavInit", "Tavrin Match Game")))
        shot(folder, language, "title")
        click(wait_for("icon", lambda: find(title, Atspi.Role.IMAGE, tr("TavInit", "Tavrin", "icon"))))
        tease = words.shown(tr("Tavrin", "&Tease"))
        board = wait_for("game window", lambda: next(
            (w for w in windows(app) if find(w, Atspi.Role.PUSH_BUTTON, tease)), None))
        # The hint line over a slot, then the board.
        first = find(board, named=fill(tr("Tavrin", "%1, %2"), words.where(1, 1), tr("Tavrin", "face down")))
        box = first.get_extents(Atspi.CoordType.SCREEN)
        subprocess.run(["xdotool", "mousemove", "--sync", str(box.x + 5), str(box.y + 5)], check=True)
        shot(folder, language, "board")
        told = Told(board)
        click(find(board, Atspi.Role.PUSH_BUTTON, tease))
        time.sleep(1.5)
        shot(folder, language, "preview")
        pairs = [slots for _, slots in faces_shown(board, words)]
        if len(pairs) != 21:
            raise SystemExit("language_shots: %d pairs read in the preview" % len(pairs))
        told.wait(re.escape(tr("Tavrin", "Preview over, every slot face down.")), seconds=60)
        for first, second in pairs:
            click(first)
            click(second)
            time.sleep(0.7)
        time.sleep(1.5)
        shot(folder, language, "message")
        subprocess.run(["xdotool", "key", "Return"], check=True)
        time.sleep(1)
        shot(folder, language, "end")
        return 0
    finally:
        game.kill()
        game.wait()


if __name__ == "__main__":
    sys.exit(main())
