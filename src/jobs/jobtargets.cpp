#include "jobs/jobtargets.h"

#include "output/pagedevice.h"

#include <QPageLayout>
#include <QPrinter>

namespace vello {

QMarginsF printerMarginsTwips(PageDevice &printerDevice)
{
    if (!PageDevice::systemHasPrinter())
        return {};
    QPageLayout layout = printerDevice.printer().pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    return layout.margins(QPageLayout::Point) * 20.0;
}

} // namespace vello
