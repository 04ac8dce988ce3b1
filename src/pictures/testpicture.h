#pragma once

#include "pictures/picture.h"

namespace vello {

// The built-in test picture, 300 x 300 pixels: shows on paper whether a
// picture came out stretched, cut or turned.
Picture testPicture();

} // namespace vello
