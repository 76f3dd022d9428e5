// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"

#include "runtime/runtime.h"
#include "runtime/text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr qint16 Undealt = 999; // marks a slot the draw pass has not reached yet
// PreviewSeconds as the run starts; each preview shortens it before it runs,
// so the first one lasts 34.5 s.
constexpr double UnshortenedPreviewSeconds = 35;
constexpr double ShortestPreviewSeconds = 10;
constexpr double PreviewShortening = 0.5;
constexpr double HoldSeconds = 0.5;
constexpr int ScoreHeight = 375;
constexpr int FinalScoreHeight = 960;
} // namespace

Game::Game(Table& table, Runtime& runtime) : table_(table), runtime_(runtime)
{
}

QString Game::KeyOf(qint16 pictureNumber)
{
    QString digits = NumberText(pictureNumber);
    while (digits.startsWith(QLatin1Char(' ')))
        digits.remove(0, 1);
    return QStringLiteral("V:\\WINDOWS\\icons\\") + QStringLiteral("Tav") + (QStringLiteral("000") + digits).right(2)
        + QStringLiteral(".Ico");
}

bool Game::IsMatched(int slot) const
{
    return pobal.PieceKey.at(static_cast<size_t>(slot)) == MatchedMarker;
}

qint16 Game::ScoreOf(double elapsedSeconds)
{
    return RoundToInteger((1.0 / elapsedSeconds) * 60001.0);
}

QString Game::RatingOf(qint16 elapsedSeconds)
{
    struct Band {
        qint16 upTo;
        const char* text;
    };
    // The ratings lead with " - " after the score (" 500 - Genius!"); the
    // screen reader is told them without it.
    static constexpr Band bands[] = {
        //: A rating: 60 seconds or less. Keep the " - " that leads every rating.
        //: Room: with the score before it, 121 px (about 16 characters).
        {60, QT_TRANSLATE_NOOP("Game", " - Genius!")},
        //: A rating: 61 to 120 seconds.
        {120, QT_TRANSLATE_NOOP("Game", " - Superior!")},
        //: A rating: 121 to 180 seconds.
        {180, QT_TRANSLATE_NOOP("Game", " - Outstanding!")},
        //: A rating: 181 to 240 seconds.
        {240, QT_TRANSLATE_NOOP("Game", " - Excellent.")},
        //: A rating: 241 to 300 seconds.
        {300, QT_TRANSLATE_NOOP("Game", " - Good.")},
        //: A rating: 301 to 360 seconds.
        {360, QT_TRANSLATE_NOOP("Game", " - Average.")},
        //: A rating: 361 to 420 seconds.
        {420, QT_TRANSLATE_NOOP("Game", " - Poor...")},
        //: A rating: 421 to 480 seconds.
        {480, QT_TRANSLATE_NOOP("Game", " - BAD!!")},
    };
    for (const Band& band : bands)
        if (elapsedSeconds <= band.upTo)
            return QCoreApplication::translate("Game", band.text);
    //: A rating: longer than 480 seconds, the slowest.
    return QCoreApplication::translate("Game", " - AWFUL!!!!");
}

QString Game::FinalScoreText(qint16 score, const QString& rating)
{
    //: The score box at the end of a game: %1 the score, led by a space, then
    //: %2 its rating, led by " - " (" 1135 - Genius!"). Turn them round if your
    //: language puts the rating first. Room: 121 px, about 16 characters.
    return QCoreApplication::translate("Game", "%1%2", "final score").arg(NumberText(score), rating);
}

void Game::Form_Load()
{
    ++pobal.GameCount;
    if (pobal.GameCount == 1) {
        PreviewSeconds = UnshortenedPreviewSeconds;
        table_.loadPictureStore();
        table_.showControl(Hideable::TEASER, true);
    }
    runtime_.ReseedRandom(runtime_.SecondsSinceMidnight());

    table_.setLabelText(ValueLabel::Label1, QString());
    table_.setLabelText(ValueLabel::Label2, QString());
    table_.setLabelText(ValueLabel::Label3, QString());
    Clicks = 0;
    StartSeconds = 0;
    ElapsedSeconds = 0;
    Matches = 0;
    // An attempt left open belongs to the old board: close it, so that no slot
    // of the new game is matched without its face having been shown.
    pobal.ClickPhase = 0;
    pobal.FirstSlot = 0;
    pobal.SecondSlot = 0;

    for (int i = 1; i <= SlotCount; ++i) {
        table_.showPicture(i, 0);
        pobal.PieceNumber[i] = Undealt;
    }

    // Each slot in turn draws among the numbers that stand fewer than twice.
    const auto board = std::next(pobal.PieceNumber.begin());
    for (int i = 1; i <= SlotCount; ++i) {
        qint16 r = 0;
        do {
            const double fraction = runtime_.RandomFraction();
            r = static_cast<qint16>(std::floor(fraction * PictureCount + 1));
        } while (std::count(board, pobal.PieceNumber.end(), r) >= 2);
        pobal.PieceNumber[i] = r;
    }

    for (int i = 1; i <= SlotCount; ++i)
        pobal.PieceKey[i] = KeyOf(pobal.PieceNumber[i]);
}

void Game::Tav1_Click(qint16 index)
{
    table_.enableRestart();
    // Clicks only has to tell the first click of a game from the others:
    // it stops counting rather than wrap round to 1 again.
    if (Clicks < std::numeric_limits<qint16>::max())
        ++Clicks;
    if (Clicks == 1) {
        table_.showControl(Hideable::TEASER, false);
        StartClock();
    }

    if (IsMatched(index))
        return;

    ++pobal.ClickPhase;
    if (pobal.ClickPhase == 1) {
        pobal.FirstSlot = index;
        table_.showPicture(pobal.FirstSlot, pobal.PieceNumber[pobal.FirstSlot]);
        table_.tell(Happening::FaceUp{pobal.FirstSlot, pobal.PieceNumber[pobal.FirstSlot]});
        return;
    }

    if (index == pobal.FirstSlot) {
        pobal.ClickPhase = 1;
        return;
    }
    pobal.ClickPhase = 0;
    pobal.SecondSlot = index;
    table_.showPicture(pobal.SecondSlot, pobal.PieceNumber[pobal.SecondSlot]);
    table_.repaintSlot(pobal.SecondSlot);
    table_.tell(Happening::FaceUp{pobal.SecondSlot, pobal.PieceNumber[pobal.SecondSlot]});
    Hold();

    QString& firstKey = pobal.PieceKey[pobal.FirstSlot];
    QString& secondKey = pobal.PieceKey[pobal.SecondSlot];
    if (firstKey == secondKey) {
        firstKey = MatchedMarker;
        secondKey = MatchedMarker;
        ++Matches;
        if (!pobal.NoBeep)
            runtime_.Beep();
        //: The score box while a game runs: the pairs found so far, of the 21.
        //: Keep the spaces at each end. Room: 121 px, about 16 characters.
        table_.setLabelText(ValueLabel::Label3,
                            QCoreApplication::translate("Game", "%1 of 21 ").arg(NumberText(Matches)));
        table_.tell(Happening::Pair{pobal.PieceNumber[pobal.SecondSlot], Matches});
    } else {
        table_.showPicture(pobal.FirstSlot, 0);
        table_.showPicture(pobal.SecondSlot, 0);
        table_.tell(Happening::Miss{pobal.PieceNumber[pobal.FirstSlot], pobal.PieceNumber[pobal.SecondSlot]});
        pobal.FirstSlot = 0;
        pobal.SecondSlot = 0;
    }

    if (Matches == PictureCount)
        Complete();
}

void Game::Hold()
{
    // Both faces stay still on the screen; nothing else may run meanwhile.
    const double t0 = runtime_.ClockSeconds();
    for (double held = 0; held < HoldSeconds; held = runtime_.ClockSeconds() - t0)
        runtime_.Sleep(HoldSeconds - held);
}

void Game::StartClock()
{
    StartSeconds = runtime_.ClockSeconds();
    StartText = runtime_.TimeOfDayText();
    table_.setLabelText(ValueLabel::Label1, StartText);
    table_.tell(Happening::ClockStarted{});
}

void Game::Complete()
{
    StopSeconds = runtime_.ClockSeconds();
    StopText = runtime_.TimeOfDayText();
    table_.setLabelText(ValueLabel::Label2, StopText);

    // The true length of the game, whatever the wall clock did meanwhile.
    const double elapsed = StopSeconds - StartSeconds;
    const QString seconds = TwoDecimalText(elapsed);
    //: The message as the last pair is found: how long the game took; %1
    //: always has two decimals (40.67), with your decimal separator. One line.
    runtime_.ShowMessage(QCoreApplication::translate("Game", "%1 Seconds").arg(seconds));

    Matches = 0;
    // A game too long for 16 bits saturates, and so rates in the slowest band.
    ElapsedSeconds = RoundToInteger(elapsed);
    const qint16 score = ScoreOf(elapsed);
    const QString rating = RatingOf(ElapsedSeconds);

    table_.setScoreHeight(FinalScoreHeight);
    table_.setLabelText(ValueLabel::Label3, FinalScoreText(score, rating));
    table_.tell(Happening::GameOver{seconds, score, rating});
}

void Game::TEASER_Click()
{
    if (previewRunning_)
        return; // one preview at a time
    previewRunning_ = true;
    RunPreview();
    previewRunning_ = false;
    table_.showControl(Hideable::TEASER, false);

    if (restartPending_) {
        restartPending_ = false;
        Command1_Click();
    }
}

void Game::ShowLight(Hideable light)
{
    for (Hideable each : {Hideable::GOL, Hideable::CAU, Hideable::STP})
        table_.showControl(each, each == light);
    if (light != lightShown_) {
        lightShown_ = light;
        table_.tell(Happening::LightChanged{light});
    }
}

void Game::RunPreview()
{
    PreviewSeconds -= PreviewShortening;
    if (PreviewSeconds < ShortestPreviewSeconds)
        PreviewSeconds = ShortestPreviewSeconds;

    // Lengths are whole halves of a second, so these tests are exact.
    if (PreviewSeconds == 10)
        table_.showLevelMarker(0);
    if (PreviewSeconds == 19.5)
        table_.showLevelMarker(2);
    if (PreviewSeconds == 15)
        table_.showLevelMarker(1);

    const double goBoundary = 0.5 * PreviewSeconds;
    const double cautionBoundary = 0.6 * PreviewSeconds;
    const double stopBoundary = 0.9 * PreviewSeconds;

    for (int i = 1; i <= SlotCount; ++i) {
        table_.showPicture(i, pobal.PieceNumber[i]);
        table_.enableSlot(i, false);
    }
    table_.tell(Happening::PreviewStarted{PreviewSeconds});
    lightShown_.reset();

    // Every test reads the clock afresh; each wait lasts at most until the
    // next boundary, so that the lights change on time without polling.
    const double t0 = runtime_.ClockSeconds();
    double elapsed = 0;
    const auto before = [&](double boundary) {
        elapsed = runtime_.ClockSeconds() - t0;
        return elapsed < boundary;
    };
    while (!restartPending_ && before(PreviewSeconds)) {
        if (before(goBoundary)) {
            ShowLight(Hideable::GOL);
            runtime_.PumpEvents(goBoundary - elapsed);
        } else if (before(cautionBoundary)) {
            ShowLight(Hideable::CAU);
            runtime_.PumpEvents(cautionBoundary - elapsed);
        } else if (before(stopBoundary)) {
            ShowLight(Hideable::STP);
            runtime_.PumpEvents(stopBoundary - elapsed);
        } else {
            // The last tenth lets nothing run: the stop light stays as it is.
            runtime_.Sleep(PreviewSeconds - elapsed);
        }
    }

    for (int i = SlotCount; i >= 1; --i) {
        table_.showPicture(i, 0);
        table_.enableSlot(i, true);
    }
    table_.showControl(Hideable::GOL, false);
    table_.showControl(Hideable::CAU, false);
    table_.showControl(Hideable::STP, false);
    table_.tell(Happening::PreviewOver{});
}

void Game::Command1_Click()
{
    if (previewRunning_) {
        // Carried out when the preview, cut short, has turned the board down.
        restartPending_ = true;
        return;
    }
    table_.setScoreHeight(ScoreHeight);
    Form_Load();
    table_.showControl(Hideable::TEASER, true);
    table_.tell(Happening::NewGame{});
}

void Game::Label3_DblClick()
{
    pobal.NoBeep = true;
}
