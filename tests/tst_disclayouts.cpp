// CD labels and CD/DVD case inlays (options 1 to 7): the rectangles the whole
// picture is stretched into, option 4's frames and ruled lines, orientation.
#include "layouts/disc/cdlabels.h"
#include "output/pagedevice.h"
#include "support/fixtures.h"
#include "support/layoutjournal.h"

#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// Proportions far from every destination, so a stretch that keeps the aspect
// ratio or a swapped source would show.
Picture oddPicture()
{
    // Checks printCdLabels for options 1 to 7 by recording what it draws on a journalled
    // PageDevice and comparing that journal with an ExpectedPage built from rectangles in twips.
    // page() runs each option once, after setting orientation 1, and expects exactly one finished
    // page. The second test feeds option 5 pictures of other pixel sizes, then checks both the
    // recorded source rectangle and the pixels of the rendered page, converting twips at 50 per
    // 1440.
    QImage image(945, 472, QImage::Format_RGB32);
    image.fill(QColor(200, 60, 60));
    return Picture(image);
}

} // namespace

class DiscLayoutsTest : public QObject {
    Q_OBJECT

private slots:
    void page_data();
    void page();
    void wholePictureWhateverItsPixelSize_data();
    void wholePictureWhateverItsPixelSize();
};

void DiscLayoutsTest::page_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<ExpectedPage>("expected");
    const Picture p = oddPicture();

    QTest::newRow("1 two CD labels") << 1
        << ExpectedPage(1).place(p, 2260, 800, 7060, 7060).place(p, 2260, 8600, 7060, 7060);
    QTest::newRow("2 labels of two sizes") << 2
        << ExpectedPage(1).place(p, 300, 1050, 7000, 7000).place(p, 4310, 8420, 7060, 7060);
    QTest::newRow("3 lid inserts") << 3
        << ExpectedPage(1).place(p, 2280, 1200, 6810, 6810).place(p, 2280, 8610, 6810, 6810);

    ExpectedPage folding(2);
    folding.place(p, 1400, 2450, 6720, 6720)
        .frame(1350, 2400, 8160, 9210)
        .frame(8190, 2400, 14970, 9210);
    for (int y : {3000, 3435, 3870, 4305, 4740, 5175, 5610, 6045, 6480, 6915, 7350, 7785, 8220, 8655})
        folding.line(8700, y, 14480, y, QColor(128, 128, 128));
    QTest::newRow("4 folding insert, ruled inside") << 4 << folding;

    QTest::newRow("5 folding insert whole") << 5
        << ExpectedPage(2).place(p, 1350, 2400, 13620, 6810);
    QTest::newRow("6 tray cards") << 6
        << ExpectedPage(1).place(p, 1530, 830, 8600, 6660).place(p, 1530, 8930, 8600, 6660);
    QTest::newRow("7 DVD inlay") << 7 << ExpectedPage(2).place(p, 480, 600, 15485, 10325);
}

void DiscLayoutsTest::page()
{
    QFETCH(int, option);
    QFETCH(ExpectedPage, expected);
    PageDevice dev;
    useJournalledImages(dev);
    dev.setOrientation(1);  // as the job frame leaves it
    printCdLabels(dev, option, oddPicture());
    // journalDifference is empty when the journal matches, and otherwise its text becomes the
    // failure message.
    const QString difference = journalDifference(dev.journal(), expected.ops());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    dev.endDoc();
    // Every option must fit on a single page.
    QCOMPARE(dev.pages().size(), size_t(1));
}

void DiscLayoutsTest::wholePictureWhateverItsPixelSize_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("designed size 945 x 472") << QSize(945, 472);
    QTest::newRow("tiny") << QSize(1, 1);
    QTest::newRow("tall") << QSize(30, 900);
}

void DiscLayoutsTest::wholePictureWhateverItsPixelSize()
{
    QFETCH(QSize, pixels);
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const Picture picture(image);
    PageDevice dev;
    // The 50 passed here matches the 50 / 1440 scaling that the pixel rectangle below uses.
    useJournalledImages(dev, 50);
    printCdLabels(dev, 5, picture);
    const auto pictures = opsOfKind(dev, DrawOp::Kind::Picture);
    QCOMPARE(pictures.size(), size_t(1));
    // The whole picture is always the source, at 15 per pixel: a 945 x 472 image gives 14175 x
    // 7080, with no cropping to fit the destination's shape.
    QCOMPARE(pictures[0].source, QRectF(0, 0, pixels.width() * 15, pixels.height() * 15));
    // 13620 x 6810 twips is 240.2 x 120.1 mm on the page, filled to its edges.
    dev.endDoc();
    const QImage page = dev.pages().front();
    QVERIFY(page.width() > page.height());
    // The destination 1350, 2400, 13620 x 6810 twips at 50 / 1440 rounds to 47, 83, 473 x 236.
    // Shrinking it by one pixel on each side gives 48, 84, 471 x 234, so edge rounding cannot put
    // a sampled corner outside the fill.
    const QRect filled(qRound(1350 * 50 / 1440.0) + 1, qRound(2400 * 50 / 1440.0) + 1,
                       qRound(13620 * 50 / 1440.0) - 2, qRound(6810 * 50 / 1440.0) - 2);
    for (const QPoint corner : {filled.topLeft(), filled.topRight(), filled.bottomLeft(),
                                filled.bottomRight(), filled.center()})
        QCOMPARE(page.pixelColor(corner), QColor(Qt::blue));
    // Three pixels beyond each corner the paper must still be white, which shows the picture stays
    // inside its rectangle.
    QCOMPARE(page.pixelColor(filled.topLeft() - QPoint(3, 3)), QColor(Qt::white));
    QCOMPARE(page.pixelColor(filled.bottomRight() + QPoint(3, 3)), QColor(Qt::white));
}

QTEST_MAIN(DiscLayoutsTest)
#include "tst_disclayouts.moc"
