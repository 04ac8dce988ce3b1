// Contact sheet of 54 photos of 12 megapixels: the sheet's time per file
// (without the 0.1 s pauses) and its peak resident memory, side by side with
// a plain reduced decode of the same files to the same pixels.
// Goals: at most 1.5 times the reduced decode per file; peak under 300 MB.
//
// Usage: bench_contactsheet [folder]   (a folder of its own is made when absent)
#include "output/pagedevice.h"
#include "layouts/labels/contactsheetpage.h"

#include <QDir>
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

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);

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
    return met ? 0 : 2;
}
