// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The random player: long seeded runs of arbitrary input against the real game
// window on the fake runtime, with the rules' invariants checked after every
// event. The seed is printed first, and a failure ends with the one line
// that replays it; TAVRIN_SEED=<seed> picks the seed, TAVRIN_EVENTS=<n> the
// length of a run.
//
// input.h chooses the inputs, driver.h gives them to the window,
// invariants.h says what must hold after each, and player.h runs the loop
// and times the game's waits.

#include "stress/player.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <random>

#ifndef TAVRIN_STRESS_EVENTS
#define TAVRIN_STRESS_EVENTS 100000
#endif

namespace {

QtMessageHandler testHandler = nullptr;

// A click on a disabled control, or on the bare window, is ignored as it
// should be; QTest calls that a warning.
void QuietAboutIgnoredClicks(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.contains(QStringLiteral("not accepted by receiving widget")))
        return;
    testHandler(type, context, message);
}

qint64 EventCount()
{
    bool ok = false;
    const qint64 events = qEnvironmentVariable("TAVRIN_EVENTS").toLongLong(&ok);
    return ok && events > 0 ? events : TAVRIN_STRESS_EVENTS;
}

} // namespace

class RandomPlayerTest : public QObject {
    Q_OBJECT

    static void Run(quint64 seed, qint64 events)
    {
        std::printf("random player: seed %llu, %lld events\n", static_cast<unsigned long long>(seed),
                    static_cast<long long>(events));
        std::fflush(stdout);
        QElapsedTimer clock;
        clock.start();
        testHandler = qInstallMessageHandler(QuietAboutIgnoredClicks);
        Stress::Player player(seed, events);
        const QString failure = player.Play();
        qInstallMessageHandler(testHandler);
        std::printf("random player: seed %llu, %lld events in %d runs of the program, %d previews, %d games "
                    "completed, %d clock jumps to midnight, %d waits across it, %d wall clock settings "
                    "in a game or a wait, %.1f s\n",
                    static_cast<unsigned long long>(seed), static_cast<long long>(player.events()), player.programs(),
                    player.previews(), player.completions(), player.midnights(), player.overMidnight(),
                    player.wallJumps(), clock.elapsed() / 1000.0);
        std::fflush(stdout);
        if (!failure.isEmpty())
            std::fprintf(stderr, "random player failed: %s\nreplay it: TAVRIN_SEED=%llu TAVRIN_EVENTS=%lld %s\n",
                         qPrintable(failure), static_cast<unsigned long long>(seed), static_cast<long long>(events),
                         qPrintable(QCoreApplication::applicationFilePath()));
        QVERIFY2(failure.isEmpty(), qPrintable(failure.section(QLatin1Char('\n'), 0, 1)));
    }

private slots:
    void randomSeed()
    {
        bool given = false;
        quint64 seed = qEnvironmentVariable("TAVRIN_SEED").toULongLong(&given);
        if (!given)
            seed = std::random_device()();
        Run(seed, EventCount());
    }
};

QTEST_MAIN(RandomPlayerTest)
#include "random_player.moc"
