#pragma once

#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QPair>
#include <QSizeF>
#include <QString>

#include <optional>

namespace vello {

// Which way a printer turns a landscape page onto the sheet.
enum class LandscapeTurn {
    CounterClockwise, // the page's top edge lies on the sheet's left edge
    Clockwise,        // the page's top edge lies on the sheet's right edge
};

// Whether the print service answers, and whether it knows any printer.
enum class SpoolerPresence { Printers, NoPrinters, NotAnswering };

using SpoolOptions = QList<QPair<QByteArray, QByteArray>>;

// One finished document for a printer.
struct SpoolJob {
    QString printer;
    QString pdfPath;
    QString title;
    SpoolOptions options;
};

struct SpoolAnswer {
    enum class Outcome { Accepted, Refused, NoSuchPrinter, NotAnswering };
    Outcome outcome = Outcome::NotAnswering;
    int jobId = 0;
    // The service's own words when the job was not accepted.
    QString reason;
    // Accepted by a stopped (paused) printer: the job waits in the queue.
    bool printerStopped = false;
};

// The print service as the page device sees it; tests install their own.
class Spooler {
public:
    virtual ~Spooler() = default;
    virtual SpoolerPresence presence() = 0;
    // The user's default printer, empty when there is none or no answer.
    virtual QString defaultPrinter() = 0;
    virtual SpoolAnswer submit(const SpoolJob &job) = 0;
    virtual LandscapeTurn landscapeTurn(const QString &printer) = 0;
    // The printable area's margins of a portrait sheet of the given size on
    // the printer, in points; nullopt when the service cannot tell.
    virtual std::optional<QMarginsF> printableMargins(const QString &printer, QSizeF sheetMm) = 0;
};

} // namespace vello
