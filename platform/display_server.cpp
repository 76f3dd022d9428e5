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
#include <vector>

namespace {
// The Wayland client library, as Qt's Wayland plugin has loaded it: the game
// looks it up rather than links it, so it needs nothing of Wayland to build,
// and nothing at all on X11. On X11 each repaint reaches the server at once.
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
        display = native ? native->nativeResourceForIntegration(QByteArrayLiteral("wl_display")) : nullptr;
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

// On X11 the title is the window's _NET_WM_NAME; without it a window
// manager reads WM_NAME, which Qt leaves empty. libxcb too is looked up as Qt's
// X11 plugin has loaded it.
void ClearX11Title(QWidget& window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    void* library = connection ? dlopen("libxcb.so.1", RTLD_NOLOAD | RTLD_LAZY) : nullptr;
    if (!library)
        return;
    const auto internAtom = reinterpret_cast<decltype(&xcb_intern_atom)>(dlsym(library, "xcb_intern_atom"));
    const auto internAtomReply
        = reinterpret_cast<decltype(&xcb_intern_atom_reply)>(dlsym(library, "xcb_intern_atom_reply"));
    const auto deleteProperty = reinterpret_cast<decltype(&xcb_delete_property)>(dlsym(library, "xcb_delete_property"));
    const auto flush = reinterpret_cast<decltype(&xcb_flush)>(dlsym(library, "xcb_flush"));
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

// Once the compositor has shown a window's last frame it lets the window draw
// again, and Qt delivers the update request asked for meanwhile.
class FrameWatch final : public QObject {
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
    if (!TheWayland().flush)
        return; // an X server draws what it is sent at once
    FrameWatch frames;
    QTimer bound;
    bound.setSingleShot(true);
    bound.start(LongestFrameWaitMilliseconds);
    while (!frames.Done() && bound.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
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
