// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/hint_table.h"
#include "support/window_fixture.h"

// Drives the game window with simulated clicks, double clicks, key presses and mouse moves, then
// checks the game's counters, the keyboard focus and what the controls show. Each test builds its
// own WindowFixture, so it starts from a fresh game and shares no state with the others. Time
// comes from the fixture's fake runtime, which also counts endings and beeps, collects messages
// and runs callbacks at chosen moments, even in the middle of a preview. The functions ending in
// _data fill a table, and the test of the same name runs once for each row.
Q_DECLARE_METATYPE(HintTable::Find)

// A way for the player to leave the game.
using Exit = void (*)(WindowFixture&);
// A type must be known to Qt's metatype system before a test table can hold it in a column.
Q_DECLARE_METATYPE(Exit)

// Restart, Exit, the score label's double click and the hint line, through
// the game window's controls, keys and mouse.
class CommandsTest : public QObject {
    Q_OBJECT

    static QImage Shot(QWidget* widget) { return widget->grab().toImage(); }

private slots:
    void hintLine_data()
    {
        QTest::addColumn<HintTable::Find>("control");
        QTest::addColumn<bool>("hinted"); // false: the line stays as it was
        QTest::addColumn<QString>("text");
        // Restart is still disabled here: its hint shows all the same.
        for (const HintTable::Row& row : HintTable::Rows)
            QTest::newRow(row.name) << row.control << true << row.text;
        // Lambdas without captures turn into plain function pointers, but only with exactly the
        // same return type, so each one spells out QWidget* instead of returning its control's own
        // class. The int, a slot number, is of no use to these controls.
        const std::pair<const char*, HintTable::Find> unhinted[] = {
            {"Score: caption", [](Tavrin& w, int) -> QWidget* { return w.Label4; }},
            {"Start Time: caption", [](Tavrin& w, int) -> QWidget* { return w.Label6; }},
            {"Stop Time: caption", [](Tavrin& w, int) -> QWidget* { return w.Label5; }},
            {"address", [](Tavrin& w, int) -> QWidget* { return w.Label7; }},
            {"level box", [](Tavrin& w, int) -> QWidget* { return w.TZ; }},
            {"go light", [](Tavrin& w, int) -> QWidget* { return w.GOL; }},
            {"caution light", [](Tavrin& w, int) -> QWidget* { return w.CAU; }},
            {"hint line itself", [](Tavrin& w, int) -> QWidget* { return w.Hint[1]; }},
        };
        for (const auto& [name, control] : unhinted)
            QTest::newRow(name) << control << false << QString();
    }
    void hintLine()
    {
        QFETCH(HintTable::Find, control);
        QFETCH(bool, hinted);
        QFETCH(QString, text);
        WindowFixture f;
        // The three lights lie on the same rectangle, so one left showing could cover the light
        // under test. All are hidden first and then only the target is shown.
        for (QWidget* light : {f.window->GOL, f.window->CAU, f.window->STP})
            light->hide();
        QWidget* target = control(*f.window, 17); // a slot on the board's row
        target->show();
        // The unhinted rows expect this text to survive the mouse move, so it has to be set before
        // it is read into "before".
        f.window->TEASER_MouseMove(); // a known text to start from
        const QString before = f.window->Hint[0]->text();
        // Where the surface is bare: left of the board.
        const QPoint at = target == f.window ? QPoint(4, 100) : target->rect().center();
        // The second point lies one pixel away, so the pointer really moves even if it already
        // rested on the first.
        QTest::mouseMove(target, at);
        QTest::mouseMove(target, at + QPoint(1, 1));
        const QString expected = hinted ? text : before;
        // The hint line is two labels drawn with a small offset, and both must carry the same
        // text.
        QCOMPARE(f.window->Hint[0]->text(), expected);
        QCOMPARE(f.window->Hint[1]->text(), expected);
        if (expected.isEmpty())
            QCOMPARE(f.window->Hint[1]->width(), 0);
    }

    // Restart stays disabled until a slot has been clicked. Before that neither the mouse nor the
    // access key may raise GameCount, which is 1 for the game the window opens with.
    void restartWaitsForTheFirstBoardClick()
    {
        WindowFixture f;
        QTest::mouseClick(f.window->Command1, Qt::LeftButton);
        f.press('r');
        QCOMPARE(f.game().pobal.GameCount, 1);

        f.click(5);
        f.press('r');
        QCOMPARE(f.game().pobal.GameCount, 2);
        QVERIFY(f.window->TEASER->isVisible());
        QVERIFY(f.slot(5)->picture().isNull());
        QVERIFY(f.window->Command1->isEnabled()); // nothing disables it again
        // No slot was clicked in this second game, yet Restart works, because the first click
        // enabled it for good.
        QTest::mouseClick(f.window->Command1, Qt::LeftButton);
        QCOMPARE(f.game().pobal.GameCount, 3);
    }

    // Plays a preview and all the pairs, then restarts, to tell apart what belongs to one game
    // (times, score, faces, Tease) and what carries over (the level marker and the shortened
    // preview).
    void restartAfterAFinishedGame()
    {
        WindowFixture f;
        f.runtime.pumpStep = 1;
        f.runtime.sleepStep = 1;
        f.game().PreviewSeconds = 10.5; // the next preview sets the first level marker
        f.press('t');
        // The cache key identifies the picture's contents, so an equal key after the restart shows
        // that the marker was neither cleared nor replaced.
        const qint64 markerKey = f.window->TZ->picture().cacheKey();
        QVERIFY(!f.window->TZ->picture().isNull());
        f.runtime.sleepStep = 0.5;
        for (const auto& pair : PairsOf(f.game().pobal))
            f.match(pair);
        // The score label grows for the final result. The restart has to shrink it again, or the
        // next game would begin with the tall label.
        QCOMPARE(f.window->Label3->height(), Twips(960));

        f.press('r');
        QCOMPARE(f.window->Label3->height(), Twips(375));
        QCOMPARE(f.window->Label3->text(), QString());
        QCOMPARE(f.window->Label1->text(), QString());
        QVERIFY(f.window->TEASER->isVisible());
        QCOMPARE(f.window->TZ->picture().cacheKey(), markerKey);
        // A preview takes half a second off: 10.5 became 10.0. The restart keeps that value and
        // does not go back to the opening 35.
        QCOMPARE(f.game().PreviewSeconds, 10.0);
        for (int i = 1; i <= SlotCount; ++i)
            QVERIFY(f.slot(i)->picture().isNull());
    }

    // An access key must do nothing while its button is hidden. The first click hides Tease, so
    // the preview time stays at 35.0; the restart brings Tease back, and the same key then lowers
    // it to 34.5.
    void accessKeysWorkOnlyWhileTheirButtonIs()
    {
        WindowFixture f;
        f.runtime.pumpStep = 1;
        f.runtime.sleepStep = 1;
        f.click(3);
        QVERIFY(f.window->TEASER->isHidden());
        f.press('t'); // hidden: no preview
        QCOMPARE(f.game().PreviewSeconds, 35.0);
        f.press('r');
        f.press('t');
        QCOMPARE(f.game().PreviewSeconds, 34.5);
        QVERIFY(f.window->TEASER->isHidden());
    }

    void boardIgnoresKeys()
    {
        WindowFixture f;
        f.slot(9)->setFocus();
        for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_9})
            QTest::keyClick(f.window, static_cast<Qt::Key>(key));
        QCOMPARE(int(f.game().Clicks), 0);
        QCOMPARE(f.game().pobal.GameCount, 1);
    }

    // Keys no button was asked to take: the board is played with the mouse.
    void strayKeysLeaveTheGameAsItWas_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("started");
        // R, T and X are the access letters of Restart, Tease and Exit. Here they go through
        // type(), not press(), and must not set the buttons off.
        const std::pair<const char*, int> keys[] = {
            {"space", Qt::Key_Space}, {"return", Qt::Key_Return}, {"enter", Qt::Key_Enter}, {"escape", Qt::Key_Escape},
            {"r", Qt::Key_R},         {"t", Qt::Key_T},           {"x", Qt::Key_X},         {"a", Qt::Key_A},
        };
        // Two rows for each key, one on an untouched window and one with a game under way, when
        // Restart is enabled too.
        for (const auto& [name, key] : keys) {
            QTest::addRow("%s before the first click", name) << key << false;
            QTest::addRow("%s in a game", name) << key << true;
        }
    }
    void strayKeysLeaveTheGameAsItWas()
    {
        QFETCH(int, key);
        QFETCH(bool, started);
        WindowFixture f;
        f.runtime.pumpStep = 1;
        // Clicking Restart with the mouse is the step that could leave the focus on the button,
        // where a later Space would press it.
        if (started) {
            f.click(4);                                            // the first face is up, Tease has gone
            QTest::mouseClick(f.window->Command1, Qt::LeftButton); // a new game, by the mouse
            f.click(9);
            f.click(4);
        }
        // Gathers everything a stray key might change into one list of strings, so a single
        // comparison covers it. The fixture is captured by reference, so each call reads the
        // current values.
        const auto state = [&f] {
            QStringList shown;
            for (int i = 1; i <= SlotCount; ++i)
                shown << QString::number(f.slot(i)->picture().cacheKey());
            const Game& game = f.game();
            return QStringList{QString::number(game.pobal.GameCount),
                               QString::number(game.Clicks),
                               QString::number(game.pobal.ClickPhase),
                               QString::number(game.PreviewSeconds),
                               QString::number(f.runtime.endings),
                               QString::number(f.window->TEASER->isHidden()),
                               shown.join(QLatin1Char(','))};
        };
        const QStringList before = state();
        // Typed twice, so that a key whose first press only moved the focus to a button is caught
        // by the second.
        f.type(static_cast<Qt::Key>(key));
        f.type(static_cast<Qt::Key>(key));
        f.settle(); // a button the key pressed would click now
        QCOMPARE(state(), before);
        QCOMPARE(QApplication::focusWidget(), f.window);
    }

    // The window itself must hold the focus at the start, after mouse clicks on Tease and Restart,
    // after an access key, and after losing and regaining activation. Otherwise the next Space
    // would press a button the player never chose.
    void noButtonTakesTheFocusUnasked()
    {
        WindowFixture f;
        f.runtime.pumpStep = 1;
        QCOMPARE(QApplication::focusWidget(), f.window);
        QTest::mouseClick(f.window->TEASER, Qt::LeftButton); // a whole preview
        QCOMPARE(f.game().PreviewSeconds, 34.5);
        QCOMPARE(QApplication::focusWidget(), f.window);
        f.click(2);
        QTest::mouseClick(f.window->Command1, Qt::LeftButton);
        QCOMPARE(f.game().pobal.GameCount, 2);
        f.press('r');
        QCOMPARE(f.game().pobal.GameCount, 3);
        QCOMPARE(QApplication::focusWidget(), f.window);

        // Activated again, the window does not hand the focus to a button.
        QWidget other;
        // The other window must really become active first. Without that, activating the game
        // window again would change nothing and the last check would prove little.
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!f.window->isActiveWindow());
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window));
        QCOMPARE(QApplication::focusWidget(), f.window);
    }

    // A keyboard player may still Tab to a button: then Space presses it.
    void tabThenSpacePressesTheButton()
    {
        WindowFixture f;
        f.runtime.pumpStep = 1;
        // Tab skips disabled and hidden buttons. The full order is Restart, Tease, Exit, which the
        // later steps walk through once Restart is enabled.
        f.type(Qt::Key_Tab); // Restart is still disabled
        QCOMPARE(QApplication::focusWidget(), f.window->TEASER);
        // The whole preview runs inside this key press, and Tease hides while it has the focus. Qt
        // would normally pass the focus to the next widget, here Exit, and the second Space would
        // then end the program.
        f.type(Qt::Key_Space);
        QCOMPARE(f.game().PreviewSeconds, 34.5);
        QVERIFY(f.window->TEASER->isHidden());
        QCOMPARE(QApplication::focusWidget(), f.window); // not handed on to Exit
        f.type(Qt::Key_Space);
        QCOMPARE(f.runtime.endings, 0);

        f.click(6);
        f.type(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.window->Command1);
        f.type(Qt::Key_Space);
        QCOMPARE(f.game().pobal.GameCount, 2);
        f.type(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.window->TEASER); // shown again for the new game
        f.type(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.window->Command2);
        f.type(Qt::Key_Return); // a button is pressed with Space only
        f.type(Qt::Key_Enter);
        QCOMPARE(f.runtime.endings, 0);
        f.type(Qt::Key_Space);
        QCOMPARE(f.runtime.endings, 1);
    }

    // Here a board click hides the focused Tease, not a press of the button itself. By then
    // Restart is enabled as well, so a focus handed on could land on either button; Space must
    // neither end the program nor start a new game.
    void hidingTeaseWithTheFocusLeavesNoButtonFocused()
    {
        WindowFixture f;
        f.type(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.window->TEASER);
        f.click(3); // the first click of the game hides Tease
        QVERIFY(f.window->TEASER->isHidden());
        QCOMPARE(QApplication::focusWidget(), f.window);
        f.type(Qt::Key_Space);
        QCOMPARE(f.runtime.endings, 0);
        QCOMPARE(f.game().pobal.GameCount, 1);
        f.press('x'); // the access keys work as before
        QCOMPARE(f.runtime.endings, 1);
    }

    void exitEndsAtOnce_data()
    {
        QTest::addColumn<Exit>("exit");
        // The lambda is converted by hand because the row operator takes the type of its argument,
        // and a bare lambda would not match the column's type.
        QTest::newRow("button") << Exit(
            [](WindowFixture& f) { QTest::mouseClick(f.window->Command2, Qt::LeftButton); });
        QTest::newRow("access key") << Exit([](WindowFixture& f) { f.press('x'); });
        QTest::newRow("closing the frame") << Exit([](WindowFixture& f) { f.window->close(); });
    }
    // Leaves in the middle of a game, after one click, where a question to the player would be
    // most likely. Each way out must end the program exactly once.
    void exitEndsAtOnce()
    {
        QFETCH(Exit, exit);
        WindowFixture f;
        f.click(1);
        exit(f);
        QCOMPARE(f.runtime.endings, 1);
        QVERIFY(f.runtime.messages.isEmpty()); // no confirmation
    }

    // The first match beeps, the double click sets NoBeep, and the second match stays silent, so
    // the count ends at 1. The two images show that nothing in the window gives the change away.
    void doubleClickOnTheScoreSilencesTheBeepAndShowsNothing()
    {
        WindowFixture f;
        const auto pairs = PairsOf(f.game().pobal);
        f.match(pairs[0]);
        const QImage before = Shot(f.window);
        QTest::mouseDClick(f.window->Label3, Qt::LeftButton);
        QVERIFY(f.game().pobal.NoBeep);
        QCOMPARE(Shot(f.window), before);
        f.match(pairs[1]);
        QCOMPARE(f.runtime.beeps, 1);
    }

    // Events that reach the window while a preview lets them run.
    void insideAPreview()
    {
        // The callbacks are set up first, because press('t') returns only when the preview is
        // over; they run inside that call, as the fake clock reaches their times. They use local
        // variables by reference, which is fine as long as they run before the test ends.
        WindowFixture f;
        f.click(1); // a first game, so that Restart is there
        f.press('r');
        const double begun = f.runtime.now;
        bool hintSeen = false, restartSeen = false;
        f.runtime.at(begun + 2, [&] {
            // Blanks the hint line first, so the board's text can only come from the mouse move
            // that follows.
            f.window->Form_MouseMove();
            QTest::mouseMove(f.slot(20), f.slot(20)->rect().center());
            hintSeen = f.window->Hint[0]->text() == HintTable::Board.text;
        });
        f.runtime.at(begun + 3, [&] { f.press('t'); }); // a second Tease: ignored
        f.runtime.at(begun + 4, [&] { f.click(7); });   // slots are disabled
        f.runtime.at(begun + 6, [&] {
            f.press('r');
            restartSeen = true;
        });
        f.press('t');

        // Shows that the callbacks really ran; if they had not, the checks below would say nothing
        // about a preview.
        QVERIFY(hintSeen && restartSeen);
        QCOMPARE(int(f.game().Clicks), 0);
        // Restart at 6 seconds cuts the preview short instead of waiting for its end.
        QVERIFY(f.runtime.now - begun < 6.1);
        // One game at the start and two restarts make 3. The preview time fell by a single half
        // second, so the second Tease did not count.
        QCOMPARE(f.game().pobal.GameCount, 3);
        QCOMPARE(f.game().PreviewSeconds, 34.5);
        // Tease stays hidden after a preview that runs to its end, but the restart inside this one
        // starts a new game and shows it again.
        QVERIFY(f.window->TEASER->isVisible());
        for (int i = 1; i <= SlotCount; ++i)
            QVERIFY(f.slot(i)->picture().isNull() && f.slot(i)->isEnabled());
        for (QWidget* light : {f.window->GOL, f.window->CAU, f.window->STP})
            QVERIFY(light->isHidden());
    }

    // Exit must take effect while the preview runs, not after it. The ending is looked for right
    // after the key press; if it came later, endedAt would stay at -1 and the range check would
    // fail.
    void exitInsideAPreview()
    {
        WindowFixture f;
        double endedAt = -1;
        f.runtime.at(f.runtime.now + 5, [&] {
            f.press('x');
            if (f.runtime.endings > 0)
                endedAt = f.runtime.now;
        });
        const double begun = f.runtime.now;
        f.press('t');
        QCOMPARE(f.runtime.endings, 1);
        QVERIFY(endedAt - begun >= 5 && endedAt - begun < 5.1);
    }
};

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(CommandsTest)
#include "widget_commands.moc"
