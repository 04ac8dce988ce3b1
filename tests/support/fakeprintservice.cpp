/*
 * Implements FakePrintService. A QTcpServer subclass, moved onto the service's own thread, accepts
 * libcups connections on a free localhost port and speaks just enough HTTP and IPP to reply. serve
 * gathers each socket's bytes, parses heads and plain or chunked bodies, and passes each whole IPP
 * body to answer. answer decodes it with libcups, records the operation and any Send-Document
 * payload under the owner's mutex, and encodes the reply. The public methods reach the server
 * thread through blocking queued calls.
 */
#include "support/fakeprintservice.h"

#include <QHash>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>

#include <cups/cups.h>

#include <cstring>
#include <optional>

namespace vello::test {
namespace {

constexpr int kSendDocument = IPP_OP_SEND_DOCUMENT;

struct IppBuffer {
    const QByteArray *data = nullptr;
    qsizetype offset = 0;
};

// Read callback for ippReadIO. It copies up to `bytes` and advances offset, so after parsing,
// offset marks where the attributes end and the document data begins.
ssize_t readIpp(void *context, ipp_uchar_t *buffer, size_t bytes)
{
    auto *source = static_cast<IppBuffer *>(context);
    const size_t left = size_t(source->data->size() - source->offset);
    const size_t n = std::min(bytes, left);
    std::memcpy(buffer, source->data->constData() + source->offset, n);
    source->offset += qsizetype(n);
    return ssize_t(n);
}

ssize_t writeIpp(void *context, ipp_uchar_t *buffer, size_t bytes)
{
    static_cast<QByteArray *>(context)->append(reinterpret_cast<const char *>(buffer),
                                               qsizetype(bytes));
    return ssize_t(bytes);
}

// An HTTP request taken apart: how far its head goes and how its body is
// framed.
struct Head {
    qsizetype bodyStart = 0;
    bool chunked = false;
    qint64 contentLength = 0;
    bool expectsContinue = false;
    bool isPost = false;
};

// Returns nullopt until the blank line ending the head has arrived. Trimming each line also strips
// the \r left by splitting on \n.
std::optional<Head> parseHead(const QByteArray &buffer)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return std::nullopt;
    Head head;
    head.bodyStart = end + 4;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    head.isPost = lines.value(0).startsWith("POST");
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed().toLower();
        if (line.startsWith("transfer-encoding:") && line.contains("chunked"))
            head.chunked = true;
        else if (line.startsWith("content-length:"))
            head.contentLength = line.mid(15).trimmed().toLongLong();
        else if (line.startsWith("expect:") && line.contains("100-continue"))
            head.expectsContinue = true;
    }
    return head;
}

// The body as far as it came, and whether it is complete.
QByteArray bodyOf(const QByteArray &buffer, const Head &head, bool *complete, qsizetype *consumed)
{
    *complete = false;
    if (!head.chunked) {
        // mid stops at what has arrived: with 10 of 25 announced bytes present, complete stays
        // false and consumed covers those 10.
        const QByteArray body = buffer.mid(head.bodyStart, head.contentLength);
        *complete = body.size() == head.contentLength;
        *consumed = head.bodyStart + body.size();
        return body;
    }
    // Each chunk is a hex size line, its data and \r\n. Parsing stops without completing when any
    // of these has not fully arrived, so the caller waits for more bytes.
    QByteArray body;
    qsizetype at = head.bodyStart;
    for (;;) {
        const qsizetype lineEnd = buffer.indexOf("\r\n", at);
        if (lineEnd < 0)
            break;
        bool ok = false;
        const qint64 size = buffer.mid(at, lineEnd - at).split(';').value(0).trimmed().toLongLong(&ok, 16);
        if (!ok)
            break;
        if (size == 0) {
            const qsizetype trailerEnd = buffer.indexOf("\r\n", lineEnd + 2);
            if (trailerEnd >= 0) {
                *complete = true;
                *consumed = trailerEnd + 2;
            }
            break;
        }
        const QByteArray chunk = buffer.mid(lineEnd + 2, size);
        body += chunk;
        if (chunk.size() < size)
            break;
        // Skips past the data and the \r\n that follows it, to the next size line.
        at = lineEnd + 2 + size + 2;
    }
    return body;
}

} // namespace

class FakePrintService::Server : public QTcpServer {
public:
    Server(FakePrintService &owner, Behaviour behaviour, qint64 cutAfter)
        : owner_(owner), behaviour_(behaviour), cutAfter_(cutAfter)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Every socket is kept so dropConnections can close it. A Silent server never connects
            // readyRead, so clients see a connection that never replies.
            while (QTcpSocket *socket = nextPendingConnection()) {
                sockets_.append(socket);
                if (behaviour_ == Behaviour::Silent)
                    continue;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            }
        });
    }
    // abort closes at once without flushing. pending_ is cleared too, so no buffer outlives its
    // socket.
    void dropConnections()
    {
        for (QTcpSocket *socket : std::as_const(sockets_)) {
            socket->abort();
            socket->deleteLater();
        }
        sockets_.clear();
        pending_.clear();
    }

private:
    void serve(QTcpSocket *socket);
    QByteArray answer(const QByteArray &ipp);
    void noteOperation(int operation)
    {
        const QMutexLocker lock(&owner_.mutex_);
        owner_.operations_.append(operation);
    }

    FakePrintService &owner_;
    Behaviour behaviour_;
    qint64 cutAfter_;
    QHash<QTcpSocket *, QByteArray> pending_;
    QList<QTcpSocket *> sockets_;
};

FakePrintService::FakePrintService(Behaviour behaviour, qint64 cutAfter)
{
    // moveToThread comes before start, so the server's events are handled on thread_.
    server_ = new Server(*this, behaviour, cutAfter);
    server_->moveToThread(&thread_);
    thread_.start();
    // Blocks until listen has run on the server thread, so port_ is set when the constructor
    // returns. Port 0 lets the system pick a free one.
    QMetaObject::invokeMethod(
        server_,
        [this] {
            server_->listen(QHostAddress::LocalHost, 0);
            port_ = server_->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

FakePrintService::~FakePrintService()
{
    // The server is deleted on its own thread before quit and wait stop that thread.
    QMetaObject::invokeMethod(
        server_,
        [this] {
            server_->dropConnections();
            delete server_;
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

QByteArray FakePrintService::address() const
{
    return "127.0.0.1:" + QByteArray::number(port_);
}

QList<int> FakePrintService::operations() const
{
    const QMutexLocker lock(&mutex_);
    return operations_;
}

QByteArray FakePrintService::document() const
{
    const QMutexLocker lock(&mutex_);
    return document_;
}

void FakePrintService::dropConnections()
{
    QMetaObject::invokeMethod(server_, [this] { server_->dropConnections(); },
                              Qt::BlockingQueuedConnection);
}

void FakePrintService::Server::serve(QTcpSocket *socket)
{
    // A reference into pending_, so leftover bytes stay with the socket across readyRead calls.
    QByteArray &buffer = pending_[socket];
    buffer += socket->readAll();
    while (true) {
        const std::optional<Head> head = parseHead(buffer);
        if (!head)
            return;
        // The inserted x-continued line is the only record that 100 Continue went out. It sits
        // before the final \r\n of the head and moves bodyStart by 16.
        if (head->expectsContinue && !buffer.left(head->bodyStart).contains("x-continued")) {
            socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            // Marks the head as answered, so the interim answer goes once.
            buffer.insert(head->bodyStart - 2, "x-continued: 1\r\n");
            continue;
        }
        if (!head->isPost) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            buffer.remove(0, head->bodyStart);
            continue;
        }
        bool complete = false;
        qsizetype consumed = 0;
        const QByteArray body = bodyOf(buffer, *head, &complete, &consumed);
        // The operation id is the big-endian 16-bit value after the two version bytes. It is 0
        // while fewer than four bytes have come.
        const int operation = body.size() >= 4 ? (uchar(body[2]) << 8) | uchar(body[3]) : 0;
        // This check runs before complete, so the cut happens once cutAfter body bytes, attributes
        // included, are in. The operation is noted here because answer is never reached.
        if (behaviour_ == Behaviour::BreaksOffDocument && operation == kSendDocument
            && body.size() >= cutAfter_) {
            noteOperation(operation);
            socket->abort();
            return;
        }
        if (!complete)
            return;
        const QByteArray response = answer(body);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: "
                      + QByteArray::number(response.size()) + "\r\n\r\n" + response);
        // Only this request is removed; bytes after it are handled on the next pass.
        buffer.remove(0, consumed);
    }
}

QByteArray FakePrintService::Server::answer(const QByteArray &body)
{
    ipp_t *request = ippNew();
    IppBuffer source{ &body, 0 };
    // source.offset afterwards is taken as the start of the document data.
    ippReadIO(&source, readIpp, 1, nullptr, request);
    const int operation = ippGetOperation(request);
    noteOperation(operation);
    if (operation == kSendDocument) {
        const QMutexLocker lock(&owner_.mutex_);
        owner_.document_ = body.mid(source.offset);
    }

    ipp_t *response = ippNewResponse(request);
    const QByteArray uri = "ipp://127.0.0.1:" + QByteArray::number(serverPort()) + "/printers/Testprinter";
    // Printer queries get one idle printer that accepts jobs, and Create-Job and Send-Document get
    // job kJobId as pending. Any other operation gets a reply with no attributes added here.
    switch (operation) {
    case IPP_OP_GET_PRINTER_ATTRIBUTES:
    case IPP_OP_CUPS_GET_DEFAULT:
    case IPP_OP_CUPS_GET_PRINTERS:
        ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr,
                     uri.constData());
        ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, "Testprinter");
        ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
        ippAddBoolean(response, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
        ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "printer-state-reasons", nullptr,
                     "none");
        ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-type", CUPS_PRINTER_LOCAL);
        break;
    case IPP_OP_CREATE_JOB:
    case IPP_OP_SEND_DOCUMENT:
        ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", kJobId);
        ippAddString(response, IPP_TAG_JOB, IPP_TAG_URI, "job-uri", nullptr,
                     (uri + "/" + QByteArray::number(kJobId)).constData());
        ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_PENDING);
        break;
    default:
        break;
    }
    QByteArray out;
    ippWriteIO(&out, writeIpp, 1, nullptr, response);
    ippDelete(response);
    ippDelete(request);
    return out;
}

} // namespace vello::test
