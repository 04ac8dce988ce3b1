#pragma once

#include "pictures/pictureloader.h"

#include <QByteArray>

namespace vello {

// True when the first bytes of a file open a HEIF container (HEIC, HEIF or
// AVIF, as phones and cameras write them): an ISO media file whose type box
// names a HEIF brand.
bool looksLikeHeif(const QByteArray &head);

// Decodes the primary picture of a HEIF file, turned as the file says, within
// the same limits as the other formats. The decoder is a module loaded on
// first use; when it cannot be found the file is refused as unreadable.
PictureLoadResult readHeifFile(const QString &path, const PictureLimits &limits,
                               const LoadProgress &progress = {});

// Where the program looks for its modules, nearest first.
QStringList moduleFolders();

} // namespace vello
