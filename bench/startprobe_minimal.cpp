// The reference for start-up: a Qt Widgets window with one label, ending once
// the window has painted itself. With --version it answers as a Qt program
// usually does (QCommandLineParser's version option), the reference for
// `vellomat --version`.
#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QLabel>

#include <cstring>

namespace {

class QuitWhenExposed : public QLabel {
public:
    using QLabel::QLabel;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QCoreApplication::exit(0);
        return QLabel::event(event);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
        QCommandLineParser parser;
        parser.addVersionOption();
        parser.process(app); // prints the version and exits
        return 1;
    }
    QApplication app(argc, argv);
    QuitWhenExposed window(QStringLiteral("Hallo"));
    window.resize(498, 317);
    window.show();
    return app.exec();
}
