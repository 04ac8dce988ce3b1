#pragma once

#include "pictures/pictureloader.h"

#include <functional>

class QWidget;

namespace vello {

class DrawingSurface;

// Reads a picture file on a worker thread while this thread keeps every
// window painted. Meanwhile the busy pointer shows and input to the program's
// windows is held back, so a click cannot start a second load or a job, nor
// close a window, halfway; a load that takes a while shows how far it is on
// the bar (the strip under the picture), which is cleared at the end.
// Returns what readPictureFile() returns.
PictureLoadResult loadPictureResponsively(const QString &path, DrawingSurface *bar = nullptr,
                                          const PictureLimits &limits = {});

// True while such a load runs (a second one asked for meanwhile is refused).
bool pictureLoadRunning();

// Runs work once the window has been shown and has painted itself, so that a
// message box it opens sits over the window rather than in a corner of the
// screen (the window manager has placed the window by then).
void whenShown(QWidget *window, std::function<void()> work);

} // namespace vello
