#include "layouts/labels/cards.h"

#include "output/helpers.h"
#include "output/pagedevice.h"
#include "pictures/picture.h"

namespace vello {
namespace {

void placeWhole(PageDevice &dev, const Picture &picture, int x, int y, int w, int h)
{
    dev.paintPicture(picture, x, y, w, h, 0, 0, picture.widthTwips(), picture.heightTwips());
}

// One card, every Y shifted by the card offset d.
void printCard(PageDevice &dev, int d, const Picture &photo, const Picture &greeting)
{
    TekenKader(dev, 600, 2100 + d, 10950, 7500 + d);  // outer edge
    TekenKader(dev, 615, 2115 + d, 10935, 7485 + d);  // inner edge: a double line
    TekenKader(dev, 750, 2250 + d, 8100, 7350 + d);   // photo frame
    placeWhole(dev, photo, 780, 2280 + d, 7290, 5040);
    // 2400 wide from a 2250-twip source: stretched a little across.
    placeWhole(dev, greeting, 8310, 2400 + d, 2400, 4950);
}

struct Rect {
    int x, y, w, h;
};

// The four postcards of the landscape postcard sheet, in its order.
const Rect kPostcards[] = {
    {270, 270, 7740, 5300},
    {8370, 270, 7740, 5300},
    {270, 5900, 7740, 5300},
    {8370, 5900, 7740, 5300},
};

} // namespace

void printChristmasCards(PageDevice &dev, const Picture &photo, const Picture &blauw,
                         const Picture &rood)
{
    printCard(dev, 0, photo, blauw);
    printCard(dev, 6900, photo, rood);
}

void printPostcardBacks(PageDevice &dev, const Picture &backSide)
{
    dev.setOrientation(2);
    for (const Rect &card : kPostcards)
        placeWhole(dev, backSide, card.x, card.y, card.w, card.h);
}

const Picture &kerstblauw()
{
    static const Picture picture = Picture::fromResource(QStringLiteral(":/artwork/kerstblauw.png"));
    return picture;
}

const Picture &kerstrood()
{
    static const Picture picture = Picture::fromResource(QStringLiteral(":/artwork/kerstrood.png"));
    return picture;
}

const Picture &backSide()
{
    static const Picture picture = Picture::fromResource(QStringLiteral(":/artwork/backside.png"));
    return picture;
}

} // namespace vello
