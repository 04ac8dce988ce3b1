#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QThread>

namespace vello::test {

// A print service on 127.0.0.1 that libcups talks to through CUPS_SERVER,
// for the ways a real one fails: it may take connections and never answer,
// or answer every question and then break the connection off while a
// document is sent. It knows one printer, "Testprinter", and calls every job
// it creates kJobId. It serves from a thread of its own, as a scheduler
// would from its own process, whatever the test's thread is doing.
class FakePrintService {
public:
    enum class Behaviour {
        Answers,          // a well-behaved scheduler
        Silent,           // takes the connection, reads nothing, says nothing
        BreaksOffDocument // closes the connection once cutAfter bytes of a document came
    };
    static constexpr int kJobId = 42;

    explicit FakePrintService(Behaviour behaviour, qint64 cutAfter = 0);
    ~FakePrintService();
    FakePrintService(const FakePrintService &) = delete;
    FakePrintService &operator=(const FakePrintService &) = delete;

    // "127.0.0.1:port", for CUPS_SERVER.
    QByteArray address() const;
    // The IPP operations received, in order (operation ids).
    QList<int> operations() const;
    // The bytes of the document of the last Send-Document that came whole.
    QByteArray document() const;
    // Every connection closed: a client waiting on one sees it end.
    void dropConnections();

private:
    class Server;
    friend class Server;
    QThread thread_;
    Server *server_ = nullptr; // lives on thread_
    quint16 port_ = 0;
    mutable QMutex mutex_;
    QList<int> operations_;
    QByteArray document_;
};

} // namespace vello::test
