// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

// A top-level window of the game. Whoever loads it runs its Form_Load once
// its controls are set up.
class Form : public QWidget {
    Q_OBJECT

public:
    Form();

    virtual void Form_Load() {}

protected:
    // The window's back colour, as the layout writes colours (LayoutColour).
    void setSurface(quint32 colour);
    // Centred on the screen at its present size, where the window system
    // lets a window place itself; one larger than the screen from the
    // screen's top-left corner on.
    void centreOnScreen();

    // Holds the window to its least and largest sizes, whatever size the
    // window system hands it, unless it hands the same one twice.
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize refused_; // the last size handed that the window asked to change
};
