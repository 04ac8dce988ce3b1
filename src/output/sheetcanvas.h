#pragma once

#include "output/twipcanvas.h"

#include <QImage>

#include <memory>

namespace vello {

// An off-screen picture box for pictures that are composed to be printed
// large. Coordinates are twips of its natural size (one natural pixel is
// 15 twips), but it keeps `scale` pixels per natural pixel, so what is drawn
// on it still carries print resolution when the page enlarges it.
class SheetCanvas : public TwipCanvas {
public:
    explicit SheetCanvas(int scale);
    ~SheetCanvas() override;
    SheetCanvas(const SheetCanvas &) = delete;
    SheetCanvas &operator=(const SheetCanvas &) = delete;

    // Takes the picture as its image and its natural size as its own size.
    void setPicture(const Picture &picture);
    // Outline of a rectangle, one natural pixel wide, as the box form of Line
    // draws it on a picture box: from the pixel of (x1, y1) to that of (x2, y2).
    void box(double x1, double y1, double x2, double y2, const QColor &color);

    int scale() const { return scale_; }
    QSize naturalSize() const { return natural_; }
    const QImage &image() const { return image_; }
    // The image with its drawing, at its natural size and kept pixels.
    Picture toPicture(const QString &name) const;

protected:
    QPainter *painterForDrawing() override;
    void drawingDone() override;
    QPaintDevice *metricsDevice() override { return &image_; }
    double dpiX() const override { return 96.0 * scale_; }
    double dpiY() const override { return 96.0 * scale_; }
    double pictureDpiLimit() const override { return 96.0 * scale_; }

private:
    int scale_;
    QSize natural_;
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

} // namespace vello
