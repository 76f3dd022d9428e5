// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

// The layout is written in twips, 15 to a logical pixel; Qt scales logical
// pixels on dense screens.
constexpr int Twips(int twips)
{
    return (twips + 7) / 15; // to the nearest pixel, all layout values being positive
}

inline QRect TwipsRect(int left, int top, int width, int height)
{
    return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

// Colours as the layout writes them: 0x00BBGGRR, or a system colour 0x800000nn.
inline constexpr quint32 SystemWindowBackground = 0x80000005;
inline constexpr quint32 SystemWindowText = 0x80000008;
inline constexpr quint32 SystemButtonText = 0x80000012;
QColor LayoutColour(quint32 value);

// The fixed colours the two windows name.
namespace Colour {
inline constexpr quint32 Black = 0x00000000;
inline constexpr quint32 White = 0x00FFFFFF;
inline constexpr quint32 Red = 0x000000FF;
inline constexpr quint32 Yellow = 0x0000FFFF;
inline constexpr quint32 Cyan = 0x00FFFF00;
inline constexpr quint32 Silver = 0x00C0C0C0;
inline constexpr quint32 Teal = 0x00808000;
inline constexpr quint32 IconBack = 0x00C0C000; // the title window's icon boxes
inline constexpr quint32 LightYellow = 0x0080FFFF;
inline constexpr quint32 LightCyan = 0x00FFFF80;
} // namespace Colour

// The layout's typefaces at their point sizes, held at 96 dots per inch so that
// text keeps its proportion to the twips layout whatever the screen reports.
// "MS Sans Serif" becomes Liberation Sans and "Times New Roman" Liberation
// Serif, or the platform's own sans and serif typefaces where those are missing.
enum class Typeface { SansSerif, Serif };
enum class Weight { Regular, Bold };
enum class Slant { Upright, Italic };
QFont LayoutFont(Typeface typeface, double points, Weight weight, Slant slant = Slant::Upright);

// The command buttons' font, which the completion message shows in too.
QFont ButtonFont();
