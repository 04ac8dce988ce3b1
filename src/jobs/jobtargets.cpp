#include "jobs/jobtargets.h"

#include "output/pagedevice.h"

#include <QPageLayout>
#include <QPrinter>

namespace vello {

QMarginsF printerMarginsTwips(PageDevice &printerDevice)
{
    if (printerDevice.spooler().presence() == SpoolerPresence::NoPrinters)
        return {};
    // The spooler's own printable area where it tells one, as the printer's
    // documents use it.
    return printerDevice.printerSheetMarginsPoints() * 20.0;
}

} // namespace vello
