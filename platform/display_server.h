// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QWidget;

// What the game asks of the display server itself, where Qt does not do it in
// time or at all. Elsewhere than on Wayland and X11 they do nothing.
namespace DisplayServer {

// Sends what has been drawn to the display server now. Sends only: no event
// is read or handled, so it is safe inside a wait that must run none.
void Flush();

// Sends what has been drawn and waits until it is on the screen: on X11
// until the server has answered a round trip; on Wayland, letting events
// run, until the compositor has shown it (a compositor shows a new frame
// only at its next refresh, which a window about to go away might never
// see). A moment at most.
void ShowDrawn();

// Calls shown() from the event loop once what the top-level window has sent
// so far is on the screen: on X11 once the server has taken it in, on
// Wayland at the compositor's next frame callback for the window (a second
// at most, for a compositor that never shows it), elsewhere at once. Never
// once the window is gone.
void WhenShown(QWidget& window, std::function<void()> shown);

// Gives a shown top-level window no title. Qt puts the application's name
// in place of an empty title; a window meant to have none sends an empty one
// (Wayland) or takes its name away (X11, where the window manager then reads
// the empty name that Qt leaves).
void ClearTitle(QWidget& window);

} // namespace DisplayServer
