#include "store/pictures.h"

#include <QImage>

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
