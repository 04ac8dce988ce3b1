#pragma once

#include "output/pictureplacement.h"

#include <QString>

namespace vello {

// The photo placement chosen in the miniature's menu, kept between runs in a
// file of its own in the user's configuration folder: Vellomat.ini stays the
// two lines that every version of the program reads.
class FitSettingFile {
public:
    // No folder: nothing is read or kept.
    explicit FitSettingFile(const QString &configDir);

    const QString &path() const { return path_; }
    // Stretching when the file is missing or says nothing we know.
    PictureFit load() const;
    // Replaces the file atomically; false when it cannot be written.
    bool save(PictureFit fit) const;

private:
    QString path_;
};

} // namespace vello
