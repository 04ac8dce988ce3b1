#include "widgets/widgetplacement.h"

#include <QEvent>
#include <QPalette>
#include <QTimer>
#include <QWindow>

namespace vello {
namespace {

// The frame is read from the platform window each time: Qt's widget keeps
// the frame it read at the last move or resize, and a window manager that
// frames a window in steps (borders first, the title bar a moment later)
// can leave it with a frame that is no longer there when nothing moves.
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
                // it is mapped, later still on a busy machine: look again
                // once it has had the chance.
                for (int ms : kLookAgainMs)
                    QTimer::singleShot(ms, this, [this] { measure(); });
                break;
            case QEvent::Move:
            case QEvent::Resize:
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
    static constexpr int kLookAgainMs[] = {0, 100, 250, 500, 1000, 2000, 4000};

    void measure()
    {
        const QWindow *handle = window_->windowHandle();
        if (!window_->isVisible() || !handle)
            return;
        const QMargins frame = handle->frameMargins();
        const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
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
