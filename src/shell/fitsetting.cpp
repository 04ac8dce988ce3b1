/*
 * Keeps the photo placement as one Latin-1 word on a line in the configuration folder; with no
 * folder the path stays empty.
 */
#include "shell/fitsetting.h"

#include "output/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vello {

FitSettingFile::FitSettingFile(const QString &configDir)
{
    if (!configDir.isEmpty())
        path_ = QDir(configDir).filePath(QStringLiteral("fotoplaatsing.txt"));
}

PictureFit FitSettingFile::load() const
{
    QFile file(path_);
    if (path_.isEmpty() || !file.open(QIODevice::ReadOnly))
        return PictureFit::Stretch;
    // One word on one short line; anything longer is not ours.
    const QByteArray line = file.readLine(64);
    // A word not recognised falls back to stretching.
    return fitFromName(QString::fromLatin1(line)).value_or(PictureFit::Stretch);
}

bool FitSettingFile::save(PictureFit fit) const
{
    // Without a folder nothing is kept, yet saving counts as done.
    if (path_.isEmpty())
        return true;
    return writeWholeFile(path_, fitName(fit).toLatin1() + '\n').isEmpty();
}

} // namespace vello
