#pragma once

#include <QImage>

// The explanatory drawing of the E-12 chart: a resistor with four colour
// bands, three band names joined to the value they make, and the tolerance
// colours. 500 x 181 pixels.
QImage drawE12Resistor();
