#pragma once

#include <QMarginsF>
#include <QString>

namespace vello {

class PageDevice;

// Where the calibration cross lies, in millimetres from the sheet's left and
// top edges.
inline constexpr double kCalibrationCrossMm = 30.0;

// The calibration page: a thin cross at 30 mm from the sheet's left and top
// edges, millimetre rulers through it along both axes and one line of
// instructions. The printable area's offset on the sheet (twips, portrait)
// is taken off so the cross is measured from the paper's edges.
void calibrationPage(PageDevice &dev, const QMarginsF &printableMarginsTwips,
                     const QString &printerName);

} // namespace vello
