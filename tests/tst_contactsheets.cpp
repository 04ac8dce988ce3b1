// Contact sheets of a directory (options 28 and 41): the heading, the walk of
// the cells over as many pages as needed, the numbers, unreadable files, the
// progress texts, the print resolution of thumbnails and icons, and the run
// from the picture browser, which leaves the main window's picture alone.
#include "layouts/labels/contactsheetpage.h"
#include "output/pagedevice.h"
#include "pictures/contactsheets.h"
#include "pictures/testpicture.h"
#include "shell/loadform.h"
#include "shell/mainwindow.h"
#include "support/fixtures.h"
#include "support/picturefiles.h"
#include "support/fakespooler.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// A cell as the journal shows it: the page it landed on, its picture (if any)
// and its number.
struct Cell {
    int page = 0;
    bool hasPicture = false;
    QRectF picture; // twips: x, y, width, height
    QSize pictureSize;
    QString pictureName;
    QPointF numberAt;
    QString number;   // the number form, " 7 "
    QString name;     // what follows it: the file's name, cut to the cell
    QString line;     // the whole printed line
    QColor numberColour;
};

struct Sheet {
    QString heading;
    QPointF headingAt;
    QColor headingColour;
    bool headingBold = false;
    double headingSize = 0;
    std::vector<Cell> cells;
};

// Reads the journal of one contact sheet: a heading, then per cell an
// optional picture and its number.
Sheet readSheet(const std::vector<DrawOp> &journal)
{
    Sheet sheet;
    int page = 0;
    // Holds the picture drawn before a number; the number then closes the cell. A picture with no
    // number after it never becomes a cell.
    Cell pending;
    // The first Text operation of the journal is the heading; every later one is a cell's number
    // line.
    bool first = true;
    for (const DrawOp &op : journal) {
        switch (op.kind) {
        case DrawOp::Kind::NewPage:
            ++page;
            break;
        case DrawOp::Kind::Picture:
            pending.hasPicture = true;
            pending.picture = QRectF(op.x1, op.y1, op.x2, op.y2);
            pending.pictureSize = op.pictureSize;
            pending.pictureName = op.pictureName;
            break;
        case DrawOp::Kind::Text:
            if (first) {
                sheet.heading = op.text;
                sheet.headingAt = QPointF(op.x1, op.y1);
                sheet.headingColour = op.color;
                sheet.headingBold = op.fontBold;
                sheet.headingSize = op.fontSize;
                first = false;
                break;
            }
            pending.page = page;
            pending.numberAt = QPointF(op.x1, op.y1);
            {
                // The number form (a blank, the digits, a blank), then the name.
                const qsizetype end = op.text.indexOf(QLatin1Char(' '), 1);
                // Searching from index 1 skips the leading blank. For " 7 kat.jpg" the next blank
                // is at 2, so number is left(3), " 7 ", and name is "kat.jpg". A line with no
                // second blank is all number and has no name.
                pending.number = end < 0 ? op.text : op.text.left(end + 1);
                pending.name = end < 0 ? QString() : op.text.mid(end + 1);
                pending.line = op.text;
            }
            pending.numberColour = op.color;
            sheet.cells.push_back(pending);
            // Reset so that a cell without a picture (an unreadable file) does not inherit the
            // previous cell's picture.
            pending = Cell();
            break;
        default:
            break;
        }
    }
    return sheet;
}

// The form in which a cell's number is printed: 12 gives " 12 ", matching how readSheet splits
// Cell::number.
QString numberForm(int n)
{
    return QStringLiteral(" %1 ").arg(n);
}

// Small photos in a directory of their own: 0001.jpg, 0002.jpg, ...
QString photoFolder(const QString &name, int count, QSize size = { 40, 30 })
{
    const QString dir = makeTempDir(QStringLiteral("sheets/") + name);
    for (int i = 1; i <= count; ++i) {
        // Names are padded to four digits, so the by-name order of fullNames is numeric for up to
        // 9999 files: 0009 sorts before 0010.
        const QString path = QDir(dir).filePath(QStringLiteral("%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        // On the first failed write the folder comes back as an empty string, which callers check
        // with isEmpty before printing.
        if (!writeImageFile(path, photoImage(size, i)))
            return {};
    }
    return dir;
}

// Full paths of the files in dir that match the patterns, sorted by name; this order is what gives
// the cells their numbers.
QStringList fullNames(const QString &dir, const QStringList &patterns)
{
    QStringList names;
    for (const QString &entry : QDir(dir).entryList(patterns, QDir::Files, QDir::Name))
        names << QDir(dir).filePath(entry);
    return names;
}

// File kinds a thumbnail sheet is asked to print; .jpeg and .ico files in the same folder are left
// out.
const QStringList kPicturePatterns { QStringLiteral("*.bmp"), QStringLiteral("*.jpg"),
                                     QStringLiteral("*.gif") };

// Pause callback that returns at once, so the walk runs without waiting.
void noPause(double) {}

} // namespace

// One PageDevice and one pen position are shared by all tests; printContactSheet updates posX_ and
// posY_, so a test can check where the walk left the cursor.
class TestContactSheets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void thumbnailPagesFollowTheCount_data();
    void thumbnailPagesFollowTheCount();
    void thumbnailHeadingAndNumbers();
    void iconRowsOfSixteen();
    void unreadableFileKeepsItsCellEmpty();
    void progressTextsAndPauses_data();
    void progressTextsAndPauses();
    void emptyListDoesNothing();
    void thumbnailIsDecodedReducedAt300Ppi();
    void thumbnailFollowsExifOrientation();
    void iconsAreEnlargedWithoutSmoothing();
    void browserPrintsTheSheetAndKeepsThePicture();
    void cellsNameTheirFiles_data();
    void cellsNameTheirFiles();
    void stoppedSheetSendsNothing_data();
    void stoppedSheetSendsNothing();

private:
    // Prints one sheet from the matching files of dir on dev_ and returns it as read back from the
    // journal.
    Sheet printSheet(ContactSheetKind kind, const QString &dir, const QStringList &patterns);
    PageDevice dev_;
    // Pen position in twips, kept across calls; emptyListDoesNothing sets it, and the thumbnail
    // test checks where a walk leaves it.
    qint32 posX_ = 0;
    qint32 posY_ = 0;
};

void TestContactSheets::initTestCase()
{
    // Pages become images at 36 pixels per inch; with 1440 twips per inch that is the 36.0 / 1440
    // pixels per twip used to find cells on a page.
    useJournalledImages(dev_, 36);
}

Sheet TestContactSheets::printSheet(ContactSheetKind kind, const QString &dir,
                                    const QStringList &patterns)
{
    // Clearing both first means the journal and page list hold this sheet alone, whatever an
    // earlier test printed.
    dev_.clearJournal();
    dev_.clearPages();
    ContactSheetInput input;
    input.kind = kind;
    input.directory = dir;
    input.files = fullNames(dir, patterns);
    // No progress callback and no pauses: only the journal and the pages are read here.
    printContactSheet(dev_, input, posX_, posY_, {}, noPause);
    return readSheet(dev_.journal());
}

void TestContactSheets::thumbnailPagesFollowTheCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");
    // A page holds 54 cells, six across and nine down; 600 = 11 x 54 + 6 leaves six cells for page
    // 12.
    QTest::newRow("54: one full page") << 54 << 1;
    QTest::newRow("55: the 55th alone on page 2") << 55 << 2;
    // Beyond 594 the breaks must go on: no cell may run off page 11.
    QTest::newRow("600: twelve pages") << 600 << 12;
}

void TestContactSheets::thumbnailPagesFollowTheCount()
{
    QFETCH(int, count);
    QFETCH(int, pages);
    // The photos are only 12 x 9 pixels; this test checks positions, pages and names, not picture
    // content.
    const QString dir = photoFolder(QStringLiteral("count%1").arg(count), count, { 12, 9 });
    QVERIFY(!dir.isEmpty());

    const Sheet sheet = printSheet(ContactSheetKind::Thumbnails, dir, kPicturePatterns);
    QCOMPARE(int(dev_.pages().size()), pages);
    QCOMPARE(int(sheet.cells.size()), count);
    for (int i = 0; i < count; ++i) {
        const Cell &cell = sheet.cells[size_t(i)];
        // k is the cell's place on its page; column k % 6 steps 1860 twips from 240, row k / 6
        // steps 1620 from 990. Cell 54 (k = 53) is column 5, row 8: 240 + 9300 = 9540 and 990 +
        // 12960 = 13950.
        const int k = i % 54;
        const QRectF expected(240 + 1860 * (k % 6), 990 + 1620 * (k / 6), 1590, 1200);
        const QString where = QStringLiteral("cell %1").arg(i + 1);
        QVERIFY2(cell.hasPicture, qPrintable(where));
        QVERIFY2(cell.page == i / 54, qPrintable(where + QStringLiteral(" on page %1").arg(cell.page + 1)));
        QVERIFY2(cell.picture == expected,
                 qPrintable(where + QStringLiteral(" at (%1, %2)").arg(cell.picture.x()).arg(cell.picture.y())));
        QCOMPARE(cell.number, numberForm(i + 1));
        // The number sits 1260 twips below the picture's top, just under its 1200-twip height.
        QCOMPARE(cell.numberAt, QPointF(expected.x(), expected.y() + 1260));
        // Each cell shows its own file.
        QCOMPARE(QFileInfo(cell.pictureName).completeBaseName().toInt(), i + 1);
    }
    if (count == 54)
        QCOMPARE(sheet.cells.back().picture.topLeft(), QPointF(9540, 13950));
    if (count == 55) {
        QCOMPARE(sheet.cells.back().page, 1);
        QCOMPARE(sheet.cells.back().picture.topLeft(), QPointF(240, 990));
    }
    // The cursor stays where the walk stopped.
    const int after = count % 54;
    // The cursor rests at the next free cell. 55 leaves k = 1, (2100, 990); 600 leaves k = 6, the
    // start of row two at (240, 2610); 54 leaves k = 0, back at (240, 990).
    QCOMPARE(posX_, 240 + 1860 * (after % 6));
    QCOMPARE(posY_, 990 + 1620 * (after / 6));
}

void TestContactSheets::thumbnailHeadingAndNumbers()
{
    const QString dir = photoFolder(QStringLiteral("heading"), 3);
    const Sheet sheet = printSheet(ContactSheetKind::Thumbnails, dir, kPicturePatterns);
    // The heading is the folder, a slash and the count of files.
    QCOMPARE(sheet.heading, dir + QStringLiteral("/ met 3 foto's."));
    QCOMPARE(sheet.headingAt, QPointF(240, 300));
    QCOMPARE(sheet.headingColour, QColor(0, 0, 128));
    QVERIFY(sheet.headingBold);
    QCOMPARE(sheet.headingSize, 10.0);
    QCOMPARE(dev_.orientation(), 1);
    // 990 + 1260: the first number below the first picture.
    QCOMPARE(sheet.cells.front().numberAt, QPointF(240, 2250));
    QCOMPARE(sheet.cells.front().numberColour, QColor(0, 0, 128));
    // Picture7's size is what the cell copies: 106 x 80 pixels, whole.
    QCOMPARE(sheet.cells.front().pictureSize, QSize(106, 80));
    // The sheet ends its document: the last journal entry is EndDoc.
    QCOMPARE(dev_.journal().back().kind, DrawOp::Kind::EndDoc);
}

void TestContactSheets::iconRowsOfSixteen()
{
    const QString dir = makeTempDir(QStringLiteral("sheets/icons"));
    // Two-digit names keep the by-name order equal to 1 to 17; each icon gets its own shade of
    // red.
    for (int i = 1; i <= 17; ++i)
        QVERIFY(writeBytes(QDir(dir).filePath(QStringLiteral("icoon%1.ico").arg(i, 2, 10, QLatin1Char('0'))),
                           icoBytes({ filled({ 32, 32 }, QColor(10 * i, 0, 0)) })));

    const Sheet sheet = printSheet(ContactSheetKind::Icons, dir, { QStringLiteral("*.ico") });
    QCOMPARE(sheet.heading, dir + QStringLiteral("/ met 17 icon's."));
    QCOMPARE(sheet.headingColour, QColor(60, 60, 60));
    QCOMPARE(int(sheet.cells.size()), 17);
    // Sixteen icons to a row, 690 twips apart from 300; the 17th starts a second row 990 twips
    // lower, with its number 570 below its picture.
    for (int i = 0; i < 16; ++i)
        QCOMPARE(sheet.cells[size_t(i)].picture, QRectF(300 + 690 * i, 990, 480, 480));
    const Cell &seventeenth = sheet.cells.back();
    QCOMPARE(seventeenth.picture, QRectF(300, 1980, 480, 480));
    QCOMPARE(seventeenth.numberAt, QPointF(300, 1980 + 570));
    QCOMPARE(seventeenth.number, numberForm(17));
    QCOMPARE(seventeenth.numberColour, QColor(60, 60, 60));
    // The icon keeps its 32 x 32 pixel size.
    QCOMPARE(seventeenth.pictureSize, QSize(32, 32));
    QCOMPARE(int(dev_.pages().size()), 1);
}

void TestContactSheets::unreadableFileKeepsItsCellEmpty()
{
    const QString dir = makeTempDir(QStringLiteral("sheets/damaged"));
    // a and d are real pictures; b is a damaged JPEG and c a GIF name over plain text, so cells 2
    // and 3 cannot be read.
    QVERIFY(writeImageFile(QDir(dir).filePath("a.jpg"), photoImage({ 40, 30 }, 1)));
    QVERIFY(writeBytes(QDir(dir).filePath("b.jpg"), damagedJpeg()));
    QVERIFY(writeBytes(QDir(dir).filePath("c.gif"), "geen plaatje"));
    QVERIFY(writeImageFile(QDir(dir).filePath("d.bmp"), filled({ 20, 20 }, Qt::red)));

    const Sheet sheet = printSheet(ContactSheetKind::Thumbnails, dir, kPicturePatterns);
    QCOMPARE(int(sheet.cells.size()), 4);
    const bool painted[] = { true, false, false, true };
    for (int i = 0; i < 4; ++i) {
        const Cell &cell = sheet.cells[size_t(i)];
        QCOMPARE(cell.hasPicture, painted[i]);
        QCOMPARE(cell.number, numberForm(i + 1));
        // Each cell still gets its number at its place on the first row, so unreadable files do
        // not shift the numbering.
        QCOMPARE(cell.numberAt, QPointF(240 + 1860 * i, 2250));
    }
    QVERIFY(sheet.cells[3].pictureName.endsWith(QStringLiteral("d.bmp")));

    // On paper the empty cells stay white.
    QCOMPARE(int(dev_.pages().size()), 1);
    const QImage &page = dev_.pages().front();
    const double pxPerTwip = 36.0 / 1440;
    for (int i = 1; i <= 2; ++i) {
        // Cell 2 spans 2100 to 3690 twips, at 0.025 pixels per twip 52.5 to 92.25; toAlignedRect
        // widens that to whole pixels, and every one must be white.
        const QRect cell = QRectF((240 + 1860 * i) * pxPerTwip, 990 * pxPerTwip, 1590 * pxPerTwip,
                                  1200 * pxPerTwip).toAlignedRect();
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                QCOMPARE(page.pixel(x, y), qRgb(255, 255, 255));
    }
}

void TestContactSheets::progressTextsAndPauses_data()
{
    QTest::addColumn<bool>("icons");
    QTest::addColumn<QStringList>("texts");
    // Each file shows its own "... van 3" text before its pause; the last text follows the last
    // pause.
    QTest::newRow("thumbnails") << false
                                << QStringList { "Foto 1 van 3", "Foto 2 van 3", "Foto 3 van 3",
                                                 "Bezig met afdrukken......" };
    QTest::newRow("icons") << true
                           << QStringList { "Icon 1 van 3", "Icon 2 van 3", "Icon 3 van 3",
                                            "Bezig met afdrukken......" };
}

void TestContactSheets::progressTextsAndPauses()
{
    QFETCH(bool, icons);
    QFETCH(QStringList, texts);
    // arg(icons) puts 0 or 1 in the folder name, so the two rows write separate folders.
    const QString dir = makeTempDir(QStringLiteral("sheets/progress%1").arg(icons));
    for (int i = 0; i < 3; ++i) {
        const QString name = QDir(dir).filePath(QStringLiteral("p%1.%2").arg(i).arg(icons ? "ico" : "bmp"));
        QVERIFY(icons ? writeBytes(name, icoBytes({ filled({ 32, 32 }, Qt::blue) }))
                      : writeImageFile(name, filled({ 10, 10 }, Qt::blue)));
    }
    ContactSheetInput input;
    input.kind = icons ? ContactSheetKind::Icons : ContactSheetKind::Thumbnails;
    input.directory = dir;
    input.files = fullNames(dir, { QStringLiteral("*.ico"), QStringLiteral("*.bmp") });

    // What the progress shows at each pause, and each pause's length.
    QStringList shown;
    QStringList atPause;
    std::vector<double> pauses;
    printContactSheet(
        dev_, input, posX_, posY_, [&](const QString &text) { shown << text; },
        [&](double seconds) {
            pauses.push_back(seconds);
            // Records the progress text on screen when a pause starts; shown must already hold a
            // text by then.
            atPause << shown.last();
        });
    QCOMPARE(shown, texts);
    // The first three texts are on screen at the three pauses; the fourth comes only after them.
    QCOMPARE(atPause, texts.mid(0, 3));
    // Three files, three pauses of 0.1 second each.
    QCOMPARE(pauses, std::vector<double>(3, 0.1));
}

void TestContactSheets::emptyListDoesNothing()
{
    dev_.clearJournal();
    const int pagesBefore = dev_.pagesPrinted();
    // Odd values show that an empty file list leaves the cursor untouched.
    posX_ = 123;
    posY_ = 456;
    int calls = 0;
    // The input is kind, directory and an empty file list; both callbacks count, and neither may
    // be called.
    printContactSheet(dev_, { ContactSheetKind::Thumbnails, QStringLiteral("/leeg"), {} }, posX_,
                      posY_, [&](const QString &) { ++calls; }, [&](double) { ++calls; });
    QCOMPARE(calls, 0);
    // Nothing drawn and no page ended, not even a heading.
    QVERIFY(dev_.journal().empty());
    QCOMPARE(dev_.pagesPrinted(), pagesBefore);
    QCOMPARE(posX_, 123);
    QCOMPARE(posY_, 456);
}

void TestContactSheets::thumbnailIsDecodedReducedAt300Ppi()
{
    const QString path = QDir(makeTempDir(QStringLiteral("sheets/large"))).filePath("groot.jpg");
    // 4000 x 3000 at 4 bytes per pixel is 48,000,000 bytes.
    QVERIFY(writeImageFile(path, photoImage({ 4000, 3000 })));

    // A full decode of 4000 x 3000 needs 46 MB; the thumbnail must do with far less.
    const int limit = QImageReader::allocationLimit();
    // With decoding capped at 8 MB a full decode cannot fit, so a result shows the reader asked
    // for a reduced image.
    QImageReader::setAllocationLimit(8);
    const Picture thumbnail = readThumbnail(path);
    // Restored before any check, so a failing check does not leave the lower limit for later
    // tests.
    QImageReader::setAllocationLimit(limit);
    QVERIFY(!thumbnail.isNull());
    // 1590 x 1200 twips at 300 ppi.
    QCOMPARE(thumbnail.image().size(), QSize(332, 250));
    // The natural size is the cell at 15 twips per pixel: 1590 / 15 = 106, 1200 / 15 = 80.
    QCOMPARE(thumbnail.naturalSize(), QSize(106, 80));

}

void TestContactSheets::thumbnailFollowsExifOrientation()
{
    // A portrait photo stored sideways with its EXIF turn: left half red,
    // right half blue as the camera stored it, turned upright it is red on top.
    QImage stored(400, 300, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 200; ++x)
            stored.setPixel(x, y, qRgb(255, 0, 0));
    const QString dir = makeTempDir(QStringLiteral("sheets/exif"));
    const QString plain = QDir(dir).filePath("plat.jpg");
    QVERIFY(writeImageFile(plain, stored, 95));
    // Reads back the bytes just written; an empty array from a failed open is caught by the marker
    // check below.
    const QByteArray jpeg = [&] {
        QFile file(plain);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // A JPEG starts with its two-byte SOI marker, which the Exif segment must follow.
    QVERIFY(jpeg.startsWith("\xFF\xD8"));
    // An APP1 Exif segment holding Orientation = 6 (turn a quarter clockwise).
    const QByteArray exif = QByteArray::fromHex("FFE10022457869660000" // APP1, "Exif\0\0"
                                                "4D4D002A00000008"     // big-endian TIFF header
                                                "0001"                 // one entry
                                                "011200030000000100060000" // Orientation = 6
                                                "00000000");           // no next IFD
    const QString turned = QDir(dir).filePath("staand.jpg");
    // The segment goes right after SOI, ahead of everything the writer put in.
    QVERIFY(writeBytes(turned, jpeg.left(2) + exif + jpeg.mid(2)));

    const QImage image = readThumbnail(turned).image();
    // The result has the same 332 x 250 pixels as any thumbnail, turned or not.
    QCOMPARE(image.size(), QSize(332, 250));
    // Samples the middle column, once near the top and once near the bottom.
    const QRgb top = image.pixel(166, 30);
    const QRgb bottom = image.pixel(166, 220);
    QVERIFY2(qRed(top) > 200 && qBlue(top) < 60, "the upper half is not red");
    QVERIFY2(qBlue(bottom) > 200 && qRed(bottom) < 60, "the lower half is not blue");
}

void TestContactSheets::iconsAreEnlargedWithoutSmoothing()
{
    // A checkerboard icon: every icon pixel must stay a square of one colour.
    QImage checker(32, 32, QImage::Format_ARGB32);
    // (x + y) % 2 makes every pair of neighbouring pixels differ, so any smoothing would mix
    // yellow and dark blue.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 0) : qRgb(0, 0, 160));
    const QString path = QDir(makeTempDir(QStringLiteral("sheets/checker"))).filePath("schaak.ico");
    QVERIFY(writeBytes(path, icoBytes({ checker })));

    const Picture icon = readSheetIcon(path);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.naturalSize(), QSize(32, 32));
    // At least 100 pixels for 480 twips: 300 ppi, in whole squares of 4.
    QCOMPARE(icon.image().size(), QSize(128, 128));
    // 480 / 1440 x 300 = 100 pixels; 128 = 4 x 32 is the first size in whole squares not below it.
    // Each pixel must equal icon pixel (x / 4, y / 4).
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            QCOMPARE(icon.image().pixel(x, y), checker.pixel(x / 4, y / 4));

    // On a 300 dpi page the cell shows only the two colours, no blend.
    PageDevice page;
    page.useImages(300);
    // Drawn at the icon cell's place and size: 480 twips square at (300, 990).
    page.paintWholePicture(icon, 300, 990, 480, 480);
    page.endDoc();
    const QImage &printed = page.pages().front();
    // The cell's corner at 300 ppi is 300 x 300 / 1440 = 62 and 990 x 300 / 1440 = 206 in integer
    // division; the 2-pixel inset and the 96-pixel square keep the cell's edges, where white may
    // border it, out of the check.
    const QRect cell(QPoint(300 * 300 / 1440 + 2, 990 * 300 / 1440 + 2), QSize(96, 96));
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QRgb p = printed.pixel(x, y);
            QVERIFY2(p == qRgb(255, 255, 0) || p == qRgb(0, 0, 160),
                     qPrintable(QStringLiteral("blended pixel at %1, %2").arg(x).arg(y)));
        }
}

void TestContactSheets::browserPrintsTheSheetAndKeepsThePicture()
{
    // Names with blanks, accents and other UTF-8 characters.
    const QString dir = makeTempDir(QStringLiteral("sheets/Foto's van één dag"));
    const QStringList names { "café au lait.jpg", "Ζεύς.bmp", "ß en ü.gif" };
    QVERIFY(writeImageFile(QDir(dir).filePath(names[0]), photoImage({ 30, 20 })));
    QVERIFY(writeImageFile(QDir(dir).filePath(names[1]), filled({ 20, 20 }, Qt::red)));
    // The GIF comes from gifBytes, the other two from writeImageFile.
    QVERIFY(writeBytes(QDir(dir).filePath(names[2]), gifBytes(filled({ 20, 20 }, Qt::green))));

    ScriptedPrompts prompts;
    const QString home = makeTempDir(QStringLiteral("sheets/home"));
    PageDevice device;
    useJournalledImages(device, 36);
    Main main(MainOptions { home, home, &device });
    // Option 28 with its preview loads picture1; that picture, the Afmeting text and the shown
    // pixmap are kept to compare after the sheet.
    main.KeuzeScroll_Change(28);
    main.Voorbeeld_Click();
    const Picture before = main.state().picture1;
    const QString afmeting = main.findChild<QLabel *>(QStringLiteral("Afmeting"))->text();
    const qint64 shownBefore = main.findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().cacheKey();

    Loadform form(main);
    std::vector<double> pauses;
    // A second press during the pauses must not start a second sheet.
    form.setContactSheetPause([&](double seconds) {
        pauses.push_back(seconds);
        // OK is pressed again inside every pause; three pauses and one page afterwards show that
        // each of these presses was ignored.
        form.OkKnop_Click();
    });
    QVERIFY(form.setDirectory(dir));
    form.OkKnop_Click();

    // No prompt appeared, not even for the UTF-8 names.
    QVERIFY(prompts.shown().empty());
    const Sheet sheet = readSheet(device.journal());
    QCOMPARE(sheet.heading, dir + QStringLiteral("/ met 3 foto's."));
    QCOMPARE(int(sheet.cells.size()), 3);
    for (const Cell &cell : sheet.cells)
        QVERIFY2(cell.hasPicture, qPrintable(cell.number));
    QCOMPARE(int(device.pages().size()), 1);
    QCOMPARE(pauses.size(), size_t(3));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Bezig met afdrukken......"));

    // The current picture is what it was: the next photo layout prints it.
    QCOMPARE(main.state().picture1.image().cacheKey(), before.image().cacheKey());
    QCOMPARE(main.state().picture1.naturalSize(), QSize(300, 300));
    QVERIFY(main.state().fotoGeladen);
    QCOMPARE(main.findChild<QLabel *>(QStringLiteral("Afmeting"))->text(), afmeting);
    QCOMPARE(main.findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().cacheKey(), shownBefore);
    // The cursor ends one cell past the third: 240 + 3 x 1860 = 5820, still on the first row.
    QCOMPARE(main.state().PosX, 240 + 3 * 1860);
    QCOMPARE(main.state().PosY, 990);
}

// Each number is followed by its file's name. A name too long for the cell
// first loses its extension, then its middle, so its start and above all its
// end (a camera's counter) still show.
void TestContactSheets::cellsNameTheirFiles_data()
{
    // kind is carried as an int and cast back to ContactSheetKind in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown"); // "*": cut in the middle
    QTest::newRow("short photo name") << int(ContactSheetKind::Thumbnails) << "kat.jpg" << "kat.jpg";
    QTest::newRow("fits without extension") << int(ContactSheetKind::Thumbnails)
                                            << "foto_0001.jpeg" << "foto_0001";
    QTest::newRow("camera counter at the end") << int(ContactSheetKind::Thumbnails)
                                               << "vakantie-zomer-2026-strand-van-zandvoort-0042.jpg" << "*0042";
    QTest::newRow("name with blanks") << int(ContactSheetKind::Thumbnails)
                                      << "Oma en opa bij de taart nummer 17.jpg" << "* 17";
    // An icon's cell is 8 mm wide: no letter of a name fits beside its number.
    QTest::newRow("icon: the number alone") << int(ContactSheetKind::Icons) << "printer-groot.ico" << "";
}

void TestContactSheets::cellsNameTheirFiles()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    const auto sheetKind = ContactSheetKind(kind);
    const bool icons = sheetKind == ContactSheetKind::Icons;
    // The data tag names the folder, so each row's single file is alone in it.
    const QString dir = makeTempDir(QStringLiteral("sheets/names/") + QString::fromLatin1(QTest::currentDataTag()));
    const QString path = QDir(dir).filePath(name);
    QVERIFY(icons ? writeBytes(path, icoBytes({ photoImage({ 32, 32 }) }))
                  : writeImageFile(path, photoImage({ 40, 30 })));
    // The pattern "*" takes the one file whatever its extension, .jpeg and .ico included.
    const Sheet sheet = printSheet(sheetKind, dir, { QStringLiteral("*") });
    QCOMPARE(int(sheet.cells.size()), 1);
    const Cell &cell = sheet.cells.front();
    QCOMPARE(cell.number, numberForm(1));
    // Cell widths in twips: the picture box of an icon or of a thumbnail.
    const int cellWidth = icons ? 480 : 1590;
    // The printed line is measured in Arial 10 bold, and it must fit the cell.
    dev_.setFont(QStringLiteral("Arial"), 10, true);
    QVERIFY2(dev_.textWidth(cell.line) <= cellWidth, qPrintable(cell.line));
    // Rows without "*" expect the name exactly; an empty expected name means the number stands
    // alone.
    if (!shown.startsWith(QLatin1Char('*'))) {
        QCOMPARE(cell.name, shown);
        return;
    }
    const QChar ellipsis(0x2026);
    // base drops only the last extension; the cut name must start with its head and end with its
    // tail.
    const QString base = name.left(name.lastIndexOf(QLatin1Char('.')));
    // Exactly one ellipsis, U+2026, marks the cut.
    QCOMPARE(int(cell.name.count(ellipsis)), 1);
    const QString head = cell.name.section(ellipsis, 0, 0);
    const QString tail = cell.name.section(ellipsis, 1);
    QVERIFY2(base.startsWith(head) && base.endsWith(tail), qPrintable(cell.name));
    QVERIFY2(tail.endsWith(shown.mid(1)), qPrintable(cell.name));
    // The end keeps at least as many letters as the start.
    QVERIFY2(tail.size() >= head.size(), qPrintable(cell.name));
    // Cut no more than needed: the line fills the cell to within two letters.
    QVERIFY2(dev_.textWidth(cell.line) > cellWidth - 2 * dev_.textWidth(QStringLiteral("W")),
             qPrintable(cell.line));
}

// A sheet stopped while it runs (Stoppen, Escape, Exit, the window's close
// control) sends nothing to the printer and leaves no file; it says so, and
// the next sheet prints whole.
void TestContactSheets::stoppedSheetSendsNothing_data()
{
    // how picks the way to stop, toPdf sends output to a file instead of the spooler, and closes
    // says whether the form is gone afterwards.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("toPdf");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Stoppen") << "Stoppen" << false << false;
    QTest::newRow("Escape") << "Escape" << false << true;
    QTest::newRow("Exit") << "Exit" << false << true;
    QTest::newRow("close control") << "close" << false << true;
    QTest::newRow("Stoppen, PDF file") << "Stoppen" << true << false;
}

void TestContactSheets::stoppedSheetSendsNothing()
{
    QFETCH(QString, how);
    QFETCH(bool, toPdf);
    QFETCH(bool, closes);
    ScriptedPrompts prompts;
    FakeSpooler spooler;
    // 60 photos: 54 fill page 1 and six go on page 2, so the stop comes after a page break.
    const QString dir = photoFolder(QStringLiteral("stop"), 60);
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    // Each row gets its own home and fallback folder, so a file left by one row cannot decide
    // another row's result.
    const QString home = makeTempDir(QStringLiteral("sheets/stophome/") + row);
    const QString pdf = QDir(home).filePath(QStringLiteral("vel.pdf"));
    PageDevice device;
    device.setSpooler(&spooler);
    const QString kept = makeTempDir(QStringLiteral("sheets/kept/") + row);
    // The fallback folder must still be empty after the stop.
    device.setFallbackFolder(kept);
    if (toPdf)
        device.usePdfFile(pdf);
    Main main(MainOptions { home, home, &device });
    main.KeuzeScroll_Change(28);

    Loadform form(main);
    QVERIFY(form.setDirectory(dir));
    form.show();
    int paused = 0;
    form.setContactSheetPause([&](double) {
        // On page 2, after its first cell is drawn.
        if (++paused != 56)
            return;
        if (how == QLatin1String("Stoppen"))
            QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("StopKnop")), Qt::LeftButton);
        else if (how == QLatin1String("Escape"))
            QTest::keyClick(&form, Qt::Key_Escape);
        else if (how == QLatin1String("Exit"))
            form.ExitKnop_Click();
        else
            form.close();
    });
    // The Stop button is hidden until a sheet runs, and hidden again once it ends.
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("StopKnop"))->isVisible());
    form.OkKnop_Click();

    // The run ended at the 56th pause: no pause came after the stop.
    QCOMPARE(paused, 56);
    QVERIFY(spooler.received().empty());
    // pagesPrinted stays at zero: even the full first page was not sent.
    QCOMPARE(device.pagesPrinted(), 0);
    QVERIFY(!QFileInfo::exists(pdf));
    QVERIFY(QDir(kept).isEmpty());
    // One message, and only one, says that nothing was printed.
    QCOMPARE(prompts.messages().size(), size_t(1));
    QCOMPARE(prompts.messages()[0].text, QStringLiteral("Het afdrukken is gestopt.\r\nEr is niets afgedrukt."));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Gestopt: niets afgedrukt"));
    // Stoppen leaves the form open; the other three ways close it.
    QCOMPARE(form.isVisible(), !closes);
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("StopKnop"))->isVisible());

    // The device is ready for the next sheet, which prints whole.
    form.setContactSheetPause([](double) {});
    // The second run is not stopped, so all 60 cells print.
    form.OkKnop_Click();
    if (toPdf) {
        QVERIFY(QFileInfo::exists(pdf));
    } else {
        QCOMPARE(spooler.received().size(), size_t(1));
    }
    // Two pages, both from the second run, since the stopped run counted none.
    QCOMPARE(device.pagesPrinted(), 2);
}

QTEST_MAIN(TestContactSheets)
#include "tst_contactsheets.moc"
