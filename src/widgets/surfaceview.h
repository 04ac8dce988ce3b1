#pragma once

#include "output/drawingsurface.h"

#include <QAccessible>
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

    // What a screen reader calls it: a picture unless told otherwise (a
    // drawing area the user draws in is a canvas).
    QAccessible::Role accessibleRole() const { return role_; }
    void setAccessibleRole(QAccessible::Role role) { role_ = role; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    DrawingSurface surface_;
    QAccessible::Role role_ = QAccessible::Graphic;
};

} // namespace vello
