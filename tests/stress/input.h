// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "stress/program.h"
#include "support/hint_table.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <random>

namespace Stress {

// One input as the player gives it.
enum class Kind { Slot, Tease, Restart, ScoreDoubleClick, Move, Key, Jump, Deliver, Exit, Close };
// How it reaches the window: the handler itself, the mouse, the keyboard.
enum class Via { Handler, Mouse, Key };

// The player calls the hint handlers by number, 1..LastHintHandler: the
// slots' first, 1..42, then those of the other rows of the hint table.
constexpr int LastHintHandler = SlotCount + static_cast<int>(HintTable::Rows.size()) - 1;

struct Input {
    Kind kind = Kind::Move;
    Via via = Via::Handler;
    int target = 0;     // slot index, hint handler, key
    QPoint at;          // mouse position in the window
    double seconds = 0; // the wall clock set to a new time, or real time passing
    bool absolute = false;
    bool ending = false; // the last input of a run of the program

    QString Describe() const
    {
        static const char* const kinds[]
            = {"slot", "tease", "restart", "score double click", "move", "key", "jump", "deliver", "exit", "close"};
        static const char* const vias[] = {"handler", "mouse", "key"};
        QString text = QString::fromLatin1(kinds[static_cast<int>(kind)]);
        if (kind != Kind::Jump && kind != Kind::Deliver && kind != Kind::Close)
            text += QStringLiteral(" by %1").arg(QString::fromLatin1(vias[static_cast<int>(via)]));
        if (kind == Kind::Slot || kind == Kind::Key || (kind == Kind::Move && via == Via::Handler))
            text += QStringLiteral(" %1").arg(target);
        if (kind == Kind::Move && via == Via::Mouse)
            text += QStringLiteral(" at %1,%2").arg(at.x()).arg(at.y());
        if (kind == Kind::Jump)
            text += absolute ? QStringLiteral(" to %1").arg(seconds, 0, 'f', 4)
                             : QStringLiteral(" by %1").arg(seconds, 0, 'f', 4);
        return text;
    }
};

// The one source of chance of a run: the same seed, the same run.
class Dice {
public:
    explicit Dice(quint64 seed) : random_(seed) {}

    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    template <class T, size_t N> T Pick(const T (&choices)[N]) { return choices[Between(0, int(N) - 1)]; }
    template <class Distribution> auto Draw(Distribution& distribution) { return distribution(random_); }

private:
    std::mt19937_64 random_;
};

// --- choosing an input -------------------------------------------------
// A player of the given skill aims at a slot that has not been matched, at
// the twin of a face already up, or anywhere at all.
inline qint16 ChooseSlot(Dice& dice, const POBAL& pobal, double skill)
{
    if (dice.Chance(skill)) {
        if (pobal.ClickPhase == 1) {
            for (qint16 i = 1; i <= SlotCount; ++i)
                if (i != pobal.FirstSlot && pobal.PieceNumber[i] == pobal.PieceNumber[pobal.FirstSlot])
                    return i;
        }
        qint16 unmatched[SlotCount];
        int count = 0;
        for (qint16 i = 1; i <= SlotCount; ++i)
            if (pobal.PieceKey[i] != MatchedMarker)
                unmatched[count++] = i;
        if (count > 0)
            return unmatched[dice.Between(0, count - 1)];
    }
    if (pobal.ClickPhase == 1 && dice.Chance(0.05))
        return pobal.FirstSlot; // the face already up, again
    return static_cast<qint16>(dice.Between(1, SlotCount));
}

inline void ChooseJump(Dice& dice, Input& input)
{
    switch (dice.Between(0, 4)) {
    case 0: // a little later
        input.seconds = dice.Uniform(0, 5);
        break;
    case 1: // hours later
        input.seconds = dice.Uniform(60, 40000);
        break;
    case 2: // the wall clock set to just before midnight
    case 3:
        input.absolute = true;
        input.seconds = SecondsPerDay - dice.Uniform(0, 1.2);
        break;
    default: // the wall clock set anywhere, earlier included
        input.absolute = true;
        input.seconds = dice.Uniform(0, SecondsPerDay);
        break;
    }
}

// Any input but the last of a run of the program.
inline Input ChooseInput(Dice& dice, const Program& program, double skill, bool inPreview)
{
    Input input;
    const Tavrin& w = *program.window;
    const bool teaseOffered = !w.TEASER->isHidden();
    const double tease = teaseOffered && !inPreview ? 30 : 2;
    const double weights[] = {inPreview ? 10.0 : 50.0, tease, 1.5, 1.5, 30, 3, 3};
    std::discrete_distribution<int> kinds(std::begin(weights), std::end(weights));
    static constexpr Kind order[]
        = {Kind::Slot, Kind::Tease, Kind::Restart, Kind::ScoreDoubleClick, Kind::Move, Kind::Key, Kind::Jump};
    input.kind = order[dice.Draw(kinds)];
    input.via = dice.Chance(0.8) ? Via::Handler : Via::Mouse;
    switch (input.kind) {
    case Kind::Slot:
        input.target = ChooseSlot(dice, program.game().pobal, skill);
        break;
    case Kind::Tease:
    case Kind::Restart:
        // The access keys answer only a moment later: used sparingly.
        if (dice.Chance(0.004))
            input.via = Via::Key;
        break;
    case Kind::Move:
        if (input.via == Via::Handler) {
            input.target = dice.Between(1, LastHintHandler);
        } else if (dice.Chance(0.5)) {
            input.at = QPoint(dice.Between(0, w.width() - 1), dice.Between(0, w.height() - 1));
        } else {
            const QList<QWidget*> controls = w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            const QWidget* control = controls.at(dice.Between(0, int(controls.size()) - 1));
            const QRect place = control->geometry();
            input.at = place.topLeft()
                + QPoint(dice.Between(0, std::max(0, place.width() - 1)),
                         dice.Between(0, std::max(0, place.height() - 1)));
        }
        break;
    case Kind::Key: {
        static constexpr int keys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Space,
                                       Qt::Key_Return, Qt::Key_Escape,  Qt::Key_R,     Qt::Key_5};
        input.via = Via::Key;
        input.target = dice.Pick(keys);
        break;
    }
    case Kind::Jump:
        ChooseJump(dice, input);
        break;
    default:
        break;
    }
    return input;
}

// The last input of a run of the program: the window closed, or Exit.
inline Input ChooseEnding(Dice& dice)
{
    Input input;
    input.ending = true;
    switch (dice.Between(0, 4)) {
    case 0:
        input.kind = Kind::Close;
        break;
    case 1:
        input.kind = Kind::Exit;
        input.via = Via::Mouse;
        break;
    case 2:
        input.kind = Kind::Exit;
        input.via = Via::Key;
        break;
    default:
        input.kind = Kind::Exit;
        break;
    }
    return input;
}

} // namespace Stress
