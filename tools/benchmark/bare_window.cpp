// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The floor the game's start-up is measured against: a bare Qt window of the
// title window's size and frame, teal, centred, with the same kinds of things
// on it that the title window draws at once, bold text in the same face and
// size, and one push button, and nothing of the game.
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(346, 248); // 5190 x 3720 twips
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 128));
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    QFont bold;
    bold.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    bold.setStyleHint(QFont::SansSerif);
    bold.setPixelSize(32); // 24 points at 96 dots per inch
    bold.setBold(true);
    QLabel label(QStringLiteral("Tavrin"), &window);
    label.setFont(bold);
    label.setAlignment(Qt::AlignCenter);
    label.setGeometry(101, 50, 150, 42);
    QPushButton button(QStringLiteral("OK"), &window);
    button.setGeometry(136, 150, 75, 25);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
