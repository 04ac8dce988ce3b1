#include "layouts/labels/cards.h"

#include "layouts/labels/photos.h"
#include "output/helpers.h"
#include "output/pagedevice.h"
#include "pictures/picture.h"

namespace vello {
namespace {

// One card, every Y shifted by the card offset d.
void printCard(PageDevice &dev, int d, const Picture &photo, const Picture &greeting)
{
    TekenKader(dev, 600, 2100 + d, 10950, 7500 + d);  // outer edge
    TekenKader(dev, 615, 2115 + d, 10935, 7485 + d);  // inner edge: a double line
    TekenKader(dev, 750, 2250 + d, 8100, 7350 + d);   // photo frame
    dev.placePicture(photo, 780, 2280 + d, 7290, 5040);
    // 2400 wide from a 2250-twip source: stretched a little across.
    dev.paintWholePicture(greeting, 8310, 2400 + d, 2400, 4950);
}

} // namespace

void printChristmasCards(PageDevice &dev, const Picture &photo, const Picture &blauw,
                         const Picture &rood)
{
    printCard(dev, 0, photo, blauw);
    printCard(dev, 6900, photo, rood);
}

void printPostcardBacks(PageDevice &dev, const Picture &backSide)
{
    // The address sides land where the four postcards of option 21 were printed.
    printPhotoLayout(dev, 21, backSide, backSide);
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
