// The reference for start-up: a Qt Widgets window with one label, ending once
// the window has painted itself.
#include <QApplication>
#include <QEvent>
#include <QLabel>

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
    QApplication app(argc, argv);
    QuitWhenExposed window(QStringLiteral("Hallo"));
    window.resize(498, 317);
    window.show();
    return app.exec();
}
