#include "layouts/labels/photos.h"

#include "output/helpers.h"
#include "output/pagedevice.h"

namespace vello {
namespace {

enum class Step { Photo, Frame };
enum class Slot { First, Second };

// One step of a layout, in drawing order. A photo is (x, y, w, h) from the
// given slot; a frame is TekenKader (x1, y1, x2, y2).
struct LayoutStep {
    int option;
    Step step;
    int a, b, c, d;
    Slot slot = Slot::First;
};

constexpr Step P = Step::Photo;
constexpr Step F = Step::Frame;

const LayoutStep kSteps[] = {
    // two copies
    {15, P, 1320, 1800, 9000, 6000},
    {15, P, 1320, 8700, 9000, 6000},
    // two copies, framed
    {16, P, 1320, 1800, 9000, 6000},
    {16, F, 1200, 1680, 10460, 7900},
    {16, P, 1320, 8700, 9000, 6000},
    {16, F, 1200, 8580, 10460, 14800},
    // one framed photo, landscape and portrait
    {17, P, 4200, 3000, 7650, 5450},
    {17, F, 4100, 2900, 11950, 8550},
    {18, P, 3000, 4200, 5450, 7650},
    {18, F, 2900, 4100, 8550, 11950},
    // the full page; the portrait rectangle is not the landscape one turned
    {19, P, 480, 480, 15480, 10480},
    {20, P, 480, 480, 10605, 15525},
    // four postcards (option 27 prints their address sides on the same spots)
    {21, P, 270, 270, 7740, 5300},
    {21, P, 8370, 270, 7740, 5300},
    {21, P, 270, 5900, 7740, 5300},
    {21, P, 8370, 5900, 7740, 5300},
    {22, P, 270, 270, 5300, 7740},
    {22, P, 5880, 270, 5300, 7740},
    {22, P, 270, 8370, 5300, 7740},
    {22, P, 5880, 8370, 5300, 7740},
    // two different photos, framed as option 16
    {23, P, 1320, 1800, 9000, 6000},
    {23, F, 1200, 1680, 10460, 7900},
    {23, P, 1320, 8700, 9000, 6000, Slot::Second},
    {23, F, 1200, 8580, 10460, 14800},
};

bool isLandscape(int option) { return option == 17 || option == 19 || option == 21; }

} // namespace

void printPhotoLayout(PageDevice &dev, int option, const Picture &picture1,
                      const Picture &picture6)
{
    if (isLandscape(option))
        dev.setOrientation(2);
    for (const LayoutStep &s : kSteps) {
        if (s.option != option)
            continue;
        if (s.step == Step::Frame) {
            TekenKader(dev, s.a, s.b, s.c, s.d);
            continue;
        }
        const Picture &picture = s.slot == Slot::Second ? picture6 : picture1;
        dev.placePicture(picture, s.a, s.b, s.c, s.d);
    }
}

std::optional<QSize> photoLayoutPlaceTwips(int option)
{
    std::optional<QSize> largest;
    for (const LayoutStep &s : kSteps) {
        if (s.option != option || s.step != Step::Photo || s.slot != Slot::First)
            continue;
        largest = largest.value_or(QSize()).expandedTo(QSize(s.c, s.d));
    }
    return largest;
}

} // namespace vello
