// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/tavrin.h"

#include "runtime/runtime.h"
#include "runtime/text.h"
#include "store/pictures.h"
#include "store/tavstub.h"
#include "widgets/accessibility.h"
#include "widgets/look.h"
#include "window/hints.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

namespace {
using namespace Colour;

// A text of a table in the player's language.
QString Translated(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("Tavrin", text, disambiguation);
}

constexpr int SlotSize = 495;
constexpr int SlotPitch = 480;
constexpr int BoardEdge = 240;
constexpr bool IsWhiteSlot(int index)
{
    return index == 1 || index == 26 || index == 32 || index == 37 || index == 38 || index == 42;
}

// A control's Left, Top, Width and Height in twips.
struct Place {
    int left;
    int top;
    int width;
    int height;
};
QRect TwipsRect(const Place& place)
{
    return ::TwipsRect(place.left, place.top, place.width, place.height);
}

// The hint line: Hint(1), yellow, in front of its black copy Hint(0). Each
// centres its text on its layout rectangle.
constexpr Place HintPlace[] = {{2385, 4130, 2655, 375}, {2410, 4150, 2655, 375}};

// A label's style: its font size, text colour and alignment, and, for the
// value labels, the opaque back colour of a box with a border.
struct LabelStyle {
    double points;
    quint32 text;
    Caption::Align align;
    std::optional<quint32> box;
};
constexpr LabelStyle Heading(quint32 text)
{
    return {12, text, Caption::Align::Left, std::nullopt};
}
constexpr LabelStyle Value(quint32 back)
{
    return {9.75, SystemWindowText, Caption::Align::Centre, back};
}
constexpr LabelStyle HintText(quint32 text)
{
    return {13.5, text, Caption::Align::Centre, std::nullopt};
}
constexpr LabelStyle AddressText = {9.75, SystemButtonText, Caption::Align::Centre, std::nullopt};

template <auto label> Caption*& Member(Tavrin& window)
{
    return window.*label;
}
template <size_t index> Caption*& HintCopy(Tavrin& window)
{
    return window.Hint[index];
}

// The labels in the order they are made, each later one in front: the hint
// line's copies start empty and take their text from SetHint.
struct LabelRow {
    Caption*& (*control)(Tavrin&);
    Place place;
    const char* text; // English, looked up in the player's language as the label is made
    LabelStyle style;
    void (Tavrin::*hint)(); // the hint line's handler, if the label has one
};
constexpr LabelRow Labels[] = {
    // Control, {Left, Top, Width, Height}, Text, Style, hint handler
    {Member<&Tavrin::Label6>,
     {5040, 165, 1335, 300},
     //: The heading over the time of day the game started. Room: 89 px,
     //: about 11 characters.
     QT_TRANSLATE_NOOP("Tavrin", "Start Time:"),
     Heading(Black),
     nullptr},
    {Member<&Tavrin::Label1>, {5055, 480, 1815, 375}, "", Value(LightYellow), &Tavrin::Label1_MouseMove},
    {Member<&Tavrin::Label5>,
     {5040, 1005, 1305, 300},
     //: The heading over the time of day the game ended. Room: 87 px, about
     //: 10 characters.
     QT_TRANSLATE_NOOP("Tavrin", "Stop Time:"),
     Heading(Black),
     nullptr},
    {Member<&Tavrin::Label2>, {5040, 1320, 1815, 375}, "", Value(LightYellow), &Tavrin::Label2_MouseMove},
    {Member<&Tavrin::Label4>,
     {5040, 1845, 795, 300},
     //: The heading over the score box. Room: 53 px, about 6 characters.
     QT_TRANSLATE_NOOP("Tavrin", "Score:"),
     Heading(SystemWindowText),
     nullptr},
    {Member<&Tavrin::Label3>, {5055, 2160, 1815, 375}, "", Value(LightCyan), &Tavrin::Label3_MouseMove},
    {HintCopy<0>, HintPlace[0], "", HintText(Black), nullptr},
    {HintCopy<1>, HintPlace[1], "", HintText(Yellow), nullptr},
    {Member<&Tavrin::Label7>, {480, 4560, 6375, 375}, "https://tavrin.example.org/", AddressText, nullptr},
};

struct ButtonRow {
    decltype(&Tavrin::Command1) control;
    Place place;
    const char* text; // English, with its access key
    bool enabled;
    void (Tavrin::*click)();
    void (Tavrin::*hint)();
};
constexpr ButtonRow Buttons[] = {
    // Control, {Left, Top, Width, Height}, Text, enabled, click and hint handlers
    {&Tavrin::Command1,
     {270, 3600, 1215, 375},
     //: A button: deals a new game. "&" marks the access key (Alt and the
     //: letter after it); no two buttons share one. Room: 81 px, about 10
     //: characters.
     QT_TRANSLATE_NOOP("Tavrin", "&Restart"),
     false,
     &Tavrin::Command1_Click,
     &Tavrin::Command1_MouseMove},
    {&Tavrin::TEASER,
     {2520, 3600, 1125, 375},
     //: A button: a sneak preview of every piece, for a while. Room: 75 px,
     //: about 9 characters.
     QT_TRANSLATE_NOOP("Tavrin", "&Tease"),
     true,
     &Tavrin::TEASER_Click,
     &Tavrin::TEASER_MouseMove},
    {&Tavrin::Command2,
     {5280, 3600, 1215, 375},
     //: A button: ends the program. Room: 81 px, about 10 characters.
     QT_TRANSLATE_NOOP("Tavrin", "E&xit"),
     true,
     &Tavrin::Command2_Click,
     &Tavrin::Command2_MouseMove},
};

QString Capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// A light as the player sees it lit.
QString LightName(Hideable light)
{
    switch (light) {
    case Hideable::GOL:
        //: Told to a screen reader as the preview's light turns green.
        return QCoreApplication::translate("Tavrin", "Green light.");
    case Hideable::CAU:
        //: Told to a screen reader as the preview's light turns amber: time is nearly up.
        return QCoreApplication::translate("Tavrin", "Amber light.");
    case Hideable::STP:
        //: Told to a screen reader as the preview's light turns red: the last moments.
        return QCoreApplication::translate("Tavrin", "Red light.");
    case Hideable::TEASER:
        break;
    }
    return {};
}

// What level marker TS(marker) shows, in words.
QString MarkerName(int marker)
{
    const QByteArray name = "level" + QByteArray::number(marker);
    for (const Pictures::Entry& picture : Pictures::Manifest)
        if (name == picture.name)
            return Pictures::SpokenName(picture);
    return {};
}

template <class... Cases> struct Overloaded : Cases... {
    using Cases::operator()...;
};

// What assistive technology reads. A slot reads as where it stands and what
// it shows, never what it holds: a face-down slot has no picture, and so
// nothing to give away. Each control with a hint has it as its description,
// so that a screen reader says it with the control; the window's own tells
// what the board is.
void MakeReadable(Tavrin& window)
{
    for (int index = 1; index <= SlotCount; ++index) {
        PictureBox* slot = window.Tav1[static_cast<size_t>(index)];
        slot->readAs = [&window, slot, index] {
            //: What a screen reader reads a slot as: where it stands, then this or
            //: the picture it shows.
            const QString shown
                = slot->picture().isNull() ? QCoreApplication::translate("Tavrin", "face down") : slot->description();
            const QString where = Capitalised(Tavrin::Whereabouts(index));
            if (window.game().IsMatched(index))
                //: A slot whose pair has been found, as a screen reader reads it:
                //: %1 where it stands, %2 what it shows.
                return QCoreApplication::translate("Tavrin", "%1, %2, matched").arg(where, shown);
            //: Where a slot stands and what it shows, as a screen reader reads it.
            return QCoreApplication::translate("Tavrin", "%1, %2").arg(where, shown);
        };
        slot->setAccessibleDescription(ForTheEar(Hints::Slot()));
        // The name told as the slot was made was its place alone.
        slot->tellReading();
    }
    const std::pair<QWidget*, QString> hinted[] = {
        {window.TEASER, Hints::Tease()},  {window.STP, Hints::StopLight()},    {window.Command1, Hints::Restart()},
        {window.Command2, Hints::Exit()}, {window.Label1, Hints::StartTime()}, {window.Label2, Hints::StopTime()},
        {window.Label3, Hints::Score()},
    };
    for (const auto& [control, hint] : hinted)
        control->setAccessibleDescription(ForTheEar(hint));
    //: What a screen reader says the game window is.
    window.setAccessibleDescription(
        QCoreApplication::translate("Tavrin",
                                    "A board of 42 slots, 7 columns by 6 rows, hides 21 pairs of "
                                    "pictures. Click a slot to turn it face up."));
}

// Blocks of seven consecutive slots fill the rows in this order, top down.
constexpr int RowOfBlock[] = {0, 2, 1, 3, 5, 4};
} // namespace

QPoint Tavrin::GridCell(int index)
{
    return {(index - 1) % 7, RowOfBlock[(index - 1) / 7]};
}

int Tavrin::SlotAt(int column, int row)
{
    const auto block = std::find(std::begin(RowOfBlock), std::end(RowOfBlock), row) - std::begin(RowOfBlock);
    return static_cast<int>(block) * 7 + column + 1;
}

QString Tavrin::Whereabouts(int index)
{
    const QPoint cell = GridCell(index);
    //: Where a slot of the board stands, as a screen reader says it; it may
    //: begin a line, where its first letter is made a capital.
    return QCoreApplication::translate("Tavrin", "row %1, column %2").arg(cell.y() + 1).arg(cell.x() + 1);
}

Tavrin::Tavrin(Forms& forms, Runtime& runtime) : forms_(forms), runtime_(runtime), game_(*this, runtime)
{
    //: The game window's title: the game's name.
    setWindowTitle(QCoreApplication::translate("Tavrin", "Tavrin"));
    setWindowIcon(Pictures::WindowIcon());
    setAccessibleName(windowTitle());
    setSurface(Teal);
    // Every control shows whole at this size; it may grow, never shrink (Form).
    setMinimumSize(Twips(7305), Twips(4950));
    resize(minimumSize());
    setMouseTracking(true);

    BuildBoard();
    BuildLabels();
    BuildButtons();
    MakeReadable(*this);
    news = new Announcer(this);

    // A move over any control stays with that control: only the bare surface
    // blanks the hint line.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setAttribute(Qt::WA_NoMousePropagation);
    for (const auto& [control, handler] : hinted_) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }

    // The window itself holds the keyboard focus, so that no button takes it
    // when the window is activated and no stray key can press one.
    setFocus();

    valueLabels_ = {{ValueLabel::Label1, Label1}, {ValueLabel::Label2, Label2}, {ValueLabel::Label3, Label3}};
    hideable_ = {{Hideable::TEASER, TEASER}, {Hideable::GOL, GOL}, {Hideable::CAU, CAU}, {Hideable::STP, STP}};

    centreOnScreen();
}

void Tavrin::BuildBoard()
{
    // Made row by row, as they stand: assistive technology lists them so.
    for (int at = 0; at < SlotCount; ++at) {
        const int index = SlotAt(at % 7, at / 7);
        const QPoint cell = GridCell(index);
        const QRect place
            = TwipsRect(BoardEdge + SlotPitch * cell.x(), BoardEdge + SlotPitch * cell.y(), SlotSize, SlotSize);
        auto* slot = new PictureBox(this, place, LayoutColour(IsWhiteSlot(index) ? White : SystemWindowBackground),
                                    PictureBox::Border::Line);
        slot->setAccessibleName(Capitalised(Whereabouts(index)));
        connect(slot, &PictureBox::clicked, this, [this, index] { Tav1_Click(static_cast<qint16>(index)); });
        Tav1[static_cast<size_t>(index)] = slot;
        hinted_[slot] = [this, index] { Tav1_MouseMove(static_cast<qint16>(index)); };
    }

    const auto light = [this](const QPixmap& picture, const QString& name) {
        auto* box = new PictureBox(this, TwipsRect(3960, 240, 480, 480), LayoutColour(Teal), PictureBox::Border::None);
        box->setAutoSize(true);
        box->setPicture(picture);
        box->setAccessibleName(name);
        box->hide();
        return box;
    };
    //: The preview's traffic light, green: a screen reader's name for it.
    GOL = light(Pictures::GoLight(), QCoreApplication::translate("Tavrin", "Go light"));
    //: The preview's traffic light, amber.
    CAU = light(Pictures::CautionLight(), QCoreApplication::translate("Tavrin", "Caution light"));
    //: The preview's traffic light, red.
    STP = light(Pictures::StopLight(), QCoreApplication::translate("Tavrin", "Stop light"));
    hinted_[STP] = [this] { STP_MouseMove(); };

    TZ = new PictureBox(this, TwipsRect(6720, 3600, 495, 495), LayoutColour(Teal), PictureBox::Border::None);
    TZ->setAutoSize(true);
    //: The level marker, which shows how short the preview has grown.
    TZ->setAccessibleName(QCoreApplication::translate("Tavrin", "Level"));
    TZ->readAs = [this] {
        //: The level marker as a screen reader reads it: its name, then what it shows.
        return TZ->picture().isNull()
            ? TZ->accessibleName()
            : QCoreApplication::translate("Tavrin", "%1, %2").arg(TZ->accessibleName(), TZ->description());
    };
}

void Tavrin::BuildLabels()
{
    for (const LabelRow& row : Labels) {
        const LabelStyle& style = row.style;
        Caption* label = new Caption(this, TwipsRect(row.place), Translated(row.text),
                                     LayoutFont(Typeface::SansSerif, style.points, Weight::Bold),
                                     LayoutColour(style.text), style.align);
        if (style.box) {
            label->setOpaque(LayoutColour(*style.box));
            label->setBorder(true);
        }
        if (row.hint)
            hinted_[label] = [this, hint = row.hint] { (this->*hint)(); };
        row.control(*this) = label;
    }
    // Each box is read with its heading, as one line of a screen reader's
    // review: the stop time and the score where their boxes sit, level with
    // rows 3 and 5 of the board, and the start time across its heading and box,
    // level with row 1, where its box alone would make a line between rows.
    //: A value as a screen reader reads it: the heading over its box (%1),
    //: then what the box shows (%2), as in "Start Time, 10 58 58 PM".
    const QString field = QCoreApplication::translate("Tavrin", "%1, %2", "a heading and its value");
    Label1->setHeading(Label6, field, Caption::Extent::Both);
    Label2->setHeading(Label5, field, Caption::Extent::Box);
    Label3->setHeading(Label4, field, Caption::Extent::Box);
    connect(Label3, &Caption::doubleClicked, this, &Tavrin::Label3_DblClick);
    Hint[0]->setShadow(true);
    SetHint(Hints::Welcome());
}

void Tavrin::BuildButtons()
{
    const QFont font = ButtonFont();
    for (const ButtonRow& row : Buttons) {
        const QString text = Translated(row.text);
        auto* command = new QPushButton(text, this);
        command->setGeometry(TwipsRect(row.place));
        command->setFont(font);
        command->setAccessibleName(WithoutAccessKey(text));
        // A button has the focus only when the player puts it there with Tab;
        // a click or its access key leaves the focus where it was.
        command->setFocusPolicy(Qt::TabFocus);
        command->setEnabled(row.enabled);
        connect(command, &QPushButton::clicked, this, row.click);
        hinted_[command] = [this, hint = row.hint] { (this->*hint)(); };
        this->*row.control = command;
    }
}

void Tavrin::Form_Load()
{
    game_.Form_Load();
}

void Tavrin::Command2_Click()
{
    runtime_.EndProgram();
}

void Tavrin::SetHint(const QString& text)
{
    Hint[0]->setText(text);
    Hint[1]->setText(Hint[0]->text());
    // The yellow copy keeps its top edge, centred on its layout rectangle, so
    // that even the longest hint stays inside the window; the black one keeps
    // its offset from it, rounded once as one distance.
    const Place& front = HintPlace[1];
    const Place& back = HintPlace[0];
    const int width = Hint[1]->textWidth();
    const QRect place(Twips(front.left) + (Twips(front.width) - width) / 2, Twips(front.top), width,
                      Twips(front.height));
    Hint[1]->setGeometry(place);
    Hint[0]->setGeometry(place.translated(-Twips(front.left - back.left), -Twips(front.top - back.top)));
}

void Tavrin::Tav1_MouseMove(qint16)
{
    SetHint(Hints::Slot());
}

void Tavrin::TEASER_MouseMove()
{
    SetHint(Hints::Tease());
}

void Tavrin::STP_MouseMove()
{
    SetHint(Hints::StopLight());
}

void Tavrin::Command1_MouseMove()
{
    SetHint(Hints::Restart());
}

void Tavrin::Command2_MouseMove()
{
    SetHint(Hints::Exit());
}

void Tavrin::Label1_MouseMove()
{
    SetHint(Hints::StartTime());
}

void Tavrin::Label2_MouseMove()
{
    SetHint(Hints::StopTime());
}

void Tavrin::Label3_MouseMove()
{
    SetHint(Hints::Score());
}

void Tavrin::Form_MouseMove()
{
    SetHint(QString());
}

namespace {
// A rating as it is said: as shown, less the " - " that leads it.
QString SpokenRating(const QString& rating)
{
    return (rating.startsWith(QLatin1String(" - ")) ? rating.mid(3) : rating).trimmed();
}

// A line of the end of a game, its pattern's %1 the seconds, %2 the score
// and %3 the rating.
QString EndLine(const QString& pattern, const QString& seconds, qint16 score, const QString& rating)
{
    return pattern.arg(seconds).arg(score).arg(SpokenRating(rating));
}

// The end of a game as it is said after the last turn's news.
QString GameOverLine(const QString& seconds, qint16 score, const QString& rating)
{
    //: Told as the last pair is found, after that turn's news: %1 the game's
    //: length in seconds (always with two decimals), %2 the score and %3 the
    //: rating.
    return EndLine(QCoreApplication::translate("Tavrin", "Game over in %1 seconds. Score %2. %3"), seconds, score,
                   rating);
}

// The same news, the first words a screen reader says as the message comes
// up: what the player waits for, before anything else.
QString EndNewsLine(const QString& seconds, qint16 score, const QString& rating)
{
    //: The message at the end of a game, as a screen reader names it: %1 the
    //: seconds (always with two decimals), %2 the score, %3 the rating. Said
    //: first as the message comes up, so the news first: commas and full
    //: stops only.
    return EndLine(QCoreApplication::translate("Tavrin", "%1 seconds. Score %2. %3"), seconds, score, rating);
}

// Hands each window of the program that shows to `shown`.
class ShowWatch final : public QObject {
    Q_OBJECT

public:
    explicit ShowWatch(std::function<void(QWidget*)> shown) : shown_(std::move(shown))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            shown_(static_cast<QWidget*>(watched));
        return false;
    }

private:
    std::function<void(QWidget*)> shown_;
};
} // namespace

void Tavrin::TellEndWith(QWidget* message)
{
    // The message's button, which a screen reader says as the message comes
    // up, tells all of the end at once in place of the message's text: the
    // last turn, the pair, the seconds, the score and the rating. The rules
    // work out the score only once the message is closed, the same way as
    // here.
    auto* button = message->findChild<QPushButton*>();
    if (!button)
        return;
    const double elapsed = game_.StopSeconds - game_.StartSeconds;
    const QString seconds = TwoDecimalText(elapsed);
    const qint16 score = Game::ScoreOf(elapsed);
    const QString rating = Game::RatingOf(RoundToInteger(elapsed));
    // The message's name is what a screen reader says first, within a
    // second: the end, for the player who presses on at once. The button
    // tells it again after the last turn's news.
    message->setAccessibleName(EndNewsLine(seconds, score, rating));
    QString line = news->takePending();
    if (!line.isEmpty())
        line += QLatin1Char(' ');
    line += GameOverLine(seconds, score, rating);
    button->setAccessibleDescription(line);
    endTold_ = true;
}

void Tavrin::changeEvent(QEvent* event)
{
    // What the board is, said as the window first comes up, is not said
    // again each time it comes back to the front.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !accessibleDescription().isEmpty())
        setAccessibleDescription(QString());
    Form::changeEvent(event);
}

bool Tavrin::eventFilter(QObject* watched, QEvent* event)
{
    // Seen here rather than in the controls, so that a disabled control still
    // names itself.
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
        if (const auto it = hinted_.find(static_cast<QWidget*>(watched)); it != hinted_.end())
            it->second();
    }
    return Form::eventFilter(watched, event);
}

void Tavrin::mouseMoveEvent(QMouseEvent* event)
{
    Form_MouseMove();
    event->accept();
}

void Tavrin::closeEvent(QCloseEvent* event)
{
    // Closing the frame ends the program as Exit does: nothing runs on
    // without a window.
    event->accept();
    runtime_.EndProgram();
}

void Tavrin::loadPictureStore()
{
    store_ = &forms_.Load<TavStub>();
}

void Tavrin::showPicture(int slot, int picture)
{
    // The face's name goes with its picture, for the slot to read as.
    Tav1.at(static_cast<size_t>(slot))->setPicture(store_->Tav2(picture).picture(), Pictures::SpokenName(picture));
}

void Tavrin::repaintSlot(int slot)
{
    Tav1.at(static_cast<size_t>(slot))->repaint();
}

void Tavrin::enableSlot(int slot, bool enabled)
{
    Tav1.at(static_cast<size_t>(slot))->setEnabled(enabled);
}

void Tavrin::setLabelText(ValueLabel label, const QString& text)
{
    valueLabels_.at(label)->setText(text);
}

void Tavrin::setScoreHeight(int twips)
{
    Label3->resize(Label3->width(), Twips(twips));
}

void Tavrin::showControl(Hideable control, bool visible)
{
    QWidget* widget = hideable_.at(control);
    // Hidden with the focus, Tease would hand it on to the next button.
    if (!visible && widget->hasFocus())
        setFocus();
    widget->setVisible(visible);
}

void Tavrin::enableRestart()
{
    Command1->setEnabled(true);
}

void Tavrin::showLevelMarker(int marker)
{
    const QString name = MarkerName(marker);
    TZ->setPicture(store_->TS(marker).picture(), name);
    //: Told to a screen reader as a level marker shows: what it shows.
    news->say(QCoreApplication::translate("Tavrin", "Level marker, %1.").arg(name));
}

void Tavrin::tell(const News& told)
{
    // A slot's reading follows the game as well as its picture: a pair makes
    // its two slots matched, a new deal makes every slot unmatched again.
    if (std::holds_alternative<Happening::Pair>(told) || std::holds_alternative<Happening::NewGame>(told))
        for (int index = 1; index <= SlotCount; ++index)
            Tav1[static_cast<size_t>(index)]->tellReading();
    if (const auto* pair = std::get_if<Happening::Pair>(&told); pair && pair->matches == PictureCount) {
        // The completion message comes next.
        endWatch_ = std::make_unique<ShowWatch>([this](QWidget* shown) {
            if (shown != this) {
                TellEndWith(shown);
                endWatch_.release()->deleteLater();
            }
        });
    }
    if (std::holds_alternative<Happening::GameOver>(told)) {
        endWatch_.reset();
        if (std::exchange(endTold_, false))
            return;
    }
    // A new deal: nothing a screen reader can still read tells of the old one.
    if (std::holds_alternative<Happening::NewGame>(told))
        news->forget();
    const auto face = [](int picture) { return Pictures::SpokenName(picture); };
    news->say(std::visit(
        Overloaded{
            [&](const Happening::FaceUp& up) {
                //: Told as a slot turns face up: what it shows first, the news, then
                //: where it stands. Commas and full stops only: a speech server
                //: reads other marks out as words.
                return QCoreApplication::translate("Tavrin", "%1, %2.")
                    .arg(Capitalised(face(up.picture)), Whereabouts(up.slot));
            },
            [&](const Happening::Pair& pair) {
                //: Told as a pair is found: its picture, and how many pairs of 21 are found.
                return QCoreApplication::translate("Tavrin", "Pair, %1, %2 of 21.")
                    .arg(face(pair.picture))
                    .arg(pair.matches);
            },
            [&](const Happening::Miss& miss) {
                //: Told as two slots turn back face down: the two pictures they showed.
                return QCoreApplication::translate("Tavrin", "No match, %1, %2.")
                    .arg(face(miss.first), face(miss.second));
            },
            [](const Happening::ClockStarted&) {
                //: Told as the first slot turns up and the game's clock starts.
                return QCoreApplication::translate("Tavrin", "Game clock started.");
            },
            [](const Happening::PreviewStarted& preview) {
                const double seconds = preview.seconds;
                if (seconds == std::floor(seconds)) {
                    const int whole = static_cast<int>(seconds);
                    //: Told as a preview of whole seconds starts: %n is 35, 34, ... down
                    //: to 10. The preview of a half second more has its own line.
                    return QCoreApplication::translate("Tavrin", "Sneak preview for %n seconds, every face up.",
                                                       "whole seconds", whole);
                }
                //: Told as a preview starts whose length has a half: %1 is 34.5, 33.5,
                //: ... 10.5, written with your decimal separator (the form a
                //: fraction takes, where your language has one).
                return QCoreApplication::translate("Tavrin", "Sneak preview for %1 seconds, every face up.")
                    .arg(DecimalText(seconds));
            },
            [](const Happening::LightChanged& light) { return LightName(light.light); },
            [](const Happening::PreviewOver&) {
                //: Told as the preview ends.
                return QCoreApplication::translate("Tavrin", "Preview over, every slot face down.");
            },
            [](const Happening::NewGame&) {
                //: Told as Restart deals a new game.
                return QCoreApplication::translate("Tavrin", "New game, every slot face down.");
            },
            [](const Happening::GameOver& over) { return GameOverLine(over.seconds, over.score, over.rating); },
        },
        told));
}

// moc's code for the QObject classes declared in this file.
#include "tavrin.moc"
