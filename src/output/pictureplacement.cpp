/*
 * Works out where a whole photo is painted for each fit, and how dragging a cropped photo moves
 * its cut. placeWholePicture returns the destination and source rectangles in twips. draggedCut
 * calls it with Crop to learn how much of the photo is kept, and fitName and fitFromName turn the
 * fits into words and back.
 */
#include "output/pictureplacement.h"

#include <algorithm>

namespace vello {

PlacedPicture placeWholePicture(
    const QSizeF &naturalTwips, const QRectF &destination, const PicturePlacement &placement)
{
    const QRectF whole(QPointF(0, 0), naturalTwips);
    const double pw = naturalTwips.width();
    const double ph = naturalTwips.height();
    const double dw = destination.width();
    const double dh = destination.height();
    // Stretch puts the whole photo in the whole destination. Any empty or negative size takes the
    // same path, which also keeps the divisions below from dividing by zero.
    if (placement.fit == PictureFit::Stretch || pw <= 0 || ph <= 0 || dw <= 0 || dh <= 0)
        return { destination, whole };

    if (placement.fit == PictureFit::Fit) {
        // The smaller ratio fits both axes. Example: a 3000 x 2000 photo in 1500 x 1500 gives
        // scale min(0.5, 0.75) = 0.5, size 1500 x 1000, centred 250 twips down.
        const double scale = std::min(dw / pw, dh / ph);
        const QSizeF size(pw * scale, ph * scale);
        const QPointF at(
            destination.x() + (dw - size.width()) / 2, destination.y() + (dh - size.height()) / 2);
        return { QRectF(at, size), whole };
    }

    // The largest part of the photo in the destination's shape.
    const double scale = std::max(dw / pw, dh / ph);
    // The same photo cropped: scale max(0.5, 0.75) = 0.75, so 2000 x 2000 twips are kept; the min
    // caps the kept part at the photo itself.
    const QSizeF kept(std::min(pw, dw / scale), std::min(ph, dh / scale));
    const double cx = std::clamp(placement.cut.x(), 0.0, 1.0);
    const double cy = std::clamp(placement.cut.y(), 0.0, 1.0);
    // With cut 0.5 the kept part starts at (3000 - 2000) * 0.5 = 500 twips from the left.
    const QPointF at((pw - kept.width()) * cx, (ph - kept.height()) * cy);
    return { destination, QRectF(at, kept) };
}

QPointF draggedCut(const QSizeF &naturalTwips, const QRectF &destination, const QPointF &cut,
    const QPointF &dragTwips)
{
    const PlacedPicture placed =
        placeWholePicture(naturalTwips, destination, { PictureFit::Crop, cut });
    // Crop scales both axes alike, so this one ratio of source twips per destination twip serves
    // for both. An empty destination yields the whole photo as source, nothing is cut away, and
    // the cut stays as it was.
    const double sourcePerDest = placed.source.width() / destination.width();
    const double cutAwayX = naturalTwips.width() - placed.source.width();
    const double cutAwayY = naturalTwips.height() - placed.source.height();
    QPointF result(std::clamp(cut.x(), 0.0, 1.0), std::clamp(cut.y(), 0.0, 1.0));
    // Less than a pixel cut away is nothing to move.
    constexpr double kPixelTwips = 15;
    if (cutAwayX >= kPixelTwips)
        result.setX(std::clamp(result.x() - dragTwips.x() * sourcePerDest / cutAwayX, 0.0, 1.0));
    if (cutAwayY >= kPixelTwips)
        result.setY(std::clamp(result.y() - dragTwips.y() * sourcePerDest / cutAwayY, 0.0, 1.0));
    return result;
}

QString fitName(PictureFit fit)
{
    // Stretch falls through to the shared return, so every value has a word.
    switch (fit) {
    case PictureFit::Crop: return QStringLiteral("crop");
    case PictureFit::Fit: return QStringLiteral("fit");
    case PictureFit::Stretch: break;
    }
    return QStringLiteral("stretch");
}

std::optional<PictureFit> fitFromName(const QString &name)
{
    // The name is trimmed and compared ignoring case, so " Crop " gives Crop; an unknown word
    // gives nullopt.
    for (PictureFit fit : { PictureFit::Stretch, PictureFit::Crop, PictureFit::Fit })
        if (name.trimmed().compare(fitName(fit), Qt::CaseInsensitive) == 0)
            return fit;
    return std::nullopt;
}

} // namespace vello
