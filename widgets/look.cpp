// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/look.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>

// Turns the layout's colour numbers and point sizes into Qt colours and fonts. The system colours
// are looked up in the application palette on each call, so a later call sees a changed palette.
QColor LayoutColour(quint32 value)
{
    const QPalette palette = QGuiApplication::palette();
    switch (value) {
    case SystemWindowBackground:
        return palette.color(QPalette::Base);
    case SystemWindowText:
        return palette.color(QPalette::Text);
    case SystemButtonText:
        return palette.color(QPalette::ButtonText);
    default:
        // Red is in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255. The top byte is
        // ignored.
        return QColor(static_cast<int>(value & 0xFFU), static_cast<int>((value >> 8U) & 0xFFU),
                      static_cast<int>((value >> 16U) & 0xFFU));
    }
}

QFont LayoutFont(Typeface typeface, double points, Weight weight, Slant slant)
{
    const bool sans = typeface == Typeface::SansSerif;
    QFont font;
    // The platform's own typeface stands in where Liberation is missing.
    font.setFamilies(sans ? QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")}
                          : QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("Serif")});
    font.setStyleHint(sans ? QFont::SansSerif : QFont::Serif);
    // Points become whole pixels at a fixed 96 per inch, whatever the screen's own DPI: 8.25 gives
    // 11, and 10 gives 13.33, rounded to 13.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(weight == Weight::Bold);
    font.setItalic(slant == Slant::Italic);
    return font;
}

QFont ButtonFont()
{
    return LayoutFont(Typeface::SansSerif, 8.25, Weight::Bold);
}
