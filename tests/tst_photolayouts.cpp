// Photo layouts (options 15 to 23): rectangles, frames and orientation; a
// portrait job right after a landscape one; option 23's two refusals.
#include "layouts/labels/photos.h"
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

// A picture of one flat colour and a given pixel size. The journal tells the two photos apart by
// their natural size, not by their colour.
Picture filled(QSize pixels, const QColor &color)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(color);
    return Picture(image);
}

// Two pictures that tell apart by size: the first photo and the second.
Picture firstPhoto() { return filled({640, 480}, QColor(200, 60, 60)); }
Picture secondPhoto() { return filled({300, 451}, QColor(60, 60, 200)); }

// The refusals are compared as whole strings, including the CRLF line break inside them.
const QString kPictureRefusal = QStringLiteral("Eerst een picture, foto, sjabloon,\r\n"
                                               "cover of het testplaatje laden.");
const QString kSecondPhotoRefusal = QStringLiteral("Eerst een 2e foto laden\r\nmet de knop Open.");

} // namespace

class PhotoLayoutsTest : public QObject {
    Q_OBJECT

private slots:
    void page_data();
    void page();
    void placeKeptForPrinting_data();
    void placeKeptForPrinting();
    void portraitAfterLandscapeJob();
    void option23Refusals_data();
    void option23Refusals();
};

// The place calls give x, y, width and height in twips. The rows named landscape pass 2 to
// ExpectedPage and the portrait rows pass 1. In row 21 the postcard columns start at 270 and 8370:
// 270 + 7740 leaves a 360 gap. The rows start at 270 and 5900: 270 + 5300 leaves a 330 gap.
void PhotoLayoutsTest::page_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<ExpectedPage>("expected");
    const Picture a = firstPhoto();
    const Picture b = secondPhoto();

    QTest::newRow("15 two copies") << 15
        << ExpectedPage(1).place(a, 1320, 1800, 9000, 6000).place(a, 1320, 8700, 9000, 6000);
    QTest::newRow("16 two framed copies") << 16
        << ExpectedPage(1)
               .place(a, 1320, 1800, 9000, 6000)
               .frame(1200, 1680, 10460, 7900)
               .place(a, 1320, 8700, 9000, 6000)
               .frame(1200, 8580, 10460, 14800);
    // The frame lies 100 twips outside the picture on each side: 4200 − 100 = 4100, and 4200 +
    // 7650 + 100 = 11950.
    QTest::newRow("17 framed, landscape") << 17
        << ExpectedPage(2).place(a, 4200, 3000, 7650, 5450).frame(4100, 2900, 11950, 8550);
    QTest::newRow("18 framed, portrait") << 18
        << ExpectedPage(1).place(a, 3000, 4200, 5450, 7650).frame(2900, 4100, 8550, 11950);
    QTest::newRow("19 full page, landscape") << 19
        << ExpectedPage(2).place(a, 480, 480, 15480, 10480);
    QTest::newRow("20 full page, portrait") << 20
        << ExpectedPage(1).place(a, 480, 480, 10605, 15525);
    QTest::newRow("21 four postcards, landscape") << 21
        << ExpectedPage(2)
               .place(a, 270, 270, 7740, 5300)
               .place(a, 8370, 270, 7740, 5300)
               .place(a, 270, 5900, 7740, 5300)
               .place(a, 8370, 5900, 7740, 5300);
    QTest::newRow("22 four postcards, portrait") << 22
        << ExpectedPage(1)
               .place(a, 270, 270, 5300, 7740)
               .place(a, 5880, 270, 5300, 7740)
               .place(a, 270, 8370, 5300, 7740)
               .place(a, 5880, 8370, 5300, 7740);
    // This row has the same rectangles and frames as row 16, but the lower slot holds the second
    // photo, stretched into the same 9000 × 6000.
    QTest::newRow("23 two different photos") << 23
        << ExpectedPage(1)
               .place(a, 1320, 1800, 9000, 6000)
               .frame(1200, 1680, 10460, 7900)
               .place(b, 1320, 8700, 9000, 6000)
               .frame(1200, 8580, 10460, 14800);
}

void PhotoLayoutsTest::page()
{
    QFETCH(int, option);
    QFETCH(ExpectedPage, expected);
    PageDevice dev;
    useJournalledImages(dev);
    // Orientation 1 is portrait, as the job frame leaves the device before each layout, so the
    // landscape options must turn the page themselves.
    dev.setOrientation(1);  // as the job frame leaves it
    printPhotoLayout(dev, option, firstPhoto(), secondPhoto());
    const QString difference = journalDifference(dev.journal(), expected.ops());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void PhotoLayoutsTest::placeKeptForPrinting_data()
{
    QTest::addColumn<int>("option");
    // Options 14 and 24 sit just outside the photo range. When no first photo is drawn, drawn
    // stays empty, so the kept place must be empty as well.
    for (int option = 14; option <= 24; ++option)
        QTest::addRow("option %d", option) << option;
}

// The command line keeps a photo at the size of the largest rectangle the
// layout prints it in: that rectangle must be the one the layout draws.
void PhotoLayoutsTest::placeKeptForPrinting()
{
    QFETCH(int, option);
    PageDevice dev;
    useJournalledImages(dev);
    dev.setOrientation(1);
    printPhotoLayout(dev, option, firstPhoto(), secondPhoto());
    std::optional<QSize> drawn;
    // Only draws of the first photo count, so option 23's second photo is ignored. Width and
    // height are each taken as a maximum, starting from an invalid QSize, which expandedTo never
    // chooses.
    for (const DrawOp &op : opsOfKind(dev, DrawOp::Kind::Picture))
        if (op.pictureSize == firstPhoto().naturalSize())
            drawn = drawn.value_or(QSize()).expandedTo(QSize(qRound(op.x2), qRound(op.y2)));
    QCOMPARE(photoLayoutPlaceTwips(option), drawn);
}

// The frame sets portrait before every layout, so a landscape job does not
// leak into the next one.
void PhotoLayoutsTest::portraitAfterLandscapeJob()
{
    ScriptedPrompts scripted;
    PageDevice dev;
    useJournalledImages(dev, 20);
    DrawingSurface bar({127, 13});
    MainState state;
    state.picture1 = firstPhoto();
    state.fotoGeladen = true;
    JobInputs inputs{dev, state};

    state.optie = 19;
    runPrintJob(inputs, nullptr, bar);
    // Clearing the journal keeps only the portrait job's drawing ops, while the pages of both jobs
    // stay in the device.
    dev.clearJournal();
    state.optie = 20;
    runPrintJob(inputs, nullptr, bar);

    // Both jobs run without a single prompt.
    QVERIFY(scripted.messages().empty());
    const auto pictures = opsOfKind(dev, DrawOp::Kind::Picture);
    QCOMPARE(pictures.size(), size_t(1));
    QCOMPARE(pictures[0].orientation, 1);
    QCOMPARE(QRectF(pictures[0].x1, pictures[0].y1, pictures[0].x2, pictures[0].y2),
             QRectF(480, 480, 10605, 15525));
    QCOMPARE(dev.pages().size(), size_t(2));
    // The first page is wider than it is tall and the second taller than it is wide, so the
    // landscape setting ended with its own job.
    QVERIFY(dev.pages()[0].width() > dev.pages()[0].height());
    QVERIFY(dev.pages()[1].width() < dev.pages()[1].height());
}

void PhotoLayoutsTest::option23Refusals_data()
{
    QTest::addColumn<bool>("fotoGeladen");
    QTest::addColumn<bool>("secondLoaded");
    QTest::addColumn<QString>("message");
    // The first photo's refusal comes first, ahead of any check on the second photo.
    QTest::newRow("nothing loaded") << false << false << kPictureRefusal;
    // The first photo is asked for first, even when a second one is there.
    QTest::newRow("only a second photo") << false << true << kPictureRefusal;
    QTest::newRow("no second photo") << true << false << kSecondPhotoRefusal;
}

void PhotoLayoutsTest::option23Refusals()
{
    QFETCH(bool, fotoGeladen);
    QFETCH(bool, secondLoaded);
    QFETCH(QString, message);
    ScriptedPrompts scripted;
    PageDevice dev;
    useJournalledImages(dev, 20);
    DrawingSurface bar({127, 13});
    MainState state;
    state.optie = 23;
    // The first photo is set only together with the fotoGeladen flag. picture6 holds the second
    // photo.
    if (fotoGeladen)
        state.picture1 = firstPhoto();
    state.fotoGeladen = fotoGeladen;
    if (secondLoaded)
        state.picture6 = secondPhoto();
    JobInputs inputs{dev, state};

    runPrintJob(inputs, nullptr, bar);

    const auto shown = scripted.messages();
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].title, QStringLiteral(" Error Print"));
    QCOMPARE(shown[0].text, message);
    QCOMPARE(shown[0].icon, PromptIcon::Error);
    // Refused before the job: the page device is untouched.
    QVERIFY(dev.journal().empty());
    // No document was opened and no page was made.
    QVERIFY(!dev.documentOpen());
    QVERIFY(dev.pages().empty());
}

QTEST_MAIN(PhotoLayoutsTest)
#include "tst_photolayouts.moc"
