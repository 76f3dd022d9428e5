// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Before the QApplication: on Wayland, windows get shared-memory buffers and
// Qt's frame, and no GL library is loaded. A choice the user made in
// QT_WAYLAND_CLIENT_BUFFER_INTEGRATION stands.
void UseRasterBuffersOnWayland();
