// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "stress/input.h"
#include "stress/invariants.h"
#include "stress/program.h"
#include "support/hint_table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace Stress {

// Tells of each mouse release on the objects it watches.
class ClickWatch : public QObject {
    Q_OBJECT

public:
    std::function<void(QObject*)> onRelease;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && onRelease)
            onRelease(watched);
        return false;
    }
};

// Gives the player's inputs to a run of the program, by the handler, the
// mouse or the keyboard, and keeps what the player has seen up to date: the
// hint under the mouse, the button Tab gave the focus to, the first board
// click. Moving the clocks is the whole of a jump here; what a jump does to
// a wait under way is the loop's to note.
class Driver {
public:
    std::function<void(const QString&)> onFail;
    // A Restart that reaches its button, by the handler, the mouse or Space.
    std::function<void()> onRestart;

    // A new run of the program; the cursor stays where it was.
    void Begin(Program& program, Seen& seen)
    {
        program_ = &program;
        seen_ = &seen;
        posted_ = ended_ = false;
        // When a click reaches a slot, however it got there (a real click
        // may wait in the queue and arrive inside another input).
        for (int i = 1; i <= SlotCount; ++i)
            program.slot(i)->installEventFilter(&clickWatch_);
        clickWatch_.onRelease = [this](QObject* slot) {
            if (static_cast<QWidget*>(slot)->isEnabled())
                SlotClicked();
        };
    }

    bool posted() const { return posted_; } // a real click waits in the event queue
    bool ended() const { return ended_; }

    void Perform(const Input& input)
    {
        Tavrin& w = *program_->window;
        switch (input.kind) {
        case Kind::Slot: {
            PictureBox* slot = program_->slot(input.target);
            if (input.via == Via::Mouse) {
                QTest::mouseClick(slot, Qt::LeftButton);
            } else if (slot->isEnabled()) {
                SlotClicked();
                w.Tav1_Click(static_cast<qint16>(input.target));
            }
            break;
        }
        case Kind::Tease:
            Press(input, w.TEASER, [&w] { w.TEASER_Click(); });
            break;
        case Kind::Restart:
            if (Clickable(w.Command1))
                onRestart();
            Press(input, w.Command1, [&w] { w.Command1_Click(); });
            break;
        case Kind::ScoreDoubleClick:
            if (input.via == Via::Mouse) {
                QTest::mouseDClick(w.Label3, Qt::LeftButton);
                QTest::mouseRelease(w.Label3, Qt::LeftButton); // QTest leaves the button down
            } else
                w.Label3_DblClick();
            break;
        case Kind::Move:
            if (input.via == Via::Handler)
                MoveByHandler(input.target);
            else
                MoveMouse(input.at);
            break;
        case Kind::Key:
            TypeKey(input);
            break;
        case Kind::Jump:
            if (input.absolute)
                program_->runtime.setTime(input.seconds); // only the wall clock moves
            else
                program_->runtime.advance(input.seconds); // real time passes
            break;
        case Kind::Deliver:
            QCoreApplication::processEvents();
            posted_ = false;
            break;
        case Kind::Exit:
            Press(input, w.Command2, [&w] { w.Command2_Click(); });
            Ended(input);
            break;
        case Kind::Close:
            w.close();
            Ended(input);
            break;
        }
    }

    // A real click on a slot, left in the event queue; the input returned
    // lets it arrive.
    Input PostClick(qint16 index)
    {
        PictureBox* slot = program_->slot(index);
        const QPointF at = slot->rect().center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                slot,
                new QMouseEvent(type, at, slot->mapToGlobal(at), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
        posted_ = true;
        Input deliver;
        deliver.kind = Kind::Deliver;
        deliver.target = index;
        return deliver;
    }

private:
    // Whether a click on this button would reach it now.
    static bool Clickable(const QAbstractButton* button) { return !button->isHidden() && button->isEnabled(); }

    template <class Handler> void Press(const Input& input, QPushButton* button, Handler handler)
    {
        switch (input.via) {
        case Via::Handler:
            if (Clickable(button))
                handler();
            break;
        case Via::Mouse:
            if (!button->isHidden())
                QTest::mouseClick(button, Qt::LeftButton);
            else // nothing there but the window itself
                QTest::mouseClick(program_->window, Qt::LeftButton, {}, button->geometry().center());
            break;
        case Via::Key: {
            const char key = button == program_->window->Command1 ? 'r'
                : button == program_->window->TEASER              ? 't'
                                                                  : 'x';
            AccessKey(key, button);
            break;
        }
        }
    }

    void AccessKey(char key, QPushButton* button)
    {
        QTest::keyClick(program_->window, key, Qt::AltModifier);
        // The button shows itself pressed and clicks a moment later.
        if (!QTest::qWaitFor([button] { return !button->isDown(); }, 2000))
            onFail(QStringLiteral("Alt+%1 left its button down").arg(QLatin1Char(key)));
    }

    void TypeKey(const Input& input)
    {
        Tavrin& w = *program_->window;
        QWidget* focus = QApplication::focusWidget();
        const int key = input.target;
        if (key == Qt::Key_Space && focus == w.Command1 && Clickable(w.Command1))
            onRestart();
        QTest::keyClick(focus ? focus : &w, static_cast<Qt::Key>(key));
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            seen_->tabbedTo = QApplication::focusWidget();
        // Space on Exit, put there with Tab, is meant: the program ends.
        if (program_->runtime.endings > 0)
            Ended(input);
    }

    // Hint handler `target`: a slot, 1..42, then the other rows of the hint table.
    void MoveByHandler(int target)
    {
        Tavrin& w = *program_->window;
        const HintTable::Row& row = target <= SlotCount ? HintTable::Board : HintTable::Rows.at(target - SlotCount);
        // A control that is not on the screen cannot be under the mouse.
        if (row.control(w, target)->isHidden())
            return;
        row.move(w, target);
        seen_->expectedHint = row.text;
    }

    void MoveMouse(QPoint at)
    {
        Tavrin& w = *program_->window;
        if (at == cursor_)
            at += at.x() > 0 ? QPoint(-1, 0) : QPoint(1, 0); // the cursor must move for a move to happen
        cursor_ = at;
        // What the mouse is over now says what the hint line must read.
        if (const HintTable::Row* row = HintTable::RowOver(w, w.childAt(at)))
            seen_->expectedHint = row->text;
        QTest::mouseMove(&w, at);
    }

    void Ended(const Input& input)
    {
        if (program_->runtime.endings == 0)
            onFail(QStringLiteral("%1 did not end the program").arg(input.Describe()));
        ended_ = true;
    }

    void SlotClicked()
    {
        if (seen_->firstClickAt < 0)
            seen_->firstClickAt = program_->runtime.now;
    }

    Program* program_ = nullptr;
    Seen* seen_ = nullptr;
    QPoint cursor_{-1, -1}; // the cursor stays where it was from one run of the program to the next
    bool posted_ = false;
    bool ended_ = false;
    ClickWatch clickWatch_;
};

} // namespace Stress
