// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/fake_runtime.h"
#include "support/hint_table.h"
#include "title/tavinit.h"
#include "widgets/look.h"
#include "window/forms.h"
#include "window/tavrin.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>

// A hint handler of the game window.
using HintMove = void (*)(Tavrin&);
// Lets the pointer be a column of test data, for hintLineKeepsItsOffset.
Q_DECLARE_METATYPE(HintMove)

// A window of the game shown on a runtime and window operations of its own,
// and the sizes its resize events told it, as the window system's configure
// events come to Qt.
struct ShownAlone : QObject {
    // The forms are built with the runtime, so it is declared first: members are made in this
    // order and destroyed in reverse, which makes windows go before it.
    FakeRuntime runtime;
    Forms windows;
    // Borrowed from windows and not deleted here.
    Form* form;
    QList<QSize> told;

    // The game window is shown directly, while the title window is only loaded, as its own
    // Form_Load shows it. The filter goes on after the form is built, so sizes from its
    // construction are not in told.
    explicit ShownAlone(bool game)
        : form(game ? static_cast<Form*>(&windows.Show<Tavrin>(windows, runtime))
                    : static_cast<Form*>(&windows.Load<TavInit>(windows, runtime)))
    {
        form->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            told.append(static_cast<QResizeEvent*>(event)->size());
        // Returning false passes the event on, so the form still reacts to the size; the filter
        // only takes note of it.
        return false;
    }
};

// Places and sizes of every control of both windows, in twips as the layout
// tables give them.
class LayoutTest : public QObject {
    Q_OBJECT

    FakeRuntime runtime;
    // The two windows below come from here and are shared by most of the tests, which run in the
    // order they are declared. What one test changes the next one finds, so a change has to be
    // undone or come after the tests that rely on the old state.
    Forms* forms = nullptr;
    TavInit* title = nullptr;
    Tavrin* window = nullptr;

private slots:
    void initTestCase()
    {
        // Runs once before the other tests and their data functions, which already use the
        // pointers set here.
        forms = new Forms;
        title = &forms->Load<TavInit>(*forms, runtime);
        window = &forms->Load<Tavrin>(*forms, runtime);
    }
    void cleanupTestCase() { delete forms; }

    void titleWindow()
    {
        QCOMPARE(title->size(), QSize(Twips(5190), Twips(3720)));
        QVERIFY(title->windowFlags() & Qt::FramelessWindowHint);
        // Equal limits are what makes the title window's size fixed; the game window is checked
        // for the opposite.
        QCOMPARE(title->minimumSize(), title->maximumSize());
        QCOMPARE(title->palette().color(QPalette::Window), QColor(0, 128, 128));
        // Set once its first frame is on the screen.
        QTRY_VERIFY(!runtime.notShownYet.empty());
        runtime.showFrames();
        QCOMPARE(title->cursor().shape(), Qt::WaitCursor);
        // A widget without a cursor of its own shows its parent's, so the two pictures need an
        // arrow set on them to stay free of the wait cursor.
        QCOMPARE(title->Picture1->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(title->Picture2->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(title->isVisible()); // Form_Load shows it
    }

    void titleControls_data()
    {
        QTest::addColumn<QWidget*>("control");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        // The cast is needed because the value must have exactly the type of the column, and
        // Picture2 is declared with a type of its own.
        QTest::newRow("Picture2") << (QWidget*)title->Picture2 << QRect(4200, 1560, 510, 510) << QString()
                                  << QColor(0, 192, 192);
        QTest::newRow("Picture1") << (QWidget*)title->Picture1 << QRect(480, 1560, 510, 510) << QString()
                                  << QColor(0, 192, 192);
        QTest::newRow("Label1(2)") << (QWidget*)title->Label1[2] << QRect(1515, 2220, 2250, 645)
                                   << QStringLiteral("Game") << QColor(255, 255, 0);
        QTest::newRow("Label1(1)") << (QWidget*)title->Label1[1] << QRect(1515, 1500, 2250, 615)
                                   << QStringLiteral("Match") << QColor(255, 0, 0);
        QTest::newRow("Label1(0)") << (QWidget*)title->Label1[0] << QRect(1515, 750, 2250, 630)
                                   << QStringLiteral("Tavrin") << QColor(255, 255, 0);
        // From here on come the grey copies of the three words, each of the same size and 30 twips
        // below its coloured one: "Tavrin" at 780 against 750, "Match" at 1530 against 1500,
        // "Game" at 2250 against 2220.
        QTest::newRow("Label1(3)") << (QWidget*)title->Label1[3] << QRect(1515, 780, 2250, 630)
                                   << QStringLiteral("Tavrin") << QColor(192, 192, 192);
        QTest::newRow("Label1(4)") << (QWidget*)title->Label1[4] << QRect(1515, 1530, 2250, 615)
                                   << QStringLiteral("Match") << QColor(192, 192, 192);
        QTest::newRow("Label1(5)") << (QWidget*)title->Label1[5] << QRect(1515, 2250, 2250, 645)
                                   << QStringLiteral("Game") << QColor(192, 192, 192);
    }
    void titleControls()
    {
        QFETCH(QWidget*, control);
        QFETCH(QRect, twips);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(control->geometry(), TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        // The type of the control decides what is compared: a caption has text and a font, while
        // the other rows are picture boxes, whose text column stays empty and is not looked at.
        if (auto* label = dynamic_cast<Caption*>(control)) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->textColour(), colour);
            QCOMPARE(label->font().pixelSize(), 32); // 24 point
            QVERIFY(label->font().bold());
        } else {
            auto* box = dynamic_cast<PictureBox*>(control);
            QVERIFY(box->hasBorder());
            QCOMPARE(box->backColour(), colour);
            QCOMPARE(box->picture().size(), QSize(32, 32));
        }
    }

    void titleDrawingOrder()
    {
        // Front to back: Picture2, Picture1, Label1(2), (1), (0), (3), (4), (5).
        const QList<QWidget*> frontToBack = {title->Picture2,  title->Picture1,  title->Label1[2], title->Label1[1],
                                             title->Label1[0], title->Label1[3], title->Label1[4], title->Label1[5]};
        // Qt paints the children of a widget in list order, later ones over earlier ones, so the
        // control in front has the higher index. The grey copies nearly coincide with the coloured
        // words and would cover them if they came later.
        const QObjectList& children = title->children();
        // Comparing neighbours is enough: if each control lies in front of the next, the whole
        // order holds.
        for (qsizetype i = 1; i < frontToBack.size(); ++i)
            QVERIFY2(children.indexOf(frontToBack[i - 1]) > children.indexOf(frontToBack[i]),
                     qPrintable(QStringLiteral("control %1 is not in front of %2").arg(i - 1).arg(i)));
    }

    void creditLine()
    {
        // The line shows one "&" but its text has to hold "&&", since a single one would be taken
        // as the mark of an access key.
        QCOMPARE(title->Label2->shownText().count(QLatin1Char('&')), 1);
        QCOMPARE(title->Label2->text().count(QStringLiteral("&&")), 1);
        QVERIFY(title->Label2->isHidden());
        QCOMPARE(title->Label2->font().family(), QStringLiteral("Liberation Serif"));
        // The font's own family is merely the one asked for; QFontInfo tells which one was found
        // on this machine.
        QCOMPARE(QFontInfo(title->Label2->font()).family(), QStringLiteral("Liberation Serif"));
        QVERIFY(title->Label2->font().bold() && title->Label2->font().italic());
        QCOMPARE(title->Label2->font().pixelSize(), 13); // 9.75 point
        QVERIFY(title->Label2->y() >= title->Label1[5]->geometry().bottom());
        // Both centres are in the title window's own coordinates, so its place on the screen has
        // no part in this.
        QCOMPARE(title->Label2->geometry().center().x(), title->rect().center().x());
    }

    void gameWindow()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Tavrin"));
        QCOMPARE(window->size(), QSize(Twips(7305), Twips(4950)));
        QVERIFY(window->minimumSize() != window->maximumSize()); // resizable
        QCOMPARE(window->palette().color(QPalette::Window), QColor(0, 128, 128));
        QVERIFY(!window->windowIcon().isNull());
    }

    void windowsOpenCentredOnTeal_data()
    {
        QTest::addColumn<QWidget*>("form");
        QTest::newRow("TavInit") << (QWidget*)title;
        QTest::newRow("Tavrin") << (QWidget*)window;
    }
    void windowsOpenCentredOnTeal()
    {
        QFETCH(QWidget*, form);
        QVERIFY(form->autoFillBackground());
        QCOMPARE(form->palette().color(QPalette::Window), QColor(0, 128, 128));
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        // The available area leaves out panels and docks, so the centre may differ from that of
        // the whole screen.
        QCOMPARE(form->geometry().center(), screen->availableGeometry().center());
    }

    // A window larger than the screen (QT_SCALE_FACTOR=2 on 800x600, say)
    // keeps its top-left corner on the screen; one that fits stays centred.
    void windowLargerThanTheScreenKeepsItsCornerOnIt_data()
    {
        // Sizes are derived from the screen in use, so the rows overflow it by the same amount
        // wherever the test runs. Two of them overflow in one direction only, to show that width
        // and height are treated apart.
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QTest::addColumn<QSize>("size");
        QTest::newRow("wider and taller") << screen + QSize(300, 200);
        QTest::newRow("wider") << QSize(screen.width() + 300, 100);
        QTest::newRow("taller") << QSize(100, screen.height() + 200);
        QTest::newRow("fits") << QSize(200, 100);
    }
    void windowLargerThanTheScreenKeepsItsCornerOnIt()
    {
        QFETCH(QSize, size);
        struct Large : Form {
            explicit Large(QSize size)
            {
                // The size has to be set first, because centring depends on it.
                resize(size);
                centreOnScreen();
            }
        } large(size);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.contains(large.geometry().topLeft()));
        // Each direction is judged by itself. In the "wider" row the window starts at the screen's
        // left edge but is still centred from top to bottom.
        if (size.width() <= screen.width())
            QCOMPARE(large.geometry().center().x(), screen.center().x());
        else
            QCOMPARE(large.geometry().left(), screen.left());
        if (size.height() <= screen.height())
            QCOMPARE(large.geometry().center().y(), screen.center().y());
        else
            QCOMPARE(large.geometry().top(), screen.top());
    }

    void gameControls_data()
    {
        QTest::addColumn<QWidget*>("control");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");
        // These three share one rectangle and all start hidden.
        QTest::newRow("GOL") << (QWidget*)window->GOL << QRect(3960, 240, 480, 480) << false << true;
        QTest::newRow("CAU") << (QWidget*)window->CAU << QRect(3960, 240, 480, 480) << false << true;
        QTest::newRow("STP") << (QWidget*)window->STP << QRect(3960, 240, 480, 480) << false << true;
        QTest::newRow("Label6") << (QWidget*)window->Label6 << QRect(5040, 165, 1335, 300) << true << true;
        QTest::newRow("Label1") << (QWidget*)window->Label1 << QRect(5055, 480, 1815, 375) << true << true;
        QTest::newRow("Label5") << (QWidget*)window->Label5 << QRect(5040, 1005, 1305, 300) << true << true;
        QTest::newRow("Label2") << (QWidget*)window->Label2 << QRect(5040, 1320, 1815, 375) << true << true;
        QTest::newRow("Label4") << (QWidget*)window->Label4 << QRect(5040, 1845, 795, 300) << true << true;
        QTest::newRow("Label3") << (QWidget*)window->Label3 << QRect(5055, 2160, 1815, 375) << true << true;
        // The one control that starts disabled.
        QTest::newRow("Command1") << (QWidget*)window->Command1 << QRect(270, 3600, 1215, 375) << true << false;
        QTest::newRow("TEASER") << (QWidget*)window->TEASER << QRect(2520, 3600, 1125, 375) << true << true;
        QTest::newRow("Command2") << (QWidget*)window->Command2 << QRect(5280, 3600, 1215, 375) << true << true;
        QTest::newRow("TZ") << (QWidget*)window->TZ << QRect(6720, 3600, 495, 495) << true << true;
        QTest::newRow("Label7") << (QWidget*)window->Label7 << QRect(480, 4560, 6375, 375) << true << true;
    }
    void gameControls()
    {
        QFETCH(QWidget*, control);
        QFETCH(QRect, twips);
        QFETCH(bool, shown);
        QFETCH(bool, enabled);
        QCOMPARE(control->geometry(), TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        // Asks whether the control itself was hidden; isVisible would also be false for a control
        // whose window is not on the screen.
        QCOMPARE(!control->isHidden(), shown);
        QCOMPARE(control->isEnabled(), enabled);
        // Named, or a heading read with the box under it.
        const auto* heading = qobject_cast<Caption*>(control);
        // A control passes with a name of its own, or as a caption that readBy ties to another
        // control.
        QVERIFY(!control->accessibleName().isEmpty() || (heading && heading->readBy()));
    }

    void textsAndStyles_data()
    {
        QTest::addColumn<Caption*>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("pixels");
        QTest::newRow("Label6") << window->Label6 << QStringLiteral("Start Time:") << QColor(Qt::black) << 16;
        QTest::newRow("Label5") << window->Label5 << QStringLiteral("Stop Time:") << QColor(Qt::black) << 16;
        QTest::newRow("Label4") << window->Label4 << QStringLiteral("Score:") << QColor(Qt::black) << 16;
        QTest::newRow("Label1") << window->Label1 << QString() << QColor(Qt::black) << 13;
        QTest::newRow("Label2") << window->Label2 << QString() << QColor(Qt::black) << 13;
        QTest::newRow("Label3") << window->Label3 << QString() << QColor(Qt::black) << 13;
        // Both copies must still hold the opening text, so this test has to stay ahead of
        // hintLineKeepsItsOffset, whose last row leaves the line blank.
        QTest::newRow("Hint(0)") << window->Hint[0] << HintTable::Welcome << QColor(Qt::black) << 18;
        QTest::newRow("Hint(1)") << window->Hint[1] << HintTable::Welcome << QColor(Qt::yellow) << 18;
        QTest::newRow("Label7") << window->Label7 << QStringLiteral("https://tavrin.example.org/") << QColor(Qt::black)
                                << 13;
    }
    void textsAndStyles()
    {
        QFETCH(Caption*, label);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(int, pixels);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->textColour(), colour);
        QCOMPARE(label->font().pixelSize(), pixels);
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().family(), QStringLiteral("Liberation Sans"));
        // Found, not just asked for: the sizes above hold for this typeface.
        QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));
    }

    void buttons_data()
    {
        QTest::addColumn<QPushButton*>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("Command1") << window->Command1 << QStringLiteral("&Restart");
        QTest::newRow("TEASER") << window->TEASER << QStringLiteral("&Tease");
        QTest::newRow("Command2") << window->Command2 << QStringLiteral("E&xit");
    }
    void buttons()
    {
        QFETCH(QPushButton*, button);
        QFETCH(QString, text);
        QCOMPARE(button->text(), text);
        QCOMPARE(button->font().pixelSize(), 11); // 8.25 point
        // The mark of the access key is no part of the spoken name: "E&xit" is read as "Exit". The
        // removal works on a copy, so the expected text stays whole.
        QCOMPARE(button->accessibleName(), QString(text).remove(QLatin1Char('&')));
    }

    void hintLineKeepsItsOffset_data()
    {
        QTest::addColumn<HintMove>("move");
        QTest::addColumn<QString>("text");
        // The lambda captures nothing and can thus become a plain function pointer; the conversion
        // is written out because the column takes exactly that type.
        QTest::newRow("longest") << HintMove([](Tavrin& w) { w.Label3_MouseMove(); })
                                 << QStringLiteral("Matches or The Final Score (DBL click=No Beep)");
        QTest::newRow("short") << HintMove([](Tavrin& w) { w.Command2_MouseMove(); })
                               << QStringLiteral("Leave This Program");
        QTest::newRow("blank") << HintMove([](Tavrin& w) { w.Form_MouseMove(); }) << QString();
    }
    void hintLineKeepsItsOffset()
    {
        QFETCH(HintMove, move);
        QFETCH(QString, text);
        // Calls the handler directly, without a mouse event, on the shared window.
        move(*window);
        QCOMPARE(window->Hint[1]->text(), text);
        const QRect front = window->Hint[1]->geometry();
        const QRect back = window->Hint[0]->geometry();
        // The yellow copy keeps its top edge; the black one lies 25 twips to
        // its left and 20 above, each distance rounded once.
        QCOMPARE(front.top(), Twips(4150));
        QCOMPARE(front.top() - back.top(), Twips(4150 - 4130));
        QCOMPARE(front.left() - back.left(), Twips(2410 - 2385));
        QCOMPARE(back.size(), front.size());
        // The last column of a rectangle is its left edge plus its width less one, so being below
        // the window's width means that even the longest hint is not cut off.
        QVERIFY(front.left() >= 0 && front.right() < window->width());
        // The yellow copy has to be the later child, or the black one would be painted over it.
        QVERIFY(window->children().indexOf(window->Hint[1]) > window->children().indexOf(window->Hint[0]));
    }

    void grid_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        // Slot numbers by their place on the screen, top row first. They do not simply run on: 15
        // to 21 stand above 8 to 14, and 36 to 42 above 29 to 35, so a slot's row has to come from
        // this table and not from a division by seven.
        const int rows[6][7]
            = {{1, 2, 3, 4, 5, 6, 7},        {15, 16, 17, 18, 19, 20, 21}, {8, 9, 10, 11, 12, 13, 14},
               {22, 23, 24, 25, 26, 27, 28}, {36, 37, 38, 39, 40, 41, 42}, {29, 30, 31, 32, 33, 34, 35}};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 7; ++c)
                QTest::addRow("slot %d", rows[r][c]) << rows[r][c] << c << r;
    }
    void grid()
    {
        QFETCH(int, slot);
        QFETCH(int, column);
        QFETCH(int, row);
        // Indexed by the slot number itself, from 1 to 42, without taking one off.
        PictureBox* box = window->Tav1[static_cast<size_t>(slot)];
        // Boxes are 495 wide but stand 480 apart, so neighbours overlap by 15 twips. Slot 42, in
        // column 6 and row 4, lies at 240 + 2880 = 3120 across and 240 + 1920 = 2160 down.
        QCOMPARE(box->geometry(), TwipsRect(240 + 480 * column, 240 + 480 * row, 495, 495));
        QVERIFY(box->hasBorder());
        // These six slots have a fixed white; the others take the system's window background,
        // which may be another colour.
        const bool white = QList<int>{1, 26, 32, 37, 38, 42}.contains(slot);
        QCOMPARE(box->backColour(), white ? QColor(Qt::white) : LayoutColour(SystemWindowBackground));
        QVERIFY(box->picture().isNull()); // dealt face down
        QVERIFY(box->isEnabled() && !box->isHidden());
        QCOMPARE(box->focusPolicy(), Qt::NoFocus);
        // The spoken place counts from one while the table counts from zero: slot 15, in row 1 and
        // column 0, is "Row 2, column 1".
        QCOMPARE(box->accessibleName(), QStringLiteral("Row %1, column %2").arg(row + 1).arg(column + 1));
    }

    void resizingMovesNothing()
    {
        QList<QRect> before;
        // Takes in children at every depth. The two lists are compared by position, which works
        // because nothing is added or restacked between them.
        for (QWidget* child : window->findChildren<QWidget*>())
            before.append(child->geometry());
        window->resize(900, 700);
        QList<QRect> after;
        for (QWidget* child : window->findChildren<QWidget*>())
            after.append(child->geometry());
        QCOMPARE(after, before);
        // Puts the shared window back to its layout size.
        window->resize(Twips(7305), Twips(4950));
    }

    // The window system may hand a shown window another size than the one
    // it asked for: Qt's Wayland plugin on KWin without a decoration plugin
    // hands the game window its own size less the frame that Qt draws then.
    // The player may make the game window larger, but no window is ever left
    // smaller than all of its controls, nor the title window larger.
    void windowSystemCutsNoControlOff_data()
    {
        const QSize game(Twips(7305), Twips(4950)), titleSize(Twips(5190), Twips(3720));
        const QSize frame(6, 33); // Qt's own frame on Wayland: its edges and title bar
        QTest::addColumn<bool>("isGame");
        QTest::addColumn<QSize>("handed");
        QTest::addColumn<QSize>("kept");
        QTest::newRow("Tavrin, less Qt's frame") << true << game - frame << game;
        // Width and height are settled separately: the 40 pixels lost in width are taken back,
        // while the 60 gained in height are kept.
        QTest::newRow("Tavrin, narrower and taller") << true << game + QSize(-40, 60) << game + QSize(0, 60);
        QTest::newRow("Tavrin, larger") << true << game + QSize(200, 100) << game + QSize(200, 100);
        QTest::newRow("TavInit, less a frame") << false << titleSize - frame << titleSize;
        QTest::newRow("TavInit, larger") << false << titleSize + QSize(200, 100) << titleSize;
    }
    void windowSystemCutsNoControlOff()
    {
        QFETCH(bool, isGame);
        QFETCH(QSize, handed);
        QFETCH(QSize, kept);
        // A fresh window for each row, because a window remembers what it has refused: a size
        // handed a second time is accepted, as the next test shows.
        ShownAlone shown(isGame);
        Form* form = shown.form;
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Resizes the window beneath the widget, which then learns of it through a resize event,
        // as it would from the window system.
        form->windowHandle()->resize(handed);
        // Must come before the wait for the kept size. Where that is the size the window had at
        // the start, the next line would pass at once, before the handed size had even arrived.
        QTRY_VERIFY(shown.told.contains(handed));
        QTRY_COMPARE(form->windowHandle()->size(), kept);
        QCOMPARE(form->size(), kept);
        // Hidden controls are not part of childrenRect, so this speaks for the ones on show.
        QVERIFY(form->rect().contains(form->childrenRect())); // every control whole
    }

    // A window system that hands the same size again once the window has
    // asked for another insists (a tiling window manager does): the window
    // takes it, where asking again would go back and forth without end.
    void windowTakesTheSizeInsistedOn()
    {
        ShownAlone shown(true);
        Form* form = shown.form;
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const QSize whole = form->size(), tile = whole - QSize(100, 80);
        form->windowHandle()->resize(tile);
        // The first time the size is refused and the window returns to its whole size; waiting for
        // that makes the next request a real second one.
        QTRY_COMPARE(form->windowHandle()->size(), whole);
        form->windowHandle()->resize(tile);
        // Waits until the second event has arrived; without it the checks below could look at the
        // window too early.
        QTRY_COMPARE(shown.told.count(tile), 2);
        // Asking again would have resized the window at once, as it took the size.
        QCOMPARE(form->windowHandle()->size(), tile);
        QCOMPARE(form->size(), tile);
        // A size it has not refused yet is refused again.
        form->windowHandle()->resize(tile - QSize(10, 10));
        // The window stood at the tile's size just before, yet the refusal leads back to the whole
        // size and not to the last one accepted.
        QTRY_COMPARE(form->windowHandle()->size(), whole);
    }
};

// Makes the application object before the test object, then runs the private slots in the order
// they are declared.
QTEST_MAIN(LayoutTest)
#include "widget_layout.moc"
