// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/accessibility.h"
#include "widgets/form.h"

#include <QPointer>

#include <map>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

// The window operations Load, Show and Unload over the game's window types.
// Each type has one instance, made at first use from what the caller hands
// Load or Show: a window that needs the window operations or the runtime
// takes them in its constructor, and the call names them.
class Forms {
public:
    // What assistive technology reads of the kit is set up with them.
    Forms() { InstallAccessibleInterfaces(); }
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    // Creates the window from the constructor's arguments and runs its
    // Form_Load, unless it is loaded already (the arguments are then unused).
    template <class F, class... Arguments> F& Load(Arguments&&... arguments)
    {
        static_assert(std::is_base_of_v<Form, F>);
        if (F* form = Find<F>())
            return *form;
        F* form = new F(std::forward<Arguments>(arguments)...);
        loaded_[typeid(F)] = form;
        static_cast<Form*>(form)->Form_Load();
        return *form;
    }

    // Loads if need be, then displays (not modal) and returns.
    template <class F, class... Arguments> F& Show(Arguments&&... arguments)
    {
        F& form = Load<F>(std::forward<Arguments>(arguments)...);
        form.show();
        return form;
    }

    // Closes the window for good: its timers stop and it is freed once the
    // handler that asked for it has returned.
    template <class F> void Unload() { Unload(typeid(F)); }

    template <class F> F* Find() const
    {
        const auto it = loaded_.find(typeid(F));
        return it == loaded_.end() ? nullptr : static_cast<F*>(it->second.data());
    }

    template <class F> bool IsLoaded() const { return Find<F>() != nullptr; }

private:
    void Unload(std::type_index type);

    std::map<std::type_index, QPointer<Form>> loaded_;
    std::vector<QPointer<Form>> unloaded_; // awaiting deleteLater
};
