// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/announcer.h"
#include "widgets/caption.h"
#include "widgets/form.h"
#include "widgets/picture_box.h"
#include "window/forms.h"

#include <QTimer>

#include <array>

class Runtime;

// The title window: the game's name between two icons, a credit line after
// 1.2 seconds, dark colours at 3 seconds and then the hand-over to the game
// window, or the hand-over at once on a click on either icon. The seconds
// count from the window's first frame on the screen.
class TavInit final : public Form {
    Q_OBJECT

public:
    TavInit(Forms& forms, Runtime& runtime);

    void Timer1_Timer();
    void Timer2_Timer();
    void Picture1_Click();
    void Picture2_Click();

    QTimer* Timer1 = nullptr;         // 3 s: the colour switch, then the hand-over
    QTimer* Timer2 = nullptr;         // 1.2 s: the credit line shows
    PictureBox* Picture1 = nullptr;   // the left icon
    PictureBox* Picture2 = nullptr;   // the right icon
    std::array<Caption*, 6> Label1{}; // the title words 0..2 and their shadows 3..5
    Caption* Label2 = nullptr;        // the credit line
    Announcer* news = nullptr;        // tells a screen reader of the credit line as it shows

    void Form_Load() override;

private:
    void FirstFrameShown();
    void ColourSwitch();
    void HandOver();

    Forms& forms_;
    Runtime& runtime_;
};
