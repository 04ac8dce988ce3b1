#include "shell/settings.h"

#include "output/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <limits>
#include <optional>

namespace vello {
namespace {

const QString kFileName = QStringLiteral("Vellomat.ini");
// Another copy holds the lock for a moment only; one that hangs longer
// must not keep this one from starting or leaving.
constexpr int kLockWaitMs = 5000;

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

// What a file holds: the values read so far (defaults for the rest) and
// whether both were read.
struct ReadValues {
    SettingsValues values;
    bool complete = false;
};

ReadValues readSettings(const QString &path)
{
    ReadValues read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return read;
    if (const auto flag = readLine(file); flag && (*flag == "#TRUE#" || *flag == "#FALSE#")) {
        read.values.voettekst = *flag == "#TRUE#";
        if (const auto countLine = readLine(file)) {
            if (const auto count = parseCount(*countLine)) {
                read.values.startTeller = *count;
                read.complete = true;
            }
        }
    }
    return read;
}

// The lock beside the settings file, held for one read-change-write. When it
// cannot be had (a folder that takes no files) the step goes ahead unlocked:
// the write then says what is wrong.
class SettingsLock {
public:
    explicit SettingsLock(const QString &settingsPath) : lock_(settingsPath + QStringLiteral(".lock"))
    {
        QDir().mkpath(QFileInfo(settingsPath).absolutePath());
        lock_.tryLock(kLockWaitMs);
    }

private:
    QLockFile lock_;
};

} // namespace

QString userConfigDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Vellomat"));
}

SettingsFile::SettingsFile(const QString &programDir, const QString &configDir)
    : importPath_(QDir(programDir).filePath(kFileName)),
      path_(QDir(configDir.isEmpty() ? userConfigDir() : configDir).filePath(kFileName))
{
}

QString SettingsFile::readPath() const
{
    return QFileInfo::exists(path_) ? path_ : importPath_;
}

QByteArray SettingsFile::format(const SettingsValues &values)
{
    return QByteArray(values.voettekst ? "#TRUE#" : "#FALSE#") + "\r\n"
           + QByteArray::number(values.startTeller) + "\r\n";
}

SettingsFile::StartResult SettingsFile::start()
{
    // The file is only ever replaced whole, so reading it needs no lock (whose
    // file is synced to disk, a wait at every start); only writing back does.
    StartResult result;
    ReadValues read = readSettings(readPath());
    std::optional<SettingsLock> lock;
    if (!read.complete) {
        lock.emplace(path_);
        read = readSettings(readPath());
    }
    result.values = read.values;
    launchCounted_ = read.complete && read.values.startTeller < std::numeric_limits<qint32>::max();
    if (launchCounted_) {
        ++result.values.startTeller;
        result.countedLaunch = true;
        return result;
    }
    // Unreadable: write back what stands, the count uncounted.
    if (!lock)
        lock.emplace(path_);
    result.reason = writeWholeFile(path_, format(result.values));
    result.saved = result.reason.isEmpty();
    return result;
}

QString SettingsFile::save(const SettingsValues &values) const
{
    const SettingsLock lock(path_);
    SettingsValues written = values;
    if (const ReadValues now = readSettings(readPath()); now.complete) {
        written.startTeller = now.values.startTeller;
        if (launchCounted_ && written.startTeller < std::numeric_limits<qint32>::max())
            ++written.startTeller;
    }
    return writeWholeFile(path_, format(written));
}

} // namespace vello
