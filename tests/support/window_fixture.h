// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/tavstub.h"
#include "support/board.h"
#include "support/fake_runtime.h"
#include "widgets/look.h"
#include "window/forms.h"
#include "window/tavrin.h"

#include <QApplication>
#include <QTest>

#include <memory>

// The real game window on the fake runtime, shown and active.
struct WindowFixture {
    FakeRuntime runtime;
    std::unique_ptr<Forms> forms = std::make_unique<Forms>();
    Tavrin* window = nullptr;

    WindowFixture()
    {
        runtime.setTime(43200);
        window = &forms->Show<Tavrin>(*forms, runtime);
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the game window did not become active");
        runtime.sleepStep = 0.5; // a hold takes one sleep
    }

    Game& game() const { return window->game(); }
    const TavStub& store() const { return *forms->Find<TavStub>(); }
    PictureBox* slot(int index) const { return window->Tav1[static_cast<size_t>(index)]; }
    void click(int index) const { QTest::mouseClick(slot(index), Qt::LeftButton); }
    // An access key: the button shows itself pressed, then clicks a moment
    // later; this returns once it has.
    void press(char key) const { press(QChar::fromLatin1(key)); }
    // Any letter, Cyrillic as Latin: a key's code is its capital's. (Qt's
    // keyClick takes Latin keys alone.)
    void press(QChar key) const
    {
        QTest::sendKeyEvent(QTest::Click, window, static_cast<Qt::Key>(key.toUpper().unicode()), QString(key),
                            Qt::AltModifier);
        settle();
    }
    // Waits until no command button is held down, so that a click a key
    // has started has been carried out.
    void settle() const
    {
        const auto held
            = [this] { return window->Command1->isDown() || window->TEASER->isDown() || window->Command2->isDown(); };
        QTRY_VERIFY(!held());
    }
    // A key as the display server gives it: to the window, and from there to
    // whatever holds the focus.
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
    void match(const std::pair<qint16, qint16>& pair) const
    {
        click(pair.first);
        click(pair.second);
    }
};
