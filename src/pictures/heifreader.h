#pragma once

#include "pictures/pictureloader.h"

#include <QByteArray>

namespace vello {

// True when the first bytes of a file open a HEIF container (HEIC, HEIF or
// AVIF, as phones and cameras write them).
bool looksLikeHeif(const QByteArray &head);

// Decodes the primary picture of a HEIF file with libheif, turned as the file
// says, within the same limits as the other formats.
PictureLoadResult readHeifFile(const QString &path, const PictureLimits &limits);

} // namespace vello
