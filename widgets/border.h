// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

// The flat black line round a bordered control, one logical pixel wide, so
// that on a dense screen it thickens with the rest of the layout instead of
// staying a hairline.
inline void DrawBorder(QPainter& painter, const QRect& rect)
{
    const QColor black(Qt::black);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), black);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), black);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), black);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), black);
}
