#pragma once

namespace vello {

class PageDevice;
class Picture;

// Diskette labels (option 47): the picture eight times, two columns of four,
// filled row by row; labels before `first` (1 to 8) are passed without drawing.
void printDiskettes(PageDevice &dev, const Picture &picture, int first = 1);

} // namespace vello
