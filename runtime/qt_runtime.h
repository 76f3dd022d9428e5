#pragma once

#include "runtime/random_source.h"
#include "runtime/runtime.h"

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
    void PumpEvents() override;
    void Doze() override;
    [[noreturn]] void EndProgram() override;

private:
    RandomSource random_;
    QTimer wake_; // bounds the wait for the next event in PumpEvents
};
