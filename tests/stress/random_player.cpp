// The random player: long seeded runs of arbitrary input against the real game
// window on the fake runtime, with the rules' invariants checked after every
// event. A failure names its seed; TAVRIN_SEED=<seed> replays it, and
// TAVRIN_EVENTS=<n> sets the length of a run.

#include "runtime/form.h"
#include "runtime/look.h"
#include "store/tavstub.h"
#include "support/fake_runtime.h"
#include "window/hints.h"
#include "window/tavrin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <random>

#ifndef TAVRIN_STRESS_EVENTS
#define TAVRIN_STRESS_EVENTS 100000
#endif

namespace {

constexpr double SecondsPerDay = FakeRuntime::SecondsPerDay;

// One input as the player gives it.
enum class Kind { Slot, Tease, Restart, ScoreDoubleClick, Move, Key, Jump, Deliver, Exit, Close };
// How it reaches the window: the handler itself, the mouse, the keyboard.
enum class Via { Handler, Mouse, Key };

struct Input {
    Kind kind = Kind::Move;
    Via via = Via::Handler;
    int target = 0;      // slot index, hint handler, key
    QPoint at;           // mouse position in the window
    double seconds = 0;  // the wall clock set to a new time, or real time passing
    bool absolute = false;
    bool ending = false; // the last input of a run of the program

    QString Describe() const
    {
        static const char* const kinds[] = {"slot",  "tease", "restart", "score double click", "move",
                                            "key",   "jump",  "deliver", "exit",               "close"};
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

// The hint handlers, in the order the player numbers them after the slots.
enum Hinted { HintTease = SlotCount + 1, HintStop, HintRestart, HintExit, HintStart, HintStopTime, HintScore, HintSurface,
              HintedCount };

const QRegularExpression TimeOfDay(QStringLiteral("^(1[0-2]|[1-9]):[0-5]\\d:[0-5]\\d (AM|PM)$"));
const QRegularExpression Progress(QStringLiteral("^ (\\d+) of 21 $"));
const QRegularExpression FinalScore(
    QStringLiteral("^ \\d+( - Genius!| - Superior!| - Outstanding!| - Excellent\\.| - Good\\.| - Average\\.| - "
                   "Poor\\.\\.\\.| - BAD!!| - AWFUL!!!!)$"));
const QRegularExpression Elapsed(QStringLiteral("^(\\d*\\.\\d\\d) Seconds$"));

// Tells of each mouse release on the objects it watches.
class ClickWatch : public QObject {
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

// One run of the program: the game window on a fresh fake runtime.
struct Program {
    FakeRuntime runtime;
    std::unique_ptr<Forms> forms = std::make_unique<Forms>(runtime);
    Tavrin* window = nullptr;

    explicit Program(double startTime)
    {
        runtime.setTime(startTime);
        window = &forms->Show<Tavrin>();
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the game window did not become active");
    }
    Game& game() const { return window->game(); }
    const TavStub& store() const { return *forms->Find<TavStub>(); }
    PictureBox* slot(int index) const { return window->Tav1[static_cast<size_t>(index)]; }
};

class Player {
public:
    Player(quint64 seed, qint64 events) : seed_(seed), target_(events), random_(seed) {}

    // Plays until the count of events is reached; returns what went wrong, or
    // nothing.
    QString Play()
    {
        while (events_ < target_ && failure_.isEmpty()) {
            PlayProgram();
            ++programs_;
        }
        return failure_;
    }
    qint64 events() const { return events_; }
    int programs() const { return programs_; }
    int previews() const { return previews_; }
    int completions() const { return completions_; }
    int midnights() const { return midnights_; }
    int overMidnight() const { return overMidnight_; }
    int wallJumps() const { return wallJumps_; }

private:
    // --- chance ---------------------------------------------------------
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    template <class T, size_t N> T Pick(const T (&choices)[N]) { return choices[Between(0, int(N) - 1)]; }

    // --- one run of the program ----------------------------------------
    void PlayProgram()
    {
        // Mostly long runs; some very short ones, to end the program early on.
        const qint64 length = Chance(0.1) ? Between(1, 20) : Between(1000, 40000);
        budget_ = std::min(length, target_ - events_);
        const double start = Chance(0.2) ? SecondsPerDay - Uniform(0, 40) : Uniform(0, SecondsPerDay);
        program_ = std::make_unique<Program>(start);
        program_->runtime.onPump = [this] { OnPump(); };
        program_->runtime.onMessage = [this](const QString&) { messageAt_ = program_->runtime.now; };
        // When a click reaches a slot, however it got there (a real click
        // may wait in the queue and arrive inside another input).
        for (int i = 1; i <= SlotCount; ++i)
            program_->slot(i)->installEventFilter(&clickWatch_);
        clickWatch_.onRelease = [this](QObject* slot) {
            if (static_cast<QWidget*>(slot)->isEnabled())
                SlotClicked();
        };
        firstClickAt_ = -1;
        program_->runtime.onDoze = [this] { OnDoze(); };

        queue_.clear();
        posted_ = false;
        ending_ = ended_ = false;
        expectedHint_ = Hints::Welcome;
        gameCount_ = 0;
        previewGame_ = -1;
        beeps_ = 0;
        messages_ = 0;
        previewSeconds_ = 35;
        noBeep_ = false;
        holding_ = previewing_ = pumping_ = restartAsked_ = false;
        tabbedTo_ = nullptr;
        NewGame();
        Check(QStringLiteral("after the window opened"));

        // The last input ends the program, unless the run stops with it open.
        wantEnding_ = Chance(0.9);
        while (failure_.isEmpty() && !ended_ && (budget_ > 0 || !queue_.empty() || MayEnd())) {
            Input input;
            if (!queue_.empty()) {
                input = queue_.front();
                queue_.pop_front();
            } else {
                ThinkTime();
                input = Next(false);
            }
            Step(input);
        }
        if (failure_.isEmpty() && ended_ && program_->runtime.endings != 1)
            Fail(QStringLiteral("the program ended %1 times").arg(program_->runtime.endings));
        program_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Whether the run of the program still owes its last input.
    bool MayEnd() const { return wantEnding_ && !ending_; }

    void NewGame()
    {
        static constexpr double skills[] = {0, 0.3, 0.8, 0.97, 1};
        skill_ = Pick(skills);
    }

    // The time a player takes between two inputs.
    void ThinkTime()
    {
        FakeRuntime& runtime = program_->runtime;
        runtime.advance(Chance(0.5) ? 0 : -std::log(Uniform(1e-9, 1)) * 1.5);
        static constexpr double dozes[] = {0.001, 0.01, 0.07, 0.5, 0.5};
        static constexpr double pumps[] = {0.005, 0.05, 0.3, 1.0, 1.0};
        runtime.dozeStep = Pick(dozes);
        runtime.pumpStep = Pick(pumps);
    }

    // --- choosing an input ---------------------------------------------
    Input Next(bool inPreview)
    {
        Input input;
        if (budget_ <= 0 && MayEnd())
            return Ending();
        const Tavrin& w = *program_->window;
        const bool teaseOffered = !w.TEASER->isHidden();
        const double tease = teaseOffered && !inPreview ? 30 : 2;
        const double weights[] = {inPreview ? 10.0 : 50.0, tease, 1.5, 1.5, 30, 3, 3};
        std::discrete_distribution<int> kinds(std::begin(weights), std::end(weights));
        static constexpr Kind order[] = {Kind::Slot, Kind::Tease, Kind::Restart, Kind::ScoreDoubleClick,
                                         Kind::Move, Kind::Key,   Kind::Jump};
        input.kind = order[kinds(random_)];
        input.via = Chance(0.8) ? Via::Handler : Via::Mouse;
        switch (input.kind) {
        case Kind::Slot:
            input.target = ChooseSlot();
            break;
        case Kind::Tease:
        case Kind::Restart:
            // The access keys answer only a moment later: used sparingly.
            if (Chance(0.004))
                input.via = Via::Key;
            break;
        case Kind::Move:
            if (input.via == Via::Handler) {
                input.target = Between(1, HintedCount - 1);
            } else if (Chance(0.5)) {
                input.at = QPoint(Between(0, w.width() - 1), Between(0, w.height() - 1));
            } else {
                const QList<QWidget*> controls = w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
                const QWidget* control = controls.at(Between(0, int(controls.size()) - 1));
                const QRect place = control->geometry();
                input.at = place.topLeft() + QPoint(Between(0, std::max(0, place.width() - 1)),
                                                    Between(0, std::max(0, place.height() - 1)));
            }
            break;
        case Kind::Key: {
            static constexpr int keys[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Space,
                                           Qt::Key_Return, Qt::Key_Escape, Qt::Key_R, Qt::Key_5};
            input.via = Via::Key;
            input.target = Pick(keys);
            break;
        }
        case Kind::Jump:
            ChooseJump(input);
            break;
        default:
            break;
        }
        return input;
    }

    qint16 ChooseSlot()
    {
        const POBAL& pobal = program_->game().pobal;
        if (Chance(skill_)) {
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
                return unmatched[Between(0, count - 1)];
        }
        if (pobal.ClickPhase == 1 && Chance(0.05))
            return pobal.FirstSlot; // the face already up, again
        return static_cast<qint16>(Between(1, SlotCount));
    }

    void ChooseJump(Input& input)
    {
        switch (Between(0, 4)) {
        case 0: // a little later
            input.seconds = Uniform(0, 5);
            break;
        case 1: // hours later
            input.seconds = Uniform(60, 40000);
            break;
        case 2: // the wall clock set to just before midnight
        case 3:
            input.absolute = true;
            input.seconds = SecondsPerDay - Uniform(0, 1.2);
            break;
        default: // the wall clock set anywhere, earlier included
            input.absolute = true;
            input.seconds = Uniform(0, SecondsPerDay);
            break;
        }
    }

    Input Ending()
    {
        ending_ = true;
        Input input;
        input.ending = true;
        switch (Between(0, 4)) {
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

    // --- giving an input -----------------------------------------------
    // Runs one input and checks the invariants that must hold after it.
    void Step(const Input& input)
    {
        const bool nested = previewing_;
        Count(input);
        if (!nested)
            waits_ = 0;
        Perform(input);
        if (!failure_.isEmpty() || ended_)
            return;
        if (!nested) {
            FinishTop();
            Check(QStringLiteral("after ") + input.Describe());
        } else {
            CheckPreview(QStringLiteral("after ") + input.Describe());
        }
    }

    void Count(const Input& input)
    {
        Remember(input);
        ++events_;
        if (input.kind != Kind::Deliver)
            --budget_;
    }

    // Whether a click on this button would reach it now.
    static bool Clickable(const QAbstractButton* button) { return !button->isHidden() && button->isEnabled(); }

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
                restartAsked_ = previewing_;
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
            if (input.absolute) {
                // Only the wall clock moves: every wait and the game's time
                // must come out as true as ever.
                program_->runtime.setTime(input.seconds);
                midnights_ += input.seconds > SecondsPerDay - 1.5;
                wallJumps_ += holding_ || previewing_ || clicks_ > 0;
            } else {
                // Real time passes: a wait under way lasts that much longer.
                program_->runtime.advance(input.seconds);
                holdJumped_ = holdJumped_ || holding_;
                previewJumped_ = previewJumped_ || previewing_;
            }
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
            const char key = button == program_->window->Command1 ? 'r' : button == program_->window->TEASER ? 't' : 'x';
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
            Fail(QStringLiteral("Alt+%1 left its button down").arg(QLatin1Char(key)));
    }

    void TypeKey(const Input& input)
    {
        Tavrin& w = *program_->window;
        QWidget* focus = QApplication::focusWidget();
        const int key = input.target;
        if (key == Qt::Key_Space && focus == w.Command1 && Clickable(w.Command1))
            restartAsked_ = previewing_;
        QTest::keyClick(focus ? focus : &w, static_cast<Qt::Key>(key));
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            tabbedTo_ = QApplication::focusWidget();
        // Space on Exit, put there with Tab, is meant: the program ends.
        if (program_->runtime.endings > 0)
            Ended(input);
    }

    void MoveByHandler(int target)
    {
        Tavrin& w = *program_->window;
        // A control that is not on the screen cannot be under the mouse.
        if ((target == HintTease && w.TEASER->isHidden()) || (target == HintStop && w.STP->isHidden()))
            return;
        switch (target) {
        case HintTease: w.TEASER_MouseMove(); break;
        case HintStop: w.STP_MouseMove(); break;
        case HintRestart: w.Command1_MouseMove(); break;
        case HintExit: w.Command2_MouseMove(); break;
        case HintStart: w.Label1_MouseMove(); break;
        case HintStopTime: w.Label2_MouseMove(); break;
        case HintScore: w.Label3_MouseMove(); break;
        case HintSurface: w.Form_MouseMove(); break;
        default: w.Tav1_MouseMove(static_cast<qint16>(target)); break;
        }
        expectedHint_ = HintOf(target);
    }

    static QString HintOf(int target)
    {
        switch (target) {
        case HintTease: return Hints::Tease;
        case HintStop: return Hints::StopLight;
        case HintRestart: return Hints::Restart;
        case HintExit: return Hints::Exit;
        case HintStart: return Hints::StartTime;
        case HintStopTime: return Hints::StopTime;
        case HintScore: return Hints::Score;
        case HintSurface: return QString();
        default: return Hints::Slot;
        }
    }

    void MoveMouse(QPoint at)
    {
        Tavrin& w = *program_->window;
        if (at == cursor_)
            at += at.x() > 0 ? QPoint(-1, 0) : QPoint(1, 0); // the cursor must move for a move to happen
        cursor_ = at;
        // What the mouse is over now says what the hint line must read.
        const QWidget* under = w.childAt(at);
        if (!under)
            expectedHint_ = QString();
        else if (under == w.TEASER)
            expectedHint_ = Hints::Tease;
        else if (under == w.STP)
            expectedHint_ = Hints::StopLight;
        else if (under == w.Command1)
            expectedHint_ = Hints::Restart;
        else if (under == w.Command2)
            expectedHint_ = Hints::Exit;
        else if (under == w.Label1)
            expectedHint_ = Hints::StartTime;
        else if (under == w.Label2)
            expectedHint_ = Hints::StopTime;
        else if (under == w.Label3)
            expectedHint_ = Hints::Score;
        else
            for (int i = 1; i <= SlotCount; ++i)
                if (under == program_->slot(i))
                    expectedHint_ = Hints::Slot;
        QTest::mouseMove(&w, at);
    }

    void Ended(const Input& input)
    {
        if (program_->runtime.endings == 0)
            Fail(QStringLiteral("%1 did not end the program").arg(input.Describe()));
        ended_ = true;
    }

    // --- waits the game makes ------------------------------------------
    // A pass of a preview's first nine tenths: other input may run here.
    void OnPump()
    {
        FakeRuntime& runtime = program_->runtime;
        if (ended_ || !failure_.isEmpty()) {
            runtime.advance(100); // the program is gone: let the preview run out
            return;
        }
        Waited();
        const Game& game = program_->game();
        if (!game.previewRunning()) {
            Fail(QStringLiteral("events were let run outside a preview"));
            return;
        }
        if (previewing_ && restartAsked_) {
            Fail(QStringLiteral("the preview went on after Restart"));
            return;
        }
        if (pumping_) {
            Fail(QStringLiteral("a preview started inside a preview"));
            return;
        }
        if (!previewing_)
            BeginPreview();
        CheckLight(false);
        if (!failure_.isEmpty())
            return;
        if (Chance(nestedChance_) && (budget_ > 0 || MayEnd())) {
            pumping_ = true;
            Step(Next(true));
            pumping_ = false;
        }
    }

    // A pass of a hold, or of a preview's last tenth: input given now waits.
    void OnDoze()
    {
        FakeRuntime& runtime = program_->runtime;
        if (ended_ || !failure_.isEmpty()) {
            runtime.advance(100);
            return;
        }
        Waited();
        const Game& game = program_->game();
        if (game.previewRunning()) {
            if (!previewing_) {
                Fail(QStringLiteral("a preview began without a pass that lets events run"));
                return;
            }
            if (restartAsked_) {
                Fail(QStringLiteral("the preview went on after Restart"));
                return;
            }
            CheckLight(true);
        } else if (!holding_) {
            BeginHold();
        }
        if (!failure_.isEmpty())
            return;
        if (Chance(queueChance_) && (budget_ > 0 || MayEnd())) {
            // Real mouse clicks sit in the window system's queue meanwhile.
            if (!posted_ && Chance(0.3)) {
                PostClick(static_cast<qint16>(Between(1, SlotCount)));
            } else {
                Input later = Next(false);
                if (later.kind == Kind::Jump) { // the clock moves now, not later
                    Count(later);
                    Perform(later);
                }
                else
                    queue_.push_back(later);
            }
        }
    }

    void PostClick(qint16 index)
    {
        PictureBox* slot = program_->slot(index);
        const QPointF at = slot->rect().center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(slot, new QMouseEvent(type, at, slot->mapToGlobal(at), Qt::LeftButton,
                                                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                              Qt::NoModifier));
        posted_ = true;
        Input deliver;
        deliver.kind = Kind::Deliver;
        deliver.target = index;
        queue_.push_front(deliver);
    }

    void SlotClicked()
    {
        if (firstClickAt_ < 0)
            firstClickAt_ = program_->runtime.now;
    }

    // A wait that never ends would hang the game: stop there, loudly.
    void Waited()
    {
        if (++waits_ < 200'000)
            return;
        std::fprintf(stderr, "%s\n", qPrintable(Report(QStringLiteral("a wait never ends"))));
        std::abort();
    }

    void BeginHold()
    {
        holding_ = true;
        holdJumped_ = false;
        holdStart_ = program_->runtime.now;
        holdWallStart_ = program_->runtime.WallSeconds();
        holdStep_ = program_->runtime.dozeStep;
        queueChance_ = Between(0, 3) * holdStep_ / 0.5;
        const Game& game = program_->game();
        const POBAL& pobal = game.pobal;
        // Both faces are on the screen while the hold lasts.
        if (pobal.ClickPhase != 0 || pobal.FirstSlot < 1 || pobal.SecondSlot < 1 || pobal.FirstSlot == pobal.SecondSlot)
            return Fail(QStringLiteral("a hold with attempt %1 %2 %3")
                            .arg(pobal.ClickPhase)
                            .arg(pobal.FirstSlot)
                            .arg(pobal.SecondSlot));
        for (qint16 slot : {pobal.FirstSlot, pobal.SecondSlot})
            if (!ShowsItsFace(slot) || pobal.PieceKey[slot] == MatchedMarker)
                return Fail(QStringLiteral("slot %1 is not face up during the hold").arg(slot));
    }

    void BeginPreview()
    {
        const Game& game = program_->game();
        previewing_ = true;
        previewJumped_ = false;
        restartAsked_ = false;
        previewStart_ = program_->runtime.now;
        previewWallStart_ = program_->runtime.WallSeconds();
        previewPump_ = program_->runtime.pumpStep;
        previewDoze_ = program_->runtime.dozeStep;
        previewGame_ = game.pobal.GameCount;
        ++previews_;
        const double expected = std::max(10.0, previewSeconds_ - 0.5);
        if (game.PreviewSeconds != expected)
            return Fail(QStringLiteral("a preview of %1 s after one of %2 s").arg(game.PreviewSeconds).arg(previewSeconds_));
        previewSeconds_ = game.PreviewSeconds;
        nestedChance_ = Between(0, 8) * previewPump_ / (0.9 * previewSeconds_);
        queueChance_ = Between(0, 2) * previewDoze_ / (0.1 * previewSeconds_);
        CheckPreview(QStringLiteral("when the preview began"));
    }

    // The light that shows is the one of the stretch the preview is in.
    void CheckLight(bool lastTenth)
    {
        const Tavrin& w = *program_->window;
        const int shown = !w.GOL->isHidden() + !w.CAU->isHidden() + !w.STP->isHidden();
        if (shown != 1)
            return Fail(QStringLiteral("%1 lights are shown during a preview").arg(shown));
        if (previewJumped_)
            return;
        const double p = previewSeconds_;
        const double elapsed = program_->runtime.now - previewStart_;
        if (lastTenth) { // the lights stay as the last pass that let events run left them
            if (elapsed < 0.9 * p)
                Fail(QStringLiteral("no events run %1 s into a preview of %2 s").arg(elapsed).arg(p));
            return;
        }
        const PictureBox* expected = elapsed < 0.5 * p ? w.GOL : elapsed < 0.6 * p ? w.CAU : w.STP;
        if (elapsed >= 0.9 * p)
            return Fail(QStringLiteral("events run %1 s into a preview of %2 s").arg(elapsed).arg(p));
        if (expected->isHidden())
            return Fail(QStringLiteral("the wrong light %1 s into a preview of %2 s").arg(elapsed).arg(p));
    }

    // After an input at the top: the ends of a hold or a preview it made.
    void FinishTop()
    {
        const double now = program_->runtime.now;
        const double wall = program_->runtime.WallSeconds();
        if (holding_) {
            holding_ = false;
            const double lasted = now - holdStart_;
            overMidnight_ += wall < holdWallStart_;
            if (!holdJumped_ && (lasted < 0.5 || lasted > 0.5 + holdStep_ + 0.02))
                Fail(QStringLiteral("a hold from %1 lasted %2 s").arg(holdStart_, 0, 'f', 3).arg(lasted));
        }
        if (previewing_) {
            previewing_ = false;
            const double lasted = now - previewStart_;
            const double slack = std::max(previewPump_, previewDoze_) + 0.02;
            overMidnight_ += wall < previewWallStart_;
            if (!previewJumped_ && !restartAsked_ && (lasted < previewSeconds_ || lasted > previewSeconds_ + slack))
                Fail(QStringLiteral("a preview of %1 s from %2 lasted %3 s")
                         .arg(previewSeconds_)
                         .arg(previewStart_, 0, 'f', 3)
                         .arg(lasted));
            if (restartAsked_ && program_->game().pobal.GameCount != previewGame_ + 1)
                Fail(QStringLiteral("a Restart during the preview dealt %1 times")
                         .arg(program_->game().pobal.GameCount - previewGame_));
            restartAsked_ = false;
        }
    }

    // --- invariants ----------------------------------------------------
    bool ShowsItsFace(int slot) const
    {
        const QPixmap& shown = program_->slot(slot)->picture();
        const int number = program_->game().pobal.PieceNumber[slot];
        return !shown.isNull() && number >= 1 && number <= PictureCount
               && shown.cacheKey() == program_->store().Tav2(number).picture().cacheKey();
    }

    // The board as a dealt board with some pairs found: every picture twice,
    // every key its picture's or the marker, the marker on both of a pair.
    QString BoardProblem() const
    {
        const POBAL& pobal = program_->game().pobal;
        int count[PictureCount + 1] = {};
        for (int i = 1; i <= SlotCount; ++i) {
            const int n = pobal.PieceNumber[i];
            if (n < 1 || n > PictureCount)
                return QStringLiteral("slot %1 holds picture %2").arg(i).arg(n);
            ++count[n];
            const QString& key = pobal.PieceKey[i];
            if (key != MatchedMarker && key != Game::KeyOf(static_cast<qint16>(n)))
                return QStringLiteral("slot %1 has the key %2").arg(i).arg(key);
        }
        for (int n = 1; n <= PictureCount; ++n)
            if (count[n] != 2)
                return QStringLiteral("picture %1 stands in %2 slots").arg(n).arg(count[n]);
        for (int i = 1; i <= SlotCount; ++i)
            for (int j = i + 1; j <= SlotCount; ++j)
                if (pobal.PieceNumber[i] == pobal.PieceNumber[j]
                    && (pobal.PieceKey[i] == MatchedMarker) != (pobal.PieceKey[j] == MatchedMarker))
                    return QStringLiteral("only slot %1 of the pair %1, %2 is matched")
                        .arg(pobal.PieceKey[i] == MatchedMarker ? i : j)
                        .arg(pobal.PieceKey[i] == MatchedMarker ? j : i);
        return {};
    }

    // Between two inputs, no preview running.
    void Check(const QString& when)
    {
        if (!failure_.isEmpty())
            return;
        const QString problem = Problem();
        if (!problem.isEmpty())
            Fail(problem + QStringLiteral(" (") + when + QLatin1Char(')'));
    }

    QString Problem()
    {
        const Tavrin& w = *program_->window;
        const Game& game = program_->game();
        const POBAL& pobal = game.pobal;
        const FakeRuntime& runtime = program_->runtime;

        if (runtime.endings != 0)
            return QStringLiteral("the program ended");
        if (game.previewRunning())
            return QStringLiteral("a preview is still running");
        // A button holds the focus only where Tab put it: no stray key presses one.
        if (const auto* button = qobject_cast<const QPushButton*>(QApplication::focusWidget());
            button && button != tabbedTo_)
            return QStringLiteral("%1 has the focus, and Tab did not put it there").arg(button->accessibleName());
        if (QString board = BoardProblem(); !board.isEmpty())
            return board;

        // A new game since the last check.
        if (pobal.GameCount != gameCount_) {
            if (pobal.GameCount != gameCount_ + 1)
                return QStringLiteral("%1 deals in one input").arg(pobal.GameCount - gameCount_);
            gameCount_ = pobal.GameCount;
            clicks_ = 0;
            completed_ = false;
            gameStart_ = -1;
            pairsBefore_ = 0;
            NewGame();
        }
        if (game.Clicks < clicks_)
            return QStringLiteral("Clicks went back from %1 to %2").arg(clicks_).arg(game.Clicks);
        // The game's clock starts with its first board click, before any wait.
        if (clicks_ == 0 && game.Clicks > 0)
            gameStart_ = firstClickAt_;
        firstClickAt_ = -1;
        clicks_ = game.Clicks;

        int matched = 0;
        int faceUp = 0;
        for (int i = 1; i <= SlotCount; ++i) {
            const PictureBox* slot = program_->slot(i);
            if (!slot->isEnabled())
                return QStringLiteral("slot %1 is disabled outside a preview").arg(i);
            if (pobal.PieceKey[i] == MatchedMarker) {
                ++matched;
                if (!ShowsItsFace(i))
                    return QStringLiteral("matched slot %1 does not show its face").arg(i);
            } else if (!slot->picture().isNull()) {
                ++faceUp;
                if (pobal.ClickPhase != 1 || i != pobal.FirstSlot)
                    return QStringLiteral("slot %1 is face up with attempt %2 %3").arg(i).arg(pobal.ClickPhase).arg(pobal.FirstSlot);
                if (!ShowsItsFace(i))
                    return QStringLiteral("slot %1 shows another face than its own").arg(i);
            }
        }
        if (pobal.ClickPhase != 0 && pobal.ClickPhase != 1)
            return QStringLiteral("ClickPhase %1 between inputs").arg(pobal.ClickPhase);
        if (pobal.ClickPhase == 1 && faceUp != 1)
            return QStringLiteral("an attempt is open on slot %1, face down").arg(pobal.FirstSlot);

        const bool complete = matched == SlotCount;
        const int pairs = matched / 2;
        if (complete ? game.Matches != 0 : game.Matches != pairs)
            return QStringLiteral("Matches is %1 with %2 pairs found").arg(game.Matches).arg(pairs);

        // One message per completed game, and only then.
        if (complete && !completed_) {
            completed_ = true;
            ++completions_;
            ++messages_;
            const QRegularExpressionMatch shown =
                runtime.messages.size() == messages_ ? Elapsed.match(runtime.messages.last()) : QRegularExpressionMatch();
            if (!shown.hasMatch())
                return QStringLiteral("completion showed %1").arg(runtime.messages.join(QStringLiteral(" | ")));
            // The time told is the time the player took, on the player's own clock.
            const double took = messageAt_ - gameStart_;
            if (gameStart_ < 0 || std::abs(shown.captured(1).toDouble() - took) > 0.005 + 1e-9)
                return QStringLiteral("a game of %1 s was told as \"%2\"").arg(took, 0, 'f', 4).arg(runtime.messages.last());
        }
        if (runtime.messages.size() != messages_)
            return QStringLiteral("a message outside completion: %1").arg(runtime.messages.last());

        // The beep greets each pair until the score label's double click.
        if (pobal.NoBeep < noBeep_)
            return QStringLiteral("the beep came back on");
        const int newPairs = pairs - pairsBefore_;
        if (newPairs < 0)
            return QStringLiteral("%1 pairs were lost").arg(-newPairs);
        if (runtime.beeps - beeps_ != (noBeep_ ? 0 : newPairs))
            return QStringLiteral("%1 beeps for %2 new pairs").arg(runtime.beeps - beeps_).arg(newPairs);
        beeps_ = runtime.beeps;
        noBeep_ = pobal.NoBeep;
        pairsBefore_ = pairs;

        // The value labels.
        const QString start = w.Label1->text();
        if (game.Clicks == 0 ? !start.isEmpty() : !TimeOfDay.match(start).hasMatch())
            return QStringLiteral("Label1 reads \"%1\" after %2 clicks").arg(start).arg(game.Clicks);
        const QString stop = w.Label2->text();
        if (complete ? !TimeOfDay.match(stop).hasMatch() : !stop.isEmpty())
            return QStringLiteral("Label2 reads \"%1\"").arg(stop);
        const QString score = w.Label3->text();
        if (complete) {
            if (!FinalScore.match(score).hasMatch() || !score.endsWith(Game::RatingOf(game.ElapsedSeconds)))
                return QStringLiteral("Label3 reads \"%1\" after a game of %2 s").arg(score).arg(game.ElapsedSeconds);
        } else if (pairs == 0 ? !score.isEmpty() : score != NumberText(game.Matches) + QStringLiteral(" of 21 ")) {
            return QStringLiteral("Label3 reads \"%1\" with %2 pairs found").arg(score).arg(pairs);
        }
        if (w.Label3->height() != Twips(complete ? 960 : 375))
            return QStringLiteral("Label3 is %1 px high").arg(w.Label3->height());

        // The command buttons.
        if (game.Clicks > 0 && !w.TEASER->isHidden())
            return QStringLiteral("Tease is offered after a board click");
        const bool offered = game.Clicks == 0 && previewGame_ != pobal.GameCount;
        if (w.TEASER->isHidden() == offered)
            return QStringLiteral("Tease is %1").arg(offered ? QStringLiteral("hidden") : QStringLiteral("shown"));
        const bool clicked = pobal.GameCount > 1 || game.Clicks > 0;
        if (w.Command1->isEnabled() != clicked)
            return QStringLiteral("Restart is %1").arg(clicked ? QStringLiteral("disabled") : QStringLiteral("enabled"));
        if (w.Command2->isHidden() || !w.Command2->isEnabled())
            return QStringLiteral("Exit is not there");

        // The preview's traces.
        for (const PictureBox* light : {w.GOL, w.CAU, w.STP})
            if (!light->isHidden())
                return QStringLiteral("a light shows outside a preview");
        if (QString preview = PreviewLengthProblem(); !preview.isEmpty())
            return preview;

        // The hint line.
        if (w.Hint[0]->text() != expectedHint_ || w.Hint[1]->text() != expectedHint_)
            return QStringLiteral("the hint line reads \"%1\" / \"%2\", not \"%3\"")
                .arg(w.Hint[0]->text(), w.Hint[1]->text(), expectedHint_);
        return {};
    }

    QString PreviewLengthProblem() const
    {
        const Tavrin& w = *program_->window;
        const double p = program_->game().PreviewSeconds;
        if (p < 10 || p > 35 || std::fmod(p * 2, 1) != 0)
            return QStringLiteral("the preview length is %1").arg(p);
        if (p != previewSeconds_)
            return QStringLiteral("the preview length changed from %1 to %2").arg(previewSeconds_).arg(p);
        // The level box shows the marker of the shortest length reached.
        const int marker = p == 10 ? 0 : p <= 15 ? 1 : p <= 19.5 ? 2 : -1;
        const QPixmap& shown = w.TZ->picture();
        if (marker < 0 ? !shown.isNull() : shown.cacheKey() != program_->store().TS(marker).picture().cacheKey())
            return QStringLiteral("the level box is wrong at %1 s").arg(p);
        return {};
    }

    // During a preview, after an input it let run.
    void CheckPreview(const QString& when)
    {
        if (!failure_.isEmpty())
            return;
        const Tavrin& w = *program_->window;
        const Game& game = program_->game();
        QString problem = BoardProblem();
        if (problem.isEmpty() && game.Clicks != 0)
            problem = QStringLiteral("a preview after a board click");
        if (problem.isEmpty() && program_->runtime.endings != 0)
            problem = QStringLiteral("the program ended");
        for (int i = 1; i <= SlotCount && problem.isEmpty(); ++i)
            if (program_->slot(i)->isEnabled() || !ShowsItsFace(i))
                problem = QStringLiteral("slot %1 is not shown and disabled during the preview").arg(i);
        if (problem.isEmpty() && w.TEASER->isHidden())
            problem = QStringLiteral("Tease went during the preview");
        if (problem.isEmpty() && (w.Hint[0]->text() != expectedHint_ || w.Hint[1]->text() != expectedHint_))
            problem = QStringLiteral("the hint line reads \"%1\", not \"%2\"").arg(w.Hint[0]->text(), expectedHint_);
        if (!problem.isEmpty())
            Fail(problem + QStringLiteral(" (") + when + QLatin1Char(')'));
    }

    // --- reporting -----------------------------------------------------
    void Remember(const Input& input)
    {
        recent_.push_back(QStringLiteral("#%1 %2%3")
                              .arg(events_ + 1)
                              .arg(previewing_ ? QStringLiteral("(in preview) ") : QString())
                              .arg(input.Describe()));
        if (recent_.size() > 30)
            recent_.pop_front();
    }

    void Fail(const QString& problem)
    {
        if (failure_.isEmpty())
            failure_ = Report(problem);
    }

    QString Report(const QString& problem) const
    {
        QString text = QStringLiteral("seed %1, event %2 of program run %3: %4\nreplay with TAVRIN_SEED=%1\nlast inputs:")
                           .arg(seed_)
                           .arg(events_)
                           .arg(programs_ + 1)
                           .arg(problem);
        for (const QString& line : recent_)
            text += QStringLiteral("\n  ") + line;
        return text;
    }

    const quint64 seed_;
    const qint64 target_;
    std::mt19937_64 random_;
    qint64 events_ = 0;
    qint64 budget_ = 0;
    int programs_ = 0;
    int previews_ = 0;
    int completions_ = 0;
    int midnights_ = 0;
    int overMidnight_ = 0; // holds and previews that ran across midnight
    int wallJumps_ = 0;    // settings of the wall clock during a wait or a game
    QString failure_;
    std::deque<QString> recent_;

    std::unique_ptr<Program> program_;
    std::deque<Input> queue_; // input given while the game let none run
    bool posted_ = false;     // a real click waits in the event queue
    bool wantEnding_ = false;
    bool ending_ = false;
    bool ended_ = false;
    double skill_ = 0;
    qint64 waits_ = 0;

    // What the window must show, as the player has seen it so far.
    QString expectedHint_;
    const QWidget* tabbedTo_ = nullptr; // the button the last Tab gave the focus to
    QPoint cursor_{-1, -1}; // the cursor stays where it was from one run of the program to the next
    qint64 gameCount_ = 0;
    qint64 previewGame_ = -1; // the game that has had its preview
    qint16 clicks_ = 0;
    bool completed_ = false;
    qsizetype messages_ = 0;
    // On the steady clock: the first board click since the last check, the
    // first of the game, and the last message.
    double firstClickAt_ = -1;
    ClickWatch clickWatch_;
    double gameStart_ = -1;
    double messageAt_ = 0;
    int beeps_ = 0;
    int pairsBefore_ = 0;
    bool noBeep_ = false;
    double previewSeconds_ = 35;

    bool holding_ = false;
    bool holdJumped_ = false; // real time passed by a jump: the hold lasts longer
    double holdStart_ = 0;    // on the steady clock
    double holdWallStart_ = 0;
    double holdStep_ = 0;
    double queueChance_ = 0;

    bool previewing_ = false;
    bool pumping_ = false;
    bool previewJumped_ = false;
    bool restartAsked_ = false;
    double previewStart_ = 0;
    double previewWallStart_ = 0;
    double previewPump_ = 0;
    double previewDoze_ = 0;
    double nestedChance_ = 0;
};

QtMessageHandler testHandler = nullptr;

// A click on a disabled control, or on the bare window, is ignored as it
// should be; QTest calls that a warning.
void QuietAboutIgnoredClicks(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.contains(QStringLiteral("not accepted by receiving widget")))
        return;
    testHandler(type, context, message);
}

qint64 EventCount()
{
    bool ok = false;
    const qint64 events = qEnvironmentVariable("TAVRIN_EVENTS").toLongLong(&ok);
    return ok && events > 0 ? events : TAVRIN_STRESS_EVENTS;
}

} // namespace

class RandomPlayerTest : public QObject {
    Q_OBJECT

    static void Run(quint64 seed, qint64 events)
    {
        std::printf("random player: seed %llu, %lld events\n", static_cast<unsigned long long>(seed),
                    static_cast<long long>(events));
        std::fflush(stdout);
        QElapsedTimer clock;
        clock.start();
        testHandler = qInstallMessageHandler(QuietAboutIgnoredClicks);
        Player player(seed, events);
        const QString failure = player.Play();
        qInstallMessageHandler(testHandler);
        std::printf("random player: seed %llu, %lld events in %d runs of the program, %d previews, %d games "
                    "completed, %d clock jumps to midnight, %d waits across it, %d wall clock settings "
                    "in a game or a wait, %.1f s\n",
                    static_cast<unsigned long long>(seed), static_cast<long long>(player.events()), player.programs(),
                    player.previews(), player.completions(), player.midnights(), player.overMidnight(),
                    player.wallJumps(),
                    clock.elapsed() / 1000.0);
        std::fflush(stdout);
        if (!failure.isEmpty())
            std::fprintf(stderr, "random player failed: %s\n", qPrintable(failure));
        QVERIFY2(failure.isEmpty(), qPrintable(failure.section(QLatin1Char('\n'), 0, 1)));
    }

private slots:
    void randomSeed()
    {
        bool given = false;
        quint64 seed = qEnvironmentVariable("TAVRIN_SEED").toULongLong(&given);
        if (!given)
            seed = std::random_device()();
        Run(seed, EventCount());
    }
};

QTEST_MAIN(RandomPlayerTest)
#include "random_player.moc"
