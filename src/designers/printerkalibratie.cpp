/*
 * Runs the printer calibration dialog for the page device's current printer. The constructor puts
 * that printer's saved correction in two fields. The print button sends the calibration page to
 * the device. OK reads both fields through readField and parseCorrection, stores them in the
 * device's calibration and closes only when that store succeeds; a bad field or a failed write
 * leaves the dialog open with a message. showPrinterKalibratie does not open the dialog when the
 * device names no printer.
 */
#include "designers/printerkalibratie.h"

#include "jobs/calibrationjob.h"
#include "output/calibration.h"
#include "output/pagedevice.h"
#include "output/prompts.h"
#include "widgets/focusmark.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace vello {
namespace {

const QString kTitle = QStringLiteral(" Printer kalibreren");

QString showMillimetres(double mm)
{
    // One decimal in the user's locale, e.g. 2.5 shows as "2,5" in a Dutch locale and as "2.5" in
    // an English one.
    return QLocale().toString(mm, 'f', 1);
}

QLineEdit *correctionField(const char *name, double mm, QWidget *parent)
{
    auto *field = new QLineEdit(showMillimetres(mm), parent);
    field->setObjectName(QLatin1String(name));
    // Six characters leave room for the widest accepted value, such as "-10,0".
    field->setMaxLength(6);
    return field;
}

} // namespace

PrinterKalibratie::PrinterKalibratie(PageDevice &dev, QWidget *parent)
    : QDialog(parent), dev_(dev), printer_(dev.printerName())
{
    setObjectName(QStringLiteral("PrinterKalibratie"));
    setWindowTitle(kTitle);
    const PrinterCorrection current = dev_.correctionFor(printer_);

    PrinterLabel = new QLabel(QStringLiteral("Printer: %1").arg(printer_), this);
    PrinterLabel->setObjectName(QStringLiteral("PrinterLabel"));
    UitlegLabel = new QLabel(
        QStringLiteral("Druk de kalibratiepagina af en meet hoe ver het kruis van de linker- en\n"
                       "de bovenrand van het vel ligt. Vul per richting 30 min de gemeten\n"
                       "afstand in (van -10,0 tot 10,0 mm). Positief schuift de afdruk naar\n"
                       "rechts of omlaag."),
        this);
    UitlegLabel->setObjectName(QStringLiteral("UitlegLabel"));
    AfdrukKnop = new QPushButton(QStringLiteral("Kalibratiepagina afdrukken"), this);
    AfdrukKnop->setObjectName(QStringLiteral("AfdrukKnop"));
    AfdrukKnop->setAutoDefault(false);
    HorizontaalVeld = correctionField("HorizontaalVeld", current.horizontalMm, this);
    VerticaalVeld = correctionField("VerticaalVeld", current.verticalMm, this);
    OkKnop = new QPushButton(QStringLiteral("OK"), this);
    OkKnop->setObjectName(QStringLiteral("OkKnop"));
    // Print and cancel are not auto-default, so Enter goes to OK even when one of them has focus.
    OkKnop->setDefault(true);
    // The default button is outlined as a focused one is; the mark tells them apart.
    showFocusMark(OkKnop);
    AnnuleerKnop = new QPushButton(QStringLiteral("Annuleren"), this);
    AnnuleerKnop->setObjectName(QStringLiteral("AnnuleerKnop"));
    AnnuleerKnop->setAutoDefault(false);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Horizontaal (mm):"), HorizontaalVeld);
    fields->addRow(QStringLiteral("Verticaal (mm):"), VerticaalVeld);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkKnop);
    buttons->addWidget(AnnuleerKnop);
    auto *column = new QVBoxLayout(this);
    column->addWidget(PrinterLabel);
    column->addWidget(UitlegLabel);
    column->addWidget(AfdrukKnop, 0, Qt::AlignLeft);
    column->addLayout(fields);
    column->addLayout(buttons);

    setTabOrder(AfdrukKnop, HorizontaalVeld);
    setTabOrder(HorizontaalVeld, VerticaalVeld);
    setTabOrder(VerticaalVeld, OkKnop);
    setTabOrder(OkKnop, AnnuleerKnop);
    HorizontaalVeld->setFocus();

    connect(AfdrukKnop, &QPushButton::clicked, this, &PrinterKalibratie::AfdrukKnop_Click);
    connect(OkKnop, &QPushButton::clicked, this, &PrinterKalibratie::OkKnop_Click);
    // Annuleren closes without reading or storing the fields.
    connect(AnnuleerKnop, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<double> PrinterKalibratie::parseCorrection(const QString &text)
{
    QString typed = text.trimmed();
    // The comma becomes a dot and the C locale parses the result, so "2,5" and "2.5" both give 2.5
    // whatever the system locale is.
    typed.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double mm = QLocale::c().toDouble(typed, &ok);
    // The limits are checked on the typed value, before rounding.
    if (!ok || !PrinterCalibration::acceptable(mm))
        return std::nullopt;
    // Rounds to tenths: "2,46" gives 24.6, which rounds to 25, so the result is 2.5.
    return std::round(mm * 10) / 10;
}

std::optional<double> PrinterKalibratie::readField(QLineEdit *field, const QString &what)
{
    const auto mm = parseCorrection(field->text());
    // The message quotes the text as typed; focus and selection then return to the field so that
    // it can be retyped at once.
    if (!mm) {
        prompts().message(kTitle,
                          QStringLiteral("Verkeerde invoer bij %1: \"%2\".\r\n"
                                         "Vul een getal in van -10,0 tot 10,0 mm, "
                                         "in stappen van 0,1 mm.")
                              .arg(what, field->text()),
                          PromptIcon::Error);
        field->setFocus();
        field->selectAll();
    }
    return mm;
}

void PrinterKalibratie::AfdrukKnop_Click()
{
    printCalibrationPage(dev_);
}

void PrinterKalibratie::OkKnop_Click()
{
    const auto horizontal = readField(HorizontaalVeld, QStringLiteral("horizontaal"));
    // The vertical field is read only after the horizontal one passes, so one press shows at most
    // one input message.
    if (!horizontal)
        return;
    const auto vertical = readField(VerticaalVeld, QStringLiteral("verticaal"));
    if (!vertical)
        return;
    // When the write fails, the dialog stays open and shows the file path and the reason.
    if (!dev_.calibration().setCorrection(printer_, { *horizontal, *vertical })) {
        prompts().message(kTitle,
                          QStringLiteral("Het kalibratiebestand\r\n%1\r\nkan niet worden "
                                         "geschreven; de correctie is niet bewaard.\r\n"
                                         "Reden: %2")
                              .arg(QDir::toNativeSeparators(dev_.calibration().path()),
                                   dev_.calibration().writeError()),
                          PromptIcon::Error);
        return;
    }
    accept();
}

void showPrinterKalibratie(PageDevice &dev, QWidget *parent)
{
    // Without a printer name there is nothing to store a correction under, so the dialog is not
    // opened.
    if (dev.printerName().isEmpty()) {
        prompts().message(kTitle,
                          QStringLiteral("Er is geen printer geïnstalleerd.\r\n"
                                         "Kalibreren kan alleen voor een printer."),
                          PromptIcon::Information);
        return;
    }
    PrinterKalibratie dialog(dev, parent);
    // The result is not used, since OK has already stored the correction.
    prompts().runDialog(dialog);
}

} // namespace vello
