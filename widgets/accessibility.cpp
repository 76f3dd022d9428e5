// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/accessibility.h"

#include "widgets/caption.h"
#include "widgets/form.h"
#include "widgets/picture_box.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {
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

// None of the kit's classes has a meta-object of its own, so each is asked
// for under "QWidget".
QAccessibleInterface* KitInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget"))
        return nullptr;
    if (auto* box = dynamic_cast<PictureBox*>(object))
        return new PictureBoxInterface(box);
    if (auto* caption = dynamic_cast<Caption*>(object))
        return new CaptionInterface(caption);
    // A window of the game reads as a window (a frame), not as an anonymous filler.
    if (auto* form = dynamic_cast<Form*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}
} // namespace

void InstallAccessibleInterfaces()
{
    // The last factory installed is asked first.
    static const bool installed = [] {
        QAccessible::installFactory(&KitInterface);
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
