// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/accessibility.h"

#include "widgets/caption.h"
#include "widgets/picture_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QRegularExpression>

namespace {
// Where a widget is on the screen.
QRect ScreenRect(const QWidget* widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

class PictureBoxInterface final : public QAccessibleWidget {
public:
    explicit PictureBoxInterface(PictureBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && box()->readAs)
            return box()->readAs();
        return QAccessibleWidget::text(kind);
    }

    // A box that takes clicks can be pressed by assistive technology, as the
    // mouse would click it: only while it is enabled and shown.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (TakesClicks())
            names << pressAction();
        return names;
    }
    void doAction(const QString& action) override
    {
        if (action != pressAction() || !TakesClicks()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Later, not inside the call: a click may hold the window for half a
        // second or open a message box, and the screen reader that asked
        // would wait for its answer all that time.
        QMetaObject::invokeMethod(
            box(),
            [box = QPointer<PictureBox>(box())] {
                if (box && box->isEnabled() && box->isVisible())
                    emit box->clicked();
            },
            Qt::QueuedConnection);
    }

private:
    PictureBox* box() const { return static_cast<PictureBox*>(widget()); }
    bool TakesClicks() const { return box()->isEnabled() && box()->takesClicks(); }
};

class CaptionInterface final : public QAccessibleWidget {
public:
    explicit CaptionInterface(Caption* caption) : QAccessibleWidget(caption, QAccessible::StaticText) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (caption()->isShadow())
            state.invisible = true;
        return state;
    }

    QRect rect() const override
    {
        const QRect box = QAccessibleWidget::rect();
        const Caption* heading = caption()->heading();
        if (!heading || caption()->extent() != Caption::Extent::Both || !heading->isVisible())
            return box;
        return box.united(ScreenRect(heading));
    }

private:
    const Caption* caption() const { return static_cast<const Caption*>(widget()); }
};

// A window whose children are read as they are, but for a heading that its
// value reads: that one is left out, and a point on it finds the value.
class FormInterface final : public QAccessibleWidget {
public:
    explicit FormInterface(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

    int childCount() const override { return int(Children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = Children();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(Children().indexOf(static_cast<QWidget*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint point(x, y);
        const QList<QWidget*> children = Children();
        // Front to back: a later child is drawn over an earlier one.
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            QAccessibleInterface* child = QAccessible::queryAccessibleInterface(*it);
            if (child && child->isValid() && !child->state().invisible && child->rect().contains(point))
                return child;
        }
        for (QObject* object : widget()->children())
            if (auto* heading = qobject_cast<Caption*>(object); heading && heading->readBy() && heading->isVisible())
                if (ScreenRect(heading).contains(point))
                    return QAccessible::queryAccessibleInterface(heading->readBy());
        return nullptr;
    }

private:
    QList<QWidget*> Children() const
    {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (!child || child->isWindow())
                continue;
            if (auto* caption = qobject_cast<Caption*>(child); caption && caption->readBy())
                continue;
            children << child;
        }
        return children;
    }
};

// Asked with the name of each class of the object's, most derived first.
QAccessibleInterface* KitInterface(const QString& className, QObject* object)
{
    auto* widget = static_cast<QWidget*>(object); // every class named here is one
    if (className == QLatin1String("PictureBox"))
        return new PictureBoxInterface(static_cast<PictureBox*>(widget));
    if (className == QLatin1String("Caption"))
        return new CaptionInterface(static_cast<Caption*>(widget));
    // A window of the game reads as a window (a frame), not as an anonymous filler.
    if (className == QLatin1String("Form"))
        return new FormInterface(widget);
    if (className == QLatin1String("Announcer"))
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    if (className == QLatin1String("Notice"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}
} // namespace

QString ForTheEar(const QString& shown)
{
    // Spaces of every kind, which \s alone is not: French sets a (narrow)
    // no-break space before its colon.
    const auto spaced = [](const char* pattern) {
        return QRegularExpression(
            QString::fromUtf8(pattern).replace(QLatin1String("_"), QStringLiteral("[\\s\u00a0\u202f]")));
    };
    static const QRegularExpression closingColon = spaced("_*[:\uff1a]_*$");
    static const QRegularExpression clockColon(QStringLiteral("(?<=\\d)[:\uff1a](?=\\d)"));
    static const QRegularExpression betweenWords = spaced("_*:_+|_+[\\-\u2013\u2014]_+");
    static const QRegularExpression aside = spaced("_*[(\uff08]([^()\uff08\uff09]*)[)\uff09]");
    QString heard = shown;
    heard.replace(closingColon, QString());
    heard.replace(clockColon, QStringLiteral(" "));
    heard.replace(betweenWords, QStringLiteral(", "));
    // Japanese and Chinese set no space around a full-width colon, and read
    // their own comma out as a word: a space parts the words there.
    heard.replace(QChar(0xff1a), QLatin1Char(' '));
    heard.replace(aside, QStringLiteral(", \\1"));
    return heard;
}

QString WithoutAccessKey(const QString& text)
{
    static const QRegularExpression bracketedKey(QStringLiteral("\\s*[(\uff08]&[^&][)\uff09]\\s*$"));
    return Caption::Shown(QString(text).remove(bracketedKey));
}

void InstallAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(&KitInterface);
        return true;
    }();
    (void)installed;
}
