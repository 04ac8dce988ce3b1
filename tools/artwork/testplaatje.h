#pragma once

#include <QImage>

// The test picture, 300 x 300 pixels: on any layout it shows whether the
// picture came out stretched (the circle, the grid squares), cut (the border,
// the corner marks) or turned or mirrored (the numbered corners, boven/onder).
QImage drawTestPicture();
