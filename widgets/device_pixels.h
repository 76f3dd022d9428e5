// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>

// How a picture lands on whole device pixels at a device scale: each of its
// pixels a square of `block` device pixels (as many whole ones as the scale
// holds: two at 2, one at 1.5), its top-left corner on the first whole device
// pixel at or after the one asked for, so that no pixel is ever split or
// blended with its neighbours.
struct DevicePixels {
    int block;
    QPointF corner; // in device pixels
};
DevicePixels WholeDevicePixels(double scale, QPointF corner);
