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
    // BrokenOff: the service took the job but the document did not reach it
    // whole (the connection broke off while it was sent); nothing prints.
    enum class Outcome { Accepted, Refused, NoSuchPrinter, NotAnswering, BrokenOff };
    Outcome outcome = Outcome::NotAnswering;
    int jobId = 0;
    // The service's or the system's own words when the job was not accepted.
    QString reason;
    // Accepted by a stopped (paused) printer: the job waits in the queue.
    bool printerStopped = false;
    // NotAnswering because no answer came within the program's bound (the
    // service took the connection and stayed silent); reason is then empty.
    bool timedOut = false;
};

// The print service as the page device sees it; tests install their own.
// The system's service is asked off the user-interface thread: no call waits
// longer than kSpoolerAnswerBoundMs for an answer (a document being sent counts
// as an answer while it moves), and the window keeps painting meanwhile.
inline constexpr int kSpoolerAnswerBoundMs = 10000;

class Spooler {
public:
    virtual ~Spooler() = default;
    // Qt's printer support asks the service on the calling thread with no
    // bound. Called before Qt makes a printer or lists printers: while the
    // service does not answer, the thread's own calls are pointed at one that
    // refuses at once, so they fail instead of freezing the window.
    virtual void shieldPrinterSupport() {}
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
