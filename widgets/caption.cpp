// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/caption.h"

#include "widgets/accessibility.h"
#include "widgets/border.h"

#include <QMouseEvent>
#include <QPainter>

// Draws one line of text in a fixed box and keeps the widget's accessible name in step with it.
// The look setters store a value and ask for a repaint, and paintEvent later draws from the stored
// fields. The spoken name is worked out in heard() from the text, the shadow's front label aside,
// and from a linked heading.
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
    // Qt tells assistive technology of each new name, so that a screen
    // reader can say a new time or score as it comes; only real changes.
    if (const QString heard = this->heard(); !shadow_ && heard != accessibleName())
        setAccessibleName(heard);
    update();
}

void Caption::setShadow(bool shadow)
{
    shadow_ = shadow;
    // setText leaves the name alone while this is a shadow, so it is worked out afresh when the
    // shadow ends.
    setAccessibleName(shadow_ ? QString() : heard());
}

void Caption::setHeading(Caption* heading, const QString& pattern, Extent extent)
{
    heading_ = heading;
    // With this back link set, the heading's heard() stays empty, so a later setText on it cannot
    // bring its own name back.
    heading_->readBy_ = this;
    pattern_ = pattern;
    extent_ = extent;
    heading_->setAccessibleName(QString());
    setAccessibleName(heard());
}

QString Caption::heard() const
{
    if (readBy_)
        return {};
    if (!heading_)
        return ForTheEar(shownText());
    // The spaces that pad a value in its box are nothing to the ear.
    const QString title = ForTheEar(heading_->shownText()).trimmed();
    const QString value = ForTheEar(shownText()).trimmed();
    // The two-argument arg fills both places in one pass, so a "%2" inside the title is left as it
    // stands.
    return value.isEmpty() ? title : pattern_.arg(title, value);
}

QString Caption::Shown(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    // "A&&B&" gives "A&B&": the first mark is skipped, and the last, with nothing after it, is
    // kept.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i; // "&x" shows x, "&&" shows "&"
        shown += text[i];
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
    // Without Qt::TextShowMnemonic drawText would paint each "&" literally, hence the shown text.
    painter.drawText(inside, int(horizontal | Qt::AlignTop | Qt::TextSingleLine), shownText());
}

void Caption::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit doubleClicked();
}
