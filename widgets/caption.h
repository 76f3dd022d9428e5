// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// One line of text, never wrapped.
class Caption : public QWidget {
    Q_OBJECT

public:
    enum class Align { Left, Centre };

    Caption(QWidget* parent, QRect geometry, const QString& text, const QFont& font, QColor textColour, Align align);

    // Opaque labels fill their whole rectangle; transparent ones draw only text.
    void setOpaque(QColor back);
    void setBorder(bool border);
    void setTextColour(QColor colour);
    QColor textColour() const { return textColour_; }

    // The text as set; an "&" marks nothing and "&&" shows as one "&".
    QString text() const { return text_; }
    void setText(const QString& text);
    QString shownText() const { return Shown(text_); }
    // A text as a label or button shows it: "&x" shows x, "&&" shows "&".
    static QString Shown(const QString& text);
    // Width of the shown text in this label's font.
    int textWidth() const;

    // A shadow is a copy drawn behind another label with the same text:
    // assistive technology reads the front one alone, so the words are not
    // read twice. A shadow has no accessible name and reads as not visible.
    void setShadow(bool shadow);
    bool isShadow() const { return shadow_; }

    // A heading over this value's box. Assistive technology then reads the
    // two as one object, this one, named by both through `pattern` (its %1
    // the heading, its %2 the value: "Start Time, 10 58 58 PM"), and the
    // heading not on its own. A screen reader's review groups what it reads
    // into lines by height, so the pair is found where the box is, or, with
    // `Extent::Both`, across the heading and the box together.
    enum class Extent { Box, Both };
    void setHeading(Caption* heading, const QString& pattern, Extent extent);
    Caption* heading() const { return heading_; }
    Extent extent() const { return extent_; }
    // On a heading: the value that reads it, if one does.
    Caption* readBy() const { return readBy_; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString text_;
    QColor textColour_;
    QColor back_;
    bool opaque_ = false;
    bool border_ = false;
    bool shadow_ = false;
    Align align_;
    Caption* heading_ = nullptr;
    Caption* readBy_ = nullptr;
    QString pattern_;
    Extent extent_ = Extent::Box;

    QString heard() const;
};
