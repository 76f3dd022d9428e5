// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt_runtime.h"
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

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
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
    defaultHandler = qInstallMessageHandler(OnQtMessage);
    QApplication application(qtArgc, qtArgv);
    connecting = false;
    for (const auto& [type, message] : heldBack)
        OnQtMessage(type, QMessageLogContext(), message);
    heldBack.clear();
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVRIN_APP_ID));

    QtRuntime runtime(ButtonFont());
    Forms forms(runtime);
    forms.Load<TavInit>();
    return QApplication::exec();
}
