// Reading picture files into the picture slots: natural sizes, reduced
// decoding of large photos, icons, transparency, and files that are no picture.
#include "layouts/labels/passport.h"
#include "output/pagedevice.h"
#include "pictures/pictureloader.h"
#include "pictures/testpicture.h"
#include "shell/loadform.h"
#include "shell/mainwindow.h"
#include "shell/pictureloading.h"
#include "output/drawingsurface.h"
#include "support/fixtures.h"
#include "support/picturefiles.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QMimeData>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>
#include <QtTest>

using namespace vello;
using namespace vello::test;

// Registers the enum with Qt's meta-type system, which QTest::addColumn and QFETCH need before
// PictureLoadError can travel in a data column.
Q_DECLARE_METATYPE(vello::PictureLoadError)

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void readsPictureFiles_data();
    void readsPictureFiles();
    void refusesWhatIsNoPicture_data();
    void refusesWhatIsNoPicture();
    void keptSize_data();
    void keptSize();
    void jpegDecodesAtAFastFraction_data();
    void jpegDecodesAtAFastFraction();
    void largePhotoDecodesReducedWithinAllocationLimit();
    void reducedJpegMatchesSmoothScaling_data();
    void reducedJpegMatchesSmoothScaling();
    void damagedJpegIsRefusedWhenReduced_data();
    void damagedJpegIsRefusedWhenReduced();
    void transparentPixelsBecomeWhite_data();
    void transparentPixelsBecomeWhite();
    void afmetingShowsNaturalSize_data();
    void afmetingShowsNaturalSize();
    void browserListsEveryFormatWhateverTheCase();
    void droppedFileLoadsAsIfChosen_data();
    void droppedFileLoadsAsIfChosen();
    void droppedFolderOpensTheBrowserThere();
    void loadingOffThreadKeepsTheWindowLive();
    void repeatedPictureIsEmbeddedOnce();
    void artworkCarriesPrintPixels_data();
    void artworkCarriesPrintPixels();

private:
    // Joins a bare name onto the temporary folder made in initTestCase, so every test reaches the
    // same files; before initTestCase runs, dir_ is empty.
    QString file(const QString &name) const { return QDir(dir_).filePath(name); }
    QString dir_;
};

void TestPictures::initTestCase()
{
    // initTestCase runs once before any test function, so the files written here are shared by all
    // of them; a few data functions below add their own files beside these.
    dir_ = makeTempDir(QStringLiteral("pictures"));
    QVERIFY(writeImageFile(file("plain.bmp"), filled({ 40, 30 }, QColor(200, 30, 30))));
    QVERIFY(writeImageFile(file("IMG_0001.JPG"), photoImage({ 80, 60 })));
    QVERIFY(writeImageFile(file("landscape.jpg"), photoImage({ 2400, 1600 })));
    QVERIFY(writeImageFile(file("portrait.jpg"), photoImage({ 900, 1500 })));
    // PNG bytes under a .jpg name: the reader has to recognise the format from the content, not
    // from the extension.
    QVERIFY(filled({ 12, 10 }, QColor(0, 0, 255)).save(file("png-inside.jpg"), "PNG"));
    QVERIFY(writeBytes(file("clipart.gif"), gifBytes(filled({ 50, 20 }, QColor(0, 128, 0)))));
    const QImage red16 = filled({ 16, 16 }, Qt::red, QImage::Format_ARGB32);
    const QImage green32 = filled({ 32, 32 }, Qt::green, QImage::Format_ARGB32);
    const QImage blue48 = filled({ 48, 48 }, Qt::blue, QImage::Format_ARGB32);
    // The sizes are stored in the order 16, 48, 32 so that choosing the 32-pixel entry cannot just
    // mean taking the last or the largest entry.
    QVERIFY(writeBytes(file("multi.ico"), icoBytes({ red16, blue48, green32 })));
    // Without a 32-pixel entry the reader is expected to take 48 over 16, the nearest larger size.
    QVERIFY(writeBytes(file("no32.ico"), icoBytes({ red16, blue48 })));
    QVERIFY(writeBytes(file("small.ico"), icoBytes({ red16 })));

    QVERIFY(writeBytes(file("damaged.jpg"), damagedJpeg()));
    // A file of zero bytes must be refused as Unreadable.
    QVERIFY(writeBytes(file("empty.jpg"), {}));
    QVERIFY(writeBytes(file("truncated.jpg"), truncatedJpeg()));
    QVERIFY(writeBytes(file("text.gif"), "Dit is gewoon tekst.\r\n"));
    QVERIFY(writeBytes(file("huge.jpg"), jpegClaimingSize({ 60000, 60000 })));
    QByteArray hugeGif = gifBytes(filled({ 4, 4 }, Qt::black));
    // In a GIF, bytes 6 to 9 hold the logical screen width and height as two little-endian 16-bit
    // values, so setting all four to 0xff makes a valid 4 x 4 file claim 65535 x 65535.
    hugeGif[6] = hugeGif[7] = hugeGif[8] = hugeGif[9] = char(0xff);
    QVERIFY(writeBytes(file("huge.gif"), hugeGif));
    // 2000 x 1500 at four bytes per pixel needs 12 MB whole;
    // largePhotoDecodesReducedWithinAllocationLimit relies on that exceeding its 4 MB limit.
    QVERIFY(writeImageFile(file("wide.bmp"), filled({ 2000, 1500 }, Qt::gray)));
}

void TestPictures::readsPictureFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("maxKept");
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("kept");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QColor>("colour"); // of the kept pixels, where the file is one colour

    // A default QColor is invalid, and the test then skips the pixel check for rows whose file is
    // not a single colour.
    const QColor any;
    QTest::newRow("bmp") << "plain.bmp" << QSize(3600, 3600) << QSize(40, 30) << QSize(40, 30) << false
                         << QColor(200, 30, 30);
    QTest::newRow("jpeg, upper-case name")
        << "IMG_0001.JPG" << QSize(3600, 3600) << QSize(80, 60) << QSize(80, 60) << false << any;
    // Each axis is kept to what its own largest printed length needs.
    QTest::newRow("jpeg reduced, landscape")
        << "landscape.jpg" << QSize(600, 600) << QSize(2400, 1600) << QSize(600, 600) << false << any;
    // The axes are bounded separately: 2400 fits the 3000 width and is kept, while 1600 exceeds
    // the 1000 height and is cut to 1000, so the aspect ratio is not preserved.
    QTest::newRow("jpeg reduced on one axis")
        << "landscape.jpg" << QSize(3000, 1000) << QSize(2400, 1600) << QSize(2400, 1000) << false
        << any;
    // The 900 x 1500 portrait ends up 600 x 600 too, which shows each axis is cut on its own.
    QTest::newRow("jpeg reduced, portrait")
        << "portrait.jpg" << QSize(600, 600) << QSize(900, 1500) << QSize(600, 600) << false << any;
    QTest::newRow("gif") << "clipart.gif" << QSize(3600, 3600) << QSize(50, 20) << QSize(50, 20) << false
                         << QColor(0, 128, 0);
    QTest::newRow("png named .jpg")
        << "png-inside.jpg" << QSize(3600, 3600) << QSize(12, 10) << QSize(12, 10) << false << QColor(0, 0, 255);
    // Natural size is the chosen icon entry's size, not the largest one in the file, and the
    // colour confirms the green 32-pixel image was taken.
    QTest::newRow("icon with 16, 48 and 32")
        << "multi.ico" << QSize(3600, 3600) << QSize(32, 32) << QSize(32, 32) << true << QColor(Qt::green);
    QTest::newRow("icon without 32: nearest, larger")
        << "no32.ico" << QSize(3600, 3600) << QSize(48, 48) << QSize(48, 48) << true << QColor(Qt::blue);
    QTest::newRow("icon of 16 only")
        << "small.ico" << QSize(3600, 3600) << QSize(16, 16) << QSize(16, 16) << true << QColor(Qt::red);
}

void TestPictures::readsPictureFiles()
{
    QFETCH(QString, name);
    QFETCH(QSize, maxKept);
    QFETCH(QSize, natural);
    QFETCH(QSize, kept);
    QFETCH(bool, icon);
    QFETCH(QColor, colour);

    PictureLimits limits;
    limits.maxKept = maxKept;
    const PictureLoadResult result = readPictureFile(file(name), limits);
    // QVERIFY2 prints the loader's detail text when the read fails, so a failing row shows the
    // reason.
    QVERIFY2(result.ok(), qPrintable(result.detail));
    QCOMPARE(result.picture.naturalSize(), natural);
    QCOMPARE(result.picture.image().size(), kept);
    QCOMPARE(result.picture.isIcon(), icon);
    // Twips follow the natural size, not the kept one, at 15 per pixel (1440 twips per inch over
    // 96 pixels per inch); landscape.jpg reduced to 600 wide is still 2400 x 15 = 36000 twips
    // wide.
    QCOMPARE(result.picture.widthTwips(), natural.width() * 15);
    QCOMPARE(result.picture.heightTwips(), natural.height() * 15);
    QCOMPARE(result.picture.sizeText(),
        QStringLiteral("%1 x %2 pixels").arg(natural.width()).arg(natural.height()));
    // The centre pixel avoids edges, where scaling or encoding could blend colours.
    if (colour.isValid())
        QCOMPARE(result.picture.image().pixelColor(kept.width() / 2, kept.height() / 2), colour);
}

void TestPictures::refusesWhatIsNoPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<PictureLoadError>("error");

    QTest::newRow("damaged jpeg") << "damaged.jpg" << PictureLoadError::Unreadable;
    QTest::newRow("empty file") << "empty.jpg" << PictureLoadError::Unreadable;
    QTest::newRow("jpeg cut off halfway") << "truncated.jpg" << PictureLoadError::Unreadable;
    QTest::newRow("text named .gif") << "text.gif" << PictureLoadError::Unreadable;
    QTest::newRow("jpeg claiming 60000 x 60000") << "huge.jpg" << PictureLoadError::TooLarge;
    QTest::newRow("gif claiming 65535 x 65535") << "huge.gif" << PictureLoadError::TooLarge;
    QTest::newRow("missing file") << "missing.jpg" << PictureLoadError::Missing;
    // "." resolves to the temporary folder itself; it exists, so the error is Unreadable rather
    // than Missing.
    QTest::newRow("a directory") << "." << PictureLoadError::Unreadable;
}

void TestPictures::refusesWhatIsNoPicture()
{
    QFETCH(QString, name);
    QFETCH(PictureLoadError, error);

    // No limits are passed, so the default PictureLimits apply.
    const PictureLoadResult result = readPictureFile(file(name));
    QCOMPARE(result.error, error);
    // A refused file must give a null picture, not a partly read one.
    QVERIFY(result.picture.isNull());
}

void TestPictures::keptSize_data()
{
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("kept");

    // The default bound: options 19 and 20's page photos at 300 ppi.
    QCOMPARE(largestPrintedPixels(), QSize(3225, 3235));
    // keptSizeFor bounds each axis on its own by the matching axis of the limit, so 300 x 300
    // stays as it is.
    QTest::newRow("small stays") << QSize(300, 300) << QSize(300, 300);
    QTest::newRow("exactly the bound") << QSize(3225, 3235) << QSize(3225, 3235);
    // Both axes exceed the bound, so the result is the bound itself and the 3:2 shape is lost.
    QTest::newRow("24 MP landscape") << QSize(6000, 4000) << QSize(3225, 3235);
    QTest::newRow("24 MP portrait") << QSize(4000, 6000) << QSize(3225, 3235);
    QTest::newRow("100 MP") << QSize(12000, 8334) << QSize(3225, 3235);
    // Only the width exceeds 3225; the height of 3000 is under 3235 and stays.
    QTest::newRow("panorama keeps its height") << QSize(12000, 3000) << QSize(3225, 3000);
    // A width of 1 is kept as it is and the height is cut to 3235, so the result never drops to
    // zero on the narrow axis.
    QTest::newRow("thin strip keeps a pixel") << QSize(1, 40000) << QSize(1, 3235);
}

void TestPictures::keptSize()
{
    QFETCH(QSize, natural);
    QFETCH(QSize, kept);
    QCOMPARE(keptSizeFor(natural, PictureLimits().maxKept), kept);
}

void TestPictures::jpegDecodesAtAFastFraction_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("kept");
    QTest::addColumn<int>("reduction");

    // page is the default bound, 3225 x 3235.
    const QSize page = PictureLimits().maxKept;
    QTest::newRow("small: whole") << QSize(800, 600) << QSize(800, 600) << 1;
    // 24 MP for a page needs 0.54 of it: whole, never 5/8 or 7/8.
    QTest::newRow("24 MP: whole") << QSize(6000, 4000) << page << 1;
    // The reduction is the largest of 1, 2, 4 or 8 for which the stored size divided still reaches
    // the kept size on both axes: 12000 x 8334 halved is 6000 x 4167, which covers 3225 x 3235,
    // while a quarter gives 3000, which falls short of 3225.
    QTest::newRow("100 MP: half") << QSize(12000, 8334) << page << 2;
    // 6450 / 2 = 3225 and 6470 / 2 = 3235 meet the bound exactly, and reaching it counts as
    // enough.
    QTest::newRow("exactly half") << QSize(6450, 6470) << page << 2;
    // 6448 / 2 = 3224 is one pixel under 3225, so the decode falls back to whole.
    QTest::newRow("a pixel short of half: whole") << QSize(6448, 6470) << page << 1;
    QTest::newRow("a quarter") << QSize(2400, 2400) << QSize(600, 600) << 4;
    // 48000 / 8 = 6000 would still allow 16, but 8 is the largest reduction offered.
    QTest::newRow("an eighth at most") << QSize(48000, 48000) << QSize(600, 600) << 8;
    // Halved, 2400 x 1600 is 1200 x 800; a quarter would give 600 x 400, where the height of 400
    // misses 600, so 2 is chosen.
    QTest::newRow("the short axis decides") << QSize(2400, 1600) << QSize(600, 600) << 2;
}

void TestPictures::jpegDecodesAtAFastFraction()
{
    QFETCH(QSize, stored);
    QFETCH(QSize, kept);
    QFETCH(int, reduction);
    QCOMPARE(jpegReductionFor(stored, kept), reduction);
}

void TestPictures::largePhotoDecodesReducedWithinAllocationLimit()
{
    // A photo far above the decoder's allocation limit still loads when it
    // is decoded reduced; a format decoded whole does not, and says so.
    const int limitBefore = QImageReader::allocationLimit();
    PictureLimits limits;
    limits.maxKept = { 600, 600 };
    // At four bytes per pixel, the 2400 x 1600 photo halved by the JPEG reduction is 1200 x 800,
    // about 3.8 MB, which fits under the limit.
    limits.allocationLimitMb = 4; // the 2400 x 1600 photo needs 15 MB whole

    const PictureLoadResult photo = readPictureFile(file("landscape.jpg"), limits);
    QVERIFY2(photo.ok(), qPrintable(photo.detail));
    QCOMPARE(photo.picture.naturalSize(), QSize(2400, 1600));
    QCOMPARE(photo.picture.image().size(), QSize(600, 600));

    // The decoder's refusal to allocate is told as what it is.
    const PictureLoadResult bitmap = readPictureFile(file("wide.bmp"), limits);
    QCOMPARE(bitmap.error, PictureLoadError::TooLarge);
    // A refusal for size still reports the natural size read from the header.
    QCOMPARE(bitmap.naturalSize, QSize(2000, 1500));

    // If readPictureFile left its limit in place, every later QImageReader in the process would be
    // held to 4 MB.
    QCOMPARE(QImageReader::allocationLimit(), limitBefore);
}

namespace {

// Fills one pixel's four ink values from its position for cmykJpeg; channel values wrap every 256
// pixels and the fourth ink stays at 40, so the image has varied colours to compare after
// reduction.
void inkGradient(int x, int y, quint8 cmyk[4])
{
    cmyk[0] = quint8(x % 256);
    cmyk[1] = quint8(y % 256);
    cmyk[2] = quint8((x + y) % 256);
    cmyk[3] = quint8(40);
}

} // namespace

void TestPictures::reducedJpegMatchesSmoothScaling_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("maxKept");
    QTest::addColumn<QSize>("kept");

    const QImage landscape = photoImage({ 1200, 800 }, 3);
    // 1200 x 800 into 900 x 600: halving would give 600 x 400, under the kept size, so the decode
    // is whole and only the smooth scaling reduces it.
    QTest::newRow("three quarters") << encoded(landscape, "jpeg", 90) << QSize(900, 600)
                                    << QSize(900, 600);
    // 1600 x 1200 halves to 800 x 600, which still covers 500 x 375 while a quarter would not, so
    // the decode reduces by 2 and the result is then scaled from 800 x 600.
    QTest::newRow("half, then further")
        << encoded(photoImage({ 1600, 1200 }, 4), "jpeg", 90) << QSize(500, 375) << QSize(500, 375);
    QTest::newRow("one axis only") << encoded(photoImage({ 1000, 700 }, 5), "jpeg", 90)
                                   << QSize(1000, 500) << QSize(1000, 500);
    QTest::newRow("uneven sizes") << encoded(photoImage({ 1001, 667 }, 6), "jpeg", 90)
                                  << QSize(777, 555) << QSize(777, 555);
    // Orientation 6 turns the 1200 x 800 picture upright to 800 x 1200, so the bound is given as
    // portrait and natural size is compared after the turn.
    QTest::newRow("EXIF 6, turned a quarter") << jpegWithOrientation(landscape, 6)
                                              << QSize(600, 900) << QSize(600, 900);
    QTest::newRow("EXIF 3, turned half") << jpegWithOrientation(landscape, 3) << QSize(900, 600)
                                         << QSize(900, 600);
    // Orientation 5 also swaps the axes, giving an 800 x 1200 natural size.
    QTest::newRow("EXIF 5, mirrored and turned") << jpegWithOrientation(landscape, 5)
                                                 << QSize(500, 700) << QSize(500, 700);
    QTest::newRow("grey") << encoded(landscape.convertToFormat(QImage::Format_Grayscale8), "jpeg", 90)
                          << QSize(900, 600) << QSize(900, 600);
    QTest::newRow("four inks") << cmykJpeg({ 400, 300 }, inkGradient) << QSize(300, 225)
                               << QSize(300, 225);
}

void TestPictures::reducedJpegMatchesSmoothScaling()
{
    // A JPEG reduced while it decodes looks as the whole decode reduced
    // smoothly does: same size, turn and colours.
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, maxKept);
    QFETCH(QSize, kept);
    QVERIFY(!bytes.isEmpty());
    // The data tag goes into the file name so each row writes its own file.
    const QString path = file(QStringLiteral("reduced-%1.jpg").arg(QTest::currentDataTag()));
    QVERIFY(writeBytes(path, bytes));

    PictureLimits limits;
    limits.maxKept = maxKept;
    const PictureLoadResult result = readPictureFile(path, limits);
    QVERIFY2(result.ok(), qPrintable(result.detail));
    // Both images are converted to RGB32 so their scanlines can be read as QRgb and the pixel
    // format or alpha does not count as a difference.
    const QImage got = result.picture.image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(got.size(), kept);

    QImageReader reader(path);
    // The reference decode applies the EXIF orientation, so it matches the turned picture the
    // loader returns.
    reader.setAutoTransform(true);
    const QImage whole = reader.read();
    QVERIFY(!whole.isNull());
    QCOMPARE(result.picture.naturalSize(), whole.size());
    // The expected image is the whole decode scaled smoothly to the kept size; IgnoreAspectRatio
    // matches the per-axis bounding that produced kept.
    const QImage expected = whole.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    int worst = 0;
    for (int y = 0; y < kept.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(got.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        for (int x = 0; x < kept.width(); ++x) {
            const int d[3] = { std::abs(qRed(a[x]) - qRed(b[x])),
                std::abs(qGreen(a[x]) - qGreen(b[x])), std::abs(qBlue(a[x]) - qBlue(b[x])) };
            sum += d[0] + d[1] + d[2];
            worst = std::max({ worst, d[0], d[1], d[2] });
        }
    }
    // The mean is taken over every channel of every pixel (width x height x 3 values), so one bad
    // area barely moves it; the separate worst value catches that case.
    const double mean = sum / (3.0 * kept.width() * kept.height());
    QVERIFY2(mean < 1.5, qPrintable(QStringLiteral("mean difference %1").arg(mean)));
    QVERIFY2(worst < 24, qPrintable(QStringLiteral("largest difference %1").arg(worst)));
}

void TestPictures::damagedJpegIsRefusedWhenReduced_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("maxKept");

    // The same truncated data is tried at two bounds, so both a whole and a reduced decode must
    // notice the cut.
    QTest::newRow("cut short") << truncatedJpeg() << QSize(300, 225);
    QTest::newRow("cut short, half") << truncatedJpeg() << QSize(150, 100);
    QTest::newRow("bad Huffman data") << jpegWithBadHuffmanData() << QSize(200, 150);
    QTest::newRow("rubbish after the header") << damagedJpeg() << QSize(50, 40);
}

void TestPictures::damagedJpegIsRefusedWhenReduced()
{
    // Reducing while decoding hides no damage: the guesses libjpeg fills in
    // are never shown as the photo.
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, maxKept);
    const QString path = file(QStringLiteral("damaged-%1.jpg").arg(QTest::currentDataTag()));
    QVERIFY(writeBytes(path, bytes));
    PictureLimits limits;
    limits.maxKept = maxKept;
    const PictureLoadResult result = readPictureFile(path, limits);
    QCOMPARE(result.error, PictureLoadError::Unreadable);
    // A refusal has to carry a non-empty detail text as well as the error code.
    QVERIFY(!result.detail.isEmpty());
}

void TestPictures::transparentPixelsBecomeWhite_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("transparentAt00");
    QTest::addColumn<QColor>("opaqueAt22");

    // A red 4 x 4 GIF with one transparent pixel at the corner; pixel (2, 2) stays opaque as a
    // control.
    QImage gif = filled({ 4, 4 }, Qt::red, QImage::Format_ARGB32);
    gif.setPixelColor(0, 0, Qt::transparent);
    QVERIFY(writeBytes(file("transparent.gif"), gifBytes(gif)));
    QImage icon = filled({ 32, 32 }, QColor(0, 0, 255), QImage::Format_ARGB32);
    // The transparent pixel's colour is black with zero alpha, so the expected white shows the
    // pixel was filled in rather than keeping its stored colour.
    icon.setPixelColor(0, 0, QColor(0, 0, 0, 0));
    QVERIFY(writeBytes(file("transparent.ico"), icoBytes({ icon })));

    QTest::newRow("gif") << "transparent.gif" << QColor(Qt::white) << QColor(Qt::red);
    QTest::newRow("icon") << "transparent.ico" << QColor(Qt::white) << QColor(0, 0, 255);
}

void TestPictures::transparentPixelsBecomeWhite()
{
    QFETCH(QString, name);
    QFETCH(QColor, transparentAt00);
    QFETCH(QColor, opaqueAt22);

    const PictureLoadResult result = readPictureFile(file(name));
    QVERIFY2(result.ok(), qPrintable(result.detail));
    // The kept image must have no alpha channel at all, not merely opaque pixels.
    QVERIFY(!result.picture.image().hasAlphaChannel());
    QCOMPARE(result.picture.image().pixelColor(0, 0), transparentAt00);
    QCOMPARE(result.picture.image().pixelColor(2, 2), opaqueAt22);
}

void TestPictures::afmetingShowsNaturalSize_data()
{
    QTest::addColumn<QString>("name"); // empty: the test picture button
    QTest::addColumn<QString>("afmeting");
    QTest::addColumn<int>("widthTwips");

    // The test picture is 300 pixels wide, so its width is 300 x 15 = 4500 twips.
    QTest::newRow("test picture") << QString() << "300 x 300 pixels" << 4500;
    QTest::newRow("multi-size icon") << "multi.ico"
                                     << "32 x 32 pixels" << 480;
    // Loaded with a 600 x 600 bound, the photo keeps fewer pixels, yet the label and twips (2400 x
    // 15 = 36000) still show its natural size.
    QTest::newRow("reduced photo") << "landscape.jpg"
                                   << "2400 x 1600 pixels" << 36000;
}

void TestPictures::afmetingShowsNaturalSize()
{
    QFETCH(QString, name);
    QFETCH(QString, afmeting);
    QFETCH(int, widthTwips);

    ScriptedPrompts prompts;
    PageDevice device;
    // The device is set up for journalled images before Main is built, the same order used by
    // every test here that makes a Main.
    useJournalledImages(device);
    const QString home = makeTempDir(QStringLiteral("main-afmeting"));
    Main main(MainOptions { home, home, &device });
    auto *label = main.findChild<QLabel *>(QStringLiteral("Afmeting"));
    QVERIFY(label);
    // Before any picture is loaded, the label reads zero by zero and fotoGeladen is false; the
    // test checks both change afterwards.
    QCOMPARE(label->text(), QStringLiteral("0 x 0 pixels"));
    QVERIFY(!main.state().fotoGeladen);

    if (name.isEmpty()) {
        main.Voorbeeld_Click();
    } else {
        PictureLimits limits;
        limits.maxKept = { 600, 600 };
        const PictureLoadResult result = readPictureFile(file(name), limits);
        QVERIFY(result.ok());
        // The picture is read separately and handed over, so the window is tested apart from the
        // file reading.
        main.loadPicture(result.picture);
    }
    QCOMPARE(label->text(), afmeting);
    QCOMPARE(main.state().picture1.widthTwips(), widthTwips);
    QVERIFY(main.state().fotoGeladen);
    // Loading a picture fills only the first slot; picture6 stays null.
    QVERIFY(main.state().picture6.isNull());
    auto *image1 = main.findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(image1);
    // The preview label must have been given a pixmap.
    QVERIFY(!image1->pixmap().isNull());
}

void TestPictures::browserListsEveryFormatWhateverTheCase()
{
    const QString dir = makeTempDir(QStringLiteral("pictures-patterns"));
    // The names cover each photo format in mixed case, and their alphabetical order is the order
    // files() must return.
    const QStringList listed { "a.JPEG", "b.Png", "c.jpe", "d.TIF", "e.tiff", "f.heic", "g.HEIF",
        "h.avif", "i.webp", "j.bmp", "k.Gif", "l.jpg" };
    // Every file holds only "x", so listing goes by extension alone; .txt, .ico and .psd must not
    // appear for the photo options.
    for (const QString &name : listed + QStringList { "notities.txt", "icoon.ico", "foto.psd" })
        QVERIFY(writeBytes(QDir(dir).filePath(name), "x"));

    ScriptedPrompts prompts;
    PageDevice device;
    useJournalledImages(device);
    const QString home = makeTempDir(QStringLiteral("main-patterns"));
    Main main(MainOptions { home, home, &device });
    // A Loadform is made for each option after the option is changed, so the file filter follows
    // the option current when the form is built.
    for (const int option : { 15, 28 }) {
        main.KeuzeScroll_Change(option);
        Loadform form(main);
        QVERIFY(form.setDirectory(dir));
        QCOMPARE(form.files(), listed);
    }
    main.KeuzeScroll_Change(40);
    Loadform icons(main);
    QVERIFY(icons.setDirectory(dir));
    // Option 40 lists only the icon and none of the photo formats.
    QCOMPARE(icons.files(), QStringList { "icoon.ico" });
}

void TestPictures::droppedFileLoadsAsIfChosen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("afmeting"); // empty: refused with this message
    QTest::addColumn<QString>("message");

    const QByteArray heic = heifBytes(filled({ 40, 30 }, Qt::red), HeifCodec::Hevc);
    QTest::newRow("png") << "foto.png" << encoded(filled({ 40, 30 }, Qt::red), "png")
                         << "40 x 30 pixels" << QString();
    QTest::newRow("heic") << "foto.heic" << heic << "40 x 30 pixels" << QString();
    QTest::newRow("damaged heic") << "kapot.heic" << heic.left(heic.size() / 2) << QString()
                                  << "Dit bestand is geen leesbaar plaatje.\r\nkapot.heic";
    QTest::newRow("text") << "tekst.jpg" << QByteArray("tekst") << QString()
                          << "Dit bestand is geen leesbaar plaatje.\r\ntekst.jpg";
}

void TestPictures::droppedFileLoadsAsIfChosen()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, afmeting);
    QFETCH(QString, message);
    // heifBytes gives empty bytes when no HEIC encoder is present; the png and text rows always
    // have bytes, so only the HEIC rows can be skipped.
    if (bytes.isEmpty())
        QSKIP("no HEIC encoder on this machine");

    const QString path = file(name);
    QVERIFY(writeBytes(path, bytes));
    ScriptedPrompts prompts;
    PageDevice device;
    useJournalledImages(device);
    const QString home = makeTempDir(QStringLiteral("main-drop"));
    Main main(MainOptions { home, home, &device });
    // Option 23 is chosen so the test shows a drop still fills picture1 rather than another slot.
    main.KeuzeScroll_Change(23); // a drop fills the first slot, even for option 23
    QVERIFY(main.acceptDrops());

    // As the window system delivers it: enter, then drop.
    QMimeData mime;
    mime.setUrls({ QUrl::fromLocalFile(path) });
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main, &enter);
    // The enter event has to be accepted first, or the window would not receive the drop.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main, &drop);

    auto *label = main.findChild<QLabel *>(QStringLiteral("Afmeting"));
    if (afmeting.isEmpty()) {
        // A refused drop shows exactly one message box and leaves the window as it was before the
        // drop.
        QCOMPARE(prompts.messages().size(), size_t(1));
        QCOMPARE(prompts.messages().front().title, QStringLiteral(" Error Print"));
        QCOMPARE(prompts.messages().front().icon, PromptIcon::Error);
        QCOMPARE(prompts.messages().front().text, message);
        QVERIFY(!main.state().fotoGeladen);
        QCOMPARE(label->text(), QStringLiteral("0 x 0 pixels"));
    } else {
        QVERIFY(prompts.messages().empty());
        QVERIFY(main.state().fotoGeladen);
        QCOMPARE(label->text(), afmeting);
        QCOMPARE(main.state().picture1.naturalSize(), QSize(40, 30));
        QVERIFY(main.state().picture6.isNull());
    }
    // Whichever way the drop ends, no override cursor may be left behind.
    QVERIFY(!QApplication::overrideCursor());
}

void TestPictures::droppedFolderOpensTheBrowserThere()
{
    const QString folder = makeTempDir(QStringLiteral("pictures-dropped-folder"));
    QVERIFY(writeImageFile(QDir(folder).filePath("a.bmp"), filled({ 4, 4 }, Qt::red)));
    ScriptedPrompts prompts;
    PageDevice device;
    useJournalledImages(device);
    const QString home = makeTempDir(QStringLiteral("main-drop-folder"));
    Main main(MainOptions { home, home, &device });

    QString shownDirectory;
    QStringList shownFiles;
    // The queued callback runs when the next dialog is shown, and it records what the browser
    // offers before the dialog is dismissed.
    prompts.queueDialog([&](QDialog &dialog) {
        auto &form = dynamic_cast<Loadform &>(dialog);
        shownDirectory = form.directory();
        shownFiles = form.files();
    });
    main.KeuzeScroll_Change(28);
    main.openDropped(folder);
    // The browser opens in the dropped folder, given as an absolute path.
    QCOMPARE(shownDirectory, QDir(folder).absolutePath());
    QCOMPARE(shownFiles, QStringList { "a.bmp" });

    // Other options take no folder.
    main.KeuzeScroll_Change(15);
    // The number of dialogs shown is counted before the drop, so the comparison after it proves no
    // browser opened for option 15.
    const size_t before = prompts.shown().size();
    main.openDropped(folder);
    QCOMPARE(prompts.shown().size(), before);
}

void TestPictures::loadingOffThreadKeepsTheWindowLive()
{
    // A picture that takes a while to decode: timers keep firing meanwhile,
    // a click does not get through, and the picture is the one read directly.
    const QString path = file("live.png");
    // 3000 x 2000 is large enough for decoding to take a noticeable time.
    QVERIFY(writeImageFile(path, photoImage({ 3000, 2000 }, 3)));
    QPushButton button(QStringLiteral("OK"));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    int clicks = 0;
    connect(&button, &QPushButton::clicked, &button, [&clicks] { ++clicks; });
    int ticks = 0;
    QTimer timer;
    // A zero-interval timer fires on each pass of the event loop, so any tick proves the loop kept
    // running while the file was read.
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, &timer, [&] {
        // Only the first tick clicks, so one click attempt happens during the load.
        if (ticks++ == 0)
            QTest::mouseClick(&button, Qt::LeftButton);
    });
    timer.start();
    const PictureLoadResult live = loadPictureResponsively(path);
    timer.stop();
    QVERIFY(ticks > 0);
    // The click sent during the load must not reach the button, so input is held off while
    // loading.
    QCOMPARE(clicks, 0);
    // Once loadPictureResponsively returns, no load may still be running.
    QVERIFY(!pictureLoadRunning());

    const PictureLoadResult direct = readPictureFile(path);
    QVERIFY2(live.ok(), qPrintable(live.detail));
    QCOMPARE(live.picture.naturalSize(), direct.picture.naturalSize());
    // The image loaded in the background must match the direct read pixel for pixel.
    QCOMPARE(live.picture.image(), direct.picture.image());
    // Afterwards the button takes clicks again.
    QTest::mouseClick(&button, Qt::LeftButton);
    // Input is let through again after the load, so this second click counts.
    QCOMPARE(clicks, 1);
}

void TestPictures::repeatedPictureIsEmbeddedOnce()
{
    // Option 25 alternates a small and a large size of one photo; each size
    // is one image in the PDF, whatever the order, and the logo a third.
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    // The check needs the external pdfimages tool; without it the test is skipped, not failed.
    if (pdfimages.isEmpty())
        QSKIP("pdfimages (poppler-utils) is not installed");
    const QString pdf = file("optie25.pdf");
    PageDevice device;
    device.usePdfFile(pdf);
    // The drawing state is reset after choosing the PDF file and before anything is drawn.
    device.resetDrawingState();
    const Picture photo(photoImage({ 1800, 2400 }), { 1800, 2400 });
    qint32 posX = 0;
    qint32 posY = 0;
    printPassportPhotos(device, 25, photo, posX, posY);
    device.endDoc();

    QProcess list;
    list.start(pdfimages, { QStringLiteral("-list"), pdf });
    // The listing is given 20 seconds to finish.
    QVERIFY(list.waitForFinished(20000));
    // Two heading lines, then one line per image drawn; an image drawn again
    // is listed again but refers to the same object number.
    const QStringList lines = QString::fromLocal8Bit(list.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                  .mid(2);
    // 15 rows are expected after the two heading lines.
    QCOMPARE(lines.size(), 8 + 6 + 1);
    QSet<QString> objects;
    for (const QString &line : lines)
        objects.insert(line.simplified().section(QLatin1Char(' '), 10, 10));
    // Three distinct objects means each image is stored once, however many times it is drawn.
    QCOMPARE(objects.size(), 3);
}

void TestPictures::artworkCarriesPrintPixels_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("natural");
    // The places are in twips, at 1440 per inch.
    QTest::addColumn<QSizeF>("placeTwips"); // the largest place it is printed on

    QTest::newRow("logo") << ":/artwork/logo.png" << QSize(268, 177) << QSizeF(3900, 2600);
    QTest::newRow("kerstblauw") << ":/artwork/kerstblauw.png" << QSize(150, 330)
                                << QSizeF(2400, 4950);
    QTest::newRow("kerstrood") << ":/artwork/kerstrood.png" << QSize(150, 330) << QSizeF(2400, 4950);
    QTest::newRow("postcard back") << ":/artwork/backside.png" << QSize(512, 335)
                                   << QSizeF(7740, 5300);
    QTest::newRow("resistor") << ":/artwork/e12.png" << QSize(500, 181) << QSizeF(8100, 3000);
    QTest::newRow("score form") << ":/artwork/scoreform.png" << QSize(551, 696) << QSizeF(7500, 9900);
    QTest::newRow("treble clef") << ":/artwork/clef_g.png" << QSize(75, 175) << QSizeF(600, 1350);
    QTest::newRow("bass clef") << ":/artwork/clef_f.png" << QSize(117, 130) << QSizeF(600, 960);
}

void TestPictures::artworkCarriesPrintPixels()
{
    QFETCH(QString, resource);
    QFETCH(QSize, natural);
    QFETCH(QSizeF, placeTwips);

    // Artwork comes from the Qt resource system, not from a file on disk.
    const Picture picture = Picture::fromResource(resource);
    QCOMPARE(picture.naturalSize(), natural);
    // Twips follow the natural size, while the pixels carried may be far more.
    QCOMPARE(picture.widthTwips(), natural.width() * 15);
    // Carried pixels per inch on the largest place must reach 300: for the logo, 3900 twips is
    // 2.71 inches, so the image needs at least 813 pixels across, though its natural width is only
    // 268.
    QVERIFY(picture.image().width() * 1440.0 / placeTwips.width() >= 300);
    QVERIFY(picture.image().height() * 1440.0 / placeTwips.height() >= 300);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
