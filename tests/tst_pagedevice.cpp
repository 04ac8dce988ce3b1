// The page device and the drawing surfaces: text placement and number form,
// lines, pictures, documents and the no-printer fallback.
#include "output/drawingsurface.h"
#include "output/helpers.h"
#include "output/pagedevice.h"
#include "support/fakespooler.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QtTest>

using namespace vello;
using namespace vello::test;

class PageDeviceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void numberForm_data();
    void numberForm();
    void printEndsTheLine();
    void emptyPrintOnlyMovesDown();
    void textTopSitsAtCurrentY();
    void lineColour();
    void tekenKaderIsBlackWhateverForeColor();
    void paintPictureStretchesTheSource();
    void paintPicturePartOfSource();
    void largePictureIsReducedForThePage();
    void endDocWithNothingDrawnGivesNoPage();
    void documentsOpenLazilyAndKeepState();
    void pageBreakBeforeEndDocAddsNoPage();
    void landscapeSwapsThePage();
    void pdfTargetWritesAFile();
    void noPrinterWritesNumberedPdfs();
    void unwritableFallbackFolderIsReported();
};

void PageDeviceTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
}

// Each row pairs a number with the text print(int) must give: zero and positives get a leading
// space where a minus would go, negatives get the minus there, and every number ends with one
// trailing space.
void PageDeviceTest::numberForm_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("printed");
    QTest::newRow("positive") << 12 << " 12 ";
    QTest::newRow("zero") << 0 << " 0 ";
    QTest::newRow("negative") << -7 << "-7 ";
    QTest::newRow("largest") << 2147483647 << " 2147483647 ";
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int; this row
    // tests the one int whose negation overflows.
    QTest::newRow("smallest") << int(-2147483647 - 1) << "-2147483648 ";
}

void PageDeviceTest::numberForm()
{
    QFETCH(int, number);
    QFETCH(QString, printed);
    PageDevice dev;
    useJournalledImages(dev);
    // Starting at x = 1000 shows that a number prints at CurrentX. The two later prints begin at x
    // = 0 because each print ends the line.
    dev.setCurrent(1000, 500);
    dev.print(number);
    dev.print(QStringLiteral("12"));
    // A list prints as one text, and each number keeps its spaces: -7 gives "a-7 b", 12 gives "a
    // 12 b".
    dev.print({QStringLiteral("a"), number, QStringLiteral("b")});
    const auto texts = opsOfKind(dev, DrawOp::Kind::Text);
    // One text operation per print call, whatever the number of items in it.
    QCOMPARE(texts.size(), size_t(3));
    QCOMPARE(texts[0].text, printed);
    QCOMPARE(texts[0].x1, 1000.0);
    // Text prints exactly as passed, at CurrentX after a new line: x = 0.
    QCOMPARE(texts[1].text, QStringLiteral("12"));
    QCOMPARE(texts[1].x1, 0.0);
    QCOMPARE(texts[2].text, QStringLiteral("a") + printed + QStringLiteral("b"));
}

void PageDeviceTest::printEndsTheLine()
{
    PageDevice dev;
    useJournalledImages(dev, 600);
    dev.setFont(QStringLiteral("Arial"), 12, false);
    dev.setCurrent(700, 1000);
    // Read after setFont, so this is the 12-point Arial line height that each print steps down by.
    const double lineHeight = dev.textHeight();
    dev.print(QStringLiteral("eerste"));
    dev.print(QStringLiteral("tweede"));
    const auto texts = opsOfKind(dev, DrawOp::Kind::Text);
    QCOMPARE(texts[0].x1, 700.0);
    QCOMPARE(texts[1].x1, 0.0);
    // Worked: from y = 1000 with line height h, the second text sits at 1000 + h and CurrentY ends
    // at 1000 + 2h. Each print moves down once, after drawing.
    QCOMPARE(texts[1].y1, 1000.0 + lineHeight);
    QCOMPARE(dev.currentY(), 1000.0 + 2 * lineHeight);
    // A 12-point line is its font's line spacing: about 1.15 x 240 twips.
    QVERIFY2(lineHeight > 260 && lineHeight < 290, qPrintable(QString::number(lineHeight)));
    QCOMPARE(texts[0].fontName, QStringLiteral("Arial"));
    QCOMPARE(texts[0].fontSize, 12.0);
}

void PageDeviceTest::emptyPrintOnlyMovesDown()
{
    PageDevice dev;
    useJournalledImages(dev);
    dev.setCurrent(1234, 100);
    const double lineHeight = dev.textHeight();
    // With no arguments print only ends the line: x goes from 1234 back to 0, y grows by one line
    // height, and the journal stays empty.
    dev.print();
    QCOMPARE(dev.currentX(), 0.0);
    QCOMPARE(dev.currentY(), 100 + lineHeight);
    QVERIFY(dev.journal().empty());
    // Nothing was drawn: no document was opened, so no page.
    dev.endDoc();
    QVERIFY(dev.pages().empty());
}

void PageDeviceTest::textTopSitsAtCurrentY()
{
    // 288 dpi: five twips to a device pixel, fine enough for a capital's
    // top, which lies just under CurrentY (inside the line box), never above it.
    constexpr int kTwipsPerPixel = 5;
    PageDevice dev;
    // 1440 / 5 = 288 pixels per inch, so pixel row y covers twips 5y to 5y + 4.
    dev.useImages(1440 / kTwipsPerPixel);
    // At 20 twips to a point, a 36-point font is 720 twips to the em, which gives the gap above
    // the capital many device rows.
    dev.setFont(QStringLiteral("Arial"), 36, true);
    dev.setCurrent(1440, 1440);
    dev.print(QStringLiteral("H"));
    dev.endDoc();
    const QImage page = dev.pages().at(0);
    // The scan starts at 1300 twips, above CurrentY, so a glyph drawn too high is found rather
    // than skipped. If no dark pixel turns up, top stays -1 and the range check fails.
    int top = -1;
    for (int y = 1300 / kTwipsPerPixel; y < 2500 / kTwipsPerPixel && top < 0; ++y)
        for (int x = 1440 / kTwipsPerPixel; x < 2400 / kTwipsPerPixel; ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                top = y * kTwipsPerPixel;
                // break leaves only the inner loop; the outer loop then stops through its top < 0
                // condition.
                break;
            }
    // Ascent minus cap height of Liberation Sans: about 0.2 em of 720 twips.
    QVERIFY2(top > 1440 + 60 && top < 1440 + 260, qPrintable(QString::number(top)));
}

void PageDeviceTest::lineColour()
{
    PageDevice dev;
    // At 144 dpi ten twips make one pixel, so y = 1440 falls on pixel row 144 and y = 2880 on row
    // 288.
    useJournalledImages(dev, 144);
    dev.setForeColor(QColor(0, 0, 255));
    // A colour passed to line overrides ForeColor for that line only. The next line has no colour,
    // so it falls back to the blue ForeColor.
    dev.line(0, 1440, 2880, 1440, QColor(255, 0, 0));
    dev.line(0, 2880, 2880, 2880);
    // A line leaves the current point at its end point, here (2880, 2880).
    QCOMPARE(dev.currentX(), 2880.0);
    QCOMPARE(dev.currentY(), 2880.0);
    dev.endDoc();
    const auto lines = opsOfKind(dev, DrawOp::Kind::Line);
    QCOMPARE(lines[0].color, QColor(255, 0, 0));
    QCOMPARE(lines[1].color, QColor(0, 0, 255));
    const QImage page = dev.pages().at(0);
    QCOMPARE(QColor(page.pixel(100, 144)), QColor(255, 0, 0));
    QCOMPARE(QColor(page.pixel(100, 288)), QColor(0, 0, 255));
    // Row 200 lies between the two lines and must stay white, so neither line spreads that far.
    QCOMPARE(QColor(page.pixel(100, 200)), QColor(Qt::white));
}

void PageDeviceTest::tekenKaderIsBlackWhateverForeColor()
{
    PageDevice dev;
    useJournalledImages(dev);
    dev.setForeColor(QColor(255, 0, 0));
    // TekenKader draws top, right, bottom and left in that order, in black even with a red
    // ForeColor. Its last line ends at its start, so the current point returns to (100, 200).
    TekenKader(dev, 100, 200, 300, 400);
    const auto lines = opsOfKind(dev, DrawOp::Kind::Line);
    QCOMPARE(lines.size(), size_t(4));
    const double expected[4][4] = {
        {100, 200, 300, 200}, {300, 200, 300, 400}, {300, 400, 100, 400}, {100, 400, 100, 200}};
    for (size_t i = 0; i < 4; ++i) {
        QCOMPARE(lines[i].color, QColor(0, 0, 0));
        QCOMPARE(lines[i].x1, expected[i][0]);
        QCOMPARE(lines[i].y1, expected[i][1]);
        QCOMPARE(lines[i].x2, expected[i][2]);
        QCOMPARE(lines[i].y2, expected[i][3]);
    }
    QCOMPARE(dev.currentX(), 100.0);
    QCOMPARE(dev.currentY(), 200.0);
}

namespace {
// Four quadrants: red, green / blue, black, 40 x 20 pixels.
QImage quadrants()
{
    // Each quadrant is 20 x 10 pixels, so the picture's sides keep a 2:1 ratio.
    QImage image(40, 20, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 20, 10, Qt::red);
    p.fillRect(20, 0, 20, 10, Qt::green);
    p.fillRect(0, 10, 20, 10, Qt::blue);
    p.fillRect(20, 10, 20, 10, Qt::black);
    return image;
}
} // namespace

void PageDeviceTest::paintPictureStretchesTheSource()
{
    // A 2:1 picture into a 1:2 rectangle: the whole picture, squeezed.
    const Picture picture(quadrants());
    // 40 pixels give 600 twips, which is 15 twips a pixel (1440 / 96). The 20-pixel height
    // likewise gives the 300 seen in the source rectangle.
    QCOMPARE(picture.widthTwips(), 600);
    PageDevice dev;
    useJournalledImages(dev, 144);
    // Destination x, y, width, height in twips, then the source rectangle in the picture's natural
    // twips: here all of it.
    dev.paintPicture(picture, 1440, 1440, 1440, 2880, 0, 0, picture.widthTwips(), picture.heightTwips());
    dev.endDoc();
    const auto pics = opsOfKind(dev, DrawOp::Kind::Picture);
    QCOMPARE(pics.size(), size_t(1));
    QCOMPARE(pics[0].source, QRectF(0, 0, 600, 300));
    QCOMPARE(pics[0].pictureSize, QSize(40, 20));
    const QImage page = dev.pages().at(0);
    // Destination 144..288 x 144..432 px: quadrant centres.
    QCOMPARE(QColor(page.pixel(180, 180)), QColor(Qt::red));
    QCOMPARE(QColor(page.pixel(250, 180)), QColor(Qt::green));
    QCOMPARE(QColor(page.pixel(180, 400)), QColor(Qt::blue));
    QCOMPARE(QColor(page.pixel(250, 400)), QColor(Qt::black));
    // Four pixels outside each side stay white: the picture does not spread past its destination.
    QCOMPARE(QColor(page.pixel(140, 180)), QColor(Qt::white));
    QCOMPARE(QColor(page.pixel(292, 180)), QColor(Qt::white));
}

void PageDeviceTest::paintPicturePartOfSource()
{
    // Only the green quadrant (natural twips 300..600 x 0..150).
    const Picture picture(quadrants());
    PageDevice dev;
    dev.useImages(144);
    // Source 300, 0 with size 300 x 150 twips is the green 20 x 10 pixels. It fills the
    // destination's 144 x 144 pixels, so pixels near both corners show green.
    dev.paintPicture(picture, 0, 0, 1440, 1440, 300, 0, 300, 150);
    dev.endDoc();
    const QImage page = dev.pages().at(0);
    QCOMPARE(QColor(page.pixel(10, 10)), QColor(Qt::green));
    QCOMPARE(QColor(page.pixel(130, 130)), QColor(Qt::green));
}

void PageDeviceTest::largePictureIsReducedForThePage()
{
    // A picture that keeps fewer pixels than its natural size still uses
    // natural twips for its source rectangle.
    QImage kept = quadrants();
    // Only 40 x 20 pixels are kept, but the natural size is 4000 x 2000. At 15 twips a pixel that
    // is 60000 x 30000 twips, and source rectangles use those twips.
    const Picture picture(kept, QSize(4000, 2000));
    QCOMPARE(picture.widthTwips(), 60000);
    PageDevice dev;
    dev.useImages(144);
    // Source x 0..30000 and y 15000..30000 is the lower-left quarter, the blue one. At 144 dpi the
    // one-inch destination's centre pixel is (72, 72).
    dev.paintPicture(picture, 0, 0, 1440, 1440, 0, 15000, 30000, 15000);
    dev.endDoc();
    QCOMPARE(QColor(dev.pages().at(0).pixel(72, 72)), QColor(Qt::blue));
}

void PageDeviceTest::endDocWithNothingDrawnGivesNoPage()
{
    PageDevice dev;
    dev.useImages(72);
    // Resetting state and setting orientation draw nothing, so no document opens and endDoc has no
    // page to give.
    dev.resetDrawingState();
    dev.setOrientation(1);
    dev.endDoc();
    QVERIFY(dev.pages().empty());
    QCOMPARE(dev.pagesPrinted(), 0);
}

void PageDeviceTest::documentsOpenLazilyAndKeepState()
{
    PageDevice dev;
    dev.useImages(72);
    // No document is open after construction or useImages; the first drawing opens one.
    QVERIFY(!dev.documentOpen());
    dev.setFont(QStringLiteral("Arial"), 20, true);
    dev.setForeColor(Qt::blue);
    dev.line(0, 0, 100, 100);
    QVERIFY(dev.documentOpen());
    // A page break also brings CurrentX back to 0.
    dev.newPage();
    QCOMPARE(dev.currentX(), 0.0);
    dev.line(0, 0, 100, 100);
    dev.endDoc();
    QVERIFY(!dev.documentOpen());
    QCOMPARE(dev.pages().size(), size_t(2));
    // Font and colour outlive the document.
    QCOMPARE(dev.fontSize(), 20.0);
    QVERIFY(dev.fontBold());
    QCOMPARE(dev.foreColor(), QColor(Qt::blue));
    // After endDoc the next line opens a fresh document. pagesPrinted counts over all documents: 2
    // + 1 = 3.
    dev.line(0, 0, 100, 100);
    dev.endDoc();
    QCOMPARE(dev.pages().size(), size_t(3));
    QCOMPARE(dev.pagesPrinted(), 3);
}

void PageDeviceTest::pageBreakBeforeEndDocAddsNoPage()
{
    // Sheets that break after every full page (54 thumbnails, twelve months)
    // end with a break: the document end must not add an empty page.
    PageDevice dev;
    useJournalledImages(dev);
    for (int page = 0; page < 2; ++page) {
        dev.line(0, 0, 1440, 1440, QColor(255, 0, 0));
        // The break comes after each page's line, so after the loop a break is pending with
        // nothing drawn on its new page.
        dev.newPage();
    }
    dev.endDoc();
    QCOMPARE(dev.pages().size(), size_t(2));
    QCOMPARE(dev.pagesPrinted(), 2);
    for (const QImage &page : dev.pages())
        QCOMPARE(QColor(page.pixel(36, 36)), QColor(255, 0, 0));
    // The journal keeps both breaks, even though the second added no page.
    QCOMPARE(opsOfKind(dev, DrawOp::Kind::NewPage).size(), size_t(2));

    // A break with nothing drawn is no page either; the next document starts
    // on its first page.
    dev.newPage();
    dev.endDoc();
    QCOMPARE(dev.pages().size(), size_t(2));
    dev.line(0, 0, 1440, 1440, QColor(0, 0, 255));
    dev.endDoc();
    QCOMPARE(dev.pages().size(), size_t(3));
    QCOMPARE(QColor(dev.pages().back().pixel(36, 36)), QColor(0, 0, 255));
    QCOMPARE(dev.pagesPrinted(), 3);
}

void PageDeviceTest::landscapeSwapsThePage()
{
    PageDevice dev;
    dev.useImages(72);
    // Orientation 2 is expected to turn the page so that its width exceeds its height.
    dev.setOrientation(2);
    dev.line(0, 0, 10, 10);
    dev.endDoc();
    const QImage page = dev.pages().at(0);
    QVERIFY(page.width() > page.height());
    // At 72 dpi one pixel is one point, and 842 points is the long side of A4.
    QCOMPARE(page.width(), 842);
}

void PageDeviceTest::pdfTargetWritesAFile()
{
    const QString path = QDir(makeTempDir(QStringLiteral("pdf"))).filePath(QStringLiteral("a.pdf"));
    PageDevice dev;
    dev.usePdfFile(path);
    dev.print(QStringLiteral("Hallo"));
    dev.endDoc();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file begins with the five bytes "%PDF-"; only these are checked.
    QVERIFY(file.read(5) == "%PDF-");
}

void PageDeviceTest::noPrinterWritesNumberedPdfs()
{
    // ScriptedPrompts collects the messages shown during the test, which are read back through
    // prompts.messages().
    ScriptedPrompts prompts;
    FakeSpooler noPrinters;
    noPrinters.presenceToReport = SpoolerPresence::NoPrinters;
    const QString folder = makeTempDir(QStringLiteral("fallback"));
    PageDevice dev;
    // With a spooler that reports no printers, each document goes to a PDF in the fallback folder.
    dev.setSpooler(&noPrinters);
    dev.setFallbackFolder(folder);
    // The job name follows a fixed prefix in the file name, as the two expected paths show.
    dev.setJobName(QStringLiteral("optie 32"));
    for (int i = 0; i < 2; ++i) {
        dev.line(0, 0, 1000, 1000);
        dev.endDoc();
    }
    const QString first = QDir(folder).filePath(QStringLiteral("Vellomat - optie 32.pdf"));
    // A second document of the same job does not overwrite the first; it gets " (2)" before the
    // extension.
    const QString second = QDir(folder).filePath(QStringLiteral("Vellomat - optie 32 (2).pdf"));
    QVERIFY(QFileInfo::exists(first));
    QVERIFY(QFileInfo::exists(second));
    QCOMPARE(dev.lastSavedFile(), second);
    const auto shown = prompts.messages();
    QCOMPARE(shown.size(), size_t(2));
    QCOMPARE(shown[1].icon, PromptIcon::Information);
    // Each saved file gives one message that names its full path.
    QVERIFY(shown[0].text.contains(first));
    QVERIFY(shown[1].text.contains(second));
}

void PageDeviceTest::unwritableFallbackFolderIsReported()
{
    ScriptedPrompts prompts;
    FakeSpooler noPrinters;
    noPrinters.presenceToReport = SpoolerPresence::NoPrinters;
    // A regular file where the folder should be: not writable, even for root.
    const QString blocker = QDir(makeTempDir(QStringLiteral("blocked"))).filePath(QStringLiteral("file"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    PageDevice dev;
    dev.setSpooler(&noPrinters);
    // A folder cannot be made under a regular file, so saving into blocker/sub fails.
    dev.setFallbackFolder(blocker + QStringLiteral("/sub"));
    dev.line(0, 0, 1000, 1000);
    dev.line(0, 0, 2000, 1000);
    dev.endDoc();
    const auto shown = prompts.messages();
    // Two lines in one document give one failed save, and so one error message rather than one per
    // line.
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].title, QStringLiteral(" Error Print"));
    QCOMPARE(shown[0].icon, PromptIcon::Error);
    // A failed save leaves lastSavedFile empty.
    QVERIFY(dev.lastSavedFile().isEmpty());
    // The next document tries again.
    dev.setFallbackFolder(makeTempDir(QStringLiteral("fallback2")));
    dev.line(0, 0, 1000, 1000);
    dev.endDoc();
    QVERIFY(QFileInfo::exists(dev.lastSavedFile()));
}

// main is written out instead of QTEST_MAIN so that CUPS_SERVER is set before QApplication is
// created.
int main(int argc, char *argv[])
{
    // No printer: a scheduler address where none listens.
    qputenv("CUPS_SERVER", "127.0.0.1:9");
    QApplication app(argc, argv);
    PageDeviceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagedevice.moc"
