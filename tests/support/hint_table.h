// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/tavrin.h"

#include <QString>
#include <QWidget>

#include <array>

// Which controls of the game window have a hint, how a test reaches each one
// and its hint handler, and what the hint line must then read. The texts are
// written out here as the player must see them, not taken from the window, so
// that a changed text fails the tests that use this table.
namespace HintTable {

// The hint line's text when the window opens, before any hint handler ran.
inline const QString Welcome = QStringLiteral("Welcome to Tavrin");

// A control of the window; `slot` picks one of the board's, 1..42, and the
// others ignore it.
using FindControl = QWidget*(Tavrin& window, int slot);
using Find = FindControl*;

struct Row {
    const char* name;
    bool board; // one control per slot
    Find control;
    void (*move)(Tavrin& window, int slot); // the hint handler, called directly
    QString text;                           // the empty text blanks the line
};

// The board comes first, the window's bare surface last.
inline const std::array<Row, 9> Rows{{
    {"slot", true, [](Tavrin& w, int slot) -> QWidget* { return w.Tav1[static_cast<size_t>(slot)]; },
     [](Tavrin& w, int slot) { w.Tav1_MouseMove(static_cast<qint16>(slot)); },
     QStringLiteral("Click to Reveal Piece : Two alike=1 Match")},
    {"Tease", false, [](Tavrin& w, int) -> QWidget* { return w.TEASER; }, [](Tavrin& w, int) { w.TEASER_MouseMove(); },
     QStringLiteral("Sneak Preview of Game Pieces")},
    {"stop light", false, [](Tavrin& w, int) -> QWidget* { return w.STP; }, [](Tavrin& w, int) { w.STP_MouseMove(); },
     QStringLiteral("Preview lasts while Light is Visible")},
    {"Restart", false, [](Tavrin& w, int) -> QWidget* { return w.Command1; },
     [](Tavrin& w, int) { w.Command1_MouseMove(); }, QStringLiteral("Stop this Game and Reset Pieces")},
    {"Exit", false, [](Tavrin& w, int) -> QWidget* { return w.Command2; },
     [](Tavrin& w, int) { w.Command2_MouseMove(); }, QStringLiteral("Leave This Program")},
    {"start time", false, [](Tavrin& w, int) -> QWidget* { return w.Label1; },
     [](Tavrin& w, int) { w.Label1_MouseMove(); }, QStringLiteral("Game Began at This Time")},
    {"stop time", false, [](Tavrin& w, int) -> QWidget* { return w.Label2; },
     [](Tavrin& w, int) { w.Label2_MouseMove(); }, QStringLiteral("Game was Completed at This Time")},
    {"score", false, [](Tavrin& w, int) -> QWidget* { return w.Label3; }, [](Tavrin& w, int) { w.Label3_MouseMove(); },
     QStringLiteral("Matches or The Final Score (DBL click=No Beep)")},
    {"bare surface", false, [](Tavrin& w, int) -> QWidget* { return &w; }, [](Tavrin& w, int) { w.Form_MouseMove(); },
     QStringLiteral("")},
}};

inline const Row& Board = Rows.front();

// The row of what lies under the mouse: `under` is a child of `window`, or
// null for the bare surface. Null for a control without a hint.
inline const Row* RowOver(Tavrin& window, const QWidget* under)
{
    const QWidget* control = under ? under : &window;
    for (const Row& row : Rows)
        for (int slot = row.board ? 1 : 0; slot <= (row.board ? SlotCount : 0); ++slot)
            if (row.control(window, slot) == control)
                return &row;
    return nullptr;
}

} // namespace HintTable
