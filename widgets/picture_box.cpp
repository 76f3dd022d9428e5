// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/picture_box.h"

#include "widgets/border.h"
#include "widgets/device_pixels.h"

#include <QAccessible>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Where a picture of so many pixels goes when the interior starts at
// `corner`: on whole device pixels (WholeDevicePixels). The picture is then
// never larger than it is at its own size times the scale, just as at scale 1
// it fills the interior and a pixel more.
QRectF PictureTarget(const QPainter& painter, QPoint corner, QSize pixels)
{
    const QTransform& toDevice = painter.deviceTransform();
    const DevicePixels device = WholeDevicePixels(toDevice.m11(), toDevice.map(QPointF(corner)));
    return toDevice.inverted().mapRect(QRectF(device.corner, QSizeF(pixels * device.block)));
}
} // namespace

PictureBox::PictureBox(QWidget* parent, QRect geometry, QColor back, Border border)
    : QWidget(parent), back_(back), border_(border == Border::Line)
{
    setGeometry(geometry);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setPicture(const QPixmap& picture, const QString& description)
{
    const bool shown = !picture_.isNull();
    const QString described = description_;
    picture_ = picture;
    description_ = picture_.isNull() ? QString() : description;
    if (autoSize_ && !picture_.isNull()) {
        const int frame = border_ ? 2 : 0;
        resize(picture_.deviceIndependentSize().toSize() + QSize(frame, frame));
    }
    // This box's reading follows its picture.
    if (shown != !picture_.isNull() || described != description_)
        tellReading();
    update();
}

void PictureBox::tellReading()
{
    if (!readAs)
        return;
    QString reading = readAs();
    if (reading == toldReading_)
        return;
    toldReading_ = std::move(reading);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

bool PictureBox::takesClicks() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&PictureBox::clicked));
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), back_);
    QRect interior = rect();
    if (border_) {
        DrawBorder(painter, rect());
        interior.adjust(1, 1, -1, -1);
    }
    if (!picture_.isNull()) {
        painter.setClipRect(interior);
        // Unsmoothed, in whole device pixels: on a dense screen each pixel of
        // the picture stays a clean block.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(PictureTarget(painter, interior.topLeft(), picture_.size()), picture_,
                           QRectF(picture_.rect()));
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}
