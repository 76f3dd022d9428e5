// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

// A box that shows at most one picture, unscaled at the top-left of its
// interior, over its back colour, drawn flat as the layout wants it: a
// one-pixel black border where there is one, no 3D. On a dense screen the picture is enlarged
// by a whole number of device pixels only, so that it never blurs.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    enum class Border { None, Line };

    PictureBox(QWidget* parent, QRect geometry, QColor back, Border border);

    const QPixmap& picture() const { return picture_; }
    // A null pixmap leaves the box showing its back colour alone. The
    // description says in words what the picture shows; it goes with the
    // picture, so a box that shows none has none.
    void setPicture(const QPixmap& picture, const QString& description = QString());
    const QString& description() const { return description_; }
    // What assistive technology reads the box as, where that depends on more
    // than the box itself; unset, the box reads as its accessible name.
    std::function<QString()> readAs;
    // Tells assistive technology of the reading if it is not the one last
    // told: Qt tells of a new name only when one is set, and a screen reader
    // that keeps names as they are told (Orca 48) would go on reading the old
    // one. The box tells of its own picture; whoever changes anything else
    // the reading follows calls this.
    void tellReading();
    // Self-sizing boxes take the size of the picture they are given, keeping
    // their top-left corner.
    void setAutoSize(bool autoSize) { autoSize_ = autoSize; }
    QColor backColour() const { return back_; }
    bool hasBorder() const { return border_; }
    // Whether anything listens to its clicks, and so whether it can be pressed.
    bool takesClicks() const;

signals:
    // A left button pressed and let go over the box.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    QString description_;
    QColor back_;
    bool border_;
    bool autoSize_ = false;
    bool pressed_ = false;
    QString toldReading_;
};
