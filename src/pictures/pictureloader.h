#pragma once

#include "pictures/picture.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace vello {

// The largest rectangle any layout prints a picture in, per axis: the width
// of option 19's landscape page photo and the height of option 20's portrait
// one (15480 and 15525 twips). At 300 pixels per inch that is 3225 x 3235.
inline constexpr QSize kLargestPrintedTwips{15480, 15525};
QSize largestPrintedPixels();

// What a picture file may cost.
struct PictureLimits {
    // Pixels kept per axis, whatever the photo's own size: the largest
    // printed rectangle at 300 ppi. A picture is stretched to its rectangle,
    // so each axis needs its own count, not one shared longest side.
    QSize maxKept = largestPrintedPixels();
    // A photo that may be cut to a rectangle of another shape keeps its own
    // shape instead: the part left after cutting still needs maxKept's pixels
    // on both axes (within a memory bound).
    bool forCropping = false;
    // A photo decoded reduced (JPEG) may claim this many pixels.
    qint64 maxNaturalPixels = 500'000'000;
    // A format decoded at full size first (BMP, PNG, GIF, TIFF, WebP, HEIC)
    // may have this many: 150 MP at 4 bytes a pixel is 573 MB, which keeps
    // a load within 1 GB.
    qint64 maxWholePixels = 150'000'000;
    // Qt's decoders refuse larger buffers (megabytes); 0 derives it from
    // maxWholePixels at 4 bytes a pixel.
    int allocationLimitMb = 0;
};

enum class PictureLoadError { None, Unreadable, TooLarge };

struct PictureLoadResult {
    Picture picture;
    PictureLoadError error = PictureLoadError::None;
    QString detail; // the decoder's reason, for diagnostics
    QSize naturalSize; // when known, also for a picture refused as too large
    bool ok() const { return error == PictureLoadError::None; }
};

// Reads a picture file: BMP, JPEG, GIF, PNG, WebP, TIFF, ICO (Qt's readers)
// and HEIC, HEIF, AVIF (libheif), by content rather than by name. A turned
// photo (EXIF orientation) comes upright, its natural size that of the
// upright picture. A large photo is kept reduced; an icon file gives its
// 32 x 32 image when it has one; an animation its first frame. A file that
// ends before its picture does is refused, never shown half. Never throws.
PictureLoadResult readPictureFile(const QString &path, const PictureLimits &limits = {});

// The size the kept pixels get for a picture of the given natural size.
QSize keptSizeFor(QSize natural, QSize maxKept, bool forCropping = false);

// The limits of a picture slot: photos there may be cut to their rectangles.
PictureLimits slotPictureLimits();

// File patterns of the pictures the browser lists (matched without regard
// to case), and of the icons.
QStringList pictureNameFilters();
QStringList iconNameFilters();

} // namespace vello
