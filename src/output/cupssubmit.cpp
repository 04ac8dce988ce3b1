#include "output/cupssubmit.h"

#include "output/landscapeturn.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QThread>

#include <cups/cups.h>
#include <cups/ppd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>

namespace vello {
namespace {

// A local scheduler answers at once; a remote one gets a few seconds.
constexpr int kConnectTimeoutMs = 5000;
// libcups' own wait on a connection that stays silent: a question the window
// stopped waiting for still ends, and its thread with it.
constexpr double kCupsIoTimeoutSeconds = 30;
// The window is painted at least this often while the service is asked.
constexpr int kEventSliceMs = 10;
constexpr qint64 kDocumentChunk = 64 * 1024;

// Questions whose asker stopped waiting and that the service has not answered
// yet. While there are any the service counts as silent: asking it again
// would only make the user wait once more for the same silence.
std::atomic<int> unansweredQuestions{0};

using Clock = std::chrono::steady_clock;

// What a question running on a thread of its own shares with its asker.
template <typename Result>
struct Question {
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<Result> result;
    bool abandoned = false;
    std::atomic<Clock::rep> lastProgress{Clock::now().time_since_epoch().count()};
};

// Hands to the work: note that the service is making progress (a document
// moving), and whether the asker gave up waiting.
struct QuestionContext {
    std::function<void()> progressed;
    std::function<bool()> abandoned;
};

// Runs work off the calling thread and waits for its result at most the
// bound after the last progress. A user-interface thread keeps handling
// paint, timer and network events meanwhile, but no user input, so no second
// job starts inside this one. nullopt when no answer came in time.
template <typename Result>
std::optional<Result> ask(std::function<Result(const QuestionContext &)> work)
{
    if (unansweredQuestions.load() > 0)
        return std::nullopt;
    auto question = std::make_shared<Question<Result>>();
    std::thread([question, work = std::move(work)] {
        QuestionContext context;
        context.progressed = [question] {
            question->lastProgress = Clock::now().time_since_epoch().count();
        };
        context.abandoned = [question] {
            const std::lock_guard lock(question->mutex);
            return question->abandoned;
        };
        Result result = work(context);
        const std::lock_guard lock(question->mutex);
        question->result = std::move(result);
        if (question->abandoned)
            --unansweredQuestions;
        question->answered.notify_all();
    }).detach();

    QCoreApplication *app = QCoreApplication::instance();
    const bool keepWindowAlive = app && QThread::currentThread() == app->thread();
    const auto bound = std::chrono::milliseconds(kSpoolerAnswerBoundMs);
    std::unique_lock lock(question->mutex);
    while (!question->result) {
        const Clock::time_point deadline =
            Clock::time_point(Clock::duration(question->lastProgress.load())) + bound;
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            question->abandoned = true;
            ++unansweredQuestions;
            return std::nullopt;
        }
        if (keepWindowAlive) {
            lock.unlock();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            lock.lock();
        }
        const auto slice = keepWindowAlive ? std::chrono::milliseconds(kEventSliceMs)
                                           : std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        question->answered.wait_for(lock, std::min<Clock::duration>(slice, deadline - now),
                                    [&] { return question->result.has_value(); });
    }
    return std::move(question->result);
}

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

int giveUpOnSilence(http_t *, void *)
{
    return 0;
}

// A connection to the configured scheduler (CUPS_SERVER, client.conf or the
// local socket), or nullptr with the system's reason.
Connection connectToScheduler(QString *reason)
{
    errno = 0;
    Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 kConnectTimeoutMs, nullptr));
    if (!http) {
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(errno ? errno : ECONNREFUSED));
        return http;
    }
    httpSetTimeout(http.get(), kCupsIoTimeoutSeconds, giveUpOnSilence, nullptr);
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

// Sends the document of an accepted job. True when the service confirmed
// the whole document; else the reason is set.
bool sendDocument(http_t *http, const cups_dest_t *dest, int jobId, const SpoolJob &job,
                  const QuestionContext &context, QString *reason)
{
    QFile file(job.pdfPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    const QByteArray title = job.title.toUtf8();
    http_status_t status =
        cupsStartDocument(http, dest->name, jobId, title.constData(), CUPS_FORMAT_AUTO, 1);
    while (status == HTTP_STATUS_CONTINUE && !file.atEnd()) {
        const QByteArray chunk = file.read(kDocumentChunk);
        if (chunk.isEmpty()) {
            *reason = file.errorString();
            return false;
        }
        status = cupsWriteRequestData(http, chunk.constData(), size_t(chunk.size()));
        context.progressed();
    }
    // A connection that broke while the document moved leaves the last IPP
    // status as it was (the job's creation: success); the transport says it.
    const auto brokenReason = [http] {
        const QString cups = lastCupsError();
        const int error = httpError(http);
        return error ? QString::fromLocal8Bit(std::strerror(error)) : cups;
    };
    if (status != HTTP_STATUS_CONTINUE) {
        *reason = brokenReason();
        return false;
    }
    const ipp_status_t finished = cupsFinishDocument(http, dest->name);
    if (finished > IPP_STATUS_OK_EVENTS_COMPLETE || httpError(http) != 0) {
        *reason = brokenReason();
        return false;
    }
    return true;
}

SpoolAnswer submitNow(const SpoolJob &job, const QuestionContext &context)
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
    const QByteArray title = job.title.toUtf8();
    const int jobId = cupsCreateJob(http.get(), dest->name, title.constData(), numOptions, options);
    cupsFreeOptions(numOptions, options);

    if (jobId <= 0) {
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

    // A job whose document did not arrive whole, or that arrived after the
    // user was told it had not, must not print: it is cancelled.
    const bool sent = sendDocument(http.get(), dest.get(), jobId, job, context, &answer.reason);
    if (!sent || context.abandoned()) {
        if (const Connection again = connectToScheduler(nullptr))
            cupsCancelJob2(again.get(), dest->name, jobId, 0);
        answer.outcome = SpoolAnswer::Outcome::BrokenOff;
        return answer;
    }
    answer.reason.clear();
    answer.jobId = jobId;
    answer.outcome = SpoolAnswer::Outcome::Accepted;
    answer.printerStopped = destOption(dest.get(), "printer-state").toInt() == IPP_PSTATE_STOPPED;
    return answer;
}

// Where the user-interface thread's own print-service calls go while the
// service is silent: a socket that does not exist, so they fail at once.
const char kRefusingService[] = "/nonexistent/vellomat-silent-print-service";

} // namespace

void CupsSpooler::shieldPrinterSupport()
{
    static bool pointedAway = false;
    // Any answer will do, even an error: what matters is that one comes.
    const bool silent = !ask<bool>([](const QuestionContext &) {
                             if (const Connection http = connectToScheduler(nullptr)) {
                                 const Ipp response(cupsDoRequest(
                                     http.get(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
                             }
                             return true;
                         }).has_value();
    if (silent != pointedAway) {
        cupsSetServer(silent ? kRefusingService : nullptr);
        pointedAway = silent;
    }
}

SpoolerPresence CupsSpooler::presence()
{
    return ask<SpoolerPresence>([](const QuestionContext &) {
               const Connection http = connectToScheduler(nullptr);
               if (!http)
                   return SpoolerPresence::NotAnswering;
               cups_dest_t *dests = nullptr;
               const int count = cupsGetDests2(http.get(), &dests);
               const ipp_status_t status = cupsLastError();
               cupsFreeDests(count, dests);
               if (count > 0)
                   return SpoolerPresence::Printers;
               return serviceGone(status) ? SpoolerPresence::NotAnswering
                                          : SpoolerPresence::NoPrinters;
           })
        .value_or(SpoolerPresence::NotAnswering);
}

QString CupsSpooler::defaultPrinter()
{
    return ask<QString>([](const QuestionContext &) {
               const Connection http = connectToScheduler(nullptr);
               if (!http)
                   return QString();
               const Destination dest(cupsGetNamedDest(http.get(), nullptr, nullptr));
               if (!dest)
                   return QString();
               QString name = QString::fromUtf8(dest->name);
               if (dest->instance)
                   name += QLatin1Char('/') + QString::fromUtf8(dest->instance);
               return name;
           })
        .value_or(QString());
}

SpoolAnswer CupsSpooler::submit(const SpoolJob &job)
{
    if (auto answer = ask<SpoolAnswer>([job](const QuestionContext &context) {
            return submitNow(job, context);
        }))
        return *answer;
    SpoolAnswer silent;
    silent.outcome = SpoolAnswer::Outcome::NotAnswering;
    silent.timedOut = true;
    return silent;
}

LandscapeTurn CupsSpooler::landscapeTurn(const QString &printer)
{
    return ask<LandscapeTurn>([printer](const QuestionContext &) {
               const Connection http = connectToScheduler(nullptr);
               const Destination dest = http ? findDestination(http.get(), printer) : Destination();
               if (!dest)
                   return LandscapeTurn::CounterClockwise;
               return landscapeTurnFor(printerStatus(http.get(), dest.get()).landscapePreferred,
                                       [&] { return ppdLandscapeOrientation(http.get(), dest.get()); });
           })
        .value_or(LandscapeTurn::CounterClockwise);
}

std::optional<QMarginsF> CupsSpooler::printableMargins(const QString &printer, QSizeF sheetMm)
{
    using Margins = std::optional<QMarginsF>;
    return ask<Margins>([printer, sheetMm](const QuestionContext &) -> Margins {
               const Connection http = connectToScheduler(nullptr);
               const Destination dest = http ? findDestination(http.get(), printer) : Destination();
               if (!dest)
                   return std::nullopt;
               cups_dinfo_t *info = cupsCopyDestInfo(http.get(), dest.get());
               if (!info)
                   return std::nullopt;
               cups_size_t size{};
               const int found = cupsGetDestMediaBySize(
                   http.get(), dest.get(), info, int(std::lround(sheetMm.width() * 100)),
                   int(std::lround(sheetMm.height() * 100)), CUPS_MEDIA_FLAGS_DEFAULT, &size);
               cupsFreeDestInfo(info);
               if (!found)
                   return std::nullopt;
               // Hundredths of a millimetre.
               const auto points = [](int hundredths) { return hundredths / 100.0 / 25.4 * 72.0; };
               return QMarginsF(points(size.left), points(size.top), points(size.right),
                                points(size.bottom));
           })
        .value_or(std::nullopt);
}

int unansweredPrintServiceQuestions()
{
    return unansweredQuestions.load();
}

Spooler &cupsSpooler()
{
    static CupsSpooler spooler;
    return spooler;
}

} // namespace vello
