#pragma once

#include <vector>

namespace vello {

class PageDevice;

// A puzzle grid: 10 to 19 columns by 10 to 23 rows, and which cells are shaded.
struct PuzzleGrid {
    int columns = 10;
    int rows = 10;
    std::vector<bool> shaded; // row by row; missing cells are empty

    bool isShaded(int row, int column) const; // 1-based, as the editor counts
};

// Option 39: the grid at 450 twips a cell from (600, 600), each shaded cell a
// solid light grey square of 420 x 420 just inside it.
void printPuzzleGrid(PageDevice &dev, const PuzzleGrid &grid);

// The grid as one document of its own, as each OK of the editor prints it.
void printPuzzleDocument(PageDevice &dev, const PuzzleGrid &grid);

// The grid of the option's preview: a crossword-like pattern at full size.
PuzzleGrid samplePuzzleGrid();

} // namespace vello
