/*
 * Gives tests named directories under one temporary root shared by the process.
 */
#include "support/fixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace vello::test {

QString makeTempDir(const QString &name)
{
    // Created on first call and removed with its contents at exit.
    static std::unique_ptr<QTemporaryDir> root = std::make_unique<QTemporaryDir>();
    const QString path = QDir(root->path()).filePath(name);
    QDir().mkpath(path);
    return path;
}

} // namespace vello::test
