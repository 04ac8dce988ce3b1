// The puzzle editor of option 39: its window, the grid in its drawing area,
// clicks that shade and clear cells, and the grid it prints.
#include "designers/designerwindows.h"
#include "designers/puzzel.h"
#include "jobs/mainstate.h"
#include "jobs/printjob.h"
#include "layouts/charts/puzzlegrid.h"
#include "output/drawingsurface.h"
#include "output/pagedevice.h"
#include "widgets/imagebutton.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QLabel>
#include <QScrollBar>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// Pixel colours of the editor's drawing area. kShade also marks a printed line as shading in
// printedLines.
const QColor kWhite(255, 255, 255);
const QColor kGridLine(90, 90, 90);
const QColor kShade(180, 180, 180);

// Looks a child widget up by object name and returns null if it is absent. Only windowAndControls
// checks for null; the other callers dereference the result at once.
template <typename W> W *child(QWidget &parent, const char *name)
{
    return parent.findChild<W *>(QString::fromLatin1(name));
}

// A press in the drawing area at a pixel, as the mouse gives it.
void clickArea(Puzzel &editor, int px, int py)
{
    // Sends a left click with no modifiers at a point local to the Picture1 drawing area.
    QTest::mouseClick(child<QWidget>(editor, "Picture1"), Qt::LeftButton, {}, QPoint(px, py));
}

// The pixel inside a cell (1-based) of the editor's 9-pixel grid.
QPoint cellPixel(int row, int column)
{
    // Grid lines lie every 9 pixels, so a cell's interior spans 8 pixels and 4 pixels in lands in
    // its middle. For example, row 2, column 3 gives (22, 13).
    return QPoint(9 * (column - 1) + 4, 9 * (row - 1) + 4);
}

// Printed line operations sorted into grid lines running across, grid lines running down, and grey
// shading.
struct Lines {
    std::vector<DrawOp> horizontal, vertical, shading;
};

// The black grid lines and the grey shading lines of a journal.
Lines printedLines(const std::vector<DrawOp> &journal)
{
    Lines lines;
    for (const DrawOp &op : journal) {
        // Operations other than lines, such as the closing EndDoc, are ignored.
        if (op.kind != DrawOp::Kind::Line)
            continue;
        // Colour is tested first, so a horizontal grey shading line is never counted as a
        // horizontal grid line. Every other line that is not level counts as vertical.
        if (op.color == kShade)
            lines.shading.push_back(op);
        else if (op.y1 == op.y2)
            lines.horizontal.push_back(op);
        else
            lines.vertical.push_back(op);
    }
    return lines;
}

// The grey squares a journal draws, each from its 421 one-twip lines.
std::vector<QRect> shadedSquares(const std::vector<DrawOp> &shading)
{
    // Groups each run of consecutive shading lines that share x1 and whose y1 rises by one, and
    // turns the run into one square from the first line's start to the last line's end. For a cell
    // at (1, 1), lines from y 615 to 1035 give QRect(615,615)-(1035,1035). Any line in a run that
    // is not level, or that has a different x range, empties the whole result so that the
    // comparison fails.
    std::vector<QRect> squares;
    for (size_t i = 0; i < shading.size();) {
        const DrawOp &first = shading[i];
        size_t j = i;
        // Cells one above another stay apart, because the 30-twip grid-line gap breaks the run of
        // y values rising by one.
        while (j + 1 < shading.size() && shading[j + 1].y1 == shading[j].y1 + 1
            && shading[j + 1].x1 == first.x1)
            ++j;
        const DrawOp &last = shading[j];
        for (size_t k = i; k <= j; ++k)
            if (shading[k].x1 != first.x1 || shading[k].x2 != first.x2
                || shading[k].y2 != shading[k].y1)
                return {};
        squares.push_back(
            QRect(QPoint(int(first.x1), int(first.y1)), QPoint(int(last.x2), int(last.y1))));
        i = j + 1;
    }
    return squares;
}

} // namespace

// Qt Test cases for the option 39 puzzle editor: its layout, the grid it draws and edits, and the
// grid it prints.
class PuzzelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void windowAndControls();
    void captionsFollowTheScrollBars();
    void emptyGridInTheDrawingArea_data();
    void emptyGridInTheDrawingArea();
    void clicksShadeAndClearCells();
    void clickOnAGridLineChangesNothing();
    void scrollingDiscardsTheShading();

    void printedGridSize_data();
    void printedGridSize();
    void shadedCellsPrintAsGreySquares();
    void oneShadedCellOfANonSquareGrid_data();
    void oneShadedCellOfANonSquareGrid();
    void printingTwicePrintsTheSameGrid();
    void freeAreaOutsideTheGridDoesNotPrint();

    void optionOpensTheEditorWithoutAPicture();

    void keysOnTheColumnBar_data();
    void keysOnTheColumnBar();
    void cellsShadedFromTheKeyboard();
};

void PuzzelTest::initTestCase()
{
    // Runs once, before the first test function.
    useDesignerWindows();
}

void PuzzelTest::windowAndControls()
{
    PageDevice dev;
    Puzzel editor(dev);
    QCOMPARE(editor.objectName(), QStringLiteral("Puzzel"));
    // The opening caption has a hyphen; captionsFollowTheScrollBars shows that later captions lack
    // it.
    QCOMPARE(editor.windowTitle(), QStringLiteral(" Puzzel-Layout / 10 x 10"));
    // Offscreen there is no frame, so the inside has the whole outer size;
    // tests/wm checks it under a window manager.
    QCOMPARE(editor.size(), QSize(3765 / 15, 5550 / 15));
    // Expected geometries in twips, converted at 15 twips per pixel with integer division. For
    // example, Frame1 at (60, -30) with size 3570 × 5160 becomes (4, -2) with size 238 × 344.
    struct Row {
        const char *name;
        QRect twips;
    };
    const Row rows[] = {
        { "Frame1", { 60, -30, 3570, 5160 } },
        { "Label1", { 150, 240, 2745, 3270 } },
        { "Label2", { 3060, 240, 315, 3270 } },
        { "Vscroll", { 3090, 270, 255, 3225 } },
        { "Label4", { 150, 3630, 2760, 315 } },
        { "HScroll", { 180, 3660, 2700, 255 } },
        { "Label3", { 180, 4050, 2445, 1065 } },
        { "OkKnop", { 2820, 4050, 600, 450 } },
        { "ExitKnop", { 2820, 4590, 600, 450 } },
    };
    for (const Row &row : rows) {
        auto *w = child<QWidget>(editor, row.name);
        QVERIFY2(w, row.name);
        const QRect &t = row.twips;
        QCOMPARE(w->geometry(), QRect(t.x() / 15, t.y() / 15, t.width() / 15, t.height() / 15));
    }
    // The drawing area holds the largest grid: lines up to x 2565 and y 3105.
    auto *area = child<QWidget>(editor, "Picture1");
    QCOMPARE(area->pos(), QPoint(16, 22));
    // The area must be wider than 171 and taller than 207 pixels, which are 2565 / 15 and 3105 /
    // 15.
    QVERIFY(area->width() > 2565 / 15 && area->height() > 3105 / 15);

    auto *h = child<QScrollBar>(editor, "HScroll");
    auto *v = child<QScrollBar>(editor, "Vscroll");
    QCOMPARE(h->orientation(), Qt::Horizontal);
    QCOMPARE(v->orientation(), Qt::Vertical);
    // Nine is added to each value, so the bars cover 10 to 19 columns and 10 to 23 rows.
    QCOMPARE(QPoint(h->minimum(), h->maximum()), QPoint(1, 10));
    QCOMPARE(QPoint(v->minimum(), v->maximum()), QPoint(1, 14));
    QCOMPARE(h->value(), 1);
    QCOMPARE(v->value(), 1);
    auto *label3 = child<QLabel>(editor, "Label3");
    QCOMPARE(label3->text(),
        QStringLiteral("Kies d.m.v. de twee scrollbalken een layout, klik dan in de vakjes om "
                       "die te vullen of ongedaan te maken en druk tenslotte op de Ok knop "
                       "om het printen te starten."));
    // rgb() leaves out alpha, so only the colour itself is compared.
    QCOMPARE(label3->palette().color(QPalette::WindowText).rgb(), QColor(64, 64, 64).rgb());
    QCOMPARE(child<QLabel>(editor, "Label1")->palette().color(QPalette::Window).rgb(),
        QColor(224, 224, 224).rgb());
    // The OK button must show an image and not only text.
    QVERIFY(!child<ImageButton>(editor, "OkKnop")->pixmap().isNull());
}

void PuzzelTest::captionsFollowTheScrollBars()
{
    PageDevice dev;
    Puzzel editor(dev);
    // HScroll set to 4 gives 13 columns, and the caption names columns first and rows second.
    child<QScrollBar>(editor, "HScroll")->setValue(4);
    // Later captions have no hyphen.
    QCOMPARE(editor.windowTitle(), QStringLiteral(" Puzzel Layout / 13 x 10"));
    child<QScrollBar>(editor, "Vscroll")->setValue(14);
    QCOMPARE(editor.windowTitle(), QStringLiteral(" Puzzel Layout / 13 x 23"));
    child<QScrollBar>(editor, "HScroll")->setValue(1);
    // Returning both bars to 1 restores 10 × 10, but the hyphen does not come back.
    child<QScrollBar>(editor, "Vscroll")->setValue(1);
    QCOMPARE(editor.windowTitle(), QStringLiteral(" Puzzel Layout / 10 x 10"));
}

void PuzzelTest::emptyGridInTheDrawingArea_data()
{
    // Scroll values; the grid is h + 9 columns by v + 9 rows.
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("v");
    QTest::newRow("10 x 10") << 1 << 1;
    QTest::newRow("19 x 23") << 10 << 14;
    QTest::newRow("12 x 20") << 3 << 11;
}

void PuzzelTest::emptyGridInTheDrawingArea()
{
    QFETCH(int, h);
    QFETCH(int, v);
    PageDevice dev;
    Puzzel editor(dev);
    child<QScrollBar>(editor, "HScroll")->setValue(h);
    child<QScrollBar>(editor, "Vscroll")->setValue(v);
    const DrawingSurface &area = editor.drawingArea();
    // For h 3 and v 11 there are 12 columns and 20 rows. Vertical lines stand at x 0 to 108 and
    // reach y 181; horizontal lines lie at y 0 to 180 and reach x 109.
    const int columns = h + 9, rows = v + 9;
    // Lines every 9 pixels, each reaching one pixel past the last line across it.
    for (int y = 0; y < area.size().height(); ++y) {
        for (int x = 0; x < area.size().width(); ++x) {
            const bool onVertical = x % 9 == 0 && x <= 9 * columns && y <= 9 * rows + 1;
            const bool onHorizontal = y % 9 == 0 && y <= 9 * rows && x <= 9 * columns + 1;
            const QColor expected = onVertical || onHorizontal ? kGridLine : kWhite;
            // Stops at the first wrong pixel and names it, instead of reporting one failure per
            // pixel.
            if (area.point(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
    }
}

void PuzzelTest::clicksShadeAndClearCells()
{
    PageDevice dev;
    Puzzel editor(dev);
    editor.show();
    const DrawingSurface &area = editor.drawingArea();
    // Lines at 9, 18 and 27 put x 14 in column 2 (pixels 10 to 17) and y 23 in row 3 (pixels 19 to
    // 26).
    clickArea(editor, 14, 23); // row 3, column 2
    for (int y = 19; y <= 26; ++y)
        for (int x = 10; x <= 17; ++x)
            QCOMPARE(area.point(x, y), kShade);
    // The lines on both sides of the cell keep their colour; only the interior is shaded.
    QCOMPARE(area.point(9, 23), kGridLine);
    QCOMPARE(area.point(18, 23), kGridLine);
    QCOMPARE(area.point(14, 28), kWhite); // the cell below
    // sampledGrid takes 1-based row and column, in that order.
    QVERIFY(editor.sampledGrid().isShaded(3, 2));

    // Any button; a second press anywhere in the cell clears it.
    QTest::mouseClick(child<QWidget>(editor, "Picture1"), Qt::RightButton, {}, QPoint(11, 25));
    QCOMPARE(area.point(14, 23), kWhite);
    QVERIFY(!editor.sampledGrid().isShaded(3, 2));
}

void PuzzelTest::clickOnAGridLineChangesNothing()
{
    PageDevice dev;
    Puzzel editor(dev);
    editor.show();
    // Shades cell (1, 1) first, so the image being compared is not blank.
    clickArea(editor, 4, 4);
    const QImage before = editor.drawingArea().image();
    // x 9 lies on the line between columns 1 and 2, and y 18 lies on the line between rows 2 and
    // 3.
    clickArea(editor, 9, 13); // a vertical line
    clickArea(editor, 40, 18); // a horizontal line
    QCOMPARE(editor.drawingArea().image(), before);
}

void PuzzelTest::scrollingDiscardsTheShading()
{
    PageDevice dev;
    Puzzel editor(dev);
    editor.show();
    clickArea(editor, 4, 4);
    QVERIFY(editor.sampledGrid().isShaded(1, 1));
    // Setting Vscroll to 2 gives 11 rows, and the shade from before is gone from both the pixels
    // and the sampled grid.
    child<QScrollBar>(editor, "Vscroll")->setValue(2);
    QCOMPARE(editor.drawingArea().point(4, 4), kWhite);
    const PuzzleGrid grid = editor.sampledGrid();
    QCOMPARE(grid.rows, 11);
    QVERIFY(std::none_of(grid.shaded.begin(), grid.shaded.end(), [](bool b) { return b; }));
}

void PuzzelTest::printedGridSize_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    // Edges in twips, from 600 plus 450 per cell: 10 cells end at 5100, 19 columns at 9150, 23
    // rows at 10950, and 15 × 11 at 7350 by 5550.
    QTest::newRow("minimum 10 x 10") << 1 << 1 << 5100 << 5100;
    QTest::newRow("maximum 19 x 23") << 10 << 14 << 9150 << 10950;
    QTest::newRow("15 x 11") << 6 << 2 << 7350 << 5550;
}

void PuzzelTest::printedGridSize()
{
    QFETCH(int, h);
    QFETCH(int, v);
    QFETCH(int, right);
    QFETCH(int, bottom);
    PageDevice dev;
    useJournalledImages(dev);
    // Landscape is set beforehand, so that the orientation check below has something to override.
    dev.setOrientation(2);
    Puzzel editor(dev);
    child<QScrollBar>(editor, "HScroll")->setValue(h);
    child<QScrollBar>(editor, "Vscroll")->setValue(v);
    QTest::mouseClick(child<ImageButton>(editor, "OkKnop"), Qt::LeftButton);

    const Lines lines = printedLines(dev.journal());
    // A grid has one more line than it has rows or columns: v + 9 rows take v + 10 lines across.
    QCOMPARE(int(lines.horizontal.size()), v + 10);
    QCOMPARE(int(lines.vertical.size()), h + 10);
    QVERIFY(lines.shading.empty());
    for (size_t i = 0; i < lines.horizontal.size(); ++i) {
        const DrawOp &op = lines.horizontal[i];
        // Line i across lies at y 600 + 450 i and runs from x 600 to the right edge.
        QCOMPARE(
            QLineF(op.x1, op.y1, op.x2, op.y2), QLineF(600, 600 + 450 * i, right, 600 + 450 * i));
        QCOMPARE(op.color, QColor(0, 0, 0));
        QCOMPARE(op.orientation, 1); // portrait, whatever came before
    }
    for (size_t j = 0; j < lines.vertical.size(); ++j) {
        const DrawOp &op = lines.vertical[j];
        QCOMPARE(
            QLineF(op.x1, op.y1, op.x2, op.y2), QLineF(600 + 450 * j, 600, 600 + 450 * j, bottom));
    }
    // The journal ends with EndDoc, and one page is kept.
    QCOMPARE(dev.journal().back().kind, DrawOp::Kind::EndDoc);
    QCOMPARE(int(dev.pages().size()), 1);
}

void PuzzelTest::shadedCellsPrintAsGreySquares()
{
    PageDevice dev;
    useJournalledImages(dev);
    Puzzel editor(dev);
    editor.show();
    // Row 1 is sampled at x 75, 210, ...; later rows at 60, 195, ...: every
    // cell of the grid, the last column included, is read.
    const QPoint cells[] = { { 1, 1 }, { 1, 2 }, { 2, 3 }, { 10, 10 } };
    for (const QPoint &c : cells) {
        const QPoint p = cellPixel(c.x(), c.y());
        clickArea(editor, p.x(), p.y());
    }
    QTest::mouseClick(child<ImageButton>(editor, "OkKnop"), Qt::LeftButton);

    const std::vector<QRect> squares = shadedSquares(printedLines(dev.journal()).shading);
    // A cell at row r, column c prints from 615 + 450 (c - 1) across and 615 + 450 (r - 1) down,
    // 420 twips wide. The 15-twip margins keep the shading off the grid lines; (10, 10) gives 4665
    // to 5085.
    const std::vector<QRect> expected = {
        QRect(QPoint(615, 615), QPoint(1035, 1035)),
        QRect(QPoint(1065, 615), QPoint(1485, 1035)),
        QRect(QPoint(1515, 1065), QPoint(1935, 1485)),
        QRect(QPoint(4665, 4665), QPoint(5085, 5085)),
    };
    QCOMPARE(squares, expected);

    // On the page: solid light grey inside the square, the black lines around.
    const QImage page = dev.pages().front();
    // Converts twips to page pixels at 72 per inch. Twip 800 maps to pixel 40, inside cell (1, 1);
    // x 1700 falls in column 3 of row 1, which was not clicked.
    const double s = 72 / 1440.0;
    QCOMPARE(page.pixelColor(int(800 * s), int(800 * s)), kShade);
    QCOMPARE(page.pixelColor(int(1700 * s), int(800 * s)), kWhite);
}

void PuzzelTest::oneShadedCellOfANonSquareGrid_data()
{
    QTest::addColumn<int>("h"); // columns = 9 + h
    QTest::addColumn<int>("v"); // rows = 9 + v
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // A grid of more columns than rows, and of more rows than columns: a
    // cell counted with the other side's length lands elsewhere.
    QTest::newRow("13 x 10, row 2 column 12") << 4 << 1 << 2 << 12;
    QTest::newRow("13 x 10, last cell") << 4 << 1 << 10 << 13;
    QTest::newRow("10 x 13, row 12 column 2") << 1 << 4 << 12 << 2;
}

void PuzzelTest::oneShadedCellOfANonSquareGrid()
{
    QFETCH(int, h);
    QFETCH(int, v);
    QFETCH(int, row);
    QFETCH(int, column);
    PageDevice dev;
    useJournalledImages(dev);
    Puzzel editor(dev);
    editor.show();
    child<QScrollBar>(editor, "HScroll")->setValue(h);
    child<QScrollBar>(editor, "Vscroll")->setValue(v);
    const QPoint p = cellPixel(row, column);
    clickArea(editor, p.x(), p.y());
    QTest::mouseClick(child<ImageButton>(editor, "OkKnop"), Qt::LeftButton);

    const Lines lines = printedLines(dev.journal());
    QCOMPARE(int(lines.horizontal.size()), 9 + v + 1);
    QCOMPARE(int(lines.vertical.size()), 9 + h + 1);
    // For row 2, column 12: left = 615 + 450 × 11 = 5565 and top = 615 + 450 = 1065, so the square
    // ends at (5985, 1485).
    const int left = 600 + 15 + 450 * (column - 1);
    const int top = 600 + 15 + 450 * (row - 1);
    const std::vector<QRect> expected = { QRect(QPoint(left, top), QPoint(left + 420, top + 420)) };
    QCOMPARE(shadedSquares(lines.shading), expected);
}

void PuzzelTest::printingTwicePrintsTheSameGrid()
{
    PageDevice dev;
    useJournalledImages(dev);
    Puzzel editor(dev);
    editor.show();
    // Shades three cells, keeps a copy of the design, prints, clears the journal and prints again.
    for (const QPoint &c : { QPoint(1, 1), QPoint(5, 7), QPoint(10, 10) }) {
        const QPoint p = cellPixel(c.x(), c.y());
        clickArea(editor, p.x(), p.y());
    }
    const QImage design = editor.drawingArea().image();
    auto *ok = child<ImageButton>(editor, "OkKnop");
    QTest::mouseClick(ok, Qt::LeftButton);
    const std::vector<DrawOp> first = dev.journal();
    dev.clearJournal();
    QTest::mouseClick(ok, Qt::LeftButton);
    const std::vector<DrawOp> second = dev.journal();

    // Reading the design for print leaves it as the user made it.
    QCOMPARE(editor.drawingArea().image(), design);
    // The second print still finds all three shaded cells.
    QCOMPARE(shadedSquares(printedLines(second).shading).size(), size_t(3));
    // The two journals must agree operation by operation in kind, endpoints and colour, and the
    // two page images must be equal.
    QCOMPARE(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        QCOMPARE(second[i].kind, first[i].kind);
        QCOMPARE(QLineF(second[i].x1, second[i].y1, second[i].x2, second[i].y2),
            QLineF(first[i].x1, first[i].y1, first[i].x2, first[i].y2));
        QCOMPARE(second[i].color, first[i].color);
    }
    QCOMPARE(int(dev.pages().size()), 2);
    QCOMPARE(dev.pages()[0], dev.pages()[1]);
}

void PuzzelTest::freeAreaOutsideTheGridDoesNotPrint()
{
    PageDevice dev;
    useJournalledImages(dev);
    Puzzel editor(dev);
    editor.show();
    // (150, 150) lies beyond the 10 × 10 grid, whose lines stop at pixel 90 across and 91 down.
    clickArea(editor, 150, 150); // right of and below the 10 x 10 grid
    QCOMPARE(editor.drawingArea().point(150, 150), kShade);
    // (95, 4) is shaded by the same click, so the area outside the grid fills as one region, while
    // cell (1, 1) stays white.
    QCOMPARE(editor.drawingArea().point(95, 4), kShade); // the free area is one region
    QCOMPARE(editor.drawingArea().point(4, 4), kWhite);
    QTest::mouseClick(child<ImageButton>(editor, "OkKnop"), Qt::LeftButton);
    // Nothing outside the grid prints as shading.
    QVERIFY(printedLines(dev.journal()).shading.empty());
}

void PuzzelTest::optionOpensTheEditorWithoutAPicture()
{
    ScriptedPrompts prompts;
    // The queued callback receives the dialog that the job opens. It prints once, checks that the
    // editor is still open, then leaves with Exit.
    prompts.queueDialog([](QDialog &dialog) {
        QCOMPARE(dialog.objectName(), QStringLiteral("Puzzel"));
        QTest::mouseClick(child<ImageButton>(dialog, "OkKnop"), Qt::LeftButton);
        QVERIFY(dialog.isVisible()); // the editor stays open after printing
        QTest::mouseClick(child<ImageButton>(dialog, "ExitKnop"), Qt::LeftButton);
    });
    PageDevice dev;
    useJournalledImages(dev);
    MainState state;
    state.optie = 39;
    DrawingSurface bar(QSize(127, 13), QColor(224, 224, 224));
    JobInputs inputs { dev, state };
    runPrintJob(inputs, nullptr, bar);
    QVERIFY(prompts.messages().empty());
    QCOMPARE(int(prompts.shown().size()), 1);
    // The default 10 × 10 grid prints 11 lines across and makes one page, with no error prompt.
    QCOMPARE(int(printedLines(dev.journal()).horizontal.size()), 11);
    QCOMPARE(int(dev.pages().size()), 1);
    // The editor prints without the frame's progress bar.
    QCOMPARE(bar.image().pixelColor(5, 5), QColor(224, 224, 224));
}

void PuzzelTest::keysOnTheColumnBar_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("columns");
    // Right and Up make the grid larger, Left and Down smaller.
    QTest::newRow("right") << 5 << int(Qt::Key_Right) << 15;
    QTest::newRow("up") << 5 << int(Qt::Key_Up) << 15;
    QTest::newRow("left") << 5 << int(Qt::Key_Left) << 13;
    QTest::newRow("down") << 5 << int(Qt::Key_Down) << 13;
    QTest::newRow("right at 19 stays") << 10 << int(Qt::Key_Right) << 19;
    QTest::newRow("left at 10 stays") << 1 << int(Qt::Key_Left) << 10;
    QTest::newRow("page up") << 5 << int(Qt::Key_PageUp) << 15;
    QTest::newRow("page down") << 5 << int(Qt::Key_PageDown) << 13;
}

void PuzzelTest::keysOnTheColumnBar()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, columns);
    PageDevice dev;
    Puzzel editor(dev);
    auto *h = child<QScrollBar>(editor, "HScroll");
    h->setValue(from);
    QTest::keyClick(h, Qt::Key(key));
    QCOMPARE(editor.sampledGrid().columns, columns);
    // The caption is checked only when the value moved; at value 1 the unchanged opening caption,
    // with its hyphen, may still show.
    if (columns != from + 9)
        QCOMPARE(editor.windowTitle(), QStringLiteral(" Puzzel Layout / %1 x 10").arg(columns));
}

void PuzzelTest::cellsShadedFromTheKeyboard()
{
    PageDevice dev;
    Puzzel editor(dev);
    editor.show();
    // The window must be active and the area focused before key clicks reach it; the area accepts
    // focus from both Tab and click.
    QApplication::setActiveWindow(&editor);
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto *area = child<QWidget>(editor, "Picture1");
    QCOMPARE(area->focusPolicy(), Qt::StrongFocus);
    area->setFocus(Qt::TabFocusReason);
    // The cursor starts in the top-left cell; Space shades it, the arrows move.
    QTest::keyClick(area, Qt::Key_Space);
    // Two steps right and one down move the cursor from (1, 1) to (2, 3); fifteen more steps right
    // stop at column 10.
    QTest::keyClick(area, Qt::Key_Right);
    QTest::keyClick(area, Qt::Key_Right);
    QTest::keyClick(area, Qt::Key_Down);
    QTest::keyClick(area, Qt::Key_Space);
    // Past the grid's last column (10) the cursor stops.
    for (int i = 0; i < 15; ++i)
        QTest::keyClick(area, Qt::Key_Right);
    QTest::keyClick(area, Qt::Key_Space);
    const DrawingSurface &surface = editor.drawingArea();
    const auto shaded = [&](int row, int column) {
        const QPoint at = cellPixel(row, column);
        return surface.point(at.x(), at.y()) == kShade;
    };
    QVERIFY(shaded(1, 1));
    QVERIFY(shaded(2, 3));
    QVERIFY(shaded(2, 10));
    QVERIFY(!shaded(2, 11));
    QVERIFY(!shaded(1, 2));
    // Space again clears the cell, as a second click does.
    QTest::keyClick(area, Qt::Key_Space);
    QVERIFY(!shaded(2, 10));
    // The cursor shows on screen only, never in the pixels that print.
    QVERIFY(area->hasFocus());
    // The on-screen grab must differ from the surface that prints, because only the screen shows
    // the cursor; the surface is converted to the grab's format so that only the pixels are
    // compared.
    QVERIFY(area->grab().toImage() != surface.image().convertToFormat(area->grab().toImage().format()));
    const PuzzleGrid grid = editor.sampledGrid();
    // After the last Space clears (2, 10), the sampled grid holds only (1, 1) and (2, 3).
    QCOMPARE(std::count(grid.shaded.begin(), grid.shaded.end(), true), 2);
}

// QTEST_MAIN supplies main(), creates the application object and runs each private slot in
// declaration order.
QTEST_MAIN(PuzzelTest)
#include "tst_puzzel.moc"
