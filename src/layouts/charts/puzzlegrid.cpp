/*
 * Holds and prints puzzle grids. PuzzleGrid keeps one row-major flag per cell and isShaded reads
 * it with bounds checks. printPuzzleGrid draws the lines and then fills the shaded cells, and
 * printPuzzleDocument wraps that in a job of its own. samplePuzzleGrid builds a 19 × 23 preview
 * whose blocks are mirrored through the centre.
 */
#include "layouts/charts/puzzlegrid.h"

#include "output/pagedevice.h"

namespace vello {
namespace {

const int kOrigin = 600;
const int kPitch = 450;
const int kInset = 15; // the square starts this far inside the cell
const int kSquare = 420;
const QColor kLineColor(0, 0, 0);
const QColor kShade(180, 180, 180);

} // namespace

bool PuzzleGrid::isShaded(int row, int column) const
{
    // Positions out of range, and a flag vector shorter than rows × columns, read as unshaded
    // instead of failing.
    if (row < 1 || row > rows || column < 1 || column > columns)
        return false;
    // Uses a zero-based row-major index: row 2, column 3 of a 19-column grid is 1 × 19 + 2 = 21.
    const size_t index = size_t(row - 1) * size_t(columns) + size_t(column - 1);
    return index < shaded.size() && shaded[index];
}

void printPuzzleGrid(PageDevice &dev, const PuzzleGrid &grid)
{
    const int right = kOrigin + kPitch * grid.columns;
    const int bottom = kOrigin + kPitch * grid.rows;
    // Draws rows + 1 lines so that both outer edges appear; with 10 rows the last line is at 600 +
    // 4500 = 5100.
    for (int i = 0, y = kOrigin; i <= grid.rows; ++i, y += kPitch)
        dev.line(kOrigin, y, right, y, kLineColor);
    for (int j = 0, x = kOrigin; j <= grid.columns; ++j, x += kPitch)
        dev.line(x, kOrigin, x, bottom, kLineColor);

    for (int row = 1; row <= grid.rows; ++row) {
        for (int column = 1; column <= grid.columns; ++column) {
            if (!grid.isShaded(row, column))
                continue;
            // The 15-twip inset plus the 420-twip square ends at 435, which leaves 15 twips before
            // the next grid line at 450.
            const int x = kOrigin + kInset + kPitch * (column - 1);
            const int y = kOrigin + kInset + kPitch * (row - 1);
            // 421 lines a twip apart: a solid square on any printer.
            for (int k = 0; k <= kSquare; ++k)
                dev.line(x, y + k, x + kSquare, y + k, kShade);
        }
    }
}

PuzzleGrid samplePuzzleGrid()
{
    PuzzleGrid grid;
    grid.columns = 19;
    grid.rows = 23;
    grid.shaded.assign(size_t(grid.columns * grid.rows), false);
    // Point-symmetric blocks, as a crossword has them.
    const int blocks[][2] = { { 1, 5 }, { 1, 11 }, { 2, 5 }, { 2, 15 }, { 3, 9 }, { 4, 1 },
        { 4, 2 }, { 4, 13 }, { 5, 7 }, { 5, 17 }, { 6, 4 }, { 6, 10 }, { 7, 14 }, { 8, 6 },
        { 8, 19 }, { 9, 9 }, { 9, 12 }, { 10, 3 }, { 10, 16 }, { 11, 8 }, { 12, 10 } };
    for (const auto &b : blocks) {
        const int r = b[0], c = b[1];
        grid.shaded[size_t((r - 1) * grid.columns + (c - 1))] = true;
        // Mirrors each block through the centre: (1, 5) also shades row 23, column 15.
        grid.shaded[size_t((grid.rows - r) * grid.columns + (grid.columns - c))] = true;
    }
    return grid;
}

void printPuzzleDocument(PageDevice &dev, const PuzzleGrid &grid)
{
    dev.setJobName(QStringLiteral("optie 39"));
    // Resets the drawing state and sets the orientation before drawing; endDoc then closes the job
    // once the grid is drawn.
    dev.resetDrawingState();
    dev.setOrientation(1);
    printPuzzleGrid(dev, grid);
    dev.endDoc();
}

} // namespace vello
