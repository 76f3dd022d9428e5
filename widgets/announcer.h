// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>

class Notice;

// Tells a screen reader what has just happened, which no control of the
// window could: a status bar of no size with two notifications, each line
// put into one of them in turn and pointed out to assistive technology as
// the object of attention. A screen reader speaks the object it is pointed
// to (a notification in a status bar by its words alone), and, as its point
// of regard has moved, reads the window afresh for its next review: a review
// begun while faces were up does not go on naming them once they are down.
// Its "where am I" says the last line again. The keyboard focus stays where
// it is.
//
// What one handler says goes out as one line, once the handler has returned
// to the event loop (or at flush()): a screen reader cuts short what it is
// saying for each new line, so two lines in a row would lose the first.
// While another window of the program is in front (a message box), the line
// waits until it is gone.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* window);

    void say(const QString& line);
    // Says at once what has been said since the last line went out.
    void flush();

    // The last line that went out.
    QString lastLine() const;

private:
    bool otherWindowInFront() const;

    // In turn: pointed to, the other one is a move of attention however
    // many lines come in a row.
    std::array<Notice*, 2> notices_{};
    size_t current_ = 0;
    QString pending_;
    bool queued_ = false;
    bool waiting_ = false; // held back while another window was in front
    QTimer held_;          // lets a held line go, or tries again
};
