#include "runtime/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
void DrawBorder(QPainter& painter, const QRect& rect)
{
    // One logical pixel wide, so that on a dense screen the line thickens
    // with the rest of the layout instead of staying a hairline.
    const QColor black(Qt::black);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), black);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), black);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), black);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), black);
}

// Where a picture of so many pixels goes when the interior starts at
// `corner`: on the first whole device pixel inside it, each of its pixels a
// square of as many whole device pixels as the scale holds (two at 2, one at
// 1.5), so that no pixel is ever split or blended with its neighbours. The
// picture is then never larger than it is at its own size times the scale,
// just as at scale 1 it fills the interior and a pixel more.
QRectF PictureTarget(const QPainter& painter, QPoint corner, QSize pixels)
{
    constexpr double slack = 1e-6; // against rounding in the scale and the offsets
    const QTransform& toDevice = painter.deviceTransform();
    const int block = std::max(1, static_cast<int>(std::floor(toDevice.m11() + slack)));
    const QPointF at = toDevice.map(QPointF(corner));
    const QPointF snapped(std::ceil(at.x() - slack), std::ceil(at.y() - slack));
    return toDevice.inverted().mapRect(QRectF(snapped, QSizeF(pixels * block)));
}

// What assistive technology sees of the two controls. Neither has a
// meta-object of its own, so both are asked for under "QWidget".
class PictureBoxInterface final : public QAccessibleWidget {
public:
    explicit PictureBoxInterface(PictureBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override
    {
        const auto* box = static_cast<const PictureBox*>(widget());
        if (kind == QAccessible::Name && box->readAs)
            return box->readAs();
        return QAccessibleWidget::text(kind);
    }
};

class CaptionInterface final : public QAccessibleWidget {
public:
    explicit CaptionInterface(Caption* caption) : QAccessibleWidget(caption, QAccessible::StaticText) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (static_cast<const Caption*>(widget())->isShadow())
            state.invisible = true;
        return state;
    }
};

QAccessibleInterface* ControlInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget"))
        return nullptr;
    if (auto* box = dynamic_cast<PictureBox*>(object))
        return new PictureBoxInterface(box);
    if (auto* caption = dynamic_cast<Caption*>(object))
        return new CaptionInterface(caption);
    return nullptr;
}

// At the first control, when the application's own factories are in place:
// the last one installed is asked first.
void InstallControlInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(&ControlInterface);
        return true;
    }();
    (void)installed;
}

void AnnounceNameChange(QWidget* control)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent changed(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}
} // namespace

PictureBox::PictureBox(QWidget* parent, QRect geometry, QColor back, bool border)
    : QWidget(parent), back_(back), border_(border)
{
    InstallControlInterfaces();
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
    if (readAs && (shown != !picture_.isNull() || described != description_))
        AnnounceNameChange(this);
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
    if (click && onClick)
        onClick();
}

Caption::Caption(QWidget* parent, QRect geometry, const QString& text, const QFont& font, QColor textColour,
                 Align align)
    : QWidget(parent), textColour_(textColour), align_(align)
{
    InstallControlInterfaces();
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
    // Qt tells assistive technology of each new name, so that a screen
    // reader can say a new time or score as it comes; only real changes.
    if (const QString shown = shownText(); !shadow_ && shown != accessibleName())
        setAccessibleName(shown);
    update();
}

void Caption::setShadow(bool shadow)
{
    shadow_ = shadow;
    setAccessibleName(shadow_ ? QString() : shownText());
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
