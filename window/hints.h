// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What the hint line says over each control that has a hint. The window's own
// surface blanks it; every other control leaves it as it was.
namespace Hints {
inline const QString Welcome = QStringLiteral("Welcome to Tavrin");
inline const QString Slot = QStringLiteral("Click to Reveal Piece : Two alike=1 Match");
inline const QString Tease = QStringLiteral("Sneak Preview of Game Pieces");
inline const QString StopLight = QStringLiteral("Preview lasts while Light is Visible");
inline const QString Restart = QStringLiteral("Stop this Game and Reset Pieces");
inline const QString Exit = QStringLiteral("Leave This Program");
inline const QString StartTime = QStringLiteral("Game Began at This Time");
inline const QString StopTime = QStringLiteral("Game was Completed at This Time");
inline const QString Score = QStringLiteral("Matches or The Final Score (DBL click=No Beep)");
} // namespace Hints
