// Pictures in PDF documents: photos as JPEG with full colour resolution,
// pictures of few colours lossless, files not written by Qt left alone.
#include "output/pagedevice.h"
#include "output/pdfphotos.h"
#include "pictures/picture.h"

#include <QtTest>

using namespace vello;

namespace {

// Columns two pixels wide of saturated red and blue over a soft gradient:
// colour averaged over 2 x 2 pixels turns them purple.
QImage stripedPhoto()
{
    QImage image(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, y < 100 ? ((x / 2) % 2 ? qRgb(220, 20, 30) : qRgb(20, 30, 220))
                                         : qRgb(x * 255 / 300, y, (x * y) % 256));
    return image;
}

// Prints the picture at one page pixel per picture pixel (300 ppi) into a PDF.
QString printed(const QTemporaryDir &dir, const QImage &image)
{
    const QString pdf = dir.filePath(QStringLiteral("foto.pdf"));
    PageDevice dev;
    dev.usePdfFile(pdf);
    const Picture picture(image);
    dev.paintWholePicture(picture, 720, 720, image.width() * 1440.0 / 300,
                          image.height() * 1440.0 / 300);
    dev.endDoc();
    return pdf;
}

// The one picture poppler finds in the PDF, in the form it is stored.
QString extracted(const QTemporaryDir &dir, const QString &pdf)
{
    const QString prefix = dir.filePath(QStringLiteral("beeld"));
    if (QProcess::execute(QStringLiteral("pdfimages"), {QStringLiteral("-all"), pdf, prefix}) != 0)
        return {};
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("beeld-*")});
    return files.size() == 1 ? dir.filePath(files.front()) : QString();
}

} // namespace

class PdfPhotosTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void photoKeepsFullColour();
    void fewColoursStayLossless();
    void otherFilesAreLeftAlone();
};

void PdfPhotosTest::init()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        QSKIP("pdfimages (poppler-utils) is not installed");
}

void PdfPhotosTest::photoKeepsFullColour()
{
    QTemporaryDir dir;
    const QImage photo = stripedPhoto();
    const QString file = extracted(dir, printed(dir, photo));
    QVERIFY(file.endsWith(QStringLiteral(".jpg")));

    // One luminance and two colour components, none subsampled.
    QFile jpeg(file);
    QVERIFY(jpeg.open(QIODevice::ReadOnly));
    const QByteArray bytes = jpeg.readAll();
    const qsizetype frame = bytes.indexOf("\xff\xc0");
    QVERIFY(frame > 0);
    QCOMPARE(int(uchar(bytes[frame + 9])), 3);
    for (int c = 0; c < 3; ++c)
        QCOMPARE(int(uchar(bytes[frame + 11 + 3 * c])), 0x11);

    const QImage stored = QImage(file).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(stored.size(), photo.size());
    int worst = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < photo.width(); ++x) {
            const QRgb a = photo.pixel(x, y), b = stored.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    QVERIFY2(worst < 48, qPrintable(QString::number(worst)));
}

void PdfPhotosTest::fewColoursStayLossless()
{
    QTemporaryDir dir;
    QImage drawing(240, 160, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    for (int y = 40; y < 120; ++y)
        for (int x = 30; x < 200; ++x)
            drawing.setPixel(x, y, (x / 10 + y / 10) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    const QString file = extracted(dir, printed(dir, drawing));
    QVERIFY(file.endsWith(QStringLiteral(".png")));
    QCOMPARE(QImage(file).convertToFormat(QImage::Format_RGB32), drawing);
}

void PdfPhotosTest::otherFilesAreLeftAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ander.pdf"));
    const QByteArray content("%PDF-1.4\nnot what Qt writes\nstartxref\n999999\n%%EOF\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QVERIFY(!reencodePdfPhotos(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    QVERIFY(!reencodePdfPhotos(dir.filePath(QStringLiteral("ontbreekt.pdf"))));
}

QTEST_MAIN(PdfPhotosTest)
#include "tst_pdfphotos.moc"
