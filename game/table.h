// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

#include <variant>

// What the rules may change on the game window. The window implements it; the
// rules' tests use a recording one.

enum class ValueLabel { Label1, Label2, Label3 }; // start time, stop time, score
enum class Hideable { TEASER, GOL, CAU, STP };    // the Tease button and the three lights

// What the player has just seen happen, for assistive technology to put into
// words: the rules tell what, the window how it reads.
namespace Happening {
struct FaceUp { // a face turned up by a click
    int slot;
    int picture;
};
struct Pair { // the two faces up make a pair
    int picture;
    int matches;
};
struct Miss { // the two faces up differ, and turn down
    int first;
    int second; // picture numbers, in the order they were turned
};
struct ClockStarted {};
struct PreviewStarted {
    double seconds;
};
struct LightChanged {
    Hideable light; // GOL, CAU or STP
};
struct PreviewOver {};
struct NewGame {};
struct GameOver {
    QString seconds; // as the message told them
    qint16 score;
    QString rating;
};
} // namespace Happening
using News = std::variant<Happening::FaceUp, Happening::Pair, Happening::Miss, Happening::ClockStarted,
                          Happening::PreviewStarted, Happening::LightChanged, Happening::PreviewOver,
                          Happening::NewGame, Happening::GameOver>;

class Table {
public:
    virtual ~Table() = default;

    // Creates the hidden picture store once; the pictures below come from it.
    virtual void loadPictureStore() = 0;
    // Tav1(slot) takes the picture of Tav2(picture); 0 turns the slot face down.
    virtual void showPicture(int slot, int picture) = 0;
    // Puts the slot on the screen now, without running any event.
    virtual void repaintSlot(int slot) = 0;
    virtual void enableSlot(int slot, bool enabled) = 0;
    virtual void setLabelText(ValueLabel label, const QString& text) = 0;
    virtual void setScoreHeight(int twips) = 0;
    virtual void showControl(Hideable control, bool visible) = 0;
    virtual void enableRestart() = 0;
    // TZ takes the picture of TS(marker).
    virtual void showLevelMarker(int marker) = 0;
    // Tells what the player has just seen happen; nothing changes on screen.
    virtual void tell(const News& news) = 0;
};
