// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMetaObject>
#include <QWindow>

#include <utility>

namespace {
constexpr int AfterActivation = 200; // milliseconds
constexpr int RetryHeld = 1000;
} // namespace

// One line, as assistive technology reads it: a notification.
class Notice final : public QWidget {
    Q_OBJECT

public:
    explicit Notice(QWidget* parent) : QWidget(parent)
    {
        setGeometry(0, 0, 0, 0);
        setFocusPolicy(Qt::NoFocus);
    }
};

Announcer::Announcer(QWidget* owner) : QWidget(owner)
{
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The words are a label in the notification rather than its name: a
    // screen reader says a notification's labels, and keeps them to be
    // said again on request.
    for (size_t i = 0; i < notices_.size(); ++i) {
        notices_[i] = new Notice(this);
        words_[i] = new QLabel(notices_[i]);
        words_[i]->setGeometry(0, 0, 0, 0);
        notices_[i]->hide();
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The window makes the announcements: a status bar of no size would only
    // be one more item in a screen reader's review of the window.
    hide();
#endif
    // A line held back while another window was in front goes out once this
    // one is active again, a moment later, so that what its activation tells
    // (the window, its focus) goes first: a screen reader drops a line
    // said just before the focus moves. Where nothing makes a window
    // active, it tries again each second.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
        if (!pending_.isEmpty() && focused && focused == window()->windowHandle())
            held_.start(AfterActivation);
    });
    held_.setSingleShot(true);
    connect(&held_, &QTimer::timeout, this, &Announcer::flush);
}

bool Announcer::otherWindowInFront() const
{
    // A message box is in front from its show on, before it is active.
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal->window() != window())
        return true;
    const QWidget* active = QApplication::activeWindow();
    return active && active != window();
}

void Announcer::say(const QString& line)
{
    if (line.isEmpty())
        return;
    if (!pending_.isEmpty())
        pending_ += QLatin1Char(' ');
    pending_ += line;
    if (!queued_) {
        queued_ = true;
        QMetaObject::invokeMethod(this, &Announcer::flush, Qt::QueuedConnection);
    }
}

QString Announcer::takePending()
{
    waiting_ = false;
    held_.stop();
    return std::exchange(pending_, QString());
}

void Announcer::flush()
{
    queued_ = false;
    if (pending_.isEmpty())
        return;
    // While a message box of the program is in front, a screen reader reads
    // it: a line said then would cut it short. It waits.
    if (otherWindowInFront()) {
        waiting_ = true;
        held_.start(RetryHeld);
        return;
    }
    // Once held back, only the timer lets it go: when the other window has
    // just gone, this one is not active yet.
    if (waiting_ && held_.isActive())
        return;
    waiting_ = false;
    held_.stop();
    const QString line = std::exchange(pending_, QString());
    current_ = (current_ + 1) % notices_.size();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    words_[current_]->setText(line);
    if (QAccessible::isActive() && window()->isVisible()) {
        QAccessibleAnnouncementEvent announcement(window(), line);
        QAccessible::updateAccessibility(&announcement);
    }
#else
    // Qt 6.7 and older have no announcement: the notification shows anew.
    // This branch goes once 6.8 is the oldest Qt built for.
    notices_[current_]->hide();
    words_[current_]->setText(line);
    notices_[current_]->show();
#endif
}

void Announcer::forget()
{
    takePending();
    for (size_t i = 0; i < notices_.size(); ++i) {
        notices_[i]->hide();
        words_[i]->clear();
    }
}

QString Announcer::lastLine() const
{
    return words_[current_]->text();
}

#include "announcer.moc"
