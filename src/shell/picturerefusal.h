#pragma once

#include "pictures/pictureloader.h"

namespace vello {

// The message for a picture file that was not loaded, as the browser, a drop
// on the main window, "Open with" and the command line give it: the path
// when there is no such file, the file's name when it cannot be read, the
// picture's size when it is too large.
void showPictureRefusal(const PictureLoadResult &loaded, const QString &shownName);

// The message for a path that names no file (a typed path, a start argument).
QString missingPictureText(const QString &path);
void showMissingPicture(const QString &path);

} // namespace vello
