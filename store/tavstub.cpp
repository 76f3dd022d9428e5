// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/tavstub.h"

#include "store/pictures.h"

TavStub::TavStub()
{
    const QRect box(0, 0, 32, 32);
    for (size_t n = 0; n < tav2_.size(); ++n) {
        tav2_[n] = new PictureBox(this, box, Qt::white, PictureBox::Border::None);
        if (n > 0)
            tav2_[n]->setPicture(Pictures::Named(QStringLiteral("face%1").arg(n, 2, 10, QLatin1Char('0'))));
    }
    for (size_t k = 0; k < ts_.size(); ++k) {
        ts_[k] = new PictureBox(this, box, Qt::white, PictureBox::Border::None);
        ts_[k]->setPicture(Pictures::Named(QStringLiteral("level%1").arg(k)));
    }
}
