// Speed and photo fidelity, each measured against its reference in the same run
// (medians of five):
//   (a) option 30, the colour palette, against option 32, ruled paper: time of
//       the job to a PDF and the PDF's size;
//   (b) start-up to the painted main window against a minimal Qt Widgets
//       program (startprobe_vellomat against startprobe_minimal);
//   (c) grey conversion of 24 megapixels against a memcpy of the same buffer;
//   (d) a 24-megapixel photo printed on option 15: the picture embedded in the
//       PDF against an exact area-average reduction of the photo computed here
//       (PSNR), beside what Qt's own JPEG (quality 94, 4:2:0) gives.
//
//   bench_speed            works in a temporary directory
//   bench_speed DIR        keeps the PDFs in DIR, to look at
//
// Goals: (a) under 50 ms and under 60 KB; (b) at most 1.5 times; (c) at most
// 3 times; (d) at least 40 dB with the PDF at most 0.8 MB.
#include "benchphoto.h"
#include "benchstats.h"
#include "jobs/mainstate.h"
#include "jobs/printjob.h"
#include "output/pagedevice.h"
#include "pictures/greyconversion.h"
#include "pictures/pictureloader.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace vello;

namespace {

constexpr int kRuns = 5;
constexpr QSize k24Mp(6000, 4000);

double timed(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

const char *verdict(bool met)
{
    return met ? "goal met" : "GOAL MISSED";
}

// An option's job to a PDF as the job frame runs it; milliseconds.
double printOption(int option, const QString &pdf, MainState &state)
{
    const DispatchEntry *entry = dispatchEntry(option);
    if (!entry || !entry->layout)
        return -1;
    state.optie = option;
    return timed([&] {
        PageDevice dev;
        JobInputs inputs(dev, state);
        dev.usePdfFile(pdf);
        dev.setJobName(QStringLiteral("optie %1").arg(option));
        dev.resetDrawingState();
        dev.setOrientation(1);
        entry->layout(inputs);
        dev.endDoc();
    });
}

int benchPalette(const QDir &out)
{
    std::vector<double> palette, paper;
    MainState state;
    const QString palettePdf = out.filePath(QStringLiteral("optie30.pdf"));
    const QString paperPdf = out.filePath(QStringLiteral("optie32.pdf"));
    printOption(30, palettePdf, state); // fonts and printer set-up warmed once
    for (int run = 0; run < kRuns; ++run) {
        palette.push_back(printOption(30, palettePdf, state));
        paper.push_back(printOption(32, paperPdf, state));
    }
    const double ms30 = median(palette);
    const double ms32 = median(paper);
    const double kb30 = QFileInfo(palettePdf).size() / 1000.0;
    const double kb32 = QFileInfo(paperPdf).size() / 1000.0;
    const bool met = ms30 < 50 && kb30 < 60;
    std::printf("(a) option 30: %.1f ms, %.1f KB; option 32: %.1f ms, %.1f KB; "
                "ratio %.2f in time, %.2f in size - %s\n",
                ms30, kb30, ms32, kb32, ms30 / ms32, kb30 / kb32, verdict(met));
    return met ? 0 : 1;
}

double runProbe(const QString &program, const QString &settingsDir)
{
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    probe.start(program, {settingsDir});
    if (!probe.waitForFinished(20000) || probe.exitCode() != 0) {
        probe.kill();
        probe.waitForFinished();
        return -1;
    }
    return clock.nsecsElapsed() / 1e6;
}

int benchStartUp(const QDir &work)
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QString vellomat = dir + QStringLiteral("/startprobe_vellomat");
    const QString minimal = dir + QStringLiteral("/startprobe_minimal");
    const QString settings = work.filePath(QStringLiteral("settings"));
    QDir().mkpath(settings);
    // One start each first, so both find the libraries in the page cache.
    if (runProbe(vellomat, settings) < 0 || runProbe(minimal, settings) < 0) {
        std::printf("(b) the start-up probes did not run (build startprobe_vellomat "
                    "and startprobe_minimal)\n");
        return 1;
    }
    std::vector<double> own, reference;
    for (int run = 0; run < kRuns; ++run) {
        own.push_back(runProbe(vellomat, settings));
        reference.push_back(runProbe(minimal, settings));
    }
    const double ratio = median(own) / median(reference);
    const bool met = ratio <= 1.5;
    std::printf("(b) start-up to the painted window: %.1f ms; minimal Qt program %.1f ms; "
                "ratio %.2f - %s\n",
                median(own), median(reference), ratio, verdict(met));
    return met ? 0 : 1;
}

int benchGrey()
{
    QImage pixels = benchPhoto(k24Mp);
    const size_t bytes = size_t(pixels.sizeInBytes());
    std::vector<uchar> copy(bytes);
    std::memset(copy.data(), 1, bytes);
    std::vector<double> copies, plain, withEvents;
    int voortgang = 0;
    for (int run = 0; run < kRuns; ++run) {
        copies.push_back(timed([&] { std::memcpy(copy.data(), pixels.constBits(), bytes); }));
        // The arithmetic does not depend on the colours, so grey pixels cost
        // as much as coloured ones on later runs.
        plain.push_back(timed([&] { convertToGrey(pixels, voortgang); }));
        withEvents.push_back(timed([&] {
            convertToGrey(pixels, voortgang, [] { QCoreApplication::processEvents(); });
        }));
    }
    const double ratio = median(plain) / median(copies);
    const double ratioEvents = median(withEvents) / median(copies);
    const bool met = ratio <= 3.0;
    std::printf("(c) grey conversion %dx%d: %.1f ms (%.1f ms dispatching events after each "
                "row, as the window does); memcpy %.1f ms; ratio %.2f (%.2f) - %s\n",
                k24Mp.width(), k24Mp.height(), median(plain), median(withEvents), median(copies),
                ratio, ratioEvents, verdict(met));
    return met ? 0 : 1;
}

// The largest picture in a PDF, as poppler's pdfimages extracts it.
QImage largestEmbeddedPicture(const QString &pdf, const QDir &work)
{
    const QString prefix = work.filePath(QStringLiteral("embedded"));
    if (QProcess::execute(QStringLiteral("pdfimages"), {QStringLiteral("-all"), pdf, prefix}) != 0)
        return {};
    QImage largest;
    for (const QFileInfo &file : work.entryInfoList({QStringLiteral("embedded-*")}, QDir::Files)) {
        const QImage image(file.filePath());
        if (image.width() * image.height() > largest.width() * largest.height())
            largest = image;
        QFile::remove(file.filePath());
    }
    return largest;
}

// Hard-edged bars of saturated colour over the photo, where quarter-size
// colour leaves fringes.
QImage withSaturatedEdges(QImage image)
{
    const QColor colours[] = {Qt::red, Qt::blue, Qt::green, Qt::magenta, Qt::yellow, Qt::cyan};
    QPainter painter(&image);
    const int bar = image.width() / 40;
    for (int i = 0; i < 24; ++i)
        painter.fillRect(QRect(bar + i * bar * 3 / 2, image.height() / 8 + (i % 3) * bar,
                               bar, image.height() / 2),
                         colours[i % 6]);
    return image;
}

int benchFidelity(const QDir &work, const QDir &out, const QImage &photo, const char *what,
                  const QString &pdfName)
{
    const QString jpeg = work.filePath(QStringLiteral("foto24.jpg"));
    {
        QImageWriter writer(jpeg, "jpeg");
        writer.setQuality(95);
        if (!writer.write(photo)) {
            std::printf("(d) the test photo could not be written\n");
            return 1;
        }
    }
    PictureLoadResult loaded = readPictureFile(jpeg);
    if (!loaded.ok()) {
        std::printf("(d) the test photo could not be read\n");
        return 1;
    }
    const QImage kept = loaded.picture.image();
    MainState state;
    state.picture1 = loaded.picture;
    state.fotoGeladen = true;
    const QString pdf = out.filePath(pdfName);
    const double ms = printOption(15, pdf, state);
    const double mb = QFileInfo(pdf).size() / 1e6;
    const QImage embedded = largestEmbeddedPicture(pdf, work);
    if (embedded.isNull()) {
        std::printf("(d) no picture found in %s (is pdfimages installed?)\n", qPrintable(pdf));
        return 1;
    }
    const QImage reference = areaAverage(QImage(jpeg), embedded.size());

    // Qt's own route for comparison: the same reduction, its JPEG at quality 94.
    const QImage reduced = kept.scaled(embedded.size(), Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation);
    QByteArray qtJpeg;
    {
        QBuffer buffer(&qtJpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(94);
        writer.write(reduced);
    }
    const double embeddedDb = psnr(embedded, reference);
    const bool met = embeddedDb >= 40 && mb <= 0.8;
    std::printf("(d) option 15, 24 MP %s embedded at %dx%d: %.2f dB against the exact "
                "reduction, PDF %.2f MB, job %.0f ms; the reduction alone %.2f dB; "
                "Qt's JPEG 94 4:2:0 of it %.2f dB, %.2f MB - %s\n",
                what, embedded.width(), embedded.height(), embeddedDb, mb, ms,
                psnr(reduced, reference), psnr(QImage::fromData(qtJpeg), reference),
                qtJpeg.size() / 1e6, verdict(met));
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temp;
    if (!temp.isValid())
        return 1;
    const QDir work(temp.path());
    const QDir out(argc == 2 ? QString::fromLocal8Bit(argv[1]) : temp.path());
    int missed = 0;
    missed += benchPalette(out);
    missed += benchStartUp(work);
    missed += benchGrey();
    missed += benchFidelity(work, out, benchPhoto(k24Mp), "photo", QStringLiteral("optie15.pdf"));
    missed += benchFidelity(work, out, withSaturatedEdges(benchPhoto(k24Mp)),
                            "photo with saturated edges", QStringLiteral("optie15-randen.pdf"));
    return missed == 0 ? 0 : 2;
}
