// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The completion box as the runtime shows it: the text in the font it is
// given, one plain OK button and no icon, whatever the platform theme adds.

#include "platform/qt_runtime.h"
#include "widgets/look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>
#include <QtTest>

namespace {
// A style that asks for icons on dialog buttons, as some desktops' themes do.
class IconsOnButtons final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};
} // namespace

class MessageTest : public QObject {
    Q_OBJECT

    const QString message = QStringLiteral("45.27 Seconds");

    void Inspect(QMessageBox* box)
    {
        QCOMPARE(box->windowTitle(), QStringLiteral("Tavrin"));
        QCOMPARE(box->text(), message);
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        // Wide enough that a window manager's title bar shows "Tavrin" beside
        // its icon and buttons, not "." as Openbox does on a box as narrow as
        // its text.
        QVERIFY2(box->width() >= box->fontMetrics().horizontalAdvance(box->windowTitle()) + 150,
                 qPrintable(QStringLiteral("the box is %1 px wide").arg(box->width())));
        const QList<QAbstractButton*> buttons = box->buttons();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons[0]->text(), QStringLiteral("OK"));
        QVERIFY2(buttons[0]->icon().isNull(), "the OK button shows an icon");
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        const QFontInfo expected(ButtonFont());
        for (const QWidget* part : {static_cast<const QWidget*>(label), static_cast<const QWidget*>(buttons[0])}) {
            const QFontInfo font(part->font());
            QCOMPARE(font.family(), expected.family());
            QCOMPARE(font.pixelSize(), expected.pixelSize());
            QCOMPARE(font.bold(), expected.bold());
        }
    }

private slots:
    void initTestCase() { QApplication::setStyle(new IconsOnButtons); }

    void plainBoxInTheButtonsFont_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("closed with Return") << int(Qt::Key_Return);
        QTest::newRow("closed with Escape") << int(Qt::Key_Escape);
    }
    void plainBoxInTheButtonsFont()
    {
        QFETCH(int, key);
        QtRuntime runtime(ButtonFont());
        int boxes = 0;
        bool closed = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(window);
                if (!box || !box->isVisible())
                    continue;
                ++boxes;
                Inspect(box);
                QTest::keyClick(box, Qt::Key(key));
                closed = !box->isVisible();
                box->accept(); // closed in any case, so that ShowMessage returns
            }
        });
        runtime.ShowMessage(message);
        QCOMPARE(boxes, 1);
        QVERIFY2(closed, "the key does not close the box");
    }

    // One box for the run, over the game window, hidden between messages:
    // a screen reader that asks after the box it last read finds it still.
    void oneBoxForTheRun()
    {
        QtRuntime runtime(ButtonFont());
        QWidget window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QList<QMessageBox*> shown;
        const auto close = [&shown] {
            QTimer::singleShot(0, [&shown] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                shown << box;
                box->accept();
            });
        };
        for (const QString& text : {QStringLiteral("40.67 Seconds"), QStringLiteral("52.10 Seconds")}) {
            close();
            runtime.ShowMessage(text);
            QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], shown[1]);
        QPointer<QMessageBox> box = shown[0];
        QCOMPARE(box->text(), QStringLiteral("52.10 Seconds"));
        QCOMPARE(box->buttons().value(0)->accessibleDescription(), QStringLiteral("52.10 Seconds"));
        QVERIFY(!box->isVisible());
        QCOMPARE(box->parentWidget(), &window);
    }
};

QTEST_MAIN(MessageTest)
#include "widget_message.moc"
