#pragma once

#include <QImage>
#include <QStringView>

namespace vello {

// The pixels of a picture the main window shows as it opens, compiled in
// from the artwork (":/artwork/icon.png"); a null image for any other name.
// The image refers to constant data: it is never written.
QImage startPixels(QStringView name);

} // namespace vello
