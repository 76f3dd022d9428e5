// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The display stack a test runs on (tests/e2e/stack.sh starts it), as the
// test reaches it. Input always goes in through xdotool on the Xvfb and
// pictures always come from the Xvfb's whole screen; on Wayland the
// compositor passes both on. What differs is how a window is found: on X11
// the display server names a process's windows and where they are; on
// Wayland only the compositor knows, so a window is found by its pixels.

#include "pixels.h"

#include <QDebug>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>

#include <optional>

namespace display {

enum class Kind { X11, X11WithWindowManager, Wayland };

inline std::optional<Kind> KindNamed(const QString& name)
{
    if (name == QLatin1String("x11"))
        return Kind::X11;
    if (name == QLatin1String("x11-wm"))
        return Kind::X11WithWindowManager;
    if (name == QLatin1String("wayland"))
        return Kind::Wayland;
    return std::nullopt;
}

inline QByteArray Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000)) {
        qWarning() << program << arguments << "did not finish";
        process.kill();
        process.waitForFinished();
    }
    return process.readAllStandardOutput();
}

inline QStringList Lines(const QByteArray& output)
{
    return QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

inline QByteArray Xdotool(const QStringList& arguments)
{
    return Run(QStringLiteral("xdotool"), arguments);
}

// A window's client area on the screen; id is the X window, empty on Wayland.
struct Window {
    QString id;
    QRect client;
    bool operator==(const Window&) const = default;
};

class DisplayStack {
public:
    explicit DisplayStack(Kind kind) : kind_(kind)
    {
        if (kind_ == Kind::Wayland)
            compositor_ = Lines(Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--class"), QStringLiteral("^Weston Compositor$")}))
                              .value(0);
    }

    Kind kind() const { return kind_; }
    bool OnWayland() const { return kind_ == Kind::Wayland; }
    // Only X11 lets a program place its own windows.
    bool ProgramPlacesWindows() const { return kind_ != Kind::Wayland; }
    bool HasWindowManager() const { return kind_ == Kind::X11WithWindowManager; }
    // On Wayland the compositor reads no window names out to the test.
    bool NamesWindows() const { return kind_ != Kind::Wayland; }

    QSize ScreenSize() const
    {
        const QStringList size
            = QString::fromUtf8(Xdotool({QStringLiteral("getdisplaygeometry")})).split(QLatin1Char(' '));
        return size.size() == 2 ? QSize(size[0].toInt(), size[1].trimmed().toInt()) : QSize();
    }

    // The whole screen, as the player sees it.
    static QImage Grab()
    {
        const QByteArray png = Run(QStringLiteral("import"),
                                   {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
        return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    }

    // The visible windows of a process with a client area of the size given.
    QList<Window> WindowsOf(qint64 pid, const QSize& size) const
    {
        QList<Window> found;
        if (OnWayland()) {
            for (const QRect& client : pixels::SurfacesOf(Grab(), size, pixels::Teal))
                found.append({QString(), client});
            return found;
        }
        for (const QString& id : Lines(Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                QStringLiteral("--pid"), QString::number(pid)}))) {
            const QRect client = ClientArea(id);
            if (client.size() == size)
                found.append({id, client});
        }
        return found;
    }

    // Visible X windows with the name given; none can be seen on Wayland.
    static QStringList WindowsNamed(const QString& name)
    {
        return Lines(Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                              QLatin1Char('^') + name + QLatin1Char('$')}));
    }

    static QString NameOf(const Window& window)
    {
        return QString::fromUtf8(Xdotool({QStringLiteral("getwindowname"), window.id})).trimmed();
    }

    // The pointer stays where it clicked: moving it on would send the game
    // events, and on Wayland any event wakes the toolkit's reader of the
    // connection, which then sends on what the game drew.
    static void Click(const QPoint& at)
    {
        Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                 QStringLiteral("1")});
    }

    // Keys for the window given (an X window id), or on Wayland for the
    // compositor, which hands them to the window that has its focus.
    void PressKeys(const QString& window, const QString& keys) const
    {
        const QString target = OnWayland() ? compositor_ : window;
        if (!target.isEmpty())
            Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), target});
        Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
    }

    // Absolute position, not xdotool's, which counts a window manager's
    // frame twice.
    static QRect ClientArea(const QString& id)
    {
        QHash<QString, int> values;
        for (const QString& line : Lines(Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}))) {
            const int colon = line.indexOf(QLatin1Char(':'));
            if (colon > 0)
                values[line.left(colon).trimmed()] = line.mid(colon + 1).trimmed().toInt();
        }
        return QRect(values.value(QStringLiteral("Absolute upper-left X")),
                     values.value(QStringLiteral("Absolute upper-left Y")), values.value(QStringLiteral("Width")),
                     values.value(QStringLiteral("Height")));
    }

private:
    Kind kind_;
    QString compositor_; // Weston's window on the Xvfb
};

} // namespace display
