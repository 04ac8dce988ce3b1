#include "pictures/contactsheets.h"

#include "pictures/pictureloader.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace vello {
namespace {

constexpr double kPrintPpi = 300.0;
// Picture7's size: 1590 x 1200 twips, 106 x 80 screen pixels.
constexpr QSize kThumbnailNatural(1590 / Picture::kTwipsPerPixel, 1200 / Picture::kTwipsPerPixel);
constexpr int kIconCellTwips = 480;

int pixelsAt300Ppi(int twips)
{
    return int(std::ceil(twips * kPrintPpi / 1440.0));
}

} // namespace

std::optional<ContactSheetKind> contactSheetKindFor(int option)
{
    if (option == 28)
        return ContactSheetKind::Thumbnails;
    if (option == 41)
        return ContactSheetKind::Icons;
    return std::nullopt;
}

QStringList contactSheetFiles(const QString &folder, ContactSheetKind kind)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    const QStringList filters =
        kind == ContactSheetKind::Icons ? iconNameFilters() : pictureNameFilters();
    QStringList files;
    for (const QString &name : dir.entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase))
        files << dir.filePath(name);
    return files;
}

QSize thumbnailKeptPixels()
{
    return { pixelsAt300Ppi(1590), pixelsAt300Ppi(1200) };
}

Picture readThumbnail(const QString &path)
{
    // Read as a picture slot reads (every format, EXIF turns, cut-off files
    // refused), kept at the thumbnail's pixels: JPEG scales while it decodes,
    // never at full size.
    const QSize kept = thumbnailKeptPixels();
    PictureLimits limits;
    limits.maxKept = kept;
    const PictureLoadResult loaded = readPictureFile(path, limits);
    if (!loaded.ok())
        return {};
    QImage image = loaded.picture.image();
    if (image.size() != kept)
        image = image.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return Picture(image, kThumbnailNatural, false, path);
}

Picture readSheetIcon(const QString &path)
{
    const PictureLoadResult loaded = readPictureFile(path);
    if (!loaded.ok())
        return {};
    const QImage &pixels = loaded.picture.image();
    // Whole-pixel enlargement keeps every icon pixel a sharp square; the
    // factor brings the cell to at least 300 ppi.
    const int smallest = std::max(1, std::min(pixels.width(), pixels.height()));
    const int factor = std::max(1, (pixelsAt300Ppi(kIconCellTwips) + smallest - 1) / smallest);
    if (factor == 1)
        return loaded.picture;
    // Marked as an icon so the page embeds these pixels as they are.
    return Picture(pixels.scaled(pixels.size() * factor, Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation),
                   loaded.picture.naturalSize(), true, path);
}

} // namespace vello
