// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"
#include "support/board.h"
#include "support/fake_runtime.h"
#include "support/recording_table.h"

#include <QTest>

namespace {
constexpr double Noon = 43200.0;

// What the screen showed at one wait of the preview.
struct Sample {
    double at; // seconds after the preview began
    QString light;
    bool pumped; // events were let run
    double idle; // how long the wait could last
};
} // namespace

// The sneak preview and Restart, on the rules alone.
class PreviewTest : public QObject {
    Q_OBJECT

    struct Fixture {
        FakeRuntime runtime;
        RecordingTable table;
        Game game{table, runtime};
        double began = 0;
        std::vector<Sample> samples;

        Fixture()
        {
            runtime.setTime(Noon);
            game.Form_Load();
            runtime.onPump = [this] { sample(true); };
            runtime.onSleep = [this] { sample(false); };
        }
        void sample(bool pumped) { samples.push_back({runtime.now - began, table.light(), pumped, runtime.lastIdle}); }
        void tease()
        {
            began = runtime.now; // the steady clock, as the game reads it
            samples.clear();
            game.TEASER_Click();
        }
        // The light shown at the last wait before `t`, and at the first after it.
        std::pair<QString, QString> around(double t) const
        {
            QString before, after;
            for (const Sample& sample : samples) {
                if (sample.at < t)
                    before = sample.light;
                else if (after.isEmpty())
                    after = sample.light;
            }
            return {before, after};
        }
        void checkBoardAtRest()
        {
            for (int i = 1; i <= SlotCount; ++i) {
                QCOMPARE(table.picture[i], 0);
                QVERIFY(table.enabled[i]);
            }
            QCOMPARE(table.light(), QString());
        }
    };

private slots:
    void timeline_data()
    {
        QTest::addColumn<double>("length");   // before the preview shortens it
        QTest::addColumn<double>("expected"); // what it lasts
        QTest::newRow("first of the run") << 35.0 << 34.5;
        QTest::newRow("at the floor") << 10.0 << 10.0;
        QTest::newRow("raised to the floor") << 10.5 << 10.0;
    }
    void timeline()
    {
        QFETCH(double, length);
        QFETCH(double, expected);
        Fixture f;
        f.game.PreviewSeconds = length;
        int facesShownAtFirstWait = 0;
        f.runtime.onPump = [&, pump = f.runtime.onPump] {
            if (f.samples.empty())
                for (int i = 1; i <= SlotCount; ++i)
                    facesShownAtFirstWait += f.table.picture[i] == f.game.pobal.PieceNumber[i] && !f.table.enabled[i];
            pump();
        };
        f.tease();

        QCOMPARE(f.game.PreviewSeconds, expected);
        QCOMPARE(facesShownAtFirstWait, SlotCount);
        const double lasted = f.runtime.now - f.began;
        QVERIFY2(lasted > expected - 0.004 && lasted < expected + 0.01, qPrintable(QString::number(lasted)));

        const double go = 0.5 * expected, caution = 0.6 * expected, stop = 0.9 * expected;
        QCOMPARE(f.samples.front().at, 0.0);
        QCOMPARE(f.samples.front().light, QStringLiteral("GOL"));
        QCOMPARE(f.around(go), (std::pair{QStringLiteral("GOL"), QStringLiteral("CAU")}));
        QCOMPARE(f.around(caution), (std::pair{QStringLiteral("CAU"), QStringLiteral("STP")}));
        QCOMPARE(f.around(stop), (std::pair{QStringLiteral("STP"), QStringLiteral("STP")}));
        for (const Sample& sample : f.samples) {
            // Events run in the first nine tenths only, each pass ending with them.
            QCOMPARE(sample.pumped, sample.at < stop);
            const QString light = sample.at < go ? QStringLiteral("GOL")
                : sample.at < caution            ? QStringLiteral("CAU")
                                                 : QStringLiteral("STP");
            QCOMPARE(sample.light, light);
            // No wait outlasts the next change of light, or the end.
            const double next = sample.at < go ? go
                : sample.at < caution          ? caution
                : sample.at < stop             ? stop
                                               : expected;
            QVERIFY2(sample.idle > 0 && sample.at + sample.idle <= next + 1e-9,
                     qPrintable(QStringLiteral("a wait of %1 s at %2 s").arg(sample.idle).arg(sample.at)));
        }
        f.checkBoardAtRest();
        QVERIFY(!f.table.visible[Hideable::TEASER]);
        QCOMPARE(f.game.Clicks, qint16(0)); // the game clock has not started
        QCOMPARE(f.game.StartSeconds, 0.0);
    }

    void revealsInOrderAndConcealsBackwards()
    {
        Fixture f;
        f.runtime.pumpStep = 1;
        f.runtime.sleepStep = 0.5;
        f.table.log.clear();
        f.tease();
        const QStringList reveal = f.table.log.mid(0, 2 * SlotCount);
        for (int i = 1; i <= SlotCount; ++i) {
            QCOMPARE(reveal[2 * i - 2], QStringLiteral("picture %1 %2").arg(i).arg(f.game.pobal.PieceNumber[i]));
            QCOMPARE(reveal[2 * i - 1], QStringLiteral("enable %1 0").arg(i));
        }
        const QStringList tail = f.table.log.mid(f.table.log.size() - 2 * SlotCount - 4);
        for (int i = SlotCount; i >= 1; --i) {
            QCOMPARE(tail[2 * (SlotCount - i)], QStringLiteral("picture %1 0").arg(i));
            QCOMPARE(tail[2 * (SlotCount - i) + 1], QStringLiteral("enable %1 1").arg(i));
        }
        QCOMPARE(tail.mid(2 * SlotCount),
                 (QStringList{QStringLiteral("show GOL 0"), QStringLiteral("show CAU 0"), QStringLiteral("show STP 0"),
                              QStringLiteral("show TEASER 0")}));
    }

    void levelMarker_data()
    {
        QTest::addColumn<int>("previews");
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("marker"); // -1: none
        QTest::addColumn<bool>("setByLast");
        QTest::newRow("1st") << 1 << 34.5 << -1 << false;
        QTest::newRow("30th") << 30 << 20.0 << -1 << false;
        QTest::newRow("31st") << 31 << 19.5 << 2 << true;
        QTest::newRow("32nd keeps it at 19") << 32 << 19.0 << 2 << false;
        QTest::newRow("40th") << 40 << 15.0 << 1 << true;
        QTest::newRow("41st keeps it at 14.5") << 41 << 14.5 << 1 << false;
        QTest::newRow("49th") << 49 << 10.5 << 1 << false;
        QTest::newRow("50th") << 50 << 10.0 << 0 << true;
        QTest::newRow("51st sets it again") << 51 << 10.0 << 0 << true;
    }
    void levelMarker()
    {
        QFETCH(int, previews);
        QFETCH(double, length);
        QFETCH(int, marker);
        QFETCH(bool, setByLast);
        Fixture f;
        f.runtime.onPump = nullptr;
        f.runtime.onSleep = nullptr;
        f.runtime.pumpStep = 1;
        f.runtime.sleepStep = 1;
        for (int n = 1; n <= previews; ++n) {
            f.table.log.clear();
            f.game.TEASER_Click();
            f.game.Command1_Click(); // a game between previews; the length carries over
        }
        QCOMPARE(f.game.PreviewSeconds, length);
        QCOMPARE(f.table.levelMarker, marker);
        QCOMPARE(f.table.log.filter(QStringLiteral("marker")).size(), setByLast ? 1 : 0);
    }

    void secondTeaseDuringAPreviewIsIgnored()
    {
        Fixture f;
        f.runtime.at(Noon + 3, [&] { f.game.TEASER_Click(); });
        f.tease();
        QCOMPARE(f.game.PreviewSeconds, 34.5);
        QVERIFY(f.runtime.now - f.began < 34.6);
        f.checkBoardAtRest();
    }

    // The preview is told with its length as the faces show, each light once
    // as it comes on, and its end once the faces are down.
    void tellsThePreviewAndEachLightOnce()
    {
        Fixture f;
        f.table.told.clear();
        f.tease();
        QCOMPARE(f.table.told,
                 (QStringList{QStringLiteral("preview 34.5"), QStringLiteral("light GOL"), QStringLiteral("light CAU"),
                              QStringLiteral("light STP"), QStringLiteral("preview over")}));
        // The faces were told, as the board shows them all, by none of the news.
        QVERIFY(f.table.told.filter(QStringLiteral("up ")).isEmpty());
    }

    void restartDuringAPreviewEndsItThenDeals()
    {
        Fixture f;
        // A first game, so that Restart is there to press.
        f.game.Tav1_Click(1);
        f.game.Command1_Click();
        const auto deals = f.game.pobal.GameCount;
        f.runtime.at(Noon + 5, [&] { f.game.Command1_Click(); });
        f.table.setScoreHeight(960);
        f.tease();

        QVERIFY2(f.runtime.now - f.began < 5.1, qPrintable(QString::number(f.runtime.now - f.began)));
        QCOMPARE(f.game.pobal.GameCount, deals + 1);
        f.checkBoardAtRest();
        QVERIFY(f.table.visible[Hideable::TEASER]); // the new game may have its preview
        QCOMPARE(f.table.scoreHeight, 375);
        QCOMPARE(f.game.PreviewSeconds, 34.5);
        // The deal came after the board was turned down.
        const qsizetype lastConceal = f.table.log.lastIndexOf(QStringLiteral("enable 1 1"));
        const qsizetype deal = f.table.log.lastIndexOf(QStringLiteral("text 3 []"));
        QVERIFY(lastConceal >= 0 && deal > lastConceal);
        // Told in the same order: the preview's end, then the new game.
        QCOMPARE(f.table.told.mid(f.table.told.size() - 2),
                 (QStringList{QStringLiteral("preview over"), QStringLiteral("new game")}));
    }

    // Midnight, or the wall clock set 5 s into the preview, changes neither
    // its length nor when its lights change.
    void previewKeepsItsTimeWhateverTheWallClockDoes_data()
    {
        QTest::addColumn<double>("clock");
        QTest::addColumn<double>("jump");
        QTest::newRow("across midnight") << 86400.0 - 20 << 0.0;
        QTest::newRow("set forward an hour") << Noon << 3600.0;
        QTest::newRow("set back 2 s") << Noon << -2.0;
        QTest::newRow("set back a day") << Noon << -86400.0;
    }
    void previewKeepsItsTimeWhateverTheWallClockDoes()
    {
        QFETCH(double, clock);
        QFETCH(double, jump);
        Fixture f;
        f.runtime.setTime(clock);
        f.runtime.at(f.runtime.now + 5, [&] { f.runtime.shiftWall(jump); });
        f.tease();
        QCOMPARE(f.around(17.25), (std::pair{QStringLiteral("GOL"), QStringLiteral("CAU")}));
        QCOMPARE(f.around(20.7), (std::pair{QStringLiteral("CAU"), QStringLiteral("STP")}));
        const double lasted = f.runtime.now - f.began;
        QVERIFY2(lasted > 34.5 - 0.004 && lasted < 34.51, qPrintable(QString::number(lasted)));
        f.checkBoardAtRest();
    }

    void eventsOfTheLastTenthWaitForTheEnd()
    {
        Fixture f;
        bool ran = false;
        bool ranDuringPreview = false;
        f.runtime.at(Noon + 32, [&] {
            ran = true;
            ranDuringPreview = f.game.previewRunning();
        });
        f.tease();
        QVERIFY(!ran);
        f.runtime.PumpEvents(0); // back in the event loop, it runs, after the preview
        QVERIFY(ran);
        QVERIFY(!ranDuringPreview);
    }
};

QTEST_APPLESS_MAIN(PreviewTest)
#include "unit_preview.moc"
