// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt_runtime.h"

#include "platform/display_server.h"
#include "platform/sound.h"
#include "runtime/text.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTime>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace {
// A frame's window icon and its three buttons, at the sizes desktops draw them.
constexpr int MessageTitleRoom = 160;

// Waits run on the same steady clock as the readings, so a caller may wait
// right up to its next boundary; this only keeps the milliseconds in range.
constexpr double LongestWaitSeconds = 60;

// A wait in whole milliseconds, rounded up so that the caller wakes after
// the moment it waits for rather than just before it.
int WaitMilliseconds(double seconds)
{
    return static_cast<int>(std::ceil(std::clamp(seconds, 0.0, LongestWaitSeconds) * 1000.0));
}
} // namespace

QtRuntime::QtRuntime(const QFont& messageFont) : messageFont_(messageFont)
{
    steady_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
}

float QtRuntime::SecondsSinceMidnight()
{
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0F;
}

double QtRuntime::ClockSeconds()
{
    return static_cast<double>(steady_.nsecsElapsed()) / 1e9;
}

QString QtRuntime::TimeOfDayText()
{
    return ::TimeOfDayText(QTime::currentTime());
}

float QtRuntime::RandomFraction()
{
    return random_.NextFraction();
}

void QtRuntime::ReseedRandom(float seed)
{
    random_.Reseed(seed);
}

bool InstallQtCatalogue(const QString& language)
{
    static QTranslator qt;
    if (language.isEmpty()
        || !qt.load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&qt);
}

QMessageBox& QtRuntime::MessageBox(const QString& text)
{
    QWidget* owner = QApplication::activeWindow();
    // The box over the window in front, the game window; with no window in
    // front, or the box itself, the box there is.
    if (box_ && (!owner || owner == box_ || box_->parentWidget() == owner)) {
        box_->setText(text);
        return *box_;
    }
    //: The title of the message that tells how long a game took: the game's name.
    auto* box
        = new QMessageBox(QMessageBox::NoIcon, QCoreApplication::translate("QtRuntime", "Tavrin", "message title"),
                          text, QMessageBox::NoButton, owner);
    ownBox_.reset(owner ? nullptr : box);
    box_ = box;
    // The game's own font, and a plain OK button of the box's own: the
    // standard one carries the platform theme's icon, and reading that icon
    // loads every image plugin.
    box->setFont(messageFont_);
    //: The button that closes the message. Room: 80 px, about 10 characters.
    QPushButton* ok = box->addButton(QCoreApplication::translate("QtRuntime", "OK"), QMessageBox::AcceptRole);
    // The text stands for the button (its buddy), and so is not read again
    // as the box's own words.
    if (auto* words = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        words->setBuddy(ok);
    // The time told can be selected and copied, to keep or to share.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setWindowModality(Qt::ApplicationModal);
    // Room in the frame's title bar for the caption beside a window manager's
    // icon and buttons: Openbox cuts a box as narrow as its text alone to ".".
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(MessageTitleRoom + box->fontMetrics().horizontalAdvance(box->windowTitle()), 0),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return *box;
}

void QtRuntime::ShowMessage(const QString& text)
{
    QMessageBox& box = MessageBox(text);
    // A screen reader says the focused button with its description, whether
    // or not it has read the box as it came up: the text is said there, and
    // once.
    box.buttons().value(0)->setAccessibleDescription(text);
    box.exec();
}

void QtRuntime::Beep()
{
    Sound::Bell();
}

void QtRuntime::PumpEvents(double idleSeconds)
{
    const int wait = WaitMilliseconds(idleSeconds);
    if (wait == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // What the waiting repaints drew is on the screen on return.
        DisplayServer::ShowDrawn();
        return;
    }
    // One pass of the dispatcher: what is waiting runs at once; if nothing is,
    // it sleeps until something happens or the wake timer fires.
    wake_.start(wait);
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    wake_.stop();
    DisplayServer::Flush();
}

void QtRuntime::Sleep(double seconds)
{
    // What was drawn before the wait is on screen during it.
    DisplayServer::Flush();
    QThread::msleep(static_cast<unsigned long>(WaitMilliseconds(seconds)));
}

void QtRuntime::ClearTitle(QWidget& window)
{
    DisplayServer::ClearTitle(window);
}

void QtRuntime::WhenShown(QWidget& window, std::function<void()> shown)
{
    DisplayServer::WhenShown(window, std::move(shown));
}

void QtRuntime::EndProgram()
{
    // At once, from wherever it is called (a preview's loop included): take
    // the windows off the screen, then leave without running more events.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QApplication::sync();
    std::fflush(nullptr);
    _exit(0);
}
