// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt_runtime.h"
#include "platform/raster_buffers.h"
#include "title/tavinit.h"
#include "widgets/look.h"
#include "window/forms.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

#include <csignal>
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

// The game's words in the first of the desktop's languages that it has
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as Qt reads them), or English where
// it has none. Compiled in, so found wherever the program is. Made at its
// first use: the lines printed before the application exists need it too.
QTranslator& Catalogue()
{
    static QTranslator catalogue;
    static const bool loaded
        = catalogue.load(QLocale::system(), QStringLiteral("tavrin"), QStringLiteral("_"), QStringLiteral(":/i18n"));
    (void)loaded;
    return catalogue;
}

// A line for standard error in the player's language, as the terminal's
// character set writes it; the arguments fill its %1, %2 (never a printf
// format, which a translation could get wrong).
void Say(const char* text, const QStringList& arguments = {})
{
    QString line = Catalogue().translate("main", text);
    if (line.isEmpty())
        line = QString::fromUtf8(text);
    if (arguments.size() == 1)
        line = line.arg(arguments[0]);
    else if (arguments.size() == 2)
        line = line.arg(arguments[0], arguments[1]);
    std::fputs(line.toLocal8Bit().constData(), stderr);
}

// The program as it was started, for the hint (xvfb-run build/tavrin, say).
const char* startedAs = "tavrin";

bool AskedForWayland()
{
    return qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("wayland"));
}

// Names the display that could not be opened, where one was named: a
// DISPLAY that no server answers is not the same fault as no display at all.
[[noreturn]] void NoDisplay()
{
    const char* variable = AskedForWayland() ? "WAYLAND_DISPLAY" : "DISPLAY";
    const QByteArray named = qgetenv(variable);
    if (named.isEmpty())
        //: On standard error, where the game is started with no display to
        //: show on; the next line goes on from it. Keep "tavrin:" as it is.
        Say(QT_TRANSLATE_NOOP("main", "tavrin: no display to open a window on"));
    else
        //: %1: the display's name, %2 the variable that named it (DISPLAY or WAYLAND_DISPLAY).
        Say(QT_TRANSLATE_NOOP("main", "tavrin: cannot open the display %1 (%2)"),
            {QString::fromLocal8Bit(named), QString::fromLatin1(variable)});
    //: Goes on from the line before; %1 is the program as it was started. xvfb is the name of
    //: Debian's package, which a player without xvfb-run installs: keep it as it is.
    Say(QT_TRANSLATE_NOOP("main",
                          "; start it from a desktop session, or without one as: xvfb-run %1 "
                          "(xvfb-run comes with the package xvfb)\n"),
        {QString::fromLocal8Bit(startedAs)});
    _exit(EXIT_FAILURE); // not abort(): no core dump for a missing display
}

// Qt found no plugin for the platform asked for (QT_QPA_PLATFORM=wayland
// without Qt's Wayland plugin, say): that, in Qt's words, is the reason, and
// for Wayland what to do about it.
[[noreturn]] void NoPlatformPlugin(const QString& reason)
{
    //: %1: Qt's own words, in English, for why no window could open.
    Say(QT_TRANSLATE_NOOP("main", "tavrin: %1"), {reason.simplified()});
    if (AskedForWayland())
        //: Goes on from the line before.
        Say(QT_TRANSLATE_NOOP("main", "; install qt6-wayland, or run it on X11 with QT_QPA_PLATFORM=xcb"));
    std::fputc('\n', stderr);
    _exit(EXIT_FAILURE);
}

// With no platform asked for, Qt tries Wayland where WAYLAND_DISPLAY is set
// and falls back to X11 when no compositor answers, saying so in words that
// read like a failure. Once on X11, those words give way to one line.
bool FellBackFromWayland(QList<std::pair<QtMsgType, QString>>& held)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || AskedForWayland())
        return false;
    const qsizetype before = held.size();
    held.removeIf([](const std::pair<QtMsgType, QString>& message) {
        return message.second.startsWith(QLatin1String("Failed to create wl_display"))
            || message.second.startsWith(QLatin1String("Could not load the Qt platform plugin \"wayland\""));
    });
    return held.size() != before;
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
// that is there is used as ever. "autolaunch:" asks for just that launch,
// and is taken as no address.
void NoBusLaunched()
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const bool autolaunch = address.startsWith("autolaunch:");
    if (!address.isEmpty() && !autolaunch)
        return;
    if (const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR"); !runtimeDir.isEmpty()) {
        struct stat bus = {};
        if (stat((runtimeDir + "/bus").constData(), &bus) == 0 && S_ISSOCK(bus.st_mode)) {
            if (autolaunch)
                setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtimeDir + "/bus", 1);
            return;
        }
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
    if (argv[0] && *argv[0])
        startedAs = argv[0];
    // A closed standard error (tavrin 2>&1 | head -c0) must not end the game
    // at the first warning: a write to it then fails, and that is all.
    std::signal(SIGPIPE, SIG_IGN);

    if (!DisplayNamed())
        NoDisplay();
    NoBusLaunched();
    UseRasterBuffersOnWayland();
    defaultHandler = qInstallMessageHandler(OnQtMessage);
    QApplication application(qtArgc, qtArgv);
    connecting = false;
    QCoreApplication::installTranslator(&Catalogue());
    // Qt's own words in the same language; English, Qt's source, needs none.
    InstallQtCatalogue(Catalogue().language());
    if (FellBackFromWayland(heldBack))
        //: %1: the Wayland display's name.
        Say(QT_TRANSLATE_NOOP("main", "tavrin: no Wayland compositor answers at %1; the game runs on X11\n"),
            {qEnvironmentVariable("WAYLAND_DISPLAY")});
    for (const auto& [type, message] : heldBack)
        OnQtMessage(type, QMessageLogContext(), message);
    heldBack.clear();
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVRIN_APP_ID));

    QtRuntime runtime(ButtonFont());
    Forms forms;
    forms.Load<TavInit>(forms, runtime);
    return QApplication::exec();
}
