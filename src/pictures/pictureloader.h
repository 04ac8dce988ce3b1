#pragma once

#include "pictures/picture.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace vello {

// The largest rectangle any layout prints a picture in, per axis: the width
// of option 19's landscape page photo and the height of option 20's portrait
// one (15480 and 15525 twips). At 300 pixels per inch that is 3225 x 3235.
inline constexpr QSize kLargestPrintedTwips{15480, 15525};
QSize largestPrintedPixels();
// The pixels a rectangle of this many twips needs at the print resolution.
QSize printedPixels(QSize twips);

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
    // What one decode may hold at its peak, decided from the file's header
    // before a pixel is decoded: the decoder's image, its conversions and
    // what is kept. With the program's own memory the process stays under
    // 800 MB whatever a file claims.
    qint64 maxDecodeBytes = 640LL * 1024 * 1024;
};

// Missing: no file at the path (told apart, so the user hears the real reason).
enum class PictureLoadError { None, Unreadable, TooLarge, Missing };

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
// ends before its picture does, or that the decoder calls corrupt, is
// refused, never shown half. What decoders say on the way is kept from the
// terminal. Never throws; may run on any thread.
// progress, when given, hears the percentage done now and then, on the
// reading thread.
using LoadProgress = std::function<void(int percent)>;
PictureLoadResult readPictureFile(const QString &path, const PictureLimits &limits = {},
                                  const LoadProgress &progress = {});

// The size the kept pixels get for a picture of the given natural size.
QSize keptSizeFor(QSize natural, QSize maxKept, bool forCropping = false);

// The limits of a picture slot: photos there may be cut to their rectangles.
PictureLimits slotPictureLimits();

// A JPEG of the stored size that keeps `kept` pixels is decoded at 1/n of
// its size, n of 1, 2, 4 or 8: libjpeg-turbo's fast paths (another fraction
// costs more than the full decode). The largest reduction that still gives
// the kept pixels on both axes; what is decoded is then reduced smoothly.
int jpegReductionFor(QSize stored, QSize kept);

// File patterns of the pictures the browser lists (matched without regard
// to case), and of the icons.
QStringList pictureNameFilters();
QStringList iconNameFilters();

} // namespace vello
