#include "output/wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace vello {
namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString writeWholeFile(const QString &path, const QByteArray &data)
{
    const QString folder = QFileInfo(path).absolutePath();
    errno = 0;
    // The open below would only say the file is missing: mkpath's own reason says more.
    if (!QDir().mkpath(folder))
        return systemReason(errno ? errno : EACCES);
    QSaveFile file(path);
    // Unbuffered: a write the disk refuses fails here, not in a flush whose
    // failure the commit would overlook.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    errno = 0;
    const qint64 written = file.write(data);
    if (written != data.size()) {
        // A short write leaves errno unset only when the limit was met exactly.
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                                    : systemReason(errno ? errno : ENOSPC);
        file.cancelWriting();
        return reason;
    }
    // Some file systems report a full disk only when the data reach it.
    if (::fsync(file.handle()) != 0) {
        const QString reason = systemReason(errno);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace vello
