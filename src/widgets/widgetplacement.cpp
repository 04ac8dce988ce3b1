#include "widgets/widgetplacement.h"

#include <QEvent>
#include <QPalette>
#include <QTimer>

namespace vello {
namespace {

class OuterSizeKeeper final : public QObject {
public:
    OuterSizeKeeper(QWidget *window, QSize outer) : QObject(window), window_(window), outer_(outer)
    {
        window->installEventFilter(this);
        fit(QSize(0, 0));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_) {
            switch (event->type()) {
            case QEvent::Show:
                measure();
                // The window manager puts its frame around the window after
                // it is mapped; look again once it has had the chance.
                QTimer::singleShot(0, this, [this] { measure(); });
                QTimer::singleShot(200, this, [this] { measure(); });
                QTimer::singleShot(1000, this, [this] { measure(); });
                break;
            case QEvent::Move:
            case QEvent::WindowStateChange:
                measure();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void measure()
    {
        if (!window_->isVisible())
            return;
        const QSize extra = window_->frameGeometry().size() - window_->size();
        if (extra.width() < 0 || extra.height() < 0)
            return;
        fit(extra);
    }

    void fit(QSize extra)
    {
        const QSize inner = (outer_ - extra).expandedTo(QSize(1, 1));
        if (window_->minimumSize() != inner || window_->maximumSize() != inner)
            window_->setFixedSize(inner);
    }

    QWidget *window_;
    QSize outer_;
};

} // namespace

void setBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void keepOuterSize(QWidget *window, int widthTwips, int heightTwips)
{
    new OuterSizeKeeper(window, QSize(px(widthTwips), px(heightTwips)));
}

} // namespace vello
