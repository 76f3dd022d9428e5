// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>

class QLabel;

// Tells a screen reader what has just happened, which no control of the
// window could, and leaves its point of regard where it is: the keyboard
// focus, what the screen reader says is focused, and where its review of the
// window stands are all untouched.
//
// Where Qt has them (6.8 on), each line is an announcement of the window's,
// the standard way. Before that, a status bar of no size holds a
// notification that shows each line as it comes: a screen reader speaks a
// notification as it shows, whatever has the focus, and keeps it among its
// notifications.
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
    // Takes what has been said and not yet gone out, which is then not said
    // here: for whoever tells it otherwise.
    QString takePending();

    // Forgets every line, gone out or not: none is left for a screen reader
    // to read again.
    void forget();

    // The last line that went out.
    QString lastLine() const;

private:
    bool otherWindowInFront() const;

    // Two notifications, each line shown in the next: a screen reader reads
    // a notification's words some time after it shows, and a line that
    // came right after would otherwise have taken their place by then.
    std::array<QWidget*, 2> notices_{};
    std::array<QLabel*, 2> words_{}; // their lines, which is what a screen reader reads of them
    size_t current_ = 0;
    QString pending_;
    bool queued_ = false;
    bool waiting_ = false; // held back while another window was in front
    QTimer held_;          // lets a held line go, or tries again
};
