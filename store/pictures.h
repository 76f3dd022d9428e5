#pragma once

#include <QPixmap>
#include <QString>

// The pictures that belong to windows and controls rather than to the store.
namespace Pictures {
QPixmap ApplicationIcon();
QPixmap GoLight();
QPixmap CautionLight();
QPixmap StopLight();
// Any picture by its name under :/art, without the ".xpm".
QPixmap Named(const QString& name);
} // namespace Pictures
