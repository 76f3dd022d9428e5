#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every text the game speaks, in English and in each catalogue, said through
a speech server of the test's own that processes symbols as Debian's does as
installed, at Orca's default punctuation level: no word may come out that
the text did not hold (a colon read out as "colon", a semicolon as "semi").

Usage: spoken_symbols.py <translations folder> [<installed speechd.conf>]
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "language"))
from catalogue import Catalogue  # noqa: E402

# Orca's default punctuation level, "most", as it asks speech-dispatcher.
PUNCTUATION = "most"
# What the game never speaks on its own: the lines on standard error, the
# decimal separator (said within a number), the clock's pattern and its
# marks (a time is said as numbers), and what it shows, left as it stands:
# the hint line, the captions and the credit line.
UNSPOKEN_CONTEXTS = {"main", "Numbers", "Clock"}
VISIBLE_ONLY = {
    "Start Time:", "Stop Time:", "Score:", "Drawn && written by the Tavrin team, 2026",
    "Welcome to Tavrin", "Click to Reveal Piece : Two alike=1 Match", "Sneak Preview of Game Pieces",
    "Preview lasts while Light is Visible", "Stop this Game and Reset Pieces", "Leave This Program",
    "Game Began at This Time", "Game was Completed at This Time", "Matches or The Final Score (DBL click=No Beep)",
}
WORD = re.compile(r"\w+")


def spoken_texts(catalogue):
    """(source, translation) of each spoken text of a Qt Linguist file, its
    placeholders filled with numbers and its access key taken out."""
    texts = []
    for context in ElementTree.parse(catalogue).getroot().iter("context"):
        if context.findtext("name") in UNSPOKEN_CONTEXTS:
            continue
        for message in context.iter("message"):
            source = message.findtext("source")
            if source in VISIBLE_ONLY:
                continue
            forms = [form.text or "" for form in message.iter("numerusform")]
            for translation in forms or [message.findtext("translation")]:
                texts.append(tuple(fill(text) for text in (source, translation or source)))
    return texts


def fill(text):
    text = re.sub(r"%(\d)", lambda number: str(int(number.group(1)) * 7), text).replace("%n", "22")
    # A button is named without its key, and without the brackets that
    # Japanese and Chinese set it in.
    return Catalogue.shown(text).replace(" - ", " ")


def speech_code(language):
    return language.replace("_", "-").lower()


def installed_symbols(conf):
    with open(conf, encoding="utf-8") as installed:
        return [line.strip() for line in installed if re.match(r"\s*Symbols", line)]


class Server:
    """speech-dispatcher with a module that appends each text it is given to
    a file, after the server's own processing."""

    def __init__(self, folder, symbols, languages):
        self.folder = folder
        self.spoken = os.path.join(folder, "spoken.txt")
        open(self.spoken, "w").close()
        os.makedirs(os.path.join(folder, "conf", "modules"))
        # Its own runtime folder: another server's pid file there would stop it.
        with open(os.path.join(folder, "conf", "speechd.conf"), "w") as conf:
            conf.write('LogLevel 3\nLogDir "%s"\nAddModule "written" "sd_generic" "written.conf"\n'
                       'DefaultModule written\nDefaultLanguage "en"\nAudioOutputMethod "alsa"\n'
                       'AudioALSADevice "null"\n%s\n' % (folder, "\n".join(symbols)))
        with open(os.path.join(folder, "conf", "modules", "written.conf"), "w") as module:
            module.write("GenericExecuteSynth \"printf '%%s\\\\n' '$DATA' >> %s\"\n" % self.spoken)
            for language in languages:
                module.write('GenericLanguage "%s" "%s" "utf-8"\nAddVoice "%s" "MALE1" "%s"\n' % ((language,) * 4))
        self.socket = os.path.join(folder, "speechd.sock")
        self.process = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", os.path.join(folder, "conf"),
             "--socket-path", self.socket, "--log-dir", folder],
            stdout=subprocess.DEVNULL, env=dict(os.environ, XDG_RUNTIME_DIR=folder))
        deadline = time.monotonic() + 10
        while not os.path.exists(self.socket):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise SystemExit("spoken_symbols: speech-dispatcher did not start")
            time.sleep(0.05)

    def say(self, language, text):
        with open(self.spoken, encoding="utf-8") as before:
            at = len(before.read())
        subprocess.run(["spd-say", "-w", "-l", speech_code(language), "-m", PUNCTUATION, text], check=True,
                       env=dict(os.environ, SPEECHD_ADDRESS="unix_socket:" + self.socket))
        with open(self.spoken, encoding="utf-8") as after:
            return " ".join(after.read()[at:].split())

    def stop(self):
        self.process.terminate()
        self.process.wait(5)


def main():
    translations = sys.argv[1]
    symbols = installed_symbols(sys.argv[2] if len(sys.argv) > 2 else "/etc/speech-dispatcher/speechd.conf")
    if not any(line.startswith("SymbolsPreprocFile") for line in symbols):
        raise SystemExit("spoken_symbols: the installed speechd.conf names no symbol dictionary")
    catalogues = sorted(glob.glob(os.path.join(translations, "tavrin_*.ts")))
    languages = [re.search(r"tavrin_(\w+)\.ts$", path).group(1) for path in catalogues]
    lines = {"en": sorted({source for source, _ in spoken_texts(catalogues[0])})}
    for language, catalogue in zip(languages, catalogues):
        lines[language] = sorted({translation for _, translation in spoken_texts(catalogue)})
    folder = tempfile.mkdtemp(prefix="spoken-symbols-")
    server = None
    faults = []
    try:
        # speech-dispatcher's language codes, as it matches them: pt-br, zh-cn.
        server = Server(folder, symbols, ["en"] + [speech_code(language) for language in languages])
        for language, texts in lines.items():
            for text in texts:
                said = server.say(language, text)
                meant = {word.casefold() for word in WORD.findall(text)}
                extra = [word for word in WORD.findall(said) if word.casefold() not in meant]
                if extra:
                    faults.append("%s: %r is said %r (%s)" % (language, text, said, ", ".join(extra)))
            print("spoken_symbols: %s, %d texts" % (language, len(texts)))
    finally:
        if server:
            server.stop()
        shutil.rmtree(folder)
    for fault in faults:
        print(fault)
    if faults:
        raise SystemExit("spoken_symbols: %d texts come out with words they did not mean" % len(faults))


if __name__ == "__main__":
    main()
