// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/text.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

QString NumberText(qint16 n)
{
    const QString digits = QString::number(n);
    return n >= 0 ? QLatin1Char(' ') + digits : digits;
}

QString DecimalSeparator()
{
    //: The decimal separator of your language, as in 40.67 seconds: "," in
    //: German, French and Spanish.
    return QCoreApplication::translate("Numbers", ".", "decimal separator");
}

QString DecimalText(double x)
{
    QString text = QString::number(x);
    if (!std::isfinite(x))
        return text;
    return text.replace(QLatin1Char('.'), DecimalSeparator());
}

QString TwoDecimalText(double x)
{
    if (!std::isfinite(x))
        return QString::number(x);
    // Round the shortest decimal form of x, digit by digit, so that halves go
    // away from zero as written (2.675 -> 2.68) and not by its binary neighbour.
    std::array<char, 512> buffer{};
    const auto result
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(x), std::chars_format::fixed);
    const std::string_view written(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    const size_t point = std::min(written.find('.'), written.size());
    std::string digits(written.substr(0, point));
    const std::string_view decimals = point < written.size() ? written.substr(point + 1) : std::string_view();
    for (size_t i = 0; i < 2; ++i)
        digits += i < decimals.size() ? decimals[i] : '0';
    if (decimals.size() > 2 && decimals[2] >= '5') {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const size_t wholeLength = digits.size() - 2;
    size_t firstDigit = 0;
    while (firstDigit < wholeLength && digits[firstDigit] == '0')
        ++firstDigit;
    const std::string whole = digits.substr(firstDigit, wholeLength - firstDigit);
    const std::string fraction = digits.substr(wholeLength);
    const bool negative = x < 0 && (!whole.empty() || fraction != "00");
    return QString::fromLatin1((negative ? "-" : "") + whole) + DecimalSeparator() + QString::fromLatin1(fraction);
}

qint16 RoundToInteger(double x)
{
    if (std::isnan(x))
        return 0;
    constexpr double low = std::numeric_limits<qint16>::min();
    constexpr double high = std::numeric_limits<qint16>::max();
    // nearbyint follows the default rounding mode, which is to nearest, ties to even.
    const double rounded = std::nearbyint(x);
    if (rounded <= low)
        return std::numeric_limits<qint16>::min();
    if (rounded >= high)
        return std::numeric_limits<qint16>::max();
    return static_cast<qint16>(rounded);
}

QString TimeOfDayText(QTime time, const QString& pattern)
{
    QString text;
    const auto digits = [&text](int value, qsizetype width) {
        text += QStringLiteral("%1").arg(value, int(width), 10, QLatin1Char('0'));
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c && run < 2)
            ++run;
        if (c == QLatin1Char('\'')) {
            // Quoted text as it stands; '' alone is a quote.
            const qsizetype end = pattern.indexOf(QLatin1Char('\''), i + 1);
            if (end == i + 1)
                text += QLatin1Char('\'');
            else
                text += pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        if ((c == QLatin1Char('A') || c == QLatin1Char('a')) && i + 1 < pattern.size()
            && pattern[i + 1].toLower() == QLatin1Char('p')) {
            if (time.hour() < 12)
                //: Before noon, where the time of day is written on the 12-hour clock.
                text += QCoreApplication::translate("Clock", "AM");
            else
                //: After noon, where the time of day is written on the 12-hour clock.
                text += QCoreApplication::translate("Clock", "PM");
            i += 2;
            continue;
        }
        if (c == QLatin1Char('H'))
            digits(time.hour(), run);
        else if (c == QLatin1Char('h'))
            digits(time.hour() % 12 == 0 ? 12 : time.hour() % 12, run);
        else if (c == QLatin1Char('m'))
            digits(time.minute(), run);
        else if (c == QLatin1Char('s'))
            digits(time.second(), run);
        else
            text += pattern.mid(i, run);
        i += run;
    }
    return text;
}

QString TimeOfDayText(QTime time)
{
    //: How the game writes the time of day, as the start and stop times: Qt's
    //: letters, H or HH the hour of 24 (HH with a leading zero), h the hour of
    //: 12, mm the minutes, ss the seconds, AP where "AM" or "PM" stand (as you
    //: translate them); anything else as it is. English writes 10:58:58 PM;
    //: for 22:58:58, write HH:mm:ss. Room: the widest time must fit 73 px.
    return TimeOfDayText(time, QCoreApplication::translate("Clock", "h:mm:ss AP", "time of day"));
}
