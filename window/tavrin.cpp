#include "window/tavrin.h"

#include "runtime/look.h"
#include "runtime/runtime.h"
#include "store/pictures.h"
#include "store/tavstub.h"
#include "window/hints.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QScreen>

namespace {
constexpr quint32 Teal = 0x00808000;
constexpr quint32 LightYellow = 0x0080FFFF;
constexpr quint32 LightCyan = 0x00FFFF80;
constexpr quint32 Yellow = 0x0000FFFF;
constexpr quint32 White = 0x00FFFFFF;
constexpr quint32 Black = 0x00000000;

constexpr int SlotSize = 495;
constexpr int SlotPitch = 480;
constexpr int BoardEdge = 240;
constexpr bool IsWhiteSlot(int index)
{
    return index == 1 || index == 26 || index == 32 || index == 37 || index == 38 || index == 42;
}

// The hint labels centre their text on their layout rectangle.
constexpr int HintLeft[] = {2385, 2410};
constexpr int HintTop[] = {4130, 4150};
constexpr int HintWidth = 2655;
constexpr int HintHeight = 375;

const QString Address = QStringLiteral("https://tavrin.example.org/");

// What assistive technology reads. A slot reads as its number and what it
// shows, never what it holds: a face-down slot has no picture, and so
// nothing to give away. The value labels read as their text, described by
// the caption above them.
void MakeReadable(Tavrin& window)
{
    for (int index = 1; index <= SlotCount; ++index) {
        PictureBox* slot = window.Tav1[static_cast<size_t>(index)];
        slot->readAs = [&window, slot, index] {
            QString reading = slot->accessibleName() + QStringLiteral(", ")
                              + (slot->picture().isNull() ? QStringLiteral("face down") : slot->description());
            if (window.game().pobal.PieceKey[static_cast<size_t>(index)] == MatchedMarker)
                reading += QStringLiteral(", matched");
            return reading;
        };
    }
    const auto describe = [](Caption* value, const Caption* caption) {
        value->setAccessibleDescription(caption->shownText().remove(QLatin1Char(':')));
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

Tavrin::Tavrin(Forms& owner) : Form(owner), game_(*this, runtime)
{
    setWindowTitle(QStringLiteral("Tavrin"));
    setWindowIcon(Pictures::WindowIcon());
    setAccessibleName(QStringLiteral("Tavrin"));
    setAutoFillBackground(true);
    QPalette surface = palette();
    surface.setColor(QPalette::Window, LayoutColour(Teal));
    setPalette(surface);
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
        auto* widget = const_cast<QWidget*>(static_cast<const QWidget*>(control));
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }

    // The window itself holds the keyboard focus, so that no button takes it
    // when the window is activated and no stray key can press one.
    setFocus();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tavrin::BuildBoard()
{
    for (int index = 1; index <= SlotCount; ++index) {
        const QPoint cell = GridCell(index);
        const QRect place = TwipsRect(BoardEdge + SlotPitch * cell.x(), BoardEdge + SlotPitch * cell.y(), SlotSize,
                                      SlotSize);
        auto* slot = new PictureBox(this, place, LayoutColour(IsWhiteSlot(index) ? White : SystemWindowBackground), true);
        slot->setAccessibleName(QStringLiteral("Slot %1").arg(index));
        slot->onClick = [this, index] { Tav1_Click(static_cast<qint16>(index)); };
        Tav1[static_cast<size_t>(index)] = slot;
        hinted_[slot] = [this, index] { Tav1_MouseMove(static_cast<qint16>(index)); };
    }

    const auto light = [this](const QPixmap& picture, const QString& name) {
        auto* box = new PictureBox(this, TwipsRect(3960, 240, 480, 480), LayoutColour(Teal), false);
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

    TZ = new PictureBox(this, TwipsRect(6720, 3600, 495, 495), LayoutColour(Teal), false);
    TZ->setAutoSize(true);
    TZ->setAccessibleName(QStringLiteral("Level"));
}

void Tavrin::BuildLabels()
{
    const QFont caption = LayoutFont(Face::SansSerif, 12, true);
    const QFont value = LayoutFont(Face::SansSerif, 9.75, true);
    const auto make = [this](QRect place, const QString& text, const QFont& font, quint32 colour, Caption::Align align) {
        return new Caption(this, place, text, font, LayoutColour(colour), align);
    };
    const auto valueLabel = [&](QRect place, quint32 back) {
        Caption* label = make(place, QString(), value, SystemWindowText, Caption::Align::Centre);
        label->setOpaque(LayoutColour(back));
        label->setBorder(true);
        return label;
    };

    Label6 = make(TwipsRect(5040, 165, 1335, 300), QStringLiteral("Start Time:"), caption, Black, Caption::Align::Left);
    Label1 = valueLabel(TwipsRect(5055, 480, 1815, 375), LightYellow);
    Label5 = make(TwipsRect(5040, 1005, 1305, 300), QStringLiteral("Stop Time:"), caption, Black, Caption::Align::Left);
    Label2 = valueLabel(TwipsRect(5040, 1320, 1815, 375), LightYellow);
    Label4 = make(TwipsRect(5040, 1845, 795, 300), QStringLiteral("Score:"), caption, SystemWindowText,
                  Caption::Align::Left);
    Label3 = valueLabel(TwipsRect(5055, 2160, 1815, 375), LightCyan);
    Label3->onDoubleClick = [this] { Label3_DblClick(); };
    hinted_[Label1] = [this] { Label1_MouseMove(); };
    hinted_[Label2] = [this] { Label2_MouseMove(); };
    hinted_[Label3] = [this] { Label3_MouseMove(); };

    const QFont hint = LayoutFont(Face::SansSerif, 13.5, true);
    // Hint(1), yellow, is made last so that it lies in front of its black copy.
    for (size_t i = 0; i < Hint.size(); ++i)
        Hint[i] = make(TwipsRect(HintLeft[i], HintTop[i], HintWidth, HintHeight), Hints::Welcome, hint,
                       i == 0 ? Black : Yellow, Caption::Align::Centre);
    Hint[0]->setShadow(true);
    SetHint(Hints::Welcome);

    Label7 = make(TwipsRect(480, 4560, 6375, 375), Address, value, SystemButtonText, Caption::Align::Centre);
}

void Tavrin::BuildButtons()
{
    const QFont font = LayoutFont(Face::SansSerif, 8.25, true);
    const auto button = [&](QRect place, const QString& text, void (Tavrin::*click)(), void (Tavrin::*move)()) {
        auto* command = new QPushButton(text, this);
        command->setGeometry(place);
        command->setFont(font);
        command->setAccessibleName(QString(text).remove(QLatin1Char('&')));
        // A button has the focus only when the player puts it there with Tab;
        // a click or its access key leaves the focus where it was.
        command->setFocusPolicy(Qt::TabFocus);
        connect(command, &QPushButton::clicked, this, click);
        hinted_[command] = [this, move] { (this->*move)(); };
        return command;
    };
    Command1 = button(TwipsRect(270, 3600, 1215, 375), QStringLiteral("&Restart"), &Tavrin::Command1_Click,
                      &Tavrin::Command1_MouseMove);
    Command1->setEnabled(false);
    TEASER = button(TwipsRect(2520, 3600, 1125, 375), QStringLiteral("&Tease"), &Tavrin::TEASER_Click,
                    &Tavrin::TEASER_MouseMove);
    Command2 = button(TwipsRect(5280, 3600, 1215, 375), QStringLiteral("E&xit"), &Tavrin::Command2_Click,
                      &Tavrin::Command2_MouseMove);
}

void Tavrin::Form_Load()
{
    game_.Form_Load();
}

void Tavrin::Command2_Click()
{
    runtime.EndProgram();
}

void Tavrin::SetHint(const QString& text)
{
    Hint[0]->setText(text);
    Hint[1]->setText(Hint[0]->text());
    // Both copies keep their top edge and their offset, centred on their layout
    // rectangle, so that even the longest hint stays inside the window.
    for (size_t i = 0; i < Hint.size(); ++i) {
        const int width = Hint[i]->textWidth();
        Hint[i]->setGeometry(Twips(HintLeft[i]) + (Twips(HintWidth) - width) / 2, Twips(HintTop[i]), width,
                             Twips(HintHeight));
    }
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
    if (event->type() == QEvent::MouseMove) {
        if (const auto it = hinted_.find(watched); it != hinted_.end())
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
    runtime.EndProgram();
}

void Tavrin::loadPictureStore()
{
    store_ = &forms.Load<TavStub>();
}

void Tavrin::showPicture(int slot, int picture)
{
    // The face's name goes with its picture, for the slot to read as.
    Tav1.at(static_cast<size_t>(slot))->setPicture(store_->Tav2(picture).picture(), Pictures::FaceName(picture));
}

void Tavrin::repaintSlot(int slot)
{
    Tav1.at(static_cast<size_t>(slot))->repaint();
}

void Tavrin::enableSlot(int slot, bool enabled)
{
    Tav1.at(static_cast<size_t>(slot))->setEnabled(enabled);
}

void Tavrin::setCaption(ValueLabel label, const QString& text)
{
    switch (label) {
    case ValueLabel::Label1:
        Label1->setText(text);
        break;
    case ValueLabel::Label2:
        Label2->setText(text);
        break;
    case ValueLabel::Label3:
        Label3->setText(text);
        break;
    }
}

void Tavrin::setScoreHeight(int twips)
{
    Label3->resize(Label3->width(), Twips(twips));
}

void Tavrin::showControl(Control control, bool visible)
{
    switch (control) {
    case Control::TEASER:
        // Hidden with the focus, Tease would hand it on to the next button.
        if (!visible && TEASER->hasFocus())
            setFocus();
        TEASER->setVisible(visible);
        break;
    case Control::GOL:
        GOL->setVisible(visible);
        break;
    case Control::CAU:
        CAU->setVisible(visible);
        break;
    case Control::STP:
        STP->setVisible(visible);
        break;
    }
}

void Tavrin::enableRestart()
{
    Command1->setEnabled(true);
}

void Tavrin::showLevelMarker(int marker)
{
    TZ->setPicture(store_->TS(marker).picture());
}
