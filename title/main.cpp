#include "runtime/form.h"
#include "runtime/qt_runtime.h"
#include "store/pictures.h"
#include "title/tavinit.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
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

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (connecting) {
        if (type == QtFatalMsg)
            NoDisplay();
        heldBack.append({type, message});
        return;
    }
    if (defaultHandler)
        defaultHandler(type, context, message);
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
    defaultHandler = qInstallMessageHandler(OnQtMessage);
    QApplication application(qtArgc, qtArgv);
    connecting = false;
    for (const auto& [type, message] : heldBack)
        OnQtMessage(type, QMessageLogContext(), message);
    heldBack.clear();
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.tavrin"));
    QApplication::setWindowIcon(Pictures::WindowIcon());

    QtRuntime runtime;
    Forms forms(runtime);
    forms.Load<TavInit>();
    return QApplication::exec();
}
