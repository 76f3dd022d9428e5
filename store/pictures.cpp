#include "store/pictures.h"

#include <QImage>

#include <array>

// The two sizes drawn by hand, compiled in as the C arrays XPM files are.
#include "store/art/app16.xpm"
#include "store/art/app48.xpm"

QPixmap Pictures::Named(const QString& name)
{
    return QPixmap::fromImage(QImage(QStringLiteral(":/art/") + name + QStringLiteral(".xpm")));
}

QPixmap Pictures::ApplicationIcon()
{
    return Named(QStringLiteral("app"));
}

QPixmap Pictures::GoLight()
{
    return Named(QStringLiteral("go"));
}

QPixmap Pictures::CautionLight()
{
    return Named(QStringLiteral("caution"));
}

QPixmap Pictures::StopLight()
{
    return Named(QStringLiteral("stop"));
}

QString Pictures::FaceName(int n)
{
    // In the order of the faces, 1 first.
    static constexpr std::array<const char16_t*, 21> names = {
        u"telephone",       u"three floppy disks", u"floppy disk",     u"hazard barrel",   u"smiling face",
        u"radiation sign",  u"wheelchair sign",    u"white cross",     u"no entry sign",   u"bell",
        u"magnet",          u"no smoking sign",    u"blowtorch",       u"beehive",         u"umbrella",
        u"music",           u"sailboat",           u"sunset",          u"island",          u"wall clock",
        u"books",
    };
    if (n < 1 || n > static_cast<int>(names.size()))
        return {};
    return QString::fromUtf16(names[static_cast<size_t>(n - 1)]);
}

QImage Pictures::ApplicationIconImage(int pixels)
{
    if (pixels == 16)
        return QImage(app16);
    if (pixels == 48)
        return QImage(app48);
    const QImage drawing(QStringLiteral(":/art/app.xpm"));
    if (pixels < drawing.width() || pixels % drawing.width() != 0)
        return {};
    // Without smoothing: every pixel of the drawing becomes a square block.
    return drawing.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QIcon Pictures::WindowIcon()
{
    QIcon icon;
    for (int pixels : ApplicationIconSizes)
        icon.addPixmap(QPixmap::fromImage(ApplicationIconImage(pixels)));
    return icon;
}
