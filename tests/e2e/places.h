// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where things are on the client areas of the two windows, in pixels, from
// the layout's numbers in twips.

#include "widgets/look.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace places {

inline const QSize TitleSize(Twips(5190), Twips(3720));
inline const QSize GameSize(Twips(7305), Twips(4950));

// The title window: the two icon boxes and the block of three words.
inline const QRect LeftIcon = TwipsRect(480, 1560, 510, 510);
inline const QRect RightIcon = TwipsRect(4200, 1560, 510, 510);
inline const QRect TitleWords = TwipsRect(1515, 750, 2250, 2250 + 645 - 750);

// The game window.
constexpr int SlotCount = 42;
constexpr int PairCount = 21;
constexpr int SlotSize = 495;
constexpr int SlotPitch = 480;
constexpr int BoardEdge = 240;
// Outer border lines included.
inline const QRect Board = TwipsRect(BoardEdge, BoardEdge, 6 * SlotPitch + SlotSize, 5 * SlotPitch + SlotSize);
inline const QRect LightSquare = TwipsRect(3960, 240, 480, 480);
inline const QRect TeaseButton = TwipsRect(2520, 3600, 1125, 375);
inline const QRect StartLabel = TwipsRect(5055, 480, 1815, 375);
inline const QRect StopLabel = TwipsRect(5040, 1320, 1815, 375);
inline const QRect ScoreLabel = TwipsRect(5055, 2160, 1815, 375);
inline const int FinalScoreHeight = Twips(960);
inline const QRect ExitButton = TwipsRect(5280, 3600, 1215, 375);
// The hint line's band under the buttons, left of the Exit button's column,
// where a pointer over Exit never hangs.
inline const QRect HintLine = TwipsRect(0, 4130, 5040, 395);
// Left of the labels' column and above the buttons' row: the bare surface
// round the board.
inline const QRect AroundBoard(0, 0, Twips(5040), Twips(3600));

// A slot's whole cell; blocks of seven consecutive slots fill the rows in
// the order 1, 3, 2, 4, 6, 5, top down.
inline QRect CellOf(int slot)
{
    static constexpr int rowOfBlock[] = {0, 2, 1, 3, 5, 4};
    if (slot < 1 || slot > SlotCount)
        return {};
    const int column = (slot - 1) % 7, row = rowOfBlock[(slot - 1) / 7];
    return TwipsRect(BoardEdge + SlotPitch * column, BoardEdge + SlotPitch * row, SlotSize, SlotSize);
}

// Inside the border; a face's last row and column lie under the border.
inline QRect InteriorOf(int slot)
{
    return CellOf(slot).adjusted(1, 1, -1, -1);
}

inline QPoint CentreOf(int slot)
{
    return CellOf(slot).topLeft() + QPoint(16, 16);
}

} // namespace places
