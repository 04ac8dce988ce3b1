/*
 * Places the picture on up to eight label positions. Each step moves right by kStepX and wraps to
 * a new row once X passes kRowEndX: 990, then 6900, and 12810 wraps, which gives two labels per
 * row.
 */
#include "layouts/charts/diskettes.h"

#include "output/pagedevice.h"

namespace vello {
namespace {

constexpr int kStartX = 990;
constexpr int kStartY = 300;
constexpr int kLabelWidth = 3720;
constexpr int kLabelHeight = 3750;
constexpr int kStepX = 5910;
constexpr int kStepY = 4080;
constexpr int kRowEndX = 12000;
constexpr int kLabels = 8;

} // namespace

void printDiskettes(PageDevice &dev, const Picture &picture, int first)
{
    int x = kStartX;
    int y = kStartY;
    for (int i = 0; i < kLabels; ++i) {
        // Skipped positions still advance X and Y, so printing starts at label `first` in its
        // usual spot.
        if (i + 1 >= first)
            dev.placePicture(picture, x, y, kLabelWidth, kLabelHeight);
        x += kStepX;
        if (x > kRowEndX) {
            x = kStartX;
            y += kStepY;
        }
    }
}

} // namespace vello
