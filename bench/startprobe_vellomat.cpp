// Vellomat's start as main() does it, ending once the main window has
// painted itself. The settings file goes to the folder named by the first argument.
#include "shell/fontwarmup.h"
#include "shell/mainwindow.h"
#include "shell/translation.h"

#include <QApplication>
#include <QEvent>

namespace {

class QuitWhenExposed : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QCoreApplication::exit(0);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    vello::FontConfigWarmUp fonts;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellomat"));
    QApplication::setOrganizationName(QStringLiteral("Vellomat"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    vello::installQtDutchTranslation();
    QGuiApplication::setDesktopFileName(QStringLiteral("nl.vellomat.Vellomat"));
    vello::MainOptions options;
    options.programDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    options.configDir = options.programDir;
    vello::Main window(options);
    QuitWhenExposed quit;
    window.installEventFilter(&quit);
    fonts.finish();
    window.show();
    return app.exec();
}
