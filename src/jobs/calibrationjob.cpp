#include "jobs/calibrationjob.h"

#include "layouts/charts/calibrationpage.h"
#include "output/pagedevice.h"

#include <QApplication>

namespace vello {

void printCalibrationPage(PageDevice &dev)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dev.setJobName(QStringLiteral("kalibratiepagina"));
    dev.resetDrawingState();
    dev.setOrientation(1);
    // A PDF or image target has its origin at the sheet's corner.
    const QMarginsF margins = dev.target() == PageDevice::Target::SystemPrinter
        ? dev.printerSheetMarginsPoints() * 20.0
        : QMarginsF();
    dev.setCorrectionEnabled(false);
    calibrationPage(dev, margins, dev.printerName());
    QApplication::restoreOverrideCursor();
    dev.endDoc();
    dev.setCorrectionEnabled(true);
}

} // namespace vello
