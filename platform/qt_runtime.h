// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/random_source.h"
#include "runtime/runtime.h"

#include <QElapsedTimer>
#include <QFont>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <memory>

// The runtime the program uses: the system clock, Qt's event loop and message
// box, and the process itself. The message box shows its text in
// `messageFont`.
class QtRuntime final : public Runtime {
public:
    explicit QtRuntime(const QFont& messageFont);

    float SecondsSinceMidnight() override;
    double ClockSeconds() override;
    QString TimeOfDayText() override;
    float RandomFraction() override;
    void ReseedRandom(float seed) override;
    void ShowMessage(const QString& text) override;
    void Beep() override;
    void PumpEvents(double idleSeconds) override;
    void Sleep(double seconds) override;
    void ClearTitle(QWidget& window) override;
    void WhenShown(QWidget& window, std::function<void()> shown) override;
    [[noreturn]] void EndProgram() override;

private:
    // The message box, made at the first message and kept, hidden, for the
    // next: a screen reader may go on asking after the box it last read,
    // and one destroyed answers with nothing but warnings on standard error.
    QMessageBox& MessageBox(const QString& text);

    QFont messageFont_;
    QPointer<QMessageBox> box_;
    std::unique_ptr<QMessageBox> ownBox_; // the box, where no window owns it
    RandomSource random_;
    QElapsedTimer steady_; // the monotonic clock, from the runtime's start
    QTimer wake_;          // bounds the wait for the next event in PumpEvents
};

// Qt's own words (the message box's text menu, say) in the language the game
// speaks, from the system's Qt catalogues (Debian's qt6-translations-l10n);
// false, and nothing installed, where there are none for it. Once a run.
bool InstallQtCatalogue(const QString& language);
