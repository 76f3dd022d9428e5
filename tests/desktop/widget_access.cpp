// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The game window as assistive technology reads it, through Qt's accessible
// interfaces: each slot by its number and what it shows, never a face it does
// not show; the buttons, value labels and lights by their words; and the
// completion message by its text; both windows as windows, and every text
// shown with a shadow once.

#include "platform/qt_runtime.h"
#include "store/pictures.h"
#include "support/window_fixture.h"
#include "title/tavinit.h"
#include "window/hints.h"

#include <QAccessible>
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

        QCOMPARE(Name(f.slot(first)), QStringLiteral("Slot %1, face down").arg(first));
        f.click(first);
        QCOMPARE(Name(f.slot(first)), QStringLiteral("Slot %1, %2").arg(first).arg(face(first)));
        f.click(other); // a mismatch: both turn down again
        QCOMPARE(Name(f.slot(first)), QStringLiteral("Slot %1, face down").arg(first));
        QCOMPARE(Name(f.slot(other)), QStringLiteral("Slot %1, face down").arg(other));

        f.match(pairs[0]);
        for (int slot : {first, second})
            QCOMPARE(Name(f.slot(slot)), QStringLiteral("Slot %1, %2, matched").arg(slot).arg(face(slot)));
        QCOMPARE(Read(f.slot(first))->role(), QAccessible::Graphic);
        // The next game's board is all face down again, matches forgotten.
        QTest::mouseClick(f.window->Command1, Qt::LeftButton);
        QCOMPARE(Name(f.slot(first)), QStringLiteral("Slot %1, face down").arg(first));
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
                QCOMPARE(Name(f.slot(i)), QStringLiteral("Slot %1, %2").arg(i).arg(face));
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
        const QList<std::tuple<Caption*, QString, QString>> labels = {
            {f.window->Label1, QStringLiteral("Start Time"), QStringLiteral("12:00:00 PM")},
            {f.window->Label2, QStringLiteral("Stop Time"), QString()},
            {f.window->Label3, QStringLiteral("Score"), QStringLiteral(" 1 of 21 ")},
        };
        for (const auto& [label, what, text] : labels) {
            QAccessibleInterface* read = Read(label);
            QCOMPARE(read->role(), QAccessible::StaticText);
            QCOMPARE(read->text(QAccessible::Description), what);
            QCOMPARE(read->text(QAccessible::Name), text);
        }
    }

    // Both windows read as windows named after the game, not as anonymous
    // fillers (QAccessible::Client, what a plain widget reads as).
    void windowsReadAsWindows()
    {
        WindowFixture f;
        TavInit& title = f.forms->Load<TavInit>();
        for (QWidget* window : {static_cast<QWidget*>(f.window), static_cast<QWidget*>(&title)}) {
            QAccessibleInterface* read = Read(window);
            QVERIFY(read);
            QCOMPARE(read->role(), QAccessible::Window);
            QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Tavrin"));
            QVERIFY(!read->state().invisible);
            // Its controls still hang under it.
            QVERIFY(read->childCount() > 0);
            QCOMPARE(read->child(0)->parent()->object(), window);
        }
    }

    // The shadow copies sit behind the words they shadow, with the same
    // text: assistive technology reads each text once, whatever it changes to.
    void shadowedTextsReadOnce()
    {
        WindowFixture f;
        QAccessibleInterface* window = Read(f.window);
        QCOMPARE(TimesRead(window, Hints::Welcome), 1);
        QVERIFY(Read(f.window->Hint[0])->state().invisible);
        QVERIFY(Name(f.window->Hint[0]).isEmpty());
        QVERIFY(!Read(f.window->Hint[1])->state().invisible);

        QTest::mouseMove(f.window->TEASER);
        QTRY_COMPARE(f.window->Hint[1]->text(), Hints::Tease);
        QCOMPARE(TimesRead(window, Hints::Tease), 1);
        QCOMPARE(TimesRead(window, Hints::Welcome), 0);
        QCOMPARE(Name(f.window->Hint[1]), Hints::Tease);
        QVERIFY(Name(f.window->Hint[0]).isEmpty());

        TavInit& title = f.forms->Load<TavInit>();
        for (const QString& word : {QStringLiteral("Tavrin"), QStringLiteral("Match"), QStringLiteral("Game")}) {
            // "Tavrin" is also the window's own name, and the two icons'.
            const int besides = word == QStringLiteral("Tavrin") ? 3 : 0;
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
