#include "layouts/charts/staves.h"

#include "output/pagedevice.h"

#include <QColor>

namespace vello {
namespace {

constexpr int kStaves = 12;
constexpr int kFirstTop = 900;       // top line of the first staff
constexpr int kLineStart = 600;      // the opening bar line
constexpr int kLineEnd = 11000;
constexpr int kLinesPerStaff = 5;
constexpr int kAfterStaff = 450;     // from below the fifth line to the next top line
const QColor kInk(0, 0, 0);

void paintClef(PageDevice &dev, const Picture &clef, const ClefPlacement &at, int top)
{
    dev.paintWholePicture(clef, at.x, top + at.dyTop, at.width, at.height);
}

} // namespace

Picture trebleClef()
{
    static const Picture clef = Picture::fromResource(QStringLiteral(":/artwork/clef_g.png"));
    return clef;
}

Picture bassClef()
{
    static const Picture clef = Picture::fromResource(QStringLiteral(":/artwork/clef_f.png"));
    return clef;
}

void printStaves(PageDevice &dev, int option, const Picture &treble, const Picture &bass)
{
    int y = kFirstTop;
    for (int staff = 1; staff <= kStaves; ++staff) {
        dev.line(kLineStart, y, kLineStart, y + (kLinesPerStaff - 1) * kStaffLineGap, kInk);
        // The lines follow the clef, so they are drawn over it.
        if (option == 37 || (option == 38 && staff % 2 == 1))
            paintClef(dev, treble, kTreblePlacement, y);
        else if (option == 38)
            paintClef(dev, bass, kBassPlacement, y);
        for (int i = 0; i < kLinesPerStaff; ++i, y += kStaffLineGap)
            dev.line(kLineStart, y, kLineEnd, y, kInk);
        y += kAfterStaff;
    }
}

} // namespace vello
