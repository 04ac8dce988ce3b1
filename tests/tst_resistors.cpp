// Option 42: the E-12 resistor colour chart.
#include "layouts/charts/resistors.h"
#include "output/pagedevice.h"
#include "pictures/picture.h"
#include "support/fixtures.h"

#include <QLocale>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// Each call draws the chart afresh on a new device and returns its journal, so the default locale
// in force at the call decides the decimal separator in the value lines; separatorFollowsTheLocale
// depends on this.
std::vector<DrawOp> printedChart()
{
    PageDevice dev;
    useJournalledImages(dev);
    WeerstandsKaart(dev, e12Picture());
    return dev.journal();
}

// The value lines: every text after the title.
std::vector<DrawOp> valueLines(const std::vector<DrawOp> &journal)
{
    std::vector<DrawOp> lines;
    for (const DrawOp &op : journal)
        if (op.kind == DrawOp::Kind::Text)
            lines.push_back(op);
    // Drops the first text op, which titleAndPicture shows is the title; the 108 value lines
    // follow it in drawing order.
    lines.erase(lines.begin());
    return lines;
}

} // namespace

class ResistorsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void titleAndPicture();
    void lines_data();
    void lines();
    void everyLineNamesItsBands();
    void separatorFollowsTheLocale();
    void storedPicture();
};

void ResistorsTest::init()
{
    // Runs before every test, so the values print with a decimal comma, as in "1,2 Ohm"; a test
    // that wants another locale sets it after this.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
}

void ResistorsTest::cleanup()
{
    // Restores the C locale after every test, including separatorFollowsTheLocale, which switches
    // to it itself.
    QLocale::setDefault(QLocale::c());
}

void ResistorsTest::titleAndPicture()
{
    const std::vector<DrawOp> journal = printedChart();
    // One title, one picture, then 12 E-12 values times 9 decades, which gives 108 text lines.
    QCOMPARE(int(journal.size()), 1 + 1 + 108);

    const DrawOp &title = journal[0];
    QCOMPARE(title.kind, DrawOp::Kind::Text);
    QCOMPARE(title.text, QStringLiteral("Kleurcode E-12 weerstanden reeks"));
    QCOMPARE(QPointF(title.x1, title.y1), QPointF(3300, 300));
    QCOMPARE(title.fontName, QStringLiteral("Arial"));
    QCOMPARE(title.fontSize, 16.0);
    QVERIFY(title.fontBold);
    QCOMPARE(title.color, QColor(30, 30, 90));

    // The whole drawing, 7500 x 2715 natural twips, stretched to 8100 x 3000.
    const DrawOp &picture = journal[1];
    QCOMPARE(picture.kind, DrawOp::Kind::Picture);
    // For picture ops, x2 and y2 are compared as width and height: an 8100 x 3000 box placed at
    // (600, 1350).
    QCOMPARE(QRectF(picture.x1, picture.y1, picture.x2, picture.y2), QRectF(600, 1350, 8100, 3000));
    QCOMPARE(picture.source, QRectF(0, 0, 7500, 2715));
    // 500 x 181 natural pixels at 15 twips each give the 7500 x 2715 source.
    QCOMPARE(picture.pictureSize, QSize(500, 181));
}

void ResistorsTest::lines_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("at");
    // Lines fill blocks of 36, three columns of 12, with columns at x 750, 4350 and 7950, rows 270
    // apart and blocks 3690 apart. Index 66 is block 1, offset 30, so column 2, row 6: y = 4800 +
    // 3690 + 6 * 270 = 10110.
    QTest::newRow("first") << 0 << "1 Ohm = Bruin, Zwart, Goud" << QPoint(750, 4800);
    QTest::newRow("second") << 1 << "1,2 Ohm = Bruin, Rood, Goud" << QPoint(750, 5070);
    QTest::newRow("8,2 Ohm") << 11 << "8,2 Ohm = Grijs, Rood, Goud" << QPoint(750, 7770);
    QTest::newRow("10 Ohm") << 12 << "10 Ohm = Bruin, Zwart, Zwart" << QPoint(4350, 4800);
    QTest::newRow("820 Ohm, small bruin") << 35 << "820 Ohm = Grijs, Rood, bruin"
                                          << QPoint(7950, 7770);
    QTest::newRow("4,7 KOhm") << 44 << "4,7 KOhm = Geel, Violet, Rood" << QPoint(750, 10650);
    QTest::newRow("330 KOhm") << 66 << "330 KOhm = Oranje, Oranje, Geel" << QPoint(7950, 10110);
    QTest::newRow("1 MOhm") << 72 << "1 MOhm = Bruin, Zwart, Groen" << QPoint(750, 12180);
    QTest::newRow("56 MOhm") << 93 << "56 MOhm = Groen, Blauw, Blauw" << QPoint(4350, 14610);
    QTest::newRow("last") << 107 << "820 MOhm = Grijs, Rood, Violet" << QPoint(7950, 15150);
}

void ResistorsTest::lines()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QPoint, at);

    const std::vector<DrawOp> lines = valueLines(printedChart());
    // Rechecked because every data row indexes into this vector.
    QCOMPARE(int(lines.size()), 108);
    const DrawOp &line = lines[size_t(index)];
    QCOMPARE(line.text, text);
    // QPointF(at) converts the integer point, so the comparison is exact.
    QCOMPARE(QPointF(line.x1, line.y1), QPointF(at));
    QCOMPARE(line.fontName, QStringLiteral("Arial"));
    QCOMPARE(line.fontSize, 9.0);
    QVERIFY(!line.fontBold);
    QCOMPARE(line.color, QColor(40, 40, 40));
}

// Every one of the 108 lines, built here from the colour code itself: the
// two digit bands of the E-12 value and the multiplier band of its decade.
void ResistorsTest::everyLineNamesItsBands()
{
    const struct {
        const char *value;
        const char *first;
        const char *second;
    } e12[] = {{"1", "Bruin", "Zwart"},  {"1,2", "Bruin", "Rood"},   {"1,5", "Bruin", "Groen"},
               {"1,8", "Bruin", "Grijs"}, {"2,2", "Rood", "Rood"},    {"2,7", "Rood", "Violet"},
               {"3,3", "Oranje", "Oranje"}, {"3,9", "Oranje", "Wit"}, {"4,7", "Geel", "Violet"},
               {"5,6", "Groen", "Blauw"}, {"6,8", "Blauw", "Grijs"},  {"8,2", "Grijs", "Rood"}};
    const struct {
        const char *third;
        int factor;
        const char *unit;
    } decades[] = {{"Goud", 1, "Ohm"},     {"Zwart", 10, "Ohm"},  {"bruin", 100, "Ohm"},
                   {"Rood", 1, "KOhm"},    {"Oranje", 10, "KOhm"}, {"Geel", 100, "KOhm"},
                   {"Groen", 1, "MOhm"},   {"Blauw", 10, "MOhm"}, {"Violet", 100, "MOhm"}};
    // "1,2" times 10 is "12", times 100 "120": the comma moves right.
    const auto scaled = [](const QString &base, int factor) {
        QString digits = base;
        // A base value carries at most one decimal, so a comma counts for one digit.
        const int decimals = digits.contains(QLatin1Char(',')) ? 1 : 0;
        digits.remove(QLatin1Char(','));
        // factor 1 with "1,2" gives 1 - 1 - 1 = -1, so the comma goes back before the last digit:
        // "1,2". factor 100 with "1" gives 3 - 1 - 0 = 2 zeros: "100".
        const int zeros = QString::number(factor).size() - 1 - decimals;
        return zeros >= 0 ? digits + QString(zeros, QLatin1Char('0'))
                          : digits.left(digits.size() - 1) + QLatin1Char(',') + digits.right(1);
    };

    const std::vector<DrawOp> lines = valueLines(printedChart());
    QCOMPARE(int(lines.size()), 108);
    size_t i = 0;
    // Decades outer and values inner matches the journal order, so line i is decade i / 12 and
    // value i % 12.
    for (const auto &decade : decades)
        for (const auto &value : e12) {
            const QString expected = QStringLiteral("%1 %2 = %3, %4, %5")
                                         .arg(scaled(QString::fromLatin1(value.value), decade.factor),
                                              QString::fromLatin1(decade.unit),
                                              QString::fromLatin1(value.first),
                                              QString::fromLatin1(value.second),
                                              QString::fromLatin1(decade.third));
            QCOMPARE(lines[i++].text, expected);
        }
}

void ResistorsTest::separatorFollowsTheLocale()
{
    // Overrides the Dutch default that init set, for this test only; cleanup sets C again
    // afterwards.
    QLocale::setDefault(QLocale::c());
    const std::vector<DrawOp> lines = valueLines(printedChart());
    QCOMPARE(lines[1].text, QStringLiteral("1.2 Ohm = Bruin, Rood, Goud"));
    QCOMPARE(lines[35].text, QStringLiteral("820 Ohm = Grijs, Rood, bruin"));
}

// The stored drawing is the resistor picture, in colour.
void ResistorsTest::storedPicture()
{
    const Picture e12 = e12Picture();
    QVERIFY(!e12.isNull());
    // 500 x 181 natural pixels at 15 twips per pixel give the 7500 x 2715 twips below.
    QCOMPARE(e12.naturalSize(), QSize(500, 181));
    QCOMPARE(e12.widthTwips(), 7500);
    QCOMPARE(e12.heightTwips(), 2715);
    int saturated = 0;
    for (int y = 0; y < e12.image().height(); ++y)
        for (int x = 0; x < e12.image().width(); ++x)
            saturated += e12.image().pixelColor(x, y).saturation() > 120;
    QVERIFY(saturated > 500);
}

QTEST_MAIN(ResistorsTest)
#include "tst_resistors.moc"
