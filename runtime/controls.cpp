#include "runtime/controls.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
void DrawBorder(QPainter& painter, const QRect& rect)
{
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}
} // namespace

PictureBox::PictureBox(QWidget* parent, QRect geometry, QColor back, bool border)
    : QWidget(parent), back_(back), border_(border)
{
    setGeometry(geometry);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    if (autoSize_ && !picture_.isNull()) {
        const int frame = border_ ? 2 : 0;
        resize(picture_.deviceIndependentSize().toSize() + QSize(frame, frame));
    }
    update();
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
        // Unsmoothed: on a dense screen each drawn pixel stays a clean block.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(QRect(interior.topLeft(), picture_.deviceIndependentSize().toSize()), picture_);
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
    if (click && onClick)
        onClick();
}

Caption::Caption(QWidget* parent, QRect geometry, const QString& text, const QFont& font, QColor textColour,
                 Align align)
    : QWidget(parent), textColour_(textColour), align_(align)
{
    setGeometry(geometry);
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
    setText(text);
}

void Caption::setOpaque(QColor back)
{
    back_ = back;
    opaque_ = true;
    update();
}

void Caption::setBorder(bool border)
{
    border_ = border;
    update();
}

void Caption::setTextColour(QColor colour)
{
    textColour_ = colour;
    update();
}

void Caption::setText(const QString& text)
{
    text_ = text;
    setAccessibleName(shownText());
    update();
}

QString Caption::shownText() const
{
    QString shown;
    shown.reserve(text_.size());
    for (qsizetype i = 0; i < text_.size(); ++i) {
        if (text_[i] == QLatin1Char('&') && i + 1 < text_.size())
            ++i; // "&x" shows x, "&&" shows "&"
        shown += text_[i];
    }
    return shown;
}

int Caption::textWidth() const
{
    return fontMetrics().horizontalAdvance(shownText());
}

void Caption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (opaque_)
        painter.fillRect(rect(), back_);
    QRect inside = rect();
    if (border_) {
        DrawBorder(painter, rect());
        inside.adjust(1, 1, -1, -1);
    }
    painter.setPen(textColour_);
    const Qt::Alignment horizontal = align_ == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.drawText(inside, int(horizontal | Qt::AlignTop | Qt::TextSingleLine), shownText());
}

void Caption::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (onDoubleClick)
        onDoubleClick();
}
