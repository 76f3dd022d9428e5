// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the game window tells assistive technology as a game goes on: a value
// label's new text, and a slot turning up or down, each as a change of name;
// and each thing the player sees happen as one line of news, told to the
// screen reader once the handler is over, never naming a face that is not
// up, and never as a move of the focus. Offscreen, Qt passes such news on only with its accessibility
// switched on, and only its platform interface (a private one) can switch it on.

#include "store/pictures.h"
#include "support/window_fixture.h"
#include "title/tavinit.h"

#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtTest>

namespace {
QList<std::pair<const QObject*, QAccessible::Event>> announced;
QStringList lines; // the news told, as a screen reader then reads it
// The last name each object was told to have, as a screen reader that keeps
// names as they are told (Orca 48, through libatspi's cache) knows it.
QHash<const QObject*, QString> toldNames;

void Record(QAccessibleEvent* event)
{
    announced.append({event->object(), event->type()});
    QObject* object = event->object();
    if (event->type() == QAccessible::NameChanged && object)
        if (QAccessibleInterface* told = QAccessible::queryAccessibleInterface(object))
            toldNames[object] = told->text(QAccessible::Name);
    // The focus is told only of what has it: news leaves it where it is.
    // Qt 6.11 also tells it of the active window as that is destroyed, when
    // it is a bare QWidget any more (every window of the game has a class of
    // its own): that is no news of the game's.
    const auto* widget = qobject_cast<const QWidget*>(object);
    const bool goingAway = widget && widget->isWindow() && widget->metaObject() == &QWidget::staticMetaObject;
    if (event->type() == QAccessible::Focus && !goingAway) {
        QVERIFY2(widget && widget->hasFocus(), object ? object->metaObject()->className() : "no object");
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        // Made by the window itself.
        QVERIFY(object && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow());
        lines << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
    }
#else
    // A notification in a status bar, shown with its line.
    if (event->type() == QAccessible::ObjectShow && object
        && qstrcmp(object->metaObject()->className(), "Notice") == 0) {
        QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(object);
        QCOMPARE(notice->role(), QAccessible::Notification);
        QCOMPARE(notice->parent()->role(), QAccessible::StatusBar);
        QCOMPARE(notice->childCount(), 1);
        QCOMPARE(notice->child(0)->role(), QAccessible::StaticText);
        lines << notice->child(0)->text(QAccessible::Name);
    }
#endif
}

// The lines told while `act` runs and the event loop after it.
template <class Act> QStringList Told(Act act)
{
    lines.clear();
    act();
    QCoreApplication::processEvents();
    return lines;
}

QString Slot(int slot, const WindowFixture& f)
{
    const QPoint cell = Tavrin::GridCell(slot);
    QString face = Pictures::SpokenName(f.game().pobal.PieceNumber[static_cast<size_t>(slot)]);
    face[0] = face[0].toUpper();
    return QStringLiteral("%1, row %2, column %3.").arg(face).arg(cell.y() + 1).arg(cell.x() + 1);
}

qsizetype NameChanges(const QObject* control)
{
    return std::count(announced.cbegin(), announced.cend(), std::pair(control, QAccessible::NameChanged));
}
} // namespace

class AnnounceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QPlatformAccessibility* accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(accessibility);
        accessibility->setActive(true);
        QAccessible::installUpdateHandler(&Record);
        QVERIFY(QAccessible::isActive());
    }

    void controlsReadRightWhenAskedForAsTheyAreMade()
    {
        // A screen reader already running asks for every control as it comes.
        WindowFixture f;
        QAccessibleInterface* slot = QAccessible::queryAccessibleInterface(f.slot(3));
        QCOMPARE(slot->role(), QAccessible::Graphic);
        QCOMPARE(slot->text(QAccessible::Name), QStringLiteral("Row 1, column 3, face down"));
        QCOMPARE(QAccessible::queryAccessibleInterface(f.window->Label3)->role(), QAccessible::StaticText);
    }

    // A screen reader that keeps each name as it was told, and asks no more,
    // knows every slot by its whole reading from the start, its place and
    // that it is face down.
    void namesToldAsTheBoardIsMadeAreWhole()
    {
        toldNames.clear();
        WindowFixture f;
        QStringList wrong;
        for (int index = 1; index <= 42; ++index) {
            const QPoint cell = Tavrin::GridCell(index);
            const QString whole = QStringLiteral("Row %1, column %2, face down").arg(cell.y() + 1).arg(cell.x() + 1);
            const QString told = toldNames.value(f.slot(index), QStringLiteral("(none told)"));
            if (told != whole)
                wrong << QStringLiteral("%1 told as %2").arg(whole, told);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    void changesAreAnnounced()
    {
        WindowFixture f;
        const auto pairs = PairsOf(f.game().pobal);
        announced.clear();

        f.click(pairs[0].first);
        QCOMPARE(NameChanges(f.window->Label1), 1); // the start time
        QCOMPARE(NameChanges(f.slot(pairs[0].first)), 1);
        f.click(pairs[0].second);
        QCOMPARE(NameChanges(f.window->Label3), 1); // " 1 of 21 "

        // A mismatch: up, then down again.
        f.click(pairs[1].first);
        f.click(pairs[2].first);
        QCOMPARE(NameChanges(f.slot(pairs[1].first)), 2);
        QCOMPARE(NameChanges(f.slot(pairs[2].first)), 2);
        // Nothing is said of what did not change.
        QCOMPARE(NameChanges(f.window->Label1), 1);
        QCOMPARE(NameChanges(f.window->Label2), 0);
        QCOMPARE(NameChanges(f.slot(pairs[3].first)), 0);
    }

    // Each handler's news as one line, told once it is over.
    void newsAsOneLineAHandler()
    {
        WindowFixture f;
        const auto pairs = PairsOf(f.game().pobal);
        const auto [a, b] = pairs[0];
        const qint16 c = pairs[1].first;
        const auto face
            = [&](qint16 slot) { return Pictures::SpokenName(f.game().pobal.PieceNumber[static_cast<size_t>(slot)]); };

        QCOMPARE(Told([&] { f.click(a); }), QStringList{QStringLiteral("Game clock started. ") + Slot(a, f)});
        QCOMPARE(Told([&] { f.click(c); }),
                 QStringList{Slot(c, f) + QStringLiteral(" No match, %1, %2.").arg(face(a), face(c))});
        QCOMPARE(Told([&] { f.click(a); }), QStringList{Slot(a, f)});
        QCOMPARE(Told([&] { f.click(b); }),
                 QStringList{Slot(b, f) + QStringLiteral(" Pair, %1, 1 of 21.").arg(face(a))});
        QCOMPARE(Told([&] { f.click(a); }), QStringList()); // matched: nothing happens
        QCOMPARE(Told([&] { QTest::mouseClick(f.window->Command1, Qt::LeftButton); }),
                 QStringList{QStringLiteral("New game, every slot face down.")});
    }

    // After Restart nothing a screen reader can read of the window, its
    // review or its notifications, still tells of the old deal's turns.
    void nothingOfTheOldDealAfterRestart()
    {
        WindowFixture f;
        const auto pairs = PairsOf(f.game().pobal);
        const auto [a, b] = pairs[0];
        const qint16 c = pairs[1].first;
        for (qint16 slot : {a, c, a, b})
            Told([&] { f.click(slot); });
        // A screen reader that keeps names as they are told (Orca 48) was
        // told that the pair is matched ...
        const auto whole = [](qint16 slot, const QString& reading) {
            const QPoint cell = Tavrin::GridCell(slot);
            return QStringLiteral("Row %1, column %2, %3").arg(cell.y() + 1).arg(cell.x() + 1).arg(reading);
        };
        const QString face = Pictures::SpokenName(f.game().pobal.PieceNumber[static_cast<size_t>(a)]);
        for (qint16 slot : {a, b})
            QCOMPARE(toldNames.value(f.slot(slot)), whole(slot, face + QStringLiteral(", matched")));
        QCOMPARE(Told([&] { QTest::mouseClick(f.window->Command1, Qt::LeftButton); }),
                 QStringList{QStringLiteral("New game, every slot face down.")});
        // ... and, after the Restart, that they are face down and no longer matched.
        for (qint16 slot : {a, b, c})
            QCOMPARE(toldNames.value(f.slot(slot)), whole(slot, QStringLiteral("face down")));

        // A turn, a pair or a miss, as the news tells them.
        static const QRegularExpression news(QStringLiteral(", row \\d, column \\d\\.|Pair, |No match, "));
        QStringList readable;
        const std::function<void(QAccessibleInterface*)> read = [&](QAccessibleInterface* item) {
            for (QAccessible::Text text : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
                if (const QString words = item->text(text); !words.isEmpty())
                    readable << words;
            for (int i = 0; i < item->childCount(); ++i)
                read(item->child(i));
        };
        read(QAccessible::queryAccessibleInterface(f.window));
        QVERIFY(readable.contains(QStringLiteral("Restart")));
        for (const QString& words : readable)
            QVERIFY2(!words.contains(news), qPrintable(words));
        QCOMPARE(f.window->news->lastLine(), QStringLiteral("New game, every slot face down."));
    }

    // With a button focused by Tab, a turn and its news leave the focus,
    // and what assistive technology is told of it, on that button.
    void aTurnLeavesTheFocusOnATabbedButton()
    {
        WindowFixture f;
        // Exit: Tease hides as the game starts and hands the focus back, and
        // Restart takes no focus before the first game.
        for (int tab = 0; tab < 4 && QApplication::focusWidget() != f.window->Command2; ++tab)
            f.type(Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        QCOMPARE(focused, f.window->Command2);
        const auto pairs = PairsOf(f.game().pobal);
        announced.clear();
        const QStringList told = Told([&] {
            f.click(pairs[0].first);
            QCoreApplication::processEvents();
            f.click(pairs[1].first);
        });
        QCOMPARE(told.size(), 2);
        QCOMPARE(QApplication::focusWidget(), focused);
        QVERIFY(std::none_of(announced.cbegin(), announced.cend(),
                             [](const auto& event) { return event.second == QAccessible::Focus; }));
        QVERIFY(QAccessible::queryAccessibleInterface(focused)->state().focused);
    }

    // Two lines in a row, as a screen reader may read them only after both
    // went out: each still reads as itself.
    void linesInARowEachKeepTheirWords()
    {
        WindowFixture f;
        announced.clear();
        const QStringList told = Told([&] {
            f.window->news->say(QStringLiteral("First."));
            f.window->news->flush();
            f.window->news->say(QStringLiteral("Second."));
            f.window->news->flush();
        });
        QCOMPARE(told, (QStringList{QStringLiteral("First."), QStringLiteral("Second.")}));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QStringList readNow;
        for (const auto& [object, type] : announced)
            if (type == QAccessible::ObjectShow && qstrcmp(object->metaObject()->className(), "Notice") == 0)
                readNow << QAccessible::queryAccessibleInterface(const_cast<QObject*>(object))
                               ->child(0)
                               ->text(QAccessible::Name);
        QCOMPARE(readNow, told);
#endif
    }

    // In the real program the preview lets the event loop run, and each
    // line goes out as it comes; none names a face.
    void previewAsItGoes()
    {
        WindowFixture f;
        lines.clear();
        for (double at : {1.0, 18.0, 21.0})
            f.runtime.at(f.runtime.now + at, [] { QCoreApplication::processEvents(); });
        QTest::mouseClick(f.window->TEASER, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(lines,
                 (QStringList{QStringLiteral("Sneak preview for 34.5 seconds, every face up. Green light."),
                              QStringLiteral("Amber light."), QStringLiteral("Red light."),
                              QStringLiteral("Preview over, every slot face down.")}));
    }

    // The level box's marker, as it shows, at the 31st preview of a run.
    void levelMarkerTold()
    {
        WindowFixture f;
        f.game().PreviewSeconds = 20;
        lines.clear();
        f.runtime.at(f.runtime.now + 1, [] { QCoreApplication::processEvents(); });
        QTest::mouseClick(f.window->TEASER, Qt::LeftButton);
        QCOMPARE(lines.value(0),
                 QStringLiteral("Level marker, red disc with rays. Sneak preview for 19.5 seconds, "
                                "every face up. Green light."));
        QCOMPARE(QAccessible::queryAccessibleInterface(f.window->TZ)->text(QAccessible::Name),
                 QStringLiteral("Level, red disc with rays"));
    }

    void gameOverWithSecondsScoreAndRating()
    {
        WindowFixture f;
        const auto pairs = PairsOf(f.game().pobal);
        for (size_t i = 0; i + 1 < pairs.size(); ++i)
            f.match(pairs[i]);
        f.runtime.advance(120 - 0.5 - (f.runtime.now - f.game().StartSeconds)); // the last hold to come
        QCoreApplication::processEvents();                                      // the news so far goes out
        const QStringList told = Told([&] { f.match(pairs.back()); });
        QCOMPARE(f.runtime.messages, QStringList{QStringLiteral("120.00 Seconds")});
        // Both clicks came in one go, and so are told as one line.
        QCOMPARE(told,
                 QStringList{Slot(pairs.back().first, f) + QLatin1Char(' ') + Slot(pairs.back().second, f)
                             + QStringLiteral(" Pair, %1, 21 of 21. Game over in 120.00 seconds. Score 500. "
                                              "Superior!")
                                   .arg(Pictures::SpokenName(f.game().pobal.PieceNumber[pairs.back().first]))});
    }

    // With the completion message as the program shows it, the end is the
    // message's name, said first as it comes up; then the whole end is said
    // with its button: the last turn, the pair, the seconds, the score and
    // the rating; nothing of it again once it is closed.
    void theEndToldWithTheMessage()
    {
        WindowFixture f;
        const auto pairs = PairsOf(f.game().pobal);
        for (size_t i = 0; i + 1 < pairs.size(); ++i)
            f.match(pairs[i]);
        f.runtime.advance(407.44 - 0.5 - (f.runtime.now - f.game().StartSeconds));
        QCoreApplication::processEvents();
        QString description;
        QString name;
        f.runtime.onMessage = [&](const QString& text) {
            QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tavrin"), text, QMessageBox::NoButton, f.window);
            QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            ok->setAccessibleDescription(text);
            box.show();
            description = ok->accessibleDescription();
            name = box.accessibleName();
            // What the window has to say meanwhile waits for the box.
            QCoreApplication::processEvents();
            QVERIFY(lines.isEmpty());
        };
        const QStringList told = Told([&] { f.match(pairs.back()); });
        QCOMPARE(f.runtime.messages, QStringList{QStringLiteral("407.44 Seconds")});
        QCOMPARE(name, QStringLiteral("407.44 seconds. Score 147. Poor..."));
        QCOMPARE(description,
                 Slot(pairs.back().first, f) + QLatin1Char(' ') + Slot(pairs.back().second, f)
                     + QStringLiteral(" Pair, %1, 21 of 21. Game over in 407.44 seconds. Score 147. Poor...")
                           .arg(Pictures::SpokenName(f.game().pobal.PieceNumber[pairs.back().first])));
        QCOMPARE(f.window->Label3->text(), QStringLiteral(" 147 - Poor..."));
        QCOMPARE(told, QStringList());
        // The next game is told as ever.
        QCOMPARE(Told([&] { QTest::mouseClick(f.window->Command1, Qt::LeftButton); }),
                 QStringList{QStringLiteral("New game, every slot face down.")});
    }

    // While another window of the program is in front, as the completion
    // message is, a line waits: the screen reader reads that window.
    void aLineWaitsWhileAnotherWindowIsInFront()
    {
        WindowFixture f;
        QWidget box;
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QCOMPARE(Told([&] { f.window->news->say(QStringLiteral("Held.")); }), QStringList());
        // Back in front, it goes out a moment later, after the activation's own news.
        box.hide();
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window));
        QTRY_COMPARE(lines, QStringList{QStringLiteral("Held.")});
    }

    // The title window tells its credit line once, as it shows, as it is heard.
    void creditLineTold()
    {
        WindowFixture f;
        TavInit& title = f.forms->Load<TavInit>(*f.forms, f.runtime);
        title.show();
        title.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&title));
        // With its word for "&", which a speech server would say as the mark's
        // name or not at all; the same name in flat review.
        const QString heard = QStringLiteral("Drawn and written by the Tavrin team, 2026");
        QCOMPARE(Told([&] { title.Timer2_Timer(); }), QStringList{heard});
        QCOMPARE(title.Label2->accessibleName(), heard);
        QCOMPARE(Told([&] { title.Timer2_Timer(); }), QStringList());
    }
};

QTEST_MAIN(AnnounceTest)
#include "widget_announce.moc"
