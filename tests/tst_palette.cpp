// Option 30: the 216-colour palette, HexKleur and the HexDec switch.
#include "layouts/charts/palette.h"
#include "output/pagedevice.h"
#include "shell/mainwindow.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// The journal of one swatch: four outline lines, 241 fill lines, the label.
constexpr int kOpsPerSwatch = 4 + 241 + 1;
// The six levels 255, 204, 153, 102, 51 and 0 are 51 apart, so (255 - level) / 51 maps them to
// 0..5.
constexpr int kLevelStep = 51;

// Page position of a colour: green picks the column, blue the row inside a
// block, red the block.
QPoint swatchOrigin(int red, int green, int blue)
{
    // Worked for (153, 102, 51): i = 2, j = 4, k = 3, so x = 630 + 1710 * 3 = 5760 and y = 1200 +
    // 2400 * 2 + 360 * 4 = 7440.
    const int i = (255 - red) / kLevelStep, j = (255 - blue) / kLevelStep,
              k = (255 - green) / kLevelStep;
    return {630 + 1710 * k, 1200 + 2400 * i + 360 * j};
}

int swatchIndex(int red, int green, int blue)
{
    const int i = (255 - red) / kLevelStep, j = (255 - blue) / kLevelStep,
              k = (255 - green) / kLevelStep;
    // Red changes slowest and green fastest, so white is swatch 0 and black is 36 * 5 + 6 * 5 + 5
    // = 215.
    return 36 * i + 6 * j + k;
}

// The operations of one swatch, in drawing order (the title comes first).
std::vector<DrawOp> swatchOps(const PageDevice &dev, int red, int green, int blue)
{
    // The 1 skips the title. The journal must hold the whole palette, 1 + 216 * 246 = 53137
    // entries, for every index to be in range.
    const auto begin = dev.journal().begin() + 1 + kOpsPerSwatch * swatchIndex(red, green, blue);
    return {begin, begin + kOpsPerSwatch};
}

} // namespace

class PaletteTest : public QObject {
    Q_OBJECT

private slots:
    void hexKleur_data();
    void hexKleur();
    void titleAndCount();
    void swatch_data();
    void swatch();
    void labels_data();
    void labels();
    void hexDecSwitchesCaptionAndNotation();
    void mergedSwatchesLookTheSame_data();
    void mergedSwatchesLookTheSame();
};

void PaletteTest::hexKleur_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("expected");
    QTest::newRow("FFCC00") << 255 << 204 << 0 << "FFCC00";
    QTest::newRow("003366") << 0 << 51 << 102 << "003366";
    QTest::newRow("white") << 255 << 255 << 255 << "FFFFFF";
    QTest::newRow("black") << 0 << 0 << 0 << "000000";
    // Each component takes exactly two upper-case hex digits, so 15 becomes 0F and 1 becomes 01.
    QTest::newRow("below 16 gets a leading zero") << 15 << 1 << 10 << "0F010A";
    QTest::newRow("16 is two digits") << 16 << 17 << 171 << "1011AB";
}

void PaletteTest::hexKleur()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, expected);
    QCOMPARE(HexKleur(red, green, blue), expected);
}

void PaletteTest::titleAndCount()
{
    PageDevice dev;
    useJournalledImages(dev);
    // The second argument picks the label notation: true gives hex, false gives "r,g,b", as
    // labels_data shows.
    printPalette(dev, true);

    QCOMPARE(int(dev.journal().size()), 1 + 216 * kOpsPerSwatch);
    const DrawOp &title = dev.journal().front();
    QCOMPARE(title.kind, DrawOp::Kind::Text);
    QCOMPARE(title.text, QStringLiteral("Kleurenpalet in 216 kleuren"));
    QCOMPARE(QPointF(title.x1, title.y1), QPointF(3780, 300));
    QCOMPARE(title.fontName, QStringLiteral("Arial"));
    QCOMPARE(title.fontSize, 16.0);
    QVERIFY(title.fontBold);
    QCOMPARE(title.color, QColor(30, 30, 90));

    // The last outline ends at 15300, inside the printable height of A4.
    double lowest = 0;
    for (const DrawOp &op : opsOfKind(dev, DrawOp::Kind::Line))
        lowest = std::max({lowest, op.y1, op.y2});
    // Worked: black's swatch starts at y = 15000 and its outline is 300 high, so it ends at 15300.
    QCOMPARE(lowest, 15300.0);
    // 217 texts: the title plus one label per swatch.
    QCOMPARE(int(opsOfKind(dev, DrawOp::Kind::Text).size()), 217);
}

void PaletteTest::swatch_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QPoint>("origin");
    QTest::newRow("top left is white") << 255 << 255 << 255 << QPoint(630, 1200);
    // Green 0 gives k = 5, so x = 630 + 5 * 1710 = 9180.
    QTest::newRow("green falls to the right") << 255 << 0 << 255 << QPoint(9180, 1200);
    // Blue 0 gives j = 5, so y = 1200 + 5 * 360 = 3000.
    QTest::newRow("blue falls downwards") << 255 << 255 << 0 << QPoint(630, 3000);
    // Red 204 gives i = 1, so y = 1200 + 2400 = 3600, the first row of the second block.
    QTest::newRow("second block") << 204 << 255 << 255 << QPoint(630, 3600);
    QTest::newRow("bottom right is black") << 0 << 0 << 0 << QPoint(9180, 15000);
    QTest::newRow("inside") << 153 << 102 << 51 << QPoint(5760, 7440);
}

void PaletteTest::swatch()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QPoint, origin);
    // The helper is checked against the table first, because the journal index used below comes
    // from the same formula.
    QCOMPARE(swatchOrigin(red, green, blue), origin);

    PageDevice dev;
    useJournalledImages(dev);
    printPalette(dev, true);
    const std::vector<DrawOp> ops = swatchOps(dev, red, green, blue);
    const double x = origin.x(), y = origin.y();

    // Outline 450 x 300: top, right, bottom, left, in black.
    const QLineF outline[] = {{x, y, x + 450, y},
                              {x + 450, y, x + 450, y + 300},
                              {x + 450, y + 300, x, y + 300},
                              {x, y + 300, x, y}};
    for (int n = 0; n < 4; ++n) {
        QCOMPARE(ops[n].kind, DrawOp::Kind::Line);
        QCOMPARE(QLineF(ops[n].x1, ops[n].y1, ops[n].x2, ops[n].y2), outline[n]);
        QCOMPARE(ops[n].color, QColor(0, 0, 0));
    }
    // The fill: one line per twip from y + 30 to y + 270, 390 wide, in the colour.
    for (int n = 0; n < 241; ++n) {
        const DrawOp &fill = ops[4 + n];
        QCOMPARE(fill.kind, DrawOp::Kind::Line);
        // Worked: 270 - 30 + 1 = 241 lines, from y + 30 to y + 270 inclusive, each running from x
        // + 30 to x + 420.
        QCOMPARE(QLineF(fill.x1, fill.y1, fill.x2, fill.y2),
                 QLineF(x + 30, y + 30 + n, x + 420, y + 30 + n));
        QCOMPARE(fill.color, QColor(red, green, blue));
    }
    // The label beside it, in 8-point bold Arial.
    const DrawOp &label = ops.back();
    QCOMPARE(label.kind, DrawOp::Kind::Text);
    // The label sits 90 twips right of the outline's right side, at x + 540.
    QCOMPARE(QPointF(label.x1, label.y1), QPointF(x + 540, y + 60));
    QCOMPARE(label.text, HexKleur(red, green, blue));
    QCOMPARE(label.color, QColor(30, 30, 30));
    QCOMPARE(label.fontSize, 8.0);
    QVERIFY(label.fontBold);
    QCOMPARE(label.fontName, QStringLiteral("Arial"));
}

void PaletteTest::labels_data()
{
    QTest::addColumn<bool>("hexadecimaal");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("label");
    QTest::newRow("FFFF00") << true << 255 << 255 << 0 << "FFFF00";
    QTest::newRow("000033") << true << 0 << 0 << 51 << "000033";
    QTest::newRow("0,0,0") << false << 0 << 0 << 0 << "0,0,0";
    QTest::newRow("153,102,51") << false << 153 << 102 << 51 << "153,102,51";
    QTest::newRow("255,255,255") << false << 255 << 255 << 255 << "255,255,255";
}

void PaletteTest::labels()
{
    QFETCH(bool, hexadecimaal);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, label);

    PageDevice dev;
    useJournalledImages(dev);
    printPalette(dev, hexadecimaal);
    QCOMPARE(swatchOps(dev, red, green, blue).back().text, label);
}

// The check box starts checked as "Heximaal", names its state after each
// click, shows only for option 30, and its state at OK decides every label.
void PaletteTest::hexDecSwitchesCaptionAndNotation()
{
    ScriptedPrompts prompts;
    PageDevice dev;
    useJournalledImages(dev);
    const QString dir = makeTempDir(QStringLiteral("palette"));
    // The window gets this device, so OkKnop_Click prints into its journal and pages.
    Main main(MainOptions{dir, dir, &dev});
    auto *hexDec = main.findChild<QCheckBox *>(QStringLiteral("HexDec"));
    auto *scroll = main.findChild<QScrollBar *>(QStringLiteral("KeuzeScroll"));
    QVERIFY(hexDec && scroll);
    main.show();

    QVERIFY(hexDec->isChecked());
    QCOMPARE(hexDec->text(), QStringLiteral("Heximaal"));
    // Hidden even though the window is shown, until the option scroll bar reaches 30.
    QVERIFY(!hexDec->isVisible());
    scroll->setValue(30);
    QVERIFY(hexDec->isVisible());

    QTest::mouseClick(hexDec, Qt::LeftButton);
    QVERIFY(!hexDec->isChecked());
    QCOMPARE(hexDec->text(), QStringLiteral("Decimaal"));
    QTest::mouseClick(hexDec, Qt::LeftButton);
    QVERIFY(hexDec->isChecked());
    QCOMPARE(hexDec->text(), QStringLiteral("Heximaal"));
    // The third click leaves it unchecked, so OK must print decimal labels.
    QTest::mouseClick(hexDec, Qt::LeftButton);

    main.OkKnop_Click();
    const std::vector<DrawOp> texts = opsOfKind(dev, DrawOp::Kind::Text);
    QCOMPARE(int(texts.size()), 217);
    // texts[0] is the title, so texts[1] is white's label and the last text is black's.
    QCOMPARE(texts[1].text, QStringLiteral("255,255,255"));
    QCOMPARE(texts.back().text, QStringLiteral("0,0,0"));
    QCOMPARE(int(dev.pages().size()), 1);
    // Printing the palette shows no message.
    QVERIFY(prompts.shown().empty());

    scroll->setValue(31);
    QVERIFY(!hexDec->isVisible());
}

void PaletteTest::mergedSwatchesLookTheSame_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("50 dpi") << 50;
    QTest::newRow("150 dpi") << 150;
}

// In a PDF the page device draws each swatch's fill lines as one rectangle;
// the page must look the same, and the journal keeps every line.
void PaletteTest::mergedSwatchesLookTheSame()
{
    QFETCH(int, dpi);
    // The comparison needs both PDFs rendered to images, which only pdftoppm does here.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    QTemporaryDir dir;
    QImage pages[2];
    qint64 sizes[2] = {0, 0};
    size_t journalSizes[2] = {0, 0};
    // Pass 0 draws every fill line and pass 1 lets the device merge them; nothing else differs
    // between the passes.
    for (int merged = 0; merged < 2; ++merged) {
        const QString pdf = dir.filePath(QStringLiteral("palet%1.pdf").arg(merged));
        PageDevice dev;
        dev.usePdfFile(pdf);
        dev.setJournalEnabled(true);
        dev.setMergeLines(merged == 1);
        printPalette(dev, true);
        dev.endDoc();
        journalSizes[merged] = dev.journal().size();
        sizes[merged] = QFileInfo(pdf).size();
        const QString png = dir.filePath(QStringLiteral("palet%1").arg(merged));
        // With -singlefile, pdftoppm writes png + ".png" with no page number, which the load below
        // relies on.
        QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                                   {QStringLiteral("-r"), QString::number(dpi),
                                    QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                    png}),
                 0);
        pages[merged] = QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }
    // Merging changes only the PDF output; the journal still records every fill line.
    QCOMPARE(journalSizes[1], journalSizes[0]);
    // The merged file must be less than a quarter of the size of the line-by-line one.
    QVERIFY2(sizes[1] * 4 < sizes[0], qPrintable(QStringLiteral("%1 against %2 bytes")
                                                     .arg(sizes[1]).arg(sizes[0])));
    QCOMPARE(pages[1].size(), pages[0].size());
    // A hairline covers a whole pixel where a fill covers part of one: pixels
    // may differ only on the rim of a swatch's coloured area.
    const double scale = dpi / 1440.0, rim = 1.5;
    // A pixel is on a rim when its centre lies inside some swatch's fill grown by rim but outside
    // that fill shrunk by rim. The origins come from the same formula as swatchOrigin.
    auto onARim = [&](int px, int py) {
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                for (int k = 0; k < 6; ++k) {
                    const int x = 630 + 1710 * k, y = 1200 + 2400 * i + 360 * j;
                    const QRectF fill(QPointF((x + 30) * scale, (y + 30) * scale),
                                      QPointF((x + 420) * scale, (y + 270) * scale));
                    const QPointF centre(px + 0.5, py + 0.5);
                    if (fill.adjusted(-rim, -rim, rim, rim).contains(centre)
                        && !fill.adjusted(rim, rim, -rim, -rim).contains(centre))
                        return true;
                }
        return false;
    };
    int differing = 0;
    for (int y = 0; y < pages[0].height(); ++y) {
        // After conversion to Format_RGB32 each pixel is one 32-bit QRgb, so a scan line can be
        // read as an array of them.
        const auto *a = reinterpret_cast<const QRgb *>(pages[0].constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(pages[1].constScanLine(y));
        for (int x = 0; x < pages[0].width(); ++x) {
            if (a[x] == b[x])
                continue;
            ++differing;
            QVERIFY2(onARim(x, y), qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
        }
    }
    // Beyond lying on rims, differing pixels must stay under 5% of the page.
    QVERIFY(differing * 20 < pages[0].width() * pages[0].height());
}

QTEST_MAIN(PaletteTest)
#include "tst_palette.moc"
