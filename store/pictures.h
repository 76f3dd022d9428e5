// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringView>
#include <QtGlobal>

// Every picture of the game, compiled in, and the list they come from.
namespace Pictures {

// How a picture meets the back colour of the box that shows it.
enum class Ground {
    Around,     // transparent all around the subject
    Corners,    // a disc or rounded shape: only the corners outside it are transparent
    Fills,      // no transparent pixel at all
    CutCorners, // a square whose three pixels at each corner are transparent
};

// One line of store/art/pictures.tsv.
struct Entry {
    const char* name; // its XPM file in store/art, without ".xpm"
    Ground ground;
    const char* spokenName;  // what a screen reader says it shows, in English
    const char* description; // the note at the head of its XPM file
};

// Every picture, in the order of the list; the faces are face01 to face21.
inline constexpr Entry Manifest[] = {
#include "store/picture_manifest.inc"
};

// Any picture of the list by its name, or a null image for a name not listed.
QImage Image(QStringView name);
QPixmap Named(QStringView name);

// Face n = 1..21, a picture a pair of slots holds; null for any other n.
QPixmap Face(int n);
// Level marker k = 0..2, which shows how short the preview has grown.
QPixmap LevelMarker(int k);

QPixmap ApplicationIcon();
QPixmap GoLight();
QPixmap CautionLight();
QPixmap StopLight();

// What face n = 1..21 shows, in a word or two, for players who cannot see
// it; empty for anything else, the blank back 0 included.
QString SpokenName(int n);
// What the picture shows in the player's language.
QString SpokenName(const Entry& picture);

// The sizes the application icon comes in, in pixels.
inline constexpr int ApplicationIconSizes[] = {
#include "store/icon_sizes.inc"
};
// The application icon `pixels` wide: redrawn by hand at 16 and 48, where no
// whole factor of the 32 by 32 drawing would do; at any multiple of 32, that
// drawing enlarged by the whole factor, each of its pixels a clean square.
// A null image for any other size.
QImage ApplicationIconImage(int pixels);
// Every size of it, so that no title bar or task bar has to scale it. Drawn
// once, at the first call.
QIcon WindowIcon();
} // namespace Pictures
