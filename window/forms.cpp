// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/forms.h"

#include <QTimer>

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
