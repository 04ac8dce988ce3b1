/*
 * Keeps a picture box's content in one RGB32 image, built in three layers: the background fill,
 * the picture scaled by `scale`, and drawing on top. Drawing issued through the base class opens
 * one painter in painterForDrawing and closes it in drawingDone, while pset and floodFill write
 * pixels directly. resize, setBackground, setPicture, clearPicture and cls all rebuild the base
 * through repaintBase, which erases the drawing. Every change ends in changed(), which calls
 * onChanged when it is set.
 */
#include "output/drawingsurface.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace vello {
namespace {
constexpr int kDotsPerMeterAt96 = 3780;
}

// A scale of zero or below becomes 1, so the image size and resolution stay positive.
DrawingSurface::DrawingSurface(QSize pixels, const QColor &background, double scale)
    : background_(background), scale_(scale > 0 ? scale : 1.0)
{
    resize(pixels);
}

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::resize(QSize pixels)
{
    // Any open painter on the old image must end before image_ is replaced.
    painter_.reset();
    natural_ = pixels.expandedTo(QSize(1, 1));
    // The image is the natural size times the scale, and both are at least 1×1. For example,
    // 200×100 pixels at scale 2.5 gives a 500×250 image.
    const QSize imagePixels = (QSizeF(natural_) * scale_).toSize().expandedTo(QSize(1, 1));
    image_ = QImage(imagePixels, QImage::Format_RGB32);
    // Fonts size themselves by the image's resolution, so text keeps its size in twips.
    image_.setDotsPerMeterX(int(std::lround(kDotsPerMeterAt96 * scale_)));
    image_.setDotsPerMeterY(int(std::lround(kDotsPerMeterAt96 * scale_)));
    repaintBase();
}

void DrawingSurface::repaintBase()
{
    painter_.reset();
    image_.fill(background_);
    if (!picture_.isNull()) {
        QPainter p(&image_);
        // The picture is drawn at its natural size times the scale, so it fills the same share of
        // the box at any scale.
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(picture_.naturalSize()) * scale_),
                    picture_.image());
    }
    changed();
}

void DrawingSurface::setBackground(const QColor &color)
{
    background_ = color;
    repaintBase();
}

void DrawingSurface::setPicture(const Picture &picture)
{
    picture_ = picture;
    repaintBase();
}

void DrawingSurface::clearPicture()
{
    picture_ = Picture();
    repaintBase();
}

void DrawingSurface::cls()
{
    repaintBase();
    setCurrent(0, 0);
}

// Assigning to painter_ destroys any painter left open by an operation that did not reach
// drawingDone.
QPainter *DrawingSurface::painterForDrawing()
{
    // One painter per operation, closed in drawingDone(), so direct pixel
    // access and the view always see finished drawing.
    painter_ = std::make_unique<QPainter>(&image_);
    return painter_.get();
}

void DrawingSurface::drawingDone()
{
    painter_.reset();
    changed();
}

void DrawingSurface::changed()
{
    if (onChanged)
        onChanged();
}

void DrawingSurface::box(double x1, double y1, double x2, double y2, const QColor &color)
{
    drawLineOp(DrawOp::Kind::Box, x1, y1, x2, y2, color);
}

void DrawingSurface::filledBox(double x1, double y1, double x2, double y2, const QColor &color)
{
    drawLineOp(DrawOp::Kind::FilledBox, x1, y1, x2, y2, color);
}

QColor DrawingSurface::point(int x, int y) const
{
    // A point outside the image gives an invalid QColor rather than a pixel.
    if (!image_.rect().contains(x, y))
        return {};
    return QColor(image_.pixel(x, y));
}

void DrawingSurface::pset(int x, int y, const QColor &color)
{
    if (image_.rect().contains(x, y)) {
        image_.setPixel(x, y, color.rgb());
        changed();
    }
}

void DrawingSurface::floodFill(double x, double y, const QColor &fill, const QColor &border)
{
    const int sx = int(std::lround(x));
    const int sy = int(std::lround(y));
    if (!image_.rect().contains(sx, sy))
        return;
    // Alpha is forced to opaque on both sides of every comparison, so only the colour channels
    // decide what counts as border.
    const QRgb borderRgb = border.rgb() | 0xff000000u;
    const QRgb fillRgb = fill.rgb() | 0xff000000u;
    const int w = image_.width();
    const int h = image_.height();
    auto at = [&](int px, int py) -> QRgb & {
        return reinterpret_cast<QRgb *>(image_.scanLine(py))[px];
    };
    // A start pixel of the border colour fills nothing, and no change is reported.
    if ((at(sx, sy) | 0xff000000u) == borderRgb)
        return;

    // Scan-line fill with an explicit stack and a visited map: no recursion, and
    // it terminates even when the fill colour equals neither border nor target.
    std::vector<uint8_t> visited(size_t(w) * size_t(h), 0);
    // A pixel is open when this fill has not reached it yet and it is not border.
    auto open = [&](int px, int py) {
        return !visited[size_t(py) * w + px] && (at(px, py) | 0xff000000u) != borderRgb;
    };
    std::vector<QPoint> stack{QPoint(sx, sy)};
    while (!stack.empty()) {
        const QPoint seed = stack.back();
        stack.pop_back();
        int left = seed.x();
        const int py = seed.y();
        if (!open(left, py))
            continue;
        // The seed's run is widened left, then right, as far as open pixels go.
        while (left > 0 && open(left - 1, py))
            --left;
        int right = seed.x();
        while (right < w - 1 && open(right + 1, py))
            ++right;
        for (int px = left; px <= right; ++px) {
            visited[size_t(py) * w + px] = 1;
            at(px, py) = fillRgb;
        }
        for (int ny : {py - 1, py + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            bool inRun = false;
            // One seed is pushed per maximal open run in the row above and the row below. For
            // example, open pixels at 3..5 and at 8 push (3,ny) and (8,ny).
            for (int px = left; px <= right; ++px) {
                const bool o = open(px, ny);
                if (o && !inRun)
                    stack.emplace_back(px, ny);
                inRun = o;
            }
        }
    }
    changed();
}

Picture DrawingSurface::toPicture() const
{
    // The picture keeps the natural size, so a scaled surface yields a picture with more pixels
    // than that size.
    return Picture(image_, natural_);
}

} // namespace vello
