// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The game's hand-over with nothing of the game: a frameless dialog of the
// title window's size for 3 s, then a window of the game window's size with
// one button and a white box where the game's first slot is; the dialog
// closes. A click on the box turns it red and enables the button, as a click
// on the first slot turns it up and enables Restart. tools/mutter-clicks.sh
// holds the game against it.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {
class Box final : public QLabel {
public:
    Box(QWidget* parent, QPushButton* button) : QLabel(parent), button_(button)
    {
        setGeometry(16, 16, 33, 33); // the game's slot 1
        setAutoFillBackground(true);
        paint(Qt::white);
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override
    {
        paint(Qt::red);
        button_->setEnabled(true);
    }

private:
    void paint(QColor colour)
    {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, colour);
        setPalette(palette);
    }
    QPushButton* button_;
};

void Centre(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}
} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    auto* title = new QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    title->setFixedSize(346, 248); // 5190 x 3720 twips
    Centre(*title);
    title->show();

    QWidget game;
    game.setWindowTitle(QStringLiteral("Tavrin"));
    game.setFixedSize(487, 330); // 7305 x 4950 twips
    auto* button = new QPushButton(QStringLiteral("Restart"), &game);
    button->setGeometry(18, 240, 81, 25);
    button->setEnabled(false);
    new Box(&game, button);
    Centre(game);
    QTimer::singleShot(3000, [&game, title] {
        game.show();
        title->hide();
        title->deleteLater();
    });
    return QApplication::exec();
}
