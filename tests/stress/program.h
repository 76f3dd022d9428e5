// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/tavstub.h"
#include "support/fake_runtime.h"
#include "window/forms.h"
#include "window/tavrin.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace Stress {

constexpr double SecondsPerDay = FakeRuntime::SecondsPerDay;

// One run of the program: the game window on a fresh fake runtime.
struct Program {
    FakeRuntime runtime;
    std::unique_ptr<Forms> forms = std::make_unique<Forms>();
    Tavrin* window = nullptr;

    explicit Program(double startTime)
    {
        runtime.setTime(startTime);
        window = &forms->Show<Tavrin>(*forms, runtime);
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the game window did not become active");
    }
    Game& game() const { return window->game(); }
    const TavStub& store() const { return *forms->Find<TavStub>(); }
    PictureBox* slot(int index) const { return window->Tav1[static_cast<size_t>(index)]; }
};

} // namespace Stress
