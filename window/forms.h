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
#include <vector>

class Runtime;

// The window operations Load, Show and Unload over the game's window types.
// Each type has one instance, made at first use; a window that needs the
// window operations or the runtime takes them in its constructor.
class Forms {
public:
    // What assistive technology reads of the kit is set up with them.
    explicit Forms(Runtime& runtime) : runtime_(runtime) { InstallAccessibleInterfaces(); }
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    // Creates the window and runs its Form_Load, unless it is loaded already.
    template <class F> F& Load()
    {
        if (F* form = Find<F>())
            return *form;
        F* form = Make<F>();
        loaded_[typeid(F)] = form;
        static_cast<Form*>(form)->Form_Load();
        return *form;
    }

    // Loads if need be, then displays (not modal) and returns.
    template <class F> F& Show()
    {
        F& form = Load<F>();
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
    template <class F> F* Make()
    {
        static_assert(std::is_base_of_v<Form, F>);
        if constexpr (std::is_constructible_v<F, Forms&, Runtime&>)
            return new F(*this, runtime_);
        else if constexpr (std::is_constructible_v<F, Forms&>)
            return new F(*this);
        else if constexpr (std::is_constructible_v<F, Runtime&>)
            return new F(runtime_);
        else
            return new F();
    }
    void Unload(std::type_index type);

    Runtime& runtime_;
    std::map<std::type_index, QPointer<Form>> loaded_;
    std::vector<QPointer<Form>> unloaded_; // awaiting deleteLater
};
