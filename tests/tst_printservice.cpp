// The system's print service through libcups, faked on loopback: a service
// that never answers is reported within the bound while the window keeps
// painting, a document cut off while it is sent is a refusal whose page is
// kept, and a job the service takes is announced with its number, in the
// window and on the command line.
#include "jobs/jobtargets.h"
#include "output/cupssubmit.h"
#include "output/pagedevice.h"
#include "shell/mainwindow.h"
#include "support/fakeprintservice.h"
#include "support/fakespooler.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <cups/ipp.h>

using namespace vello;
using namespace vello::test;

namespace {

// The user's bound: within it a silent service is reported.
constexpr qint64 kReportedWithinMs = 15000;

// A widget that asks to be repainted every few milliseconds and notes the
// longest time between two paints: how long the window stood still.
class PaintWatch : public QWidget {
public:
    PaintWatch()
    {
        resize(200, 100);
        connect(&ticker_, &QTimer::timeout, this, [this] { update(); });
        ticker_.start(5);
    }
    void restart()
    {
        longestGapMs_ = 0;
        paints_ = 0;
        sincePaint_.start();
    }
    qint64 longestGapMs() const { return std::max(longestGapMs_, sincePaint_.elapsed()); }
    int paints() const { return paints_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), paints_ % 2 ? Qt::white : Qt::gray);
        if (sincePaint_.isValid())
            longestGapMs_ = std::max(longestGapMs_, sincePaint_.restart());
        ++paints_;
    }

private:
    QTimer ticker_;
    QElapsedTimer sincePaint_;
    qint64 longestGapMs_ = 0;
    int paints_ = 0;
};

// CUPS_SERVER pointed at a fake service for the scope's lifetime.
class ServiceScope {
public:
    explicit ServiceScope(const QByteArray &address) : saved_(qgetenv("CUPS_SERVER"))
    {
        qputenv("CUPS_SERVER", address);
    }
    ~ServiceScope()
    {
        if (saved_.isNull())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", saved_);
    }

private:
    QByteArray saved_;
};

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A question left waiting on a silent service ends once its connection does.
void waitForSilenceToEnd(FakePrintService &service)
{
    service.dropConnections();
    QTRY_COMPARE_WITH_TIMEOUT(unansweredPrintServiceQuestions(), 0, 40000);
}

} // namespace

class PrintServiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void silentServiceIsReportedWhileTheWindowPaints();
    void documentCutOffIsARefusal_data();
    void documentCutOffIsARefusal();
    void takenJobIsAnnounced();
    void windowSaysWhereTheJobWent();
    void commandLine_data();
    void commandLine();
};

void PrintServiceTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
}

void PrintServiceTest::silentServiceIsReportedWhileTheWindowPaints()
{
    ScriptedPrompts prompts;
    FakePrintService service(FakePrintService::Behaviour::Silent);
    const ServiceScope scope(service.address());
    PaintWatch window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    PageDevice dev;
    dev.setFallbackFolder(makeTempDir(QStringLiteral("kept-silent")));
    dev.setJobName(QStringLiteral("optie 32"));
    QElapsedTimer clock;
    clock.start();
    window.restart();
    dev.line(0, 0, 1440, 1440);
    dev.endDoc();
    const qint64 tookMs = clock.elapsed();
    const qint64 longestGapMs = window.longestGapMs();
    qInfo("silent service: reported after %lld ms; %d repaints, the longest %lld ms apart",
          tookMs, window.paints(), longestGapMs);

    QVERIFY2(tookMs < kReportedWithinMs, qPrintable(QString::number(tookMs)));
    QVERIFY2(longestGapMs < 500, qPrintable(QString::number(longestGapMs)));
    const auto shown = prompts.messages();
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].title, QStringLiteral(" Error Print"));
    QVERIFY2(shown[0].text.startsWith(QStringLiteral("De printservice (CUPS) reageert niet.\r\nEr kwam "
                                                     "binnen 10 seconden geen antwoord.")),
             qPrintable(shown[0].text));
    QVERIFY2(!shown[0].text.contains(QStringLiteral("descriptor")), qPrintable(shown[0].text));
    QVERIFY(!dev.lastSavedFile().isEmpty());
    QVERIFY(readBytes(dev.lastSavedFile()).startsWith("%PDF-"));
    QVERIFY(shown[0].text.contains(QDir::toNativeSeparators(dev.lastSavedFile())));

    waitForSilenceToEnd(service);
}

void PrintServiceTest::documentCutOffIsARefusal_data()
{
    QTest::addColumn<qint64>("cutAfter"); // bytes of the request that arrive
    QTest::newRow("before the document") << qint64(0);
    QTest::newRow("inside the document") << qint64(1500);
}

// The scheduler goes away while the document is sent: the user hears of it,
// the page is kept whole, and the job is cancelled rather than printed half.
void PrintServiceTest::documentCutOffIsARefusal()
{
    QFETCH(qint64, cutAfter);
    ScriptedPrompts prompts;
    FakePrintService service(FakePrintService::Behaviour::BreaksOffDocument, cutAfter);
    const ServiceScope scope(service.address());
    PageDevice dev;
    dev.setFallbackFolder(makeTempDir(QStringLiteral("kept-cut%1").arg(cutAfter)));
    dev.setJobName(QStringLiteral("optie 32"));
    for (int i = 0; i < 40; ++i)
        dev.line(0, i * 200, 9000, i * 170 + 40);
    dev.print(QStringLiteral("Een pagina die half aankomt"));
    dev.endDoc();

    const auto shown = prompts.messages();
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].icon, PromptIcon::Error);
    QVERIFY2(shown[0].text.startsWith(QStringLiteral("De verbinding met de printservice (CUPS) brak af")),
             qPrintable(shown[0].text));
    const QByteArray kept = readBytes(dev.lastSavedFile());
    QVERIFY(kept.startsWith("%PDF-"));
    QVERIFY(kept.trimmed().endsWith("%%EOF"));
    QVERIFY(shown[0].text.contains(QDir::toNativeSeparators(dev.lastSavedFile())));
    QVERIFY(dev.lastTakenJob().printer.isEmpty());
    QTRY_VERIFY(service.operations().contains(IPP_OP_CANCEL_JOB));
}

void PrintServiceTest::takenJobIsAnnounced()
{
    ScriptedPrompts prompts;
    FakePrintService service(FakePrintService::Behaviour::Answers);
    const ServiceScope scope(service.address());
    PageDevice dev;
    dev.setFallbackFolder(makeTempDir(QStringLiteral("kept-none")));
    std::vector<PageDevice::TakenJob> announced;
    dev.setJobTakenHandler([&](const PageDevice::TakenJob &job) { announced.push_back(job); });
    dev.line(0, 0, 1440, 1440);
    dev.endDoc();

    QVERIFY2(prompts.messages().empty(),
             qPrintable(prompts.messages().empty() ? QString() : prompts.messages()[0].text));
    QCOMPARE(announced.size(), size_t(1));
    QCOMPARE(announced[0].printer, QStringLiteral("Testprinter"));
    QCOMPARE(announced[0].jobId, FakePrintService::kJobId);
    QVERIFY(service.document().startsWith("%PDF-"));
    QVERIFY(!service.operations().contains(IPP_OP_CANCEL_JOB));
    QVERIFY(dev.lastSavedFile().isEmpty());
}

// OK on the window: the strip under the miniature says where the page went,
// without a box, and clears itself.
void PrintServiceTest::windowSaysWhereTheJobWent()
{
    ScriptedPrompts prompts;
    FakeSpooler spooler;
    spooler.answer.jobId = 317;
    const QString dir = makeTempDir(QStringLiteral("window"));
    PageDevice dev;
    dev.setSpooler(&spooler);
    dev.setFallbackFolder(dir);
    Main main(MainOptions{ dir, dir, &dev });
    main.show();
    main.findChild<QScrollBar *>(QStringLiteral("KeuzeScroll"))->setValue(32);
    auto *notice = main.findChild<QLabel *>(QStringLiteral("AfdrukMelding"));
    QVERIFY(notice);
    QVERIFY(!notice->isVisible());
    main.OkKnop_Click();

    QCOMPARE(spooler.received().size(), size_t(1));
    QVERIFY(prompts.messages().empty());
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("De afdruk is naar de printer \"Testprinter\" gestuurd (opdracht 317)."));
    auto *timer = main.findChild<QTimer *>(QStringLiteral("MeldingTimer"));
    QVERIFY(timer && timer->isActive());
    QVERIFY(timer->interval() >= 3000 && timer->interval() <= 10000);
    // Another option: the notice spoke of the one before.
    main.findChild<QScrollBar *>(QStringLiteral("KeuzeScroll"))->setValue(33);
    QVERIFY(!notice->isVisible());
}

void PrintServiceTest::commandLine_data()
{
    QTest::addColumn<FakePrintService::Behaviour>("behaviour");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("errStart");
    QTest::newRow("taken") << FakePrintService::Behaviour::Answers << 0
                           << "De afdruk is naar de printer \"Testprinter\" gestuurd (opdracht 42).\n"
                           << QString();
    QTest::newRow("silent") << FakePrintService::Behaviour::Silent << 1 << QString()
                            << "De printservice (CUPS) reageert niet.\nEr kwam binnen 10 seconden geen antwoord.";
    QTest::newRow("cut off") << FakePrintService::Behaviour::BreaksOffDocument << 1 << QString()
                             << "De verbinding met de printservice (CUPS) brak af";
}

// --print: the printer and the job number on standard output; a silent or
// vanishing service is exit status 1 within the same bound as the window.
void PrintServiceTest::commandLine()
{
    QFETCH(FakePrintService::Behaviour, behaviour);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, errStart);
    FakePrintService service(behaviour, 100);
    const QString home = makeTempDir(QStringLiteral("home-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), QString::fromLatin1(service.address()));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral(".config")));
    program.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral(VELLOMAT_BINARY), { QStringLiteral("--option"), QStringLiteral("32"),
                                                     QStringLiteral("--print") });
    // The fake serves from this thread's event loop.
    QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 60000);
    const qint64 tookMs = clock.elapsed();
    const QString stdOut = QString::fromUtf8(program.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(program.exitCode() == exitCode, qPrintable(stdOut + stdErr));
    QCOMPARE(stdOut, out);
    QVERIFY2(stdErr.startsWith(errStart), qPrintable(stdErr));
    QVERIFY2(tookMs < kReportedWithinMs + 5000, qPrintable(QString::number(tookMs)));
    if (behaviour == FakePrintService::Behaviour::Silent)
        service.dropConnections();
}

QTEST_MAIN(PrintServiceTest)
#include "tst_printservice.moc"
