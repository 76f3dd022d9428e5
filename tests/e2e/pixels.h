// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checks on screenshots: colours counted in rectangles, outlines, and whole
// windows found by their teal surface.

#include <QImage>
#include <QList>
#include <QRect>

namespace pixels {

constexpr QRgb Teal = qRgb(0, 128, 128);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb LightYellow = qRgb(255, 255, 128);
constexpr QRgb LightCyan = qRgb(128, 255, 255);
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb Red = qRgb(255, 0, 0);

// Pixels off the image (a failed grab) count as not the colour.
inline int CountOf(const QImage& image, const QRect& area, QRgb colour)
{
    const QRect inside = area.intersected(image.rect());
    int n = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

inline int CountOther(const QImage& image, const QRect& area, QRgb colour)
{
    return area.width() * area.height() - CountOf(image, area, colour);
}

inline bool AllOf(const QImage& image, const QRect& area, QRgb colour)
{
    return CountOther(image, area, colour) == 0;
}

// The 1 px outline of a rectangle, as four one-pixel-thick rectangles.
inline QList<QRect> OutlineOf(const QRect& r)
{
    return {QRect(r.left(), r.top(), r.width(), 1), QRect(r.left(), r.bottom(), r.width(), 1),
            QRect(r.left(), r.top(), 1, r.height()), QRect(r.right(), r.top(), 1, r.height())};
}

inline bool OutlinedIn(const QImage& image, const QRect& r, QRgb colour)
{
    for (const QRect& line : OutlineOf(r))
        if (!AllOf(image, line, colour))
            return false;
    return true;
}

// A label's inside shows text when some of it is not the label's colour.
inline bool HoldsText(const QImage& image, const QRect& label, QRgb colour)
{
    return CountOther(image, label.adjusted(1, 1, -1, -1), colour) > 20;
}

// Rectangles of the size given whose outline is all of the colour, with none
// of it just outside their top and left edges: the windows of a program whose
// surface is that colour, wherever they were placed. Both windows of the
// game have a teal surface that runs to every edge.
inline QList<QRect> SurfacesOf(const QImage& screen, const QSize& size, QRgb colour)
{
    const QImage image = screen.convertToFormat(QImage::Format_RGB32);
    const auto at = [&](int x, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] | 0xff000000; };
    const QRgb want = colour | 0xff000000;
    QList<QRect> found;
    for (int y = 0; y + size.height() <= image.height(); ++y)
        for (int x = 0; x + size.width() <= image.width(); ++x) {
            if (at(x, y) != want || (x > 0 && at(x - 1, y) == want) || (y > 0 && at(x, y - 1) == want))
                continue;
            const QRect candidate(QPoint(x, y), size);
            if (at(candidate.right(), y) == want && at(x, candidate.bottom()) == want
                && OutlinedIn(image, candidate, colour))
                found.append(candidate);
        }
    return found;
}

} // namespace pixels
