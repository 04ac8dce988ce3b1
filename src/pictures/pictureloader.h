#pragma once

#include "pictures/picture.h"

#include <QString>

namespace vello {

// What a picture file may cost. The kept pixels are enough for the largest
// page area (A4 at 300 ppi is 3508 x 2480), whatever the photo's own size.
struct PictureLimits {
    int maxKeptSide = 3600; // longest side of the kept pixels
    qint64 maxNaturalPixels = 500'000'000; // larger claims are refused unread
    int allocationLimitMb = 512; // for formats decoded at full size
};

enum class PictureLoadError { None, Unreadable, TooLarge };

struct PictureLoadResult {
    Picture picture;
    PictureLoadError error = PictureLoadError::None;
    QString detail; // the decoder's reason, for diagnostics
    bool ok() const { return error == PictureLoadError::None; }
};

// Reads a BMP, JPEG, GIF or ICO file (any format the image plugins know, by
// content rather than by name). A large photo is decoded reduced, keeping its
// natural size; an icon file gives its 32 x 32 image when it has one. Never
// throws; a file that cannot be decoded gives an error instead of a picture.
PictureLoadResult readPictureFile(const QString &path, const PictureLimits &limits = {});

// The size the kept pixels get for a picture of the given natural size.
QSize keptSizeFor(QSize natural, int maxKeptSide);

} // namespace vello
