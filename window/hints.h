// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QString>

// What the hint line says over each control that has a hint. The window's own
// surface blanks it; every other control leaves it as it was. Each is read in
// the player's language as it is shown.
namespace Hints {
inline QString Welcome()
{
    //: The hint line as the board first shows. Room: the hint line, 470 px (about 50 characters).
    return QCoreApplication::translate("Tavrin", "Welcome to Tavrin");
}
inline QString Slot()
{
    //: The hint line over a slot of the board: a click turns it face up; two
    //: alike make one match. Room: the hint line, 470 px (about 50 characters).
    return QCoreApplication::translate("Tavrin", "Click to Reveal Piece : Two alike=1 Match");
}
inline QString Tease()
{
    //: The hint line over the Tease button, which shows every piece for a
    //: while (the sneak preview). Room: the hint line, 470 px (about 50 characters).
    return QCoreApplication::translate("Tavrin", "Sneak Preview of Game Pieces");
}
inline QString StopLight()
{
    //: The hint line over the traffic light the preview shows: the preview
    //: ends as the light goes out. Room: the hint line, 470 px (about 50 characters).
    return QCoreApplication::translate("Tavrin", "Preview lasts while Light is Visible");
}
inline QString Restart()
{
    //: The hint line over the Restart button: it ends the game and deals
    //: a new one. Room: the hint line, 470 px (about 50 characters).
    return QCoreApplication::translate("Tavrin", "Stop this Game and Reset Pieces");
}
inline QString Exit()
{
    //: The hint line over the Exit button: it ends the program. Room: the hint line, 470 px (about 50 characters).
    return QCoreApplication::translate("Tavrin", "Leave This Program");
}
inline QString StartTime()
{
    //: The hint line over the start time: the time of day the game's clock
    //: started. Room: the hint line, 470 px (about 50 characters).
    return QCoreApplication::translate("Tavrin", "Game Began at This Time");
}
inline QString StopTime()
{
    //: The hint line over the stop time: the time of day the last pair was
    //: found. Room: the hint line, 470 px (about 50 characters).
    return QCoreApplication::translate("Tavrin", "Game was Completed at This Time");
}
inline QString Score()
{
    //: The hint line over the score: the pairs found so far or, after the
    //: game, the final score; a double click there turns the match beep off. Room: the hint line, 470 px (about 50
    //: characters).
    return QCoreApplication::translate("Tavrin", "Matches or The Final Score (DBL click=No Beep)");
}
} // namespace Hints
