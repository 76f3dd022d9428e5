// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// What assistive technology sees of the kit: a Form reads as a window named
// by its title, a PictureBox as a graphic (read as its readAs where set), a
// Caption as static text, its shadow copy as not visible. Installed at the
// first window or control made, after the application's own factories.
void InstallAccessibleInterfaces();

// Tells assistive technology that a control now reads otherwise.
void AnnounceNameChange(QWidget* control);
