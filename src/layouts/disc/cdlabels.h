#pragma once

namespace vello {

class PageDevice;
class Picture;

// CD labels and CD/DVD case inlays (options 1 to 7): the whole picture
// stretched into fixed rectangles; option 4 adds the ruled inside half.
void printCdLabels(PageDevice &dev, int option, const Picture &picture);

} // namespace vello
