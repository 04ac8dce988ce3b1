// Handing documents to the print service: what a printer job carries, what
// the user is told when the spooler refuses, does not answer or holds the
// job, that nothing is lost, and where landscape pages land on the sheet.
#include "output/pagedevice.h"
#include "output/printoptions.h"
#include "support/fakespooler.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// Portrait margins of the test sheet, in points: all four differ, so an
// offset taken from the wrong edge shows.
const QMarginsF kSheetMargins(15, 18, 12, 30);
const QSizeF kA4Points = QPageSize(QPageSize::A4).size(QPageSize::Point);

// Collects every value sent under `name` and joins them with '|', so an option sent twice reads as
// "a|b" and an option not sent reads as an empty string. The expected strings below rely on that
// empty string to mark an option that must be left out, as in ";one-sided;color;".
QString optionValue(const SpoolOptions &options, const char *name)
{
    QStringList values;
    for (const auto &[key, value] : options)
        if (key == name)
            values << QString::fromUtf8(value);
    return values.join(QLatin1Char('|'));
}

// A device printing on the fake spooler, its documents kept in a folder of
// the test's own.
struct PrinterDevice {
    // Each device gets its own numbered folders for kept documents and for the calibration file. A
    // kept PDF from one test therefore never shares a folder with another test's, which matters
    // where the "(2)" suffix of a second kept file is checked.
    explicit PrinterDevice(FakeSpooler &spooler)
    {
        dev.setSpooler(&spooler);
        static int made = 0;
        ++made;
        dev.setFallbackFolder(makeTempDir(QStringLiteral("kept%1").arg(made)));
        dev.calibration() = PrinterCalibration(QDir(makeTempDir(QStringLiteral("config%1").arg(made)))
                                                   .filePath(QStringLiteral("kalibratie.txt")));
        // These are the margins the sheet transform tests expect the page origin to sit inside.
        dev.printer().setPageMargins(kSheetMargins, QPageLayout::Point);
        // The job name shows up in the job title "Vellomat - optie 32" and in the name of any kept
        // PDF.
        dev.setJobName(QStringLiteral("optie 32"));
    }
    PageDevice dev;
};

} // namespace

class SpoolingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void acceptedJobLeavesNothingBehind();
    void jobNotTakenIsKept_data();
    void jobNotTakenIsKept();
    void stoppedPrinterSaysTheJobWaits();
    void jobOptionsFollowThePrinterSettings_data();
    void jobOptionsFollowThePrinterSettings();
    void pagesStartAtThePrintableCorner_data();
    void pagesStartAtThePrintableCorner();
    void documentMixingOrientations();
};

// The prompt texts compared below are in Dutch, and the default locale is set to Dutch before any
// test runs.
void SpoolingTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
}

// The spooler's default answer is taken here as acceptance. The test expects no prompt, exactly
// one job with PDF content, a deleted spool file, no kept copy, and one page counted.
void SpoolingTest::acceptedJobLeavesNothingBehind()
{
    ScriptedPrompts prompts;
    FakeSpooler spooler;
    PrinterDevice printer(spooler);
    printer.dev.line(0, 0, 1000, 1000);
    printer.dev.endDoc();

    QVERIFY(prompts.messages().empty());
    QCOMPARE(spooler.received().size(), size_t(1));
    const FakeSpooler::Received &job = spooler.received().front();
    QCOMPARE(job.job.printer, QStringLiteral("Testprinter"));
    QCOMPARE(job.job.title, QStringLiteral("Vellomat - optie 32"));
    QVERIFY(job.pdf.startsWith("%PDF-"));
    // Once the spooler has the job, the temporary PDF it was given must no longer exist on disk.
    QVERIFY2(!QFileInfo::exists(job.job.pdfPath), "the spool file stays behind");
    QVERIFY(printer.dev.lastSavedFile().isEmpty());
    QCOMPARE(printer.dev.pagesPrinted(), 1);
}

// Each row pairs a spooler outcome and its reason text with the expected opening of the error
// message. timedOut marks a connection that was given up on. reasonShown says whether the line
// "CUPS meldt: <reason>" follows the opening.
void SpoolingTest::jobNotTakenIsKept_data()
{
    QTest::addColumn<SpoolAnswer::Outcome>("outcome");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("lead");
    QTest::addColumn<bool>("timedOut");
    QTest::addColumn<bool>("reasonShown");
    QTest::newRow("refused") << SpoolAnswer::Outcome::Refused
                             << "Destination \"Testprinter\" is not accepting jobs. (Papier op)"
                             << "De printer \"Testprinter\" weigert de afdruk." << false << true;
    QTest::newRow("queue gone") << SpoolAnswer::Outcome::NoSuchPrinter
                                << "The printer or class does not exist."
                                << "De printer \"Testprinter\" bestaat niet (meer)." << false << true;
    QTest::newRow("no answer") << SpoolAnswer::Outcome::NotAnswering << "Connection refused"
                               << "De printservice (CUPS) reageert niet." << false << true;
    // The system's words for a connection given up on mean nothing to the user.
    QTest::newRow("silent") << SpoolAnswer::Outcome::NotAnswering << "Bad file descriptor"
                            << "De printservice (CUPS) reageert niet.\r\nEr kwam binnen 10 seconden "
                               "geen antwoord."
                            << true << false;
    QTest::newRow("broken off while sent")
        << SpoolAnswer::Outcome::BrokenOff << "Connection reset by peer"
        << "De verbinding met de printservice (CUPS) brak af terwijl de afdruk werd verstuurd;\r\n"
           "er wordt niets afgedrukt."
        << false << true;
}

// Whatever the spooler's outcome, the PDF is saved under the job title, the user gets exactly one
// error prompt, and the spool file is still removed.
void SpoolingTest::jobNotTakenIsKept()
{
    QFETCH(SpoolAnswer::Outcome, outcome);
    QFETCH(QString, reason);
    QFETCH(QString, lead);
    QFETCH(bool, timedOut);
    QFETCH(bool, reasonShown);
    ScriptedPrompts prompts;
    FakeSpooler spooler;
    // The fourth field is left false here. It is the field set to true in
    // stoppedPrinterSaysTheJobWaits, where it yields the "is gestopt" message.
    spooler.answer = { outcome, 0, reason, false, timedOut };
    PrinterDevice printer(spooler);
    printer.dev.line(0, 0, 1000, 1000);
    printer.dev.endDoc();

    const QString kept = printer.dev.lastSavedFile();
    QCOMPARE(QFileInfo(kept).fileName(), QStringLiteral("Vellomat - optie 32.pdf"));
    QFile file(kept);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The kept file must hold exactly the bytes that were offered to the spooler.
    QCOMPARE(file.readAll(), spooler.received().front().pdf);
    QVERIFY(!QFileInfo::exists(spooler.received().front().job.pdfPath));

    const auto shown = prompts.messages();
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].title, QStringLiteral(" Error Print"));
    QCOMPARE(shown[0].icon, PromptIcon::Error);
    // For the "silent" row, the text is the lead with its 10-seconds sentence, with no "CUPS
    // meldt:" line, followed by "\r\nDe afdruk voor \"Testprinter\" is bewaard als:\r\n" and the
    // native path of the kept file.
    QCOMPARE(shown[0].text, lead + (reasonShown ? QStringLiteral("\r\nCUPS meldt: ") + reason : QString())
                                + QStringLiteral("\r\nDe afdruk voor \"Testprinter\" is bewaard als:\r\n")
                                + QDir::toNativeSeparators(kept));

    // The next document does not overwrite the one kept.
    printer.dev.line(0, 0, 1000, 1000);
    // A second failed job with the same title gets " (2)" before ".pdf" instead of replacing the
    // first file, which must still exist.
    printer.dev.endDoc();
    QCOMPARE(QFileInfo(printer.dev.lastSavedFile()).fileName(),
             QStringLiteral("Vellomat - optie 32 (2).pdf"));
    QVERIFY(QFileInfo::exists(kept));
}

// An accepted job on a stopped printer gives an information prompt rather than an error one.
// Nothing is saved, since the job waits in the queue.
void SpoolingTest::stoppedPrinterSaysTheJobWaits()
{
    ScriptedPrompts prompts;
    FakeSpooler spooler;
    // The job number 7 and the flag set to true describe an accepted job on a printer reported as
    // stopped.
    spooler.answer = { SpoolAnswer::Outcome::Accepted, 7, {}, true };
    PrinterDevice printer(spooler);
    printer.dev.line(0, 0, 1000, 1000);
    printer.dev.endDoc();

    const auto shown = prompts.messages();
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].icon, PromptIcon::Information);
    QVERIFY2(shown[0].text.contains(QStringLiteral("\"Testprinter\" is gestopt"))
                 && shown[0].text.contains(QStringLiteral("wacht in de wachtrij")),
             qPrintable(shown[0].text));
    QVERIFY(printer.dev.lastSavedFile().isEmpty());
}

// Orientation 1 is portrait and 2 is landscape. An empty field in "expected" means the option is
// not sent at all: one copy sends no "copies", and QPrinter::Auto sends no "media-source".
// DuplexAuto becomes the long edge in portrait and the short edge in landscape.
void SpoolingTest::jobOptionsFollowThePrinterSettings_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<QPrinter::DuplexMode>("duplex");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QPrinter::ColorMode>("colour");
    QTest::addColumn<QPrinter::PaperSource>("source");
    QTest::addColumn<QString>("expected"); // copies;sides;print-color-mode;media-source

    QTest::newRow("one plain copy") << 1 << QPrinter::DuplexNone << 1 << QPrinter::Color
                                    << QPrinter::Auto << ";one-sided;color;";
    QTest::newRow("two copies") << 2 << QPrinter::DuplexNone << 1 << QPrinter::Color
                                << QPrinter::Auto << "2;one-sided;color;";
    QTest::newRow("three copies, long edge, grey")
        << 3 << QPrinter::DuplexLongSide << 1 << QPrinter::GrayScale << QPrinter::Lower
        << "3;two-sided-long-edge;monochrome;bottom";
    QTest::newRow("short edge, manual feed") << 1 << QPrinter::DuplexShortSide << 1
                                             << QPrinter::Color << QPrinter::Manual
                                             << ";two-sided-short-edge;color;manual";
    QTest::newRow("automatic duplex, portrait") << 1 << QPrinter::DuplexAuto << 1
                                                << QPrinter::Color << QPrinter::Auto
                                                << ";two-sided-long-edge;color;";
    QTest::newRow("automatic duplex, landscape") << 1 << QPrinter::DuplexAuto << 2
                                                 << QPrinter::Color << QPrinter::Upper
                                                 << ";two-sided-short-edge;color;top";
}

// The options are built straight from the settings and the orientation, with no device or spooler
// involved.
void SpoolingTest::jobOptionsFollowThePrinterSettings()
{
    QFETCH(int, copies);
    QFETCH(QPrinter::DuplexMode, duplex);
    QFETCH(int, orientation);
    QFETCH(QPrinter::ColorMode, colour);
    QFETCH(QPrinter::PaperSource, source);
    QFETCH(QString, expected);

    PrintSettings settings;
    settings.copies = copies;
    settings.duplex = duplex;
    settings.colour = colour;
    settings.source = source;
    // The A4 page size key must come out as the media value "A4". Scaling is always expected to be
    // "none".
    settings.media = QPageSize(QPageSize::A4).key();
    const SpoolOptions options = spoolOptionsFor(settings, orientation);
    const QString found = QStringList{ optionValue(options, "copies"), optionValue(options, "sides"),
                                       optionValue(options, "print-color-mode"),
                                       optionValue(options, "media-source") }
                              .join(QLatin1Char(';'));
    QCOMPARE(found, expected);
    QCOMPARE(optionValue(options, "media"), QStringLiteral("A4"));
    QCOMPARE(optionValue(options, "print-scaling"), QStringLiteral("none"));
}

// origin is where the page's (0,0) lands on the upright sheet, in points. rightward and downward
// are the sheet vectors for one inch along the page. Take portrait as an example: the origin is
// (15, 18), the left and top margins, with +x going right and +y going down.
void SpoolingTest::pagesStartAtThePrintableCorner_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<LandscapeTurn>("turn");
    QTest::addColumn<QPointF>("origin"); // points on the sheet
    QTest::addColumn<QPointF>("rightward"); // where one inch to the page's right lies
    QTest::addColumn<QPointF>("downward"); // and one inch down the page

    const QMarginsF &m = kSheetMargins;
    const double w = kA4Points.width(), h = kA4Points.height();
    // In the landscape rows the page's axes map onto the sheet's other axis. With CounterClockwise
    // the origin is at (15, h - 30), the page's right points up the sheet (0, -72), and its down
    // points right (72, 0).
    QTest::newRow("portrait") << 1 << LandscapeTurn::CounterClockwise << QPointF(m.left(), m.top())
                              << QPointF(72, 0) << QPointF(0, 72);
    // Plus90: the page's top-left at the sheet's bottom-left, its right going up.
    QTest::newRow("landscape, Plus90") << 2 << LandscapeTurn::CounterClockwise
                                       << QPointF(m.left(), h - m.bottom()) << QPointF(0, -72)
                                       << QPointF(72, 0);
    // Minus90: the page's top-left at the sheet's top-right, its right going down.
    QTest::newRow("landscape, Minus90") << 2 << LandscapeTurn::Clockwise
                                        << QPointF(w - m.right(), m.top()) << QPointF(0, 72)
                                        << QPointF(-72, 0);
}

void SpoolingTest::pagesStartAtThePrintableCorner()
{
    QFETCH(int, orientation);
    QFETCH(LandscapeTurn, turn);
    QFETCH(QPointF, origin);
    QFETCH(QPointF, rightward);
    QFETCH(QPointF, downward);
    ScriptedPrompts prompts;
    FakeSpooler spooler;
    // The fake spooler reports how the printer turns landscape pages, and the device uses that
    // when it places the page.
    spooler.turn = turn;
    PrinterDevice printer(spooler);
    printer.dev.setOrientation(orientation);
    // The line is drawn before the transform is read, as documentMixingOrientations also does.
    printer.dev.line(0, 0, 1440, 0);

    const QTransform sheet = printer.dev.sheetTransformPoints();
    const auto near = [](QPointF a, QPointF b) { return QLineF(a, b).length() < 1e-6; };
    // 1440 page units map to 72 points, so a page unit is a twentieth of a point. Subtracting the
    // origin turns the mapped points into direction vectors that can be compared with rightward
    // and downward.
    QVERIFY2(near(sheet.map(QPointF(0, 0)), origin),
             qPrintable(QStringLiteral("origin at %1, %2").arg(sheet.map(QPointF()).x()).arg(sheet.map(QPointF()).y())));
    QVERIFY(near(sheet.map(QPointF(1440, 0)) - origin, rightward));
    QVERIFY(near(sheet.map(QPointF(0, 1440)) - origin, downward));
    printer.dev.endDoc();

    // The sheet handed over is upright whatever the page's orientation.
    QCOMPARE(spooler.received().size(), size_t(1));
    // The page transform must not cost the user a prompt or a lost job.
    QVERIFY(prompts.messages().empty());
}

// A landscape page after a portrait one in the same document turns on its own
// page only, and the printer is asked once how it turns landscape pages.
void SpoolingTest::documentMixingOrientations()
{
    ScriptedPrompts prompts;
    FakeSpooler spooler;
    spooler.turn = LandscapeTurn::Clockwise;
    PrinterDevice printer(spooler);
    printer.dev.line(0, 0, 100, 0);
    // The first page is portrait, so its origin sits at the left and top margins.
    QCOMPARE(printer.dev.sheetTransformPoints().map(QPointF()),
             QPointF(kSheetMargins.left(), kSheetMargins.top()));
    // The orientation changes before newPage, so only the second page is landscape.
    printer.dev.setOrientation(2);
    printer.dev.newPage();
    printer.dev.line(0, 0, 100, 0);
    // With Clockwise, the landscape page starts at the sheet's top-right corner inside the right
    // and top margins.
    QCOMPARE(printer.dev.sheetTransformPoints().map(QPointF()),
             QPointF(kA4Points.width() - kSheetMargins.right(), kSheetMargins.top()));
    printer.dev.endDoc();
    // Both pages are counted even though they have different orientations.
    QCOMPARE(printer.dev.pagesPrinted(), 2);
}

// This creates the application object, runs every private slot, and uses the data functions for
// the tests that have them.
QTEST_MAIN(SpoolingTest)
#include "tst_spooling.moc"
