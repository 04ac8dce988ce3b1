#pragma once

namespace vello {

class PageDevice;

// Prints the calibration page on the page device's printer, without the
// printer's correction, so the cross shows where the printer itself puts it.
void printCalibrationPage(PageDevice &dev);

} // namespace vello
