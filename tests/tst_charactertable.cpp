// Option 31: the character table from 32 to 255 in the Windows-1252 code page.
#include "layouts/charts/charactertable.h"
#include "output/pagedevice.h"
#include "support/fixtures.h"

#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// Each cell: four outline lines, the number, the character.
constexpr int kOpsPerCell = 6;

// Returns the six journal operations of one cell. This assumes codes 32 to 255 and that
// printCharacterTable has filled the journal, since the cell's offset is 6 × (code - 32).
std::vector<DrawOp> cellOps(const PageDevice &dev, int code)
{
    const auto begin = dev.journal().begin() + kOpsPerCell * (code - 32);
    return {begin, begin + kOpsPerCell};
}

} // namespace

class CharacterTableTest : public QObject {
    Q_OBJECT

private slots:
    void cells_data();
    void cells();
    void characters_data();
    void characters();
    void pageEndsWith255();
    void softHyphenPrintsAHyphen();
};

// Each row holds 14 cells, 32 to 45 on the first. Columns are 750 twips apart and rows 900,
// starting at (630, 1020).
void CharacterTableTest::cells_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QPoint>("numberAt");
    QTest::newRow("32 opens the table") << 32 << QPoint(630, 1020);
    QTest::newRow("45 ends the first row") << 45 << QPoint(10380, 1020);
    QTest::newRow("46 starts the second") << 46 << QPoint(630, 1920);
    QTest::newRow("60 starts the third") << 60 << QPoint(630, 2820);
    // Worked numbers for 128: 128 - 32 = 96, 96 % 14 = 12 columns and 96 / 14 = 6 rows, which
    // gives (630 + 9000, 1020 + 5400).
    QTest::newRow("128 inside") << 128 << QPoint(630 + 750 * 12, 1020 + 900 * 6);
    // For 255: 223 % 14 = 13 and 223 / 14 = 15, which gives (10380, 14520), the last cell of the
    // sixteenth row.
    QTest::newRow("255 bottom right") << 255 << QPoint(10380, 14520);
}

void CharacterTableTest::cells()
{
    QFETCH(int, code);
    QFETCH(QPoint, numberAt);

    PageDevice dev;
    useJournalledImages(dev);
    printCharacterTable(dev);
    const std::vector<DrawOp> ops = cellOps(dev, code);
    const double x = numberAt.x(), y = numberAt.y();

    // The outline, 540 x 675, from 75 above the number.
    const QLineF outline[] = {{x, y - 75, x + 540, y - 75},
                              {x + 540, y - 75, x + 540, y + 600},
                              {x + 540, y + 600, x, y + 600},
                              {x, y + 600, x, y - 75}};
    // The four sides are drawn clockwise from the top-left corner: top, right, bottom, left. Each
    // is compared with its direction, so a side drawn the other way round fails.
    for (int n = 0; n < 4; ++n) {
        QCOMPARE(ops[n].kind, DrawOp::Kind::Line);
        QCOMPARE(QLineF(ops[n].x1, ops[n].y1, ops[n].x2, ops[n].y2), outline[n]);
        QCOMPARE(ops[n].color, QColor(0, 0, 0));
    }

    // The number in number form, grey, 12-point bold Arial.
    const DrawOp &number = ops[4];
    QCOMPARE(number.kind, DrawOp::Kind::Text);
    // The number has one blank on each side.
    QCOMPARE(number.text, QStringLiteral(" %1 ").arg(code));
    QCOMPARE(QPointF(number.x1, number.y1), QPointF(x, y));
    QCOMPARE(number.color, QColor(90, 90, 90));
    QCOMPARE(number.fontName, QStringLiteral("Arial"));
    QCOMPARE(number.fontSize, 12.0);
    QVERIFY(number.fontBold);

    // The character in green below it.
    const DrawOp &character = ops[5];
    QCOMPARE(character.kind, DrawOp::Kind::Text);
    // The character sits 150 twips right of the number and 270 below it.
    QCOMPARE(QPointF(character.x1, character.y1), QPointF(x + 150, y + 270));
    QCOMPARE(character.color, QColor(0, 200, 0));
    // This is compared with windows1252Character rather than a literal, so a mistake in that
    // function would not show here; the characters test pins it down.
    QCOMPARE(character.text, windows1252Character(code));
}

void CharacterTableTest::characters_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("character");
    QTest::newRow("32 blank") << 32 << " ";
    QTest::newRow("65 A") << 65 << "A";
    QTest::newRow("126 tilde") << 126 << "~";
    // 128 to 159 are where Windows-1252 differs from Latin-1; these rows check printable
    // characters in that range.
    QTest::newRow("128 euro") << 128 << QStringLiteral("€");
    QTest::newRow("130 low quote") << 130 << QStringLiteral("‚");
    QTest::newRow("138 S caron") << 138 << QStringLiteral("Š");
    QTest::newRow("150 en dash") << 150 << QStringLiteral("–");
    QTest::newRow("153 trade mark") << 153 << QStringLiteral("™");
    QTest::newRow("159 Y diaeresis") << 159 << QStringLiteral("Ÿ");
    // 160 must stay the no-break space itself, not be turned into an ordinary blank.
    QTest::newRow("160 no-break space") << 160 << QStringLiteral("\u00A0");
    QTest::newRow("200 E grave") << 200 << QStringLiteral("È");
    QTest::newRow("219 U circumflex") << 219 << QStringLiteral("Û");
    QTest::newRow("255 y diaeresis") << 255 << QStringLiteral("ÿ");
}

void CharacterTableTest::characters()
{
    QFETCH(int, code);
    QFETCH(QString, character);
    QCOMPARE(windows1252Character(code), character);

    PageDevice dev;
    useJournalledImages(dev);
    printCharacterTable(dev);
    // The table's cell text must be the same string the function returns for that code.
    QCOMPARE(cellOps(dev, code)[5].text, character);
}

void CharacterTableTest::pageEndsWith255()
{
    PageDevice dev;
    useJournalledImages(dev);
    printCharacterTable(dev);

    // 224 cells and nothing else: no title, nothing after 255.
    QCOMPARE(int(dev.journal().size()), 224 * kOpsPerCell);
    // The journal begins with the first cell's top line, so nothing such as a title comes before
    // the table.
    QCOMPARE(dev.journal().front().kind, DrawOp::Kind::Line);
    const DrawOp &last = dev.journal().back();
    QCOMPARE(last.text, windows1252Character(255));
    // The last outline ends at (10920, 15120).
    const DrawOp &lastRight = dev.journal()[dev.journal().size() - 5];
    // The operation fifth from the end is the last cell's right side. It ends at the bottom-right
    // corner: 10380 + 540 = 10920 and 14520 + 600 = 15120.
    QCOMPARE(QPointF(lastRight.x2, lastRight.y2), QPointF(10920, 15120));
    // The table fits on one page, so endDoc leaves exactly one page.
    dev.endDoc();
    QCOMPARE(int(dev.pages().size()), 1);
}

// Code 173 is the soft hyphen, which fonts draw only at a line break; its
// cell shows a hyphen that reaches the paper, as 45's does.
void CharacterTableTest::softHyphenPrintsAHyphen()
{
    PageDevice dev;
    // The page is rendered at a resolution where 10 twips make one pixel, which the division by 10
    // below relies on.
    useJournalledImages(dev, 144);
    printCharacterTable(dev);
    // The journal holds a plain hyphen for 173, not the soft hyphen, so the font has something to
    // draw.
    QCOMPARE(cellOps(dev, 173)[5].text, QStringLiteral("-"));
    dev.endDoc();
    const QImage page = dev.pages().at(0);
    // Counts the green pixels in a character box 450 x 330 twips wide, starting 150 right of the
    // cell's number and 270 below it, the same place the cells test checks.
    const auto greenInkOfCell = [&page](int code) {
        // The column and row come from the same 14-per-row grid as the cells test; for 173: 141 %
        // 14 = 1 and 141 / 14 = 10.
        const int x = 630 + 750 * ((code - 32) % 14) + 150;
        const int y = 1020 + 900 * ((code - 32) / 14) + 270;
        int ink = 0;
        // Twips are divided by 10 to give pixels, so the box is 45 x 33 pixels.
        for (int py = y / 10; py < (y + 330) / 10; ++py)
            for (int px = x / 10; px < (x + 450) / 10; ++px) {
                const QColor c = page.pixelColor(px, py);
                ink += c.green() > 120 && c.red() < 120 && c.blue() < 120;
            }
        return ink;
    };
    // 45 must show some ink here, or the comparison below would pass with two empty cells.
    QVERIFY(greenInkOfCell(45) > 0);
    // Equal counts show that both cells draw the same glyph, not just that 173 draws something.
    QCOMPARE(greenInkOfCell(173), greenInkOfCell(45));
}

QTEST_MAIN(CharacterTableTest)
#include "tst_charactertable.moc"
