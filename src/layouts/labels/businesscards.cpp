/*
 * Places up to ten copies of the picture down two columns of five, using the caller's PosX and
 * PosY as the cursor.
 */
#include "layouts/labels/businesscards.h"

#include "output/pagedevice.h"

namespace vello {
namespace {

constexpr qint32 kStartX = 820;
constexpr qint32 kStartY = 420;
constexpr int kCardWidth = 4800;
constexpr int kCardHeight = 3000;
constexpr qint32 kRowStep = 3150;
constexpr qint32 kColumnStep = 5160;
constexpr int kCards = 10;
constexpr int kCardsPerColumn = 5;

} // namespace

void printBusinessCards(PageDevice &dev, const Picture &picture, qint32 &PosX, qint32 &PosY,
                        int first)
{
    PosX = kStartX;
    PosY = kStartY;
    for (int i = 1; i <= kCards; ++i) {
        if (i >= first)
            dev.placePicture(picture, PosX, PosY, kCardWidth, kCardHeight);
        // Y advances after every card, so on return PosY is 420 + 5 × 3150 = 16170 and PosX is
        // 5980.
        PosY += kRowStep;
        // After the fifth card, Y goes back to the top and the second column starts at 820 + 5160
        // = 5980.
        if (i == kCardsPerColumn) {
            PosY = kStartY;
            PosX += kColumnStep;
        }
    }
}

} // namespace vello
