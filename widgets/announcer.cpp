// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/announcer.h"

#include <QAccessible>
#include <QApplication>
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
    for (Notice*& notice : notices_)
        notice = new Notice(this);
    // A line held back while another window was in front goes out once this
    // one is active again, a moment later, so that what its activation tells
    // (the window, its focus) goes first: a screen reader drops a line
    // pointed out just before the focus moves. Where nothing makes a window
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

void Announcer::flush()
{
    queued_ = false;
    if (pending_.isEmpty())
        return;
    // While a message box of the program is in front, a screen reader reads
    // it: a line pointed out then would take its place. It waits.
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
    current_ = (current_ + 1) % notices_.size();
    Notice* notice = notices_[current_];
    // Renamed while it is not the object of attention, which a screen
    // reader leaves unsaid; said once it is pointed to.
    notice->setAccessibleName(std::exchange(pending_, QString()));
    if (QAccessible::isActive() && isVisible()) {
        QAccessibleEvent attention(notice, QAccessible::Focus);
        QAccessible::updateAccessibility(&attention);
    }
}

QString Announcer::lastLine() const
{
    return notices_[current_]->accessibleName();
}

#include "announcer.moc"
