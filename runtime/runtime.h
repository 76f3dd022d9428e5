// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

// A window is only ever named here, never used: the seam stays QtCore.
class QWidget;

// Everything the game does that touches the clock, chance, the user's
// attention or the process itself goes through here, so that the rules can be
// run against a scripted fake in tests.
class Runtime {
public:
    virtual ~Runtime() = default;

    // Seconds since local midnight, single precision; falls back to 0 at
    // midnight. The wall clock: it seeds the deal, and measures nothing.
    virtual float SecondsSinceMidnight() = 0;
    // Seconds from an arbitrary start on a clock that only runs forward at
    // the pace of real time. Every duration (the hold, the preview, a game) is
    // measured on it, so that no midnight, daylight-saving change or setting
    // of the wall clock can stretch or shrink one.
    virtual double ClockSeconds() = 0;
    // The local time of day as "H:MM:SS AM/PM".
    virtual QString TimeOfDayText() = 0;

    // Next pseudo-random fraction in [0, 1).
    virtual float RandomFraction() = 0;
    virtual void ReseedRandom(float seed) = 0;

    // Modal message box titled "Tavrin" with one OK button; returns when closed.
    virtual void ShowMessage(const QString& text) = 0;
    virtual void Beep() = 0;

    // Runs the window events already waiting; then, if none was, waits for the
    // next one, but no longer than `idleSeconds`: a polling caller says how
    // long nothing of its own can change, and does not spin. What the events
    // drew has been sent to the display when it returns; with `idleSeconds`
    // 0, it is on the screen.
    virtual void PumpEvents(double idleSeconds) = 0;
    // Sleeps up to `seconds` without running any event: for waits that must
    // hold the window still. What was drawn before is on the screen meanwhile.
    virtual void Sleep(double seconds) = 0;

    // Takes the title off a shown top-level window, which the display
    // server would otherwise name after the application.
    virtual void ClearTitle(QWidget& window) = 0;
    // Calls `shown` from the event loop once what the top-level window has
    // drawn so far is on the screen, as the display server tells it; never
    // once the window is gone.
    virtual void WhenShown(QWidget& window, std::function<void()> shown) = 0;

    // Closes every window and ends the program with status 0. The real one
    // does not return.
    virtual void EndProgram() = 0;
};
