/*
 * Picks the turn for landscape pages: a service preference naming a landscape decides first, and
 * only otherwise is the PPD value consulted.
 */
#include "output/landscapeturn.h"

#include <cups/ipp.h>

namespace vello {

LandscapeTurn landscapeTurnFor(int servicePreference, const std::function<QByteArray()> &ppdValue)
{
    if (servicePreference == IPP_ORIENT_REVERSE_LANDSCAPE)
        return LandscapeTurn::Clockwise;
    if (servicePreference == IPP_ORIENT_LANDSCAPE)
        return LandscapeTurn::CounterClockwise;
    // An empty callback counts as no PPD value and yields counter-clockwise.
    return ppdValue && ppdValue() == "Minus90" ? LandscapeTurn::Clockwise
                                               : LandscapeTurn::CounterClockwise;
}

} // namespace vello
