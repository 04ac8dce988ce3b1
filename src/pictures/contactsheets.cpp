#include "pictures/contactsheets.h"

#include "output/pagedevice.h"
#include "pictures/pictureloader.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace vello {
namespace {

// Sheet geometry in twips, one row per option.
struct SheetGeometry {
    int cellWidth, cellHeight;
    int firstX, firstY;
    int columnStep;
    int wrapWhenPastX;
    int rowStep;
    int perPage;        // every perPage-th item ends a page
    int numberOffsetY;  // the number sits this far below the cell's top
    QColor textColour;
    const char *headingEnd;
    const char *progressWord;
};

const SheetGeometry kThumbnailSheet { 1590, 1200, 240, 990, 1860, 10000, 1620, 54, 1260,
                                      QColor(0, 0, 128), " foto's.", "Foto " };
const SheetGeometry kIconSheet { 480, 480, 300, 990, 690, 10900, 990, 240, 570,
                                 QColor(60, 60, 60), " icon's.", "Icon " };

const SheetGeometry &geometryOf(ContactSheetKind kind)
{
    return kind == ContactSheetKind::Icons ? kIconSheet : kThumbnailSheet;
}

constexpr double kPausePerFile = 0.1;
constexpr double kPrintPpi = 300.0;
// Picture7's size: 1590 x 1200 twips, 106 x 80 screen pixels.
constexpr QSize kThumbnailNatural(1590 / Picture::kTwipsPerPixel, 1200 / Picture::kTwipsPerPixel);
constexpr int kIconCellTwips = 480;

int pixelsAt300Ppi(int twips)
{
    return int(std::ceil(twips * kPrintPpi / 1440.0));
}

QString headingOf(const ContactSheetInput &input, const SheetGeometry &sheet)
{
    // The directory and its separator, then the count: "/foto's/ met 54 foto's."
    QString directory = input.directory;
    if (!directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    return directory + QStringLiteral(" met ") + QString::number(input.files.size())
           + QLatin1String(sheet.headingEnd);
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

void printContactSheet(PageDevice &dev, const ContactSheetInput &input, qint32 &PosX,
                       qint32 &PosY, const ContactSheetProgress &progress,
                       const ContactSheetPause &pause)
{
    const qsizetype n = input.files.size();
    if (n == 0)
        return;
    const SheetGeometry &sheet = geometryOf(input.kind);

    dev.setJobName(input.kind == ContactSheetKind::Icons ? QStringLiteral("optie 41")
                                                         : QStringLiteral("optie 28"));
    dev.resetDrawingState();
    dev.setOrientation(1);
    dev.setFont(QStringLiteral("Arial"), 10, true);
    dev.setForeColor(sheet.textColour);
    dev.setCurrent(240, 300);
    dev.print(headingOf(input, sheet));
    dev.print();

    PosX = sheet.firstX;
    PosY = sheet.firstY;
    for (qsizetype i = 0; i < n; ++i) {
        // One picture at a time: its pixels are gone before the next is read.
        const Picture cell = input.kind == ContactSheetKind::Icons
                                 ? readSheetIcon(input.files.at(i))
                                 : readThumbnail(input.files.at(i));
        const int number = int(i + 1);
        if (progress)
            progress(QLatin1String(sheet.progressWord) + QString::number(number)
                     + QStringLiteral(" van ") + QString::number(n));
        if (pause)
            pause(kPausePerFile);

        // A file that cannot be read keeps its cell empty, with its number.
        if (!cell.isNull())
            dev.paintWholePicture(cell, PosX, PosY, sheet.cellWidth, sheet.cellHeight);
        dev.setCurrent(PosX, PosY + sheet.numberOffsetY);
        dev.print(number);

        PosX += sheet.columnStep;
        if (PosX > sheet.wrapWhenPastX) {
            PosX = sheet.firstX;
            PosY += sheet.rowStep;
        }
        // Every full page ends, however many pages the directory fills.
        if (number % sheet.perPage == 0) {
            dev.newPage();
            PosX = sheet.firstX;
            PosY = sheet.firstY;
        }
    }
    if (progress)
        progress(QStringLiteral("Bezig met afdrukken......"));
    dev.endDoc();
}

} // namespace vello
