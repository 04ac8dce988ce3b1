// Pictures at their heaviest: a 24-megapixel photo printed twice on a page
// (option 15), a 100-megapixel photo printed on a whole page (option 19), a
// 150-megapixel BMP (decoded whole), the grey conversion of a 24-megapixel
// picture; the pixels per inch that reach the PDF for landscape, portrait and
// panorama photos on options 15, 19 and 20 and for the logo on option 24; and
// a 12-megapixel HEIC loaded beside a JPEG of the same size.
//
//   bench_pictures            makes its photos in a temporary directory
//   bench_pictures DIR        keeps the PDFs in DIR, to look at
//
// Goals: the option 15 PDF at most 2 MB; the 100-megapixel job under 1 GB
// and the 150-megapixel BMP under 800 MB of resident memory; the grey conversion under
// 0.3 s; at least 300 ppi on both axes wherever the file has the pixels.
#include "benchheic.h"
#include "benchphoto.h"
#include "output/pagedevice.h"
#include "jobs/printjob.h"
#include "pictures/greyconversion.h"
#include "pictures/pictureloader.h"
#include "jobs/mainstate.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace vello;

namespace {

constexpr QSize k24Mp(6000, 4000);
constexpr QSize k100Mp(12000, 8334);
constexpr QSize kPortrait(4000, 6000);
constexpr QSize kPanorama(12000, 3000);
constexpr QSize k12Mp(4000, 3000);
constexpr QSize k150Mp(15000, 10000);


bool writeJpeg(const QString &path, QSize size)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    return writer.write(benchPhoto(size));
}

long residentPeakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

long residentNowKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Starts the peak over from what is resident now (Linux 4.0 and later).
void resetResidentPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// What the job frame does before a layout, without the pointer and the bar.
void beginPdfJob(PageDevice &dev, const QString &pdf, int option)
{
    dev.usePdfFile(pdf);
    dev.setJobName(QStringLiteral("optie %1").arg(option));
    dev.resetDrawingState();
    dev.setOrientation(1);
}

struct JobFigures {
    double loadSeconds = 0;
    double printSeconds = 0;
    qint64 pdfBytes = 0;
    QSize kept;
};

bool printPhoto(int option, const QString &jpeg, const QString &pdf, JobFigures &figures)
{
    const DispatchEntry *entry = dispatchEntry(option);
    if (!entry || !entry->layout) {
        std::printf("option %d: no layout in the dispatch table yet\n", option);
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    PictureLoadResult loaded = readPictureFile(jpeg);
    figures.loadSeconds = clock.nsecsElapsed() / 1e9;
    if (!loaded.ok()) {
        std::printf("option %d: %s cannot be read: %s\n", option, qPrintable(jpeg),
            qPrintable(loaded.detail));
        return false;
    }
    figures.kept = loaded.picture.image().size();

    PageDevice dev;
    MainState state;
    state.optie = option;
    state.picture1 = std::move(loaded.picture);
    state.fotoGeladen = true;
    JobInputs inputs(dev, state);
    clock.restart();
    beginPdfJob(dev, pdf, option);
    entry->layout(inputs);
    dev.endDoc();
    figures.printSeconds = clock.nsecsElapsed() / 1e9;
    figures.pdfBytes = QFileInfo(pdf).size();
    return true;
}

// A 24-bit BMP written row by row: a 150 MP picture never whole in memory here.
bool writeBmp(const QString &path, QSize size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const quint32 rowBytes = quint32(size.width() * 3 + 3) / 4 * 4;
    const quint32 imageBytes = rowBytes * quint32(size.height());
    QByteArray header("BM");
    const auto put = [&header](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header.append(char((value >> (8 * i)) & 0xff));
    };
    put(54 + imageBytes, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(quint32(size.width()), 4);
    put(quint32(size.height()), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(imageBytes, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    file.write(header);
    QByteArray row(rowBytes, 0);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            row[x * 3] = char(y * 255 / size.height());
            row[x * 3 + 1] = char(x * 255 / size.width());
            row[x * 3 + 2] = char((x ^ y) & 0xff);
        }
        if (file.write(row) != row.size())
            return false;
    }
    return true;
}

int writeInputs(const QString &dir)
{
    const QDir d(dir);
    const bool ok = writeJpeg(d.filePath(QStringLiteral("foto24.jpg")), k24Mp)
        && writeJpeg(d.filePath(QStringLiteral("foto100.jpg")), k100Mp)
        && writeJpeg(d.filePath(QStringLiteral("staand.jpg")), kPortrait)
        && writeJpeg(d.filePath(QStringLiteral("panorama.jpg")), kPanorama)
        && writeJpeg(d.filePath(QStringLiteral("foto12.jpg")), k12Mp)
        && writeBmp(d.filePath(QStringLiteral("foto150.bmp")), k150Mp);
    // Without an encoder the HEIC line reports itself missing.
    writeHeic(d.filePath(QStringLiteral("foto12.heic")), k12Mp);
    return ok ? 0 : 1;
}

// Pixels per inch of each image drawn in a PDF, as pdfimages measures them
// from the page: {x, y} per drawn image, in drawing order.
std::vector<std::pair<int, int>> embeddedPpi(const QString &pdf)
{
    QProcess list;
    list.start(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdf });
    std::vector<std::pair<int, int>> result;
    if (!list.waitForFinished(60000))
        return result;
    const QList<QByteArray> lines = list.readAllStandardOutput().split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QList<QByteArray> columns = lines[i].simplified().split(' ');
        if (columns.size() >= 14)
            result.emplace_back(columns[12].toInt(), columns[13].toInt());
    }
    return result;
}

// Option 15's two photos, 19's and 20's page photos: their rectangles in
// twips, for what the file allows.
QSizeF photoRectTwips(int option)
{
    switch (option) {
    case 15:
        return { 9000, 6000 };
    case 19:
        return { 15480, 10480 };
    default:
        return { 10605, 15525 };
    }
}

const char *verdict(bool met)
{
    return met ? "goal met" : "GOAL MISSED";
}

} // namespace

int main(int argc, char *argv[])
{
    // The photos are made by a child process, so the peak memory measured
    // here is the program's own and not that of a 400 MB test image.
    if (argc == 3 && qstrcmp(argv[1], "--write-inputs") == 0) {
        QCoreApplication app(argc, argv);
        return writeInputs(QString::fromLocal8Bit(argv[2]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temp;
    if (!temp.isValid())
        return 1;
    const QDir dir(temp.path());
    const QDir out(argc == 2 ? QString::fromLocal8Bit(argv[1]) : temp.path());

    QElapsedTimer clock;
    clock.start();
    const int made = QProcess::execute(
        QCoreApplication::applicationFilePath(), { QStringLiteral("--write-inputs"), temp.path() });
    if (made != 0) {
        std::printf("the test photos could not be written\n");
        return 1;
    }
    const QString jpeg24 = dir.filePath(QStringLiteral("foto24.jpg"));
    const QString jpeg100 = dir.filePath(QStringLiteral("foto100.jpg"));
    std::printf("inputs: %dx%d JPEG %.1f MB, %dx%d JPEG %.1f MB (made in %.1f s)\n", k24Mp.width(),
        k24Mp.height(), QFileInfo(jpeg24).size() / 1e6, k100Mp.width(), k100Mp.height(),
        QFileInfo(jpeg100).size() / 1e6, clock.nsecsElapsed() / 1e9);

    int failures = 0;

    // (b) first, so the peak belongs to it alone.
    resetResidentPeak();
    const long before = residentNowKb();
    JobFigures full;
    if (printPhoto(19, jpeg100, out.filePath(QStringLiteral("optie19.pdf")), full)) {
        const long peakKb = residentPeakKb();
        const bool met = peakKb > 0 && peakKb < 1024 * 1024;
        std::printf("option 19, 100 MP JPEG: load %.2f s (kept %dx%d), print %.2f s, "
                    "PDF %.2f MB, peak resident %.0f MB (%.0f MB before) - %s\n",
            full.loadSeconds, full.kept.width(), full.kept.height(), full.printSeconds,
            full.pdfBytes / 1e6, peakKb / 1024.0, before / 1024.0, verdict(met));
        failures += met ? 0 : 1;
    } else {
        ++failures;
    }

    // (a)
    JobFigures two;
    if (printPhoto(15, jpeg24, out.filePath(QStringLiteral("optie15.pdf")), two)) {
        const bool met = two.pdfBytes > 0 && two.pdfBytes <= 2 * 1000 * 1000;
        std::printf("option 15, 24 MP JPEG: load %.2f s (kept %dx%d), print %.2f s, "
                    "PDF %.2f MB - %s\n",
            two.loadSeconds, two.kept.width(), two.kept.height(), two.printSeconds,
            two.pdfBytes / 1e6, verdict(met));
        failures += met ? 0 : 1;
    } else {
        ++failures;
    }

    // (d) 150 MP BMP, decoded whole: the largest that must load.
    {
        resetResidentPeak();
        clock.restart();
        const PictureLoadResult loaded = readPictureFile(dir.filePath(QStringLiteral("foto150.bmp")));
        const double seconds = clock.nsecsElapsed() / 1e9;
        const long peakKb = residentPeakKb();
        const bool met = loaded.ok() && peakKb > 0 && peakKb < 800 * 1000 * 1000 / 1024;
        std::printf("150 MP BMP (%dx%d): %s in %.2f s (kept %dx%d), peak resident %.0f MB "
                    "(bound 800 MB) - %s\n",
            k150Mp.width(), k150Mp.height(), loaded.ok() ? "loaded" : "REFUSED", seconds,
            loaded.picture.image().width(), loaded.picture.image().height(), peakKb * 1024 / 1e6,
            verdict(met));
        failures += met ? 0 : 1;
    }

    // (e) pixels per inch that reach the PDF.
    const struct {
        const char *name;
        QString file;
        QSize size;
    } photos[] = {
        { "landscape 24 MP", jpeg24, k24Mp },
        { "portrait 24 MP", dir.filePath(QStringLiteral("staand.jpg")), kPortrait },
        { "panorama 36 MP", dir.filePath(QStringLiteral("panorama.jpg")), kPanorama },
    };
    for (const int option : { 15, 19, 20 }) {
        for (const auto &ph : photos) {
            const QString pdf = out.filePath(QStringLiteral("ppi-%1-%2.pdf").arg(option).arg(ph.size.width()));
            JobFigures figures;
            if (!printPhoto(option, ph.file, pdf, figures)) {
                ++failures;
                continue;
            }
            const auto ppi = embeddedPpi(pdf);
            if (ppi.empty()) {
                std::printf("option %d, %s: no images listed (is pdfimages installed?)\n", option,
                    ph.name);
                ++failures;
                continue;
            }
            int minX = ppi.front().first;
            int minY = ppi.front().second;
            for (const auto &[x, y] : ppi) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
            }
            // What the file allows: its own pixels over the printed inches.
            const QSizeF inches = photoRectTwips(option) / 1440.0;
            const int allowX = std::min(300, int(ph.size.width() / inches.width()));
            const int allowY = std::min(300, int(ph.size.height() / inches.height()));
            const bool met = minX >= allowX - 1 && minY >= allowY - 1;
            std::printf("option %d, %s: %d x %d ppi embedded (file allows %d x %d), PDF %.2f MB - %s\n",
                option, ph.name, minX, minY, allowX, allowY, figures.pdfBytes / 1e6, verdict(met));
            failures += met ? 0 : 1;
        }
    }
    {
        // The logo is the last picture of option 24.
        const QString pdf = out.filePath(QStringLiteral("ppi-24-logo.pdf"));
        JobFigures figures;
        if (printPhoto(24, jpeg24, pdf, figures)) {
            const auto ppi = embeddedPpi(pdf);
            const bool met = !ppi.empty() && ppi.back().first >= 299 && ppi.back().second >= 299;
            std::printf("option 24, logo: %d x %d ppi embedded - %s\n", ppi.empty() ? 0 : ppi.back().first,
                ppi.empty() ? 0 : ppi.back().second, verdict(met));
            failures += met ? 0 : 1;
        } else {
            ++failures;
        }
    }

    // (f) a 12 MP HEIC beside a JPEG of the same size.
    {
        const QString heic = dir.filePath(QStringLiteral("foto12.heic"));
        const QString jpeg = dir.filePath(QStringLiteral("foto12.jpg"));
        if (!QFileInfo::exists(heic)) {
            std::printf("12 MP HEIC: no HEVC encoder here, not measured\n");
        } else {
            double seconds[2] = {};
            bool ok = true;
            for (int i = 0; i < 2; ++i) {
                clock.restart();
                ok = readPictureFile(i == 0 ? heic : jpeg).ok() && ok;
                seconds[i] = clock.nsecsElapsed() / 1e9;
            }
            std::printf("12 MP load: HEIC %.2f s (%.1f MB), JPEG %.2f s (%.1f MB)%s\n", seconds[0],
                QFileInfo(heic).size() / 1e6, seconds[1], QFileInfo(jpeg).size() / 1e6,
                ok ? "" : " - A FILE WAS REFUSED");
            failures += ok ? 0 : 1;
        }
    }

    // (c) a whole 24 MP picture, more than a loaded photo ever keeps.
    {
        QImage pixels = benchPhoto(k24Mp);
        int voortgang = 0;
        int rows = 0;
        clock.restart();
        convertToGrey(pixels, voortgang, [&rows] {
            ++rows;
            QCoreApplication::processEvents();
        });
        const double seconds = clock.nsecsElapsed() / 1e9;
        const bool met = seconds < 0.3;
        std::printf("grey conversion, %dx%d: %.3f s, %d event dispatches - %s\n", k24Mp.width(),
            k24Mp.height(), seconds, rows, verdict(met));
        failures += met ? 0 : 1;
    }
    return failures == 0 ? 0 : 2;
}
