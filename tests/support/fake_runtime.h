#pragma once

#include "runtime/clock.h"
#include "runtime/random_source.h"
#include "runtime/runtime.h"
#include "runtime/text.h"

#include <QStringList>
#include <QTime>

#include <cmath>
#include <deque>
#include <functional>
#include <map>

// A runtime whose clock the test moves. Waiting moves it too: each Doze and
// each PumpEvents advances it by a step, and PumpEvents runs the actions the
// test has scheduled for the time reached, as the event loop would.
class FakeRuntime final : public Runtime {
public:
    double now = 12 * 3600.0; // seconds since midnight
    double dozeStep = 0.001;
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
    int dozes = 0;
    int endings = 0;
    // Called at the start of each wait, before the clock moves: what a test
    // sees here is what the screen shows while the program waits.
    std::function<void()> onPump;
    std::function<void()> onDoze;

    void setTime(double seconds) { now = seconds; }
    void advance(double seconds) { now = std::fmod(now + seconds, SecondsPerDay); }
    // Runs `action` in the first PumpEvents at or after `time` seconds after midnight.
    void at(double time, std::function<void()> action) { scheduled_.emplace(time, std::move(action)); }

    float SecondsSinceMidnight() override { return static_cast<float>(now); }
    QString TimeOfDayText() override
    {
        return ::TimeOfDayText(QTime::fromMSecsSinceStartOfDay(static_cast<int>(now * 1000) % 86400000));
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
    void Doze(double seconds) override
    {
        ++dozes;
        lastIdle = seconds;
        if (onDoze)
            onDoze();
        advance(dozeStep);
    }
    void EndProgram() override { ++endings; }

private:
    std::multimap<double, std::function<void()>> scheduled_;
};
