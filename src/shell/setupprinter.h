#pragma once

class QWidget;

namespace vello {

class PageDevice;

// The printer setup: Qt's print dialog, pre-filled with the page device's
// printer. OK applies the choice to the device for all following jobs (each
// job still sets its own orientation); Cancel changes nothing. Its options
// speak Dutch throughout, and the choice of pages, which no job would keep,
// is not offered.
void Setupprinter(QWidget *owner, PageDevice &dev);

} // namespace vello
