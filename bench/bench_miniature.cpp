// The page miniature A4 redrawn for every option while a 24-megapixel photo
// is loaded, as the user scrolls through the options.
//
//   bench_miniature           three passes over options 1 to 49
//
// Goal: at most 50 ms per option (the scroll bar must not feel sluggish).
// Prints the time per option (the slowest of the passes), then the median
// and the largest over all options, and the one-time cost of loading.
#include "benchstats.h"
#include "output/pagedevice.h"
#include "pictures/pictureloader.h"
#include "shell/catalogue.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vello;

namespace {

constexpr QSize k24Mp(6000, 4000);
constexpr int kPasses = 3;
constexpr double kGoalMs = 50;

// A photo-like picture: gradients, a few shapes and fine noise, so the JPEG
// decoder has real work to do.
QImage photo()
{
    QImage image(k24Mp, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, k24Mp.height());
    sky.setColorAt(0, QColor(90, 150, 230));
    sky.setColorAt(1, QColor(230, 200, 120));
    p.fillRect(image.rect(), sky);
    p.setBrush(QColor(60, 140, 60));
    p.drawEllipse(QRect(-1000, 2500, 8000, 4000));
    p.end();
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); x += 3) {
            const int n = int(random.bounded(24)) - 12;
            const QRgb c = row[x];
            row[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                          std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("photo24mp.jpg"));
    if (!photo().save(file, "JPEG", 90)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    const PictureLoadResult loaded = readPictureFile(file);
    const double decodeMs = clock.nsecsElapsed() / 1e6;
    if (!loaded.ok()) {
        std::fprintf(stderr, "cannot read the photo back\n");
        return 1;
    }

    PageDevice printer;
    printer.useImages(72);
    Main window(MainOptions{dir.path(), dir.path(), &printer});
    auto *scroll = window.findChild<QScrollBar *>(QStringLiteral("KeuzeScroll"));
    scroll->setValue(15);
    clock.restart();
    window.loadPicture(loaded.picture);
    const double loadMs = clock.nsecsElapsed() / 1e6;

    std::vector<double> slowest(kLastOption + 1, 0);
    std::vector<double> last(kLastOption + 1, 0);
    for (int pass = 0; pass < kPasses; ++pass)
        for (int option = 1; option <= kLastOption; ++option) {
            clock.restart();
            scroll->setValue(option);
            last[size_t(option)] = clock.nsecsElapsed() / 1e6;
            slowest[size_t(option)] = std::max(slowest[size_t(option)], last[size_t(option)]);
        }

    std::printf("24-megapixel photo (%d x %d kept of %d x %d): decoded in %.0f ms, "
                "loaded into the window (miniature included) in %.1f ms\n",
                loaded.picture.image().width(), loaded.picture.image().height(),
                loaded.picture.naturalSize().width(), loaded.picture.naturalSize().height(),
                decodeMs, loadMs);
    std::printf("option  redraw (ms): slowest of %d passes, last pass\n", kPasses);
    const std::vector<double> times(slowest.begin() + 1, slowest.end());
    int worst = 1;
    for (int option = 1; option <= kLastOption; ++option) {
        std::printf("%6d  %6.1f  %6.1f\n", option, slowest[size_t(option)], last[size_t(option)]);
        if (slowest[size_t(option)] > slowest[size_t(worst)])
            worst = option;
    }
    const double largest = slowest[size_t(worst)];
    std::printf("median %.1f ms, largest %.1f ms (option %d); goal <= %.0f ms: %s\n", median(times),
                largest, worst, kGoalMs, largest <= kGoalMs ? "met" : "NOT MET");
    return largest <= kGoalMs ? 0 : 2;
}
