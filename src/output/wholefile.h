#pragma once

#include <QByteArray>
#include <QString>

namespace vello {

// Writes a small file the user keeps (settings, calibration) so that it is
// either replaced whole or not at all: written under a temporary name beside
// it, every write, the flush and the sync to disk checked, then renamed over
// the old file. Creates the folder when it is missing. Returns the system's
// reason when it failed (the old file then stays as it was), else an empty
// string.
QString writeWholeFile(const QString &path, const QByteArray &data);

} // namespace vello
