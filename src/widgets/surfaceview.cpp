#include "widgets/surfaceview.h"

#include <QPainter>
#include <QResizeEvent>

namespace vello {

SurfaceView::SurfaceView(const QString &name, QSize pixels, const QColor &background,
                         QWidget *parent)
    : QWidget(parent), surface_(pixels, background)
{
    setObjectName(name);
    resize(pixels);
    surface_.onChanged = [this] { update(); };
}

SurfaceView::~SurfaceView()
{
    surface_.onChanged = nullptr;
}

void SurfaceView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, surface_.image());
}

void SurfaceView::resizeEvent(QResizeEvent *event)
{
    if (event->size() != surface_.size())
        surface_.resize(event->size());
    QWidget::resizeEvent(event);
}

} // namespace vello
