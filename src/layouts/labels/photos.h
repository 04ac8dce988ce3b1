#pragma once

#include <QSize>

#include <optional>

namespace vello {

class PageDevice;
class Picture;

// The photo layouts (options 15 to 23): copies of the current picture,
// some framed; option 23 takes its lower photo from the second slot.
void printPhotoLayout(PageDevice &dev, int option, const Picture &picture1,
                      const Picture &picture6);

// The largest rectangle (twips, per axis) the photo layout `option` prints
// its first picture in; none for an option that is not a photo layout.
std::optional<QSize> photoLayoutPlaceTwips(int option);

} // namespace vello
