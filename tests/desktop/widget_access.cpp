// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The game window as assistive technology reads it, through Qt's accessible
// interfaces: each slot by where it stands and what it shows, never a face it
// does not show, listed as the board reads, each one pressable; the buttons,
// value labels and lights by their words, each control with its hint; the
// completion message by its text; the title window by its words; and every
// text shown with a shadow once.

#include "platform/qt_runtime.h"
#include "store/pictures.h"
#include "support/window_fixture.h"
#include "title/tavinit.h"
#include "widgets/accessibility.h"
#include "window/hints.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace {
QAccessibleInterface* Read(QWidget* control)
{
    return QAccessible::queryAccessibleInterface(control);
}

QString Name(QWidget* control)
{
    return Read(control)->text(QAccessible::Name);
}

// "Row 2, column 1" for slot 15: where the layout puts it, as a player counts.
QString Place(int slot)
{
    const QPoint cell = Tavrin::GridCell(slot);
    return QStringLiteral("Row %1, column %2").arg(cell.y() + 1).arg(cell.x() + 1);
}

// Everything a slot tells, short of its number: for face-down slots it must
// be the same whichever face each one holds.
QString Told(PictureBox* slot)
{
    QAccessibleInterface* read = Read(slot);
    QStringList told;
    for (QAccessible::Text kind :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help, QAccessible::Accelerator})
        told << read->text(kind);
    if (told[0].startsWith(slot->accessibleName()))
        told[0].remove(0, slot->accessibleName().size());
    told << QString::number(read->state().disabled) << QString::number(read->role());
    if (read->interface_cast(QAccessible::ImageInterface))
        told << QStringLiteral("an image");
    return told.join(QLatin1Char('|'));
}

// Any text under `top` in the accessible tree that contains `text`.
bool TreeHolds(QAccessibleInterface* top, const QString& text)
{
    if (!top)
        return false;
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        if (top->text(kind).contains(text))
            return true;
    for (int i = 0; i < top->childCount(); ++i)
        if (TreeHolds(top->child(i), text))
            return true;
    return false;
}

// How many nodes under `top` that assistive technology would show read
// exactly `text` as their name.
int TimesRead(QAccessibleInterface* top, const QString& text)
{
    if (!top || top->state().invisible)
        return 0;
    int times = top->text(QAccessible::Name) == text ? 1 : 0;
    for (int i = 0; i < top->childCount(); ++i)
        times += TimesRead(top->child(i), text);
    return times;
}
} // namespace

class AccessTest : public QObject {
    Q_OBJECT

    enum class Moment { Dealt, AfterPreview, AfterMismatch, AfterMatches, NextGame };

private slots:
    void slotReadsWhatItShows()
    {
        WindowFixture f;
        const auto pairs = PairsOf(f.game().pobal);
        const auto face
            = [&](int slot) { return Pictures::SpokenName(f.game().pobal.PieceNumber[static_cast<size_t>(slot)]); };
        const auto [first, second] = pairs[0];
        const qint16 other = pairs[1].first;

        QCOMPARE(Name(f.slot(first)), Place(first) + QStringLiteral(", face down"));
        f.click(first);
        QCOMPARE(Name(f.slot(first)), Place(first) + QStringLiteral(", ") + face(first));
        f.click(other); // a mismatch: both turn down again
        QCOMPARE(Name(f.slot(first)), Place(first) + QStringLiteral(", face down"));
        QCOMPARE(Name(f.slot(other)), Place(other) + QStringLiteral(", face down"));

        f.match(pairs[0]);
        for (int slot : {first, second})
            QCOMPARE(Name(f.slot(slot)), Place(slot) + QStringLiteral(", %1, matched").arg(face(slot)));
        QCOMPARE(Read(f.slot(first))->role(), QAccessible::Graphic);
        // The next game's board is all face down again, matches forgotten.
        QTest::mouseClick(f.window->Command1, Qt::LeftButton);
        QCOMPARE(Name(f.slot(first)), Place(first) + QStringLiteral(", face down"));
    }

    void faceDownSlotsGiveNothingAway_data()
    {
        QTest::addColumn<Moment>("moment");
        QTest::newRow("dealt") << Moment::Dealt;
        QTest::newRow("after a preview") << Moment::AfterPreview;
        QTest::newRow("after a mismatch") << Moment::AfterMismatch;
        QTest::newRow("after some matches") << Moment::AfterMatches;
        QTest::newRow("next game") << Moment::NextGame;
    }
    void faceDownSlotsGiveNothingAway()
    {
        QFETCH(Moment, moment);
        WindowFixture f;
        auto pairs = PairsOf(f.game().pobal);
        switch (moment) {
        case Moment::Dealt:
            break;
        case Moment::AfterPreview:
            QTest::mouseClick(f.window->TEASER, Qt::LeftButton);
            break;
        case Moment::AfterMismatch:
            f.click(pairs[0].first);
            f.click(pairs[1].first);
            break;
        case Moment::AfterMatches:
            f.match(pairs[0]);
            f.match(pairs[1]);
            f.click(pairs[2].first); // one face up, waiting for its pair
            break;
        case Moment::NextGame:
            f.match(pairs[0]);
            QTest::mouseClick(f.window->Command1, Qt::LeftButton);
            break;
        }

        QString faceDown;
        int seen = 0;
        for (int i = 1; i <= SlotCount; ++i) {
            PictureBox* slot = f.slot(i);
            if (!slot->picture().isNull())
                continue;
            const QString told = Told(slot);
            for (int n = 1; n <= PictureCount; ++n)
                QVERIFY2(!told.contains(Pictures::SpokenName(n)), qPrintable(told));
            if (seen++ == 0)
                faceDown = told;
            QCOMPARE(told, faceDown);
        }
        QVERIFY(seen >= SlotCount - 5);
    }

    void previewReadsEveryFaceAndTheLight()
    {
        WindowFixture f;
        QAccessibleInterface* go = Read(f.window->GOL);
        QCOMPARE(go->text(QAccessible::Name), QStringLiteral("Go light"));
        QVERIFY(go->state().invisible);

        bool checked = false;
        f.runtime.at(f.runtime.now + 2, [&] {
            checked = true;
            for (int i = 1; i <= SlotCount; ++i) {
                const QString face = Pictures::SpokenName(f.game().pobal.PieceNumber[static_cast<size_t>(i)]);
                QCOMPARE(Name(f.slot(i)), Place(i) + QStringLiteral(", ") + face);
                QVERIFY(Read(f.slot(i))->state().disabled); // shown, but not to be clicked
            }
            QVERIFY(!go->state().invisible);
        });
        QTest::mouseClick(f.window->TEASER, Qt::LeftButton);
        QVERIFY(checked);
        QVERIFY(go->state().invisible);
    }

    void buttonsAndValueLabelsReadTheirWords()
    {
        WindowFixture f;
        const QList<std::pair<QPushButton*, QString>> buttons = {
            {f.window->Command1, QStringLiteral("Restart")},
            {f.window->TEASER, QStringLiteral("Tease")},
            {f.window->Command2, QStringLiteral("Exit")},
        };
        for (const auto& [button, name] : buttons) {
            QCOMPARE(Name(button), name);
            QCOMPARE(Read(button)->role(), QAccessible::Button);
        }

        const auto pairs = PairsOf(f.game().pobal);
        f.match(pairs[0]);
        // Each box with its heading, which is not read on its own.
        const QList<std::pair<Caption*, QString>> labels = {
            {f.window->Label1, QStringLiteral("Start Time, 12 00 00 PM")},
            {f.window->Label2, QStringLiteral("Stop Time")},
            {f.window->Label3, QStringLiteral("Score, 1 of 21")},
        };
        QAccessibleInterface* window = Read(f.window);
        for (const auto& [label, text] : labels) {
            QAccessibleInterface* read = Read(label);
            QCOMPARE(read->role(), QAccessible::StaticText);
            QCOMPARE(read->text(QAccessible::Name), text);
            QVERIFY(window->indexOfChild(read) >= 0);
            QCOMPARE(window->indexOfChild(Read(label->heading())), -1);
        }
        for (int i = 0; i < window->childCount(); ++i)
            for (Caption* heading : {f.window->Label4, f.window->Label5, f.window->Label6})
                QVERIFY(window->child(i)->object() != heading);
    }

    // Orca's flat review makes its lines of everything shown, by height: an
    // object joins the line of the one above it in reading order when the
    // two overlap and their middles are within 5 pixels. A player moving
    // down a column reads one row of the board after the other, each whole
    // and in order, with nothing between them.
    void reviewLinesFollowTheBoard()
    {
        WindowFixture f;
        const auto pairs = PairsOf(f.game().pobal);
        f.match(pairs[0]);
        QAccessibleInterface* window = Read(f.window);
        QList<QAccessibleInterface*> shown;
        for (int i = 0; i < window->childCount(); ++i)
            if (QAccessibleInterface* child = window->child(i);
                !child->state().invisible && !child->rect().isEmpty() && !child->text(QAccessible::Name).isEmpty())
                shown << child;
        std::stable_sort(shown.begin(), shown.end(),
                         [](auto* a, auto* b) { return a->rect().top() < b->rect().top(); });
        const auto sameLine = [](QRect a, QRect b) {
            const double middles = std::abs((a.top() + a.height() / 2.0) - (b.top() + b.height() / 2.0));
            return a.intersects(QRect(a.left(), b.top(), a.width(), b.height())) && middles <= 5;
        };
        QList<QStringList> lines;
        QRect last;
        for (QAccessibleInterface* child : shown) {
            if (lines.isEmpty() || !sameLine(child->rect(), last))
                lines << QStringList();
            lines.last() << child->text(QAccessible::Name);
            last = child->rect();
        }
        QStringList rows;
        for (const QStringList& line : lines) {
            QStringList places = line.filter(QRegularExpression(QStringLiteral("^Row \\d, column \\d")));
            if (!places.isEmpty() || !rows.isEmpty())
                rows << places.join(QLatin1Char('|'))
                            .replace(QRegularExpression(QStringLiteral(", [^|]*(?=\\||$)")), QString());
        }
        while (!rows.isEmpty() && rows.last().isEmpty())
            rows.removeLast();
        QStringList board;
        for (int row = 1; row <= 6; ++row) {
            QStringList places;
            for (int column = 1; column <= 7; ++column)
                places << QStringLiteral("Row %1").arg(row);
            board << places.join(QLatin1Char('|'));
        }
        QCOMPARE(rows, board);
        // The values join the rows they are level with.
        const auto lineOf = [&](Caption* value) {
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (lines[i].contains(value->accessibleName()))
                    return lines[i].filter(QStringLiteral(", column 1,")).value(0).section(QLatin1Char(','), 0, 0);
            return QString();
        };
        QCOMPARE(lineOf(f.window->Label1), QStringLiteral("Row 1"));
        QCOMPARE(lineOf(f.window->Label2), QStringLiteral("Row 3"));
        QCOMPARE(lineOf(f.window->Label3), QStringLiteral("Row 5"));
    }

    // Under the pointer, a heading finds the box it is read with.
    void headingsFindTheirValues_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::newRow("start time") << QStringLiteral("Label6");
        QTest::newRow("stop time") << QStringLiteral("Label5");
        QTest::newRow("score") << QStringLiteral("Label4");
    }
    void headingsFindTheirValues()
    {
        QFETCH(QString, heading);
        WindowFixture f;
        const std::map<QString, Caption*> headings = {
            {QStringLiteral("Label6"), f.window->Label6},
            {QStringLiteral("Label5"), f.window->Label5},
            {QStringLiteral("Label4"), f.window->Label4},
        };
        Caption* caption = headings.at(heading);
        const QPoint middle = caption->mapToGlobal(caption->rect().center());
        QAccessibleInterface* found = Read(f.window)->childAt(middle.x(), middle.y());
        QVERIFY(found);
        QCOMPARE(found->object(), caption->readBy());
        const QPoint box = caption->readBy()->mapToGlobal(caption->readBy()->rect().center());
        QCOMPARE(Read(f.window)->childAt(box.x(), box.y())->object(), caption->readBy());
    }

    // A shown text keeps every word for the ear, but not the marks a speech
    // server would read out as words.
    void shownTextsHeardWithoutMarks_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("heard");
        QTest::newRow("heading") << QStringLiteral("Start Time:") << QStringLiteral("Start Time");
        QTest::newRow("French heading") << QStringLiteral("D\u00e9but\u202f:") << QStringLiteral("D\u00e9but");
        QTest::newRow("Japanese heading") << QStringLiteral("\u958b\u59cb\uff1a") << QStringLiteral("\u958b\u59cb");
        QTest::newRow("time of day") << QStringLiteral("10:58:58 PM") << QStringLiteral("10 58 58 PM");
        QTest::newRow("24-hour time") << QStringLiteral("22:58:58") << QStringLiteral("22 58 58");
        QTest::newRow("final score") << QStringLiteral(" 157 - Poor...") << QStringLiteral(" 157, Poor...");
        QTest::newRow("colon between words") << QStringLiteral("Click to Reveal Piece : Two alike=1 Match")
                                             << QStringLiteral("Click to Reveal Piece, Two alike=1 Match");
        QTest::newRow("colon after a word") << QStringLiteral("Fai clic per scoprire: due uguali = una coppia")
                                            << QStringLiteral("Fai clic per scoprire, due uguali = una coppia");
        QTest::newRow("full-width colon") << QStringLiteral("\u7d75\uff1a\u540c") << QStringLiteral("\u7d75 \u540c");
        QTest::newRow("aside") << QStringLiteral("Matches or The Final Score (DBL click=No Beep)")
                               << QStringLiteral("Matches or The Final Score, DBL click=No Beep");
        QTest::newRow("decimals kept") << QStringLiteral("40.67 Seconds") << QStringLiteral("40.67 Seconds");
        QTest::newRow("hyphen kept") << QStringLiteral("Tavrin-Team") << QStringLiteral("Tavrin-Team");
        QTest::newRow("spaces kept") << QStringLiteral(" 1 of 21 ") << QStringLiteral(" 1 of 21 ");
    }
    void shownTextsHeardWithoutMarks()
    {
        QFETCH(QString, shown);
        QFETCH(QString, heard);
        QCOMPARE(ForTheEar(shown), heard);
    }

    void buttonNamesWithoutTheirKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("Latin") << QStringLiteral("E&xit") << QStringLiteral("Exit");
        QTest::newRow("Cyrillic") << QStringLiteral("&Заново") << QStringLiteral("Заново");
        QTest::newRow("Japanese") << QStringLiteral("やり直し(&R)") << QStringLiteral("やり直し");
        QTest::newRow("full-width brackets") << QStringLiteral("退出（&X）") << QStringLiteral("退出");
        QTest::newRow("a plain ampersand") << QStringLiteral("Drawn && &written") << QStringLiteral("Drawn & written");
        QTest::newRow("brackets that are words") << QStringLiteral("Exit (&now)") << QStringLiteral("Exit (now)");
    }
    void buttonNamesWithoutTheirKey()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(WithoutAccessKey(text), name);
    }

    // Each control with a hint has it as its description, which a screen
    // reader says with the control; the rest have none.
    void hintsAreDescriptions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        QTest::newRow("a slot") << QStringLiteral("slot 15")
                                << QStringLiteral("Click to Reveal Piece, Two alike=1 Match");
        QTest::newRow("Tease") << QStringLiteral("TEASER") << Hints::Tease();
        QTest::newRow("the stop light") << QStringLiteral("STP") << Hints::StopLight();
        QTest::newRow("Restart") << QStringLiteral("Command1") << Hints::Restart();
        QTest::newRow("Exit") << QStringLiteral("Command2") << Hints::Exit();
        QTest::newRow("the start time") << QStringLiteral("Label1") << Hints::StartTime();
        QTest::newRow("the stop time") << QStringLiteral("Label2") << Hints::StopTime();
        QTest::newRow("the score") << QStringLiteral("Label3")
                                   << QStringLiteral("Matches or The Final Score, DBL click=No Beep");
        QTest::newRow("the go light") << QStringLiteral("GOL") << QString();
        QTest::newRow("the hint line") << QStringLiteral("Hint(1)") << QString();
    }
    void hintsAreDescriptions()
    {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        WindowFixture f;
        Tavrin& w = *f.window;
        const std::map<QString, QWidget*> controls = {
            {QStringLiteral("slot 15"), f.slot(15)},  {QStringLiteral("TEASER"), w.TEASER},
            {QStringLiteral("STP"), w.STP},           {QStringLiteral("Command1"), w.Command1},
            {QStringLiteral("Command2"), w.Command2}, {QStringLiteral("Label1"), w.Label1},
            {QStringLiteral("Label2"), w.Label2},     {QStringLiteral("Label3"), w.Label3},
            {QStringLiteral("GOL"), w.GOL},           {QStringLiteral("Label4"), w.Label4},
            {QStringLiteral("Hint(1)"), w.Hint[1]},
        };
        QCOMPARE(Read(controls.at(control))->text(QAccessible::Description), hint);
    }

    // Row by row, left to right, as the board reads: the order in which
    // assistive technology lists the slots, whatever their numbers.
    void slotsListedAsTheBoardReads()
    {
        WindowFixture f;
        QAccessibleInterface* window = Read(f.window);
        QStringList listed;
        for (int i = 0; i < window->childCount(); ++i)
            if (QAccessibleInterface* child = window->child(i); child->role() == QAccessible::Graphic)
                if (const QString name = child->text(QAccessible::Name); name.startsWith(QLatin1String("Row ")))
                    listed << name.section(QLatin1Char(','), 0, 1);
        QStringList board;
        for (int row = 1; row <= 6; ++row)
            for (int column = 1; column <= 7; ++column)
                board << QStringLiteral("Row %1, column %2").arg(row).arg(column);
        QCOMPARE(listed, board);
    }

    // Assistive technology presses a slot as a click would, where a click
    // would take; the keyboard still turns nothing.
    void slotsCanBePressed_data()
    {
        QTest::addColumn<bool>("inPreview");
        QTest::newRow("face down") << false;
        QTest::newRow("in a preview, disabled") << true;
    }
    void slotsCanBePressed()
    {
        QFETCH(bool, inPreview);
        WindowFixture f;
        PictureBox* slot = f.slot(15);
        QAccessibleActionInterface* actions = Read(slot)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

        bool pressable = true;
        if (inPreview) {
            f.runtime.at(f.runtime.now + 1, [&] {
                pressable = actions->actionNames().contains(QAccessibleActionInterface::pressAction());
                actions->doAction(QAccessibleActionInterface::pressAction());
                QCoreApplication::processEvents();
            });
            QTest::mouseClick(f.window->TEASER, Qt::LeftButton);
            QCoreApplication::processEvents();
            QVERIFY(!pressable);
            QVERIFY(slot->picture().isNull());
            QCOMPARE(f.game().Clicks, 0);
            return;
        }
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(slot->picture().isNull()); // not inside the call: once it has returned
        QTRY_VERIFY(!slot->picture().isNull());
        QCOMPARE(f.game().Clicks, 1);
        // A key to the window still turns nothing.
        f.type(Qt::Key_Space);
        f.type(Qt::Key_Return);
        QCOMPARE(f.game().Clicks, 1);
    }

    // The game window reads as a window named after the game; the title
    // window as its three words, not as a second game window.
    void windowsReadAsWindows()
    {
        WindowFixture f;
        TavInit& title = f.forms->Load<TavInit>(*f.forms, f.runtime);
        const QList<std::pair<QWidget*, QString>> windows
            = {{f.window, QStringLiteral("Tavrin")}, {&title, QStringLiteral("Tavrin Match Game")}};
        for (const auto& [window, name] : windows) {
            QAccessibleInterface* read = Read(window);
            QVERIFY(read);
            QCOMPARE(read->role(), QAccessible::Window);
            QCOMPARE(read->text(QAccessible::Name), name);
            QVERIFY(!read->state().invisible);
            // Its controls still hang under it.
            QVERIFY(read->childCount() > 0);
            QCOMPARE(read->child(0)->parent()->object(), window);
        }
    }

    // What the board is, the window's description, is there as it first
    // comes up, and not each time it comes back to the front.
    void boardDescribedOnce()
    {
        WindowFixture f;
        QVERIFY(Read(f.window)->text(QAccessible::Description).contains(QStringLiteral("42 slots")));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.hide();
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window));
        QCOMPARE(Read(f.window)->text(QAccessible::Description), QString());
    }

    // The shadow copies sit behind the words they shadow, with the same
    // text: assistive technology reads each text once, whatever it changes to.
    void shadowedTextsReadOnce()
    {
        WindowFixture f;
        QAccessibleInterface* window = Read(f.window);
        QCOMPARE(TimesRead(window, Hints::Welcome()), 1);
        QVERIFY(Read(f.window->Hint[0])->state().invisible);
        QVERIFY(Name(f.window->Hint[0]).isEmpty());
        QVERIFY(!Read(f.window->Hint[1])->state().invisible);

        QTest::mouseMove(f.window->TEASER);
        QTRY_COMPARE(f.window->Hint[1]->text(), Hints::Tease());
        QCOMPARE(TimesRead(window, Hints::Tease()), 1);
        QCOMPARE(TimesRead(window, Hints::Welcome()), 0);
        QCOMPARE(Name(f.window->Hint[1]), Hints::Tease());
        QVERIFY(Name(f.window->Hint[0]).isEmpty());

        TavInit& title = f.forms->Load<TavInit>(*f.forms, f.runtime);
        for (const QString& word : {QStringLiteral("Tavrin"), QStringLiteral("Match"), QStringLiteral("Game")}) {
            // "Tavrin" is also the two icons' name.
            const int besides = word == QStringLiteral("Tavrin") ? 2 : 0;
            QCOMPARE(TimesRead(Read(&title), word), 1 + besides);
        }
    }

    void completionMessageReadsItsText()
    {
        // The real message box, as the finished game shows it.
        QtRuntime runtime(ButtonFont());
        const QString message = QStringLiteral("95.00 Seconds");
        bool read = false;
        int boxes = 0;
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                    ++boxes;
                    read = TreeHolds(Read(box), message);
                    // Its button too, which a screen reader says as it takes the focus.
                    for (QAbstractButton* button : box->buttons())
                        read = read && Read(button)->text(QAccessible::Description) == message;
                    // And only there: the text stands for the button, and so
                    // is no words of the box's own to be read as well.
                    for (QLabel* label : box->findChildren<QLabel*>())
                        if (label->text() == message) {
                            const auto labelled = Read(label)->relations(QAccessible::Labelled);
                            read = read && labelled.size() == 1
                                && labelled.first().first->object() == box->buttons().first();
                        }
                    box->accept();
                }
        });
        runtime.ShowMessage(message);
        QCOMPARE(boxes, 1);
        QVERIFY(read);
    }
};

QTEST_MAIN(AccessTest)
#include "widget_access.moc"
