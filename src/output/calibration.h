#pragma once

#include <QMap>
#include <QString>

namespace vello {

// How far a printer's pages are to be moved, in millimetres: to the right and
// downwards on the sheet.
struct PrinterCorrection {
    double horizontalMm = 0;
    double verticalMm = 0;
    bool isNull() const { return horizontalMm == 0 && verticalMm == 0; }
};

// The per-printer corrections, kept in a file of their own under the user's
// configuration folder. One line per printer: "name = horizontal vertical".
class PrinterCalibration {
public:
    static constexpr double kLimitMm = 10.0; // either way
    static constexpr double kStepMm = 0.1;

    PrinterCalibration();
    explicit PrinterCalibration(const QString &path);

    // <configuration folder>/Vellomat/printerkalibratie.txt
    static QString defaultPath();
    const QString &path() const { return path_; }

    // Reads the file on first use. An unreadable value counts as 0; the text
    // returned then says so (once), else it is empty.
    QString ensureLoaded();
    bool loaded() const { return loaded_; }

    PrinterCorrection correction(const QString &printer);
    // Replaces the printer's correction and rewrites the file whole; false
    // when the file cannot be written: then nothing changed, neither here nor
    // in the file, and writeError() gives the system's reason.
    bool setCorrection(const QString &printer, const PrinterCorrection &correction);
    const QString &writeError() const { return writeError_; }

    // A correction the dialog may accept: within the limits, in whole steps.
    static bool acceptable(double mm);

private:
    QByteArray fileText() const;

    QString path_;
    bool loaded_ = false;
    QString writeError_;
    QMap<QString, PrinterCorrection> corrections_;
};

} // namespace vello
