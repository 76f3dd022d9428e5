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

// Counts slots, not array elements: numbering starts at 1, so element 0 is skipped and cannot add
// to a count.
int CountOf(const POBAL& pobal, int number)
{
    return static_cast<int>(std::count(pobal.PieceNumber.begin() + 1, pobal.PieceNumber.end(), number));
}

// The fraction whose draw gives picture number n.
float FractionFor(int n)
{
    // Aims at the middle of the n-th of 21 equal parts, so that rounding cannot tip the draw into
    // a neighbour. For 11 it gives 10.5 / 21 = 0.5.
    return (static_cast<float>(n) - 0.5F) / 21.0F;
}
} // namespace

// Each test builds its own Fixture, sets the clock or scripts the fractions, deals with Form_Load,
// and then reads the board from the game and the screen state from the recording table.
class DealTest : public QObject {
    Q_OBJECT

    struct Fixture {
        // Members are built in this order and destroyed in reverse, so the runtime and the table
        // exist before the game that is given them and outlast it.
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
        // The first advance of 1.25 s takes this row past midnight, to a wall clock of 0.75, so
        // its deals are seeded from small readings again.
        QTest::newRow("late") << 86399.5;
    }
    void everyPictureStandsInExactlyTwoSlots()
    {
        QFETCH(double, clock);
        Fixture f;
        f.runtime.setTime(clock);
        // All twenty deals use the same game, so the rule is checked for later deals as well as
        // the first.
        for (int deal = 0; deal < 20; ++deal) {
            // Moves the wall clock too, so each deal is seeded from a new reading.
            f.runtime.advance(1.25);
            f.game.Form_Load();
            for (int n = 1; n <= 21; ++n)
                QCOMPARE(CountOf(f.game.pobal, n), 2);
            QCOMPARE(CountOf(f.game.pobal, 999), 0);
            // Two slots share a key exactly when they hold the same picture.
            for (int i = 1; i <= 42; ++i)
                for (int j = i + 1; j <= 42; ++j)
                    QCOMPARE(f.game.pobal.PieceKey[i] == f.game.pobal.PieceKey[j],
                             f.game.pobal.PieceNumber[i] == f.game.pobal.PieceNumber[j]);
        }
    }

    void keys_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("key");
        QTest::newRow("1") << 1 << QStringLiteral("V:\\WINDOWS\\icons\\Tav01.Ico");
        // Numbers below 10 are padded to two digits; the rows for 9 and 10 stand on either side of
        // that change.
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
        // The rows fit a draw of the whole part of fraction × 21, plus one: 0.5 × 21 = 10.5 gives
        // 11. The two rows around 1/21 are neighbouring singles, so they also pin how the product
        // is rounded.
        QTest::newRow("zero draws 1") << 0.0F << 1;
        QTest::newRow("just under 1/21 draws 1") << std::nextafter(1.0F / 21.0F, 0.0F) << 1;
        QTest::newRow("1/21 draws 2") << 1.0F / 21.0F << 2;
        QTest::newRow("a half draws 11") << 0.5F << 11;
        // Rounding up to 21 before the whole part is taken would draw 22, a picture that does not
        // exist.
        QTest::newRow("largest below one draws 21") << AlmostOne << 21;
    }
    void drawRule()
    {
        QFETCH(float, fraction);
        QFETCH(int, number);
        Fixture f;
        // Only the first draw is scripted; the generator supplies the rest, which is why slot 1
        // alone is checked.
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
        // The generator deals the remaining 39 slots and may offer 1 again; the count shows that
        // it is still refused.
        QCOMPARE(CountOf(f.game.pobal, 1), 2);
    }

    void aScriptedDealFillsTheBoardInOrder()
    {
        // Pairs 1,1,2,2,...: each slot takes the first free number offered.
        Fixture f;
        for (int n = 1; n <= 21; ++n)
            f.runtime.fractions.insert(f.runtime.fractions.end(), {FractionFor(n), FractionFor(n)});
        f.game.Form_Load();
        // All 42 fractions must be used up: a deal that filled the last slots without drawing
        // would leave some behind.
        QVERIFY(f.runtime.fractions.empty());
        // Integer division pairs the slots: 1 and 2 give 1, 3 and 4 give 2, and 41 and 42 give 21.
        for (int i = 1; i <= 42; ++i)
            QCOMPARE(int(f.game.pobal.PieceNumber[i]), (i + 1) / 2);
    }

    // The boards that clock readings deal, pinned: another random generator,
    // another way of seeding it or of drawing from it deals other boards.
    void goldenDeals_data()
    {
        QTest::addColumn<double>("clock");
        QTest::addColumn<QList<int>>("board"); // slots 1 to 42
        QTest::newRow("midnight") << 0.0 << QList<int>{12, 13, 16, 18, 13, 19, 12, 18, 9, 14, 14, 9, 10, 7,
                                                       19, 2,  21, 6,  11, 17, 11, 20, 2, 8,  1,  8, 21, 17,
                                                       3,  10, 15, 3,  16, 4,  20, 6,  4, 5,  1,  7, 5,  15};
        QTest::newRow("10:00:00") << 36000.0 << QList<int>{20, 18, 9,  21, 12, 5,  20, 12, 2,  13, 7, 2,  6,  17,
                                                           16, 9,  6,  13, 7,  17, 3,  10, 4,  21, 4, 5,  19, 18,
                                                           11, 10, 15, 11, 3,  14, 15, 1,  19, 16, 8, 14, 8,  1};
        QTest::newRow("12:34:56.789") << 45296.789 << QList<int>{13, 1,  3,  8,  16, 13, 5,  3,  9, 15, 2,  16, 10, 18,
                                                                 2,  15, 11, 12, 10, 6,  5,  7,  9, 8,  19, 18, 6,  19,
                                                                 14, 21, 21, 4,  4,  14, 12, 11, 7, 17, 20, 17, 1,  20};
        QTest::newRow("half a second to midnight")
            << 86399.5 << QList<int>{13, 10, 14, 10, 13, 14, 20, 6, 2, 2,  20, 7,  4,  12, 12, 5, 4, 7,  3,  8,  1,
                                     9,  16, 11, 19, 9,  15, 3,  8, 6, 18, 11, 21, 19, 15, 21, 5, 1, 18, 17, 17, 16};
    }
    void goldenDeals()
    {
        QFETCH(double, clock);
        QFETCH(QList<int>, board);
        Fixture f;
        f.runtime.setTime(clock);
        f.game.Form_Load();
        // One deal seeds exactly once, with the wall clock narrowed to a single. 45296.789 has no
        // exact single, so the expected value needs the same cast.
        QCOMPARE(f.runtime.seeds, QList<float>{static_cast<float>(clock)});
        QList<int> dealt;
        for (int i = 1; i <= 42; ++i)
            dealt << f.game.pobal.PieceNumber[i];
        // Comparing whole lists makes a failure name the first index that differs; index 0 is slot
        // 1.
        QCOMPARE(dealt, board);
    }

    void firstDealSetsUpTheRun()
    {
        Fixture f;
        // The table starts with this control visible, so it is hidden first to prove that the deal
        // shows it.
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
        // Puts the board in its finished state directly, without clicks: every key marked as
        // matched and every picture face up on the table.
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
        // The shortened preview must survive; going back to the first deal's 35 would mean the run
        // had been reset.
        QCOMPARE(f.game.PreviewSeconds, 21.5);
        QCOMPARE(f.table.storeLoads, 1);
        QVERIFY(!f.table.visible[Hideable::TEASER]); // Restart shows it, not the deal
        // Every deal seeds the generator anew, not just the first.
        QCOMPARE(f.runtime.seeds.size(), 2);
        for (int i = 1; i <= 42; ++i) {
            QCOMPARE(f.table.picture[i], 0);
            QVERIFY(f.game.pobal.PieceKey[i] != MatchedMarker);
        }
        // This proves something only because the labels were set to "x" above: operator[] returns
        // an empty text for a label that was never set.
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

// Runs without an application object, which is enough while the table and the runtime are fakes; a
// test that creates widgets would need QTEST_MAIN.
QTEST_APPLESS_MAIN(DealTest)
#include "unit_deal.moc"
