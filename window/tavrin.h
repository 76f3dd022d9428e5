// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/game.h"
#include "game/table.h"
#include "widgets/announcer.h"
#include "widgets/caption.h"
#include "widgets/form.h"
#include "widgets/picture_box.h"
#include "window/forms.h"

#include <QPushButton>

#include <array>
#include <functional>
#include <map>
#include <memory>

class Runtime;
class TavStub;

// The game window: the board of 42 slots, the time and score labels, the
// command buttons, the preview's lights and the hint line. Its events go to
// the rules under their handler names.
class Tavrin final : public Form, public Table {
    Q_OBJECT

public:
    Tavrin(Forms& forms, Runtime& runtime);

    Game& game() { return game_; }

    // Event handlers.
    void Tav1_Click(qint16 index) { game_.Tav1_Click(index); }
    void TEASER_Click() { game_.TEASER_Click(); }
    void Command1_Click() { game_.Command1_Click(); }
    void Command2_Click();
    void Label3_DblClick() { game_.Label3_DblClick(); }
    // The hint line's handlers: each names what its control does.
    void Tav1_MouseMove(qint16 index);
    void TEASER_MouseMove();
    void STP_MouseMove();
    void Command1_MouseMove();
    void Command2_MouseMove();
    void Label1_MouseMove();
    void Label2_MouseMove();
    void Label3_MouseMove();
    void Form_MouseMove();

    // Table
    void loadPictureStore() override;
    void showPicture(int slot, int picture) override;
    void repaintSlot(int slot) override;
    void enableSlot(int slot, bool enabled) override;
    void setLabelText(ValueLabel label, const QString& text) override;
    void setScoreHeight(int twips) override;
    void showControl(Hideable control, bool visible) override;
    void enableRestart() override;
    void showLevelMarker(int marker) override;
    void tell(const News& news) override;

    // The controls, by their layout names.
    std::array<PictureBox*, 43> Tav1{}; // the board's slots, 1..42 (0 unused)
    PictureBox* GOL = nullptr;          // the preview's green light
    PictureBox* CAU = nullptr;          // its amber light
    PictureBox* STP = nullptr;          // its red light
    PictureBox* TZ = nullptr;           // the level box: a marker once the preview has shrunk
    Caption* Label1 = nullptr;          // the start time
    Caption* Label2 = nullptr;          // the stop time
    Caption* Label3 = nullptr;          // the score: pairs found, then the final score and rating
    Caption* Label4 = nullptr;          // "Score:", over Label3
    Caption* Label5 = nullptr;          // "Stop Time:", over Label2
    Caption* Label6 = nullptr;          // "Start Time:", over Label1
    Caption* Label7 = nullptr;          // the project's web address
    std::array<Caption*, 2> Hint{};     // the hint line: its black shadow 0, its yellow text 1
    QPushButton* Command1 = nullptr;    // Restart
    QPushButton* TEASER = nullptr;      // Tease, the sneak preview
    QPushButton* Command2 = nullptr;    // Exit

    // Where slot `index` stands on the board: column and row from the top left.
    static QPoint GridCell(int index);
    // The slot at a column and row from the top left, the inverse of GridCell.
    static int SlotAt(int column, int row);
    // "row 2, column 3": where a slot stands, counted from 1 as a player counts.
    static QString Whereabouts(int index);

    // What the window tells assistive technology as things happen.
    Announcer* news = nullptr;

    void Form_Load() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetHint(const QString& text);
    void BuildBoard();
    void BuildLabels();
    void BuildButtons();
    // The end of a game, told with the completion message as it shows.
    void TellEndWith(QWidget* message);

    Forms& forms_;
    Runtime& runtime_;
    Game game_;
    const TavStub* store_ = nullptr;
    std::map<QWidget*, std::function<void()>> hinted_; // controls with a hint handler
    std::map<ValueLabel, Caption*> valueLabels_;
    std::map<Hideable, QWidget*> hideable_; // what the rules show and hide
    std::unique_ptr<QObject> endWatch_;     // looks out for the completion message while it is to come
    bool endTold_ = false;                  // the end went with the message, and is not told again
};
