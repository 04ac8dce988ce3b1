#pragma once

#include "output/spooler.h"

#include <QByteArray>

#include <functional>

namespace vello {

// Which way a queue turns landscape pages. The print service's own
// preference (its "landscape-orientation-requested-preferred", an IPP
// orientation; 0 when it says none) decides when it names a landscape;
// otherwise the queue's PPD value "*LandscapeOrientation" does ("Minus90"
// turns clockwise), asked for only then since fetching the PPD costs a
// request. Without either, pages turn counter-clockwise.
LandscapeTurn landscapeTurnFor(int servicePreference, const std::function<QByteArray()> &ppdValue);

} // namespace vello
