#include "runtime/qt_runtime.h"

#include "runtime/sound.h"
#include "runtime/text.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTime>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {
// How long PumpEvents may wait for the next event, and how long Doze sleeps:
// short enough for the half-second hold and the preview's lights to keep
// their times, long enough that a waiting game costs next to nothing.
constexpr int PumpWaitMilliseconds = 10;
constexpr int DozeMilliseconds = 2;
constexpr qint64 AnchorMilliseconds = 1000;
constexpr qint64 DayMilliseconds = 86400000;
} // namespace

QtRuntime::QtRuntime()
{
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    wake_.setInterval(PumpWaitMilliseconds);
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

void QtRuntime::PumpEvents()
{
    // One pass of the dispatcher: what is waiting runs at once; if nothing is,
    // it sleeps until something happens or the wake timer fires.
    wake_.start();
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    wake_.stop();
}

void QtRuntime::Doze()
{
    QThread::msleep(DozeMilliseconds);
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
