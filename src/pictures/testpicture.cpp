/*
 * Hands out the built-in test picture, loading it from the resources once.
 */
#include "pictures/testpicture.h"

namespace vello {

Picture testPicture()
{
    static const Picture picture = Picture::fromResource(QStringLiteral(":/artwork/testplaatje.png"));
    return picture;
}

} // namespace vello
