// The grey button: (R + G + B) / 3 per pixel, progress per row, the busy
// flag, and what the main window shows while and after it runs.
#include "output/drawingsurface.h"
#include "output/pagedevice.h"
#include "pictures/greyconversion.h"
#include "shell/mainwindow.h"
#include "support/fixtures.h"
#include "support/picturefiles.h"
#include "support/scriptedprompts.h"

#include <QLabel>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// Counts the moves of a widget (the press animation moves a button).
class MoveCounter : public QObject {
public:
    // Tests convertToGrey, which replaces R, G and B of each pixel with their truncated average
    // and keeps alpha. It also sets the progress int it is given, calls an optional callback once
    // per row and once more at the end, and refuses to start while another conversion is running.
    // The window tests drive Main::GrijsKnop_Click with a journalled PageDevice and
    // ScriptedPrompts. They count the button's press animation through MoveCounter, check that
    // Timer1 stops once it sees 100, and check that a picture loaded from inside the conversion,
    // through Timer1's timeout, survives it. makeMain must show the window, or no move events
    // arrive.
    int moves = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move)
            ++moves;
        // Returning false lets the move still reach the widget; the filter only counts it.
        return false;
    }
};

QImage randomImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // The fixed seed 7 gives the same pixels on every run, so any failure can be reproduced.
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(
                x, y, qRgb(random.bounded(256), random.bounded(256), random.bounded(256)));
    return image;
}

bool allPixels(const QImage &image, const QColor &color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != color)
                return false;
    return true;
}

} // namespace

class TestGreyConversion : public QObject {
    Q_OBJECT

private slots:
    void everySumAveragesExactly();
    void averagesTheChannels_data();
    void averagesTheChannels();
    void convertingTwiceEqualsOnce();
    void keepsTheFourthByte();
    void reportsProgressPerRow_data();
    void reportsProgressPerRow();
    void refusesReentry();
    void leavesSharedPixelsAlone();

    void buttonWithoutPictureDoesNothing();
    void buttonConvertsAndClearsTheBar_data();
    void buttonConvertsAndClearsTheBar();
    void pictureLoadedDuringConversionIsKept();

private:
    std::unique_ptr<Main> makeMain(PageDevice &device);
};

// The rows trace the truncating average. Red gives 255 / 3 = 85. 10 + 20 + 31 = 61, and 61 / 3 =
// 20. Pure blue also gives 85, which a luminance weighting would not. 1 + 1 + 2 = 4, and 4 / 3 =
// 1.
void TestGreyConversion::averagesTheChannels_data()
{
    QTest::addColumn<QColor>("in");
    QTest::addColumn<int>("grey");

    QTest::newRow("red") << QColor(255, 0, 0) << 85;
    QTest::newRow("truncates 61/3") << QColor(10, 20, 31) << 20;
    QTest::newRow("white stays white") << QColor(255, 255, 255) << 255;
    QTest::newRow("black stays black") << QColor(0, 0, 0) << 0;
    QTest::newRow("plain average, not luminance") << QColor(0, 0, 255) << 85;
    QTest::newRow("4/3") << QColor(1, 1, 2) << 1;
}

void TestGreyConversion::averagesTheChannels()
{
    QFETCH(QColor, in);
    QFETCH(int, grey);
    QImage image = filled({ 3, 2 }, in);
    // Starting at -1 shows that the final 100 was written by the conversion itself.
    int voortgang = -1;
    QVERIFY(convertToGrey(image, voortgang));
    QVERIFY(allPixels(image, QColor(grey, grey, grey)));
    QCOMPARE(voortgang, 100);
}

// Once a pixel is grey, R = G = B = g and 3g / 3 = g, so a second pass must change nothing.
void TestGreyConversion::convertingTwiceEqualsOnce()
{
    QImage once = randomImage({ 37, 23 });
    int voortgang = 0;
    QVERIFY(convertToGrey(once, voortgang));
    // copy() gives twice its own buffer, so converting it cannot alter once.
    QImage twice = once.copy();
    QVERIFY(convertToGrey(twice, voortgang));
    QCOMPARE(twice, once);
}

void TestGreyConversion::keepsTheFourthByte()
{
    // A semi-transparent ARGB32 pixel: the alpha of 128 must come through while only R, G and B
    // are averaged.
    QImage image = filled({ 2, 2 }, QColor(30, 60, 90, 128), QImage::Format_ARGB32);
    const QRgb before = image.pixel(0, 0);
    int voortgang = 0;
    QVERIFY(convertToGrey(image, voortgang));
    QCOMPARE(qAlpha(image.pixel(0, 0)), qAlpha(before));
    const int grey = (qRed(before) + qGreen(before) + qBlue(before)) / 3;
    QCOMPARE(qRed(image.pixel(0, 0)), grey);
}

void TestGreyConversion::reportsProgressPerRow_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("seen");

    QTest::newRow("1 x 1") << 1 << QList<int> { 100, 100 };
    QTest::newRow("3 rows") << 3 << QList<int> { 33, 66, 100, 100 };
    QTest::newRow("200 rows start at 0") << 200 << QList<int> { 0, 1, 1, 2 };
}

// After each row the callback sees rows done × 100 / rows, truncated, and then a final 100. Three
// rows give 33, 66, 100, 100. With 200 rows the first values are 0, 1, 1, 2, because one row of
// 200 is 0.5 %.
void TestGreyConversion::reportsProgressPerRow()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, seen);
    QImage image = filled({ 1, rows }, Qt::red);
    int voortgang = -1;
    QList<int> values;
    QVERIFY(convertToGrey(image, voortgang, [&] { values << voortgang; }));
    QCOMPARE(values.size(), rows + 1);
    QCOMPARE(values.mid(0, seen.size()), seen);
    QCOMPARE(values.last(), 100);
}

// The inner call runs from the outer call's callback while the running flag is set. It must return
// false without touching its image or its progress, and the flag must be clear again after the
// outer call.
void TestGreyConversion::refusesReentry()
{
    QImage outer = filled({ 2, 4 }, Qt::red);
    QImage inner = filled({ 2, 2 }, Qt::blue);
    int voortgang = 0;
    int innerProgress = -1;
    bool innerResult = true;
    QVERIFY(!greyConversionRunning());
    QVERIFY(convertToGrey(outer, voortgang, [&] {
        QVERIFY(greyConversionRunning());
        innerResult = convertToGrey(inner, innerProgress);
    }));
    QVERIFY(!innerResult);
    QCOMPARE(innerProgress, -1);
    QCOMPARE(inner, filled({ 2, 2 }, Qt::blue));
    QVERIFY(!greyConversionRunning());
}

void TestGreyConversion::leavesSharedPixelsAlone()
{
    const QImage original = filled({ 4, 4 }, Qt::red);
    QImage work = original;
    int voortgang = 0;
    // work shares original's data until written; the callback checks, during the conversion, that
    // original still reads red.
    QVERIFY(convertToGrey(
        work, voortgang, [&] { QCOMPARE(original.pixelColor(0, 0), QColor(Qt::red)); }));
    QCOMPARE(original.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(work.pixelColor(0, 0), QColor(85, 85, 85));
}

std::unique_ptr<Main> TestGreyConversion::makeMain(PageDevice &device)
{
    useJournalledImages(device);
    const QString home = makeTempDir(QStringLiteral("main-grey"));
    auto main = std::make_unique<Main>(MainOptions { home, home, &device });
    main->show(); // a hidden widget gets no move events
    return main;
}

// Without a loaded picture, the click must not animate the button, start Timer1 or show any
// prompt.
void TestGreyConversion::buttonWithoutPictureDoesNothing()
{
    ScriptedPrompts prompts;
    PageDevice device;
    auto main = makeMain(device);
    auto *knop = main->findChild<QWidget *>(QStringLiteral("GrijsKnop"));
    auto *timer = main->findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(knop && timer);
    MoveCounter counter;
    knop->installEventFilter(&counter);
    main->GrijsKnop_Click();
    QCOMPARE(counter.moves, 0);
    QVERIFY(!timer->isActive());
    QVERIFY(prompts.shown().empty());
}

void TestGreyConversion::buttonConvertsAndClearsTheBar_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("icon");

    QTest::newRow("1 x 1") << QSize(1, 1) << false;
    // The natural size and icon flag given to Picture must come through the conversion unchanged.
    QTest::newRow("an icon converts like any picture") << QSize(32, 32) << true;
}

void TestGreyConversion::buttonConvertsAndClearsTheBar()
{
    QFETCH(QSize, size);
    QFETCH(bool, icon);

    ScriptedPrompts prompts;
    PageDevice device;
    auto main = makeMain(device);
    main->loadPicture(Picture(filled(size, QColor(255, 0, 0)), size, icon));
    auto *timer = main->findChild<QTimer *>(QStringLiteral("Timer1"));
    auto *knop = main->findChild<QWidget *>(QStringLiteral("GrijsKnop"));
    MoveCounter counter;
    knop->installEventFilter(&counter);

    main->GrijsKnop_Click();
    QCOMPARE(counter.moves, 2); // pressed and back
    QCOMPARE(main->state().voortgang, 100);
    // Red 255, 0, 0 averages to 85 in every pixel of picture1, and the Image1 label must show the
    // same grey.
    QVERIFY(allPixels(main->state().picture1.image(), QColor(85, 85, 85)));
    QCOMPARE(main->state().picture1.naturalSize(), size);
    QCOMPARE(main->state().picture1.isIcon(), icon);
    QVERIFY(main->state().fotoGeladen);
    auto *image1 = main->findChild<QLabel *>(QStringLiteral("Image1"));
    QCOMPARE(image1->pixmap().toImage().pixelColor(0, 0), QColor(85, 85, 85));
    // The timer's next tick sees 100 %: it erases the bar and stops.
    QTRY_VERIFY(!timer->isActive());
    QVERIFY(allPixels(main->bar().image(), main->bar().background()));
}

void TestGreyConversion::pictureLoadedDuringConversionIsKept()
{
    ScriptedPrompts prompts;
    PageDevice device;
    auto main = makeMain(device);
    // 3000 rows keep the conversion running long enough for Timer1 to tick during it.
    main->loadPicture(Picture(filled({ 4, 3000 }, Qt::red)));
    const Picture other(filled({ 5, 5 }, Qt::blue));
    // A load inside the conversion's event dispatch, as the browser could do:
    // the first tick of Timer1 comes while the rows are being converted.
    auto *timer = main->findChild<QTimer *>(QStringLiteral("Timer1"));
    bool loadedDuringConversion = false;
    // The picture is loaded only once, on the first tick that arrives while the conversion runs.
    connect(timer, &QTimer::timeout, main.get(), [&] {
        if (!loadedDuringConversion && greyConversionRunning()) {
            loadedDuringConversion = true;
            main->loadPicture(other);
        }
    });
    main->GrijsKnop_Click();
    QVERIFY(loadedDuringConversion);
    // After the click, picture1 must be the 5 x 5 blue picture, not the converted red one written
    // over it.
    QCOMPARE(main->state().picture1.naturalSize(), QSize(5, 5));
    QCOMPARE(main->state().picture1.image().pixelColor(0, 0), QColor(Qt::blue));
}

// Every channel sum from 0 to 765, in rows whose length is no multiple of the
// eight pixels converted together, the fourth byte kept.
void TestGreyConversion::everySumAveragesExactly()
{
    // 769 = 96 × 8 + 1 leaves one pixel after the last full group of eight, and two rows give
    // enough pixels to cover sums 0 to 765.
    QImage image(769, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The sum is x in row 0 and x + 300 in row 1, wrapped at 766. It is split greedily
            // into red, then green, then blue, each at most 255: a sum of 600 gives 255, 255, 90.
            // Alpha varies as (x × 7) % 256, so a lost or shifted fourth byte would show.
            const int sum = (x + 300 * y) % 766;
            const int red = std::min(sum, 255), green = std::min(sum - red, 255);
            image.setPixel(x, y, qRgba(red, green, sum - red - green, (x * 7) % 256));
        }
    const QImage before = image;
    int voortgang = 0;
    QVERIFY(convertToGrey(image, voortgang));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = before.pixel(x, y);
            const int grey = (qRed(p) + qGreen(p) + qBlue(p)) / 3;
            QCOMPARE(image.pixel(x, y), qRgba(grey, grey, grey, qAlpha(p)));
        }
}

QTEST_MAIN(TestGreyConversion)
#include "tst_greyconversion.moc"
