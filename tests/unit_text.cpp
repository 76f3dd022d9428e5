// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/random_source.h"
#include "runtime/text.h"

#include <QTest>

#include <limits>

// Checks the functions that turn numbers and times of day into text, the rounding to an integer,
// and how random fractions repeat for a seed. Each conversion is a pair of slots: Qt Test first
// runs the one ending in _data, which fills a table of named inputs and expected results, then
// calls its partner once for each row. The random test has no table and compares generators with
// each other instead. The slots share no state, so each can run alone.
class TextTest : public QObject {
    Q_OBJECT

private slots:
    void numberText_data()
    {
        // QFETCH finds a column by name and expects the same type, so the two must change
        // together. The table holds int and the call narrows to qint16, so a new row must fit 16
        // bits.
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        // A number that is not negative gets a space where the minus sign would stand.
        QTest::newRow("zero") << 0 << QStringLiteral(" 0");
        QTest::newRow("five") << 5 << QStringLiteral(" 5");
        QTest::newRow("twenty-one") << 21 << QStringLiteral(" 21");
        QTest::newRow("negative") << -7 << QStringLiteral("-7");
        QTest::newRow("largest") << 32767 << QStringLiteral(" 32767");
        // -32768 has no positive counterpart in 16 bits, so dropping the sign by negating a qint16
        // would fail here.
        QTest::newRow("smallest") << -32768 << QStringLiteral("-32768");
    }
    void numberText()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(NumberText(static_cast<qint16>(n)), text);
    }

    void twoDecimalText_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 45.0 << QStringLiteral("45.00");
        QTest::newRow("two decimals") << 45.27 << QStringLiteral("45.27");
        // A whole part of zero is left out, after a minus sign too: -0.5 gives -.50.
        QTest::newRow("below one") << 0.5 << QStringLiteral(".50");
        QTest::newRow("zero") << 0.0 << QStringLiteral(".00");
        QTest::newRow("negative") << -3.25 << QStringLiteral("-3.25");
        QTest::newRow("negative below one") << -0.5 << QStringLiteral("-.50");
        // 0.125 is exact in binary, so this is a true tie. It goes away from zero, unlike the ties
        // of roundToInteger, which go to the even neighbour.
        QTest::newRow("half away from zero") << 0.125 << QStringLiteral(".13");
        QTest::newRow("negative half away") << -0.125 << QStringLiteral("-.13");
        // The double nearest to 2.675 lies slightly below it, so rounding the exact binary value
        // would give 2.67; the text must follow the decimal reading. The next row bounds that
        // tolerance: 0.12499 still rounds down.
        QTest::newRow("decimal half, binary below") << 2.675 << QStringLiteral("2.68");
        QTest::newRow("just under a half") << 0.12499 << QStringLiteral(".12");
        QTest::newRow("carry into the whole part") << 9.996 << QStringLiteral("10.00");
        QTest::newRow("carry to one") << 0.999 << QStringLiteral("1.00");
        // The sign goes when the rounded digits are all zero.
        QTest::newRow("rounds to negative zero") << -0.001 << QStringLiteral(".00");
        QTest::newRow("long game") << 86399.5 << QStringLiteral("86399.50");
        QTest::newRow("single precision difference") << double(45.27F) << QStringLiteral("45.27");
    }
    void twoDecimalText()
    {
        QFETCH(double, x);
        QFETCH(QString, text);
        QCOMPARE(TwoDecimalText(x), text);
    }

    void roundToInteger_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("n");
        QTest::newRow("half to even, down") << 2.5 << 2;
        QTest::newRow("half to even, up") << 3.5 << 4;
        // 60.5 lies midway between 60 and 61 and takes the even one.
        QTest::newRow("half of 60.5") << 60.5 << 60;
        QTest::newRow("just past a half") << 60.51 << 61;
        QTest::newRow("below a half") << 2.49 << 2;
        QTest::newRow("zero half") << 0.5 << 0;
        QTest::newRow("negative half") << -2.5 << -2;
        QTest::newRow("negative") << -3.7 << -4;
        QTest::newRow("largest") << 32767.0 << 32767;
        QTest::newRow("above the range saturates") << 40000.0 << 32767;
        QTest::newRow("below the range saturates") << -40000.0 << -32768;
        QTest::newRow("infinity saturates") << std::numeric_limits<double>::infinity() << 32767;
        // NaN has no nearer end of the range to saturate to, so it has a fixed result.
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void roundToInteger()
    {
        QFETCH(double, x);
        QFETCH(int, n);
        QCOMPARE(int(RoundToInteger(x)), n);
    }

    void timeOfDayText_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("midnight") << QTime(0, 0, 0) << QStringLiteral("12:00:00 AM");
        // Hours 0 and 12 both read 12, and the marker alone tells them apart.
        QTest::newRow("just after midnight") << QTime(0, 5, 9) << QStringLiteral("12:05:09 AM");
        QTest::newRow("morning") << QTime(9, 7, 3) << QStringLiteral("9:07:03 AM");
        QTest::newRow("before noon") << QTime(11, 59, 59) << QStringLiteral("11:59:59 AM");
        QTest::newRow("noon") << QTime(12, 0, 0) << QStringLiteral("12:00:00 PM");
        QTest::newRow("afternoon") << QTime(13, 30, 0) << QStringLiteral("1:30:00 PM");
        QTest::newRow("before midnight") << QTime(23, 59, 59) << QStringLiteral("11:59:59 PM");
    }
    void timeOfDayText()
    {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        QCOMPARE(TimeOfDayText(time), text);
    }

    // The patterns a translation may choose; English's own is above.
    void timeOfDayPattern_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("24 hours") << QStringLiteral("HH:mm:ss") << QTime(22, 58, 58) << QStringLiteral("22:58:58");
        QTest::newRow("24 hours, leading zero")
            << QStringLiteral("HH:mm:ss") << QTime(9, 7, 3) << QStringLiteral("09:07:03");
        QTest::newRow("24 hours, midnight") << QStringLiteral("H:mm:ss") << QTime(0, 5, 9) << QStringLiteral("0:05:09");
        // With a marker in the pattern, h counts twelve hours, so 22 becomes 10.
        QTest::newRow("12 hours, marker first")
            << QStringLiteral("APh:mm:ss") << QTime(22, 58, 58) << QStringLiteral("PM10:58:58");
        // The marker comes out in capitals although the pattern has it in small letters.
        QTest::newRow("12 hours, two digits")
            << QStringLiteral("hh:mm ap") << QTime(0, 5, 9) << QStringLiteral("12:05 AM");
        QTest::newRow("quoted letters") << QStringLiteral("H'h'mm 'ss' s") << QTime(9, 7, 3)
                                        << QStringLiteral("9h07 ss 3");
        QTest::newRow("a quote") << QStringLiteral("H''mm") << QTime(9, 7, 3) << QStringLiteral("9'07");
        // The rest of the pattern is then literal: mm stays as letters and the quote is not shown.
        QTest::newRow("unclosed quote") << QStringLiteral("H 'mm") << QTime(9, 7, 3) << QStringLiteral("9 mm");
        QTest::newRow("other letters stand")
            << QStringLiteral("H.mm.ss 'Uhr'") << QTime(22, 58, 58) << QStringLiteral("22.58.58 Uhr");
    }
    void timeOfDayPattern()
    {
        QFETCH(QString, pattern);
        QFETCH(QTime, time);
        QFETCH(QString, text);
        QCOMPARE(TimeOfDayText(time, pattern), text);
    }

    void randomFractionsStayBelowOneAndRepeatForASeed()
    {
        RandomSource first(1234.5F);
        RandomSource second(1234.5F);
        // Both seeds are exact as floats and differ by a quarter, so the fractional part of a seed
        // must count.
        RandomSource other(1234.75F);
        bool differs = false;
        for (int i = 0; i < 10000; ++i) {
            const float f = first.NextFraction();
            QVERIFY(f >= 0.0F && f < 1.0F);
            QCOMPARE(second.NextFraction(), f);
            // Once a difference is found, the short circuit stops drawing from the third
            // generator; until then all three advance in step.
            differs = differs || other.NextFraction() != f;
        }
        QVERIFY(differs);
    }
};

// This main creates no application object, as no test here needs events or a window.
QTEST_APPLESS_MAIN(TextTest)
#include "unit_text.moc"
