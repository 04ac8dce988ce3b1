#pragma once

namespace vello {

class PageDevice;

// Ruled paper (options 32, 33) and squared paper (34, 35).
void printPaper(PageDevice &dev, int option);

} // namespace vello
