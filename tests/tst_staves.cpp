// Staff paper: twelve staves, their bar lines and lines, the clefs beneath the
// lines, and the stored clef drawings sitting on the staff where they are painted.
#include "layouts/charts/staves.h"
#include "output/drawingsurface.h"
#include "output/pagedevice.h"
#include "jobs/printjob.h"
#include "jobs/mainstate.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QtTest>

#include <vector>

using namespace vello;
using namespace vello::test;

namespace {

int staffTop(int staff) { return 900 + 1275 * (staff - 1); }

bool isInk(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Staff spaces below the top line of a row of a clef picture painted at `at`.
double staffSpacesAtRow(const ClefPlacement &at, const QImage &image, double row)
{
    return (row * at.height / image.height() + at.dyTop) / kStaffLineGap;
}

double staffSpacesAtColumn(const ClefPlacement &at, const QImage &image, double column)
{
    return column * at.width / image.width() / kStaffLineGap;
}

// The runs of ink down one column, as [first, last] rows.
std::vector<std::pair<int, int>> inkRunsDown(const QImage &image, int x)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < image.height(); ++y) {
        if (!isInk(image, x, y))
            continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.push_back({y, y});
    }
    return runs;
}

} // namespace

class StavesTest : public QObject {
    Q_OBJECT

private slots:
    void staves_data();
    void staves();
    void storedClefs();
    void trebleClefSitsOnTheStaff();
    void bassClefSitsOnTheStaff();
    void printsWithoutALoadedPicture();
};

void StavesTest::staves_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("clefs");   // per staff: G treble, F bass, - none
    QTest::newRow("36 no clefs") << 36 << "------------";
    QTest::newRow("37 treble clefs") << 37 << "GGGGGGGGGGGG";
    QTest::newRow("38 alternating") << 38 << "GFGFGFGFGFGF";
}

void StavesTest::staves()
{
    QFETCH(int, option);
    QFETCH(QString, clefs);
    PageDevice dev;
    useJournalledImages(dev);
    dev.setForeColor(Qt::red);   // every line names its own colour
    const Picture treble = trebleClef();
    const Picture bass = bassClef();
    printStaves(dev, option, treble, bass);

    // Per staff, in drawing order: the bar line, the clef, then the five lines
    // over it.
    const std::vector<DrawOp> &ops = dev.journal();
    size_t at = 0;
    for (int staff = 1; staff <= 12; ++staff) {
        const int top = staffTop(staff);
        QVERIFY(at < ops.size());
        const DrawOp &bar = ops[at++];
        QCOMPARE(bar.kind, DrawOp::Kind::Line);
        QCOMPARE(QLineF(bar.x1, bar.y1, bar.x2, bar.y2), QLineF(600, top, 600, top + 660));
        QCOMPARE(bar.color, QColor(0, 0, 0));

        const QChar clef = clefs.at(staff - 1);
        if (clef != QLatin1Char('-')) {
            QVERIFY(at < ops.size());
            const DrawOp &picture = ops[at++];
            QCOMPARE(picture.kind, DrawOp::Kind::Picture);
            const QRectF destination(picture.x1, picture.y1, picture.x2, picture.y2);
            if (clef == QLatin1Char('G')) {
                QCOMPARE(destination, QRectF(750, top - 300, 600, 1350));
                QCOMPARE(picture.source, QRectF(0, 0, 1125, 2625));
                QCOMPARE(picture.pictureSize, QSize(75, 175));
                QCOMPARE(picture.pictureName, treble.name());
            } else {
                QCOMPARE(destination, QRectF(750, top - 150, 600, 960));
                QCOMPARE(picture.source, QRectF(0, 0, 1755, 1950));
                QCOMPARE(picture.pictureSize, QSize(117, 130));
                QCOMPARE(picture.pictureName, bass.name());
            }
        }

        for (int line = 0; line < 5; ++line) {
            QVERIFY(at < ops.size());
            const DrawOp &op = ops[at++];
            QCOMPARE(op.kind, DrawOp::Kind::Line);
            const double y = top + 165 * line;
            QCOMPARE(QLineF(op.x1, op.y1, op.x2, op.y2), QLineF(600, y, 11000, y));
            QCOMPARE(op.color, QColor(0, 0, 0));
        }
    }
    QCOMPARE(at, ops.size());

    const auto lines = opsOfKind(dev, DrawOp::Kind::Line);
    QCOMPARE(lines.back().y1, 15585.0);
    const auto pictures = opsOfKind(dev, DrawOp::Kind::Picture);
    if (!pictures.empty()) {
        QCOMPARE(pictures.front().y1, 600.0);   // 300 above the first staff
        const DrawOp &last = pictures.back();
        QCOMPARE(last.y1 + last.y2, option == 37 ? 15975.0 : 15735.0);
    }
    dev.endDoc();
    QCOMPARE(dev.pages().size(), size_t(1));
}

void StavesTest::storedClefs()
{
    const Picture treble = trebleClef();
    const Picture bass = bassClef();
    QVERIFY(!treble.isNull());
    QVERIFY(!bass.isNull());
    QCOMPARE(treble.naturalSize(), QSize(75, 175));
    QCOMPARE(bass.naturalSize(), QSize(117, 130));
    QCOMPARE(treble.widthTwips(), 1125);
    QCOMPARE(bass.heightTwips(), 1950);
}

// Where the layout paints it, the G clef reaches above the staff and below
// it, and its spiral crosses the G line (second from the bottom) several times.
void StavesTest::trebleClefSitsOnTheStaff()
{
    const QImage image = trebleClef().image();
    int topInk = image.height(), bottomInk = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image, x, y)) {
                topInk = std::min(topInk, y);
                bottomInk = std::max(bottomInk, y);
            }
    QVERIFY(topInk > 0);
    QVERIFY(bottomInk < image.height() - 1);
    const double top = staffSpacesAtRow(kTreblePlacement, image, topInk);
    const double bottom = staffSpacesAtRow(kTreblePlacement, image, bottomInk + 1);
    QVERIFY2(top < -1.0, qPrintable(QString::number(top)));
    QVERIFY2(bottom > 5.0, qPrintable(QString::number(bottom)));

    const int gLine = qRound((3.0 * kStaffLineGap - kTreblePlacement.dyTop) * image.height()
                             / kTreblePlacement.height);
    int crossings = 0;
    for (int x = 0; x < image.width(); ++x)
        if (isInk(image, x, gLine) && (x == 0 || !isInk(image, x - 1, gLine)))
            ++crossings;
    QVERIFY2(crossings >= 3, qPrintable(QString::number(crossings)));
}

// The F clef's head lies on the F line (second from the top) and its two dots
// sit in the spaces either side of it.
void StavesTest::bassClefSitsOnTheStaff()
{
    const QImage image = bassClef().image();

    // The dots: the rightmost inked column crosses two separate runs.
    int dotColumn = -1;
    for (int x = image.width() - 1; x >= 0 && dotColumn < 0; --x)
        if (inkRunsDown(image, x).size() == 2)
            dotColumn = x - 2;   // a little inside the dots
    QVERIFY(dotColumn > image.width() / 2);
    const auto dots = inkRunsDown(image, dotColumn);
    QCOMPARE(dots.size(), size_t(2));
    const double upper = staffSpacesAtRow(kBassPlacement, image, (dots[0].first + dots[0].second + 1) / 2.0);
    const double lower = staffSpacesAtRow(kBassPlacement, image, (dots[1].first + dots[1].second + 1) / 2.0);
    QVERIFY2(std::abs(upper - 0.5) < 0.2, qPrintable(QString::number(upper)));
    QVERIFY2(std::abs(lower - 1.5) < 0.2, qPrintable(QString::number(lower)));

    // The head: the ink of the leftmost part centres on the F line.
    double sum = 0;
    int count = 0;
    for (int x = 0; staffSpacesAtColumn(kBassPlacement, image, x) < 0.8; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (isInk(image, x, y) && staffSpacesAtRow(kBassPlacement, image, y) < 2.0) {
                sum += y + 0.5;
                ++count;
            }
    QVERIFY(count > 0);
    const double head = staffSpacesAtRow(kBassPlacement, image, sum / count);
    QVERIFY2(std::abs(head - 1.0) < 0.25, qPrintable(QString::number(head)));
}

void StavesTest::printsWithoutALoadedPicture()
{
    ScriptedPrompts prompts;
    PageDevice dev;
    useJournalledImages(dev);
    MainState state;
    state.optie = 38;   // nothing loaded
    DrawingSurface bar(QSize(127, 13));
    JobInputs inputs{dev, state};
    runPrintJob(inputs, nullptr, bar);

    QVERIFY(prompts.shown().empty());
    const auto pictures = opsOfKind(dev, DrawOp::Kind::Picture);
    QCOMPARE(pictures.size(), size_t(12));
    QCOMPARE(pictures[0].pictureName, trebleClef().name());
    QCOMPARE(pictures[1].pictureName, bassClef().name());
    QCOMPARE(dev.pages().size(), size_t(1));
    QVERIFY(dev.pages().front().height() > dev.pages().front().width());
}

QTEST_MAIN(StavesTest)
#include "tst_staves.moc"
