// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the game window tells assistive technology as a game goes on: a value
// label's new text, and a slot turning up or down, each as a change of name.
// Offscreen, Qt passes such news on only with its accessibility switched on,
// and only its platform interface (a private one) can switch it on.

#include "support/window_fixture.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtTest>

namespace {
QList<std::pair<const QObject*, QAccessible::Event>> announced;

void Record(QAccessibleEvent* event)
{
    announced.append({event->object(), event->type()});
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
        QCOMPARE(slot->text(QAccessible::Name), QStringLiteral("Slot 3, face down"));
        QCOMPARE(QAccessible::queryAccessibleInterface(f.window->Label3)->role(), QAccessible::StaticText);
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
};

QTEST_MAIN(AnnounceTest)
#include "widget_announce.moc"
