// Sheets of repeated copies: business cards (option 14), passport photos (24,
// 25) and diskette labels (47). Rectangles, orientation, the logo, and where
// the grid walks leave the layout cursor.
#include "layouts/charts/diskettes.h"
#include "layouts/labels/businesscards.h"
#include "layouts/labels/passport.h"
#include "output/pagedevice.h"
#include "support/fixtures.h"
#include "support/layoutjournal.h"

#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

Picture photo()
{
    QImage image(413, 531, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 60));
    return Picture(image);
}

ExpectedPage &placeLogo(ExpectedPage &page, double x)
{
    return page.place(QSize(268, 177), x, 8370, 3900, 2600, QRectF(0, 0, 4020, 2655),
                      QStringLiteral(":/artwork/logo.png"));
}

} // namespace

class SheetLayoutsTest : public QObject {
    Q_OBJECT

private slots:
    void page_data();
    void page();
    void logoArtwork();
};

void SheetLayoutsTest::page_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<ExpectedPage>("expected");
    QTest::addColumn<QPoint>("cursorAfter");
    const Picture p = photo();

    // Column by column: the column changes once, after the fifth card.
    ExpectedPage cards(1);
    for (int x : {820, 5980})
        for (int y : {420, 3570, 6720, 9870, 13020})
            cards.place(p, x, y, 4800, 3000);
    QTest::newRow("14 business cards") << 14 << cards << QPoint(5980, 16170);

    // Row by row, 8 across; the fourth row holds 6 and the logo closes it.
    ExpectedPage thirty(2);
    const int columns[] = {150, 2150, 4150, 6150, 8150, 10150, 12150, 14150};
    for (int y : {270, 2970, 5670})
        for (int x : columns)
            thirty.place(p, x, y, 1900, 2600);
    for (int i = 0; i < 6; ++i)
        thirty.place(p, columns[i], 8370, 1900, 2600);
    placeLogo(thirty, 12270);
    QTest::newRow("24 thirty passport photos") << 24 << thirty << QPoint(12150, 8370);

    ExpectedPage twelve(2);
    for (int x : columns)
        twelve.place(p, x, 270, 1900, 2600);
    twelve.place(p, 150, 2970, 5900, 8000)
        .place(p, 6150, 2970, 5900, 8000)
        .place(p, 12150, 2970, 1900, 2600)
        .place(p, 14150, 2970, 1900, 2600)
        .place(p, 12150, 5670, 1900, 2600)
        .place(p, 14150, 5670, 1900, 2600);
    placeLogo(twelve, 12150);
    QTest::newRow("25 twelve and two large") << 25 << twelve << QPoint(16150, 270);

    // Row by row, two across; not on the layout cursor, which stays.
    ExpectedPage diskettes(1);
    for (int y : {300, 4380, 8460, 12540})
        for (int x : {990, 6900})
            diskettes.place(p, x, y, 3720, 3750);
    QTest::newRow("47 diskette labels") << 47 << diskettes << QPoint(-1, 77777);
}

void SheetLayoutsTest::page()
{
    QFETCH(int, option);
    QFETCH(ExpectedPage, expected);
    QFETCH(QPoint, cursorAfter);
    PageDevice dev;
    useJournalledImages(dev);
    dev.setOrientation(1);  // as the job frame leaves it
    // Wherever an earlier job left the cursor, a walk starts from its own origin.
    qint32 PosX = -1;
    qint32 PosY = 77777;
    if (option == 14)
        printBusinessCards(dev, photo(), PosX, PosY);
    else if (option == 47)
        printDiskettes(dev, photo());
    else
        printPassportPhotos(dev, option, photo(), PosX, PosY);

    const QString difference = journalDifference(dev.journal(), expected.ops());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(QPoint(PosX, PosY), cursorAfter);
}

// The stored logo is compiled in, at the size the source rectangle expects.
void SheetLayoutsTest::logoArtwork()
{
    const Picture logo = passportLogo();
    QVERIFY(!logo.isNull());
    QCOMPARE(logo.naturalSize(), QSize(268, 177));
    QCOMPARE(QSize(logo.widthTwips(), logo.heightTwips()), QSize(4020, 2655));
}

QTEST_MAIN(SheetLayoutsTest)
#include "tst_sheetlayouts.moc"
