#pragma once

#include "pictures/picture.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vello {

class PageDevice;

// Options 28 (thumbnails of photos and clip-art) and 41 (icons).
enum class ContactSheetKind { Thumbnails, Icons };

// The sheet an option prints from the picture browser: 28 and 41 only.
std::optional<ContactSheetKind> contactSheetKindFor(int option);

struct ContactSheetInput {
    ContactSheetKind kind = ContactSheetKind::Thumbnails;
    QString directory;   // as the heading names it
    QStringList files;   // full file names, in list order
};

// Shows a progress text ("Foto 3 van 54", "Bezig met afdrukken......").
using ContactSheetProgress = std::function<void(const QString &text)>;
// Waits the given seconds with the window alive; tests pass a shorter one.
using ContactSheetPause = std::function<void(double seconds)>;

// Prints every file as a numbered cell, as many pages as needed, and ends the
// document. A file that cannot be read leaves its cell empty. The layout
// cursor PosX/PosY is left where the walk stopped. An empty list does nothing.
void printContactSheet(PageDevice &dev, const ContactSheetInput &input, qint32 &PosX,
                       qint32 &PosY, const ContactSheetProgress &progress,
                       const ContactSheetPause &pause);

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
