// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/text.h"
#include "stress/program.h"
#include "support/hint_table.h"
#include "widgets/look.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>

#include <cmath>

namespace Stress {

inline const QRegularExpression TimeOfDay(QStringLiteral("^(1[0-2]|[1-9]):[0-5]\\d:[0-5]\\d (AM|PM)$"));
inline const QRegularExpression Progress(QStringLiteral("^ (\\d+) of 21 $"));
inline const QRegularExpression FinalScore(
    QStringLiteral("^ \\d+( - Genius!| - Superior!| - Outstanding!| - Excellent\\.| - Good\\.| - Average\\.| - "
                   "Poor\\.\\.\\.| - BAD!!| - AWFUL!!!!)$"));
inline const QRegularExpression Elapsed(QStringLiteral("^(\\d*\\.\\d\\d) Seconds$"));

// What the window must show, as the player has seen it so far in one run of
// the program. The driver and the waits keep it up to date; the checks read
// it and move it on to the state they find.
struct Seen {
    QString expectedHint = HintTable::Welcome;
    const QWidget* tabbedTo = nullptr; // the button the last Tab gave the focus to
    qint64 gameCount = 0;
    qint64 previewGame = -1; // the game that has had its preview
    qint16 clicks = 0;
    bool completed = false;
    qsizetype messages = 0;
    // On the steady clock: the first board click since the last check, the
    // first of the game, and the last message.
    double firstClickAt = -1;
    double gameStart = -1;
    double messageAt = 0;
    int beeps = 0;
    int pairsBefore = 0;
    bool noBeep = false;
    double previewSeconds = 35;
};

// What a check between two inputs found besides problems.
struct Found {
    bool newGame = false;
    bool completion = false;
};

inline bool ShowsItsFace(const Program& program, int slot)
{
    const QPixmap& shown = program.slot(slot)->picture();
    const int number = program.game().pobal.PieceNumber[slot];
    return !shown.isNull() && number >= 1 && number <= PictureCount
        && shown.cacheKey() == program.store().Tav2(number).picture().cacheKey();
}

// The board as a dealt board with some pairs found: every picture twice,
// every key its picture's or the marker, the marker on both of a pair.
inline QString BoardProblem(const POBAL& pobal)
{
    int count[PictureCount + 1] = {};
    for (int i = 1; i <= SlotCount; ++i) {
        const int n = pobal.PieceNumber[i];
        if (n < 1 || n > PictureCount)
            return QStringLiteral("slot %1 holds picture %2").arg(i).arg(n);
        ++count[n];
        const QString& key = pobal.PieceKey[i];
        if (key != MatchedMarker && key != Game::KeyOf(static_cast<qint16>(n)))
            return QStringLiteral("slot %1 has the key %2").arg(i).arg(key);
    }
    for (int n = 1; n <= PictureCount; ++n)
        if (count[n] != 2)
            return QStringLiteral("picture %1 stands in %2 slots").arg(n).arg(count[n]);
    for (int i = 1; i <= SlotCount; ++i)
        for (int j = i + 1; j <= SlotCount; ++j)
            if (pobal.PieceNumber[i] == pobal.PieceNumber[j]
                && (pobal.PieceKey[i] == MatchedMarker) != (pobal.PieceKey[j] == MatchedMarker))
                return QStringLiteral("only slot %1 of the pair %1, %2 is matched")
                    .arg(pobal.PieceKey[i] == MatchedMarker ? i : j)
                    .arg(pobal.PieceKey[i] == MatchedMarker ? j : i);
    return {};
}

inline QString PreviewLengthProblem(const Program& program, const Seen& seen)
{
    const Tavrin& w = *program.window;
    const double p = program.game().PreviewSeconds;
    if (p < 10 || p > 35 || std::fmod(p * 2, 1) != 0)
        return QStringLiteral("the preview length is %1").arg(p);
    if (p != seen.previewSeconds)
        return QStringLiteral("the preview length changed from %1 to %2").arg(seen.previewSeconds).arg(p);
    // The level box shows the marker of the shortest length reached.
    const int marker = p == 10 ? 0 : p <= 15 ? 1 : p <= 19.5 ? 2 : -1;
    const QPixmap& shown = w.TZ->picture();
    if (marker < 0 ? !shown.isNull() : shown.cacheKey() != program.store().TS(marker).picture().cacheKey())
        return QStringLiteral("the level box is wrong at %1 s").arg(p);
    return {};
}

// Between two inputs, no preview running. Moves `seen` on to what it finds.
inline QString Problem(const Program& program, Seen& seen, Found& found)
{
    const Tavrin& w = *program.window;
    const Game& game = program.game();
    const POBAL& pobal = game.pobal;
    const FakeRuntime& runtime = program.runtime;

    if (runtime.endings != 0)
        return QStringLiteral("the program ended");
    if (game.previewRunning())
        return QStringLiteral("a preview is still running");
    // A button holds the focus only where Tab put it: no stray key presses one.
    if (const auto* button = qobject_cast<const QPushButton*>(QApplication::focusWidget());
        button && button != seen.tabbedTo)
        return QStringLiteral("%1 has the focus, and Tab did not put it there").arg(button->accessibleName());
    if (QString board = BoardProblem(pobal); !board.isEmpty())
        return board;

    // A new game since the last check.
    if (pobal.GameCount != seen.gameCount) {
        if (pobal.GameCount != seen.gameCount + 1)
            return QStringLiteral("%1 deals in one input").arg(pobal.GameCount - seen.gameCount);
        seen.gameCount = pobal.GameCount;
        seen.clicks = 0;
        seen.completed = false;
        seen.gameStart = -1;
        seen.pairsBefore = 0;
        found.newGame = true;
    }
    if (game.Clicks < seen.clicks)
        return QStringLiteral("Clicks went back from %1 to %2").arg(seen.clicks).arg(game.Clicks);
    // The game's clock starts with its first board click, before any wait.
    if (seen.clicks == 0 && game.Clicks > 0)
        seen.gameStart = seen.firstClickAt;
    seen.firstClickAt = -1;
    seen.clicks = game.Clicks;

    int matched = 0;
    int faceUp = 0;
    for (int i = 1; i <= SlotCount; ++i) {
        const PictureBox* slot = program.slot(i);
        if (!slot->isEnabled())
            return QStringLiteral("slot %1 is disabled outside a preview").arg(i);
        if (pobal.PieceKey[i] == MatchedMarker) {
            ++matched;
            if (!ShowsItsFace(program, i))
                return QStringLiteral("matched slot %1 does not show its face").arg(i);
        } else if (!slot->picture().isNull()) {
            ++faceUp;
            if (pobal.ClickPhase != 1 || i != pobal.FirstSlot)
                return QStringLiteral("slot %1 is face up with attempt %2 %3")
                    .arg(i)
                    .arg(pobal.ClickPhase)
                    .arg(pobal.FirstSlot);
            if (!ShowsItsFace(program, i))
                return QStringLiteral("slot %1 shows another face than its own").arg(i);
        }
    }
    if (pobal.ClickPhase != 0 && pobal.ClickPhase != 1)
        return QStringLiteral("ClickPhase %1 between inputs").arg(pobal.ClickPhase);
    if (pobal.ClickPhase == 1 && faceUp != 1)
        return QStringLiteral("an attempt is open on slot %1, face down").arg(pobal.FirstSlot);

    const bool complete = matched == SlotCount;
    const int pairs = matched / 2;
    if (complete ? game.Matches != 0 : game.Matches != pairs)
        return QStringLiteral("Matches is %1 with %2 pairs found").arg(game.Matches).arg(pairs);

    // One message per completed game, and only then.
    if (complete && !seen.completed) {
        seen.completed = true;
        found.completion = true;
        ++seen.messages;
        const QRegularExpressionMatch shown = runtime.messages.size() == seen.messages
            ? Elapsed.match(runtime.messages.last())
            : QRegularExpressionMatch();
        if (!shown.hasMatch())
            return QStringLiteral("completion showed %1").arg(runtime.messages.join(QStringLiteral(" | ")));
        // The time told is the time the player took, on the player's own clock.
        const double took = seen.messageAt - seen.gameStart;
        if (seen.gameStart < 0 || std::abs(shown.captured(1).toDouble() - took) > 0.005 + 1e-9)
            return QStringLiteral("a game of %1 s was told as \"%2\"")
                .arg(took, 0, 'f', 4)
                .arg(runtime.messages.last());
    }
    if (runtime.messages.size() != seen.messages)
        return QStringLiteral("a message outside completion: %1").arg(runtime.messages.last());

    // The beep greets each pair until the score label's double click.
    if (pobal.NoBeep < seen.noBeep)
        return QStringLiteral("the beep came back on");
    const int newPairs = pairs - seen.pairsBefore;
    if (newPairs < 0)
        return QStringLiteral("%1 pairs were lost").arg(-newPairs);
    if (runtime.beeps - seen.beeps != (seen.noBeep ? 0 : newPairs))
        return QStringLiteral("%1 beeps for %2 new pairs").arg(runtime.beeps - seen.beeps).arg(newPairs);
    seen.beeps = runtime.beeps;
    seen.noBeep = pobal.NoBeep;
    seen.pairsBefore = pairs;

    // The value labels.
    const QString start = w.Label1->text();
    if (game.Clicks == 0 ? !start.isEmpty() : !TimeOfDay.match(start).hasMatch())
        return QStringLiteral("Label1 reads \"%1\" after %2 clicks").arg(start).arg(game.Clicks);
    const QString stop = w.Label2->text();
    if (complete ? !TimeOfDay.match(stop).hasMatch() : !stop.isEmpty())
        return QStringLiteral("Label2 reads \"%1\"").arg(stop);
    const QString score = w.Label3->text();
    if (complete) {
        if (!FinalScore.match(score).hasMatch() || !score.endsWith(Game::RatingOf(game.ElapsedSeconds)))
            return QStringLiteral("Label3 reads \"%1\" after a game of %2 s").arg(score).arg(game.ElapsedSeconds);
    } else if (pairs == 0 ? !score.isEmpty() : score != NumberText(game.Matches) + QStringLiteral(" of 21 ")) {
        return QStringLiteral("Label3 reads \"%1\" with %2 pairs found").arg(score).arg(pairs);
    }
    if (w.Label3->height() != Twips(complete ? 960 : 375))
        return QStringLiteral("Label3 is %1 px high").arg(w.Label3->height());

    // The command buttons.
    if (game.Clicks > 0 && !w.TEASER->isHidden())
        return QStringLiteral("Tease is offered after a board click");
    const bool offered = game.Clicks == 0 && seen.previewGame != pobal.GameCount;
    if (w.TEASER->isHidden() == offered)
        return QStringLiteral("Tease is %1").arg(offered ? QStringLiteral("hidden") : QStringLiteral("shown"));
    const bool clicked = pobal.GameCount > 1 || game.Clicks > 0;
    if (w.Command1->isEnabled() != clicked)
        return QStringLiteral("Restart is %1").arg(clicked ? QStringLiteral("disabled") : QStringLiteral("enabled"));
    if (w.Command2->isHidden() || !w.Command2->isEnabled())
        return QStringLiteral("Exit is not there");

    // The preview's traces.
    for (const PictureBox* light : {w.GOL, w.CAU, w.STP})
        if (!light->isHidden())
            return QStringLiteral("a light shows outside a preview");
    if (QString preview = PreviewLengthProblem(program, seen); !preview.isEmpty())
        return preview;

    // The hint line.
    if (w.Hint[0]->text() != seen.expectedHint || w.Hint[1]->text() != seen.expectedHint)
        return QStringLiteral("the hint line reads \"%1\" / \"%2\", not \"%3\"")
            .arg(w.Hint[0]->text(), w.Hint[1]->text(), seen.expectedHint);
    return {};
}

// During a preview, after an input it let run.
inline QString PreviewProblem(const Program& program, const Seen& seen)
{
    const Tavrin& w = *program.window;
    const Game& game = program.game();
    QString problem = BoardProblem(game.pobal);
    if (problem.isEmpty() && game.Clicks != 0)
        problem = QStringLiteral("a preview after a board click");
    if (problem.isEmpty() && program.runtime.endings != 0)
        problem = QStringLiteral("the program ended");
    for (int i = 1; i <= SlotCount && problem.isEmpty(); ++i)
        if (program.slot(i)->isEnabled() || !ShowsItsFace(program, i))
            problem = QStringLiteral("slot %1 is not shown and disabled during the preview").arg(i);
    if (problem.isEmpty() && w.TEASER->isHidden())
        problem = QStringLiteral("Tease went during the preview");
    if (problem.isEmpty() && (w.Hint[0]->text() != seen.expectedHint || w.Hint[1]->text() != seen.expectedHint))
        problem = QStringLiteral("the hint line reads \"%1\", not \"%2\"").arg(w.Hint[0]->text(), seen.expectedHint);
    return problem;
}

} // namespace Stress
