// Picture files as phones, cameras and the web deliver them: every format the
// program reads, EXIF-turned photos, files cut off part way, and pictures too
// large to decode.
#include "pictures/pictureloader.h"
#include "support/fixtures.h"
#include "support/picturefiles.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QMutex>
#include <QtEndian>
#include <QtTest>

#include <zlib.h>

using namespace vello;
using namespace vello::test;

// Registers the error enum with Qt's meta-type system, which QTest::addColumn<PictureLoadError>
// and QFETCH in sizeLimitFollowsTheDecoder need.
Q_DECLARE_METATYPE(vello::PictureLoadError)

namespace {

// Left half red, right half blue: shows which way a picture was turned.
QImage halves(QSize size)
{
    // RGB32 has no alpha channel, so every format under test gets an opaque picture and only the
    // colour channels matter.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(220, 20, 20));
    // Columns from width / 2 onwards turn blue: for 64 pixels, columns 32 to 63; for an odd width
    // the middle column goes blue.
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x)
            image.setPixelColor(x, y, QColor(20, 20, 220));
    return image;
}

// Compares red, green and blue separately and ignores alpha; with tolerance 12, (230, 25, 10) is
// near kRed (220, 20, 20) because no channel is more than 10 away.
bool near(const QColor &a, const QColor &b, int tolerance)
{
    // Each channel must lie within the tolerance on its own; a sum of small differences never
    // fails the check.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

const QColor kRed(220, 20, 20);
const QColor kBlue(20, 20, 220);

// Every message that reaches the handler the program started with.
QMutex capturedMutex;
// Read and cleared only while capturedMutex is held, because Qt may call the message handler from
// any thread that logs.
QStringList captured;
// The handler that was installed before capture; null until initTestCase has run.
QtMessageHandler testFramework = nullptr;
void capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        const QMutexLocker lock(&capturedMutex);
        // The lock is released before forwarding, so the previous handler runs without
        // capturedMutex held.
        captured << text;
    }
    // Forwarding keeps the test framework's own output and failure handling for each message, even
    // while it is being recorded here.
    if (testFramework)
        testFramework(type, context, text);
}

// The resident peak of this process, started over (Linux 4.0 and later).
bool resetResidentPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Succeeds only if the file opens and its single byte is written; on systems without this file
    // it returns false, and callers then skip the memory check.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

qint64 residentPeakMb()
{
    // Returns -1 when the status file cannot be read or has no VmHWM line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}

// 800 million bytes in MiB, with integer division: 800000000 / 1048576 = 762.
constexpr qint64 kPeakBoundMb = 800 * 1000 * 1000 / (1024 * 1024);

// A PNG with a text chunk whose checksum is wrong: libpng warns and skips it.
QByteArray pngWithDamagedTextChunk(const QImage &image)
{
    const QByteArray png = encoded(image, "png");
    // A chunk begins with its four-byte length field, four bytes before its type name, so the text
    // chunk is spliced in just ahead of the first IDAT chunk.
    const qsizetype idat = png.indexOf("IDAT") - 4;
    QByteArray chunk;
    // The body holds the chunk type and its data: "Comment", a NUL and "bijna" make 13 data bytes,
    // so the body is 17 bytes.
    const QByteArray body = QByteArray("tEXt") + QByteArray("Comment\0bijna", 13);
    char length[4];
    // The PNG length field counts only the data, not the type: 17 - 4 = 13.
    qToBigEndian(quint32(body.size() - 4), length);
    chunk.append(length, 4);
    chunk.append(body);
    char crc[4];
    // The CRC covers type and data as PNG requires; XOR with 1 flips its lowest bit, so the check
    // fails while the rest of the chunk stays well formed.
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size())) ^ 1u), crc);
    chunk.append(crc, 4);
    return png.left(idat) + chunk + png.mid(idat);
}

// Red ink on the left third, blue in the middle, half black on the right.
void threeInks(int x, int, quint8 cmyk[4])
{
    // Each entry is cyan, magenta, yellow, black: magenta with yellow prints red, cyan with
    // magenta prints blue, and 128 of black alone gives the grey the test expects.
    static const quint8 inks[3][4] = { { 0, 255, 255, 0 }, { 255, 255, 0, 0 }, { 0, 0, 0, 128 } };
    // For the 60-pixel-wide pictures, x / 20 gives 0, 1 or 2 for each third; std::min keeps any
    // larger x on the last ink.
    const int third = std::min(2, x / 20);
    std::copy(inks[third], inks[third] + 4, cmyk);
}

QByteArray progressiveJpegClaimingSize(QSize claimed)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    // The real picture is only 64 x 48, so the file stays small while its header is later made to
    // claim far more; an empty result makes the test skip.
    if (!writer.write(photoImage({ 64, 48 })))
        return {};
    // Finds the progressive frame header; if the writer made no progressive scan, the empty result
    // also leads to a skip.
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC2", 2));
    if (sof < 0)
        return {};
    // After the two marker bytes, the two-byte length and one precision byte come the big-endian
    // height at offset 5 and width at offset 7; 22000 fits in 16 bits.
    qToBigEndian(quint16(claimed.height()), bytes.data() + sof + 5);
    qToBigEndian(quint16(claimed.width()), bytes.data() + sof + 7);
    return bytes;
}

} // namespace

class TestPictureFormats : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void readsEveryFormat_data();
    void readsEveryFormat();
    void turnedPhotoLoadsUpright_data();
    void turnedPhotoLoadsUpright();
    void cutOffFileIsRefused_data();
    void cutOffFileIsRefused();
    void tooLargePictureIsToldApart();
    void largeBitmapLoadsWithinLimits();
    void hostileHeaderIsRefusedWithinMemory_data();
    void hostileHeaderIsRefusedWithinMemory();
    void corruptEntropyDataIsRefused();
    void fourInkPicturesLoadInColour_data();
    void fourInkPicturesLoadInColour();
    void decoderMessagesStayOffTheTerminal_data();
    void decoderMessagesStayOffTheTerminal();
    void sizeLimitFollowsTheDecoder_data();
    void sizeLimitFollowsTheDecoder();

private:
    // dir_ is empty until initTestCase has run, which QtTest always does before the test
    // functions.
    QString file(const QString &name) const { return QDir(dir_).filePath(name); }
    QString dir_;
};

void TestPictureFormats::initTestCase()
{
    // Each test writes its files here, under names built from the data tag, so rows never
    // overwrite each other's files.
    dir_ = makeTempDir(QStringLiteral("pictureformats"));
    // Before the first read, as the program's own handler is installed
    // before the loader's.
    testFramework = qInstallMessageHandler(capture);
}

void TestPictureFormats::readsEveryFormat_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Lossless formats must give back the exact colours (tolerance 0); JPEG, WebP, HEIC and AVIF
    // get 8 to 16 per channel.
    QTest::addColumn<int>("tolerance"); // lossy formats come back near their colours

    const QImage image = halves({ 64, 48 });
    QTest::newRow("png") << encoded(image, "png") << 0;
    QTest::newRow("webp") << encoded(image, "webp", 100) << 8;
    QTest::newRow("tiff") << encoded(image, "tiff") << 0;
    QTest::newRow("bmp") << encoded(image, "bmp") << 0;
    // A helper that may return empty bytes, like the HEIF rows, when no encoder is present; the
    // test then skips the row.
    QTest::newRow("gif") << gifBytes(image) << 0;
    QTest::newRow("jpeg") << encoded(image, "jpeg", 95) << 12;
    QTest::newRow("heic") << heifBytes(image, HeifCodec::Hevc) << 16;
    QTest::newRow("avif") << heifBytes(image, HeifCodec::Av1) << 16;
}

void TestPictureFormats::readsEveryFormat()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, tolerance);
    if (bytes.isEmpty())
        QSKIP("no encoder for this format on this machine");

    // Named for no format: the content decides.
    const QString path = file(QStringLiteral("%1.picture").arg(QTest::currentDataTag()));
    QVERIFY(writeBytes(path, bytes));
    // Read with the default limits, so a 64 x 48 picture is kept at its natural size.
    const PictureLoadResult result = readPictureFile(path);
    QVERIFY2(result.ok(), qPrintable(result.detail));
    QCOMPARE(result.picture.naturalSize(), QSize(64, 48));
    QCOMPARE(result.picture.sizeText(), QStringLiteral("64 x 48 pixels"));
    const QImage &pixels = result.picture.image();
    // x 12 lies well inside the red left half and x 52 inside the blue right half, away from the
    // edge where lossy codecs blur colours.
    QVERIFY2(near(pixels.pixelColor(12, 24), kRed, tolerance),
        qPrintable(pixels.pixelColor(12, 24).name()));
    QVERIFY2(near(pixels.pixelColor(52, 24), kBlue, tolerance),
        qPrintable(pixels.pixelColor(52, 24).name()));
}

void TestPictureFormats::turnedPhotoLoadsUpright_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("maxKept");
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("kept");
    QTest::addColumn<QColor>("top"); // colour of the upright picture's top edge

    // A 4000 x 4000 limit is far above 200 x 100, so no reduction takes place in these rows.
    const QSize all(4000, 4000);
    // Stored 200 x 100, red on the left.
    QTest::newRow("as stored") << 1 << all << QSize(200, 100) << QSize(200, 100) << QColor();
    // Turning right brings the stored left edge to the top, hence red on top; turning left brings
    // the blue right edge there.
    QTest::newRow("6: turned right") << 6 << all << QSize(100, 200) << QSize(100, 200) << kRed;
    QTest::newRow("8: turned left") << 8 << all << QSize(100, 200) << QSize(100, 200) << kBlue;
    QTest::newRow("3: upside down") << 3 << all << QSize(200, 100) << QSize(200, 100) << QColor();
    // Decoded reduced: the limits apply to the upright axes.
    QTest::newRow("6, reduced") << 6 << QSize(50, 150) << QSize(100, 200) << QSize(50, 150) << kRed;
}

void TestPictureFormats::turnedPhotoLoadsUpright()
{
    QFETCH(int, orientation);
    QFETCH(QSize, maxKept);
    QFETCH(QSize, natural);
    QFETCH(QSize, kept);
    QFETCH(QColor, top);

    const QString path = file(QStringLiteral("turned%1.jpg").arg(orientation));
    // The same red-left, blue-right picture is stored for each orientation tag; only the EXIF tag
    // differs.
    QVERIFY(writeBytes(path, jpegWithOrientation(halves({ 200, 100 }), orientation)));
    PictureLimits limits;
    limits.maxKept = maxKept;
    const PictureLoadResult result = readPictureFile(path, limits);
    QVERIFY2(result.ok(), qPrintable(result.detail));
    // naturalSize is reported on the upright axes: 200 x 100 stored with tag 6 reads as 100 x 200.
    QCOMPARE(result.picture.naturalSize(), natural);
    QCOMPARE(result.picture.image().size(), kept);
    const QImage &pixels = result.picture.image();
    if (top.isValid()) {
        // Samples three pixels below the top edge, in the middle column, with a tolerance of 20
        // for JPEG.
        QVERIFY(near(pixels.pixelColor(kept.width() / 2, 3), top, 20));
    } else {
        // Left/right: red left when as stored, blue left when upside down.
        const QColor left = orientation == 3 ? kBlue : kRed;
        // Rows with no top colour turn the picture by 0 or 180 degrees, so the left edge is
        // checked instead.
        QVERIFY(near(pixels.pixelColor(3, kept.height() / 2), left, 20));
    }
}

void TestPictureFormats::cutOffFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<int>("length");

    // A photo-like picture, so that no format packs it into a few bytes.
    const QImage photo = photoImage({ 96, 72 });
    // ARGB32 because the ICO helper receives the icon with an alpha channel.
    QImage icon = photoImage({ 32, 32 }).convertToFormat(QImage::Format_ARGB32);
    const struct {
        const char *name;
        QByteArray bytes;
    } formats[] = {
        { "bmp", encoded(photo, "bmp") },
        { "gif", gifBytes(filled({ 96, 72 }, Qt::darkGreen)) },
        { "png", encoded(photo, "png") },
        { "tiff", encoded(photo, "tiff") },
        { "webp", encoded(photo, "webp", 90) },
        { "ico", icoBytes({ icon }) },
        { "jpeg", encoded(photo, "jpeg", 90) },
        { "heic", heifBytes(photo, HeifCodec::Hevc) },
    };
    for (const auto &format : formats) {
        const int size = int(format.bytes.size());
        // Three cuts per format: 12 bytes, which is barely more than a header; half the file; and
        // all but the last 5 bytes, where only the end is missing.
        QTest::addRow("%s, a few bytes", format.name) << format.bytes << 12;
        QTest::addRow("%s, half", format.name) << format.bytes << size / 2;
        QTest::addRow("%s, all but the last bytes", format.name) << format.bytes << size - 5;
    }
}

void TestPictureFormats::cutOffFileIsRefused()
{
    QFETCH(QByteArray, whole);
    QFETCH(int, length);
    if (whole.isEmpty())
        QSKIP("no encoder for this format on this machine");

    // The whole file loads; cut, it is refused, and refused again the second
    // time (no outcome depends on what memory held).
    const QString wholePath = file(QStringLiteral("whole-%1").arg(QTest::currentDataTag()));
    QVERIFY(writeBytes(wholePath, whole));
    // Loading the uncut file first shows that the refusal below comes from the cut, not from the
    // format itself.
    QVERIFY2(readPictureFile(wholePath).ok(), "the uncut file must load");
    const QString cutPath = file(QStringLiteral("cut-%1").arg(QTest::currentDataTag()));
    QVERIFY(writeBytes(cutPath, whole.left(length)));
    // The second read must give the same error with no picture, so no state left over from the
    // first attempt may change the outcome.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const PictureLoadResult result = readPictureFile(cutPath);
        QCOMPARE(result.error, PictureLoadError::Unreadable);
        QVERIFY(result.picture.isNull());
    }
}

void TestPictureFormats::tooLargePictureIsToldApart()
{
    // The header claims 15000 x 12000 (180 MP, above the 150 MP a whole
    // decode may take); it is refused before any pixel is read.
    const QString path = file(QStringLiteral("huge.bmp"));
    // Only the header needs to claim the size; the file is refused before pixel data is read.
    QVERIFY(writeStripedBmp(path, { 15000, 12000 }, 2));
    const PictureLoadResult result = readPictureFile(path);
    QCOMPARE(result.error, PictureLoadError::TooLarge);
    QCOMPARE(result.naturalSize, QSize(15000, 12000));
    // For TooLarge, detail carries the claimed size as text.
    QCOMPARE(result.detail, QStringLiteral("15000 x 12000 pixels"));
}

void TestPictureFormats::largeBitmapLoadsWithinLimits()
{
    // 108 MP, decoded whole (BMP cannot be decoded reduced), kept at what the
    // largest print needs.
    const QString path = file(QStringLiteral("large.bmp"));
    QVERIFY(writeStripedBmp(path, { 12000, 9000 }));
    // When the peak cannot be reset, the load is still checked but the memory bound is not.
    const bool measured = resetResidentPeak();
    const PictureLoadResult result = readPictureFile(path);
    const qint64 peak = residentPeakMb();
    // Removed before any check, because a failing QVERIFY returns at once and would otherwise
    // leave the large file behind.
    QFile::remove(path);
    QVERIFY2(result.ok(), qPrintable(result.detail));
    if (measured)
        QVERIFY2(peak < kPeakBoundMb, qPrintable(QStringLiteral("%1 MiB resident").arg(peak)));
    QCOMPARE(result.picture.naturalSize(), QSize(12000, 9000));
    // Kept pixels are reduced to largestPrintedPixels(), while naturalSize still reports 12000 x
    // 9000.
    QCOMPARE(result.picture.image().size(), largestPrintedPixels());
}

void TestPictureFormats::hostileHeaderIsRefusedWithinMemory_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("claimed");

    // Each decoded as it claims would take well over a gigabyte.
    QTest::newRow("gif of 35 bytes, 12000 x 12000 screen")
        << gifWithScreen({ 12000, 12000 }) << QSize(12000, 12000);
    QTest::newRow("heic claiming 12000 x 12000")
        << heicClaimingSize({ 12000, 12000 }) << QSize(12000, 12000);
    // A progressive JPEG keeps all its coefficients, however small the output.
    QTest::newRow("progressive jpeg claiming 22000 x 22000")
        << progressiveJpegClaimingSize({ 22000, 22000 }) << QSize(22000, 22000);
}

void TestPictureFormats::hostileHeaderIsRefusedWithinMemory()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, claimed);
    if (bytes.isEmpty())
        QSKIP("no encoder for this format on this machine");
    // Every hostile file stays under 40000 bytes, so the refusal must come from the claimed size
    // and not from the size of the file.
    QCOMPARE_LT(bytes.size(), 40'000);

    const QString path = file(QStringLiteral("hostile-%1").arg(QTest::currentDataTag()));
    QVERIFY(writeBytes(path, bytes));
    const bool measured = resetResidentPeak();
    const PictureLoadResult result = readPictureFile(path);
    const qint64 peak = residentPeakMb();
    // The error is TooLarge rather than Unreadable, and naturalSize repeats the size the header
    // claims.
    QCOMPARE(result.error, PictureLoadError::TooLarge);
    QCOMPARE(result.naturalSize, claimed);
    QVERIFY(result.picture.isNull());
    if (measured)
        QVERIFY2(peak < kPeakBoundMb, qPrintable(QStringLiteral("%1 MiB resident").arg(peak)));
}

void TestPictureFormats::corruptEntropyDataIsRefused()
{
    // The decoder fills what it cannot decode with guesses and calls the
    // file corrupt: refused as a damaged file is, not printed as blocks.
    const QByteArray bad = jpegWithBadHuffmanData();
    // An empty result fails here rather than skipping, unlike the encoder-dependent rows
    // elsewhere.
    QVERIFY(!bad.isEmpty());
    const QString path = file(QStringLiteral("huffman.jpg"));
    QVERIFY(writeBytes(path, bad));
    const PictureLoadResult result = readPictureFile(path);
    QCOMPARE(result.error, PictureLoadError::Unreadable);
    QVERIFY(result.picture.isNull());
    // The same photo undamaged loads.
    const QString whole = file(QStringLiteral("huffman-whole.jpg"));
    QVERIFY(writeBytes(whole, encoded(photoImage({ 256, 192 }), "jpeg", 90)));
    // The control: a clean JPEG of this kind loads, so the refusal above is due to the damage.
    QVERIFY(readPictureFile(whole).ok());
}

void TestPictureFormats::fourInkPicturesLoadInColour_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("tolerance");

    QTest::newRow("cmyk jpeg") << cmykJpeg({ 60, 30 }, threeInks) << 12;
    // The TIFF path is held to a tolerance of 2, the lossy JPEG path to 12.
    QTest::newRow("cmyk tiff") << cmykTiff({ 60, 30 }, threeInks) << 2;
}

void TestPictureFormats::fourInkPicturesLoadInColour()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, tolerance);

    const QString path = file(QStringLiteral("ink-%1").arg(QTest::currentDataTag()));
    QVERIFY(writeBytes(path, bytes));
    const PictureLoadResult result = readPictureFile(path);
    QVERIFY2(result.ok(), qPrintable(result.detail));
    QCOMPARE(result.picture.naturalSize(), QSize(60, 30));
    const QImage &pixels = result.picture.image();
    const struct {
        int x;
        QColor colour;
    } expected[] = { { 10, QColor(255, 0, 0) }, { 30, QColor(0, 0, 255) }, { 50, QColor(127, 127, 127) } };
    for (const auto &spot : expected)
        QVERIFY2(near(pixels.pixelColor(spot.x, 15), spot.colour, tolerance),
            qPrintable(QStringLiteral("x %1: %2").arg(spot.x).arg(pixels.pixelColor(spot.x, 15).name())));
}

void TestPictureFormats::decoderMessagesStayOffTheTerminal_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");

    QTest::newRow("png with a damaged text chunk") << pngWithDamagedTextChunk(halves({ 64, 48 })) << true;
    QTest::newRow("jpeg with bad huffman code") << jpegWithBadHuffmanData() << false;
    QTest::newRow("jpeg cut off") << truncatedJpeg() << false;
}

void TestPictureFormats::decoderMessagesStayOffTheTerminal()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);

    const QString path = file(QStringLiteral("chatty-%1").arg(QTest::currentDataTag()));
    QVERIFY(writeBytes(path, bytes));
    {
        const QMutexLocker lock(&capturedMutex);
        // Cleared after writing the file and just before the read, so only messages produced by
        // the decoder are counted.
        captured.clear();
    }
    const PictureLoadResult result = readPictureFile(path);
    // The PNG with a damaged chunk must still load; both broken JPEGs must fail. All three must
    // stay silent.
    QCOMPARE(result.ok(), loads);
    const QMutexLocker lock(&capturedMutex);
    // On failure the captured messages are printed, one per line.
    QVERIFY2(captured.isEmpty(), qPrintable(captured.join(QLatin1Char('\n'))));
}

void TestPictureFormats::sizeLimitFollowsTheDecoder_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<PictureLoadError>("error");
    // 200 MP: more than a whole decode may take, less than a photo decoded
    // reduced may claim; each format must meet its own limit.
    QTest::newRow("jpeg loads reduced") << "jpeg" << PictureLoadError::None;
    QTest::newRow("bmp is refused") << "bmp" << PictureLoadError::TooLarge;
}

void TestPictureFormats::sizeLimitFollowsTheDecoder()
{
    QFETCH(QString, format);
    QFETCH(PictureLoadError, error);
    // 16000 x 12500 = 200 million pixels.
    const QSize size(16000, 12500);
    const qint64 pixels = qint64(size.width()) * size.height();
    // These two checks pin the size between the whole-decode limit and the natural-size limit,
    // whatever the defaults are.
    QVERIFY(pixels > PictureLimits().maxWholePixels);
    QVERIFY(pixels <= PictureLimits().maxNaturalPixels);

    // The extension gives each format its own file name.
    const QString path = file(QStringLiteral("16000x12500.") + format);
    // A flat JPEG of this size is about a megabyte; the bitmap only claims it.
    QVERIFY(format == QLatin1String("jpeg") ? writeFlatJpeg(path, size, 200)
                                            : writeStripedBmp(path, size, 2));
    const PictureLoadResult result = readPictureFile(path);
    // Removed before the checks, so a failing comparison cannot leave the file in the temporary
    // folder.
    QFile::remove(path);
    QCOMPARE(result.error, error);
    QCOMPARE(result.naturalSize, size);
    if (error == PictureLoadError::None) {
        QCOMPARE(result.picture.naturalSize(), size);
        // The reduced JPEG is kept at the size the largest print needs.
        QCOMPARE(result.picture.image().size(), largestPrintedPixels());
        const QImage &kept = result.picture.image();
        QVERIFY(near(kept.pixelColor(kept.width() / 2, kept.height() / 2), QColor(200, 200, 200), 2));
    } else {
        QVERIFY(result.picture.isNull());
        // The refused bitmap reports its claimed size in detail, as tooLargePictureIsToldApart
        // does.
        QCOMPARE(result.detail, QStringLiteral("16000 x 12500 pixels"));
    }
}

// A QCoreApplication is enough: these tests show no widgets.
QTEST_GUILESS_MAIN(TestPictureFormats)
#include "tst_pictureformats.moc"
