// A 24-megapixel JPEG printed full page (option 19) to a PDF by the whole
// program, against what a user could do instead: reduce it with libvips
// (`vips resize`, to the pixels the program embeds) and wrap the JPEG in a PDF
// with img2pdf. Medians of five, both in the same run: wall time and peak
// resident memory of the processes. Then the picture the PDF holds: its PSNR
// against an exact area-average reduction of the photo, beside the JPEG the
// program's earlier route made of the same pixels (the reduced pixels stored
// losslessly, read back and encoded as a 4:4:4 JPEG of quality 92).
//
// Goals: at most 1.2 times the time of vips + img2pdf; at most 100 MB peak;
// PSNR within 0.3 dB of the earlier route's at no larger file.
//
//   bench_photopage            works in a temporary directory
//   bench_photopage DIR        keeps the PDFs in DIR, to look at
//
// vips and img2pdf come from the packages in bench/packages.txt; without them
// the comparison is left out and said so.
#include "benchphoto.h"
#include "benchstats.h"
#include "layouts/labels/photos.h"
#include "output/pdfphotos.h"
#include "pictures/pictureloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

using namespace vello;

namespace {

constexpr int kRuns = 5;
constexpr QSize k24Mp(6000, 4000);

struct ProcessCost {
    double ms = -1;
    double peakMb = -1;
    bool ok = false;
};

// Runs a program to its end: wall time and its own peak resident memory.
// Called in a freshly started process (see main()): a spawned child's peak
// counts the memory of the process it was spawned from, up to its exec, and
// this benchmark itself holds a 24 MP photo.
ProcessCost spawnAndWait(char **argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    timespec started{}, ended{};
    clock_gettime(CLOCK_MONOTONIC, &started);
    pid_t pid = 0;
    ProcessCost cost;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            clock_gettime(CLOCK_MONOTONIC, &ended);
            cost.ms = (ended.tv_sec - started.tv_sec) * 1e3
                + (ended.tv_nsec - started.tv_nsec) / 1e6;
            cost.peakMb = usage.ru_maxrss / 1024.0;
            cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return cost;
}

// The same, through this program started afresh with --measure.
ProcessCost run(const QString &program, const QStringList &arguments)
{
    QProcess measurer;
    measurer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    measurer.start(QCoreApplication::applicationFilePath(),
                   QStringList{QStringLiteral("--measure"), program} + arguments);
    ProcessCost cost;
    if (!measurer.waitForFinished(120000) || measurer.exitStatus() != QProcess::NormalExit)
        return cost;
    const QList<QByteArray> fields = measurer.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() == 3) {
        cost.ms = fields[0].toDouble();
        cost.peakMb = fields[1].toDouble();
        cost.ok = fields[2] == "ok";
    }
    return cost;
}

// The largest picture in a PDF as stored, extracted by poppler's pdfimages.
QString largestEmbeddedFile(const QString &pdf, const QDir &work)
{
    for (const QFileInfo &old : work.entryInfoList({QStringLiteral("embedded-*")}, QDir::Files))
        QFile::remove(old.filePath());
    if (QProcess::execute(QStringLiteral("pdfimages"),
                          {QStringLiteral("-all"), pdf, work.filePath(QStringLiteral("embedded"))})
        != 0)
        return {};
    QString largest;
    qint64 bytes = -1;
    for (const QFileInfo &file : work.entryInfoList({QStringLiteral("embedded-*")}, QDir::Files))
        if (file.size() > bytes) {
            bytes = file.size();
            largest = file.filePath();
        }
    return largest;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 3 && std::strcmp(argv[1], "--measure") == 0) {
        const ProcessCost cost = spawnAndWait(argv + 2);
        std::printf("%.3f %.3f %s\n", cost.ms, cost.peakMb, cost.ok ? "ok" : "failed");
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir temp;
    if (!temp.isValid())
        return 1;
    const QDir work(temp.path());
    const QDir out(argc == 2 ? QString::fromLocal8Bit(argv[1]) : temp.path());
    const QString vellomat = QCoreApplication::applicationDirPath() + QStringLiteral("/../vellomat");
    if (!QFileInfo(vellomat).isExecutable()) {
        std::printf("the program is not built (%s)\n", qPrintable(vellomat));
        return 1;
    }

    const QString photo = work.filePath(QStringLiteral("foto24.jpg"));
    {
        QImageWriter writer(photo, "jpeg");
        writer.setQuality(95);
        if (!writer.write(benchPhoto(k24Mp))) {
            std::printf("the test photo could not be written\n");
            return 1;
        }
    }
    const QString pdf = out.filePath(QStringLiteral("optie19.pdf"));
    const QStringList programArguments{QStringLiteral("--option"), QStringLiteral("19"),
                                       QStringLiteral("--picture"), photo,
                                       QStringLiteral("--pdf"), pdf};
    // Once first, so the program and the photo are in the page cache.
    if (!run(vellomat, programArguments).ok) {
        std::printf("the program did not print option 19\n");
        return 1;
    }
    const QString embeddedFile = largestEmbeddedFile(pdf, work);
    const QImage embedded(embeddedFile);
    if (embedded.isNull()) {
        std::printf("no picture found in %s (is pdfimages installed?)\n", qPrintable(pdf));
        return 1;
    }

    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vips"));
    const QString img2pdf = QStandardPaths::findExecutable(QStringLiteral("img2pdf"));
    const bool reference = !vips.isEmpty() && !img2pdf.isEmpty();
    const QString reduced = work.filePath(QStringLiteral("verkleind.jpg"));
    const QString referencePdf = out.filePath(QStringLiteral("vips-img2pdf.pdf"));
    const QStringList vipsArguments{QStringLiteral("resize"), photo,
                                    reduced + QStringLiteral("[Q=92,no_subsample]"),
                                    QString::number(double(embedded.width()) / k24Mp.width(), 'f', 6),
                                    QStringLiteral("--vscale"),
                                    QString::number(double(embedded.height()) / k24Mp.height(), 'f', 6)};
    const QStringList img2pdfArguments{reduced, QStringLiteral("-o"), referencePdf};

    std::vector<double> ownMs, ownMb, refMs, refMb;
    bool allRan = true;
    for (int i = 0; i < kRuns; ++i) {
        const ProcessCost own = run(vellomat, programArguments);
        allRan = allRan && own.ok;
        ownMs.push_back(own.ms);
        ownMb.push_back(own.peakMb);
        if (reference) {
            const ProcessCost resize = run(vips, vipsArguments);
            const ProcessCost wrap = run(img2pdf, img2pdfArguments);
            allRan = allRan && resize.ok && wrap.ok;
            refMs.push_back(resize.ms + wrap.ms);
            refMb.push_back(std::max(resize.peakMb, wrap.peakMb));
        }
    }
    const double peak = *std::max_element(ownMb.begin(), ownMb.end());
    std::printf("option 19, 24 MP JPEG (%dx%d) to PDF, embedded at %dx%d, medians of %d:\n",
                k24Mp.width(), k24Mp.height(), embedded.width(), embedded.height(), kRuns);
    std::printf("  vellomat --pdf          %7.0f ms  %6.1f MB peak  PDF %.2f MB\n",
                median(ownMs), peak, QFileInfo(pdf).size() / 1e6);
    bool met = allRan && peak <= 100;
    if (reference) {
        const double ratio = median(ownMs) / median(refMs);
        std::printf("  vips resize + img2pdf   %7.0f ms  %6.1f MB peak  PDF %.2f MB\n",
                    median(refMs), *std::max_element(refMb.begin(), refMb.end()),
                    QFileInfo(referencePdf).size() / 1e6);
        std::printf("  time ratio %.2f (goal <= 1.2); peak %.1f MB (goal <= 100)\n", ratio, peak);
        met = met && ratio <= 1.2;
    } else {
        std::printf("  vips and img2pdf are not installed (bench/packages.txt): no time "
                    "comparison; peak %.1f MB (goal <= 100)\n",
                    peak);
    }

    // The picture. The earlier route stored the reduced pixels losslessly and
    // encoded them afterwards: its JPEG is encodeJpeg444 of the same pixels,
    // those the program keeps for option 19. Beside it, what the program made
    // before photos were reduced while they decode: Qt's reader at full size,
    // smoothly scaled to the embedded size, encoded the same way.
    PictureLimits limits;
    limits.maxKept = printedPixels(photoLayoutPlaceTwips(19).value_or(kLargestPrintedTwips));
    const QImage kept = readPictureFile(photo, limits).picture.image();
    const QImage pixels = kept.size() == embedded.size()
        ? kept
        : kept.scaled(embedded.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QByteArray earlier = encodeJpeg444(pixels.convertToFormat(QImage::Format_RGB32),
                                             kPdfPhotoQuality);
    const QImage whole(photo);
    const QByteArray former = encodeJpeg444(
        whole.scaled(embedded.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32),
        kPdfPhotoQuality);
    const QImage ideal = areaAverage(whole, embedded.size());
    const double nowDb = psnr(embedded, ideal);
    const double earlierDb = psnr(QImage::fromData(earlier), ideal);
    const double formerDb = psnr(QImage::fromData(former), ideal);
    const qint64 nowBytes = QFileInfo(embeddedFile).size();
    std::printf("  embedded picture %.2f dB, %.3f MB; earlier route %.2f dB, %.3f MB "
                "(difference %.2f dB; goal within 0.3 dB at no larger size)\n",
                nowDb, nowBytes / 1e6, earlierDb, earlier.size() / 1e6, nowDb - earlierDb);
    std::printf("  full-size decode, smoothly scaled: %.2f dB, %.3f MB\n", formerDb,
                former.size() / 1e6);
    met = met && std::abs(nowDb - earlierDb) <= 0.3 && nowBytes <= earlier.size();
    std::printf("%s\n", met ? "goals met" : "GOALS NOT MET");
    return met ? 0 : 2;
}
