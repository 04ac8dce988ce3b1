#pragma once

#include <QtGlobal>

namespace vello {

class PageDevice;
class Picture;

// Ten business cards (option 14), two columns of five, filled column by
// column on the layout cursor, which is left where the walk stopped. Cards
// before `first` (1 to 10, in that order) are passed without drawing.
void printBusinessCards(PageDevice &dev, const Picture &picture, qint32 &PosX, qint32 &PosY,
                        int first = 1);

} // namespace vello
