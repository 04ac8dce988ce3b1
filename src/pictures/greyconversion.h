#pragma once

#include <QImage>

#include <functional>

namespace vello {

// Turns an image into shades of grey in place: each pixel becomes the plain
// average (R + G + B) / 3 of its channels (truncated). After every row
// `voortgang` holds the percentage done and afterRow() runs (the caller
// dispatches window events there); at the end it is 100 and afterRow() runs
// once more. Returns false, changing nothing, when a conversion is already
// running (afterRow() may re-enter through a second button press).
// Pixels shared with another QImage are detached first, never changed.
bool convertToGrey(QImage &image, int &voortgang, const std::function<void()> &afterRow = {});

// True while a conversion runs.
bool greyConversionRunning();

} // namespace vello
