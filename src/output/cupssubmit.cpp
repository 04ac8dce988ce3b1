#include "output/cupssubmit.h"

#include "output/landscapeturn.h"

#include <QFile>

#include <cups/cups.h>
#include <cups/ppd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

namespace vello {
namespace {

// A local scheduler answers at once; a remote one gets a few seconds.
constexpr int kConnectTimeoutMs = 5000;

struct HttpClose {
    void operator()(http_t *http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

struct DestFree {
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
using Destination = std::unique_ptr<cups_dest_t, DestFree>;

struct IppDelete {
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

// A connection to the configured scheduler (CUPS_SERVER, client.conf or the
// local socket), or nullptr with the system's reason.
Connection connectToScheduler(QString *reason)
{
    errno = 0;
    Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 kConnectTimeoutMs, nullptr));
    if (!http && reason)
        *reason = QString::fromLocal8Bit(std::strerror(errno ? errno : ECONNREFUSED));
    return http;
}

QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

bool serviceGone(ipp_status_t status)
{
    return status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL;
}

// Qt names an lpoptions instance "queue/instance".
Destination findDestination(http_t *http, const QString &printer)
{
    const QByteArray name = printer.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray instance = printer.section(QLatin1Char('/'), 1).toUtf8();
    return Destination(cupsGetNamedDest(http, name.isEmpty() ? nullptr : name.constData(),
                                        instance.isEmpty() ? nullptr : instance.constData()));
}

QString destOption(const cups_dest_t *dest, const char *name)
{
    return QString::fromUtf8(cupsGetOption(name, dest->num_options, dest->options));
}

// What a printer says of itself beyond the destination list.
struct PrinterStatus {
    QString stateMessage;    // e.g. the reason given to cupsreject
    int landscapePreferred = 0; // IPP orientation enum, 0 when not said
};

PrinterStatus printerStatus(http_t *http, const cups_dest_t *dest)
{
    PrinterStatus status;
    const QByteArray uri = destOption(dest, "printer-uri-supported").toUtf8();
    if (uri.isEmpty())
        return status;
    static const char *const kWanted[] = { "printer-state-message",
                                           "landscape-orientation-requested-preferred" };
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(kWanted)), nullptr, kWanted);
    const Ipp response(cupsDoRequest(http, request, "/")); // frees the request
    if (!response)
        return status;
    if (ipp_attribute_t *message =
            ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT))
        status.stateMessage = QString::fromUtf8(ippGetString(message, 0, nullptr)).trimmed();
    if (ipp_attribute_t *preferred = ippFindAttribute(
            response.get(), "landscape-orientation-requested-preferred", IPP_TAG_ENUM))
        status.landscapePreferred = ippGetInteger(preferred, 0);
    return status;
}

// The "*LandscapeOrientation" of the queue's PPD, for schedulers that do not
// report a preferred landscape orientation.
QByteArray ppdLandscapeOrientation(http_t *http, const cups_dest_t *dest)
{
    char path[1024] = "";
    time_t modified = 0;
    // The PPD interface is deprecated, but PPD queues are what CUPS 2.4 runs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const http_status_t got = cupsGetPPD3(http, dest->name, &modified, path, sizeof path);
#pragma GCC diagnostic pop
    if (got != HTTP_STATUS_OK || !path[0])
        return {};
    QFile ppd(QFile::decodeName(path));
    QByteArray value;
    if (ppd.open(QIODevice::ReadOnly)) {
        while (!ppd.atEnd()) {
            const QByteArray line = ppd.readLine(4096).trimmed();
            if (line.startsWith("*LandscapeOrientation:")) {
                value = line.mid(int(qstrlen("*LandscapeOrientation:"))).trimmed();
                break;
            }
        }
    }
    ppd.remove();
    return value;
}

} // namespace

SpoolerPresence CupsSpooler::presence()
{
    const Connection http = connectToScheduler(nullptr);
    if (!http)
        return SpoolerPresence::NotAnswering;
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(http.get(), &dests);
    const ipp_status_t status = cupsLastError();
    cupsFreeDests(count, dests);
    if (count > 0)
        return SpoolerPresence::Printers;
    return serviceGone(status) ? SpoolerPresence::NotAnswering : SpoolerPresence::NoPrinters;
}

QString CupsSpooler::defaultPrinter()
{
    const Connection http = connectToScheduler(nullptr);
    if (!http)
        return {};
    const Destination dest(cupsGetNamedDest(http.get(), nullptr, nullptr));
    if (!dest)
        return {};
    QString name = QString::fromUtf8(dest->name);
    if (dest->instance)
        name += QLatin1Char('/') + QString::fromUtf8(dest->instance);
    return name;
}

SpoolAnswer CupsSpooler::submit(const SpoolJob &job)
{
    SpoolAnswer answer;
    const Connection http = connectToScheduler(&answer.reason);
    if (!http) {
        answer.outcome = SpoolAnswer::Outcome::NotAnswering;
        return answer;
    }
    const Destination dest = findDestination(http.get(), job.printer);
    if (!dest) {
        const ipp_status_t status = cupsLastError();
        answer.outcome = serviceGone(status) ? SpoolAnswer::Outcome::NotAnswering
                                             : SpoolAnswer::Outcome::NoSuchPrinter;
        answer.reason = lastCupsError();
        return answer;
    }

    int numOptions = 0;
    cups_option_t *options = nullptr;
    for (const auto &[name, value] : job.options)
        numOptions = cupsAddOption(name.constData(), value.constData(), numOptions, &options);
    const QByteArray file = QFile::encodeName(job.pdfPath);
    const QByteArray title = job.title.toUtf8();
    answer.jobId = cupsPrintFile2(http.get(), dest->name, file.constData(), title.constData(),
                                  numOptions, options);
    cupsFreeOptions(numOptions, options);

    if (answer.jobId > 0) {
        answer.outcome = SpoolAnswer::Outcome::Accepted;
        answer.printerStopped = destOption(dest.get(), "printer-state").toInt() == IPP_PSTATE_STOPPED;
        return answer;
    }
    const ipp_status_t status = cupsLastError();
    answer.reason = lastCupsError();
    if (serviceGone(status)) {
        answer.outcome = SpoolAnswer::Outcome::NotAnswering;
    } else if (status == IPP_STATUS_ERROR_NOT_FOUND) {
        answer.outcome = SpoolAnswer::Outcome::NoSuchPrinter;
    } else {
        answer.outcome = SpoolAnswer::Outcome::Refused;
        // What the administrator gave as the reason (cupsreject -r) says more
        // than the scheduler's standard sentence.
        const QString stateMessage = printerStatus(http.get(), dest.get()).stateMessage;
        if (!stateMessage.isEmpty() && !answer.reason.contains(stateMessage))
            answer.reason += QStringLiteral(" (%1)").arg(stateMessage);
    }
    return answer;
}

LandscapeTurn CupsSpooler::landscapeTurn(const QString &printer)
{
    const Connection http = connectToScheduler(nullptr);
    const Destination dest = http ? findDestination(http.get(), printer) : Destination();
    if (!dest)
        return LandscapeTurn::CounterClockwise;
    return landscapeTurnFor(printerStatus(http.get(), dest.get()).landscapePreferred,
                            [&] { return ppdLandscapeOrientation(http.get(), dest.get()); });
}

std::optional<QMarginsF> CupsSpooler::printableMargins(const QString &printer, QSizeF sheetMm)
{
    const Connection http = connectToScheduler(nullptr);
    const Destination dest = http ? findDestination(http.get(), printer) : Destination();
    if (!dest)
        return std::nullopt;
    cups_dinfo_t *info = cupsCopyDestInfo(http.get(), dest.get());
    if (!info)
        return std::nullopt;
    cups_size_t size{};
    const int found = cupsGetDestMediaBySize(http.get(), dest.get(), info,
                                             int(std::lround(sheetMm.width() * 100)),
                                             int(std::lround(sheetMm.height() * 100)),
                                             CUPS_MEDIA_FLAGS_DEFAULT, &size);
    cupsFreeDestInfo(info);
    if (!found)
        return std::nullopt;
    // Hundredths of a millimetre.
    const auto points = [](int hundredths) { return hundredths / 100.0 / 25.4 * 72.0; };
    return QMarginsF(points(size.left), points(size.top), points(size.right), points(size.bottom));
}

Spooler &cupsSpooler()
{
    static CupsSpooler spooler;
    return spooler;
}

} // namespace vello
