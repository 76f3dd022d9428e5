// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/tavrin.h"

#include "runtime/runtime.h"
#include "store/pictures.h"
#include "store/tavstub.h"
#include "widgets/look.h"
#include "window/hints.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMouseEvent>

#include <optional>

namespace {
using namespace Colour;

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

template <Caption* Tavrin::*label> Caption*& Member(Tavrin& window)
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
    const char16_t* text;
    LabelStyle style;
    void (Tavrin::*hint)(); // the hint line's handler, if the label has one
};
constexpr LabelRow Labels[] = {
    // Control, {Left, Top, Width, Height}, Text, Style, hint handler
    {Member<&Tavrin::Label6>, {5040, 165, 1335, 300}, u"Start Time:", Heading(Black), nullptr},
    {Member<&Tavrin::Label1>, {5055, 480, 1815, 375}, u"", Value(LightYellow), &Tavrin::Label1_MouseMove},
    {Member<&Tavrin::Label5>, {5040, 1005, 1305, 300}, u"Stop Time:", Heading(Black), nullptr},
    {Member<&Tavrin::Label2>, {5040, 1320, 1815, 375}, u"", Value(LightYellow), &Tavrin::Label2_MouseMove},
    {Member<&Tavrin::Label4>, {5040, 1845, 795, 300}, u"Score:", Heading(SystemWindowText), nullptr},
    {Member<&Tavrin::Label3>, {5055, 2160, 1815, 375}, u"", Value(LightCyan), &Tavrin::Label3_MouseMove},
    {HintCopy<0>, HintPlace[0], u"", HintText(Black), nullptr},
    {HintCopy<1>, HintPlace[1], u"", HintText(Yellow), nullptr},
    {Member<&Tavrin::Label7>, {480, 4560, 6375, 375}, u"https://tavrin.example.org/", AddressText, nullptr},
};

struct ButtonRow {
    QPushButton* Tavrin::*control;
    Place place;
    const char16_t* text;
    bool enabled;
    void (Tavrin::*click)();
    void (Tavrin::*hint)();
};
constexpr ButtonRow Buttons[] = {
    // Control, {Left, Top, Width, Height}, Text, enabled, click and hint handlers
    {&Tavrin::Command1,
     {270, 3600, 1215, 375},
     u"&Restart",
     false,
     &Tavrin::Command1_Click,
     &Tavrin::Command1_MouseMove},
    {&Tavrin::TEASER, {2520, 3600, 1125, 375}, u"&Tease", true, &Tavrin::TEASER_Click, &Tavrin::TEASER_MouseMove},
    {&Tavrin::Command2, {5280, 3600, 1215, 375}, u"E&xit", true, &Tavrin::Command2_Click, &Tavrin::Command2_MouseMove},
};

// What assistive technology reads. A slot reads as its number and what it
// shows, never what it holds: a face-down slot has no picture, and so
// nothing to give away. The value labels read as their text, described by
// the heading above them.
void MakeReadable(Tavrin& window)
{
    for (int index = 1; index <= SlotCount; ++index) {
        PictureBox* slot = window.Tav1[static_cast<size_t>(index)];
        slot->readAs = [&window, slot, index] {
            QString reading = slot->accessibleName() + QStringLiteral(", ")
                + (slot->picture().isNull() ? QStringLiteral("face down") : slot->description());
            if (window.game().IsMatched(index))
                reading += QStringLiteral(", matched");
            return reading;
        };
    }
    const auto describe = [](Caption* value, const Caption* heading) {
        value->setAccessibleDescription(heading->shownText().remove(QLatin1Char(':')));
    };
    describe(window.Label1, window.Label6);
    describe(window.Label2, window.Label5);
    describe(window.Label3, window.Label4);
}
} // namespace

QPoint Tavrin::GridCell(int index)
{
    // Blocks of seven consecutive slots fill the rows in this order, top down.
    static constexpr int rowOfBlock[] = {0, 2, 1, 3, 5, 4};
    return {(index - 1) % 7, rowOfBlock[(index - 1) / 7]};
}

Tavrin::Tavrin(Forms& forms, Runtime& runtime) : forms_(forms), runtime_(runtime), game_(*this, runtime)
{
    setWindowTitle(QStringLiteral("Tavrin"));
    setWindowIcon(Pictures::WindowIcon());
    setAccessibleName(QStringLiteral("Tavrin"));
    setSurface(Teal);
    resize(Twips(7305), Twips(4950));
    setMouseTracking(true);

    BuildBoard();
    BuildLabels();
    BuildButtons();
    MakeReadable(*this);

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
    for (int index = 1; index <= SlotCount; ++index) {
        const QPoint cell = GridCell(index);
        const QRect place
            = TwipsRect(BoardEdge + SlotPitch * cell.x(), BoardEdge + SlotPitch * cell.y(), SlotSize, SlotSize);
        auto* slot = new PictureBox(this, place, LayoutColour(IsWhiteSlot(index) ? White : SystemWindowBackground),
                                    PictureBox::Border::Line);
        slot->setAccessibleName(QStringLiteral("Slot %1").arg(index));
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
    GOL = light(Pictures::GoLight(), QStringLiteral("Go light"));
    CAU = light(Pictures::CautionLight(), QStringLiteral("Caution light"));
    STP = light(Pictures::StopLight(), QStringLiteral("Stop light"));
    hinted_[STP] = [this] { STP_MouseMove(); };

    TZ = new PictureBox(this, TwipsRect(6720, 3600, 495, 495), LayoutColour(Teal), PictureBox::Border::None);
    TZ->setAutoSize(true);
    TZ->setAccessibleName(QStringLiteral("Level"));
}

void Tavrin::BuildLabels()
{
    for (const LabelRow& row : Labels) {
        const LabelStyle& style = row.style;
        Caption* label = new Caption(this, TwipsRect(row.place), QString::fromUtf16(row.text),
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
    connect(Label3, &Caption::doubleClicked, this, &Tavrin::Label3_DblClick);
    Hint[0]->setShadow(true);
    SetHint(Hints::Welcome);
}

void Tavrin::BuildButtons()
{
    const QFont font = ButtonFont();
    for (const ButtonRow& row : Buttons) {
        const QString text = QString::fromUtf16(row.text);
        auto* command = new QPushButton(text, this);
        command->setGeometry(TwipsRect(row.place));
        command->setFont(font);
        command->setAccessibleName(QString(text).remove(QLatin1Char('&')));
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
    SetHint(Hints::Slot);
}

void Tavrin::TEASER_MouseMove()
{
    SetHint(Hints::Tease);
}

void Tavrin::STP_MouseMove()
{
    SetHint(Hints::StopLight);
}

void Tavrin::Command1_MouseMove()
{
    SetHint(Hints::Restart);
}

void Tavrin::Command2_MouseMove()
{
    SetHint(Hints::Exit);
}

void Tavrin::Label1_MouseMove()
{
    SetHint(Hints::StartTime);
}

void Tavrin::Label2_MouseMove()
{
    SetHint(Hints::StopTime);
}

void Tavrin::Label3_MouseMove()
{
    SetHint(Hints::Score);
}

void Tavrin::Form_MouseMove()
{
    SetHint(QString());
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
    TZ->setPicture(store_->TS(marker).picture());
}
