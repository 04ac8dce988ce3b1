#pragma once

namespace vello {

class PageDevice;
class Picture;

// Diskette labels (option 47): the picture eight times, two columns of four,
// filled row by row.
void printDiskettes(PageDevice &dev, const Picture &picture);

} // namespace vello
