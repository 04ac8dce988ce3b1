#pragma once

#include <QImage>

// Ready-made writable disc label n (1 to 10): a round label with the disc kind
// as its title, boxes for a number and a quantity, and lines to write on;
// white outside the circle. Drawn at print resolution.
QImage drawDiscLabel(int n);
