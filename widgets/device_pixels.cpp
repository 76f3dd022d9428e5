// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/device_pixels.h"

#include <algorithm>
#include <cmath>

DevicePixels WholeDevicePixels(double scale, QPointF corner)
{
    constexpr double slack = 1e-6; // against rounding in the scale and the offsets
    return {std::max(1, static_cast<int>(std::floor(scale + slack))),
            QPointF(std::ceil(corner.x() - slack), std::ceil(corner.y() - slack))};
}
