// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The floors the game is measured against: bare Qt windows with the same
// kinds of things on them as the game's, and nothing of the game.
//
//   bare_window          the title window's size and frame, teal, centred,
//                        with what the title window draws in its first
//                        frame: six bold words, and two small pictures in
//                        boxes with a one-pixel border
//   bare_window --board  the game window's size, teal, centred, with its
//                        kinds of controls: 42 white boxes with a border in
//                        the board's grid, labels and three push buttons; a
//                        box shows a picture when the mouse button is
//                        released over it, as a slot turns up
//
// On Wayland a floor draws as the game does, into shared memory through the
// game's own buffer integration, with no GL loaded: the ratio then compares
// like with like.
#include "app.xpm"
#include "face01.xpm"
#include "platform/raster_buffers.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <cstring>

namespace {

constexpr int Twips(int twips)
{
    return (twips + 7) / 15;
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

void Paint(QWidget& widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

QLabel* Box(QWidget* window, const QRect& place, const QColor& back)
{
    auto* box = new QLabel(window);
    box->setGeometry(place);
    box->setFrameShape(QFrame::Box);
    box->setLineWidth(1);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setAutoFillBackground(true);
    Paint(*box, QPalette::Window, back);
    Paint(*box, QPalette::WindowText, Qt::black);
    return box;
}

// A box that shows its picture on the release of the mouse button.
class Slot final : public QLabel {
public:
    explicit Slot(QWidget* window) : QLabel(window) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            setPixmap(QPixmap(face01));
    }
};

void Title(QWidget& window)
{
    window.setFixedSize(Twips(5190), Twips(3720));
    QFont bold;
    bold.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    bold.setStyleHint(QFont::SansSerif);
    bold.setPixelSize(32); // 24 points at 96 dots per inch
    bold.setBold(true);
    const struct {
        int top;
        const char* text;
        QColor colour;
    } words[] = {{780, "Tavrin", Qt::lightGray}, {1530, "Match", Qt::lightGray}, {2250, "Game", Qt::lightGray},
                 {750, "Tavrin", Qt::yellow},    {1500, "Match", Qt::red},       {2220, "Game", Qt::yellow}};
    for (const auto& word : words) {
        auto* label = new QLabel(QString::fromLatin1(word.text), &window);
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(TwipsRect(1515, word.top, 2250, 630));
        Paint(*label, QPalette::WindowText, word.colour);
    }
    for (const int left : {480, 4200})
        Box(&window, TwipsRect(left, 1560, 510, 510), QColor(0, 192, 192))->setPixmap(QPixmap(app));
}

void Board(QWidget& window)
{
    window.setFixedSize(Twips(7305), Twips(4950));
    for (int slot = 0; slot < 42; ++slot) {
        auto* box = new Slot(&window);
        box->setGeometry(TwipsRect(240 + 480 * (slot % 7), 240 + 480 * (slot / 7), 495, 495));
        box->setFrameShape(QFrame::Box);
        box->setLineWidth(1);
        box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        box->setAutoFillBackground(true);
        Paint(*box, QPalette::Window, Qt::white);
        Paint(*box, QPalette::WindowText, Qt::black);
    }
    const struct {
        QRect place;
        const char* text;
    } labels[] = {{TwipsRect(5040, 165, 1335, 300), "Start Time:"},
                  {TwipsRect(5040, 1005, 1305, 300), "Stop Time:"},
                  {TwipsRect(5040, 1845, 795, 300), "Score:"},
                  {TwipsRect(480, 4560, 6375, 375), "https://tavrin.example.org/"}};
    for (const auto& label : labels)
        (new QLabel(QString::fromLatin1(label.text), &window))->setGeometry(label.place);
    for (const int top : {480, 1320, 2160})
        Box(&window, TwipsRect(5055, top, 1815, 375), Qt::black);
    const struct {
        int left;
        int width;
        const char* text;
    } buttons[] = {{480, 1215, "&Restart"}, {2520, 1125, "&Tease"}, {5280, 1215, "E&xit"}};
    for (const auto& button : buttons)
        (new QPushButton(QString::fromLatin1(button.text), &window))
            ->setGeometry(TwipsRect(button.left, 3600, button.width, 375));
}

} // namespace

int main(int argc, char** argv)
{
    UseRasterBuffersOnWayland();
    QApplication application(argc, argv);
    const bool board = argc > 1 && std::strcmp(argv[1], "--board") == 0;
    QWidget window(nullptr, board ? Qt::Window : Qt::Dialog | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Bare"));
    Paint(window, QPalette::Window, QColor(0, 128, 128));
    window.setAutoFillBackground(true);
    if (board)
        Board(window);
    else
        Title(window);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
