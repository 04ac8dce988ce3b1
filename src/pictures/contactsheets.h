#pragma once

#include "pictures/picture.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace vello {

// Options 28 (thumbnails of photos and clip-art) and 41 (icons).
enum class ContactSheetKind { Thumbnails, Icons };

// The sheet an option prints from the picture browser: 28 and 41 only.
std::optional<ContactSheetKind> contactSheetKindFor(int option);

// The files a sheet of this folder prints, full names in the browser's order
// (by name, case ignored): pictures for thumbnails, .ico files for icons.
// Empty when the folder holds none or cannot be read.
QStringList contactSheetFiles(const QString &folder, ContactSheetKind kind);

struct ContactSheetInput {
    ContactSheetKind kind = ContactSheetKind::Thumbnails;
    QString directory;   // as the heading names it
    QStringList files;   // full file names, in list order
};

// The thumbnail surface Picture7: 1590 x 1200 twips, natural 106 x 80 pixels,
// kept at the pixels that print it at 300 ppi.
QSize thumbnailKeptPixels();
// A file stretched onto the thumbnail surface, decoded reduced; a null
// picture when the file cannot be read.
Picture readThumbnail(const QString &path);
// An icon file for its 480 x 480 twip cell: enlarged by whole pixels (no
// smoothing) to at least 300 ppi; a null picture when it cannot be read.
Picture readSheetIcon(const QString &path);

} // namespace vello
