// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTime>
#include <QtGlobal>

// Formatting and rounding as the game's texts need them. The decimal point is
// always ".", whatever the locale.

// Decimal digits, led by one space when n >= 0 and by "-" when negative.
QString NumberText(qint16 n);

// "#.00": no leading zero, two decimals rounded half away from zero.
QString TwoDecimalText(double x);

// Nearest 16-bit integer, halves to even; saturates outside the 16-bit range
// (and gives 0 for NaN) rather than wrapping.
qint16 RoundToInteger(double x);

// "H:MM:SS AM/PM", hour 1 to 12 without a leading zero.
QString TimeOfDayText(QTime time);
