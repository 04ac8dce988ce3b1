#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace vello {

// How a whole photo meets the rectangle a layout gives it.
enum class PictureFit {
    Stretch, // "Uitrekken": both axes scaled to fill the rectangle exactly
    Crop,    // "Bijsnijden": fills the rectangle in its own shape, the rest cut off
    Fit,     // "Passend": the whole photo in its own shape, the rest left white
};

// The user's choice and, for cropping, which part is kept: per axis where the
// kept part lies within what is cut away, 0 at the left or top edge of the
// photo, 1 at the right or bottom edge. As a share of what is cut away rather
// than in twips it applies alike to every copy and size on a page, and it can
// never move the kept part off the photo.
struct PicturePlacement {
    PictureFit fit = PictureFit::Stretch;
    QPointF cut{0.5, 0.5};

    bool operator==(const PicturePlacement &) const = default;
};

// What the page device paints for a whole photo of the given natural size
// (twips) placed in the destination: the destination and source rectangles
// after the placement, both in twips.
struct PlacedPicture {
    QRectF destination;
    QRectF source;
};
PlacedPicture placeWholePicture(const QSizeF &naturalTwips, const QRectF &destination,
                                const PicturePlacement &placement);

// The cut after the kept part is dragged by a distance in page twips within
// the destination: the photo follows the pointer, so its kept part moves the
// other way. Unchanged where nothing is cut away on an axis.
QPointF draggedCut(const QSizeF &naturalTwips, const QRectF &destination, const QPointF &cut,
                   const QPointF &dragTwips);

// The words of the command line and of the file that keeps the choice.
QString fitName(PictureFit fit);
std::optional<PictureFit> fitFromName(const QString &name);

} // namespace vello
