#pragma once

#include "output/spooler.h"

#include <QPrinter>
#include <QString>

namespace vello {

// What the user chose for the printer (setup dialog), as a job carries it.
struct PrintSettings {
    int copies = 1;
    bool collate = true;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::ColorMode colour = QPrinter::Color;
    QPrinter::PaperSource source = QPrinter::Auto;
    QString media; // the paper size's key, "A4"
};

PrintSettings printSettingsOf(const QPrinter &printer);

// The job options a document carries to the spooler. Landscape documents are
// sent as turned sheets, so orientation only chooses the duplex edge that
// automatic duplex means.
SpoolOptions spoolOptionsFor(const PrintSettings &settings, int orientation);

} // namespace vello
