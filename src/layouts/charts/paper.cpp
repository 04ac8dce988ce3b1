/*
 * Draws ruled or squared paper from a table of line runs. Each run whose option matches gives
 * count lines, step twips apart starting at first, and each line spans from to to, horizontally or
 * vertically. Options 34 and 35 have two crossing runs each, which form a grid; an option not in
 * the table draws nothing.
 */
#include "layouts/charts/paper.h"

#include "output/pagedevice.h"

#include <QColor>

namespace vello {
namespace {

enum class Direction { Horizontal, Vertical };

// A run of equally spaced lines across the page.
struct LineRun {
    int option;
    Direction direction;
    int from, to;      // extent of each line
    int first, step, count;
    QColor color;
};

const QColor kRuled(64, 64, 64);
const QColor kGrid(0, 0, 0);

const LineRun kRuns[] = {
    {32, Direction::Horizontal, 510, 11100, 900, 600, 26, kRuled},
    {33, Direction::Horizontal, 510, 11100, 900, 300, 51, kRuled},
    {34, Direction::Horizontal, 690, 10950, 600, 570, 28, kGrid},
    {34, Direction::Vertical, 600, 15990, 690, 570, 19, kGrid},
    {35, Direction::Horizontal, 690, 10950, 600, 285, 55, kGrid},
    {35, Direction::Vertical, 600, 15990, 690, 285, 37, kGrid},
};

} // namespace

void printPaper(PageDevice &dev, int option)
{
    for (const LineRun &run : kRuns) {
        if (run.option != option)
            continue;
        int p = run.first;
        // For option 32 this gives Y = 900, 1500 and so on up to 900 + 25 × 600 = 15900.
        for (int i = 0; i < run.count; ++i, p += run.step) {
            if (run.direction == Direction::Horizontal)
                dev.line(run.from, p, run.to, p, run.color);
            else
                dev.line(p, run.from, p, run.to, run.color);
        }
    }
}

} // namespace vello
