// Ruled and squared paper: every line where the table puts it.
#include "layouts/charts/paper.h"
#include "output/pagedevice.h"
#include "support/fixtures.h"

#include <QtTest>

using namespace vello;
using namespace vello::test;

// Each row of lines_data describes one paper option, and lines() checks every journalled line
// against that row's count, spacing, extent and colour.
class PaperTest : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
};

void PaperTest::lines_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("horizontal");   // count
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("step");
    QTest::addColumn<QRect>("extent");     // x1, y1 of the first lines; x2, y2 of the last
    QTest::addColumn<QColor>("color");
    QTest::newRow("32 wide ruled") << 32 << 26 << 0 << 600 << QRect(QPoint(510, 900), QPoint(11100, 15900))
                                   << QColor(64, 64, 64);
    QTest::newRow("33 narrow ruled") << 33 << 51 << 0 << 300 << QRect(QPoint(510, 900), QPoint(11100, 15900))
                                     << QColor(64, 64, 64);
    QTest::newRow("34 squares 10 mm") << 34 << 28 << 19 << 570 << QRect(QPoint(690, 600), QPoint(10950, 15990))
                                      << QColor(0, 0, 0);
    QTest::newRow("35 squares 5 mm") << 35 << 55 << 37 << 285 << QRect(QPoint(690, 600), QPoint(10950, 15990))
                                     << QColor(0, 0, 0);
}

void PaperTest::lines()
{
    QFETCH(int, option);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(int, step);
    QFETCH(QRect, extent);
    QFETCH(QColor, color);
    PageDevice dev;
    useJournalledImages(dev);
    // A line that took the device colour instead of setting its own would come out red and fail
    // the colour check.
    dev.setForeColor(Qt::red);   // every line names its own colour
    printPaper(dev, option);
    const auto lines = opsOfKind(dev, DrawOp::Kind::Line);
    QCOMPARE(lines.size(), size_t(horizontal + vertical));
    // The journal holds nothing but these lines, so the paper draws no text, frame or picture.
    QCOMPARE(dev.journal().size(), lines.size());
    // Horizontal lines first, top to bottom, then the vertical ones.
    for (int i = 0; i < horizontal; ++i) {
        const DrawOp &op = lines[size_t(i)];
        QCOMPARE(op.x1, double(extent.left()));
        QCOMPARE(op.x2, double(extent.right()));
        QCOMPARE(op.y1, double(extent.top() + i * step));
        QCOMPARE(op.y2, op.y1);
        QCOMPARE(op.color, color);
    }
    // The last horizontal line must land exactly on the bottom edge, so a count that is one too
    // low or too high fails here.
    QCOMPARE(lines[size_t(horizontal - 1)].y1, double(extent.bottom()));
    for (int i = 0; i < vertical; ++i) {
        const DrawOp &op = lines[size_t(horizontal + i)];
        QCOMPARE(op.x1, double(extent.left() + i * step));
        QCOMPARE(op.x2, op.x1);
        QCOMPARE(op.y1, double(extent.top()));
        QCOMPARE(op.y2, double(extent.bottom()));
        QCOMPARE(op.color, color);
    }
    // Ruled paper has no vertical lines, and then the last line is a horizontal one, so this check
    // is skipped.
    if (vertical)
        QCOMPARE(lines.back().x1, double(extent.right()));
    dev.endDoc();
    // The whole sheet fits on one page.
    QCOMPARE(dev.pages().size(), size_t(1));
}

QTEST_MAIN(PaperTest)
#include "tst_paper.moc"
