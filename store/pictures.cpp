// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/pictures.h"

#include <QCoreApplication>
#include <QImage>

#include <iterator>

namespace {
// The XPM files are C arrays: compiled in, each is read by Qt's own XPM
// reader, without the image plugins a file or resource would be offered to.
#include "store/picture_arrays.inc"
// The two sizes drawn by hand.
#include "store/art/app16.xpm"
#include "store/art/app48.xpm"

static_assert(std::size(PictureArrays) == std::size(Pictures::Manifest));

// The list's name of face n: face01 to face21.
QString FaceListName(int n)
{
    return QStringLiteral("face%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

QImage Pictures::Image(QStringView name)
{
    for (size_t i = 0; i < std::size(Manifest); ++i)
        if (name == QLatin1StringView(Manifest[i].name))
            return QImage(PictureArrays[i]);
    return {};
}

QPixmap Pictures::Named(QStringView name)
{
    return QPixmap::fromImage(Image(name));
}

QPixmap Pictures::Face(int n)
{
    return n >= 1 && n <= 99 ? Named(FaceListName(n)) : QPixmap();
}

QPixmap Pictures::LevelMarker(int k)
{
    return k >= 0 && k <= 9 ? Named(QStringLiteral("level%1").arg(k)) : QPixmap();
}

QPixmap Pictures::ApplicationIcon()
{
    return Named(u"app");
}

QPixmap Pictures::GoLight()
{
    return Named(u"go");
}

QPixmap Pictures::CautionLight()
{
    return Named(u"caution");
}

QPixmap Pictures::StopLight()
{
    return Named(u"stop");
}

QString Pictures::SpokenName(int n)
{
    if (n < 1 || n > 99)
        return {};
    const QString face = FaceListName(n);
    for (const Entry& picture : Manifest)
        if (face == QLatin1StringView(picture.name))
            return SpokenName(picture);
    return {};
}

QString Pictures::SpokenName(const Entry& picture)
{
    return QCoreApplication::translate("Pictures", picture.spokenName);
}

QImage Pictures::ApplicationIconImage(int pixels)
{
    if (pixels == 16)
        return QImage(app16);
    if (pixels == 48)
        return QImage(app48);
    const QImage drawing = Image(u"app");
    if (pixels < drawing.width() || pixels % drawing.width() != 0)
        return {};
    // Without smoothing: every pixel of the drawing becomes a square block.
    return drawing.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QIcon Pictures::WindowIcon()
{
    // Both windows and the application carry it; the sizes up to 256 pixels
    // are drawn only once.
    static const QIcon icon = [] {
        QIcon sizes;
        for (int pixels : ApplicationIconSizes)
            sizes.addPixmap(QPixmap::fromImage(ApplicationIconImage(pixels)));
        return sizes;
    }();
    return icon;
}
