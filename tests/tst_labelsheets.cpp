// Label sheets (options 8 to 13): the cells of every grid walk, the address
// block and the price, the fonts, where the walks leave the layout cursor,
// and the label number of the single address label.
#include "layouts/labels/labelsheets.h"
#include "output/pagedevice.h"
#include "support/fixtures.h"

#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// Wider than high, unlike any cell, so stretching shows in the source rectangle.
Picture widePicture()
{
    // At 200 x 50 pixels the picture is four times wider than high. pictureCells expects a source
    // rectangle of 3000 x 750, which is 15 times each pixel dimension. So the whole image is drawn
    // into each cell, and no crop keeps its aspect.
    QImage image(200, 50, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    return Picture(image);
}

// Each address label prints these five lines in this order, one above the other. The address tests
// match the journal against this array by index.
const std::array<QString, 5> kAddress = {
    QStringLiteral("J. Jansen"), QStringLiteral("Dorpsstraat 1"),
    QStringLiteral("1234 AB  Ergens"), QStringLiteral("Nederland"), QStringLiteral("Optie")};

// A device whose font and colour differ from what any label layout sets.
void useOddFont(PageDevice &dev)
{
    // The fonts test expects every label text in Arial, bold and black. Starting from Courier at
    // size 7, not bold and red means a pass shows that the layout sets each of these attributes
    // itself.
    dev.setFontName(QStringLiteral("Courier"));
    dev.setFontSize(7);
    dev.setFontBold(false);
    dev.setForeColor(QColor(255, 0, 0));
}

// Options 8, 9 and 12 share one function, which takes the option to choose its grid. Option 11 is
// not handled here because printOneAddressLabel also needs a label number. For any other option
// QFAIL records a failure and returns from this helper.
void runSheet(PageDevice &dev, int option, qint32 &posX, qint32 &posY)
{
    switch (option) {
    case 8:
    case 9:
    case 12: printPictureLabels(dev, option, widePicture(), posX, posY); break;
    case 10: printAddressLabels(dev, kAddress, posX, posY); break;
    case 13: printPriceLabels(dev, QStringLiteral("€ 0.80"), posX, posY); break;
    default: QFAIL("no such sheet");
    }
}

} // namespace

// Each slot prints into a fresh PageDevice with journalled images, then reads the recorded draw
// operations back from dev.journal().
class LabelSheetsTest : public QObject {
    Q_OBJECT

private slots:
    void pictureCells_data();
    void pictureCells();
    void addressCells_data();
    void addressCells();
    void emptyAddressLinesKeepTheirPlaces();
    void priceCells_data();
    void priceCells();
    void fonts_data();
    void fonts();
    void cursorAfterWalk_data();
    void cursorAfterWalk();
    void oneAddressLabel_data();
    void oneAddressLabel();
    void labelNumber_data();
    void labelNumber();
};

// The grids follow from these rows. Option 8 has 2 columns with pitch 5760 and rows 2160 apart;
// cell 13 is row 6, so y = 840 + 6 * 2160 = 13800. Option 9 has 3 columns with pitch 3750 and row
// pitch 2175; cell 20 gives y = 840 + 6 * 2175 = 13890. Option 12 has 5 columns with pitch 2295
// and 13 rows 1185 apart (65 cells); cell 64 gives y = 570 + 12 * 1185 = 14790.
void LabelSheetsTest::pictureCells_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("8 first") << 8 << 14 << 0 << QRect(240, 840, 5400, 1910);
    QTest::newRow("8 second column") << 8 << 14 << 1 << QRect(6000, 840, 5400, 1910);
    QTest::newRow("8 wrap") << 8 << 14 << 2 << QRect(240, 3000, 5400, 1910);
    QTest::newRow("8 last") << 8 << 14 << 13 << QRect(6000, 13800, 5400, 1910);

    QTest::newRow("9 first") << 9 << 21 << 0 << QRect(390, 840, 3330, 1910);
    QTest::newRow("9 third column") << 9 << 21 << 2 << QRect(7890, 840, 3330, 1910);
    QTest::newRow("9 wrap, pitch 2175") << 9 << 21 << 3 << QRect(390, 3015, 3330, 1910);
    QTest::newRow("9 last") << 9 << 21 << 20 << QRect(7890, 13890, 3330, 1910);

    QTest::newRow("12 first") << 12 << 65 << 0 << QRect(300, 570, 1920, 1005);
    QTest::newRow("12 fifth column") << 12 << 65 << 4 << QRect(9480, 570, 1920, 1005);
    QTest::newRow("12 wrap") << 12 << 65 << 5 << QRect(300, 1755, 1920, 1005);
    QTest::newRow("12 last") << 12 << 65 << 64 << QRect(9480, 14790, 1920, 1005);
}

void LabelSheetsTest::pictureCells()
{
    QFETCH(int, option);
    QFETCH(int, count);
    QFETCH(int, cell);
    QFETCH(QRect, rect);

    PageDevice dev;
    useJournalledImages(dev);
    qint32 posX = 0, posY = 0;
    printPictureLabels(dev, option, widePicture(), posX, posY);

    // A journal exactly as long as the cell count means the sheet drew pictures and nothing else.
    QCOMPARE(dev.journal().size(), size_t(count));  // pictures only: no text, no lines
    const auto pictures = opsOfKind(dev, DrawOp::Kind::Picture);
    QCOMPARE(pictures.size(), size_t(count));
    const DrawOp &op = pictures[size_t(cell)];
    // QRect takes width and height as its last two arguments, so x2 and y2 are checked as the
    // cell's size, not as its far corner.
    QCOMPARE(QRect(int(op.x1), int(op.y1), int(op.x2), int(op.y2)), rect);
    // The whole picture, stretched to the cell.
    QCOMPARE(op.source, QRectF(0, 0, 3000, 750));
    QCOMPARE(op.pictureSize, QSize(200, 50));
}

// The sheet has 3 columns and 7 rows, with a column pitch of 3750 and rows 2160 apart. The first
// row starts at x 510 and every later row at 540. So cell 20 (row 6, column 2) is at 540 + 2 *
// 3750 = 8040 and 840 + 6 * 2160 = 13800.
void LabelSheetsTest::addressCells_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QPoint>("corner");

    QTest::newRow("first") << 0 << QPoint(510, 840);
    QTest::newRow("first row, last column") << 2 << QPoint(8010, 840);
    QTest::newRow("second row starts at 540") << 3 << QPoint(540, 3000);
    QTest::newRow("second row, last column") << 5 << QPoint(8040, 3000);
    QTest::newRow("last") << 20 << QPoint(8040, 13800);
}

void LabelSheetsTest::addressCells()
{
    QFETCH(int, cell);
    QFETCH(QPoint, corner);

    PageDevice dev;
    useJournalledImages(dev);
    qint32 posX = 0, posY = 0;
    printAddressLabels(dev, kAddress, posX, posY);

    const auto texts = opsOfKind(dev, DrawOp::Kind::Text);
    // The texts come label by label, and within a label line by line. The lines of a cell are
    // therefore at indices cell * 5 to cell * 5 + 4.
    QCOMPARE(texts.size(), size_t(21 * 5));
    for (int k = 0; k < 5; ++k) {
        const DrawOp &op = texts[size_t(cell * 5 + k)];
        QCOMPARE(op.text, kAddress[size_t(k)]);
        QCOMPARE(op.x1, double(corner.x()));
        // Successive lines of one label are 345 apart.
        QCOMPARE(op.y1, double(corner.y() + 345 * k));
    }
}

void LabelSheetsTest::emptyAddressLinesKeepTheirPlaces()
{
    PageDevice dev;
    useJournalledImages(dev);
    qint32 posX = 0, posY = 0;
    const std::array<QString, 5> lines = {QStringLiteral("Naam"), QString(),
                                          QStringLiteral("Plaats"), QString(), QString()};
    printAddressLabels(dev, lines, posX, posY);

    const auto texts = opsOfKind(dev, DrawOp::Kind::Text);
    QCOMPARE(texts.size(), size_t(21 * 2));
    QCOMPARE(texts[0].text, QStringLiteral("Naam"));
    QCOMPARE(texts[0].y1, 840.0);
    QCOMPARE(texts[1].text, QStringLiteral("Plaats"));
    QCOMPARE(texts[1].y1, 840.0 + 690);
}

void LabelSheetsTest::priceCells_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QPoint>("corner");

    // The price sheet has 5 columns with pitch 2295 and 13 rows 1185 apart. Cell 64 (row 12,
    // column 4) is at 420 + 4 * 2295 = 9600 and 900 + 12 * 1185 = 15120.
    QTest::newRow("first") << 0 << QPoint(420, 900);
    QTest::newRow("fifth column") << 4 << QPoint(9600, 900);
    QTest::newRow("wrap") << 5 << QPoint(420, 2085);
    QTest::newRow("last") << 64 << QPoint(9600, 15120);
}

void LabelSheetsTest::priceCells()
{
    QFETCH(int, cell);
    QFETCH(QPoint, corner);

    PageDevice dev;
    useJournalledImages(dev);
    qint32 posX = 0, posY = 0;
    // Ten characters, spaces kept; wider than a label, printed as it is.
    const QString price = QStringLiteral(" € 1234,50");
    printPriceLabels(dev, price, posX, posY);

    const auto texts = opsOfKind(dev, DrawOp::Kind::Text);
    QCOMPARE(texts.size(), size_t(65));
    QCOMPARE(texts[size_t(cell)].text, price);
    QCOMPARE(QPoint(int(texts[size_t(cell)].x1), int(texts[size_t(cell)].y1)), corner);
}

void LabelSheetsTest::fonts_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<double>("size");

    QTest::newRow("10 addresses") << 10 << 11.0;
    QTest::newRow("11 one address") << 11 << 11.0;
    QTest::newRow("13 prices") << 13 << 18.0;
}

void LabelSheetsTest::fonts()
{
    QFETCH(int, option);
    QFETCH(double, size);

    PageDevice dev;
    useJournalledImages(dev);
    useOddFont(dev);
    qint32 posX = 0, posY = 0;
    // Option 11 prints a single label, here number 5, and goes around runSheet because that helper
    // cannot pass a label number.
    if (option == 11)
        printOneAddressLabel(dev, kAddress, 5, posX, posY);
    else
        runSheet(dev, option, posX, posY);

    const auto texts = opsOfKind(dev, DrawOp::Kind::Text);
    QVERIFY(!texts.empty());
    for (const DrawOp &op : texts) {
        QCOMPARE(op.fontName, QStringLiteral("Arial"));
        QCOMPARE(op.fontSize, size);
        QVERIFY(op.fontBold);
        // Comparing rgb() values rather than QColor objects ignores any difference in colour spec
        // between the two.
        QCOMPARE(op.color.rgb(), QColor(0, 0, 0).rgb());
    }
}

// Each point is the first column's x, plus the last row's y plus one row pitch. For option 9 that
// is 13890 + 2175 = 16065, and for option 13 it is 15120 + 1185 = 16305. Option 10 returns to 540,
// the start of its later rows, not 510.
void LabelSheetsTest::cursorAfterWalk_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QPoint>("after");

    // The return column, one row step below the last row.
    QTest::newRow("8") << 8 << QPoint(240, 15960);
    QTest::newRow("9") << 9 << QPoint(390, 16065);
    QTest::newRow("10") << 10 << QPoint(540, 15960);
    QTest::newRow("12") << 12 << QPoint(300, 15975);
    QTest::newRow("13") << 13 << QPoint(420, 16305);
}

void LabelSheetsTest::cursorAfterWalk()
{
    QFETCH(int, option);
    QFETCH(QPoint, after);

    PageDevice dev;
    useJournalledImages(dev);
    // Wherever a previous job left the cursor, the walk starts at its own corner.
    qint32 posX = 4321, posY = 98765;
    runSheet(dev, option, posX, posY);
    QCOMPARE(QPoint(posX, posY), after);

    // A second job on the same cursor prints the same page.
    const auto firstJob = dev.journal();
    dev.clearJournal();
    runSheet(dev, option, posX, posY);
    QCOMPARE(dev.journal().size(), firstJob.size());
    QCOMPARE(dev.journal().front().x1, firstJob.front().x1);
    QCOMPARE(dev.journal().front().y1, firstJob.front().y1);
    QCOMPARE(QPoint(posX, posY), after);
}

// Label n sits in row (n - 1) / 3 and column (n - 1) % 3 of the 3-column address grid. Label 14 is
// row 4, column 1: x = 510 + 3750 = 4260 and y = 840 + 4 * 2160 = 9480.
void LabelSheetsTest::oneAddressLabel_data()
{
    QTest::addColumn<int>("label");
    QTest::addColumn<QPoint>("corner");

    QTest::newRow("1") << 1 << QPoint(510, 840);
    QTest::newRow("3") << 3 << QPoint(8010, 840);
    // Unlike the full sheet, the first column stays at 510 in every row.
    QTest::newRow("4") << 4 << QPoint(510, 3000);
    QTest::newRow("14") << 14 << QPoint(4260, 9480);
    QTest::newRow("21") << 21 << QPoint(8010, 13800);
}

void LabelSheetsTest::oneAddressLabel()
{
    QFETCH(int, label);
    QFETCH(QPoint, corner);

    PageDevice dev;
    useJournalledImages(dev);
    // A cursor that starts at 111, 222 shows that the single label ignores the incoming position.
    // It leaves the cursor at the label's own corner, not past the grid.
    qint32 posX = 111, posY = 222;
    printOneAddressLabel(dev, kAddress, label, posX, posY);

    const auto texts = opsOfKind(dev, DrawOp::Kind::Text);
    QCOMPARE(dev.journal().size(), size_t(5));  // the other 20 labels stay blank
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(texts[size_t(k)].text, kAddress[size_t(k)]);
        QCOMPARE(QPoint(int(texts[size_t(k)].x1), int(texts[size_t(k)].y1)),
                 corner + QPoint(0, 345 * k));
    }
    QCOMPARE(QPoint(posX, posY), corner);
}

// The expected values accept only a plain decimal from 1 to 21. A leading zero, a blank, a sign, a
// word, an empty string, 0 and 22 all come back as no label.
void LabelSheetsTest::labelNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");  // 0: no label

    QTest::newRow("1") << QStringLiteral("1") << 1;
    QTest::newRow("12") << QStringLiteral("12") << 12;
    QTest::newRow("21") << QStringLiteral("21") << 21;
    QTest::newRow("22") << QStringLiteral("22") << 0;
    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("leading zero") << QStringLiteral("01") << 0;
    QTest::newRow("leading blank") << QStringLiteral(" 1") << 0;
    QTest::newRow("negative") << QStringLiteral("-1") << 0;
    QTest::newRow("word") << QStringLiteral("een") << 0;
}

void LabelSheetsTest::labelNumber()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    // value_or(0) folds an empty optional into 0. This cannot be confused with a valid result
    // because the text "0" is itself rejected.
    QCOMPARE(vello::labelNumber(text).value_or(0), expected);
}

QTEST_MAIN(LabelSheetsTest)
#include "tst_labelsheets.moc"
