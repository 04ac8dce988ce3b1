/*
 * Shows a DrawingSurface in a widget. The surface's change callback schedules a repaint, painting
 * draws its image at the origin, and resizing the widget resizes the surface. A once-installed
 * factory gives screen readers the view's role.
 */
#include "widgets/surfaceview.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QResizeEvent>

namespace vello {
namespace {

QAccessibleInterface *surfaceViewAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(SurfaceView::staticMetaObject.className()))
        if (auto *view = qobject_cast<SurfaceView *>(object))
            return new QAccessibleWidget(view, view->accessibleRole());
    return nullptr;
}

} // namespace

SurfaceView::SurfaceView(const QString &name, QSize pixels, const QColor &background,
                         QWidget *parent)
    : QWidget(parent), surface_(pixels, background)
{
    // A static local, so the factory is installed once per process, when the first view is built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(surfaceViewAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(name);
    resize(pixels);
    surface_.onChanged = [this] { update(); };
}

SurfaceView::~SurfaceView()
{
    // Drops the callback that captures this before the surface member is destroyed.
    surface_.onChanged = nullptr;
}

void SurfaceView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, surface_.image());
}

void SurfaceView::resizeEvent(QResizeEvent *event)
{
    // After the constructor's resize(pixels), a resize event of the same size leaves the surface
    // untouched.
    if (event->size() != surface_.size())
        surface_.resize(event->size());
    QWidget::resizeEvent(event);
}

} // namespace vello
