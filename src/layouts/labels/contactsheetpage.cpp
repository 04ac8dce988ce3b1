#include "layouts/labels/contactsheetpage.h"

#include "output/pagedevice.h"

#include <QColor>
#include <QFileInfo>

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

QString headingOf(const ContactSheetInput &input, const SheetGeometry &sheet)
{
    // The directory and its separator, then the count: "/foto's/ met 54 foto's."
    QString directory = input.directory;
    if (!directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    return directory + QStringLiteral(" met ") + QString::number(input.files.size())
           + QLatin1String(sheet.headingEnd);
}

// The number and the file's name, cut to the cell's width. What tells files
// apart is kept longest: first the extension goes (a folder's files mostly
// share it), then the middle of the name, keeping more of its end (where
// cameras put their counters) than of its start.
QString numberAndName(PageDevice &dev, int number, const QString &name, int width)
{
    const QString lead = PrintItem(number).toText();
    if (dev.textWidth(lead + name) <= width)
        return lead + name;
    const QString base = QFileInfo(name).completeBaseName().isEmpty()
                             ? name
                             : QFileInfo(name).completeBaseName();
    if (dev.textWidth(lead + base) <= width)
        return lead + base;
    const QChar ellipsis(0x2026);
    const auto cut = [&](qsizetype keep) {
        const qsizetype tail = (2 * keep + 2) / 3;
        return base.left(keep - tail) + ellipsis + base.right(tail);
    };
    // The most characters kept for which the cut name still fits; an
    // ellipsis alone would say nothing, so then the number stands alone.
    qsizetype low = 1;
    qsizetype high = base.size() - 1;
    QString best;
    while (low <= high) {
        const qsizetype keep = (low + high) / 2;
        const QString candidate = cut(keep);
        if (dev.textWidth(lead + candidate) <= width) {
            best = candidate;
            low = keep + 1;
        } else {
            high = keep - 1;
        }
    }
    return lead + best;
}

} // namespace

bool printContactSheet(PageDevice &dev, const ContactSheetInput &input, qint32 &PosX,
                       qint32 &PosY, const ContactSheetProgress &progress,
                       const ContactSheetPause &pause, const ContactSheetStop &stop)
{
    const qsizetype n = input.files.size();
    if (n == 0)
        return true;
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
        // The pause lets the user ask to stop: then nothing of the sheet goes out.
        if (stop && stop()) {
            dev.abandonDocument();
            return false;
        }

        // A file that cannot be read keeps its cell empty, with its number.
        if (!cell.isNull())
            dev.paintWholePicture(cell, PosX, PosY, sheet.cellWidth, sheet.cellHeight);
        dev.setCurrent(PosX, PosY + sheet.numberOffsetY);
        dev.print(numberAndName(dev, number, QFileInfo(input.files.at(i)).fileName(),
                                sheet.cellWidth));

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
    return true;
}

} // namespace vello
