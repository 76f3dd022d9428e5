#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

// The two kinds of control the game's windows are made of, drawn flat as the
// layout wants them: a one-pixel black border where there is one, no 3D.

// A box that shows at most one picture, unscaled at the top-left of its
// interior, over its back colour. On a dense screen the picture is enlarged
// by a whole number of device pixels only, so that it never blurs.
class PictureBox : public QWidget {
public:
    PictureBox(QWidget* parent, QRect geometry, QColor back, bool border);

    const QPixmap& picture() const { return picture_; }
    // A null pixmap leaves the box showing its back colour alone. The
    // description says in words what the picture shows; it goes with the
    // picture, so a box that shows none has none.
    void setPicture(const QPixmap& picture, const QString& description = QString());
    const QString& description() const { return description_; }
    // What assistive technology reads the box as, where that depends on more
    // than the box itself; unset, the box reads as its accessible name.
    std::function<QString()> readAs;
    // Self-sizing boxes take the size of the picture they are given, keeping
    // their top-left corner.
    void setAutoSize(bool autoSize) { autoSize_ = autoSize; }
    QColor backColour() const { return back_; }
    bool hasBorder() const { return border_; }

    std::function<void()> onClick;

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
};

// One line of text, never wrapped.
class Caption : public QWidget {
public:
    enum class Align { Left, Centre };

    Caption(QWidget* parent, QRect geometry, const QString& text, const QFont& font, QColor textColour,
            Align align);

    // Opaque labels fill their whole rectangle; transparent ones draw only text.
    void setOpaque(QColor back);
    void setBorder(bool border);
    void setTextColour(QColor colour);
    QColor textColour() const { return textColour_; }

    // The text as set; an "&" marks nothing and "&&" shows as one "&".
    QString text() const { return text_; }
    void setText(const QString& text);
    QString shownText() const;
    // Width of the shown text in this label's font.
    int textWidth() const;

    // A shadow is a copy drawn behind another label with the same text:
    // assistive technology reads the front one alone, so the words are not
    // read twice. A shadow has no accessible name and reads as not visible.
    void setShadow(bool shadow);
    bool isShadow() const { return shadow_; }

    std::function<void()> onDoubleClick;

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
};
