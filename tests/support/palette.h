// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

#include <algorithm>
#include <array>

// The 16 colours every picture is drawn in, as opaque QRgb, in palette order.
namespace Palette {
inline constexpr QRgb Black = 0xFF000000, Maroon = 0xFF800000, Green = 0xFF008000, Olive = 0xFF808000,
                      Navy = 0xFF000080, Purple = 0xFF800080, Teal = 0xFF008080, Grey = 0xFF808080, Silver = 0xFFC0C0C0,
                      Red = 0xFFFF0000, Lime = 0xFF00FF00, Yellow = 0xFFFFFF00, Blue = 0xFF0000FF, Fuchsia = 0xFFFF00FF,
                      Aqua = 0xFF00FFFF, White = 0xFFFFFFFF;

inline constexpr std::array<QRgb, 16> Colours = {
    Black, Maroon, Green, Olive, Navy, Purple, Teal, Grey, Silver, Red, Lime, Yellow, Blue, Fuchsia, Aqua, White,
};

// An opaque pixel in one of the 16 colours.
constexpr bool Holds(QRgb pixel)
{
    return std::find(Colours.begin(), Colours.end(), pixel) != Colours.end();
}
} // namespace Palette
