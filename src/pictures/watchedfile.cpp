/*
 * Wraps a QFile as an unbuffered read-only device that notes short and empty reads and reports the
 * file position after every read that returns bytes.
 */
#include "pictures/watchedfile.h"

namespace vello {

WatchedFile::WatchedFile(const QString &path)
    : file_(path)
{
}

bool WatchedFile::openForReading()
{
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    return open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void WatchedFile::resetWatch()
{
    shortRead_ = false;
    readAtEnd_ = false;
}

bool WatchedFile::seek(qint64 pos)
{
    // The wrapper's position and the inner file's must move together, because readData reads from
    // the inner file at its own offset.
    return QIODevice::seek(pos) && file_.seek(pos);
}

qint64 WatchedFile::readData(char *data, qint64 maxSize)
{
    const qint64 got = file_.read(data, maxSize);
    if (got >= 0 && got < maxSize) {
        shortRead_ = true;
        if (got == 0)
            readAtEnd_ = true;
    }
    if (listener_ && got > 0)
        listener_(file_.pos());
    return got;
}

} // namespace vello
