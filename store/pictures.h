#pragma once

#include <QIcon>
#include <QImage>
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

// What face n = 1..21 shows, in a word or two, for players who cannot see
// it; empty for anything else, the blank back 0 included.
QString FaceName(int n);

// The sizes the application icon comes in, in pixels.
inline constexpr int ApplicationIconSizes[] = {16, 32, 48, 64, 128, 256};
// The application icon `pixels` wide: redrawn by hand at 16 and 48, where no
// whole factor of the 32 by 32 drawing would do; at any multiple of 32, that
// drawing enlarged by the whole factor, each of its pixels a clean square.
// A null image for any other size.
QImage ApplicationIconImage(int pixels);
// Every size of it, so that no title bar or task bar has to scale it.
QIcon WindowIcon();
} // namespace Pictures
