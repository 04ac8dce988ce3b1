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

QString jobTakenText(const QString &printer, int jobId)
{
    return QStringLiteral("De afdruk is naar de printer \"%1\" gestuurd (opdracht %2).")
        .arg(printer)
        .arg(jobId);
}

} // namespace vello
