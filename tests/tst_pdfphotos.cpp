// Pictures in PDF documents: photos as JPEG with full colour resolution,
// written once; pictures of few colours lossless; the document well formed
// and the user's file whole or untouched.
#include "output/pagedevice.h"
#include "output/pdfphotos.h"
#include "pictures/picture.h"
#include "support/scriptedprompts.h"

#include <QPainter>
#include <QPdfWriter>
#include <QtTest>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>
#include <sys/resource.h>

using namespace vello;
using namespace vello::test;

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

// A grey photo-like picture: gradients and fine texture.
QImage greyPhoto()
{
    QImage image(280, 190, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Gradient and sensor-like noise, as in a photo.
            const int noise = int((quint32(x) * 2654435761u ^ quint32(y) * 40503u) >> 27);
            const int v = std::clamp(x / 2 + y / 3 + noise, 0, 255);
            image.setPixel(x, y, qRgb(v, v, v));
        }
    return image;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every object the cross-reference table lists starts where it says, and
// startxref points at the table: what a strict reader relies on.
QString xrefProblem(const QByteArray &pdf)
{
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    if (startxref < 0)
        return QStringLiteral("no startxref");
    const qsizetype xref = pdf.mid(startxref + 10).split('\n').front().trimmed().toLongLong();
    if (!pdf.mid(xref).startsWith("xref\n0 "))
        return QStringLiteral("startxref %1 is not the table").arg(xref);
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    const int count = lines[1].split(' ').value(1).toInt();
    for (int n = 1; n < count; ++n) {
        const QByteArray &entry = lines[n + 2];
        if (!entry.contains(" n"))
            continue;
        const qsizetype at = entry.left(10).toLongLong();
        if (!pdf.mid(at).startsWith(QByteArray::number(n) + " 0 obj"))
            return QStringLiteral("object %1 is not at %2").arg(n).arg(at);
    }
    return {};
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

// A camera-sized photo with sensor-like noise: slow to encode as JPEG.
QImage largePhoto()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = int((quint32(x) * 2654435761u ^ quint32(y) * 40503u) >> 28);
            line[x] = qRgb(x * 230 / 4000 + noise, y * 230 / 3000 + noise,
                           (x + y) * 230 / 7000 + (15 - noise));
        }
    }
    return image;
}

// The photo written as a whole document, as the user's file or as an open
// (spool) file; false when anything failed.
bool writeDocument(const QString &path, bool spool, const QImage &photo)
{
    PdfDocumentFile document;
    if (spool) {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::WriteOnly) || !document.openOn(std::move(file)))
            return false;
    } else if (!document.openReplacing(path)) {
        return false;
    }
    QPainter painter(&document.writer());
    document.drawPicture(painter, QRectF(100, 100, 8000, 6000), photo);
    painter.end();
    return document.finish();
}

// The document without the moment it was made, which differs between runs.
QByteArray undated(QByteArray pdf)
{
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
    return QString::fromLatin1(pdf).replace(date, QStringLiteral("/CreationDate ()")).toLatin1();
}

} // namespace

class PdfPhotosTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void photoKeepsFullColour();
    void fewColoursStayLossless();
    void photoIsTheJpegGiven_data();
    void photoIsTheJpegGiven();
    void documentStaysWellFormed();
    void userFileAppearsWhole();
    void failedWriteKeepsEarlierFile();
    void windowKeepsPaintingWhileWritten_data();
    void windowKeepsPaintingWhileWritten();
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

void PdfPhotosTest::photoIsTheJpegGiven_data()
{
    QTest::addColumn<QImage>("photo");
    QTest::addColumn<bool>("grey");
    QTest::newRow("colour") << stripedPhoto() << false;
    QTest::newRow("grey") << greyPhoto() << true;
}

// The JPEG in the document is the one encoded from the pixels drawn, byte for
// byte: no second lossy step between the picture and the file.
void PdfPhotosTest::photoIsTheJpegGiven()
{
    QFETCH(QImage, photo);
    QFETCH(bool, grey);
    QTemporaryDir dir;
    const QString file = extracted(dir, printed(dir, photo));
    QVERIFY(file.endsWith(QStringLiteral(".jpg")));
    const QImage given = grey ? photo.convertToFormat(QImage::Format_Grayscale8) : photo;
    const QByteArray expected = encodeJpeg444(given, kPdfPhotoQuality);
    QCOMPARE(readAll(file), expected);
    QImage stored(file);
    QCOMPARE(stored.isGrayscale(), grey);
    QCOMPARE(stored, QImage::fromData(expected));
}

void PdfPhotosTest::documentStaysWellFormed()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("boek.pdf"));
    QImage artwork(200, 120, QImage::Format_RGB32);
    artwork.fill(Qt::white);
    QPainter(&artwork).fillRect(20, 20, 100, 60, Qt::darkGreen);
    const Picture photo(stripedPhoto());
    const Picture drawing(artwork);
    const Picture greyOne(greyPhoto());
    {
        PageDevice dev;
        dev.usePdfFile(pdf);
        for (int page = 0; page < 3; ++page) {
            if (page > 0)
                dev.newPage();
            dev.setCurrent(720, 300);
            dev.print(QStringLiteral("Pagina %1").arg(page + 1));
            // The same photo at one size on every page, embedded once.
            dev.paintWholePicture(photo, 720, 720, 1440, 960);
            dev.paintWholePicture(drawing, 720, 2000, 960, 576);
            if (page == 1)
                dev.paintWholePicture(greyOne, 3000, 2000, 1344, 912);
        }
        dev.endDoc();
    }
    const QByteArray bytes = readAll(pdf);
    QVERIFY(!bytes.isEmpty());
    const QString problem = xrefProblem(bytes);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QVERIFY(list.waitForFinished(30000));
    QCOMPARE(list.exitCode(), 0);
    QVERIFY2(list.readAllStandardError().isEmpty(), "poppler reads the file without complaint");
    // page num type width height color comp bpc enc interp object ...
    QMap<QString, QSet<QString>> objectsByEncoding;
    int shown = 0;
    for (const QByteArray &line : list.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> columns = line.simplified().split(' ');
        if (columns.size() < 11 || !std::isdigit(uchar(columns[0].at(0))))
            continue;
        ++shown;
        objectsByEncoding[QString::fromLatin1(columns[8] + ' ' + columns[5])].insert(
            QString::fromLatin1(columns[10]));
    }
    QCOMPARE(shown, 7);
    QCOMPARE(objectsByEncoding.value(QStringLiteral("jpeg rgb")).size(), 1);
    QCOMPARE(objectsByEncoding.value(QStringLiteral("jpeg gray")).size(), 1);
    QCOMPARE(objectsByEncoding.value(QStringLiteral("image rgb")).size(), 1);
}

// Until the document is complete the user's earlier file is all there is
// under its name; an abandoned document leaves it as it was.
void PdfPhotosTest::userFileAppearsWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mijn.pdf"));
    const QByteArray earlier("de vorige versie\n");
    for (const bool complete : {false, true}) {
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
        PdfDocumentFile document;
        QVERIFY(document.openReplacing(path));
        QPainter painter(&document.writer());
        document.drawPicture(painter, QRectF(100, 100, 3000, 2000), stripedPhoto());
        painter.drawText(200, 3000, QStringLiteral("tekst"));
        painter.end();
        QCOMPARE(readAll(path), earlier);
        if (complete) {
            QVERIFY2(document.finish(), qPrintable(document.errorString()));
            const QByteArray written = readAll(path);
            QVERIFY(written.startsWith("%PDF-"));
            const QString problem = xrefProblem(written);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        } else {
            document.abandon();
            QCOMPARE(readAll(path), earlier);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("mijn.pdf")});
    }
}

// A file system that takes no more (a file-size limit, as a full disk): the
// write fails with the system's reason, said with the file's name, and the
// earlier file stays.
void PdfPhotosTest::failedWriteKeepsEarlierFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vol.pdf"));
    const QByteArray earlier("de vorige versie\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    ScriptedPrompts prompts;
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    limited.rlim_cur = 20000;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    {
        PageDevice dev;
        dev.usePdfFile(path);
        dev.paintWholePicture(Picture(stripedPhoto()), 720, 720, 2880, 1920);
        dev.paintWholePicture(Picture(greyPhoto()), 720, 3000, 2880, 1920);
        dev.endDoc();
        QCOMPARE(dev.pagesPrinted(), 0);
    }
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(int(prompts.messages().size()), 1);
    const auto message = prompts.messages().front();
    QCOMPARE(message.title, QStringLiteral(" Error Print"));
    QVERIFY2(message.text.contains(QStringLiteral("\"%1\" kan niet worden geschreven").arg(path)),
             qPrintable(message.text));
    QVERIFY2(message.text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(message.text));
    QCOMPARE(readAll(path), earlier);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("vol.pdf")});
}

void PdfPhotosTest::windowKeepsPaintingWhileWritten_data()
{
    QTest::addColumn<bool>("spool");
    QTest::newRow("eigen bestand") << false;
    QTest::newRow("spoolbestand") << true;
}

// A large photo written from the window's thread: that thread's timers keep
// firing throughout, and the document is the one written without waiting.
void PdfPhotosTest::windowKeepsPaintingWhileWritten()
{
    QFETCH(bool, spool);
    QTemporaryDir dir;
    const QImage photo = largePhoto();

    // Off the window's thread the work runs inline: the reference.
    const QString reference = dir.filePath(QStringLiteral("direct.pdf"));
    QElapsedTimer clock;
    clock.start();
    bool referenceWritten = false;
    std::thread([&] { referenceWritten = writeDocument(reference, spool, photo); }).join();
    const qint64 inlineMs = clock.elapsed();
    QVERIFY(referenceWritten);

    const QString path = dir.filePath(QStringLiteral("venster.pdf"));
    QTimer tick;
    tick.setInterval(5);
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    connect(&tick, &QTimer::timeout, &tick, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    clock.restart();
    tick.start();
    QVERIFY(writeDocument(path, spool, photo));
    const qint64 totalMs = clock.elapsed();
    tick.stop();
    longestGap = std::max(longestGap, totalMs - lastTick);
    qInfo("inline %lld ms; on the window's thread %lld ms, longest gap between ticks %lld ms",
          inlineMs, totalMs, longestGap);

    QVERIFY2(longestGap < 100 && 2 * longestGap < inlineMs,
             qPrintable(QStringLiteral("%1 ms without a tick").arg(longestGap)));
    const QByteArray written = readAll(path);
    QVERIFY(written.startsWith("%PDF-"));
    QVERIFY(written.contains("/DCTDecode"));
    QCOMPARE(undated(written), undated(readAll(reference)));
}

QTEST_MAIN(PdfPhotosTest)
#include "tst_pdfphotos.moc"
