// Option 40: one 32 x 32 icon enlarged, every pixel as four marks.
#include "layouts/charts/charactertable.h"
#include "layouts/charts/iconenlargement.h"
#include "output/drawingsurface.h"
#include "output/pagedevice.h"
#include "jobs/printjob.h"
#include "pictures/picture.h"
#include "jobs/mainstate.h"
#include "shell/previews.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// Tests IconVergroting, which draws a 32 x 32 icon on a journalled PageDevice as a frame of four
// lines followed by four text marks per pixel. The pixels go row by row from the top, left to
// right within a row, so pixel i, j's marks start at journal index 4 + 4 × (32 j + i), as marksOf
// uses. Any picture that is not exactly 32 x 32 is refused: iconSizeAccepted shows kSizeMessage
// once, IconVergroting draws nothing, and runPrintJob with optie 40 stops before a document opens.
// A preview of option 40 must also show coloured pixels.
const QString kSizeMessage = QStringLiteral("Alleen icons van 32 x 32 pixels");

// A white icon with a few coloured pixels; one pixel left transparent.
Picture testIcon()
{
    // Three corners and one inner pixel each get a different colour and the fourth corner is
    // transparent, so a swapped axis or reversed order would put a colour on the wrong marks.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.setPixelColor(0, 0, QColor(255, 0, 0));
    image.setPixelColor(31, 31, QColor(0, 0, 255));
    image.setPixelColor(5, 7, QColor(0, 128, 0));
    image.setPixelColor(31, 0, QColor(12, 34, 56));
    image.setPixelColor(0, 31, QColor(0, 0, 0, 0));
    // The true here marks the picture as an icon, named test.ico.
    return Picture(image, image.size(), true, QStringLiteral("test.ico"));
}

Picture plainPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::gray);
    return Picture(image);
}

// The four marks of pixel (i, j): after the four frame lines, four per pixel.
std::vector<DrawOp> marksOf(const PageDevice &dev, int i, int j)
{
    // Only meaningful after an IconVergroting that drew the full 4100 operations.
    const auto begin = dev.journal().begin() + 4 + 4 * (32 * j + i);
    return {begin, begin + 4};
}

} // namespace

class IconEnlargementTest : public QObject {
    Q_OBJECT

private slots:
    void frameAndCount();
    void marks_data();
    void marks();
    void marksKeepTheDevicesFont();
    void wrongSizeIsRefused_data();
    void wrongSizeIsRefused();
    void frameRefusals();
    void previewShowsAnIcon();
};

void IconEnlargementTest::frameAndCount()
{
    PageDevice dev;
    useJournalledImages(dev);
    IconVergroting(dev, testIcon());

    // The frame runs from 1890, 4290 to 9690, 12135 twips and is drawn clockwise: top, right,
    // bottom, left.
    const QLineF frame[] = {{1890, 4290, 9690, 4290},
                            {9690, 4290, 9690, 12135},
                            {9690, 12135, 1890, 12135},
                            {1890, 12135, 1890, 4290}};
    for (int n = 0; n < 4; ++n) {
        const DrawOp &op = dev.journal()[size_t(n)];
        QCOMPARE(op.kind, DrawOp::Kind::Line);
        QCOMPARE(QLineF(op.x1, op.y1, op.x2, op.y2), frame[n]);
    }
    // 4 frame lines plus 32 × 32 pixels × 4 marks gives 4100 operations, 4096 of them text.
    QCOMPARE(int(dev.journal().size()), 4 + 32 * 32 * 4);
    QCOMPARE(int(opsOfKind(dev, DrawOp::Kind::Text).size()), 4096);
    // Rows from the top, each from left to right: the very last mark.
    const DrawOp &last = dev.journal().back();
    // Pixel 31, 31 has its cell at 9390, 11790, and its fourth mark is 120 twips right and down
    // from that, at 9510, 11910.
    QCOMPARE(QPointF(last.x1, last.y1), QPointF(9510, 11910));
}

// Each cell starts at 1950 + 240 i, 4350 + 240 j twips: pixel 5, 7 gives 1950 + 1200 = 3150 and
// 4350 + 1680 = 6030. The four marks sit at 120-twip steps inside that cell.
void IconEnlargementTest::marks_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("j");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("red top left") << 0 << 0 << QPoint(1950, 4350) << QColor(255, 0, 0);
    QTest::newRow("top right") << 31 << 0 << QPoint(9390, 4350) << QColor(12, 34, 56);
    QTest::newRow("green inside") << 5 << 7 << QPoint(3150, 6030) << QColor(0, 128, 0);
    QTest::newRow("white") << 6 << 7 << QPoint(3390, 6030) << QColor(255, 255, 255);
    QTest::newRow("transparent reads as white") << 0 << 31 << QPoint(1950, 11790)
                                                << QColor(255, 255, 255);
    QTest::newRow("blue bottom right") << 31 << 31 << QPoint(9390, 11790) << QColor(0, 0, 255);
}

void IconEnlargementTest::marks()
{
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(QPoint, cell);
    QFETCH(QColor, colour);

    PageDevice dev;
    useJournalledImages(dev);
    IconVergroting(dev, testIcon());
    const std::vector<DrawOp> marks = marksOf(dev, i, j);
    const QPointF expected[] = {cell, cell + QPoint(120, 0), cell + QPoint(0, 120),
                                cell + QPoint(120, 120)};
    for (int n = 0; n < 4; ++n) {
        QCOMPARE(marks[n].kind, DrawOp::Kind::Text);
        QCOMPARE(QPointF(marks[n].x1, marks[n].y1), expected[n]);
        QCOMPARE(marks[n].color, colour);
        // Every mark is character 219 of Windows-1252; the check after the loop compares the first
        // mark with the same character written literally.
        QCOMPARE(marks[n].text, windows1252Character(219));
    }
    QCOMPARE(marks[0].text, QStringLiteral("Û"));
}

void IconEnlargementTest::marksKeepTheDevicesFont()
{
    PageDevice dev;
    useJournalledImages(dev);
    // A font already set on the device must reach the first mark unchanged: name, size 14 and
    // bold.
    dev.setFont(QStringLiteral("Arial"), 14, true);
    IconVergroting(dev, testIcon());
    const DrawOp &mark = dev.journal()[4];
    QCOMPARE(mark.fontName, QStringLiteral("Arial"));
    QCOMPARE(mark.fontSize, 14.0);
    QVERIFY(mark.fontBold);
}

void IconEnlargementTest::wrongSizeIsRefused_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("32 x 32") << QSize(32, 32) << true;
    QTest::newRow("16 x 16") << QSize(16, 16) << false;
    QTest::newRow("32 x 48") << QSize(32, 48) << false;
    QTest::newRow("48 x 32") << QSize(48, 32) << false;
    QTest::newRow("300 x 300") << QSize(300, 300) << false;
}

void IconEnlargementTest::wrongSizeIsRefused()
{
    QFETCH(QSize, size);
    QFETCH(bool, accepted);
    ScriptedPrompts prompts;
    const Picture picture = plainPicture(size.width(), size.height());

    // On refusal, iconSizeAccepted shows exactly one message, with this text and a title that
    // starts with a space.
    QCOMPARE(iconSizeAccepted(picture), accepted);
    if (accepted) {
        QVERIFY(prompts.shown().empty());
    } else {
        QCOMPARE(int(prompts.messages().size()), 1);
        QCOMPARE(prompts.messages().front().text, kSizeMessage);
        QCOMPARE(prompts.messages().front().title, QStringLiteral(" Vellomat"));
    }

    // The layout itself never draws a picture of another size.
    PageDevice dev;
    useJournalledImages(dev);
    IconVergroting(dev, picture);
    // The journal is empty for every refused size and filled only for 32 x 32.
    QCOMPARE(dev.journal().empty(), !accepted);
}

// Through the OK frame: no picture gives the icon refusal; a 16 x 16 picture
// gives the size message before any job starts; nothing is printed either way.
void IconEnlargementTest::frameRefusals()
{
    ScriptedPrompts prompts;
    PageDevice dev;
    useJournalledImages(dev);
    MainState state;
    state.optie = 40;
    DrawingSurface bar;
    JobInputs inputs{dev, state};

    // In the first run no picture is loaded, so the job refuses with the print-error title.
    runPrintJob(inputs, nullptr, bar);
    QCOMPARE(int(prompts.messages().size()), 1);
    QCOMPARE(prompts.messages().front().title, kErrorPrintTitle);
    QCOMPARE(prompts.messages().front().text,
             QStringLiteral("Eerst een icon laden\r\nmet de knop Open..."));

    prompts.clear();
    state.picture1 = plainPicture(16, 16);
    state.fotoGeladen = true;
    runPrintJob(inputs, nullptr, bar);
    QCOMPARE(int(prompts.messages().size()), 1);
    QCOMPARE(prompts.messages().front().text, kSizeMessage);
    // No override cursor may be left set after the job stops on the size message.
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // Neither refusal writes to the journal, opens a document or produces a page.
    QVERIFY(dev.journal().empty());
    QVERIFY(!dev.documentOpen());
    QVERIFY(dev.pages().empty());
}

void IconEnlargementTest::previewShowsAnIcon()
{
    ScriptedPrompts prompts;
    const QImage preview = renderPreview(40);
    QVERIFY(!preview.isNull());
    QVERIFY(prompts.shown().empty());
    // Something besides white paper and the grey outline was drawn.
    int coloured = 0;
    // The outermost ring of pixels is skipped. Pixels with qGray below 200 count as drawn, and
    // more than 100 of them must appear.
    for (int y = 1; y < preview.height() - 1; ++y)
        for (int x = 1; x < preview.width() - 1; ++x)
            coloured += qGray(preview.pixel(x, y)) < 200;
    QVERIFY(coloured > 100);
}

QTEST_MAIN(IconEnlargementTest)
#include "tst_iconenlargement.moc"
