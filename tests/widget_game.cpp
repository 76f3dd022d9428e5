// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/window_fixture.h"

#include <QPainter>

// A game played through the game window's own controls.
class GameWindowTest : public QObject {
    Q_OBJECT

    static QImage Shot(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

private slots:
    // Plays one game from the first click to the final score: a mismatch, then the 21 pairs in
    // turn, then clicks on the finished board.
    void wholeGame()
    {
        WindowFixture f;
        // The pairs are read from the deal itself, so the test holds for whatever way the pieces
        // were dealt.
        const auto pairs = PairsOf(f.game().pobal);

        f.click(pairs[0].first);
        QVERIFY(f.window->Command1->isEnabled());
        QVERIFY(f.window->TEASER->isHidden());
        QCOMPARE(f.window->Label1->text(), QStringLiteral("12:00:00 PM"));
        // PieceNumber gives the face for a slot. Equal cache keys mean that the slot shows the
        // very picture held in the store, not just a similar one.
        QCOMPARE(f.slot(pairs[0].first)->picture().cacheKey(),
                 f.store().Tav2(f.game().pobal.PieceNumber[pairs[0].first]).picture().cacheKey());

        // A mismatch turns both down again.
        f.click(pairs[1].first);
        QVERIFY(f.slot(pairs[0].first)->picture().isNull() && f.slot(pairs[1].first)->picture().isNull());

        for (const auto& pair : pairs) {
            f.runtime.advance(4);
            f.match(pair);
            QVERIFY(!f.slot(pair.first)->picture().isNull() && !f.slot(pair.second)->picture().isNull());
            // After the last pair the label holds the final score, so the running count is checked
            // for the first 20 only. The test compares addresses, which works because the loop
            // takes its pairs by reference.
            if (&pair != &pairs.back())
                QCOMPARE(f.window->Label3->text(), NumberText(f.game().Matches) + QStringLiteral(" of 21 "));
        }

        QCOMPARE(f.runtime.messages.size(), 1);
        QVERIFY(f.runtime.messages[0].endsWith(QStringLiteral(" Seconds")));
        // 95 seconds after the start: 21 advances of 4 make 84, and the other 11 pass during the
        // clicks themselves.
        QCOMPARE(f.window->Label2->text(), QStringLiteral("12:01:35 PM"));
        QCOMPARE(f.window->Label3->height(), Twips(960));
        QCOMPARE(f.window->Label3->text(), QStringLiteral(" 632 - Superior!")); // 95 s
        // One beep for each match; the mismatch made none.
        QCOMPARE(f.runtime.beeps, 21);

        // Further clicks change nothing but the count.
        const QImage before = Shot(f.window);
        // Clicks every slot of the finished board. The picture must stay the same and no second
        // message may appear.
        for (int i = 1; i <= SlotCount; ++i)
            f.click(i);
        QCOMPARE(Shot(f.window), before);
        QCOMPARE(f.runtime.messages.size(), 1);
    }

    void clickDuringTheHoldWaitsItsTurn()
    {
        WindowFixture f;
        const auto pairs = PairsOf(f.game().pobal);
        // Taken from the third pair, so it is neither of the two slots clicked to cause the
        // mismatch.
        const qint16 waiting = pairs[2].first;
        // A click made while the hold runs sits in the queue...
        f.runtime.onSleep = [&] {
            // Clears itself on its first call, so just one click is queued even if the hold sleeps
            // several times.
            f.runtime.onSleep = nullptr;
            const QPointF at = f.slot(waiting)->rect().center();
            // Posted events wait in the queue until events are processed, while sent ones would be
            // handled at once. The queue takes ownership of them.
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(f.slot(waiting),
                                            new QMouseEvent(type, at, f.slot(waiting)->mapToGlobal(at), Qt::LeftButton,
                                                            Qt::LeftButton, Qt::NoModifier));
        };
        f.click(pairs[0].first);
        f.click(pairs[1].first);
        // ...and is handled only after the mismatch has turned both down.
        QVERIFY(f.slot(waiting)->picture().isNull());
        QCOMPARE(int(f.game().Clicks), 2);
        // Delivers the waiting click, which counts as the third and opens a new turn with its slot
        // as FirstSlot.
        QCoreApplication::processEvents();
        QCOMPARE(int(f.game().Clicks), 3);
        QVERIFY(!f.slot(waiting)->picture().isNull());
        QCOMPARE(int(f.game().pobal.FirstSlot), int(waiting));
    }

    // One slot for each of the two back colours used on the board.
    void slotShowsItsFaceOverItsBackColour_data()
    {
        QTest::addColumn<int>("slot");
        QTest::newRow("white slot") << 1;
        QTest::newRow("window-background slot") << 2;
    }
    void slotShowsItsFaceOverItsBackColour()
    {
        QFETCH(int, slot);
        WindowFixture f;
        PictureBox* box = f.slot(slot);
        const QImage blank = Shot(box);
        // Face 15 is transparent around its subject: the back colour shows there.
        const QImage stored = f.store().Tav2(15).picture().toImage();
        f.window->showPicture(slot, 15);
        QImage shown = Shot(box);
        // The border is one pixel wide, so the picture's pixel (0, 0) appears at (1, 1) in the
        // slot.
        QCOMPARE(shown.pixelColor(1, 1),
                 stored.pixelColor(0, 0).alpha() == 0 ? box->backColour() : stored.pixelColor(0, 0));
        // A slot is 33 pixels wide, 495 twips at 15 to the pixel, which leaves 31 inside the
        // border. The count of visible pixels makes sure the face is not empty, since a fully
        // transparent picture would pass every comparison in the loop.
        int drawn = 0;
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 31; ++x) {
                const QColor pixel = stored.pixelColor(x, y);
                // Only an alpha of 0 counts as transparent. QColor(pixel.rgb()) drops the alpha,
                // as the grabbed image has none to compare with.
                QCOMPARE(shown.pixelColor(x + 1, y + 1), pixel.alpha() == 0 ? box->backColour() : QColor(pixel.rgb()));
                drawn += pixel.alpha() != 0;
            }
        QVERIFY(drawn > 50);
        // The blank back leaves a plain square again.
        f.window->showPicture(slot, 0);
        QCOMPARE(Shot(box), blank);
        QCOMPARE(blank.pixelColor(10, 10), box->backColour());
        // x = 0 lies on the border, which stays black whatever the slot shows.
        QCOMPARE(blank.pixelColor(0, 10), QColor(Qt::black));
    }
};

// These tests use real widgets, so the main() made here creates a QApplication before the first
// one runs.
QTEST_MAIN(GameWindowTest)
#include "widget_game.moc"
