// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/form.h"
#include "widgets/picture_box.h"

#include <array>

// The picture store: a window that is loaded but never shown, whose boxes
// hold the 21 piece faces, the blank back Tav2(0) and the level markers.
class TavStub final : public Form {
    Q_OBJECT

public:
    TavStub();

    // Face n for n = 1..21; Tav2(0) holds no picture.
    const PictureBox& Tav2(int n) const { return *tav2_.at(static_cast<size_t>(n)); }
    // Level marker k = 0..2.
    const PictureBox& TS(int k) const { return *ts_.at(static_cast<size_t>(k)); }

private:
    std::array<PictureBox*, 22> tav2_{};
    std::array<PictureBox*, 3> ts_{};
};
