#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vello {

class PageDevice;

// "Printer kalibreren": prints the calibration page on the page device's
// printer and keeps the horizontal and vertical correction the user measured
// (millimetres, -10.0 to 10.0 in steps of 0.1) for that printer.
// Enter is OK, Escape is Annuleren.
class PrinterKalibratie : public QDialog {
    Q_OBJECT
public:
    explicit PrinterKalibratie(PageDevice &dev, QWidget *parent = nullptr);

    void AfdrukKnop_Click();
    void OkKnop_Click();

    // A typed correction: a number (comma or dot) within the limits, in steps
    // of 0.1 mm; nullopt otherwise.
    static std::optional<double> parseCorrection(const QString &text);

private:
    std::optional<double> readField(QLineEdit *field, const QString &what);

    PageDevice &dev_;
    QString printer_;
    QLabel *PrinterLabel = nullptr;
    QLabel *UitlegLabel = nullptr;
    QPushButton *AfdrukKnop = nullptr;
    QLineEdit *HorizontaalVeld = nullptr;
    QLineEdit *VerticaalVeld = nullptr;
    QPushButton *OkKnop = nullptr;
    QPushButton *AnnuleerKnop = nullptr;
};

// Shows the dialog modally through prompts() for the page device's printer.
void showPrinterKalibratie(PageDevice &dev, QWidget *parent);

} // namespace vello
