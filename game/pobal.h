// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

inline constexpr int SlotCount = 42;    // slot indexes 1..42
inline constexpr int PictureCount = 21; // picture numbers 1..21
inline const QString MatchedMarker = QStringLiteral("***");

// POBAL, the state the game's procedures share for the whole run: the
// board, the attempt in progress, the deal count and the beep switch. Entry
// 0 of the board arrays is unused, so that slot i is entry i.
struct POBAL {
    std::array<qint16, SlotCount + 1> PieceNumber{}; // the picture number 1..21 each slot holds
    std::array<QString, SlotCount + 1> PieceKey;     // what pairs two slots; MatchedMarker once paired
    qint64 GameCount = 0;                            // deals so far in this run

    qint16 ClickPhase = 0; // 1 while the first slot of an attempt is face up
    qint16 FirstSlot = 0;  // the attempt's slots, 0 for none
    qint16 SecondSlot = 0;
    bool NoBeep = false; // set by a double click on the score, for the rest of the run
};
