// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The match sound. Most Linux desktops keep the X bell silent, so the bell of
// the desktop's sound theme is played through its sound server; where no
// server answers, the system beep stands in.
namespace Sound {
enum class Played { ThemeBell, SystemBeep };

// Asks for the sound and returns at once, without waiting for it to play.
// Says which of the two it used.
Played Bell();
} // namespace Sound
