#pragma once

#include <QSize>
#include <QString>

// Writes the made-up photo as a HEIC file with libheif; false when there is
// no HEVC encoder here.
bool writeHeic(const QString &path, QSize size);
