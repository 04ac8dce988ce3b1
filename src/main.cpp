#include "shell/commandline.h"
#include "shell/fontwarmup.h"
#include "shell/mainwindow.h"
#include "shell/pictureloading.h"
#include "shell/translation.h"
#include "version.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>

namespace {

// The command line speaks through its own output; the platform's chatter
// (a missing runtime folder and such) would only confuse a script.
void quietPlatformMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

void describeApplication()
{
    QApplication::setApplicationName(QStringLiteral("Vellomat"));
    QApplication::setOrganizationName(QStringLiteral("Vellomat"));
    QApplication::setApplicationVersion(QString::fromLatin1(vello::kVellomatVersion));
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const vello::StartRequest request = vello::startRequest(arguments);

    if (request.commandLine && vello::asksForTextOnly(arguments)) {
        // A line of text needs no application, display or plugins.
        QTextStream out(stdout);
        QTextStream err(stderr);
        return vello::runCommandLine(arguments, out, err);
    }
    if (request.commandLine) {
        // No window is shown, so no display is needed either.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietPlatformMessages);
        QApplication app(argc, argv);
        describeApplication();
        vello::installQtDutchTranslation();
        QTextStream out(stdout);
        QTextStream err(stderr);
        return vello::runCommandLine(arguments, out, err);
    }

    vello::FontConfigWarmUp fonts;
    QApplication app(argc, argv);
    describeApplication();
    vello::installQtDutchTranslation();
    // The Wayland app id and the X11 class tie the window to its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("nl.vellomat.Vellomat"));

    vello::MainOptions options;
    options.programDir = QCoreApplication::applicationDirPath();
    options.configDir = vello::userConfigDir();
    vello::Main window(options);
    fonts.finish();
    window.show();
    // "Open with": loaded, or refused in a box over the window, once the
    // window stands.
    if (!request.picturePath.isEmpty())
        vello::whenShown(&window, [&window, path = request.picturePath] {
            vello::loadStartPicture(window, path);
        });
    return app.exec();
}
