// How the program answers while it starts and while it reads pictures, each
// figure beside its reference in the same run (medians of 21 starts, 11 loads):
//   (a) start-up to the painted main window against the smallest Qt Widgets
//       program (startprobe_vellomat against startprobe_minimal);
//   (b) `vellomat --version` against a Qt program answering --version;
//   (c) the longest gap between repaints of the main window while a
//       12-megapixel HEIC loads, read off the user-interface thread as the
//       program does, beside the same read on that thread;
//   (d) resident peak and time of whole processes that load small hostile
//       files (headers claiming huge pictures) and the largest pictures that
//       load, each in a child process of its own.
//
//   bench_responsiveness              all figures
//   bench_responsiveness --load FILE  (the child of (d)) loads FILE and
//                                     prints "peak-kB milliseconds outcome"
//   bench_responsiveness --start      (a) and (b) only
//
// Goals: (a) at most 1.3x; (b) at most 1.2x; (c) under 100 ms; (d) under
// 800 MB resident for every file.
#include "benchheic.h"
#include "benchphoto.h"
#include "benchstats.h"
#include "pictures/pictureloader.h"
#include "shell/mainwindow.h"
#include "shell/pictureloading.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vello;

namespace {

// More than five: the machine is shared and single starts vary by tens of ms.
constexpr int kRuns = 11;
// A start takes tens of milliseconds and single ones vary by a third.
constexpr int kStartRuns = 21;
constexpr qint64 kBoundBytes = 800LL * 1000 * 1000;

const char *verdict(bool met)
{
    return met ? "met" : "NOT MET";
}

// Milliseconds until the program ends with status 0; -1 otherwise.
double runMs(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    if (output)
        *output = process.readAllStandardOutput();
    return ms;
}

// Medians of own and reference, interleaved so both see the same machine.
bool compare(const char *label, const QString &own, const QStringList &ownArguments,
             const QString &reference, const QStringList &referenceArguments, double goal)
{
    if (runMs(own, ownArguments) < 0 || runMs(reference, referenceArguments) < 0) {
        std::printf("%s: a program did not run (%s, %s)\n", label, qPrintable(own),
                    qPrintable(reference));
        return false;
    }
    std::vector<double> mine, theirs;
    for (int run = 0; run < kStartRuns; ++run) {
        mine.push_back(runMs(own, ownArguments));
        theirs.push_back(runMs(reference, referenceArguments));
    }
    const double ratio = median(mine) / median(theirs);
    const bool met = ratio <= goal;
    std::printf("%s: %.1f ms; reference %.1f ms; ratio %.2f (goal %.1f) - %s\n", label, median(mine),
                median(theirs), ratio, goal, verdict(met));
    return met;
}

int benchStart(const QDir &work)
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QString probe = dir + QStringLiteral("/startprobe_vellomat");
    const QString minimal = dir + QStringLiteral("/startprobe_minimal");
    const QString settings = work.filePath(QStringLiteral("settings"));
    QDir().mkpath(settings);
    int failures = 0;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    failures += compare("(a) start-up to the painted window", probe, {settings}, minimal, {}, 1.3) ? 0 : 1;
    if (platform != "offscreen") {
        // Offscreen as well: no window system, so the program's own share shows most.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        failures += compare("(a) start-up, offscreen", probe, {settings}, minimal, {}, 1.3) ? 0 : 1;
        if (platform.isNull())
            qunsetenv("QT_QPA_PLATFORM");
        else
            qputenv("QT_QPA_PLATFORM", platform);
    }
    failures += compare("(b) --version", QStringLiteral(VELLOMAT_BINARY), {QStringLiteral("--version")},
                        minimal, {QStringLiteral("--version")}, 1.2)
        ? 0
        : 1;
    return failures;
}

// Paint events of one widget: the longest time between two, over a span.
class PaintGaps : public QObject {
public:
    explicit PaintGaps(QWidget *watched) { watched->installEventFilter(this); }
    void start()
    {
        clock_.start();
        last_ = 0;
        longest_ = 0;
        paints_ = 0;
    }
    double stop()
    {
        longest_ = std::max(longest_, clock_.nsecsElapsed() / 1e6 - last_);
        return longest_;
    }
    int paints() const { return paints_; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && clock_.isValid()) {
            const double now = clock_.nsecsElapsed() / 1e6;
            longest_ = std::max(longest_, now - last_);
            last_ = now;
            ++paints_;
        }
        return false;
    }

private:
    QElapsedTimer clock_;
    double last_ = 0;
    double longest_ = 0;
    int paints_ = 0;
};

int benchHeicRepaints(const QDir &work)
{
    const QString heic = work.filePath(QStringLiteral("foto12.heic"));
    if (!writeHeic(heic, QSize(4000, 3000))) {
        std::printf("(c) no HEVC encoder here: the HEIC repaint gap is not measured\n");
        return 0;
    }
    const QString settings = work.filePath(QStringLiteral("settings-c"));
    QDir().mkpath(settings);
    MainOptions options;
    options.programDir = settings;
    options.configDir = settings;
    Main window(options);
    window.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    // Something on screen asks to be redrawn every 16 ms (an animation, a
    // window dragged over it): each gap between paints is time the window
    // looked frozen.
    QTimer frames;
    frames.setInterval(16);
    QObject::connect(&frames, &QTimer::timeout, &window, [&window] { window.update(); });
    PaintGaps gaps(&window);
    frames.start();

    // Warm: the module is loaded and the file is in the page cache for both.
    readPictureFile(heic);

    std::vector<double> offThread, onThread, loadMs;
    for (int run = 0; run < kRuns; ++run) {
        gaps.start();
        QElapsedTimer clock;
        clock.start();
        const PictureLoadResult loaded = loadPictureResponsively(heic, &window.bar());
        loadMs.push_back(clock.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
        offThread.push_back(gaps.stop());
        if (!loaded.ok()) {
            std::printf("(c) the HEIC was refused: %s\n", qPrintable(loaded.detail));
            return 1;
        }
        gaps.start();
        // The reference: the same read on the user-interface thread.
        readPictureFile(heic);
        QCoreApplication::processEvents();
        onThread.push_back(gaps.stop());
    }
    frames.stop();
    const bool met = median(offThread) < 100;
    std::printf("(c) 12 MP HEIC load %.0f ms: longest gap between repaints %.1f ms off the "
                "user-interface thread; %.1f ms decoded on it - %s\n",
                median(loadMs), median(offThread), median(onThread), verdict(met));
    return met ? 0 : 1;
}

// Small hostile files and the largest that load, written here.
void put16(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value & 0xff));
    bytes.append(char(value >> 8));
}

QByteArray gifWithScreen(QSize screen, QSize frame)
{
    QByteArray gif("GIF89a");
    put16(gif, quint16(screen.width()));
    put16(gif, quint16(screen.height()));
    gif.append("\x80\x00\x00\x00\x00\x00\xff\xff\xff", 9);
    gif.append(char(0x2C));
    put16(gif, 0);
    put16(gif, 0);
    put16(gif, quint16(frame.width()));
    put16(gif, quint16(frame.height()));
    gif.append(char(0));
    gif.append("\x02\x02\x44\x01\x00", 5);
    gif.append(char(0x3B));
    return gif;
}

QByteArray heicClaiming(const QString &smallHeic, QSize claimed)
{
    QFile file(smallHeic);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    for (qsizetype at = bytes.indexOf("ispe"); at > 0 && at + 16 <= bytes.size();
         at = bytes.indexOf("ispe", at + 4)) {
        qToBigEndian(quint32(claimed.width()), bytes.data() + at + 8);
        qToBigEndian(quint32(claimed.height()), bytes.data() + at + 12);
    }
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeStripedBmp(const QString &path, QSize size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const quint32 rowBytes = quint32(size.width() * 3 + 3) / 4 * 4;
    QByteArray header("BM");
    const auto put32 = [&header](quint32 value) {
        for (int i = 0; i < 4; ++i)
            header.append(char((value >> (8 * i)) & 0xff));
    };
    put32(54 + rowBytes * quint32(size.height()));
    put32(0);
    put32(54);
    put32(40);
    put32(quint32(size.width()));
    put32(quint32(size.height()));
    put16(header, 1);
    put16(header, 24);
    for (int i = 0; i < 6; ++i)
        put32(i == 1 ? rowBytes * quint32(size.height()) : 0);
    file.write(header);
    QByteArray row(rowBytes, 0);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            row[x * 3 + 1] = char(x + y);
        if (file.write(row) != row.size())
            return false;
    }
    return true;
}

int loadInChild(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    const PictureLoadResult result = readPictureFile(path);
    const double ms = clock.nsecsElapsed() / 1e6;
    // VmHWM rather than getrusage(): the latter keeps the parent's peak
    // across exec.
    long peakKb = -1;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                peakKb = line.mid(6).trimmed().split(' ').value(0).toLong();
    const char *outcome = result.ok() ? "loaded"
        : result.error == PictureLoadError::TooLarge ? "refused-too-large"
                                                      : "refused-unreadable";
    std::printf("%ld %.0f %s\n", peakKb, ms, outcome);
    return 0;
}

int benchHostileFiles(const QDir &work)
{
    struct Case {
        const char *label;
        QString path;
        bool written;
    };
    std::vector<Case> cases;
    const auto add = [&](const char *label, const QString &name, bool written) {
        cases.push_back({label, work.filePath(name), written});
    };
    add("GIF, 35 bytes, 12000 x 12000 screen", QStringLiteral("screen.gif"),
        writeFile(work.filePath(QStringLiteral("screen.gif")), gifWithScreen({12000, 12000}, {1, 1})));
    add("GIF, 12000 x 12000 screen and frame", QStringLiteral("frame.gif"),
        writeFile(work.filePath(QStringLiteral("frame.gif")),
                  gifWithScreen({12000, 12000}, {12000, 12000})));
    const QString smallHeic = work.filePath(QStringLiteral("small.heic"));
    const bool heic = writeHeic(smallHeic, QSize(64, 48));
    add("HEIC claiming 12000 x 12000", QStringLiteral("claim.heic"),
        heic && writeFile(work.filePath(QStringLiteral("claim.heic")), heicClaiming(smallHeic, {12000, 12000})));
    {
        QImageWriter writer(work.filePath(QStringLiteral("progressive.jpg")), "jpeg");
        writer.setProgressiveScanWrite(true);
        writer.write(benchPhoto(QSize(64, 48)));
        QFile file(work.filePath(QStringLiteral("progressive.jpg")));
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        file.close();
        const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC2", 2));
        if (sof > 0) {
            qToBigEndian(quint16(22000), bytes.data() + sof + 5);
            qToBigEndian(quint16(22000), bytes.data() + sof + 7);
        }
        add("progressive JPEG claiming 22000 x 22000", QStringLiteral("claim.jpg"),
            sof > 0 && writeFile(work.filePath(QStringLiteral("claim.jpg")), bytes));
    }
    add("BMP, 150 MP (15000 x 10000), decoded whole", QStringLiteral("large.bmp"),
        writeStripedBmp(work.filePath(QStringLiteral("large.bmp")), {15000, 10000}));
    add("HEIC, 12 MP", QStringLiteral("foto12.heic"), QFileInfo::exists(work.filePath(QStringLiteral("foto12.heic"))));

    int failures = 0;
    for (const Case &c : cases) {
        if (!c.written) {
            std::printf("(d) %s: not written here, not measured\n", c.label);
            continue;
        }
        QByteArray output;
        const double ms = runMs(QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--load"), c.path}, &output);
        const QList<QByteArray> fields = output.trimmed().split(' ');
        if (ms < 0 || fields.size() != 3) {
            std::printf("(d) %s: the child failed\n", c.label);
            ++failures;
            continue;
        }
        const qint64 peak = fields[0].toLongLong() * 1024;
        const bool met = peak < kBoundBytes;
        std::printf("(d) %s (%lld bytes): %s, decode %s ms, process %.0f ms, peak %.0f MB "
                    "(bound 800 MB) - %s\n",
                    c.label, QFileInfo(c.path).size(), fields[2].constData(), fields[1].constData(),
                    ms, peak / 1e6, verdict(met));
        failures += met ? 0 : 1;
    }
    return failures;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--load") == 0) {
        QCoreApplication app(argc, argv);
        return loadInChild(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QDir work(temporary.path());
    int failures = benchStart(work);
    if (argc > 1 && qstrcmp(argv[1], "--start") == 0)
        return failures == 0 ? 0 : 1;
    failures += benchHeicRepaints(work);
    failures += benchHostileFiles(work);
    return failures == 0 ? 0 : 1;
}
