// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt_runtime.h"
#include "store/pictures.h"
#include "title/tavinit.h"
#include "widgets/look.h"
#include "window/forms.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QtMessageHandler defaultHandler = nullptr;
// While the application connects to the display, Qt's own messages wait here:
// if it cannot connect they would only repeat, in Qt's words, the one line below.
bool connecting = true;
QList<std::pair<QtMsgType, QString>> heldBack;

[[noreturn]] void NoDisplay()
{
    std::fputs("tavrin: no display to open a window on; start it from a desktop session, "
               "or without one as: xvfb-run tavrin\n",
               stderr);
    _exit(EXIT_FAILURE); // not abort(): no core dump for a missing display
}

// Qt found no plugin for the platform asked for (QT_QPA_PLATFORM=wayland
// without Qt's Wayland plugin, say): that, in Qt's words, is the reason.
[[noreturn]] void NoPlatformPlugin(const QString& reason)
{
    std::fprintf(stderr, "tavrin: %s\n", qPrintable(reason.simplified()));
    _exit(EXIT_FAILURE);
}

// Set by NoGlOnWayland: Qt's Wayland plugin then says that it found no such
// buffer integration, which is what was meant.
bool bufferIntegrationDeclined = false;

bool DeclinedBufferIntegration(const QMessageLogContext& context, const QString& message)
{
    return bufferIntegrationDeclined && context.category && std::strcmp(context.category, "qt.qpa.wayland") == 0
        && (message.startsWith(QLatin1String("Failed to load client buffer integration"))
            || message.startsWith(QLatin1String("Available client buffer integrations")));
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (DeclinedBufferIntegration(context, message))
        return;
    if (connecting) {
        if (type == QtFatalMsg) {
            for (const auto& [heldType, held] : heldBack)
                if (held.startsWith(QLatin1String("Could not find the Qt platform plugin")))
                    NoPlatformPlugin(held);
            NoDisplay();
        }
        heldBack.append({type, message});
        return;
    }
    if (defaultHandler)
        defaultHandler(type, context, message);
}

// Without a session bus, the first use of D-Bus (Qt's accessibility bridge)
// would have libdbus launch a bus daemon of its own, which outlives the game.
// An address that names no transport keeps it from trying; a session bus
// that is there is used as ever.
void NoBusLaunched()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    if (const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR"); !runtimeDir.isEmpty()) {
        struct stat bus {};
        if (stat((runtimeDir + "/bus").constData(), &bus) == 0 && S_ISSOCK(bus.st_mode))
            return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

// Every window of the game is drawn by Qt's raster engine into shared
// memory. On Wayland, Qt would still load its EGL buffer integration, and
// with it Mesa and LLVM, some 50 MB, for nothing; a buffer integration that
// names none keeps it from that. The user's own choice stands.
void NoGlOnWayland()
{
    if (qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"))
        return;
    setenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none", 1);
    bufferIntegrationDeclined = true;
}

bool DisplayNamed()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}
} // namespace

int main(int argc, char** argv)
{
    // The game takes no command line: Qt sees only the program's name.
    (void)argc;
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};

    if (!DisplayNamed())
        NoDisplay();
    NoBusLaunched();
    NoGlOnWayland();
    defaultHandler = qInstallMessageHandler(OnQtMessage);
    QApplication application(qtArgc, qtArgv);
    connecting = false;
    for (const auto& [type, message] : heldBack)
        OnQtMessage(type, QMessageLogContext(), message);
    heldBack.clear();
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVRIN_APP_ID));
    QApplication::setWindowIcon(Pictures::WindowIcon());

    QtRuntime runtime(ButtonFont());
    Forms forms(runtime);
    forms.Load<TavInit>();
    return QApplication::exec();
}
