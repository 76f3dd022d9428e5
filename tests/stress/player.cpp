// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stress/player.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Stress {

Player::Player(quint64 seed, qint64 events) : seed_(seed), target_(events), dice_(seed)
{
    driver_.onFail = [this](const QString& problem) { Fail(problem); };
    driver_.onRestart = [this] { restartAsked_ = previewing_; };
}

QString Player::Play()
{
    while (events_ < target_ && failure_.isEmpty()) {
        PlayProgram();
        ++programs_;
    }
    return failure_;
}

// --- one run of the program --------------------------------------------
void Player::PlayProgram()
{
    // Mostly long runs; some very short ones, to end the program early on.
    const qint64 length = dice_.Chance(0.1) ? dice_.Between(1, 20) : dice_.Between(1000, 40000);
    budget_ = std::min(length, target_ - events_);
    const double start = dice_.Chance(0.2) ? SecondsPerDay - dice_.Uniform(0, 40) : dice_.Uniform(0, SecondsPerDay);
    program_ = std::make_unique<Program>(start);
    seen_ = Seen{};
    program_->runtime.onPump = [this] { OnPump(); };
    program_->runtime.onSleep = [this] { OnSleep(); };
    program_->runtime.onMessage = [this](const QString&) { seen_.messageAt = program_->runtime.now; };
    driver_.Begin(*program_, seen_);

    queue_.clear();
    ending_ = false;
    holding_ = previewing_ = pumping_ = restartAsked_ = false;
    NewGame();
    Check(QStringLiteral("after the window opened"));

    // The last input ends the program, unless the run stops with it open.
    wantEnding_ = dice_.Chance(0.9);
    while (failure_.isEmpty() && !driver_.ended() && (budget_ > 0 || !queue_.empty() || MayEnd())) {
        Input input;
        if (!queue_.empty()) {
            input = queue_.front();
            queue_.pop_front();
        } else {
            ThinkTime();
            input = Next(false);
        }
        Step(input);
    }
    if (failure_.isEmpty() && driver_.ended() && program_->runtime.endings != 1)
        Fail(QStringLiteral("the program ended %1 times").arg(program_->runtime.endings));
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Whether the run of the program still owes its last input.
bool Player::MayEnd() const
{
    return wantEnding_ && !ending_;
}

void Player::NewGame()
{
    static constexpr double skills[] = {0, 0.3, 0.8, 0.97, 1};
    skill_ = dice_.Pick(skills);
}

// The time a player takes between two inputs.
void Player::ThinkTime()
{
    FakeRuntime& runtime = program_->runtime;
    runtime.advance(dice_.Chance(0.5) ? 0 : -std::log(dice_.Uniform(1e-9, 1)) * 1.5);
    static constexpr double sleeps[] = {0.001, 0.01, 0.07, 0.5, 0.5};
    static constexpr double pumps[] = {0.005, 0.05, 0.3, 1.0, 1.0};
    runtime.sleepStep = dice_.Pick(sleeps);
    runtime.pumpStep = dice_.Pick(pumps);
}

Input Player::Next(bool inPreview)
{
    if (budget_ <= 0 && MayEnd()) {
        ending_ = true;
        return ChooseEnding(dice_);
    }
    return ChooseInput(dice_, *program_, skill_, inPreview);
}

// --- giving an input ---------------------------------------------------
// Runs one input and checks the invariants that must hold after it.
void Player::Step(const Input& input)
{
    const bool nested = previewing_;
    Count(input);
    if (!nested)
        waits_ = 0;
    Give(input);
    if (!failure_.isEmpty() || driver_.ended())
        return;
    if (!nested) {
        FinishTop();
        Check(QStringLiteral("after ") + input.Describe());
    } else {
        CheckPreview(QStringLiteral("after ") + input.Describe());
    }
}

void Player::Count(const Input& input)
{
    Remember(input);
    ++events_;
    if (input.kind != Kind::Deliver)
        --budget_;
}

void Player::Give(const Input& input)
{
    driver_.Perform(input);
    if (input.kind == Kind::Jump)
        Jumped(input);
}

void Player::Jumped(const Input& input)
{
    if (input.absolute) {
        // Only the wall clock moved: every wait and the game's time must
        // come out as true as ever.
        midnights_ += input.seconds > SecondsPerDay - 1.5;
        wallJumps_ += holding_ || previewing_ || seen_.clicks > 0;
    } else {
        // Real time passed: a wait under way lasts that much longer.
        holdJumped_ = holdJumped_ || holding_;
        previewJumped_ = previewJumped_ || previewing_;
    }
}

// --- waits the game makes ----------------------------------------------
// A pass of a preview's first nine tenths: other input may run here.
void Player::OnPump()
{
    FakeRuntime& runtime = program_->runtime;
    if (driver_.ended() || !failure_.isEmpty()) {
        runtime.advance(100); // the program is gone: let the preview run out
        return;
    }
    Waited();
    const Game& game = program_->game();
    if (!game.previewRunning()) {
        Fail(QStringLiteral("events were let run outside a preview"));
        return;
    }
    if (previewing_ && restartAsked_) {
        Fail(QStringLiteral("the preview went on after Restart"));
        return;
    }
    if (pumping_) {
        Fail(QStringLiteral("a preview started inside a preview"));
        return;
    }
    if (!previewing_)
        BeginPreview();
    CheckLight(false);
    if (!failure_.isEmpty())
        return;
    if (dice_.Chance(nestedChance_) && (budget_ > 0 || MayEnd())) {
        pumping_ = true;
        Step(Next(true));
        pumping_ = false;
    }
}

// A pass of a hold, or of a preview's last tenth: input given now waits.
void Player::OnSleep()
{
    FakeRuntime& runtime = program_->runtime;
    if (driver_.ended() || !failure_.isEmpty()) {
        runtime.advance(100);
        return;
    }
    Waited();
    const Game& game = program_->game();
    if (game.previewRunning()) {
        if (!previewing_) {
            Fail(QStringLiteral("a preview began without a pass that lets events run"));
            return;
        }
        if (restartAsked_) {
            Fail(QStringLiteral("the preview went on after Restart"));
            return;
        }
        CheckLight(true);
    } else if (!holding_) {
        BeginHold();
    }
    if (!failure_.isEmpty())
        return;
    if (dice_.Chance(queueChance_) && (budget_ > 0 || MayEnd())) {
        // Real mouse clicks sit in the window system's queue meanwhile.
        if (!driver_.posted() && dice_.Chance(0.3)) {
            queue_.push_front(driver_.PostClick(static_cast<qint16>(dice_.Between(1, SlotCount))));
        } else {
            Input later = Next(false);
            if (later.kind == Kind::Jump) { // the clock moves now, not later
                Count(later);
                Give(later);
            } else {
                queue_.push_back(later);
            }
        }
    }
}

// A wait that never ends would hang the game: stop there, loudly.
void Player::Waited()
{
    if (++waits_ < 200'000)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(Report(QStringLiteral("a wait never ends"))));
    std::abort();
}

void Player::BeginHold()
{
    holding_ = true;
    holdJumped_ = false;
    holdStart_ = program_->runtime.now;
    holdWallStart_ = program_->runtime.WallSeconds();
    holdStep_ = program_->runtime.sleepStep;
    queueChance_ = dice_.Between(0, 3) * holdStep_ / 0.5;
    const POBAL& pobal = program_->game().pobal;
    // Both faces are on the screen while the hold lasts.
    if (pobal.ClickPhase != 0 || pobal.FirstSlot < 1 || pobal.SecondSlot < 1 || pobal.FirstSlot == pobal.SecondSlot)
        return Fail(QStringLiteral("a hold with attempt %1 %2 %3")
                        .arg(pobal.ClickPhase)
                        .arg(pobal.FirstSlot)
                        .arg(pobal.SecondSlot));
    for (qint16 slot : {pobal.FirstSlot, pobal.SecondSlot})
        if (!ShowsItsFace(*program_, slot) || pobal.PieceKey[slot] == MatchedMarker)
            return Fail(QStringLiteral("slot %1 is not face up during the hold").arg(slot));
}

void Player::BeginPreview()
{
    const Game& game = program_->game();
    previewing_ = true;
    previewJumped_ = false;
    restartAsked_ = false;
    previewStart_ = program_->runtime.now;
    previewWallStart_ = program_->runtime.WallSeconds();
    previewPump_ = program_->runtime.pumpStep;
    previewSleep_ = program_->runtime.sleepStep;
    seen_.previewGame = game.pobal.GameCount;
    ++previews_;
    const double expected = std::max(10.0, seen_.previewSeconds - 0.5);
    if (game.PreviewSeconds != expected)
        return Fail(
            QStringLiteral("a preview of %1 s after one of %2 s").arg(game.PreviewSeconds).arg(seen_.previewSeconds));
    seen_.previewSeconds = game.PreviewSeconds;
    nestedChance_ = dice_.Between(0, 8) * previewPump_ / (0.9 * seen_.previewSeconds);
    queueChance_ = dice_.Between(0, 2) * previewSleep_ / (0.1 * seen_.previewSeconds);
    CheckPreview(QStringLiteral("when the preview began"));
}

// The light that shows is the one of the stretch the preview is in.
void Player::CheckLight(bool lastTenth)
{
    const Tavrin& w = *program_->window;
    const int shown = !w.GOL->isHidden() + !w.CAU->isHidden() + !w.STP->isHidden();
    if (shown != 1)
        return Fail(QStringLiteral("%1 lights are shown during a preview").arg(shown));
    if (previewJumped_)
        return;
    const double p = seen_.previewSeconds;
    const double elapsed = program_->runtime.now - previewStart_;
    if (lastTenth) { // the lights stay as the last pass that let events run left them
        if (elapsed < 0.9 * p)
            Fail(QStringLiteral("no events run %1 s into a preview of %2 s").arg(elapsed).arg(p));
        return;
    }
    const PictureBox* expected = elapsed < 0.5 * p ? w.GOL : elapsed < 0.6 * p ? w.CAU : w.STP;
    if (elapsed >= 0.9 * p)
        return Fail(QStringLiteral("events run %1 s into a preview of %2 s").arg(elapsed).arg(p));
    if (expected->isHidden())
        return Fail(QStringLiteral("the wrong light %1 s into a preview of %2 s").arg(elapsed).arg(p));
}

// After an input at the top: the ends of a hold or a preview it made.
void Player::FinishTop()
{
    const double now = program_->runtime.now;
    const double wall = program_->runtime.WallSeconds();
    if (holding_) {
        holding_ = false;
        const double lasted = now - holdStart_;
        overMidnight_ += wall < holdWallStart_;
        if (!holdJumped_ && (lasted < 0.5 || lasted > 0.5 + holdStep_ + 0.02))
            Fail(QStringLiteral("a hold from %1 lasted %2 s").arg(holdStart_, 0, 'f', 3).arg(lasted));
    }
    if (previewing_) {
        previewing_ = false;
        const double lasted = now - previewStart_;
        const double slack = std::max(previewPump_, previewSleep_) + 0.02;
        const double p = seen_.previewSeconds;
        overMidnight_ += wall < previewWallStart_;
        if (!previewJumped_ && !restartAsked_ && (lasted < p || lasted > p + slack))
            Fail(QStringLiteral("a preview of %1 s from %2 lasted %3 s")
                     .arg(p)
                     .arg(previewStart_, 0, 'f', 3)
                     .arg(lasted));
        if (restartAsked_ && program_->game().pobal.GameCount != seen_.previewGame + 1)
            Fail(QStringLiteral("a Restart during the preview dealt %1 times")
                     .arg(program_->game().pobal.GameCount - seen_.previewGame));
        restartAsked_ = false;
    }
}

// --- invariants --------------------------------------------------------
// Between two inputs, no preview running.
void Player::Check(const QString& when)
{
    if (!failure_.isEmpty())
        return;
    Found found;
    const QString problem = Problem(*program_, seen_, found);
    if (found.newGame)
        NewGame();
    completions_ += found.completion;
    if (!problem.isEmpty())
        Fail(problem + QStringLiteral(" (") + when + QLatin1Char(')'));
}

// During a preview, after an input it let run.
void Player::CheckPreview(const QString& when)
{
    if (!failure_.isEmpty())
        return;
    const QString problem = PreviewProblem(*program_, seen_);
    if (!problem.isEmpty())
        Fail(problem + QStringLiteral(" (") + when + QLatin1Char(')'));
}

// --- reporting ---------------------------------------------------------
void Player::Remember(const Input& input)
{
    recent_.push_back(QStringLiteral("#%1 %2%3")
                          .arg(events_ + 1)
                          .arg(previewing_ ? QStringLiteral("(in preview) ") : QString())
                          .arg(input.Describe()));
    if (recent_.size() > 30)
        recent_.pop_front();
}

void Player::Fail(const QString& problem)
{
    if (failure_.isEmpty())
        failure_ = Report(problem);
}

QString Player::Report(const QString& problem) const
{
    QString text = QStringLiteral("seed %1, event %2 of program run %3: %4\nlast inputs:")
                       .arg(seed_)
                       .arg(events_)
                       .arg(programs_ + 1)
                       .arg(problem);
    for (const QString& line : recent_)
        text += QStringLiteral("\n  ") + line;
    return text;
}

} // namespace Stress
