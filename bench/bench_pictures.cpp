// Pictures at their heaviest: a 24-megapixel photo printed twice on a page
// (option 15), a 100-megapixel photo printed on a whole page (option 19), and
// the grey conversion of a 24-megapixel picture.
//
//   bench_pictures            makes its photos in a temporary directory
//   bench_pictures DIR        keeps the PDFs in DIR, to look at
//
// Goals: the option 15 PDF at most 2 MB; the 100-megapixel job under 1 GB of
// resident memory; the grey conversion under 0.3 s.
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
#include <vector>

using namespace vello;

namespace {

constexpr QSize k24Mp(6000, 4000);
constexpr QSize k100Mp(12000, 8334);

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

int writeInputs(const QString &dir)
{
    const bool ok = writeJpeg(QDir(dir).filePath(QStringLiteral("foto24.jpg")), k24Mp)
        && writeJpeg(QDir(dir).filePath(QStringLiteral("foto100.jpg")), k100Mp);
    return ok ? 0 : 1;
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
