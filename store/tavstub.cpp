// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/tavstub.h"

#include "store/pictures.h"

// Creates every box up front, because Tav2() and TS() dereference their array entries without a
// null check.
TavStub::TavStub()
{
    const QRect box(0, 0, 32, 32);
    for (size_t n = 0; n < tav2_.size(); ++n) {
        tav2_[n] = new PictureBox(this, box, Qt::white, PictureBox::Border::None);
        // The index doubles as the face number: 22 entries run from blank 0 to Face(21).
        if (n > 0)
            tav2_[n]->setPicture(Pictures::Face(static_cast<int>(n)));
    }
    for (size_t k = 0; k < ts_.size(); ++k) {
        ts_[k] = new PictureBox(this, box, Qt::white, PictureBox::Border::None);
        ts_[k]->setPicture(Pictures::LevelMarker(static_cast<int>(k)));
    }
}
