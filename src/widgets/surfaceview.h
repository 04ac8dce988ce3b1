#pragma once

#include "output/drawingsurface.h"

#include <QWidget>

namespace vello {

// Shows a drawing surface (a picture box) on screen, repainting on change.
class SurfaceView : public QWidget {
    Q_OBJECT
public:
    SurfaceView(const QString &name, QSize pixels, const QColor &background,
                QWidget *parent = nullptr);
    ~SurfaceView() override;

    DrawingSurface &surface() { return surface_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    DrawingSurface surface_;
};

} // namespace vello
