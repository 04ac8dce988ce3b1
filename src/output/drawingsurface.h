#pragma once

#include "output/twipcanvas.h"

#include <QColor>
#include <QImage>

#include <functional>
#include <memory>

namespace vello {

// An on-screen picture box: a background colour, an optional picture shown at
// its top-left, and whatever is drawn on top, kept in an image. Coordinates
// are twips of the box (one pixel = 15 twips). A surface that composes a
// picture for print keeps `scale` image pixels for each of its screen pixels,
// so what is drawn on it reaches paper sharp; its natural size stays `pixels`.
class DrawingSurface : public TwipCanvas {
public:
    explicit DrawingSurface(QSize pixels = {1, 1}, const QColor &background = Qt::white,
                            double scale = 1.0);
    ~DrawingSurface() override;
    DrawingSurface(const DrawingSurface &) = delete;
    DrawingSurface &operator=(const DrawingSurface &) = delete;

    void resize(QSize pixels);
    QSize size() const { return image_.size(); }
    // The size in screen pixels (15 twips each), whatever the scale.
    QSize naturalSize() const { return natural_; }
    double scale() const { return scale_; }
    void setBackground(const QColor &color);
    QColor background() const { return background_; }

    // The displayed picture; assigning an empty picture also erases the drawing.
    void setPicture(const Picture &picture);
    void clearPicture();
    const Picture &picture() const { return picture_; }
    // Erases all drawing, leaving background and picture.
    void cls();

    // The box forms of Line: outline, and filled rectangle.
    void box(double x1, double y1, double x2, double y2, const QColor &color);
    void filledBox(double x1, double y1, double x2, double y2, const QColor &color);

    // One pixel, addressed in pixels of the surface's image.
    QColor point(int x, int y) const;
    void pset(int x, int y, const QColor &color);

    // Border-bounded fill from (x, y) in pixels: every pixel connected to it
    // that is not of the border colour becomes the fill colour.
    void floodFill(double x, double y, const QColor &fill, const QColor &border);

    // What the box shows: background, picture and drawing.
    const QImage &image() const { return image_; }
    // Read back as a picture, as the drawn image of a box can be: natural size
    // in screen pixels, with all the pixels of the image.
    Picture toPicture() const;

    // Called after every change, so a view can repaint.
    std::function<void()> onChanged;

protected:
    QPainter *painterForDrawing() override;
    void drawingDone() override;
    QPaintDevice *metricsDevice() override { return &image_; }
    double dpiX() const override { return 96.0 * scale_; }
    double dpiY() const override { return 96.0 * scale_; }
    double pictureDpiLimit() const override { return 96.0 * scale_; }
    double linePixels() const override { return scale_; }

private:
    void changed();
    void repaintBase();

    QColor background_;
    double scale_ = 1.0;
    QSize natural_;
    Picture picture_;
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

} // namespace vello
