#include "runtime/qt_runtime.h"

#include "runtime/sound.h"
#include "runtime/text.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTime>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {
// The longest a wait may last before the caller reads the clock again: a
// bound in case the clock is set meanwhile, not a polling rate.
constexpr double LongestWaitSeconds = 0.25;
constexpr qint64 AnchorMilliseconds = 1000;
constexpr qint64 DayMilliseconds = 86400000;

// A wait in whole milliseconds, rounded up so that the caller wakes after
// the moment it waits for rather than just before it.
int WaitMilliseconds(double seconds)
{
    return static_cast<int>(std::ceil(std::clamp(seconds, 0.0, LongestWaitSeconds) * 1000.0));
}
} // namespace

QtRuntime::QtRuntime()
{
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
}

float QtRuntime::SecondsSinceMidnight()
{
    if (!sinceAnchor_.isValid() || sinceAnchor_.elapsed() >= AnchorMilliseconds) {
        anchorMilliseconds_ = QTime::currentTime().msecsSinceStartOfDay();
        sinceAnchor_.start();
    }
    const qint64 now = (anchorMilliseconds_ + sinceAnchor_.elapsed()) % DayMilliseconds;
    return static_cast<float>(now) / 1000.0F;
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

void QtRuntime::ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tavrin"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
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
        return;
    }
    // One pass of the dispatcher: what is waiting runs at once; if nothing is,
    // it sleeps until something happens or the wake timer fires.
    wake_.start(wait);
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    wake_.stop();
}

void QtRuntime::Doze(double seconds)
{
    QThread::msleep(static_cast<unsigned long>(WaitMilliseconds(seconds)));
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
