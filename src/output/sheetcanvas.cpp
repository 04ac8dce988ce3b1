/*
 * An off-screen canvas whose RGB32 image is scale times the picture's natural size. setPicture
 * replaces the image, and each drawing call opens a fresh painter with painterForDrawing and
 * closes it with drawingDone. Twips are read at the natural size, and toPicture returns the image
 * together with that natural size.
 */
#include "output/sheetcanvas.h"

#include <QPainter>

#include <cmath>

namespace vello {

SheetCanvas::SheetCanvas(int scale)
    : scale_(std::max(1, scale))
{
    // Starts as a white 1 x 1 image, so the image is never null.
    setPicture(Picture());
}

SheetCanvas::~SheetCanvas() = default;

void SheetCanvas::setPicture(const Picture &picture)
{
    // A painter still open on the old image is ended before that image is replaced.
    painter_.reset();
    // A null picture or an empty size becomes at least 1 x 1.
    natural_ = picture.isNull() ? QSize(1, 1) : picture.naturalSize().expandedTo(QSize(1, 1));
    image_ = QImage(natural_ * scale_, QImage::Format_RGB32);
    // Dots per metre say the resolution, so fonts are sized for it.
    const int dotsPerMeter = int(std::lround(96.0 * scale_ / 0.0254));
    image_.setDotsPerMeterX(dotsPerMeter);
    image_.setDotsPerMeterY(dotsPerMeter);
    image_.fill(Qt::white);
    if (!picture.isNull()) {
        QPainter p(&image_);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture is stretched, smoothed, over the whole enlarged image.
        p.drawImage(image_.rect(), picture.image());
    }
}

void SheetCanvas::box(double x1, double y1, double x2, double y2, const QColor &color)
{
    if (QPainter *painter = painterForDrawing()) {
        // Whole natural pixels, as a picture box has no finer ones.
        const QRect r = QRect(
            QPoint(int(std::floor(std::min(x1, x2) / 15)), int(std::floor(std::min(y1, y2) / 15))),
            QPoint(int(std::floor(std::max(x1, x2) / 15)), int(std::floor(std::max(y1, y2) / 15))));
        const int s = scale_;
        // A QRect built from two points includes both, so pixels 0 to 2 are 3 wide. At s = 3 that
        // becomes 9 pixels, and each edge is a strip s pixels thick.
        const QRect outer(r.left() * s, r.top() * s, r.width() * s, r.height() * s);
        painter->fillRect(QRect(outer.left(), outer.top(), outer.width(), s), color);
        painter->fillRect(QRect(outer.left(), outer.bottom() - s + 1, outer.width(), s), color);
        painter->fillRect(QRect(outer.left(), outer.top(), s, outer.height()), color);
        painter->fillRect(QRect(outer.right() - s + 1, outer.top(), s, outer.height()), color);
        drawingDone();
    }
    // The journal keeps the twips as given, and the current point moves to the second corner.
    DrawOp op;
    op.kind = DrawOp::Kind::Box;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    record(std::move(op));
    setCurrent(x2, y2);
}

Picture SheetCanvas::toPicture(const QString &name) const
{
    return Picture(image_, natural_, false, name);
}

QPainter *SheetCanvas::painterForDrawing()
{
    // Each call makes a new antialiased painter on the image, replacing any painter left open.
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::TextAntialiasing);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform);
    return painter_.get();
}

void SheetCanvas::drawingDone()
{
    painter_.reset();
}

} // namespace vello
