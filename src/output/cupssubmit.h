#pragma once

#include "output/spooler.h"

namespace vello {

// The system's print service through libcups: unlike Qt's print engine it
// returns the scheduler's answer to every job.
class CupsSpooler : public Spooler {
public:
    SpoolerPresence presence() override;
    QString defaultPrinter() override;
    SpoolAnswer submit(const SpoolJob &job) override;
    LandscapeTurn landscapeTurn(const QString &printer) override;
    std::optional<QMarginsF> printableMargins(const QString &printer, QSizeF sheetMm) override;
};

// The one instance the program uses.
Spooler &cupsSpooler();

} // namespace vello
