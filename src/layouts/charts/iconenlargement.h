#pragma once

namespace vello {

class PageDevice;
class Picture;

// The only size option 40 prints: 32 x 32 pixels.
bool isIconSize(const Picture &picture);

// Checks a loaded picture before the job starts; any other size than 32 x 32
// gets the message "Alleen icons van 32 x 32 pixels" and false.
bool iconSizeAccepted(const Picture &picture);

// Option 40: the icon in a frame, every pixel as four marks in its colour.
// Draws nothing for a picture that is not 32 x 32 pixels.
void IconVergroting(PageDevice &dev, const Picture &icon);

// The preview page: the program's own icon enlarged.
void previewIconVergroting(PageDevice &dev);

} // namespace vello
