// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"
#include "support/fake_runtime.h"
#include "support/recording_table.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {
// The largest single below 1.
const float AlmostOne = std::nextafter(1.0F, 0.0F);

int CountOf(const POBAL& pobal, int number)
{
    return static_cast<int>(std::count(pobal.PieceNumber.begin() + 1, pobal.PieceNumber.end(), number));
}

// The fraction whose draw gives picture number n.
float FractionFor(int n)
{
    return (static_cast<float>(n) - 0.5F) / 21.0F;
}
} // namespace

class DealTest : public QObject {
    Q_OBJECT

    struct Fixture {
        FakeRuntime runtime;
        RecordingTable table;
        Game game{table, runtime};
    };

private slots:
    void everyPictureStandsInExactlyTwoSlots_data()
    {
        QTest::addColumn<double>("clock");
        QTest::newRow("midnight") << 0.0;
        QTest::newRow("morning") << 36000.25;
        QTest::newRow("late") << 86399.5;
    }
    void everyPictureStandsInExactlyTwoSlots()
    {
        QFETCH(double, clock);
        Fixture f;
        f.runtime.setTime(clock);
        for (int deal = 0; deal < 20; ++deal) {
            f.runtime.advance(1.25);
            f.game.Form_Load();
            for (int n = 1; n <= 21; ++n)
                QCOMPARE(CountOf(f.game.pobal, n), 2);
            QCOMPARE(CountOf(f.game.pobal, 999), 0);
            for (int i = 1; i <= 42; ++i)
                QCOMPARE(f.game.pobal.PieceKey[i], Game::KeyOf(f.game.pobal.PieceNumber[i]));
        }
    }

    void keys_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("key");
        QTest::newRow("1") << 1 << QStringLiteral("V:\\WINDOWS\\icons\\Tav01.Ico");
        QTest::newRow("7") << 7 << QStringLiteral("V:\\WINDOWS\\icons\\Tav07.Ico");
        QTest::newRow("9") << 9 << QStringLiteral("V:\\WINDOWS\\icons\\Tav09.Ico");
        QTest::newRow("10") << 10 << QStringLiteral("V:\\WINDOWS\\icons\\Tav10.Ico");
        QTest::newRow("21") << 21 << QStringLiteral("V:\\WINDOWS\\icons\\Tav21.Ico");
    }
    void keys()
    {
        QFETCH(int, number);
        QFETCH(QString, key);
        QCOMPARE(Game::KeyOf(static_cast<qint16>(number)), key);
    }

    void drawRule_data()
    {
        QTest::addColumn<float>("fraction");
        QTest::addColumn<int>("number");
        QTest::newRow("zero draws 1") << 0.0F << 1;
        QTest::newRow("just under 1/21 draws 1") << std::nextafter(1.0F / 21.0F, 0.0F) << 1;
        QTest::newRow("1/21 draws 2") << 1.0F / 21.0F << 2;
        QTest::newRow("a half draws 11") << 0.5F << 11;
        QTest::newRow("largest below one draws 21") << AlmostOne << 21;
    }
    void drawRule()
    {
        QFETCH(float, fraction);
        QFETCH(int, number);
        Fixture f;
        f.runtime.fractions = {fraction};
        f.game.Form_Load();
        QCOMPARE(int(f.game.pobal.PieceNumber[1]), number);
    }

    void drawsAgainWhileANumberIsFull()
    {
        Fixture f;
        // Slots 1 and 2 take 1; slot 3 draws 1 twice more before it takes 21.
        f.runtime.fractions = {0.0F, 0.0F, 0.0F, 0.01F, AlmostOne};
        f.game.Form_Load();
        QCOMPARE(int(f.game.pobal.PieceNumber[1]), 1);
        QCOMPARE(int(f.game.pobal.PieceNumber[2]), 1);
        QCOMPARE(int(f.game.pobal.PieceNumber[3]), 21);
        QCOMPARE(CountOf(f.game.pobal, 1), 2);
    }

    void aScriptedDealFillsTheBoardInOrder()
    {
        // Pairs 1,1,2,2,...: each slot takes the first free number offered.
        Fixture f;
        for (int n = 1; n <= 21; ++n)
            f.runtime.fractions.insert(f.runtime.fractions.end(), {FractionFor(n), FractionFor(n)});
        f.game.Form_Load();
        QVERIFY(f.runtime.fractions.empty());
        for (int i = 1; i <= 42; ++i)
            QCOMPARE(int(f.game.pobal.PieceNumber[i]), (i + 1) / 2);
    }

    void theSameClockReadingDealsTheSameBoard()
    {
        Fixture a;
        Fixture b;
        a.runtime.setTime(5000.5);
        b.runtime.setTime(5000.5);
        a.game.Form_Load();
        b.game.Form_Load();
        QCOMPARE(a.game.pobal.PieceNumber, b.game.pobal.PieceNumber);
        QCOMPARE(a.runtime.seeds, QList<float>{5000.5F});
    }

    void firstDealSetsUpTheRun()
    {
        Fixture f;
        f.table.visible[Hideable::TEASER] = false;
        f.game.Form_Load();
        QCOMPARE(f.game.pobal.GameCount, 1);
        QCOMPARE(f.game.PreviewSeconds, 35.0);
        QCOMPARE(f.table.storeLoads, 1);
        QVERIFY(f.table.visible[Hideable::TEASER]);
        for (int i = 1; i <= 42; ++i)
            QCOMPARE(f.table.picture[i], 0);
    }

    void laterDealResetsTheGameButNotTheRun()
    {
        Fixture f;
        f.game.Form_Load();
        // A game played to its end, with a shortened preview, an open attempt
        // and texts on the labels.
        f.game.PreviewSeconds = 21.5;
        for (int i = 1; i <= 42; ++i) {
            f.game.pobal.PieceKey[i] = MatchedMarker;
            f.table.showPicture(i, f.game.pobal.PieceNumber[i]);
        }
        f.game.Clicks = 80;
        f.game.Matches = 21;
        f.game.StartSeconds = 100;
        f.game.ElapsedSeconds = 61;
        f.game.pobal.ClickPhase = 1;
        f.game.pobal.FirstSlot = 5;
        f.game.pobal.SecondSlot = 9;
        f.game.pobal.NoBeep = true;
        for (ValueLabel label : {ValueLabel::Label1, ValueLabel::Label2, ValueLabel::Label3})
            f.table.setLabelText(label, QStringLiteral("x"));
        f.table.visible[Hideable::TEASER] = false;

        f.runtime.advance(30);
        f.game.Form_Load();

        QCOMPARE(f.game.pobal.GameCount, 2);
        QCOMPARE(f.game.PreviewSeconds, 21.5);
        QCOMPARE(f.table.storeLoads, 1);
        QVERIFY(!f.table.visible[Hideable::TEASER]); // Restart shows it, not the deal
        QCOMPARE(f.runtime.seeds.size(), 2);
        for (int i = 1; i <= 42; ++i) {
            QCOMPARE(f.table.picture[i], 0);
            QVERIFY(f.game.pobal.PieceKey[i] != MatchedMarker);
        }
        for (ValueLabel label : {ValueLabel::Label1, ValueLabel::Label2, ValueLabel::Label3})
            QCOMPARE(f.table.labelText[label], QString());
        QCOMPARE(int(f.game.Clicks), 0);
        QCOMPARE(int(f.game.Matches), 0);
        QCOMPARE(f.game.StartSeconds, 0.0);
        QCOMPARE(int(f.game.ElapsedSeconds), 0);
        // An attempt left open belongs to the old board.
        QCOMPARE(int(f.game.pobal.ClickPhase), 0);
        QCOMPARE(int(f.game.pobal.FirstSlot), 0);
        QCOMPARE(int(f.game.pobal.SecondSlot), 0);
        // The beep switch belongs to the run.
        QVERIFY(f.game.pobal.NoBeep);
    }
};

QTEST_APPLESS_MAIN(DealTest)
#include "unit_deal.moc"
