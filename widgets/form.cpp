// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/form.h"

#include "widgets/accessibility.h"
#include "widgets/look.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

Form::Form(Forms& owner) : forms(owner), runtime(owner.runtime())
{
    InstallAccessibleInterfaces();
}

void Form::setSurface(quint32 colour)
{
    setAutoFillBackground(true);
    QPalette surface = palette();
    surface.setColor(QPalette::Window, LayoutColour(colour));
    setPalette(surface);
}

void Form::centreOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

Forms::~Forms()
{
    for (auto& [type, form] : loaded_)
        delete form.data();
    for (const QPointer<Form>& form : unloaded_)
        delete form.data();
}

void Forms::Unload(std::type_index type)
{
    const auto it = loaded_.find(type);
    if (it == loaded_.end())
        return;
    Form* form = it->second.data();
    loaded_.erase(it);
    if (!form)
        return;
    for (QTimer* timer : form->findChildren<QTimer*>())
        timer->stop();
    form->hide();
    // The caller is usually one of the window's own handlers, still on the stack.
    form->deleteLater();
    unloaded_.emplace_back(form);
}
