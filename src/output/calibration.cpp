/*
 * Keeps per-printer shift corrections in millimetres, read from a text file of lines "printer =
 * horizontal vertical" and rewritten whole on each change. The first call to correction or
 * setCorrection loads the file once through ensureLoaded. An unreadable file or value gives a
 * Dutch message but never stops loading. setCorrection writes the file before changing the table
 * in memory, so a failed write leaves both as they were.
 */
#include "output/calibration.h"

#include "output/wholefile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cmath>

namespace vello {
namespace {

// Values are written with a dot whatever the locale; a comma is read too,
// since people edit this file by hand.
std::optional<double> readMillimetres(QString text)
{
    // " 1,5 " reads as 1.5 before the range and step check.
    text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !PrinterCalibration::acceptable(value))
        return std::nullopt;
    return value;
}

QByteArray writeMillimetres(double mm)
{
    // Always one decimal and a dot, whatever the locale.
    return QByteArray::number(mm, 'f', 1);
}

} // namespace

PrinterCalibration::PrinterCalibration() : PrinterCalibration(defaultPath()) {}

PrinterCalibration::PrinterCalibration(const QString &path) : path_(path) {}

QString PrinterCalibration::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Vellomat/printerkalibratie.txt"));
}

bool PrinterCalibration::acceptable(double mm)
{
    if (!std::isfinite(mm) || std::abs(mm) > kLimitMm + 1e-9)
        return false;
    // Only whole multiples of the step pass; the tolerance absorbs binary rounding of decimal
    // input.
    const double steps = mm / kStepMm;
    return std::abs(steps - std::round(steps)) < 1e-6;
}

QString PrinterCalibration::ensureLoaded()
{
    if (loaded_)
        return {};
    // Set before reading, so a failing file is not read again and its message comes only once.
    loaded_ = true;
    QFile file(path_);
    // No file yet means no corrections and no message.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Het kalibratiebestand\r\n%1\r\nkan niet worden gelezen; "
                              "de afdrukken worden niet verschoven.")
            .arg(QDir::toNativeSeparators(path_));

    int unreadable = 0;
    // A file cut off or filled with garbage must never keep the program from
    // starting: each line stands alone.
    const QList<QByteArray> lines = file.read(1 << 20).split('\n');
    for (const QByteArray &raw : lines) {
        // trimmed also drops the carriage return of Windows line ends.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The last '=' splits, so a name may contain '='; a line starting with '=' has no name.
        const qsizetype equals = line.lastIndexOf(QLatin1Char('='));
        const QString name = equals > 0 ? line.left(equals).trimmed() : QString();
        if (name.isEmpty()) {
            ++unreadable;
            continue;
        }
        const QStringList values =
            line.mid(equals + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        PrinterCorrection correction;
        // Any count but two leaves both axes at 0 mm; with two, a bad value becomes 0 and the
        // other is kept.
        const auto horizontal = values.size() == 2 ? readMillimetres(values[0]) : std::nullopt;
        const auto vertical = values.size() == 2 ? readMillimetres(values[1]) : std::nullopt;
        correction.horizontalMm = horizontal.value_or(0);
        correction.verticalMm = vertical.value_or(0);
        if (!horizontal || !vertical)
            ++unreadable;
        // A name seen twice keeps its last line.
        corrections_[name] = correction;
    }
    if (unreadable == 0)
        return {};
    return QStringLiteral("Het kalibratiebestand\r\n%1\r\nbevat waarden die niet te lezen zijn.\r\n"
                          "Die tellen als 0 mm; kalibreer de printer opnieuw.")
        .arg(QDir::toNativeSeparators(path_));
}

PrinterCorrection PrinterCalibration::correction(const QString &printer)
{
    ensureLoaded();
    return corrections_.value(printer);
}

bool PrinterCalibration::setCorrection(const QString &printer, const PrinterCorrection &correction)
{
    ensureLoaded();
    auto updated = corrections_;
    if (correction.isNull())
        updated.remove(printer);
    else
        updated[printer] = correction;
    // Swapped in only to produce the text, then swapped back, so a failed write leaves
    // corrections_ unchanged; the third swap commits it.
    std::swap(updated, corrections_);
    const QByteArray text = fileText();
    std::swap(updated, corrections_);

    writeError_ = writeWholeFile(path_, text);
    if (!writeError_.isEmpty())
        return false;
    std::swap(updated, corrections_);
    return true;
}

QByteArray PrinterCalibration::fileText() const
{
    QByteArray text = "# Vellomat printerkalibratie: printer = horizontaal verticaal (mm)\n";
    for (auto it = corrections_.cbegin(); it != corrections_.cend(); ++it)
        text += it.key().toUtf8() + " = " + writeMillimetres(it->horizontalMm) + ' '
            + writeMillimetres(it->verticalMm) + '\n';
    return text;
}

} // namespace vello
