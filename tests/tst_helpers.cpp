// Pauze, the progress bars and the flood fill.
#include "output/drawingsurface.h"
#include "output/helpers.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

using namespace vello;

// Tests free helpers and DrawingSurface. Pauze must wait while still running queued events, and
// greyProgressTick draws a blue bar on a 127 x 13 surface and reports whether it is still running.
// VulVlak floods an area bounded by a border colour, and a surface made with a scale factor must
// put its drawing on the same screen cells. line, box and filledBox take twips at 15 per pixel,
// while VulVlak and point take pixels, as the grid test's 150-twip lines falling on every tenth
// pixel show.
class HelpersTest : public QObject {
    Q_OBJECT

private slots:
    void pauzeWaitsAndKeepsEventsFlowing();
    void pauzeOfZeroReturnsAtOnce();
    void greyBar_data();
    void greyBar();
    void vulVlakFillsOneCell();
    void vulVlakOnTheBorderChangesNothing();
    void vulVlakFillsALargeAreaWithoutRecursion();
    void surfaceBoxes();
    void scaledSurfaceDrawsTheSameCells_data();
    void scaledSurfaceDrawsTheSameCells();
};

void HelpersTest::pauzeWaitsAndKeepsEventsFlowing()
{
    // A 10 ms timer during a 0.2 s pause could tick about 20 times; at least 5 ticks shows that
    // events were handled during the wait.
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QElapsedTimer clock;
    clock.start();
    Pauze(0.2);
    QVERIFY(clock.elapsed() >= 200);
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
}

void HelpersTest::pauzeOfZeroReturnsAtOnce()
{
    QElapsedTimer clock;
    clock.start();
    // Zero and negative durations both return without waiting.
    Pauze(0);
    Pauze(-1);
    QVERIFY(clock.elapsed() < 50);
}

void HelpersTest::greyBar_data()
{
    // The bar's blue part ends at voortgang × 20 twips, at 15 twips per pixel, so 50 reaches 1000
    // / 15 ≈ 66.7. At 100 the tick draws no blue and reports the bar finished.
    QTest::addColumn<int>("voortgang");
    QTest::addColumn<int>("bluePixels");   // width of the bar in pixels
    QTest::addColumn<bool>("running");
    QTest::newRow("0") << 0 << 1 << true;          // a filled box of width 0 is one pixel
    QTest::newRow("50") << 50 << 68 << true;       // 1000 twips: pixels 0 to 67
    QTest::newRow("99") << 99 << 127 << true;      // 1980 twips: past the box
    QTest::newRow("100") << 100 << 0 << false;
}

void HelpersTest::greyBar()
{
    QFETCH(int, voortgang);
    QFETCH(int, bluePixels);
    QFETCH(bool, running);
    DrawingSurface bar(QSize(127, 13), QColor(224, 224, 224));
    QCOMPARE(greyProgressTick(bar, voortgang), running);
    int blue = 0;
    // Row 4 lies inside the bar's height, and every column across the full width is counted.
    for (int x = 0; x < 127; ++x)
        if (QColor(bar.image().pixel(x, 4)) == QColor(0, 0, 210))
            ++blue;
    QCOMPARE(blue, bluePixels);
    // 120 twips high: rows 0..8.
    if (running)
        QCOMPARE(QColor(bar.image().pixel(0, 10)), QColor(224, 224, 224));
}

void HelpersTest::vulVlakFillsOneCell()
{
    // A 4 x 4 grid of 10-pixel cells drawn in the border colour.
    DrawingSurface box(QSize(41, 41), Qt::white);
    const QColor border(0, 0, 0);
    for (int i = 0; i <= 4; ++i) {
        box.line(i * 150, 0, i * 150, 600, border);
        box.line(0, i * 150, 600, i * 150, border);
    }
    // The point 15.4, 24.6 lies in the cell spanning x 10 to 20 and y 20 to 30; only that cell's
    // inside may turn green, and the grid lines must keep the border colour.
    VulVlak(box, 15.4, 24.6, QColor(0, 128, 0), border);
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x) {
            const bool inCell = x > 10 && x < 20 && y > 20 && y < 30;
            const bool onGrid = x % 10 == 0 || y % 10 == 0;
            const QColor expected = inCell ? QColor(0, 128, 0) : onGrid ? border : QColor(Qt::white);
            QCOMPARE(box.point(x, y), expected);
        }
}

void HelpersTest::vulVlakOnTheBorderChangesNothing()
{
    DrawingSurface box(QSize(20, 20), Qt::white);
    box.line(0, 150, 300, 150, Qt::black);
    const QImage before = box.image();
    // The start point is on the border line at 150 twips, which is pixel row 10, so nothing may
    // change.
    VulVlak(box, 5, 10, Qt::red, Qt::black);
    QCOMPARE(box.image(), before);
    // Filling with the colour already there is harmless and bounded.
    VulVlak(box, 5, 5, Qt::white, Qt::black);
    QCOMPARE(box.image(), before);
}

void HelpersTest::vulVlakFillsALargeAreaWithoutRecursion()
{
    // A maze-like comb forces long thin runs; the whole area must be reached.
    DrawingSurface box(QSize(3000, 3000), Qt::white);
    // There are 150 walls, every 20 pixels starting at 10. They alternately leave a 15-pixel gap
    // at the top or at the bottom, so the fill has to snake through every corridor to reach the
    // far corner.
    for (int x = 10; x < 3000; x += 20)
        box.line(x * 15, (x / 20 % 2 ? 0 : 15 * 15), x * 15, (x / 20 % 2 ? 2985 * 15 : 3000 * 15), Qt::black);
    VulVlak(box, 0, 0, Qt::blue, Qt::black);
    QCOMPARE(box.point(2995, 2995), QColor(Qt::blue));
    QCOMPARE(box.point(1505, 10), QColor(Qt::blue));
}

void HelpersTest::surfaceBoxes()
{
    DrawingSurface box(QSize(30, 30), Qt::white);
    // box draws only the outline from 150 to 300 twips, which is pixels 10 to 20, so 15, 15 inside
    // stays white. filledBox covers pixels 0 to 10 across and 25 to 30 down.
    box.box(150, 150, 300, 300, Qt::red);
    box.filledBox(0, 375, 150, 450, Qt::blue);
    QCOMPARE(box.point(10, 10), QColor(Qt::red));
    QCOMPARE(box.point(20, 15), QColor(Qt::red));
    QCOMPARE(box.point(15, 15), QColor(Qt::white));
    QCOMPARE(box.point(5, 27), QColor(Qt::blue));
    box.pset(1, 1, Qt::green);
    QCOMPARE(box.point(1, 1), QColor(Qt::green));
    // cls restores the background everywhere, including the outline and the pset pixel.
    box.cls();
    QCOMPARE(box.point(1, 1), QColor(Qt::white));
    QCOMPARE(box.point(10, 10), QColor(Qt::white));
}

void HelpersTest::scaledSurfaceDrawsTheSameCells_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("4") << 4.0;
    QTest::newRow("5.4") << 5.4;
}

// A surface that keeps more pixels than the screen draws lines, boxes and
// pictures over the same screen pixels, and text at the same size in twips.
void HelpersTest::scaledSurfaceDrawsTheSameCells()
{
    QFETCH(double, scale);
    QImage photo(3, 2, QImage::Format_RGB32);
    photo.fill(Qt::yellow);
    photo.setPixel(0, 0, qRgb(0, 128, 0));
    const Picture picture(photo);
    // The same drawing goes to a surface at screen resolution and to one with scale times as many
    // pixels.
    auto draw = [&](DrawingSurface &s) {
        s.paintWholePicture(picture, 60, 60, 90, 60);
        s.box(150, 150, 300, 300, Qt::red);
        s.filledBox(0, 375, 150, 450, Qt::blue);
        s.line(15, 0, 15, 435, Qt::black);
        s.line(0, 435, 435, 435, Qt::magenta);
    };
    DrawingSurface screen(QSize(30, 30), Qt::white);
    DrawingSurface fine(QSize(30, 30), Qt::white, scale);
    draw(screen);
    draw(fine);
    QCOMPARE(fine.naturalSize(), QSize(30, 30));
    QCOMPARE(fine.size(), (QSizeF(30, 30) * scale).toSize());
    QCOMPARE(fine.toPicture().naturalSize(), QSize(30, 30));
    QCOMPARE(fine.toPicture().image().size(), fine.size());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // Each screen pixel is compared with the fine pixel at its centre; at scale 5.4, pixel
            // 3 maps to int(3.5 × 5.4) = 18, away from the edges between cells.
            const QPoint middle(int((x + 0.5) * scale), int((y + 0.5) * scale));
            QVERIFY2(fine.point(middle.x(), middle.y()) == screen.point(x, y),
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    screen.setFont(QStringLiteral("Arial"), 72, true);
    fine.setFont(QStringLiteral("Arial"), 72, true);
    // Text is sized in twips, so widths and heights must agree within 30 twips at any scale.
    QVERIFY(std::abs(fine.textWidth(QStringLiteral("Jaar")) - screen.textWidth(QStringLiteral("Jaar")))
            < 30);
    QVERIFY(std::abs(fine.textHeight() - screen.textHeight()) < 30);
}

QTEST_MAIN(HelpersTest)
#include "tst_helpers.moc"
