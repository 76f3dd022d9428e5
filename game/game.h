// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/pobal.h"
#include "game/table.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class Runtime;

// The rules of the game window: the deal, reveal and match, the game clock,
// the sneak preview and Restart. The window forwards its events here under
// the same handler names.
class Game {
public:
    Game(Table& table, Runtime& runtime);

    // The deal: on the window's load and on every Restart.
    void Form_Load();
    // A click on board slot Tav1(index), index 1..42.
    void Tav1_Click(qint16 index);
    // The Tease button: one sneak preview, then the button goes.
    void TEASER_Click();
    // Restart: deals again and offers the preview again.
    void Command1_Click();
    // The score label's double click silences the match beep for the run.
    void Label3_DblClick();

    bool previewRunning() const { return previewRunning_; }
    // Whether the picture in slot 1..42 has been paired in this game.
    bool IsMatched(int slot) const;

    POBAL pobal;

    // The game window's own variables.
    qint16 Clicks = 0;
    qint16 Matches = 0;
    // Readings of the runtime's steady clock at the first board click and at
    // completion; their difference is the game's true length.
    double StartSeconds = 0;
    double StopSeconds = 0;
    QString StartText;
    QString StopText;
    qint16 ElapsedSeconds = 0;
    double PreviewSeconds = 0;

    // The key by which two slots are known to hold the same picture.
    static QString KeyOf(qint16 pictureNumber);
    // The rating line for a game of so many whole seconds.
    static QString RatingOf(qint16 elapsedSeconds);
    // The final score box: the score as NumberText writes it, then its rating.
    static QString FinalScoreText(qint16 score, const QString& rating);
    // The score of a game that took so many seconds.
    static qint16 ScoreOf(double elapsedSeconds);

private:
    void StartClock();
    void Complete();
    void Hold();
    void RunPreview();
    void ShowLight(Hideable light);

    Table& table_;
    Runtime& runtime_;
    bool previewRunning_ = false;
    bool restartPending_ = false;        // a Restart asked for while a preview runs
    std::optional<Hideable> lightShown_; // the preview's light, told as it changes
};
