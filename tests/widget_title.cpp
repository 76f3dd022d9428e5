// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/fake_runtime.h"
#include "title/tavinit.h"
#include "window/forms.h"
#include "window/tavrin.h"

#include <QTest>

#include <memory>

// The title window's timers and its hand-over to the game window.
class TitleTest : public QObject {
    Q_OBJECT

    struct Fixture {
        FakeRuntime runtime;
        std::unique_ptr<Forms> forms = std::make_unique<Forms>();
        TavInit* title = &forms->Load<TavInit>(*forms, runtime);

        Tavrin* game() const { return forms->Find<Tavrin>(); }
        // The deals so far: the run's deal count, on the one game window.
        qint64 deals() const { return game() ? game()->game().pobal.GameCount : 0; }
    };

private slots:
    // The title window goes without a title, not with the application's
    // name in its place; the game window keeps its own.
    void onlyTheTitleWindowGoesUntitled()
    {
        Fixture f;
        QCOMPARE(f.runtime.untitled, QList<const QWidget*>{f.title});
        f.title->Picture1_Click();
        QVERIFY(f.game());
        QCOMPARE(f.runtime.untitled.size(), 1);
        QCOMPARE(f.game()->windowTitle(), QStringLiteral("Tavrin"));
    }

    // The timers count from the first frame on the screen, not from load,
    // which may come well before it; the busy pointer comes then too, so that
    // loading it does not hold up that frame.
    void timersAndBusyPointerFromTheFirstFrameShown()
    {
        Fixture f;
        QVERIFY(f.title->isVisible());
        QTRY_COMPARE(f.runtime.notShownYet.size(), size_t(1)); // asked once its first frame is drawn
        // A later frame, and every event queued behind it, starts nothing either.
        f.title->repaint();
        bool queuedRan = false;
        const auto queued = [&] { queuedRan = true; };
        QMetaObject::invokeMethod(f.title, queued, Qt::QueuedConnection);
        QTRY_VERIFY(queuedRan);
        QVERIFY2(!f.title->Timer1->isActive() && !f.title->Timer2->isActive(), "the timers run before the frame shows");
        QVERIFY2(!f.title->testAttribute(Qt::WA_SetCursor), "the busy pointer came before the frame showed");

        f.runtime.showFrames();
        QVERIFY(f.title->Timer1->isActive() && f.title->Timer2->isActive());
        QCOMPARE(f.title->Timer1->interval(), 3000);
        QCOMPARE(f.title->Timer2->interval(), 1200);
        // A coarse timer may be 5 % off: 150 ms at 3 seconds.
        QCOMPARE(f.title->Timer1->timerType(), Qt::PreciseTimer);
        QCOMPARE(f.title->Timer2->timerType(), Qt::PreciseTimer);
        QCOMPARE(f.title->cursor().shape(), Qt::WaitCursor);
        QVERIFY(!f.title->windowIcon().isNull()); // the program's, sent after the frame
        QVERIFY(!f.forms->IsLoaded<Tavrin>());
    }

    // A click on an icon before the first frame shows hands over; the frame
    // then shown starts nothing on the window that is gone.
    void handedOverBeforeTheFrameShowsStartsNoTimer()
    {
        Fixture f;
        QTRY_COMPARE(f.runtime.notShownYet.size(), size_t(1));
        const QPointer<TavInit> title = f.title;
        QTest::mouseClick(f.title->Picture2, Qt::LeftButton);
        QVERIFY(f.game() && f.game()->isVisible());
        f.runtime.showFrames();
        QVERIFY(title);
        QVERIFY(!title->Timer1->isActive() && !title->Timer2->isActive());
        QCOMPARE(f.deals(), 1);
    }

    void creditLineShowsAtItsTickAndStaysAtTheNext()
    {
        Fixture f;
        QVERIFY(f.title->Label2->isHidden());
        f.title->Timer2_Timer();
        QVERIFY(f.title->Label2->isVisible());
        const QColor colour = f.title->Label2->textColour();
        f.title->Timer2_Timer();
        QVERIFY(f.title->Label2->isVisible());
        QCOMPARE(f.title->Label2->textColour(), colour);
    }

    void colourSwitchThenHandOver()
    {
        Fixture f;
        f.title->Timer2_Timer();
        // What the window shows when the switch lets the repaints run.
        QColor back;
        QList<QColor> words;
        QColor credit;
        bool gameLoadedYet = true;
        f.runtime.onPump = [&] {
            if (!f.forms->IsLoaded<TavInit>())
                return;
            back = f.title->palette().color(QPalette::Window);
            for (Caption* label : f.title->Label1)
                words.append(label->textColour());
            credit = f.title->Label2->textColour();
            gameLoadedYet = f.forms->IsLoaded<Tavrin>();
        };
        QPointer<TavInit> title = f.title;
        f.title->Timer1_Timer();

        QCOMPARE(back, QColor(Qt::black));
        const QColor cyan(0, 255, 255), silver(192, 192, 192);
        QCOMPARE(words, (QList<QColor>{cyan, cyan, cyan, silver, silver, silver}));
        QCOMPARE(credit, QColor(255, 255, 0));
        QVERIFY(!gameLoadedYet);

        QVERIFY(f.game() && f.game()->isVisible());
        QCOMPARE(f.deals(), 1);
        QVERIFY(!f.forms->IsLoaded<TavInit>());
        QVERIFY(title && title->isHidden() && !title->Timer1->isActive() && !title->Timer2->isActive());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!title); // freed once its handler has returned
    }

    void iconClickHandsOverAtOnce_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("afterCredit");
        QTest::newRow("left, before the credit") << 1 << false;
        QTest::newRow("right, before the credit") << 2 << false;
        QTest::newRow("left, after the credit") << 1 << true;
        QTest::newRow("right, after the credit") << 2 << true;
    }
    void iconClickHandsOverAtOnce()
    {
        QFETCH(int, icon);
        QFETCH(bool, afterCredit);
        Fixture f;
        if (afterCredit)
            f.title->Timer2_Timer();
        const QPointer<TavInit> title = f.title;
        QTest::mouseClick(icon == 1 ? f.title->Picture1 : f.title->Picture2, Qt::LeftButton);

        QCOMPARE(f.deals(), 1);
        QVERIFY(f.game()->isVisible());
        QVERIFY(!f.forms->IsLoaded<TavInit>());
        // No colour switch: still teal, the credit line as it was.
        QCOMPARE(title->palette().color(QPalette::Window), QColor(0, 128, 128));
        QCOMPARE(!title->Label2->isHidden(), afterCredit);
        QCOMPARE(f.runtime.pumps, 0);
    }

    void clickWaitingAtTheColourSwitchHandsOverOnce()
    {
        Fixture f;
        int loadsSeen = 0;
        f.runtime.onPump = [&] {
            // The click was waiting: it runs inside the switch's event pump.
            if (f.forms->IsLoaded<TavInit>())
                QTest::mouseClick(f.title->Picture1, Qt::LeftButton);
            loadsSeen = f.forms->IsLoaded<Tavrin>() ? 1 : 0;
        };
        QPointer<TavInit> title = f.title;
        f.title->Timer1_Timer();
        const Tavrin* loaded = f.game();

        QCOMPARE(loadsSeen, 1);
        QVERIFY(loaded && loaded->isVisible());
        QCOMPARE(f.deals(), 1);
        QCOMPARE(f.runtime.seeds.size(), 1); // one deal, one reseed
        QVERIFY(!f.forms->IsLoaded<TavInit>());
        QVERIFY(title.isNull() || title->isHidden());
        // The next tick would find nothing to do: the window's timers are stopped.
        QVERIFY(title.isNull() || !title->Timer1->isActive());
    }
};

QTEST_MAIN(TitleTest)
#include "widget_title.moc"
