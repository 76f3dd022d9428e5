// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/form.h"

#include "widgets/look.h"

#include <QGuiApplication>
#include <QResizeEvent>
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

void Form::resizeEvent(QResizeEvent* event)
{
    // Qt tells the window system a window's least and largest sizes, but Qt
    // 6.8 takes whatever size it is handed back. Where the compositor has Qt
    // draw the frame only once the window is up (KWin without a decoration
    // plugin), Qt's Wayland plugin takes the window's own size for the
    // frame's: the title bar would push the bottom line of controls out of
    // the window. A size handed again after the window asked for another is
    // insisted on (a tiling window manager's), and kept: asking again would
    // only start the same exchange over, without end.
    const QSize handed = event->size();
    if (const QSize bounded = handed.expandedTo(minimumSize()).boundedTo(maximumSize());
        bounded != handed && handed != refused_) {
        refused_ = handed;
        resize(bounded);
    }
    QWidget::resizeEvent(event);
}
