#include "shell/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <limits>

namespace vello {
namespace {

const QString kFileName = QStringLiteral("Vellomat.ini");

// One line of the file without its line end, or nullopt when there is none.
std::optional<QByteArray> readLine(QFile &file)
{
    if (file.atEnd())
        return std::nullopt;
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

std::optional<qint32> parseCount(const QByteArray &text)
{
    // Decimal digits with an optional "-", nothing else.
    const QByteArray trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (int i = 0; i < trimmed.size(); ++i) {
        const char c = trimmed.at(i);
        if (!((c >= '0' && c <= '9') || (c == '-' && i == 0)))
            return std::nullopt;
    }
    bool ok = false;
    const qint32 value = trimmed.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

bool directoryWritable(const QString &dir)
{
    const QFileInfo info(dir);
    if (!info.isDir() || !info.isWritable())
        return false;
    // Permission bits can lie (root, read-only mounts): try for real.
    QFile probe(QDir(dir).filePath(QStringLiteral(".vellomat-probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

QString userConfigDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Vellomat"));
}

SettingsFile::SettingsFile(const QString &programDir, const QString &configDir,
                           DirectoryProbe writable)
{
    const QString besideProgram = QDir(programDir).filePath(kFileName);
    const QString inConfig = configDir.isEmpty() ? QString() : QDir(configDir).filePath(kFileName);
    // Once the user's copy exists it is the one that counts: a copy beside
    // the program would otherwise be read again and again, never updated.
    if (!inConfig.isEmpty() && QFileInfo(inConfig).isFile()) {
        readPath_ = path_ = inConfig;
        return;
    }
    readPath_ = besideProgram;
    path_ = inConfig.isEmpty() || writable(programDir) ? besideProgram : inConfig;
}

QByteArray SettingsFile::format(const SettingsValues &values)
{
    return QByteArray(values.voettekst ? "#TRUE#" : "#FALSE#") + "\r\n"
           + QByteArray::number(values.startTeller) + "\r\n";
}

bool SettingsFile::save(const SettingsValues &values) const
{
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(format(values));
    return file.commit();
}

SettingsFile::StartResult SettingsFile::start() const
{
    StartResult result;
    SettingsValues &values = result.values;
    bool complete = false;
    QFile file(readPath_);
    if (file.open(QIODevice::ReadOnly)) {
        if (const auto flag = readLine(file); flag && (*flag == "#TRUE#" || *flag == "#FALSE#")) {
            values.voettekst = *flag == "#TRUE#";
            if (const auto countLine = readLine(file)) {
                if (const auto count = parseCount(*countLine)) {
                    values.startTeller = *count;
                    if (*count < std::numeric_limits<qint32>::max()) {
                        values.startTeller = *count + 1;
                        complete = true;
                    }
                }
            }
        }
        file.close();
    }
    if (complete) {
        result.countedLaunch = true;
        return result;
    }
    // Unreadable: write back what stands, the count uncounted.
    result.saved = save(values);
    return result;
}

} // namespace vello
