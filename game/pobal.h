// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

inline constexpr int SlotCount = 42;    // slot indexes 1..42
inline constexpr int PictureCount = 21; // picture numbers 1..21
inline const QString MatchedMarker = QStringLiteral("***");

// The state the game's procedures share for the whole run: the board, the
// attempt in progress, the deal count and the beep switch. Entry 0 of the
// board arrays is unused, so that slot i is entry i.
struct POBAL {
    std::array<qint16, SlotCount + 1> PieceNumber{};
    std::array<QString, SlotCount + 1> PieceKey;
    qint64 GameCount = 0;

    qint16 ClickPhase = 0;
    qint16 FirstSlot = 0;
    qint16 SecondSlot = 0;
    bool NoBeep = false;
};
