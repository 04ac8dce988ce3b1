#pragma once

#include <QtGlobal>

#include <cstdio>

#include <jpeglib.h>

namespace vello {

// Whether libjpeg reads and writes rows laid out as Qt's RGB32 lies in
// memory (B, G, R, X on a little-endian machine), so rows pass without
// conversion: libjpeg-turbo's colour-space extensions can.
#if defined(JCS_EXTENSIONS) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
inline constexpr bool kJpegTakesRgb32 = true;
inline constexpr J_COLOR_SPACE kJpegRgb32Space = JCS_EXT_BGRX;
#else
inline constexpr bool kJpegTakesRgb32 = false;
inline constexpr J_COLOR_SPACE kJpegRgb32Space = JCS_RGB;
#endif

} // namespace vello
