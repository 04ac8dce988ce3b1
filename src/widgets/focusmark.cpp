/*
 * Adds a focus ring to a widget through an event filter that the widget owns. A focus change
 * triggers a repaint. Each paint while the widget is focused runs the widget's own painting first,
 * then outlines it in the highlight colour.
 */
#include "widgets/focusmark.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace vello {
namespace {

class FocusMark final : public QObject {
public:
    explicit FocusMark(QWidget *widget) : QObject(widget), widget_(widget)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != widget_)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // Repaint so the ring appears or disappears; the event still reaches the widget.
            widget_->update();
            return false;
        case QEvent::Paint: {
            if (painting_)
                return false;
            // The widget paints itself first; the ring goes over its edge.
            painting_ = true;
            static_cast<QObject *>(widget_)->event(event);
            painting_ = false;
            if (widget_->hasFocus()) {
                QPainter painter(widget_);
                painter.setPen(QPen(widget_->palette().color(QPalette::Highlight), 2));
                painter.setBrush(Qt::NoBrush);
                // Inset one pixel: the two-pixel pen, centred on the outline, then covers the
                // outermost two pixels.
                painter.drawRect(QRectF(widget_->rect()).adjusted(1, 1, -1, -1));
            }
            // True keeps Qt from painting the widget a second time.
            return true;
        }
        default:
            return false;
        }
    }

private:
    QWidget *widget_;
    bool painting_ = false;
};

} // namespace

void showFocusMark(QWidget *widget)
{
    new FocusMark(widget);
}

} // namespace vello
