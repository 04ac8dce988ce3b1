#include "shell/mainwindow.h"
#include "shell/translation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellomat"));
    QApplication::setOrganizationName(QStringLiteral("Vellomat"));
    vello::installQtDutchTranslation();

    vello::MainOptions options;
    options.programDir = QCoreApplication::applicationDirPath();
    options.configDir = vello::userConfigDir();
    vello::Main window(options);
    window.show();
    return app.exec();
}
