// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// Before the QApplication: on Wayland, windows get shared-memory buffers and
// Qt's frame, and no GL library is loaded. A choice the user made in
// QT_WAYLAND_CLIENT_BUFFER_INTEGRATION stands.
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
void UseRasterBuffersOnWayland();
#else
// Only Qt 6.4 needs it (platform/CMakeLists.txt): Qt's Wayland plugin loads no
// GL for a raster window now. This goes with Qt 6.4.
inline void UseRasterBuffersOnWayland()
{
}
#endif
