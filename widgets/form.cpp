// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/form.h"

#include "widgets/look.h"

#include <QGuiApplication>
#include <QScreen>

Form::Form() = default;

void Form::setSurface(quint32 colour)
{
    setAutoFillBackground(true);
    QPalette surface = palette();
    surface.setColor(QPalette::Window, LayoutColour(colour));
    setPalette(surface);
}

void Form::centreOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
