// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QWidget>

#include <map>
#include <typeindex>
#include <typeinfo>
#include <vector>

class Forms;
class Runtime;

// A top-level window of the game. Each window type has one instance, made at
// first use by Forms; Form_Load runs once its controls are set up.
class Form : public QWidget {
public:
    explicit Form(Forms& forms);

protected:
    friend class Forms;
    virtual void Form_Load() {}

    // The window's back colour, as the layout writes colours (LayoutColour).
    void setSurface(quint32 colour);
    // Centred on the screen at its present size, where the window system
    // lets a window place itself.
    void centreOnScreen();

    Forms& forms;
    Runtime& runtime;
};

// The window operations Load, Show and Unload over the game's window types.
class Forms {
public:
    explicit Forms(Runtime& runtime) : runtime_(runtime) {}
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    Runtime& runtime() const { return runtime_; }

    // Creates the window and runs its Form_Load, unless it is loaded already.
    template <class F> F& Load()
    {
        if (F* form = Find<F>())
            return *form;
        auto* form = new F(*this);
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
    void Unload(std::type_index type);

    Runtime& runtime_;
    std::map<std::type_index, QPointer<Form>> loaded_;
    std::vector<QPointer<Form>> unloaded_; // awaiting deleteLater
};
