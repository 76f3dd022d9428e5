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
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>

#include <cstdlib>
#include <optional>

#include <xcb/xcb.h>

namespace display {

// As tests/e2e/stack.sh names them: bare X11, X11 under Openbox, X11 under
// Mutter (which composites the windows itself), Weston, Mutter and KWin on
// Wayland; KWin with no decoration plugin, where Qt draws the frame, is KWin
// to the test.
enum class Kind { X11, X11WithWindowManager, X11Mutter, Wayland, WaylandMutter, WaylandKwin };

inline std::optional<Kind> KindNamed(const QString& name)
{
    static const std::pair<const char*, Kind> names[] = {
        {"x11", Kind::X11},
        {"x11-wm", Kind::X11WithWindowManager},
        {"x11-mutter", Kind::X11Mutter},
        {"wayland", Kind::Wayland},
        {"wayland-mutter", Kind::WaylandMutter},
        {"wayland-kwin", Kind::WaylandKwin},
        {"wayland-kwin-qt-frame", Kind::WaylandKwin},
    };
    for (const auto& [text, kind] : names)
        if (name == QLatin1String(text))
            return kind;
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

// While one lives, the X server carries out no other client's requests:
// once it has answered a round trip, it has finished every drawing it began
// and starts no new one.
class ServerHeld {
public:
    ServerHeld()
    {
        static xcb_connection_t* const connection = [] {
            xcb_connection_t* c = xcb_connect(nullptr, nullptr);
            return xcb_connection_has_error(c) ? nullptr : c;
        }();
        connection_ = connection;
        if (!connection_)
            return;
        xcb_grab_server(connection_);
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    ~ServerHeld()
    {
        if (!connection_)
            return;
        xcb_ungrab_server(connection_);
        xcb_flush(connection_);
    }
    ServerHeld(const ServerHeld&) = delete;
    ServerHeld& operator=(const ServerHeld&) = delete;

private:
    xcb_connection_t* connection_ = nullptr;
};

class DisplayStack {
public:
    explicit DisplayStack(Kind kind)
        : kind_(kind), compositor_(qEnvironmentVariable("TAVRIN_E2E_COMPOSITOR")) // the nested compositor's X window
    {
    }

    Kind kind() const { return kind_; }
    bool OnWayland() const
    {
        return kind_ == Kind::Wayland || kind_ == Kind::WaylandMutter || kind_ == Kind::WaylandKwin;
    }
    // Only X11 lets a program place its own windows.
    bool ProgramPlacesWindows() const { return !OnWayland(); }
    bool HasWindowManager() const { return kind_ == Kind::X11WithWindowManager || kind_ == Kind::X11Mutter; }
    // On Wayland the compositor reads no window names out to the test.
    bool NamesWindows() const { return !OnWayland(); }
    // Mutter and KWin draw their own pointer into the picture where the
    // pointer is over no window, and may leave it there a moment after it
    // entered one; Weston takes the clear pointer of the stack's theme.
    bool DrawsPointer() const { return kind_ == Kind::WaylandMutter || kind_ == Kind::WaylandKwin; }
    // A compositing window manager shows each window's contents on the
    // screen itself, and not always at once (Mutter on X11 may keep a new
    // window's first frame on the screen long after): what the game drew is
    // read from its window, as the X server holds it.
    bool ReadsWindowContents() const { return kind_ == Kind::X11Mutter; }

    QSize ScreenSize() const
    {
        const QStringList size
            = QString::fromUtf8(Xdotool({QStringLiteral("getdisplaygeometry")})).split(QLatin1Char(' '));
        return size.size() == 2 ? QSize(size[0].toInt(), size[1].trimmed().toInt()) : QSize();
    }

    // The whole screen, as the player sees it, or one X window's contents.
    // The screen comes from the file the Xvfb keeps it in (stack.sh), where
    // there is one: no round trip to a server that a compositor keeps busy
    // (a grab through Mutter's nested Xvfb takes over a second).
    static QImage Grab(const QString& window = QStringLiteral("root"))
    {
        if (window == QLatin1String("root"))
            if (QImage screen = ScreenFile(); !screen.isNull())
                return screen;
        const QByteArray png
            = Run(QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("png:-")});
        return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    }

    // The Xvfb's screen file (XWD: a header of big-endian words, a colour
    // table, then the pixels, 32 bits each, blue first), null without one.
    // The server draws into the file as it runs: read while it draws, a
    // picture would be half the old frame and half the new. It is read with
    // the server held, between two of its requests.
    static QImage ScreenFile()
    {
        QFile file(qEnvironmentVariable("TAVRIN_E2E_SCREEN"));
        if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
            return {};
        const ServerHeld held;
        const uchar* base = file.map(0, file.size());
        if (!base || file.size() < 100)
            return {};
        const auto word = [base](int i) {
            const uchar* p = base + 4 * i;
            return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
        };
        const int width = int(word(4)), height = int(word(5));
        const qsizetype line = word(12), start = qsizetype(word(0)) + qsizetype(word(19)) * 12;
        if (word(11) != 32 || start + line * height > file.size())
            return {};
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            const quint32* from = reinterpret_cast<const quint32*>(base + start + line * y);
            QRgb* to = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                to[x] = from[x] | 0xff000000;
        }
        return image;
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

    static void MovePointer(const QPoint& to)
    {
        Xdotool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())});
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
    QString compositor_; // the nested compositor's window on the Xvfb
};

} // namespace display
