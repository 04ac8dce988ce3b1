// Christmas cards (option 26) and postcard address sides (27): the frames
// before the pictures, the greeting pictures and the postcard rectangles.
#include "layouts/labels/cards.h"
#include "output/drawingsurface.h"
#include "output/pagedevice.h"
#include "jobs/printjob.h"
#include "jobs/mainstate.h"
#include "support/fixtures.h"
#include "support/layoutjournal.h"
#include "support/scriptedprompts.h"

#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// A photo whose proportions differ from the card's photo rectangle.
Picture squarePhoto()
{
    // The photo is 120 x 120, square, while the card's photo area is 7290 x 5040 twips, so the
    // photo must be fitted rather than drawn at its own proportions.
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(QColor(200, 160, 40));
    return Picture(image);
}

// These are the resource names the stored pictures must report; the journal uses them to tell
// which greeting a place operation drew.
const QString kBlauw = QStringLiteral(":/artwork/kerstblauw.png");
const QString kRood = QStringLiteral(":/artwork/kerstrood.png");
const QString kBackSide = QStringLiteral(":/artwork/backside.png");

// The dominant colour family of a picture's lower half (the greeting text).
bool mostlyColoured(const QImage &image, bool blue)
{
    // Only the lower half of the picture is counted, from height / 2 to the bottom row.
    int hits = 0;
    for (int y = image.height() / 2; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // In blue mode a pixel counts when it is strongly blue with little red; in red mode,
            // when it is strongly red with little blue. A pixel that fits neither is not counted.
            if (blue ? (c.blue() > 120 && c.red() < 90) : (c.red() > 150 && c.blue() < 90))
                ++hits;
        }
    // 500 of the natural 150 x 330 pixels; the stored picture has more, for print.
    return hits > 500.0 * image.width() * image.height() / (150 * 330);
}

} // namespace

class CardsTest : public QObject {
    Q_OBJECT

private slots:
    void storedPictures_data();
    void storedPictures();
    void christmasCards();
    void greetingColours();
    void postcardBacks();
    void postcardBacksNeedNoPicture();
    void christmasCardsNeedAPicture();
};

void CardsTest::storedPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");

    // The greetings are 150 x 330 pixels and the back side is 512 x 335; at 15 twips a pixel those
    // sizes give the source rectangles used below.
    QTest::newRow("Kerstblauw") << kBlauw << QSize(150, 330);
    QTest::newRow("Kerstrood") << kRood << QSize(150, 330);
    QTest::newRow("BackSide") << kBackSide << QSize(512, 335);
}

void CardsTest::storedPictures()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    // Any name other than the two greetings selects backSide().
    const Picture &picture = name == kBlauw ? kerstblauw() : name == kRood ? kerstrood() : backSide();
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.naturalSize(), size);
    QCOMPARE(picture.name(), name);
}

void CardsTest::christmasCards()
{
    PageDevice dev;
    useJournalledImages(dev);
    const Picture photo = squarePhoto();
    printChristmasCards(dev, photo, kerstblauw(), kerstrood());

    // Each card: outer edge, inner edge, photo frame, then the photo and the
    // greeting, so no picture is drawn under a later line.
    ExpectedPage page(1);
    // The size given for the greeting is its natural size in pixels; the test compares the place
    // operation against it.
    const QSize greeting(150, 330);
    // The source rectangle is the greeting's full size in twips: 150 × 15 = 2250 and 330 × 15 =
    // 4950.
    const QRectF greetingSource(0, 0, 2250, 4950);
    // The outer edge is followed by an inner edge 15 twips inside it and a photo frame. The photo
    // sits 30 twips inside that frame, and the greeting sits to its right at x 8310.
    page.frame(600, 2100, 10950, 7500)
        .frame(615, 2115, 10935, 7485)
        .frame(750, 2250, 8100, 7350)
        .place(photo, 780, 2280, 7290, 5040)
        .place(greeting, 8310, 2400, 2400, 4950, greetingSource, kBlauw);
    // The lower card is the upper one moved 6900 twips down (9000 - 2100), with the red greeting
    // in place of the blue.
    page.frame(600, 9000, 10950, 14400)
        .frame(615, 9015, 10935, 14385)
        .frame(750, 9150, 8100, 14250)
        .place(photo, 780, 9180, 7290, 5040)
        .place(greeting, 8310, 9300, 2400, 4950, greetingSource, kRood);
    // Any missing, extra or misplaced operation gives a non-empty description, which the check
    // prints when it fails.
    const QString difference = journalDifference(dev.journal(), page.ops());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void CardsTest::greetingColours()
{
    // The upper card's greeting is blue, the lower one's red.
    QVERIFY(mostlyColoured(kerstblauw().image(), true));
    QVERIFY(!mostlyColoured(kerstblauw().image(), false));
    QVERIFY(mostlyColoured(kerstrood().image(), false));
    QVERIFY(!mostlyColoured(kerstrood().image(), true));
}

void CardsTest::postcardBacks()
{
    PageDevice dev;
    useJournalledImages(dev);
    printPostcardBacks(dev, backSide());

    // The test only checks that the orientation is 2; postcardBacksNeedNoPicture checks separately
    // that the page comes out wider than it is tall.
    QCOMPARE(dev.orientation(), 2);
    ExpectedPage page(2);
    // The whole 512 x 335 back side at 15 twips a pixel: 7680 x 5025.
    const QRectF source(0, 0, 7680, 5025);
    // These are four places in a 2 x 2 grid, 8100 twips apart across and 5630 down, each one 7740
    // x 5300.
    for (const QPoint corner : {QPoint(270, 270), QPoint(8370, 270), QPoint(270, 5900),
                                QPoint(8370, 5900)})
        page.place(QSize(512, 335), corner.x(), corner.y(), 7740, 5300, source, kBackSide);
    const QString difference = journalDifference(dev.journal(), page.ops());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void CardsTest::postcardBacksNeedNoPicture()
{
    ScriptedPrompts prompts;
    PageDevice dev;
    useJournalledImages(dev);
    MainState state;
    // With no picture loaded, option 27 still prints, because its pictures are the built-in back
    // side.
    state.optie = 27;  // nothing loaded
    DrawingSurface bar(QSize(127, 13));
    JobInputs inputs{dev, state};
    runPrintJob(inputs, nullptr, bar);

    QVERIFY(prompts.shown().empty());
    // The four back sides are the only picture operations on the page.
    QCOMPARE(opsOfKind(dev, DrawOp::Kind::Picture).size(), size_t(4));
    QCOMPARE(dev.pages().size(), size_t(1));
    // The page comes out wider than it is tall, which matches the orientation that postcardBacks
    // checks.
    QVERIFY(dev.pages().front().width() > dev.pages().front().height());
}

// Option 26 with nothing loaded must refuse before drawing anything.
void CardsTest::christmasCardsNeedAPicture()
{
    ScriptedPrompts prompts;
    PageDevice dev;
    useJournalledImages(dev);
    MainState state;
    state.optie = 26;
    DrawingSurface bar(QSize(127, 13));
    JobInputs inputs{dev, state};
    runPrintJob(inputs, nullptr, bar);

    // The job shows exactly one message, and its title keeps the leading space.
    QCOMPARE(prompts.messages().size(), size_t(1));
    QCOMPARE(prompts.messages()[0].title, QStringLiteral(" Error Print"));
    QCOMPARE(prompts.messages()[0].text,
             QStringLiteral("Eerst een picture, foto, sjabloon,\r\ncover of het testplaatje laden."));
    // The empty journal shows that the refusal came before any frame was drawn.
    QVERIFY(dev.journal().empty());
}

QTEST_MAIN(CardsTest)
#include "tst_cards.moc"
