#pragma once

#include <QtGlobal>

namespace vello {

class PageDevice;
class Picture;

// Passport photos on a landscape sheet: 30 copies (option 24), or 12 copies
// and two large ones (option 25), with the logo in the free corner. The walks
// run on the layout cursor and leave it where they stopped.
void printPassportPhotos(PageDevice &dev, int option, const Picture &picture, qint32 &PosX,
                         qint32 &PosY);

// The stored logo `Plaatje`(150), 268 x 177 pixels.
Picture passportLogo();

} // namespace vello
