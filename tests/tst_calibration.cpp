// Printer calibration: the per-printer correction file, the dialog that sets
// it, the calibration page, and the shift of every page sent to a printer
// (and of nothing written to a PDF file).
#include "designers/printerkalibratie.h"
#include "jobs/calibrationjob.h"
#include "jobs/mainstate.h"
#include "jobs/printjob.h"
#include "output/drawingsurface.h"
#include "output/pagedevice.h"
#include "pictures/testpicture.h"
#include "shell/mainwindow.h"
#include "support/fakespooler.h"
#include "support/filesizelimit.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QAction>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// Sheet margins the test printer reports, in points (left 15, top 18, right 12, bottom 30); twips
// are these values times 20, so the printable corner sits at (300, 360) twips from the sheet's
// corner.
const QMarginsF kSheetMargins(15, 18, 12, 30); // points
// pdftoppm renders at this resolution, so one pixel covers 1440 / 288 = 5 twips and one millimetre
// is 288 / 25.4 ≈ 11.34 pixels.
constexpr int kRenderDpi = 288;                // 5 twips a pixel
// Twips per millimetre, about 56.69; for example, a correction of 1.5 mm is 85.04 twips.
constexpr double kTwipsPerMm = 1440 / 25.4;

// Each call returns a path inside a new temporary directory, config1, config2 and so on, so no
// test sees a correction file another test wrote.
QString freshCorrectionFile()
{
    // This counter lives for the whole test run, which keeps the directory names distinct across
    // calls.
    static int made = 0;
    return QDir(makeTempDir(QStringLiteral("config%1").arg(++made)))
        .filePath(QStringLiteral("kalibratie.txt"));
}

// Replaces the file at path with bytes; QVERIFY inside a void helper only returns from the helper,
// so the calling test goes on after a failed open.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // On a failed open, QVERIFY records the failure and returns before anything is written.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Page 1 of a PDF, rendered grey without anti-aliasing.
QImage renderPdf(const QByteArray &pdf)
{
    // Each render gets its own directory, so page.pdf and page.pgm from one call cannot be
    // mistaken for another call's files.
    const QString dir = makeTempDir(QStringLiteral("render"));
    const QString in = QDir(dir).filePath(QStringLiteral("page.pdf"));
    writeFile(in, pdf);
    QProcess pdftoppm;
    // The output is grey, has anti-aliasing off for text and vector art, and is a single file, so
    // pdftoppm writes page.pgm with no page-number suffix and every pixel is either ink or paper.
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   { QStringLiteral("-r"), QString::number(kRenderDpi), QStringLiteral("-gray"),
                     QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                     QStringLiteral("no"), QStringLiteral("-singlefile"), in,
                     QDir(dir).filePath(QStringLiteral("page")) });
    // If pdftoppm runs past 60 seconds or exits with a nonzero code, the result is a null QImage,
    // and the callers check for that.
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
        return {};
    return QImage(QDir(dir).filePath(QStringLiteral("page.pgm")));
}

// Returns the bounding box of every pixel darker than grey 230, or an empty QRect if the page has
// no ink; uniting 1x1 rectangles grows the box one pixel at a time.
QRect inkedArea(const QImage &page)
{
    QRect area;
    // After the conversion, the page holds one byte per pixel whatever format it was loaded in, so
    // constScanLine(y)[x] is that pixel's grey level.
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (grey.constScanLine(y)[x] < 230)
                area |= QRect(x, y, 1, 1);
    return area;
}

// Option 8 (picture labels) with the test picture, through the job frame.
void printOption8(PageDevice &dev)
{
    // This is the minimum state option 8 needs: the option number, the test picture as picture 1,
    // and the flag that says a picture is loaded.
    MainState state;
    state.optie = 8;
    state.picture1 = testPicture();
    state.fotoGeladen = true;
    // runPrintJob needs a progress bar surface; 127 x 13 is just a small one for it to draw on.
    DrawingSurface bar(QSize(127, 13));
    JobInputs inputs(dev, state);
    // This goes through the same job entry the application uses, so the calibration is applied
    // wherever the real print path applies it, not in a shortcut.
    runPrintJob(inputs, nullptr, bar);
}

// Builds a PageDevice that sends pages to the fake spooler, reads corrections from the given file,
// reports kSheetMargins, and records every drawing call in its journal.
struct PrinterDevice {
    PrinterDevice(FakeSpooler &spooler, const QString &correctionFile)
    {
        dev.setSpooler(&spooler);
        static int made = 0;
        // Every device gets its own fallback folder from a counter that lives for the whole run,
        // so files one device keeps never land in another's folder.
        dev.setFallbackFolder(makeTempDir(QStringLiteral("kept%1").arg(++made)));
        // Reads the corrections from correctionFile instead of the user's configuration.
        dev.calibration() = PrinterCalibration(correctionFile);
        // The offsets in these tests are measured from this printable corner, so kSheetMargins
        // must match what the device reports.
        dev.printer().setPageMargins(kSheetMargins, QPageLayout::Point);
        // With the journal on, the layout's own coordinates can be compared before any calibration
        // shift is applied.
        dev.setJournalEnabled(true);
    }
    PageDevice dev;
};

// Fills the dialog's two fields by object name, exactly as typed, without checking them; checking
// the text is left to the dialog's OK handling.
void typeCorrection(QDialog &dialog, const QString &horizontal, const QString &vertical)
{
    dialog.findChild<QLineEdit *>(QStringLiteral("HorizontaalVeld"))->setText(horizontal);
    dialog.findChild<QLineEdit *>(QStringLiteral("VerticaalVeld"))->setText(vertical);
}

} // namespace

class CalibrationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void correctionMovesPrinterPagesOnly();
    void printersKeepTheirOwnCorrections();
    void damagedFileCountsAsZero_data();
    void damagedFileCountsAsZero();
    void dialogRefusesBadInput_data();
    void dialogRefusesBadInput();
    void dialogKeys();
    void fullDiskKeepsTheFileAndTheDialog_data();
    void fullDiskKeepsTheFileAndTheDialog();
    void calibrationPageCrossAt30mm();
    void reachedFromTheMiniatureAndCtrlK();
};

void CalibrationTest::initTestCase()
{
    // The tests rely on the Dutch locale: a comma is accepted as the decimal sign (as in "1,5"),
    // and the dialog's error text shows the range as "van -10,0 tot 10,0 mm".
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
}

// Option 8 with (1.5, -2.0) mm for the printer moves by (85, -113) twips on
// the sheet against the journal; a PDF file of the same page does not move,
// and the journal is the layout's own in both.
void CalibrationTest::correctionMovesPrinterPagesOnly()
{
    // ScriptedPrompts records every message box, so the test can check below that printing showed
    // no message at all.
    ScriptedPrompts prompts;
    const QString file = freshCorrectionFile();
    FakeSpooler spooler;
    // The correction is looked up by the printer's name, so the fake spooler must report the same
    // name that setCorrection uses.
    spooler.defaultName = QStringLiteral("Etiketten");
    PrinterDevice printer(spooler, file);
    // setCorrection returns true here, which the test takes to mean the correction was stored.
    QVERIFY(printer.dev.calibration().setCorrection(QStringLiteral("Etiketten"), { 1.5, -2.0 }));

    printOption8(printer.dev);
    QVERIFY(prompts.messages().empty());
    QCOMPARE(spooler.received().size(), size_t(1));
    // This maps page coordinates to points on the sheet; (0, 0) lands on the printable corner plus
    // the correction.
    const QTransform sheet = printer.dev.sheetTransformPoints();
    // Subtracting the margins leaves only the correction; times 20 turns points into twips. For
    // 1.5 mm: 1.5 × 56.69 = 85.04, which rounds to 85. For -2.0 mm: -113.39, which rounds to -113.
    const QPointF shift = sheet.map(QPointF(0, 0)) * 20.0
        - QPointF(kSheetMargins.left(), kSheetMargins.top()) * 20.0;
    QCOMPARE(qRound(shift.x()), 85);
    QCOMPARE(qRound(shift.y()), -113);

    // A PDF device that uses the same correction file, so the only difference from the printer
    // device is where its pages go.
    PageDevice pdf;
    pdf.calibration() = PrinterCalibration(file);
    pdf.setJournalEnabled(true);
    const QString pdfPath = QDir(makeTempDir(QStringLiteral("pdf"))).filePath(QStringLiteral("a.pdf"));
    pdf.usePdfFile(pdfPath);
    printOption8(pdf);
    QFile written(pdfPath);
    QVERIFY(written.open(QIODevice::ReadOnly));

    // Both journals must match operation for operation, so the correction is never added to the
    // layout's own coordinates.
    QCOMPARE(printer.dev.journal().size(), pdf.journal().size());
    for (size_t i = 0; i < pdf.journal().size(); ++i) {
        const DrawOp &a = printer.dev.journal()[i], &b = pdf.journal()[i];
        QVERIFY(a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2);
    }
    // The printer page is the PDF the fake spooler received; the other is the file written to
    // disk. Both are rendered the same way so their ink can be compared.
    const QRect onPrinter = inkedArea(renderPdf(spooler.received().front().pdf));
    const QRect inFile = inkedArea(renderPdf(written.readAll()));
    QVERIFY(!onPrinter.isEmpty() && !inFile.isEmpty());
    // The PDF file's origin is the sheet's corner; the printer's is the
    // printable corner, moved by the correction.
    const QPointF expected = (QPointF(kSheetMargins.left(), kSheetMargins.top()) * 20.0
                              + QPointF(1.5, -2.0) * kTwipsPerMm)
        * (kRenderDpi / 1440.0);
    // Worked numbers for the expected offset: the margins (300, 360) twips plus the correction
    // (85.04, -113.39) give (385.04, 246.61) twips, and times 0.2 pixels a twip that is about
    // (77.0, 49.3) pixels; up to one pixel of difference is allowed, for rounding in the render.
    const QPoint moved = onPrinter.topLeft() - inFile.topLeft();
    QVERIFY2(qAbs(moved.x() - expected.x()) <= 1 && qAbs(moved.y() - expected.y()) <= 1,
             qPrintable(QStringLiteral("moved (%1, %2) px, expected (%3, %4)")
                            .arg(moved.x()).arg(moved.y()).arg(expected.x()).arg(expected.y())));
}

void CalibrationTest::printersKeepTheirOwnCorrections()
{
    ScriptedPrompts prompts;
    const QString file = freshCorrectionFile();
    {
        PrinterCalibration calibration(file);
        QVERIFY(calibration.setCorrection(QStringLiteral("Laser"), { 1.5, -2.0 }));
        QVERIFY(calibration.setCorrection(QStringLiteral("Inkjet"), { -0.3, 0.7 }));
        QVERIFY(calibration.setCorrection(QStringLiteral("Weg"), { 1.0, 1.0 }));
        // Setting an empty correction removes the printer: the assertions below check that the
        // reread gives null for "Weg" and that the name no longer appears anywhere in the file.
        QVERIFY(calibration.setCorrection(QStringLiteral("Weg"), {})); // back to none: no line
    }
    PrinterCalibration reread(file);
    // An empty string from ensureLoaded means the file was read without any problem to report.
    QVERIFY(reread.ensureLoaded().isEmpty());
    QCOMPARE(reread.correction(QStringLiteral("Laser")).horizontalMm, 1.5);
    QCOMPARE(reread.correction(QStringLiteral("Laser")).verticalMm, -2.0);
    QCOMPARE(reread.correction(QStringLiteral("Inkjet")).horizontalMm, -0.3);
    QCOMPARE(reread.correction(QStringLiteral("Inkjet")).verticalMm, 0.7);
    QVERIFY(reread.correction(QStringLiteral("Weg")).isNull());
    QFile text(file);
    QVERIFY(text.open(QIODevice::ReadOnly));
    QVERIFY(!text.readAll().contains("Weg"));

    // Each printer's pages move by its own correction.
    FakeSpooler spooler;
    // One device is used for all three printers; the loop changes only the name the spooler
    // reports, so the correction must be chosen again for each document.
    PrinterDevice printer(spooler, file);
    // "Nieuw" is not in the file, so it shows that an unknown printer gets a zero shift rather
    // than another printer's correction.
    for (const auto &[name, mm] : { std::pair{ "Laser", QPointF(1.5, -2.0) },
                                    std::pair{ "Inkjet", QPointF(-0.3, 0.7) },
                                    std::pair{ "Nieuw", QPointF(0, 0) } }) {
        spooler.defaultName = QString::fromLatin1(name);
        // A single line is enough to open a page, so that the sheet transform is defined before
        // endDoc hands the page to the spooler.
        printer.dev.line(0, 0, 100, 0);
        const QPointF origin = printer.dev.sheetTransformPoints().map(QPointF(0, 0));
        printer.dev.endDoc();
        // The millimetres are turned into points with 72 / 25.4 ≈ 2.835; for Laser that is (15 +
        // 4.25, 18 - 5.67) ≈ (19.25, 12.33) points.
        const QPointF expected =
            QPointF(kSheetMargins.left(), kSheetMargins.top()) + mm * (72 / 25.4);
        QVERIFY2(QLineF(origin, expected).length() < 1e-6, name);
    }
    QVERIFY(prompts.messages().empty());
}

void CalibrationTest::damagedFileCountsAsZero_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QPointF>("expected");
    // Only "abc" is unreadable, so horizontal counts as 0 and the readable vertical 2.0 is kept.
    QTest::newRow("not a number") << QByteArray("Laser = abc 2.0\n") << QPointF(0, 2.0);
    // 11.0 lies outside the range the dialog accepts (-10 to 10), so the file value counts as 0
    // while -2.0 on the same line still holds.
    QTest::newRow("out of range") << QByteArray("Laser = 11.0 -2.0\n") << QPointF(0, -2.0);
    // With only one number the line gives neither value, so both shifts are zero.
    QTest::newRow("one value") << QByteArray("Laser = 1.5\n") << QPointF(0, 0);
    // A line without a printer name is passed over, and the next line is still read, which gives
    // (0.5, 0.5).
    QTest::newRow("no name") << QByteArray("= 1.5 2.0\nLaser = 0.5 0.5\n") << QPointF(0.5, 0.5);
    // The explicit length of 9 keeps the leading zero byte and everything after it; without it,
    // QByteArray would stop at the first zero byte.
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe=\x01\n\x80\x81", 9)
                                    << QPointF(0, 0);
}

// A damaged or hand-edited file: each unreadable value counts as 0, the
// user is told once, and printing goes on.
void CalibrationTest::damagedFileCountsAsZero()
{
    QFETCH(QByteArray, content);
    QFETCH(QPointF, expected);
    ScriptedPrompts prompts;
    const QString file = freshCorrectionFile();
    // The damaged content is written straight to disk, so it bypasses setCorrection and reaches
    // the loader the way a hand-edited file would.
    writeFile(file, content);
    FakeSpooler spooler;
    spooler.defaultName = QStringLiteral("Laser");
    PrinterDevice printer(spooler, file);
    // Two documents are printed in a row to show that the warning comes once per loaded file, not
    // once per page or per job.
    for (int i = 0; i < 2; ++i) {
        printer.dev.line(0, 0, 100, 0);
        const QPointF origin = printer.dev.sheetTransformPoints().map(QPointF(0, 0));
        printer.dev.endDoc();
        // For the "not a number" row: (0, 2.0) mm becomes (0, 5.67) points, which places the
        // origin at (15, 23.67).
        const QPointF want =
            QPointF(kSheetMargins.left(), kSheetMargins.top()) + expected * (72 / 25.4);
        QVERIFY(QLineF(origin, want).length() < 1e-6);
    }
    QCOMPARE(spooler.received().size(), size_t(2));
    const auto shown = prompts.messages();
    // There must be exactly one message despite two print jobs, and the check below requires that
    // it names the file in native separators and says the unreadable values count as 0 mm.
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].icon, PromptIcon::Warning);
    QVERIFY2(shown[0].text.contains(QStringLiteral("tellen als 0 mm"))
                 && shown[0].text.contains(QDir::toNativeSeparators(file)),
             qPrintable(shown[0].text));
}

void CalibrationTest::dialogRefusesBadInput_data()
{
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");
    QTest::addColumn<bool>("accepted");
    // Both decimal signs are accepted, a comma in one field and a dot in the other, and the stored
    // values must equal what parseCorrection makes of the same text.
    QTest::newRow("comma and dot") << "1,5" << "-2.0" << true;
    // The limits -10 and 10 are accepted, so the range is inclusive at both ends.
    QTest::newRow("limits") << "-10,0" << "10" << true;
    QTest::newRow("text") << "abc" << "0" << false;
    QTest::newRow("empty") << "" << "0" << false;
    // 10,1 is refused, just above the upper limit.
    QTest::newRow("above the limit") << "0" << "10,1" << false;
    QTest::newRow("below the limit") << "-10.5" << "0" << false;
    // Two decimals are refused, so input is limited to steps of 0.1 mm.
    QTest::newRow("finer than 0.1") << "1,55" << "0" << false;
    // An exponent is refused even though 1e3 can be read as a number.
    QTest::newRow("exponent") << "1e3" << "0" << false;
    QTest::newRow("not a number") << "nan" << "0" << false;
}

void CalibrationTest::dialogRefusesBadInput()
{
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    QFETCH(bool, accepted);
    ScriptedPrompts prompts;
    const QString file = freshCorrectionFile();
    FakeSpooler spooler;
    PrinterDevice printer(spooler, file);
    bool stillOpen = false;
    // The queued script runs while the dialog is open. After clicking OK, result() tells whether
    // the dialog accepted; a refusal leaves it open with no result.
    prompts.queueDialog([&](QDialog &dialog) {
        typeCorrection(dialog, horizontal, vertical);
        dialog.findChild<QPushButton *>(QStringLiteral("OkKnop"))->click();
        stillOpen = dialog.result() != QDialog::Accepted;
    });
    // No defaultName is set, and the correction is read back under "Testprinter"; that is the name
    // this test expects the device to report.
    showPrinterKalibratie(printer.dev, nullptr);

    PrinterCalibration stored(file);
    // A fresh PrinterCalibration on the same path reads only what reached the disk, not what the
    // dialog's device holds in memory.
    const PrinterCorrection kept = stored.correction(QStringLiteral("Testprinter"));
    const auto shown = prompts.messages();
    if (accepted) {
        QVERIFY(!stillOpen);
        QVERIFY(shown.empty());
        // The value must be stored exactly as the dialog's own parser reads it, so "1,5" and
        // "-2.0" must come back as 1.5 and -2.0.
        QCOMPARE(kept.horizontalMm, PrinterKalibratie::parseCorrection(horizontal).value());
        QCOMPARE(kept.verticalMm, PrinterKalibratie::parseCorrection(vertical).value());
    } else {
        QVERIFY(stillOpen);
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].icon, PromptIcon::Error);
        // The title starts with a space, and the comparison keeps that space.
        QCOMPARE(shown[0].title, QStringLiteral(" Printer kalibreren"));
        QVERIFY2(shown[0].text.contains(QStringLiteral("van -10,0 tot 10,0 mm")),
                 qPrintable(shown[0].text));
        QVERIFY(kept.isNull());
        // A refused entry must not create the correction file at all; an empty file would not pass
        // this check.
        QVERIFY(!QFileInfo::exists(file));
    }
}

void CalibrationTest::fullDiskKeepsTheFileAndTheDialog_data()
{
    // Each row limits how large the process may make any file while OK is clicked.
    QTest::addColumn<int>("limit"); // bytes the file may grow to
    // With a limit of 0 bytes, even the first byte of the new file cannot be written.
    QTest::newRow("no byte fits") << 0;
    QTest::newRow("cut inside the first line") << 20;
    QTest::newRow("cut inside the new line") << 90;
}

// OK on a full disk: every printer's correction stays in the file, the user
// is told which file and why, and the dialog stays open to try again.
void CalibrationTest::fullDiskKeepsTheFileAndTheDialog()
{
    QFETCH(int, limit);
    ScriptedPrompts prompts;
    const QString file = freshCorrectionFile();
    // This content is already on disk before the dialog opens; whatever the limit, the file must
    // still hold exactly these bytes afterwards.
    const QByteArray before = "# Vellomat printerkalibratie: printer = horizontaal verticaal (mm)\n"
                              "Laser = 1.5 -2.0\n";
    writeFile(file, before);
    FakeSpooler spooler;
    PrinterDevice printer(spooler, file);
    bool stillOpen = false;
    prompts.queueDialog([&](QDialog &dialog) {
        typeCorrection(dialog, QStringLiteral("2,5"), QStringLiteral("-1,0"));
        {
            // The limit only applies inside this block, so the reads and checks after the click
            // are not cut short by it.
            const FileSizeLimit full{ rlim_t(limit) };
            dialog.findChild<QPushButton *>(QStringLiteral("OkKnop"))->click();
        }
        // If saving failed, the dialog did not accept and stays open; Accepted would mean it
        // closed despite the error.
        stillOpen = dialog.result() != QDialog::Accepted;
    });
    showPrinterKalibratie(printer.dev, nullptr);

    QVERIFY(stillOpen);
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Every byte is compared, so a file cut halfway or truncated on replace fails the check, not
    // only one that was deleted.
    QCOMPARE(kept.readAll(), before);
    // Hidden files are listed too, so any temporary file left beside the correction file would
    // make this list longer than one name.
    QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{ QFileInfo(file).fileName() });
    // The device's in-memory calibration must not take on the new value when it could not be
    // written to disk.
    QVERIFY(printer.dev.calibration().correction(QStringLiteral("Testprinter")).isNull());
    const auto shown = prompts.messages();
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].icon, PromptIcon::Error);
    // The error names the file and gives the system's text for EFBIG, the error a write past the
    // size limit yields.
    QVERIFY2(shown[0].text.contains(QDir::toNativeSeparators(file))
                 && shown[0].text.contains(QString::fromLocal8Bit(strerror(EFBIG))),
             qPrintable(shown[0].text));
}

// Enter is OK, Escape is Annuleren (nothing kept).
void CalibrationTest::dialogKeys()
{
    // The first round closes with Escape and the second with Return, both on the same device and
    // file, so the second round starts with no correction file.
    ScriptedPrompts prompts;
    const QString file = freshCorrectionFile();
    FakeSpooler spooler;
    PrinterDevice printer(spooler, file);

    prompts.queueDialog([](QDialog &dialog) {
        typeCorrection(dialog, QStringLiteral("0,4"), QStringLiteral("0,6"));
        // The key goes to the vertical field, where focus would be after typing; the dialog must
        // still treat Escape as Cancel from there.
        QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("VerticaalVeld")), Qt::Key_Escape);
    });
    showPrinterKalibratie(printer.dev, nullptr);
    // Cancelling after typing values writes nothing, so the file is still missing.
    QVERIFY(!QFileInfo::exists(file));

    prompts.queueDialog([](QDialog &dialog) {
        typeCorrection(dialog, QStringLiteral("0,4"), QStringLiteral("0,6"));
        // Return in a line edit reaches the dialog's default button, which stores both values.
        QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("VerticaalVeld")), Qt::Key_Return);
    });
    showPrinterKalibratie(printer.dev, nullptr);
    PrinterCalibration stored(file);
    // "0,4" is read with a comma as the decimal sign under the Dutch locale set in initTestCase.
    QCOMPARE(stored.correction(QStringLiteral("Testprinter")).horizontalMm, 0.4);
    QCOMPARE(stored.correction(QStringLiteral("Testprinter")).verticalMm, 0.6);
    QVERIFY(prompts.messages().empty());
}

// The page's cross lies 30 mm from the sheet's left and top edges, the
// printer's margins allowed for and its correction left out.
void CalibrationTest::calibrationPageCrossAt30mm()
{
    ScriptedPrompts prompts;
    const QString file = freshCorrectionFile();
    FakeSpooler spooler;
    PrinterDevice printer(spooler, file);
    // A large correction is set on purpose: if the page applied it, the cross would land about 3
    // mm right and 4 mm higher, far outside the tolerance.
    QVERIFY(printer.dev.calibration().setCorrection(QStringLiteral("Testprinter"), { 3.0, -4.0 }));
    printCalibrationPage(printer.dev);
    QCOMPARE(spooler.received().size(), size_t(1));
    QVERIFY(prompts.messages().empty());

    // The two longest lines are the cross's arms, in the journal...
    const auto lines = opsOfKind(printer.dev, DrawOp::Kind::Line);
    // These are the longest horizontal line (across) and the longest vertical one (down); a line
    // with y1 == y2 counts as horizontal and one with x1 == x2 as vertical.
    const DrawOp *across = nullptr, *down = nullptr;
    for (const DrawOp &op : lines) {
        // Widths are taken as x2 - x1, so this assumes horizontal lines are journalled left to
        // right.
        if (op.y1 == op.y2 && (!across || op.x2 - op.x1 > across->x2 - across->x1))
            across = &op;
        if (op.x1 == op.x2 && (!down || op.y2 - op.y1 > down->y2 - down->y1))
            down = &op;
    }
    // Page coordinates start at the printable corner, so 30 mm from the sheet's edge is 1700.79
    // twips minus the margin.
    QVERIFY(across && down);
    // Worked numbers: 30 × 56.69 = 1700.79, minus 18 × 20 = 360, gives 1340.79 twips from the
    // printable top.
    QCOMPARE(across->y1, 30 * kTwipsPerMm - kSheetMargins.top() * 20);
    // Likewise, 1700.79 minus 15 × 20 = 300 gives 1400.79 twips from the printable left.
    QCOMPARE(down->x1, 30 * kTwipsPerMm - kSheetMargins.left() * 20);

    // ...and on the sheet handed to the printer.
    const QImage page = renderPdf(spooler.received().front().pdf);
    // A null image means pdftoppm failed or timed out.
    QVERIFY(!page.isNull());
    // row becomes the pixel row with the most pixels darker than 128, which should be the cross's
    // horizontal arm; it starts at -1 in case the page has no dark pixel.
    int row = -1, longestRow = 0;
    for (int y = 0; y < page.height(); ++y) {
        int count = 0;
        for (int x = 0; x < page.width(); ++x)
            count += page.constScanLine(y)[x] < 128;
        // Only a strictly larger count replaces the current best, so if two rows tie, the upper
        // one is kept.
        if (count > longestRow) {
            longestRow = count;
            row = y;
        }
    }
    // At 288 dpi, 30 mm is 340.16 pixels down the sheet; the row is allowed to be off by up to 1.5
    // pixels.
    const double pxPerMm = kRenderDpi / 25.4;
    // If the check fails, the message gives where the arm was found, in millimetres.
    QVERIFY2(qAbs(row - 30 * pxPerMm) <= 1.5, qPrintable(QString::number(row / pxPerMm)));
}

// The A4 miniature's context menu holds the entry; Ctrl+K in the main window
// opens the same dialog.
void CalibrationTest::reachedFromTheMiniatureAndCtrlK()
{
    ScriptedPrompts prompts;
    FakeSpooler spooler;
    // The Main window is given this device, so anything it prints or calibrates goes to the fake
    // spooler.
    PrinterDevice printer(spooler, freshCorrectionFile());
    const QString dir = makeTempDir(QStringLiteral("main"));
    Main window(MainOptions{ dir, dir, &printer.dev });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Prompts that appear while the window starts are cleared, so only the dialog opened by Ctrl+K
    // is counted below.
    prompts.clear();

    QWidget *a4 = window.findChild<QWidget *>(QStringLiteral("A4"));
    QVERIFY(a4);
    QAction *entry = window.findChild<QAction *>(QStringLiteral("KalibreerActie"));
    QVERIFY(entry);
    // The entry is an action on the A4 widget itself, which is how Qt fills an actions-based
    // context menu.
    QVERIFY(a4->actions().contains(entry));
    QCOMPARE(entry->text(), QStringLiteral("Printer kalibreren..."));
    QCOMPARE(entry->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));

    // The key goes to the main window and not to the A4 widget, so the shortcut must work from
    // anywhere in the window.
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    // shown() records dialogs as well as message boxes; the one entry is the dialog that Ctrl+K
    // opened, with the dialog's title and the text "PrinterKalibratie".
    const auto &shown = prompts.shown();
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].title, QStringLiteral(" Printer kalibreren"));
    QCOMPARE(shown[0].text, QStringLiteral("PrinterKalibratie"));
}

QTEST_MAIN(CalibrationTest)
#include "tst_calibration.moc"
