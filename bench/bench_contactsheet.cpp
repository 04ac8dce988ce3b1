// Contact sheet of 54 photos of 12 megapixels: the sheet's time per file
// (without the 0.1 s pauses) and its peak resident memory, side by side with
// a plain reduced decode of the same files to the same pixels.
// Goals: at most 1.5 times the reduced decode per file; peak under 300 MB.
//
// Then the peak resident memory of whole sheets of 54, 600 and 2,000 smaller
// photos (each in a process of its own), and what stays resident after the
// job. Goals: flat within 20 MB from 600 to 2,000 pictures; 2,000 under 200 MB.
//
// Usage: bench_contactsheet [folder]   (a folder of its own is made when absent)
//        bench_contactsheet --sheet N FOLDER   (one sheet of the first N files;
//                                               prints its peak and what stays)
#include "output/pagedevice.h"
#include "layouts/labels/contactsheetpage.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>

using namespace vello;

namespace {

constexpr int kFiles = 54;
const QSize kPhotoSize(4000, 3000); // 12 megapixels

// Peak resident memory of this process in MB since the last reset.
double peakResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Starts a new peak measurement (Linux: writing 5 to clear_refs resets VmHWM).
bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// A photo-like picture: gradients, circles and fine detail, so JPEG has work.
QImage makePhoto(int seed)
{
    QImage image(kPhotoSize, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int r = (x * 255 / image.width() + seed * 40) & 0xff;
            const int g = (y * 255 / image.height()) & 0xff;
            const int b = ((x ^ y) + seed) & 0xff;
            line[x] = qRgb(r, g, b);
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37 + seed * 11) % 360, 180, 220));
        painter.drawEllipse(QPoint((i * 997 + seed * 131) % 4000, (i * 613 + seed * 71) % 3000),
                            150 + i * 7, 120 + i * 5);
    }
    return image;
}

bool makeFolder(const QString &dir)
{
    // A few different photos, each saved under several names.
    constexpr int kDistinct = 6;
    for (int seed = 0; seed < kDistinct; ++seed) {
        const QImage photo = makePhoto(seed);
        for (int i = seed; i < kFiles; i += kDistinct) {
            QImageWriter writer(QDir(dir).filePath(QStringLiteral("foto %1.jpg").arg(i + 1, 2, 10, QLatin1Char('0'))));
            writer.setQuality(90);
            if (!writer.write(photo)) {
                std::fprintf(stderr, "cannot write: %s\n", qPrintable(writer.errorString()));
                return false;
            }
        }
    }
    return true;
}

// Resident memory now, in MB.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// One sheet of the first `count` files of the folder, to a PDF; prints
// "peak MB, resident after MB, pages, PDF MB".
int oneSheet(int count, const QString &folder)
{
    QStringList files = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    if (files.size() < count)
        return 1;
    files = files.mid(0, count);
    for (QString &name : files)
        name = QDir(folder).filePath(name);
    QTemporaryDir temp;
    const QString pdf = QDir(temp.path()).filePath(QStringLiteral("sheet.pdf"));
    {
        PageDevice dev;
        dev.usePdfFile(pdf);
        ContactSheetInput input;
        input.kind = ContactSheetKind::Thumbnails;
        input.directory = folder;
        input.files = files;
        qint32 posX = 0, posY = 0;
        printContactSheet(dev, input, posX, posY, {}, [](double) {});
    }
    const double peak = peakResidentMb();
    QTextStream(stdout) << peak << ' ' << residentMb() << ' ' << QFileInfo(pdf).size() / 1e6
                        << Qt::endl;
    return QFileInfo(pdf).size() > 0 ? 0 : 1;
}

// A folder of `count` photos of 1600 x 1200: a few distinct ones under many names.
bool makeManyFolder(const QString &dir, int count)
{
    constexpr int kDistinct = 8;
    QStringList originals;
    for (int seed = 0; seed < kDistinct; ++seed) {
        const QString name = QDir(dir).filePath(QStringLiteral("foto %1.jpg").arg(seed + 1, 4, 10, QLatin1Char('0')));
        QImageWriter writer(name);
        writer.setQuality(90);
        if (!writer.write(makePhoto(seed).scaled(1600, 1200)))
            return false;
        originals << name;
    }
    for (int i = kDistinct; i < count; ++i) {
        const QString name = QDir(dir).filePath(QStringLiteral("foto %1.jpg").arg(i + 1, 4, 10, QLatin1Char('0')));
        if (!QFile::exists(name) && !QFile::copy(originals[i % kDistinct], name))
            return false;
    }
    return true;
}

// Peak memory of sheets of growing size, each in a fresh process.
bool sheetsBySize(QTextStream &out)
{
    const int counts[] = {54, 600, 2000};
    QTemporaryDir temp;
    out << "making " << counts[2] << " photos of 1600 x 1200 ..." << Qt::endl;
    if (!makeManyFolder(temp.path(), counts[2]))
        return false;
    out << "pictures   peak resident MB   resident after MB   PDF MB\n";
    double peaks[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--sheet"), QString::number(counts[i]), temp.path()});
        if (!child.waitForFinished(1800 * 1000) || child.exitCode() != 0) {
            out << "the sheet of " << counts[i] << " did not finish" << Qt::endl;
            return false;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        peaks[i] = figures.value(0).toDouble();
        out << qSetFieldWidth(8) << counts[i] << qSetFieldWidth(19) << peaks[i]
            << qSetFieldWidth(20) << figures.value(1).toDouble() << qSetFieldWidth(9)
            << figures.value(2).toDouble() << qSetFieldWidth(0) << "\n";
    }
    const double growth = peaks[2] - peaks[1];
    const bool met = growth <= 20 && peaks[2] < 200;
    out << "600 -> 2000 pictures: peak grows " << growth << " MB (goal <= 20); 2000 pictures "
        << peaks[2] << " MB (goal < 200)\n"
        << (met ? "goals met" : "GOALS NOT MET") << Qt::endl;
    return met;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc == 4 && QByteArray(argv[1]) == "--sheet")
        return oneSheet(QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]));

    QTemporaryDir temp;
    QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    QStringList files = QDir(folder).entryList({ QStringLiteral("*.jpg") }, QDir::Files, QDir::Name);
    if (files.size() < kFiles) {
        out << "making " << kFiles << " photos of " << kPhotoSize.width() << " x "
            << kPhotoSize.height() << " in " << folder << " ..." << Qt::endl;
        if (!makeFolder(folder))
            return 1;
        files = QDir(folder).entryList({ QStringLiteral("*.jpg") }, QDir::Files, QDir::Name);
    }
    for (QString &name : files)
        name = QDir(folder).filePath(name);
    const QSize pixels = thumbnailKeptPixels();

    // Warm the file cache, so both runs read from memory.
    for (const QString &name : files) {
        QFile file(name);
        if (file.open(QIODevice::ReadOnly))
            file.readAll();
    }

    // The decoder plugin loads once, outside both measurements.
    {
        QImageReader reader(files.first());
        reader.setScaledSize(pixels);
        reader.read();
    }

    // 1. The reduced decode alone, the fastest way Qt offers: the JPEG
    //    decoder scaling while it decodes, straight to the thumbnail's pixels.
    const bool peakResets = resetPeak();
    QElapsedTimer clock;
    clock.start();
    qint64 checksum = 0;
    for (const QString &name : files) {
        QImageReader reader(name);
        reader.setScaledSize(pixels);
        const QImage image = reader.read();
        checksum += image.pixel(0, 0);
    }
    const double decodeMs = clock.nsecsElapsed() / 1e6 / files.size();
    const double decodePeak = peakResidentMb();

    // 2. The contact sheet, written as a PDF, without the pauses.
    resetPeak();
    PageDevice dev;
    const QString pdf = QDir(temp.path()).filePath(QStringLiteral("sheet.pdf"));
    dev.usePdfFile(pdf);
    ContactSheetInput input;
    input.kind = ContactSheetKind::Thumbnails;
    input.directory = folder;
    input.files = files;
    qint32 posX = 0, posY = 0;
    clock.restart();
    printContactSheet(dev, input, posX, posY, {}, [](double) {});
    const double sheetMs = clock.nsecsElapsed() / 1e6 / files.size();
    const double sheetPeak = peakResidentMb();

    const double ratio = sheetMs / decodeMs;
    out << Qt::fixed;
    out.setRealNumberPrecision(1);
    out << files.size() << " photos of " << kPhotoSize.width() << " x " << kPhotoSize.height()
        << ", thumbnails of " << pixels.width() << " x " << pixels.height() << " pixels\n";
    out << "                      ms per file   peak resident MB\n";
    out << "reduced decode        " << qSetFieldWidth(11) << decodeMs << qSetFieldWidth(0)
        << "   " << qSetFieldWidth(16) << decodePeak << qSetFieldWidth(0) << "\n";
    out << "contact sheet (PDF)   " << qSetFieldWidth(11) << sheetMs << qSetFieldWidth(0)
        << "   " << qSetFieldWidth(16) << sheetPeak << qSetFieldWidth(0) << "\n";
    out.setRealNumberPrecision(2);
    out << "sheet / decode: " << ratio << " (goal <= 1.5); peak " << sheetPeak
        << " MB (goal < 300)" << (peakResets ? "" : " [peak not resettable: process peak]")
        << "; PDF " << QFileInfo(pdf).size() / 1024 << " KB; checksum " << (checksum & 0xff) << "\n";
    const bool met = ratio <= 1.5 && sheetPeak >= 0 && sheetPeak < 300;
    out << (met ? "goals met" : "GOALS NOT MET") << Qt::endl;
    out << Qt::endl;
    const bool flat = sheetsBySize(out);
    return met && flat ? 0 : 2;
}
