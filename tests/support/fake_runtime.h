// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/random_source.h"
#include "runtime/runtime.h"
#include "runtime/text.h"

#include <QStringList>
#include <QTime>

#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

// A runtime whose clocks the test moves. `now` is the steady clock; the wall
// clock stands `wallOffset` seconds from it, so that a test can set the time
// of day, or jump it, without moving the steady clock. Waiting moves both:
// each Sleep and each PumpEvents advances them by a step, and PumpEvents runs
// the actions the test has scheduled for the steady time reached, as the
// event loop would.
class FakeRuntime final : public Runtime {
public:
    static constexpr double SecondsPerDay = 86400;

    double now = 12 * 3600.0; // the steady clock; at first the wall clock reads the same
    double wallOffset = 0;
    double sleepStep = 0.001;
    double pumpStep = 0.005;

    std::deque<float> fractions; // scripted fractions, used before the generator
    RandomSource generator;
    QList<float> seeds;
    QStringList messages;
    std::function<void(const QString&)> onMessage;
    int beeps = 0;
    // How long the caller said the last wait could last; the fake's clock
    // moves by its own steps whatever it is.
    double lastIdle = 0;
    int pumps = 0;
    int sleeps = 0;
    int endings = 0;
    QList<const QWidget*> untitled;                 // the windows whose title was taken off
    std::vector<std::function<void()>> notShownYet; // WhenShown, until showFrames
    // Called at the start of each wait, before the clock moves: what a test
    // sees here is what the screen shows while the program waits.
    std::function<void()> onPump;
    std::function<void()> onSleep;

    // Sets the wall clock to `seconds` after midnight; the steady clock runs on.
    void setTime(double seconds) { wallOffset += seconds - WallSeconds(); }
    // The wall clock set forward (or back, when negative), by hand, by time
    // synchronisation, or as a daylight-saving or time-zone change shows it.
    void shiftWall(double seconds) { wallOffset += seconds; }
    // Real time passing: both clocks move on.
    void advance(double seconds) { now += seconds; }
    // Runs `action` in the first PumpEvents at or after steady time `time`.
    void at(double time, std::function<void()> action) { scheduled_.emplace(time, std::move(action)); }

    // The wall clock's time of day, in [0, SecondsPerDay).
    double WallSeconds() const
    {
        const double seconds = std::fmod(now + wallOffset, SecondsPerDay);
        return seconds < 0 ? seconds + SecondsPerDay : seconds;
    }

    float SecondsSinceMidnight() override { return static_cast<float>(WallSeconds()); }
    double ClockSeconds() override { return now; }
    QString TimeOfDayText() override
    {
        return ::TimeOfDayText(QTime::fromMSecsSinceStartOfDay(static_cast<int>(WallSeconds() * 1000) % 86400000));
    }
    float RandomFraction() override
    {
        if (fractions.empty())
            return generator.NextFraction();
        const float next = fractions.front();
        fractions.pop_front();
        return next;
    }
    void ReseedRandom(float seed) override
    {
        seeds.append(seed);
        generator.Reseed(seed);
    }
    void ShowMessage(const QString& text) override
    {
        messages.append(text);
        if (onMessage)
            onMessage(text);
    }
    void Beep() override { ++beeps; }
    void PumpEvents(double idleSeconds) override
    {
        ++pumps;
        lastIdle = idleSeconds;
        if (onPump)
            onPump();
        advance(pumpStep);
        if (endings > 0)
            return; // an ended program runs no more events
        while (!scheduled_.empty() && scheduled_.begin()->first <= now) {
            auto action = std::move(scheduled_.begin()->second);
            scheduled_.erase(scheduled_.begin());
            action();
        }
    }
    void Sleep(double seconds) override
    {
        ++sleeps;
        lastIdle = seconds;
        if (onSleep)
            onSleep();
        advance(sleepStep);
    }
    void ClearTitle(QWidget& window) override { untitled.append(&window); }
    void WhenShown(QWidget&, std::function<void()> shown) override { notShownYet.push_back(std::move(shown)); }
    // The display server shows what was drawn: what waited for it runs.
    void showFrames()
    {
        for (const auto& shown : std::exchange(notShownYet, {}))
            shown();
    }
    void EndProgram() override { ++endings; }

private:
    std::multimap<double, std::function<void()>> scheduled_;
};
