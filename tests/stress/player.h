// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "stress/driver.h"
#include "stress/input.h"
#include "stress/invariants.h"
#include "stress/program.h"

#include <QString>

#include <deque>
#include <memory>

namespace Stress {

// The loop: runs of the program one after another, each a stream of inputs
// given between the game's waits and inside them, with the invariants checked
// after each input and the waits themselves timed.
class Player {
public:
    Player(quint64 seed, qint64 events);

    // Plays until the count of events is reached; returns what went wrong, or
    // nothing.
    QString Play();

    qint64 events() const { return events_; }
    int programs() const { return programs_; }
    int previews() const { return previews_; }
    int completions() const { return completions_; }
    int midnights() const { return midnights_; }
    int overMidnight() const { return overMidnight_; }
    int wallJumps() const { return wallJumps_; }

private:
    // One run of the program.
    void PlayProgram();
    bool MayEnd() const;
    void NewGame();
    void ThinkTime();
    Input Next(bool inPreview);

    // Giving an input.
    void Step(const Input& input);
    void Count(const Input& input);
    void Give(const Input& input);
    void Jumped(const Input& input);

    // Waits the game makes.
    void OnPump();
    void OnSleep();
    void Waited();
    void BeginHold();
    void BeginPreview();
    void CheckLight(bool lastTenth);
    void FinishTop();

    // Invariants.
    void Check(const QString& when);
    void CheckPreview(const QString& when);

    // Reporting.
    void Remember(const Input& input);
    void Fail(const QString& problem);
    QString Report(const QString& problem) const;

    const quint64 seed_;
    const qint64 target_;
    Dice dice_;
    qint64 events_ = 0;
    qint64 budget_ = 0;
    int programs_ = 0;
    int previews_ = 0;
    int completions_ = 0;
    int midnights_ = 0;
    int overMidnight_ = 0; // holds and previews that ran across midnight
    int wallJumps_ = 0;    // settings of the wall clock during a wait or a game
    QString failure_;
    std::deque<QString> recent_;

    std::unique_ptr<Program> program_;
    Seen seen_;
    Driver driver_;
    std::deque<Input> queue_; // input given while the game let none run
    bool wantEnding_ = false;
    bool ending_ = false;
    double skill_ = 0;
    qint64 waits_ = 0;

    bool holding_ = false;
    bool holdJumped_ = false; // real time passed by a jump: the hold lasts longer
    double holdStart_ = 0;    // on the steady clock
    double holdWallStart_ = 0;
    double holdStep_ = 0;
    double queueChance_ = 0;

    bool previewing_ = false;
    bool pumping_ = false;
    bool previewJumped_ = false;
    bool restartAsked_ = false;
    double previewStart_ = 0;
    double previewWallStart_ = 0;
    double previewPump_ = 0;
    double previewSleep_ = 0;
    double nestedChance_ = 0;
};

} // namespace Stress
