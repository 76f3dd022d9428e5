#include "runtime/form.h"
#include "runtime/qt_runtime.h"
#include "store/pictures.h"
#include "title/tavinit.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {
QtMessageHandler defaultHandler = nullptr;

// Without a display Qt would abort with a core dump; say so in one line instead.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && (message.contains(QStringLiteral("display")) || message.contains(QStringLiteral("platform plugin")))) {
        std::fputs("tavrin: no display to open a window on; start it from a desktop session, "
                   "or without one as: xvfb-run tavrin\n",
                   stderr);
        _exit(EXIT_FAILURE);
    }
    if (defaultHandler)
        defaultHandler(type, context, message);
}
} // namespace

int main(int argc, char** argv)
{
    // The game takes no command line: Qt sees only the program's name.
    (void)argc;
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};

    defaultHandler = qInstallMessageHandler(OnQtMessage);
    QApplication application(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setWindowIcon(QIcon(Pictures::ApplicationIcon()));

    QtRuntime runtime;
    Forms forms(runtime);
    forms.Load<TavInit>();
    return QApplication::exec();
}
