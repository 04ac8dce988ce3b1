#pragma once

#include "output/spooler.h"

namespace vello {

// The system's print service through libcups: unlike Qt's print engine it
// returns the scheduler's answer to every job.
// Every call asks the service on a thread of its own and waits at most
// kSpoolerAnswerBoundMs for its answer.
class CupsSpooler : public Spooler {
public:
    void shieldPrinterSupport() override;
    SpoolerPresence presence() override;
    QString defaultPrinter() override;
    SpoolAnswer submit(const SpoolJob &job) override;
    LandscapeTurn landscapeTurn(const QString &printer) override;
    std::optional<QMarginsF> printableMargins(const QString &printer, QSizeF sheetMm) override;
};

// Questions to the service whose asker stopped waiting and that are still
// open; while there are any, the service counts as silent and is not asked.
int unansweredPrintServiceQuestions();

// The one instance the program uses.
Spooler &cupsSpooler();

} // namespace vello
