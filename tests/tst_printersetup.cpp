// The printer setup: Qt's print dialog pre-filled from the page device's
// printer; OK hands the choice to the device for the following jobs, Cancel
// changes nothing; "Print to File" makes the jobs write that PDF. Qt's own
// texts in Dutch.
#include "jobs/mainstate.h"
#include "jobs/printjob.h"
#include "output/drawingsurface.h"
#include "output/pagedevice.h"
#include "output/printersettings.h"
#include "output/prompts.h"
#include "shell/setupprinter.h"
#include "shell/translation.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace vello;
using namespace vello::test;

namespace {

// What the setup may change, read from a printer.
struct PrinterChoice {
    QString printerName;
    QPrinter::OutputFormat format;
    QString outputFile;
    int copies;
    QPrinter::DuplexMode duplex;
    QPageSize::PageSizeId paper;
    QPrinter::ColorMode colour;
    QPrinter::PaperSource source;

    // Reads each field from the printer. The paper is recorded as the page size id only, so
    // orientation and margins are not part of the comparison.
    static PrinterChoice of(const QPrinter &printer)
    {
        return { printer.printerName(), printer.outputFormat(), printer.outputFileName(),
                 printer.copyCount(), printer.duplex(), printer.pageLayout().pageSize().id(),
                 printer.colorMode(), printer.paperSource() };
    }
    // Defaulted equality compares every field in declaration order.
    bool operator==(const PrinterChoice &) const = default;
};

QPushButton *okButton(QDialog &dialog)
{
    // Takes the first button box in the dialog that has an OK button; returns null when none has
    // one.
    for (QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>())
        if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
            return ok;
    return nullptr;
}

// The size of the first page of a PDF in points, as pdfinfo reports it.
QSizeF pdfPageSize(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { pdf });
    // Returns an empty size when pdfinfo does not finish within 30 seconds or prints no page size
    // line.
    if (!info.waitForFinished(30000))
        return {};
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    // Static, so the pattern is compiled once.
    static const QRegularExpression size(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"));
    const auto match = size.match(out);
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

} // namespace

class TestPrinterSetup : public QObject {
    Q_OBJECT

private slots:
    void cancelChangesNothing();
    void okAppliesCopiesAndPrintToFile();
    void copyingSettingsCarriesEveryChoice();
    void printToFileThatCannotBeWritten();
    void qtSpeaksDutch();
    void optionsTabInDutchWithoutPageChoice();
};

void TestPrinterSetup::cancelChangesNothing()
{
    PageDevice dev;
    QPrinter &printer = dev.printer();
    // Two non-default settings, so a Cancel that reset the printer would also be caught.
    printer.setCopyCount(2);
    printer.setColorMode(QPrinter::Color);
    const PrinterChoice before = PrinterChoice::of(printer);

    ScriptedPrompts prompts;
    bool seen = false;
    prompts.queueDialog([&](QDialog &shown) {
        auto &dialog = static_cast<QPrintDialog &>(shown);
        seen = true;
        QCOMPARE(dialog.windowTitle(), QStringLiteral(" Setup Printer"));
        // Pre-filled from the device, but not the device's printer itself.
        QVERIFY(dialog.printer() != &printer);
        QCOMPARE(dialog.printer()->copyCount(), 2);
        QPushButton *ok = okButton(dialog);
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        // Whatever the dialog writes into its printer before Cancel stays there.
        QPrinter *edited = dialog.printer();
        // Several fields of PrinterChoice are changed here, both on the dialog's printer and
        // through the copies box, before rejecting.
        edited->setCopyCount(7);
        edited->setDuplex(QPrinter::DuplexLongSide);
        edited->setPageSize(QPageSize(QPageSize::Letter));
        edited->setColorMode(QPrinter::GrayScale);
        edited->setOutputFileName(QStringLiteral("/tmp/niet.pdf"));
        if (auto *copies = dialog.findChild<QSpinBox *>(QStringLiteral("copies")))
            copies->setValue(5);
        dialog.reject();
    });
    Setupprinter(nullptr, dev);
    QVERIFY(seen);
    // After Cancel, the device's printer must equal the earlier snapshot.
    QVERIFY(PrinterChoice::of(printer) == before);
}

void TestPrinterSetup::okAppliesCopiesAndPrintToFile()
{
    PageDevice dev;
    const QString pdf = QDir(makeTempDir(QStringLiteral("setup"))).filePath(QStringLiteral("keuze.pdf"));

    ScriptedPrompts prompts;
    prompts.queueDialog([&](QDialog &shown) {
        auto &dialog = static_cast<QPrintDialog &>(shown);
        // The user picks 3 copies and "Print to File" with a name, and landscape.
        auto *copies = dialog.findChild<QSpinBox *>(QStringLiteral("copies"));
        QVERIFY(copies);
        copies->setValue(3);
        auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
        QVERIFY(file);
        auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
        QVERIFY(printers);
        printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
        file->setText(pdf);
        // Landscape is set directly on the dialog's printer; the job below must still come out
        // portrait.
        dialog.printer()->setPageOrientation(QPageLayout::Landscape);
        QPushButton *ok = okButton(dialog);
        QVERIFY(ok);
        ok->click();
    });
    Setupprinter(nullptr, dev);
    // OK carries the copy count, the PDF format and the file name onto the device's printer.
    QCOMPARE(dev.printer().copyCount(), 3);
    QCOMPARE(dev.printer().outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(dev.printer().outputFileName(), pdf);

    // The next job writes that file, in its own orientation (option 32 is portrait).
    MainState state;
    state.optie = 32;
    // A fresh state with option 32, and the device on which the setup was applied.
    JobInputs inputs(dev, state);
    DrawingSurface bar(QSize(127, 13));
    runPrintJob(inputs, nullptr, bar);
    QVERIFY(prompts.messages().empty());
    // The job's output went to the chosen file through the printer, and the device's own
    // saved-file record stays empty.
    QVERIFY(dev.lastSavedFile().isEmpty());
    QVERIFY(QFileInfo::exists(pdf));
    const QSizeF page = pdfPageSize(pdf);
    // Portrait means taller than wide; the size is printed when the check fails.
    QVERIFY2(page.height() > page.width(), qPrintable(QStringLiteral("page %1 x %2 pt")
                                                           .arg(page.width())
                                                           .arg(page.height())));
}

void TestPrinterSetup::copyingSettingsCarriesEveryChoice()
{
    // Every field except the printer name is set away from its default, so a setting the copy
    // skipped would leave a difference.
    QPrinter from(QPrinter::HighResolution);
    from.setOutputFormat(QPrinter::PdfFormat);
    from.setOutputFileName(QStringLiteral("/tmp/uit.pdf"));
    from.setCopyCount(4);
    from.setDuplex(QPrinter::DuplexShortSide);
    from.setPageSize(QPageSize(QPageSize::A5));
    from.setColorMode(QPrinter::GrayScale);
    from.setPaperSource(QPrinter::Manual);
    QPrinter to(QPrinter::HighResolution);
    copyPrinterSettings(from, to);
    QVERIFY(PrinterChoice::of(to) == PrinterChoice::of(from));
}

void TestPrinterSetup::printToFileThatCannotBeWritten()
{
    PageDevice dev;
    dev.printer().setOutputFormat(QPrinter::PdfFormat);
    // A file in a folder that does not exist, so opening it fails with ENOENT.
    const QString pdf = QStringLiteral("/bestaat/niet/keuze.pdf");
    dev.printer().setOutputFileName(pdf);
    ScriptedPrompts prompts;
    dev.print(QStringLiteral("tekst"));
    dev.endDoc();
    QCOMPARE(prompts.messages().size(), size_t(1));
    // The message is checked after endDoc, by which point the failed write has been reported.
    QCOMPARE(prompts.messages().front().title, kErrorPrintTitle);
    // The file and, on the next line, the system's reason.
    QCOMPARE(prompts.messages().front().text,
             QStringLiteral("Het bestand \"%1\" kan niet worden geschreven:\r\n%2")
                 .arg(pdf, QString::fromLocal8Bit(std::strerror(ENOENT))));
}

void TestPrinterSetup::qtSpeaksDutch()
{
    QVERIFY(installQtDutchTranslation());
    // Checks both the translation lookup and the text an actual button shows.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuleren"));
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    // The ampersand that marks the keyboard shortcut is removed before comparing.
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
             QStringLiteral("Annuleren"));
}

void TestPrinterSetup::optionsTabInDutchWithoutPageChoice()
{
    QVERIFY(installQtDutchTranslation());
    PageDevice dev;
    ScriptedPrompts prompts;
    QStringList words;
    // Collects the names of page-range controls the dialog still offers; a control counts only if
    // it is visible within the dialog and enabled.
    QStringList pageChoice;
    prompts.queueDialog([&](QDialog &dialog) {
        // Collects every button text and group title in the dialog, without their shortcut
        // ampersands.
        for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
            words << button->text().remove(QLatin1Char('&'));
        for (QGroupBox *group : dialog.findChildren<QGroupBox *>())
            words << group->title().remove(QLatin1Char('&'));
        // The pages to print are not carried over to the jobs, so nothing
        // in the dialog offers to choose them.
        for (const char *name : {"printAll", "printRange", "from", "to", "pagesRadioButton",
                                 "pagesLineEdit", "printSelection", "printCurrentPage",
                                 "pageSetCombo", "reverse"})
            for (QWidget *control : dialog.findChildren<QWidget *>(QLatin1String(name)))
                if (control->isVisibleTo(&dialog) && control->isEnabled())
                    pageChoice << QLatin1String(name);
    });
    // The checks below run after the dialog has closed, on what the handler collected.
    Setupprinter(nullptr, dev);
    // None of the English duplex texts may remain, and each Dutch one must appear.
    for (const char *english : {"Double Sided Printing", "Off", "Long side binding",
                                "Short side binding"})
        QVERIFY2(!words.contains(QLatin1String(english)), english);
    for (const char *dutch : {"Dubbelzijdig afdrukken", "Uit", "Binden langs de lange zijde",
                              "Binden langs de korte zijde"})
        QVERIFY2(words.contains(QString::fromUtf8(dutch)), dutch);
    // No page-range control may be left visible and enabled.
    QCOMPARE(pageChoice, QStringList());
}

QTEST_MAIN(TestPrinterSetup)
#include "tst_printersetup.moc"
