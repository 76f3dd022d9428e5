// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display_server.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <utility>
#include <vector>

namespace {
// The Wayland client library, as Qt's Wayland plugin has loaded it: the game
// looks it up rather than links it, so it needs nothing of Wayland to build,
// and nothing at all on X11. On X11 each repaint reaches the server at once.
// The connection comes through QNativeInterface's Wayland interface (X11's,
// used below, is public too). The window's toplevel has no public interface
// in any Qt, and comes through Qt's private platform API, which may change
// with any Qt build: the Debian package depends on the exact one it was
// built against (debian/rules).
struct Wayland {
    int (*flush)(void* display) = nullptr;
    void* (*marshalFlags)(void* proxy, std::uint32_t opcode, const void* interface, std::uint32_t version,
                          std::uint32_t flags, ...)
        = nullptr;
    std::uint32_t (*version)(void* proxy) = nullptr;
    void* display = nullptr;
    QPlatformNativeInterface* native = nullptr;

    Wayland()
    {
        if (QGuiApplication::platformName() != QLatin1String("wayland"))
            return;
        native = QGuiApplication::platformNativeInterface();
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
        display = wayland ? wayland->display() : nullptr;
#else // Qt 6.4 has no public interface to the connection; this goes with it
        display = native ? native->nativeResourceForIntegration(QByteArrayLiteral("wl_display")) : nullptr;
#endif
        void* library = display ? dlopen("libwayland-client.so.0", RTLD_NOLOAD | RTLD_LAZY) : nullptr;
        if (!library)
            return;
        flush = reinterpret_cast<decltype(flush)>(dlsym(library, "wl_display_flush"));
        marshalFlags = reinterpret_cast<decltype(marshalFlags)>(dlsym(library, "wl_proxy_marshal_flags"));
        version = reinterpret_cast<decltype(version)>(dlsym(library, "wl_proxy_get_version"));
    }
};

const Wayland& TheWayland()
{
    static const Wayland wayland; // one platform, one connection, for the whole run
    return wayland;
}

constexpr std::uint32_t SetTitleRequest = 2; // xdg_toplevel.set_title

// libxcb as Qt's X11 plugin has loaded it, and the plugin's connection.
struct X11 {
    xcb_connection_t* connection = nullptr;
    void* library = nullptr;

    X11()
    {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        connection = x11 ? x11->connection() : nullptr;
        library = connection ? dlopen("libxcb.so.1", RTLD_NOLOAD | RTLD_LAZY) : nullptr;
    }
    template <class F> F* Find(const char* name) const
    {
        return library ? reinterpret_cast<F*>(dlsym(library, name)) : nullptr;
    }
};

// A round trip: the server answers only once it has carried out every
// request sent before, the window's pixels among them.
bool SyncX11()
{
    const X11 x11;
    const auto ask = x11.Find<decltype(xcb_get_input_focus)>("xcb_get_input_focus");
    const auto answer = x11.Find<decltype(xcb_get_input_focus_reply)>("xcb_get_input_focus_reply");
    if (!ask || !answer)
        return false;
    std::free(answer(x11.connection, ask(x11.connection), nullptr));
    return true;
}

// On X11 the title is the window's _NET_WM_NAME; without it a window
// manager reads WM_NAME, which Qt leaves empty. libxcb too is looked up as Qt's
// X11 plugin has loaded it.
void ClearX11Title(QWidget& window)
{
    const X11 x11;
    xcb_connection_t* connection = x11.connection;
    const auto internAtom = x11.Find<decltype(xcb_intern_atom)>("xcb_intern_atom");
    const auto internAtomReply = x11.Find<decltype(xcb_intern_atom_reply)>("xcb_intern_atom_reply");
    const auto deleteProperty = x11.Find<decltype(xcb_delete_property)>("xcb_delete_property");
    const auto flush = x11.Find<decltype(xcb_flush)>("xcb_flush");
    if (!internAtom || !internAtomReply || !deleteProperty || !flush)
        return;
    static constexpr char name[] = "_NET_WM_NAME";
    xcb_intern_atom_reply_t* atom
        = internAtomReply(connection, internAtom(connection, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return;
    deleteProperty(connection, static_cast<xcb_window_t>(window.winId()), atom->atom);
    flush(connection);
    std::free(atom);
}
constexpr int LongestFrameWaitMilliseconds = 100;
// A compositor may keep a new window off the screen for a while; one that
// never shows it must not hold up what waits for it for good.
constexpr int LongestFirstShowMilliseconds = 1000;

// Waits for the compositor's next frame callback for the window: it comes
// once the frames the window has sent are on the screen, and Qt turns it
// into the update request asked for meanwhile. A child of the window, so
// that it goes with it.
class ShownWatch final : public QObject {
    Q_OBJECT

public:
    ShownWatch(QWindow& window, std::function<void()> shown) : QObject(&window), shown_(std::move(shown))
    {
        window.installEventFilter(this);
        window.requestUpdate();
        bound_.setSingleShot(true);
        connect(&bound_, &QTimer::timeout, this, &ShownWatch::Shown);
        bound_.start(LongestFirstShowMilliseconds);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            Shown();
        return false;
    }

private:
    void Shown()
    {
        if (!shown_)
            return;
        parent()->removeEventFilter(this);
        bound_.stop();
        deleteLater();
        std::exchange(shown_, nullptr)();
    }

    std::function<void()> shown_;
    QTimer bound_;
};

// Once the compositor has shown a window's last frame it lets the window draw
// again, and Qt delivers the update request asked for meanwhile.
class FrameWatch final : public QObject {
    Q_OBJECT

public:
    FrameWatch()
    {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->isVisible() || !window->handle())
                continue;
            waiting_.emplace_back(window);
            window->installEventFilter(this);
            window->requestUpdate();
        }
    }
    ~FrameWatch() override
    {
        for (const QPointer<QWindow>& window : waiting_)
            if (window)
                window->removeEventFilter(this);
    }
    bool Done() const
    {
        return std::none_of(waiting_.begin(), waiting_.end(),
                            [](const QPointer<QWindow>& window) { return window && window->isVisible(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            std::erase_if(waiting_, [watched](const QPointer<QWindow>& window) { return window == watched; });
        return false;
    }

private:
    std::vector<QPointer<QWindow>> waiting_;
};
} // namespace

namespace DisplayServer {

void Flush()
{
    const Wayland& wayland = TheWayland();
    if (wayland.flush)
        wayland.flush(wayland.display);
}

void ShowDrawn()
{
    Flush();
    if (!TheWayland().flush) {
        // An X server draws what it is sent in its turn, which on a busy
        // machine may come after the next window is mapped over it; once it
        // has answered a round trip, it has drawn everything before.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            SyncX11();
        return;
    }
    FrameWatch frames;
    QTimer bound;
    bound.setSingleShot(true);
    bound.start(LongestFrameWaitMilliseconds);
    while (!frames.Done() && bound.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void WhenShown(QWidget& window, std::function<void()> shown)
{
    if (TheWayland().flush && window.windowHandle()) {
        Flush();
        new ShownWatch(*window.windowHandle(), std::move(shown));
        return;
    }
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        SyncX11();
    QMetaObject::invokeMethod(&window, std::move(shown), Qt::QueuedConnection);
}

void ClearTitle(QWidget& window)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        ClearX11Title(window);
        return;
    }
    const Wayland& wayland = TheWayland();
    if (!wayland.marshalFlags || !wayland.version || !window.windowHandle())
        return;
    void* toplevel = wayland.native->nativeResourceForWindow(QByteArrayLiteral("xdg_toplevel"), window.windowHandle());
    if (toplevel)
        wayland.marshalFlags(toplevel, SetTitleRequest, nullptr, wayland.version(toplevel), 0, "");
}

} // namespace DisplayServer

// moc's code for the QObject classes declared in this file.
#include "display_server.moc"
