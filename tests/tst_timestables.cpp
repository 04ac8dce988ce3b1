// Option 48: the times table of a typed number, printed as its own job.
#include "layouts/charts/timestables.h"
#include "output/drawingsurface.h"
#include "output/pagedevice.h"
#include "jobs/printjob.h"
#include "jobs/mainstate.h"
#include "jobs/timestablejob.h"
#include "shell/previews.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QLocale>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

const QString kPrompt = QStringLiteral("Type een willekeurig getal in...");

// Lays out the table directly on a journalled device, without the prompt, and returns the recorded
// drawing operations. If timesTableProducts rejects the typed text and returns no list, nothing is
// printed and the journal comes back empty.
std::vector<DrawOp> printedTable(const QString &typed)
{
    PageDevice dev;
    useJournalledImages(dev);
    const std::optional<QStringList> products = timesTableProducts(typed);
    if (products)
        printTimesTable(dev, typed, *products);
    return dev.journal();
}

// A job of option 48 on a journalled device, as the OK press runs it.
struct Job {
    // Selects option 48 and hands the progress bar to the job inputs, as the OK press would.
    Job()
    {
        useJournalledImages(dev);
        state.optie = 48;
        inputs.bar = &bar;
    }
    PageDevice dev;
    MainState state;
    // The bar starts as a 127 x 13 light grey surface; printsItsOwnJob later samples a pixel to
    // check that it is back to this grey.
    DrawingSurface bar{QSize(127, 13), QColor(224, 224, 224)};
    // Declared after dev and state, so both are already constructed when inputs binds to them;
    // members are initialised in declaration order.
    JobInputs inputs{dev, state};
};

} // namespace

class TimesTablesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void products_data();
    void products();
    void printsItsOwnJob();
    void nothingPrintedWithoutANumber_data();
    void nothingPrintedWithoutANumber();
    void previewIsTheTableOfSeven();
};

void TimesTablesTest::init()
{
    // The Dutch locale makes a comma the decimal separator, so "2,5" parses and products print
    // with a comma. cleanup restores the C locale so that later tests do not inherit it.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
}

void TimesTablesTest::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TimesTablesTest::layout_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("1") << 1 << "1 x 7 = 7" << QPoint(300, 1200);
    QTest::newRow("2") << 2 << "2 x 7 = 14" << QPoint(300, 1485);
    QTest::newRow("50") << 50 << "50 x 7 = 350" << QPoint(300, 15165);
    QTest::newRow("51") << 51 << "51 x 7 = 357" << QPoint(3000, 1200);
    QTest::newRow("101") << 101 << "101 x 7 = 707" << QPoint(5700, 1200);
    QTest::newRow("151") << 151 << "151 x 7 = 1057" << QPoint(8400, 1200);
    QTest::newRow("200") << 200 << "200 x 7 = 1400" << QPoint(8400, 15165);
}

void TimesTablesTest::layout()
{
    QFETCH(int, i);
    QFETCH(QString, text);
    QFETCH(QPoint, at);

    const std::vector<DrawOp> journal = printedTable(QStringLiteral("7"));
    // 201 operations are the title plus 200 product lines.
    QCOMPARE(int(journal.size()), 201);

    const DrawOp &title = journal.front();
    QCOMPARE(title.text, QStringLiteral("De tafel van 7"));
    QCOMPARE(QPointF(title.x1, title.y1), QPointF(300, 300));
    QCOMPARE(title.fontName, QStringLiteral("Arial"));
    QCOMPARE(title.fontSize, 16.0);
    QVERIFY(title.fontBold);
    QCOMPARE(title.color, QColor(0, 0, 90));

    // The title is element 0, so each product line sits at the index equal to its multiplier.
    const DrawOp &line = journal[size_t(i)];
    QCOMPARE(line.kind, DrawOp::Kind::Text);
    QCOMPARE(line.text, text);
    QCOMPARE(QPointF(line.x1, line.y1), QPointF(at));
    QCOMPARE(line.fontSize, 10.0);
    QVERIFY(!line.fontBold);
    QCOMPARE(line.color, QColor(90, 90, 90));
}

void TimesTablesTest::products_data()
{
    // Products drop a trailing ",0", as in 5 rather than 5,0. 3 x 0,1 prints 0,3 with no binary
    // rounding residue. The typed text is echoed unchanged, leading space included, while the
    // product uses the parsed value. Large results get no thousands grouping.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("i");
    QTest::addColumn<QString>("line");
    QTest::newRow("2,5 times 3") << "2,5" << 3 << "3 x 2,5 = 7,5";
    QTest::newRow("2,5 times 2") << "2,5" << 2 << "2 x 2,5 = 5";
    QTest::newRow("2,5 title") << "2,5" << 0 << "De tafel van 2,5";
    QTest::newRow("0 first") << "0" << 1 << "1 x 0 = 0";
    QTest::newRow("0 last") << "0" << 200 << "200 x 0 = 0";
    QTest::newRow("no residue") << "0,1" << 3 << "3 x 0,1 = 0,3";
    QTest::newRow("negative") << "-3" << 4 << "4 x -3 = -12";
    QTest::newRow("typed as is") << " 7" << 2 << "2 x  7 = 14";
    QTest::newRow("no grouping") << "1000" << 200 << "200 x 1000 = 200000";
}

void TimesTablesTest::products()
{
    QFETCH(QString, typed);
    QFETCH(int, i);
    QFETCH(QString, line);
    const std::vector<DrawOp> journal = printedTable(typed);
    QCOMPARE(int(journal.size()), 201);
    QCOMPARE(journal[size_t(i)].text, line);
}

// The whole job: the question, one page, the progress bar cleared again,
// and the pointer back to normal. Never the picture refusal.
void TimesTablesTest::printsItsOwnJob()
{
    ScriptedPrompts prompts;
    Job job;
    prompts.queueInput(QStringLiteral("2,5"));
    runPrintJob(job.inputs, nullptr, job.bar);

    // Exactly one dialog is expected, the input question, with an empty default answer.
    QCOMPARE(int(prompts.shown().size()), 1);
    const ScriptedPrompts::Shown &question = prompts.shown().front();
    QCOMPARE(question.kind, ScriptedPrompts::Shown::Kind::Input);
    QCOMPARE(question.text, kPrompt);
    QCOMPARE(question.title, QStringLiteral(" Vellomat"));
    QCOMPARE(question.defaultText, QString());

    QCOMPARE(int(opsOfKind(job.dev, DrawOp::Kind::Text).size()), 201);
    QCOMPARE(int(opsOfKind(job.dev, DrawOp::Kind::EndDoc).size()), 1);
    QCOMPARE(int(job.dev.pages().size()), 1);
    QVERIFY(!job.dev.documentOpen());
    QCOMPARE(job.dev.orientation(), 1);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // The red bar ran and was cleared.
    QCOMPARE(job.bar.image().pixelColor(50, 5), QColor(224, 224, 224));
}

void TimesTablesTest::nothingPrintedWithoutANumber_data()
{
    // An empty optional stands for a cancelled prompt. Cancelling or answering with an empty
    // string gives no message. Text that is not a finite number gives the error message. So does
    // 1e308, because multiplying it by up to 200 overflows to infinity.
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancelled") << std::optional<QString>() << QString();
    QTest::newRow("empty") << std::optional<QString>(QString()) << QString();
    QTest::newRow("abc") << std::optional<QString>(QStringLiteral("abc"))
                         << QStringLiteral("Verkeerde invoer....");
    QTest::newRow("blank") << std::optional<QString>(QStringLiteral(" "))
                           << QStringLiteral("Verkeerde invoer....");
    QTest::newRow("infinite") << std::optional<QString>(QStringLiteral("inf"))
                              << QStringLiteral("Verkeerde invoer....");
    QTest::newRow("products overflow") << std::optional<QString>(QStringLiteral("1e308"))
                                       << QStringLiteral("Verkeerde invoer....");
}

void TimesTablesTest::nothingPrintedWithoutANumber()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, message);
    ScriptedPrompts prompts;
    Job job;
    prompts.queueInput(answer);
    // Calls the job function directly rather than through runPrintJob, so it is the function
    // itself that must leave no document open.
    RekenTafels(job.inputs);

    if (message.isEmpty()) {
        QVERIFY(prompts.messages().empty());
    } else {
        QCOMPARE(int(prompts.messages().size()), 1);
        QCOMPARE(prompts.messages().front().text, message);
        QCOMPARE(prompts.messages().front().title, QStringLiteral(" Vellomat"));
    }
    // Not even the title reached the page, no document is left open, the
    // pointer is back.
    QVERIFY(job.dev.journal().empty());
    QVERIFY(!job.dev.documentOpen());
    // Ending the document once more must still produce no page and no printed count.
    job.dev.endDoc();
    QVERIFY(job.dev.pages().empty());
    QCOMPARE(job.dev.pagesPrinted(), 0);
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TimesTablesTest::previewIsTheTableOfSeven()
{
    ScriptedPrompts prompts;
    // Rendering the option 48 preview shows no prompt at all.
    QVERIFY(!renderPreview(48).isNull());
    QVERIFY(prompts.shown().empty());

    PageDevice dev;
    useJournalledImages(dev);
    MainState state;
    JobInputs inputs{dev, state};
    // With a fresh MainState the preview prints the table of seven, from its title through 200 x
    // 7.
    previewRekenTafels(inputs);
    QCOMPARE(dev.journal().front().text, QStringLiteral("De tafel van 7"));
    QCOMPARE(dev.journal().back().text, QStringLiteral("200 x 7 = 1400"));
}

QTEST_MAIN(TimesTablesTest)
#include "tst_timestables.moc"
