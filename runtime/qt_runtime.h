#pragma once

#include "runtime/random_source.h"
#include "runtime/runtime.h"

#include <QElapsedTimer>
#include <QTimer>

// The runtime the program uses: the system clock, Qt's event loop and message
// box, and the process itself.
class QtRuntime final : public Runtime {
public:
    QtRuntime();

    float SecondsSinceMidnight() override;
    QString TimeOfDayText() override;
    float RandomFraction() override;
    void ReseedRandom(float seed) override;
    void ShowMessage(const QString& text) override;
    void Beep() override;
    void PumpEvents(double idleSeconds) override;
    void Doze(double seconds) override;
    [[noreturn]] void EndProgram() override;

private:
    RandomSource random_;
    // The time of day is costly to read (time zones); the clock reads it once
    // a second and counts on from there with the monotonic clock.
    QElapsedTimer sinceAnchor_;
    qint64 anchorMilliseconds_ = 0; // local time of day at the anchor
    QTimer wake_; // bounds the wait for the next event in PumpEvents
};
