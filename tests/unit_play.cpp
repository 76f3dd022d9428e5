// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"
#include "support/board.h"
#include "support/fake_runtime.h"
#include "support/recording_table.h"

#include <QTest>

#include <cmath>

namespace {
// Seconds since midnight, 12 x 3600. Starting here keeps a shift of an hour either way from
// crossing midnight by chance.
constexpr double Noon = 43200.0;
}

// Reveal and match, the game clock, completion and rating, on the rules alone.
class PlayTest : public QObject {
    Q_OBJECT

    struct Fixture {
        // Members are constructed in the order they are declared, so the runtime and the table
        // must stand before the game that is built from them.
        FakeRuntime runtime;
        RecordingTable table;
        Game game{table, runtime};
        // Holds the slots of each picture for the current deal. It has to be filled again after
        // another Form_Load(), or the tests would click the wrong slots.
        std::vector<std::pair<qint16, qint16>> pairs;

        // The clock is set before the game loads, and the log is emptied afterwards so that a test
        // sees only what its own clicks cause. The table's told list is not emptied here; a test
        // that reads it from the start clears it itself.
        Fixture()
        {
            runtime.setTime(Noon);
            game.Form_Load();
            pairs = PairsOf(game.pobal);
            table.log.clear();
            // Stamps each log entry with the seconds since noon, to three places: half a second
            // later reads "@0.500". The function keeps a pointer to this fixture, so a fixture
            // must not be copied or moved.
            table.stamp = [this] { return QStringLiteral("@%1").arg(runtime.now - Noon, 0, 'f', 3); };
            // Each hold takes exactly half a second on the fake clock.
            runtime.sleepStep = 0.5;
        }
        void click(qint16 slot) { game.Tav1_Click(slot); }
        // Clicks the two slots in the order of the pair, so on an unmatched pair with no face up
        // the first becomes FirstSlot. The second click includes the hold and moves the fake clock
        // on by sleepStep.
        void match(size_t pair)
        {
            click(pairs[pair].first);
            click(pairs[pair].second);
        }
        // Plays all 21 pairs so that the game lasts `seconds` from the first
        // click to the reading after the last hold; halfway through, the wall
        // clock is set by `wallShift` seconds.
        void playTo(double seconds, double wallShift = 0)
        {
            // The first 20 matches take 20 x 0.5 = 10 seconds and the last one another half, so
            // `seconds` should be at least 10.5. For 45 seconds the clock is advanced by 45 - 0.5
            // - 10 = 34.5 before the last pair.
            const double start = runtime.now;
            for (size_t pair = 0; pair < 20; ++pair) {
                match(pair);
                // After the tenth pair, 5 seconds into the game. Only the wall clock moves;
                // runtime.now goes on steadily.
                if (pair == 9)
                    runtime.shiftWall(wallShift);
            }
            runtime.advance(start + seconds - 0.5 - runtime.now);
            match(20);
        }
        // Picture 0 stands for a slot that is face down.
        bool faceUp(qint16 slot) const { return table.picture[static_cast<size_t>(slot)] != 0; }
    };

private slots:
    // The attempt's states: with no face up or with the first face up, a click
    // on a matched slot, on the face already up, or on another slot.
    void attemptTable_data()
    {
        // The rows cross the two states with the kinds of slot that can be clicked. With no face
        // up there is no "first" or "pair" to aim at, so that state has just two rows.
        QTest::addColumn<bool>("firstUp");
        QTest::addColumn<QString>("target"); // matched, first, pair, other
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("facesUp"); // unmatched faces up afterwards
        QTest::addColumn<bool>("matched");
        QTest::newRow("none up, matched slot") << false << "matched" << 0 << 0 << false;
        QTest::newRow("none up, unmatched slot") << false << "other" << 1 << 1 << false;
        QTest::newRow("first up, matched slot") << true << "matched" << 1 << 1 << false;
        QTest::newRow("first up, the same slot") << true << "first" << 1 << 1 << false;
        QTest::newRow("first up, its pair") << true << "pair" << 0 << 0 << true;
        QTest::newRow("first up, another picture") << true << "other" << 0 << 0 << false;
    }
    void attemptTable()
    {
        QFETCH(bool, firstUp);
        QFETCH(QString, target);
        QFETCH(int, phase);
        QFETCH(int, facesUp);
        QFETCH(bool, matched);

        Fixture f;
        // This leaves Matches at 1, the base for the count expected below. Pair 1 is then the one
        // under test, and pair 2 supplies a different picture.
        f.match(0); // one matched pair on the board
        const auto [first, pair] = f.pairs[1];
        if (firstUp)
            f.click(first);
        // With a face up, "other" is a slot of pair 2 and so a mismatch. With none up it is the
        // first slot of pair 1, and the click opens an attempt.
        const qint16 slot = target == QLatin1String("matched") ? f.pairs[0].first
            : target == QLatin1String("first")                 ? first
            : target == QLatin1String("pair")                  ? pair
            : firstUp                                          ? f.pairs[2].first
                                                               : first;
        const qint16 clicksBefore = f.game.Clicks;
        const QString keyBefore = f.game.pobal.PieceKey[slot];
        // Switched off by hand so that the check after the click proves that this click enabled
        // it. The log is emptied for the same reason.
        f.table.restartEnabled = false;
        f.table.log.clear();

        f.click(slot);

        QVERIFY(f.table.restartEnabled);
        // Every click counts, even one on a matched slot or on the face already up.
        QCOMPARE(int(f.game.Clicks), clicksBefore + 1);
        QCOMPARE(int(f.game.pobal.ClickPhase), phase);
        QCOMPARE(int(f.game.Matches), matched ? 2 : 1);
        int up = 0;
        // Matched slots are left out by their key, so the count shows just the faces of the
        // attempt still under way.
        for (qint16 i = 1; i <= SlotCount; ++i)
            if (f.faceUp(i) && f.game.pobal.PieceKey[i] != MatchedMarker)
                ++up;
        QCOMPARE(up, facesUp);
        // Matched slots stay up, whatever the click.
        QVERIFY(f.faceUp(f.pairs[0].first) && f.faceUp(f.pairs[0].second));
        if (matched) {
            QCOMPARE(f.game.pobal.PieceKey[first], MatchedMarker);
            QCOMPARE(f.game.pobal.PieceKey[pair], MatchedMarker);
            QCOMPARE(int(f.game.pobal.FirstSlot), int(first)); // a match leaves both slot variables
            QCOMPARE(int(f.game.pobal.SecondSlot), int(pair));
        } else if (target == QLatin1String("matched") || target == QLatin1String("first")) {
            // A click that turns nothing must change neither the key nor any picture; for a
            // matched slot the key before is already the marker.
            QCOMPARE(f.game.pobal.PieceKey[slot], keyBefore);
            QCOMPARE(f.table.log.filter(QStringLiteral("picture")).size(), 0);
        }
    }

    void mismatchTurnsBothDownAfterTheHold()
    {
        Fixture f;
        const qint16 first = f.pairs[0].first;
        const qint16 second = f.pairs[1].first;
        f.click(first);
        // Emptied after the first click, so starting the clock and turning the first face do not
        // appear in the expected log.
        f.table.log.clear();
        f.click(second);
        // The second face is set and repainted before the hold. As no events run during the hold,
        // a repaint left to the event loop would come only after it. Both faces then go down
        // together, half a second later.
        QCOMPARE(f.table.log,
                 (QStringList{QStringLiteral("restart enabled @0.000"),
                              QStringLiteral("picture %1 %2 @0.000").arg(second).arg(f.game.pobal.PieceNumber[second]),
                              QStringLiteral("repaint %1 @0.000").arg(second),
                              QStringLiteral("picture %1 0 @0.500").arg(first),
                              QStringLiteral("picture %1 0 @0.500").arg(second)}));
        QCOMPARE(int(f.game.pobal.FirstSlot), 0);
        QCOMPARE(int(f.game.pobal.SecondSlot), 0);
        QCOMPARE(f.runtime.pumps, 0); // the hold lets no event run
    }

    void matchCountsAfterTheHold()
    {
        Fixture f;
        f.match(0);
        f.table.log.clear();
        f.click(f.pairs[1].first);
        // The first match took the clock to 0.5, so this click turns its face at 0.500 and its
        // hold ends at 1.000.
        f.click(f.pairs[1].second);
        // The second match: its face goes up at 0.5 s, the count after the hold.
        QCOMPARE(f.table.log.last(), QStringLiteral("text 3 [ 2 of 21 ] @1.000"));
        QVERIFY(f.table.log.contains(QStringLiteral("repaint %1 @0.500").arg(f.pairs[1].second)));
        // One beep for each of the two matches.
        QCOMPARE(f.runtime.beeps, 2);
        QCOMPARE(f.runtime.pumps, 0);
    }

    // Whatever the wall clock does meanwhile: midnight, or a setting of it
    // at the hold's first wait.
    void holdLastsHalfASecondWhateverTheWallClockDoes_data()
    {
        // The clock is the time of day at the second click; the jump is how far the wall clock is
        // moved during the hold.
        QTest::addColumn<double>("clock");
        QTest::addColumn<double>("jump");
        QTest::newRow("noon") << Noon << 0.0;
        // The hold ends 0.3 seconds past midnight, where a count of seconds since midnight has
        // begun again from 0.
        QTest::newRow("just before midnight") << 86399.8 << 0.0;
        QTest::newRow("at the last tick") << 86399.999 << 0.0;
        QTest::newRow("set back an hour") << Noon << -3600.0;
        QTest::newRow("set forward an hour") << Noon << 3600.0;
        // The second click comes 0.2 seconds before 3:00.
        QTest::newRow("daylight saving ends at 3:00") << 3 * 3600.0 - 0.2 << -3600.0;
    }
    void holdLastsHalfASecondWhateverTheWallClockDoes()
    {
        QFETCH(double, clock);
        QFETCH(double, jump);
        Fixture f;
        // Small steps make the length of the hold measurable. With the fixture's step of 0.5, a
        // single sleep would give half a second however the game decided when to stop.
        f.runtime.sleepStep = 0.001;
        f.click(f.pairs[0].first);
        // Set after the first click, so that the second one falls at the chosen time. The sleep
        // counter then starts from 0, which makes sleep number 1 the first wait of this hold.
        f.runtime.setTime(clock);
        f.runtime.sleeps = 0;
        f.runtime.onSleep = [&] {
            if (f.runtime.sleeps == 1)
                f.runtime.shiftWall(jump);
        };
        const double from = f.runtime.now;
        f.click(f.pairs[1].first);
        const double waited = f.runtime.now - from;
        // The range leaves room for the steps of the fake clock. A hold measured by the wall clock
        // would end too early or last about an hour longer when it is set.
        QVERIFY2(waited >= 0.49 && waited < 0.52, qPrintable(QString::number(waited)));
        QVERIFY(f.runtime.lastIdle > 0 && f.runtime.lastIdle <= 0.5); // it slept, rather than spun
    }

    void beepFollowsTheSwitch()
    {
        Fixture f;
        f.match(0);
        QCOMPARE(f.runtime.beeps, 1);
        // The double click turns the beep off, so the count stays at 1 for the next match.
        f.game.Label3_DblClick();
        f.match(1);
        QCOMPARE(f.runtime.beeps, 1);
        f.game.Form_Load(); // a new deal keeps the silence
        // The new deal may place the pictures elsewhere, so the pairs are looked up again before
        // any are clicked.
        f.pairs = PairsOf(f.game.pobal);
        f.match(0);
        QCOMPARE(f.runtime.beeps, 1);
    }

    void firstClickStartsTheClockAndHidesTease()
    {
        Fixture f;
        // 3723.25 seconds are 1 hour, 2 minutes and 3.25 seconds. The text drops the fraction,
        // while StartSeconds keeps it.
        f.runtime.setTime(Noon + 3723.25); // 1:02:03 PM
        f.click(f.pairs[0].first);
        QVERIFY(!f.table.visible[Hideable::TEASER]);
        // The time of day from the wall clock, the reading from the steady one.
        QCOMPARE(f.game.StartSeconds, f.runtime.now);
        QCOMPARE(f.game.StartText, QStringLiteral("1:02:03 PM"));
        QCOMPARE(f.table.labelText[ValueLabel::Label1], QStringLiteral("1:02:03 PM"));
        const double start = f.game.StartSeconds;
        // Shown again by hand, so that a second click that hid it would be noticed.
        f.table.visible[Hideable::TEASER] = true;
        f.runtime.advance(10);
        f.click(f.pairs[0].second);
        QVERIFY(f.table.visible[Hideable::TEASER]); // only the first click hides it
        QCOMPARE(f.game.StartSeconds, start);
    }

    void clicksStopCountingRatherThanWrap()
    {
        Fixture f;
        f.click(f.pairs[0].first);
        // 32767 is the largest value a signed 16-bit number holds; one more would wrap to a
        // negative count.
        f.game.Clicks = 32767;
        const double start = f.game.StartSeconds;
        // Time passes so that a clock started anew by mistake would give a different StartSeconds.
        f.runtime.advance(100);
        // The first of these clicks meets the face already up and does nothing, and the second
        // completes the pair: play goes on although the count stands still.
        f.click(f.pairs[0].first);
        f.click(f.pairs[0].second);
        QCOMPARE(int(f.game.Clicks), 32767);
        QCOMPARE(f.game.StartSeconds, start);
        QCOMPARE(int(f.game.Matches), 1);
    }

    // Each band on both sides of its edge: its last whole second, and the
    // first of the next band.
    void ratingBands_data()
    {
        // Each band is 60 seconds wide and includes its upper edge: 60 is still the best rating
        // and 61 is the next. Beyond 480 the last one holds, up to 32767, the most the argument
        // can carry.
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("rating");
        QTest::newRow("0 s") << 0 << " - Genius!";
        QTest::newRow("60 s") << 60 << " - Genius!";
        QTest::newRow("61 s") << 61 << " - Superior!";
        QTest::newRow("120 s") << 120 << " - Superior!";
        QTest::newRow("121 s") << 121 << " - Outstanding!";
        QTest::newRow("180 s") << 180 << " - Outstanding!";
        QTest::newRow("181 s") << 181 << " - Excellent.";
        QTest::newRow("240 s") << 240 << " - Excellent.";
        QTest::newRow("241 s") << 241 << " - Good.";
        QTest::newRow("300 s") << 300 << " - Good.";
        QTest::newRow("301 s") << 301 << " - Average.";
        QTest::newRow("360 s") << 360 << " - Average.";
        QTest::newRow("361 s") << 361 << " - Poor...";
        QTest::newRow("420 s") << 420 << " - Poor...";
        QTest::newRow("421 s") << 421 << " - BAD!!";
        QTest::newRow("480 s") << 480 << " - BAD!!";
        QTest::newRow("481 s") << 481 << " - AWFUL!!!!";
        QTest::newRow("longest counted") << 32767 << " - AWFUL!!!!";
    }
    void ratingBands()
    {
        QFETCH(int, seconds);
        QFETCH(QString, rating);
        // RatingOf() is called without a game, so this test needs no fixture.
        QCOMPARE(Game::RatingOf(static_cast<qint16>(seconds)), rating);
    }

    void completion_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("wallShift"); // the wall clock set halfway through
        QTest::addColumn<QString>("message");
        // The time rounded to whole seconds, which decides the rating, with 32767 as its ceiling.
        // The message shows the time unrounded.
        QTest::addColumn<int>("elapsed");
        // The score is 60000 divided by the exact time, rounded to the nearest whole number: 60000
        // / 45 = 1333.3 gives 1333, and 60000 / 61 = 983.6 gives 984.
        QTest::addColumn<QString>("score");
        QTest::newRow("45 s") << Noon << 45.0 << 0.0 << "45.00 Seconds" << 45 << " 1333 - Genius!";
        QTest::newRow("45.27 s") << Noon << 45.27 << 0.0 << "45.27 Seconds" << 45 << " 1325 - Genius!";
        QTest::newRow("60 s") << Noon << 60.0 << 0.0 << "60.00 Seconds" << 60 << " 1000 - Genius!";
        // A half rounds to the even number, so 60.5 becomes 60 and keeps the best rating, while
        // 25.5 further down becomes 26. The score still uses 60.5: 60000 / 60.5 = 991.7, hence 992
        // and not 1000.
        QTest::newRow("60.5 s rounds to even") << Noon << 60.5 << 0.0 << "60.50 Seconds" << 60 << " 992 - Genius!";
        QTest::newRow("60.51 s") << Noon << 60.51 << 0.0 << "60.51 Seconds" << 61 << " 992 - Superior!";
        QTest::newRow("61 s") << Noon << 61.0 << 0.0 << "61.00 Seconds" << 61 << " 984 - Superior!";
        QTest::newRow("120 s") << Noon << 120.0 << 0.0 << "120.00 Seconds" << 120 << " 500 - Superior!";
        QTest::newRow("121 s") << Noon << 121.0 << 0.0 << "121.00 Seconds" << 121 << " 496 - Outstanding!";
        QTest::newRow("180 s") << Noon << 180.0 << 0.0 << "180.00 Seconds" << 180 << " 333 - Outstanding!";
        QTest::newRow("181 s") << Noon << 181.0 << 0.0 << "181.00 Seconds" << 181 << " 331 - Excellent.";
        QTest::newRow("241 s") << Noon << 241.0 << 0.0 << "241.00 Seconds" << 241 << " 249 - Good.";
        QTest::newRow("301 s") << Noon << 301.0 << 0.0 << "301.00 Seconds" << 301 << " 199 - Average.";
        QTest::newRow("361 s") << Noon << 361.0 << 0.0 << "361.00 Seconds" << 361 << " 166 - Poor...";
        QTest::newRow("421 s") << Noon << 421.0 << 0.0 << "421.00 Seconds" << 421 << " 143 - BAD!!";
        QTest::newRow("480 s") << Noon << 480.0 << 0.0 << "480.00 Seconds" << 480 << " 125 - BAD!!";
        QTest::newRow("481 s") << Noon << 481.0 << 0.0 << "481.00 Seconds" << 481 << " 125 - AWFUL!!!!";
        QTest::newRow("600 s") << Noon << 600.0 << 0.0 << "600.00 Seconds" << 600 << " 100 - AWFUL!!!!";
        // Starts 20 seconds before midnight and ends 30 seconds after it.
        QTest::newRow("over midnight") << 86380.0 << 50.0 << 0.0 << "50.00 Seconds" << 50 << " 1200 - Genius!";
        // The whole seconds stop at 32767, but the score still follows the real time: 60000 /
        // 40000 = 1.5 gives 2.
        QTest::newRow("too long to count")
            << 1000.0 << 40000.0 << 0.0 << "40000.00 Seconds" << 32767 << " 2 - AWFUL!!!!";
        QTest::newRow("long, over midnight")
            << 60000.0 << 50000.0 << 0.0 << "50000.00 Seconds" << 32767 << " 1 - AWFUL!!!!";
        QTest::newRow("a day and 30 s") << Noon << 86430.0 << 0.0 << "86430.00 Seconds" << 32767 << " 1 - AWFUL!!!!";
        // The shift comes 5 seconds into the game and must not enter the result, which stays at
        // 23.7 seconds, rounded to 24.
        QTest::newRow("clock set back an hour")
            << Noon << 23.7 << -3600.0 << "23.70 Seconds" << 24 << " 2532 - Genius!";
        QTest::newRow("clock set forward an hour")
            << Noon << 25.5 << 3600.0 << "25.50 Seconds" << 26 << " 2353 - Genius!";
        QTest::newRow("daylight saving ends")
            << 3 * 3600.0 - 10 << 23.7 << -3600.0 << "23.70 Seconds" << 24 << " 2532 - Genius!";
        QTest::newRow("daylight saving begins")
            << 2 * 3600.0 - 10 << 25.3 << 3600.0 << "25.30 Seconds" << 25 << " 2372 - Genius!";
        // 5.5 hours are 19800 seconds.
        QTest::newRow("time zone moved 5:30 east")
            << Noon << 30.0 << 19800.0 << "30.00 Seconds" << 30 << " 2000 - Genius!";
        // At the shift the wall clock stands at 305 seconds past midnight; 600 less takes it back
        // to 23:55:05.
        QTest::newRow("clock set back over midnight")
            << 300.0 << 40.0 << -600.0 << "40.00 Seconds" << 40 << " 1500 - Genius!";
    }
    void completion()
    {
        QFETCH(double, start);
        QFETCH(double, seconds);
        QFETCH(double, wallShift);
        QFETCH(QString, message);
        QFETCH(int, elapsed);
        QFETCH(QString, score);

        Fixture f;
        // The deal was made at noon, but the game is timed from the first click, so moving the
        // clock in between does not affect the length.
        f.runtime.setTime(start);
        // While the message is up, the score label still counts the matches.
        QString scoreWhileShown;
        int heightWhileShown = 0;
        // The label and its height change again once the message is closed, so they have to be
        // read while it is up. Afterwards the old values could no longer be seen.
        f.runtime.onMessage = [&](const QString&) {
            scoreWhileShown = f.table.labelText[ValueLabel::Label3];
            heightWhileShown = f.table.scoreHeight;
        };
        f.playTo(seconds, wallShift);

        QCOMPARE(f.runtime.messages, QStringList{message});
        QCOMPARE(scoreWhileShown, QStringLiteral(" 21 of 21 "));
        QCOMPARE(heightWhileShown, 375);
        QCOMPARE(int(f.game.ElapsedSeconds), elapsed);
        // The match count is already back at 0 when the last click returns.
        QCOMPARE(int(f.game.Matches), 0);
        QCOMPARE(f.table.scoreHeight, 960);
        QCOMPARE(f.table.labelText[ValueLabel::Label3], score);
        // The stop time is the wall clock's, set or not.
        QCOMPARE(f.game.StopText, f.runtime.TimeOfDayText());
        QCOMPARE(f.table.labelText[ValueLabel::Label2], f.game.StopText);
    }

    // What the player sees is told as it happens, faces by their picture
    // numbers: each face as it turns, then the pair or the miss; the clock
    // with the first click; the end with the seconds, score and rating. A
    // click that turns nothing tells nothing.
    void tellsWhatThePlayerSees()
    {
        Fixture f;
        // a and b carry the same picture and c another, so clicking a then c misses, and a then b
        // makes a pair.
        const auto [a, b] = f.pairs[0];
        const qint16 c = f.pairs[1].first;
        const auto number = [&](qint16 slot) { return f.game.pobal.PieceNumber[static_cast<size_t>(slot)]; };
        f.table.told.clear();
        f.click(a);
        QCOMPARE(f.table.told,
                 (QStringList{QStringLiteral("clock"), QStringLiteral("up %1 %2").arg(a).arg(number(a))}));
        f.click(a); // the same face again: nothing new
        f.click(c);
        // The miss has turned a down again, so this click opens a new attempt and is told as a
        // face going up.
        f.click(a);
        f.click(b);
        f.click(a); // matched
        // The first two entries were compared above. The second click on a and the one on the
        // matched slot leave no entry between or after these.
        QCOMPARE(f.table.told.mid(2),
                 (QStringList{
                     QStringLiteral("up %1 %2").arg(c).arg(number(c)),
                     QStringLiteral("miss %1 %2").arg(number(a)).arg(number(c)),
                     QStringLiteral("up %1 %2").arg(a).arg(number(a)),
                     QStringLiteral("up %1 %2").arg(b).arg(number(b)),
                     QStringLiteral("pair %1 1").arg(number(a)),
                 }));

        // A second fixture plays a whole game: the end is told last, each of the 21 pairs once,
        // and the clock a single time. The score is 60000 / 120 = 500.
        Fixture g;
        g.playTo(120);
        QCOMPARE(g.table.told.last(), QStringLiteral("over 120.00 500 - Superior!"));
        QCOMPARE(g.table.told.filter(QStringLiteral("pair ")).size(), 21);
        QCOMPARE(g.table.told.filter(QStringLiteral("clock")).size(), 1);
        g.table.told.clear();
        g.game.Command1_Click();
        QCOMPARE(g.table.told, QStringList{QStringLiteral("new game")});
    }

    void clicksAfterTheEndOnlyCount()
    {
        Fixture f;
        f.playTo(100);
        const QString score = f.table.labelText[ValueLabel::Label3];
        const double start = f.game.StartSeconds;
        f.table.log.clear();
        // Moves the time on, so that a click that restarted the clock would change StartSeconds.
        f.runtime.advance(5);
        for (qint16 i = 1; i <= SlotCount; ++i)
            f.click(i);
        // As many "restart enabled" entries as slots, and a log no longer than that, together
        // prove that the clicks caused nothing else on the table.
        QCOMPARE(f.table.log.filter(QStringLiteral("restart enabled")).size(), SlotCount);
        QCOMPARE(f.table.log.size(), SlotCount);
        QCOMPARE(f.runtime.messages.size(), 1);
        QCOMPARE(f.game.StartSeconds, start);
        QCOMPARE(f.table.labelText[ValueLabel::Label3], score);
        QCOMPARE(int(f.game.Matches), 0);
    }
};

// This main creates no application object, so no event loop runs; time passes only as the tests
// and the fake runtime move it.
QTEST_APPLESS_MAIN(PlayTest)
#include "unit_play.moc"
