// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What assistive technology sees of the kit: a Form reads as a window named
// by its accessible name; a PictureBox as a graphic (read as its readAs
// where set) that a screen reader can press where it takes clicks; a Caption
// as static text, its shadow copy as not visible, and a heading that its
// value reads not at all (a point on it finds the value); an Announcer as a
// status bar whose lines are notifications. Installed once, before the first window
// is made, by whoever makes the windows.
void InstallAccessibleInterfaces();

class QString;

// A shown text as a screen reader should hear it, every word kept: a speech
// server reads most marks out as words ("colon", "dash", "left paren"), so
// the marks that only set words apart become commas or go. A caption's
// closing colon goes ("Start Time:"), the colons of a time of day become
// spaces ("10 58 58 PM"), a colon or dash between words and a bracketed
// aside become a comma (" 157, Poor...", "Final Score, DBL click=No Beep").
QString ForTheEar(const QString& shown);

// A button's text as its name, without its access key's mark: "&Restart"
// is "Restart", and Japanese and Chinese "やり直し(&R)" is "やり直し", the
// bracketed letter being the key alone, which a speech server would read
// out with its brackets. "&&" is a plain "&".
QString WithoutAccessKey(const QString& text);
