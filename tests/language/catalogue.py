# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's words in one language, read from its Qt Linguist file, so that
a test of the real program expects what the catalogue says and not a copy
of it."""

import os
import re
import xml.etree.ElementTree as ElementTree


def fill(text, *arguments):
    """%1, %2, ... filled in one pass, as QString::arg would."""
    return re.sub(r"%([1-9])", lambda m: str(arguments[int(m.group(1)) - 1]), text)


def pattern(text, *groups):
    """A regular expression of a text, its %1, %2, ... standing for the
    expressions given."""
    parts = re.split(r"(%[1-9])", text)
    return "".join(groups[int(part[1]) - 1] if re.fullmatch(r"%[1-9]", part) else re.escape(part) for part in parts)


class Catalogue:
    def __init__(self, language, folder=None):
        folder = folder or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "translations")
        self.language = language
        self.texts = {}
        # English is the source text itself, read from the template.
        english = language == "en"
        root = ElementTree.parse(os.path.join(folder, "tavrin.ts" if english else "tavrin_%s.ts" % language)).getroot()
        for context in root.iter("context"):
            for message in context.iter("message"):
                key = (context.findtext("name"), message.findtext("source"), message.findtext("comment"))
                forms = [form.text or "" for form in message.iter("numerusform")]
                if english:
                    forms = [key[1]]
                self.texts[key] = forms or [message.findtext("translation") or ""]

    def tr(self, context, source, disambiguation=None):
        """The translation; of a count's forms, the first."""
        return self.texts[(context, source, disambiguation)][0]

    def decimal(self, whole, fraction):
        return "%d%s%s" % (whole, self.tr("Numbers", ".", "decimal separator"), fraction)

    @staticmethod
    def shown(text):
        """A button's text as assistive technology names it, its access
        key's mark taken out, and a bracketed key with it ("やり直し(&R)")."""
        return re.sub(r"&(.)", r"\1", re.sub(r"\s*[(\uff08]&[^&][)\uff09]\s*$", "", text))

    @staticmethod
    def access_key(text):
        found = re.search(r"&([^&])", text)
        return found.group(1).lower() if found else None

    def heading(self, source):
        """A heading as a screen reader hears it, its closing colon gone."""
        return re.sub(r"[\s\u00a0\u202f]*[:\uff1a][\s\u00a0\u202f]*$", "", self.tr("Tavrin", source)).strip()

    def field(self, heading, value):
        """A box as a screen reader reads it, with the heading over it
        ("Start Time, 10 58 37 PM")."""
        return fill(self.tr("Tavrin", "%1, %2", "a heading and its value"), self.heading(heading), value.strip())

    def where(self, row, column):
        place = fill(self.tr("Tavrin", "row %1, column %2"), row, column)
        return place[:1].upper() + place[1:]

    def where_pattern(self):
        """A slot's place as a regular expression, any row and column."""
        return re.escape(self.where(1, 1)).replace("1", r"\d")
