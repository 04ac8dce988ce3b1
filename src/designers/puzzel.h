#pragma once

#include "designers/designerdialog.h"
#include "layouts/charts/puzzlegrid.h"

class QLabel;
class QScrollBar;

namespace vello {

class DrawingSurface;
class ImageButton;
class PageDevice;
class SurfaceView;

// The puzzle editor of option 39: two scroll bars set the grid, clicks shade
// and clear cells, OK prints the grid on the page device. The layout lives in
// the drawing area's pixels only; printing reads it and leaves it as it is.
class Puzzel : public DesignerDialog {
    Q_OBJECT
public:
    // Each grid printed is also added to printed, when given.
    explicit Puzzel(PageDevice &dev, QWidget *parent = nullptr,
                    std::vector<PuzzleGrid> *printed = nullptr);

    void HScroll_Change();
    void Vscroll_Change();
    // A mouse press in the drawing area at (x, y) twips.
    void Picture1_MouseDown(int x, int y);
    void OkKnop_Click() override;

    DrawingSurface &drawingArea();
    // The grid as the drawing area shows it, sampled cell by cell.
    PuzzleGrid sampledGrid() const;

private:
    void TekenRaster(int h, int v);
    void scrollChanged();

    PageDevice &dev_;
    std::vector<PuzzleGrid> *printed_ = nullptr;
    SurfaceView *Picture1 = nullptr;
    QScrollBar *HScroll = nullptr;
    QScrollBar *Vscroll = nullptr;
    ImageButton *OkKnop = nullptr;
};

// Shows the editor modally through prompts(); it prints from its own OK button
// and adds each grid it printed to printed.
void showPuzzel(PageDevice &dev, QWidget *parent, std::vector<PuzzleGrid> &printed);

} // namespace vello
