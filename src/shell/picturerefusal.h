#pragma once

#include "pictures/pictureloader.h"

namespace vello {

// The message for a picture file that was not loaded, as the browser and a
// drop on the main window give it: the file's name when it cannot be read,
// the picture's size when it is too large.
void showPictureRefusal(const PictureLoadResult &loaded, const QString &shownName);

} // namespace vello
