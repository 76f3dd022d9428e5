// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Renders every picture of the game onto one PNG sheet, to look at them all
// at once: enlarged without smoothing, and at real size, each on a slot's
// white and on the window's teal, under its name and what a screen reader
// calls it. Below them the 21 faces stand in a strip of board slots, as the
// player sees them.
//
// Usage: picture_sheet [output.png]   (default picture-sheet.png)

#include "store/pictures.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

const QColor teal(0x00, 0x80, 0x80);
const QColor white(0xFF, 0xFF, 0xFF);
const QColor black(0x00, 0x00, 0x00);
const QColor paper(0xE8, 0xE8, 0xE8);

constexpr int picturePixels = 32;
constexpr int zoom = 8;
constexpr int enlarged = picturePixels * zoom;
constexpr int gap = 12;
constexpr int labelHeight = 22;
constexpr int cellWidth = gap + enlarged + gap + enlarged + gap + picturePixels + gap;
constexpr int cellHeight = labelHeight + enlarged + gap;
constexpr int columns = 4;
constexpr int slotPixels = 33; // a board slot: 31 x 31 inside a one-pixel border

void drawOn(QPainter& painter, const QImage& picture, const QRect& area, const QColor& back)
{
    painter.fillRect(area, back);
    painter.drawImage(area, picture); // smoothing stays off, so enlarging keeps hard pixels
}

// A face-up slot as the board draws it: border, back colour, and the picture
// clipped to the slot's interior.
void drawSlot(QPainter& painter, const QImage& picture, QPoint topLeft, int scale)
{
    const QRect outer(topLeft, QSize(slotPixels * scale, slotPixels * scale));
    painter.fillRect(outer, black);
    const QRect inner = outer.adjusted(scale, scale, -scale, -scale);
    painter.fillRect(inner, white);
    painter.save();
    painter.setClipRect(inner);
    painter.drawImage(QRect(inner.topLeft(), QSize(picturePixels * scale, picturePixels * scale)), picture);
    painter.restore();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("picture-sheet.png");
    QStringList names;
    for (const Pictures::Entry& listed : Pictures::Manifest)
        names << QString::fromLatin1(listed.name);

    const int rows = (int(names.size()) + columns - 1) / columns;
    const int stripTop = rows * cellHeight + gap;
    const int stripScales[] = {1, 2};
    int stripHeight = 0;
    for (int scale : stripScales)
        stripHeight += labelHeight + slotPixels * scale + gap;

    QImage sheet(columns * cellWidth + gap, stripTop + stripHeight + gap, QImage::Format_RGB32);
    sheet.fill(paper);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), 11, QFont::Bold));
    painter.setPen(black);

    QList<QImage> faces;
    int missing = 0;
    for (int i = 0; i < names.size(); ++i) {
        const QImage picture = Pictures::Image(names[i]);
        const int left = gap + (i % columns) * cellWidth;
        const int top = gap + (i / columns) * cellHeight;
        if (picture.isNull()) {
            std::fprintf(stderr, "picture_sheet: cannot read %s\n", qPrintable(names[i]));
            painter.drawText(left, top + 16, names[i] + QStringLiteral(" (missing)"));
            ++missing;
            continue;
        }
        if (names[i].startsWith(QStringLiteral("face")))
            faces << picture;
        painter.drawText(left, top + 16,
                         QStringLiteral("%1  \u201C%2\u201D  %3 x %4")
                             .arg(names[i], QString::fromUtf8(Pictures::Manifest[i].spokenName))
                             .arg(picture.width())
                             .arg(picture.height()));
        const int y = top + labelHeight;
        drawOn(painter, picture, QRect(left, y, enlarged, enlarged), white);
        drawOn(painter, picture, QRect(left + enlarged + gap, y, enlarged, enlarged), teal);
        const int smallLeft = left + 2 * (enlarged + gap);
        drawOn(painter, picture, QRect(smallLeft, y, picturePixels, picturePixels), white);
        drawOn(painter, picture, QRect(smallLeft, y + picturePixels + gap, picturePixels, picturePixels), teal);
    }

    int y = stripTop;
    for (int scale : stripScales) {
        painter.drawText(gap, y + 16, QStringLiteral("faces in board slots, %1x").arg(scale));
        y += labelHeight;
        for (int i = 0; i < faces.size(); ++i)
            drawSlot(painter, faces[i], QPoint(gap + i * (slotPixels - 1) * scale, y), scale);
        y += slotPixels * scale + gap;
    }
    painter.end();

    if (!sheet.save(output)) {
        std::fprintf(stderr, "picture_sheet: cannot write %s\n", qPrintable(output));
        return 1;
    }
    std::printf("%s: %d pictures\n", qPrintable(output), int(names.size()) - missing);
    return missing == 0 ? 0 : 1;
}
