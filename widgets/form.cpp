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
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A window larger than the screen (a large scale on a small screen) keeps
    // its top-left corner on it, where its first controls are.
    const QRect available = screen->availableGeometry();
    const QPoint centred = available.center() - rect().center();
    move(qMax(centred.x(), available.left()), qMax(centred.y(), available.top()));
}
