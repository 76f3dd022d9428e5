// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTime>
#include <QtGlobal>

// Formatting and rounding as the game's texts need them. The decimal
// separator is the player's language's, "." in English whatever the locale:
// it comes with the translation, not with the desktop's number settings.

// "." untranslated; what the loaded translation writes between the whole
// and the fraction.
QString DecimalSeparator();

// The shortest decimal form of x, as QString::number writes it, with the
// separator above.
QString DecimalText(double x);

// Decimal digits, led by one space when n >= 0 and by "-" when negative.
QString NumberText(qint16 n);

// "#.00": no leading zero, two decimals rounded half away from zero.
QString TwoDecimalText(double x);

// Nearest 16-bit integer, halves to even; saturates outside the 16-bit range
// (and gives 0 for NaN) rather than wrapping.
qint16 RoundToInteger(double x);

// The time of day as the player's language writes it: the pattern comes
// with the translation ("h:mm:ss AP" in English, 10:58:58 PM).
QString TimeOfDayText(QTime time);

// The time written by a pattern of Qt's letters: H and HH the hour of 24,
// h and hh the hour of 12 (1 to 12), m, mm, s, ss, and AP or ap for the
// translated before and after noon; text in single quotes, and any other
// character, stands as it is ('' is one quote).
QString TimeOfDayText(QTime time, const QString& pattern);
