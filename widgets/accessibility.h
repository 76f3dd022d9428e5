// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What assistive technology sees of the kit: a Form reads as a window named
// by its accessible name; a PictureBox as a graphic (read as its readAs
// where set) that a screen reader can press where it takes clicks; a Caption
// as static text, its shadow copy as not visible; an Announcer as a status
// bar whose lines are notifications. Installed once, before the first window
// is made, by whoever makes the windows.
void InstallAccessibleInterfaces();
