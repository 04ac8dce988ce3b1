#include "layouts/disc/cdlabels.h"

#include "output/helpers.h"
#include "output/pagedevice.h"

#include <QColor>

namespace vello {
namespace {

// Where the picture goes, in twips; an option with two rows prints it twice.
struct Placement {
    int option;
    int x, y, w, h;
};

const Placement kPlacements[] = {
    {1, 2260, 800, 7060, 7060},
    {1, 2260, 8600, 7060, 7060},
    {2, 300, 1050, 7000, 7000},    // the two labels differ in size
    {2, 4310, 8420, 7060, 7060},
    {3, 2280, 1200, 6810, 6810},
    {3, 2280, 8610, 6810, 6810},
    {4, 1400, 2450, 6720, 6720},
    {5, 1350, 2400, 13620, 6810},
    {6, 1530, 830, 8600, 6660},
    {6, 1530, 8930, 8600, 6660},
    {7, 480, 600, 15485, 10325},
};

// The folding inserts and the DVD inlay lie across the sheet.
bool isLandscape(int option) { return option == 4 || option == 5 || option == 7; }

// Option 4: the frames of the front and the inside half, then the inside's
// ruled lines for hand-written text.
struct Frame {
    int x1, y1, x2, y2;
};
const Frame kInsertFrames[] = {
    {1350, 2400, 8160, 9210},
    {8190, 2400, 14970, 9210},
};
constexpr int kRuleLeft = 8700;
constexpr int kRuleRight = 14480;
constexpr int kRuleFirstY = 3000;
constexpr int kRuleStep = 435;
constexpr int kRuleCount = 14;
const QColor kRuleColor(128, 128, 128);

} // namespace

void printCdLabels(PageDevice &dev, int option, const Picture &picture)
{
    if (isLandscape(option))
        dev.setOrientation(2);
    for (const Placement &p : kPlacements)
        if (p.option == option)
            dev.placePicture(picture, p.x, p.y, p.w, p.h);
    if (option != 4)
        return;
    for (const Frame &f : kInsertFrames)
        TekenKader(dev, f.x1, f.y1, f.x2, f.y2);
    int y = kRuleFirstY;
    for (int i = 0; i < kRuleCount; ++i, y += kRuleStep)
        dev.line(kRuleLeft, y, kRuleRight, y, kRuleColor);
}

} // namespace vello
