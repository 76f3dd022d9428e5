// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/game.h"

#include <utility>
#include <vector>

// The pairs of the board as dealt: for each picture number, its two slots.
inline std::vector<std::pair<qint16, qint16>> PairsOf(const POBAL& pobal)
{
    std::vector<std::pair<qint16, qint16>> pairs(PictureCount + 1, {0, 0});
    for (qint16 i = 1; i <= SlotCount; ++i) {
        auto& pair = pairs[static_cast<size_t>(pobal.PieceNumber[i])];
        (pair.first == 0 ? pair.first : pair.second) = i;
    }
    pairs.erase(pairs.begin());
    return pairs;
}

// A slot holding another picture than `slot`.
inline qint16 OtherThan(const POBAL& pobal, qint16 slot)
{
    for (qint16 i = 1; i <= SlotCount; ++i)
        if (pobal.PieceNumber[i] != pobal.PieceNumber[slot])
            return i;
    return 0;
}
