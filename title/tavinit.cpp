// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "title/tavinit.h"

#include "runtime/runtime.h"
#include "store/pictures.h"
#include "widgets/look.h"
#include "window/tavrin.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <functional>
#include <utility>

namespace {
using namespace Colour;

// A text of a table in the player's language.
QString Translated(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("TavInit", text, disambiguation);
}

// A title word: its English and what tells it apart from the same English
// elsewhere, both for the translation's lookup.
struct TitleWord {
    const char* text;
    const char* disambiguation;
};
//: The title's three words, one under another in large letters, read
//: together as the game's name: "Tavrin", "Match", "Game". One short word each.
//: Room: 150 px each in large letters, about 7 characters.
constexpr TitleWord FirstWord = QT_TRANSLATE_NOOP3("TavInit", "Tavrin", "title, first word");
//: The title's second word, under "Tavrin" (see the first word). Room: 150 px.
constexpr TitleWord SecondWord = QT_TRANSLATE_NOOP3("TavInit", "Match", "title, second word");
//: The title's third word, under the second. Room: 150 px.
constexpr TitleWord ThirdWord = QT_TRANSLATE_NOOP3("TavInit", "Game", "title, third word");

struct Word {
    int top;
    int height;
    TitleWord text;
    quint32 colour;
};
// Label1(0..5): the coloured words, then their silver shadows 30 twips lower.
constexpr Word Words[] = {
    {750, 630, FirstWord, Yellow}, {1500, 615, SecondWord, Red},    {2220, 645, ThirdWord, Yellow},
    {780, 630, FirstWord, Silver}, {1530, 615, SecondWord, Silver}, {2250, 645, ThirdWord, Silver},
};
// Back to front, so that each word is drawn over those after it.
constexpr size_t BackToFront[] = {5, 4, 3, 0, 1, 2};

// Runs once the window's first frame is on the screen, which is when the
// player sees the window.
class OnFirstFrame final : public QObject {
    Q_OBJECT

public:
    OnFirstFrame(QWidget* window, Runtime& runtime, std::function<void()> then)
        : QObject(window), window_(window), runtime_(runtime), then_(std::move(then))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so that the frame being painted is sent first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    runtime_.WhenShown(*window_, std::move(then_));
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* window_;
    Runtime& runtime_;
    std::function<void()> then_;
};
// The program's icon, which every window without one of its own shows, this
// one among them. Sent to the display server at every size up to 256
// pixels, it costs a few milliseconds that the first frame need not wait for.
void GiveTheProgramItsIcon()
{
    static bool given = false;
    if (!std::exchange(given, true))
        QApplication::setWindowIcon(Pictures::WindowIcon());
}
} // namespace

TavInit::TavInit(Forms& forms, Runtime& runtime) : forms_(forms), runtime_(runtime)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // It reads as what it shows, its three words, not as a second game window.
    //: The title window as a screen reader names it: its three words in a line.
    setAccessibleName(QCoreApplication::translate("TavInit", "Tavrin Match Game"));
    setFixedSize(Twips(5190), Twips(3720));
    setSurface(Teal);
    new OnFirstFrame(this, runtime_, [this] { FirstFrameShown(); });

    //: The credit line under the title; "&&" shows as one "&". Room: 346 px,
    //: about 50 characters.
    Label2 = new Caption(this, TwipsRect(0, 3000, 5190, 300),
                         QCoreApplication::translate("TavInit", "Drawn && written by the Tavrin team, 2026"),
                         LayoutFont(Typeface::Serif, 9.75, Weight::Bold, Slant::Italic), LayoutColour(White),
                         Caption::Align::Centre);
    // A speech server says "&" as its name, or not at all: the line is heard
    // with the word.
    //: The credit line as a screen reader says it: the same, with your word
    //: for "and" in place of the "&". Commas and full stops only.
    Label2->setAccessibleName(QCoreApplication::translate("TavInit", "Drawn and written by the Tavrin team, 2026"));
    Label2->hide();

    const QFont title = LayoutFont(Typeface::SansSerif, 24, Weight::Bold);
    for (size_t i : BackToFront) {
        const Word& word = Words[i];
        Label1[i] = new Caption(this, TwipsRect(1515, word.top, 2250, word.height),
                                Translated(word.text.text, word.text.disambiguation), title, LayoutColour(word.colour),
                                Caption::Align::Centre);
        Label1[i]->setShadow(i >= 3);
    }

    const auto icon = [this](int left) {
        auto* box
            = new PictureBox(this, TwipsRect(left, 1560, 510, 510), LayoutColour(IconBack), PictureBox::Border::Line);
        box->setPicture(Pictures::ApplicationIcon());
        box->setCursor(Qt::ArrowCursor);
        //: An icon of the title window, as a screen reader names it.
        box->setAccessibleName(QCoreApplication::translate("TavInit", "Tavrin", "icon"));
        //: What a click on either icon of the title window does.
        box->setAccessibleDescription(QCoreApplication::translate("TavInit", "Click to start the game at once"));
        return box;
    };
    Picture1 = icon(480);
    connect(Picture1, &PictureBox::clicked, this, &TavInit::Picture1_Click);
    Picture2 = icon(4200);
    connect(Picture2, &PictureBox::clicked, this, &TavInit::Picture2_Click);

    news = new Announcer(this);

    // Precise: a coarse timer may fire 5 % early or late, 150 ms at 3 seconds.
    // Both start with the first frame on the screen (FirstFrameShown).
    Timer1 = new QTimer(this);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &TavInit::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setTimerType(Qt::PreciseTimer);
    Timer2->setInterval(1200);
    connect(Timer2, &QTimer::timeout, this, &TavInit::Timer2_Timer);

    centreOnScreen();
}

void TavInit::Form_Load()
{
    forms_.Show<TavInit>(forms_, runtime_);
    // No title, not the application's name that Qt would send instead.
    runtime_.ClearTitle(*this);
}

// Counted from load, the credit line and the colour switch would come early
// by the whole time from load to the first frame: fonts, the display
// server's round trips, the compositor's first frame.
void TavInit::FirstFrameShown()
{
    GiveTheProgramItsIcon();
    // A click on an icon may have handed over before the frame was confirmed.
    if (!isVisible())
        return;
    Timer1->start();
    Timer2->start();
    // Loading the pointer theme's animated busy cursor takes a few
    // milliseconds that the first frame need not wait for.
    setCursor(Qt::WaitCursor);
}

void TavInit::Timer2_Timer()
{
    // Said once, as it first shows.
    if (Label2->isHidden())
        news->say(Label2->accessibleName());
    Label2->show();
}

void TavInit::Timer1_Timer()
{
    const QPointer<TavInit> self(this);
    ColourSwitch();
    // A click waiting on an icon may have handed over inside the switch.
    if (self)
        HandOver();
}

void TavInit::Picture1_Click()
{
    HandOver();
}

void TavInit::Picture2_Click()
{
    HandOver();
}

void TavInit::ColourSwitch()
{
    setSurface(Black);
    Label2->setTextColour(LayoutColour(Yellow));
    for (size_t i = 0; i <= 2; ++i)
        Label1[i]->setTextColour(LayoutColour(Cyan));
    // The new colours reach the screen before the game window starts loading.
    runtime_.PumpEvents(0);
}

void TavInit::HandOver()
{
    GiveTheProgramItsIcon(); // for the message box, should no frame have shown yet
    // Showing the game window loads it the first time, and its load deals;
    // a second hand-over finds it loaded and this window already gone.
    forms_.Show<Tavrin>(forms_, runtime_);
    forms_.Unload<TavInit>();
}

// moc's code for the QObject classes declared in this file.
#include "tavinit.moc"
