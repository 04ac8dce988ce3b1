#pragma once

#include <QString>

namespace vello {

class PageDevice;

// A colour as six uppercase hexadecimal digits, red first:
// (255, 204, 0) gives "FFCC00", (0, 51, 102) gives "003366".
QString HexKleur(int red, int green, int blue);

// Option 30: the 216 web colours, each swatch labelled with its value in
// hexadecimal or in decimal notation.
void printPalette(PageDevice &dev, bool hexadecimaal);

} // namespace vello
