#pragma once

#include "pictures/picture.h"

#include <QImage>
#include <QSize>

#include <memory>

namespace vello {

class PageDevice;
struct JobInputs;

// Size of the page miniature A4: an A4 page of 129 x 181 pixels.
inline constexpr QSize kPreviewSize{129, 181};

// The resolution at which one device pixel is one miniature pixel.
double miniatureDpi();

// A drawn page turned into the miniature: portrait, scaled to kPreviewSize,
// with a grey outline.
QImage miniatureFromPage(const QImage &page);

// Draws the first page of the option in inputs.state with the job runner and
// example answers, onto a page device of its own. The inputs' device is not
// touched and the state is copied, so the layout cursor stays where it is.
// A null image when the option draws nothing here.
QImage drawMiniature(const JobInputs &inputs);

// Redraws the miniature as the user scrolls: one image page device for all
// redraws, and reduced copies of the loaded pictures so that a large photo is
// not scaled down every time. The natural sizes stay, so the layouts' source
// rectangles are unchanged.
class MiniatureRenderer {
public:
    MiniatureRenderer();
    ~MiniatureRenderer();
    MiniatureRenderer(const MiniatureRenderer &) = delete;
    MiniatureRenderer &operator=(const MiniatureRenderer &) = delete;

    // drawMiniature() with reduced pictures; inputs.dev is not used.
    QImage draw(const JobInputs &inputs);

private:
    struct Reduced {
        qint64 sourceKey = 0;
        Picture picture;
    };
    static const Picture &reduced(Reduced &slot, const Picture &source);
    std::unique_ptr<PageDevice> device_;
    Reduced slot1_;
    Reduced slot6_;
};

} // namespace vello
