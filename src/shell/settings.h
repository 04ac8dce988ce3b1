#pragma once

#include <QString>

namespace vello {

// The two values kept between runs in Vellomat.ini.
struct SettingsValues {
    bool voettekst = true;
    qint32 startTeller = 1;
};

// Where Vellomat.ini lives: the program's directory, or the user's
// configuration directory when the program's directory is not writable.
class SettingsFile {
public:
    SettingsFile(const QString &programDir, const QString &configDir);

    // The file in use, decided once when the program starts.
    const QString &path() const { return path_; }

    // Start-up: reads the file and counts this launch. When the file is
    // missing or unreadable the values read so far are written back at once
    // (defaults where nothing could be read) and the launch counts as 1.
    // Returns false only when that rewrite also failed.
    struct StartResult {
        SettingsValues values;  // as they now stand
        bool countedLaunch = false;  // caption shows values.startTeller
        bool saved = true;
    };
    StartResult start() const;

    // Replaces the file atomically; false when it cannot be written.
    bool save(const SettingsValues &values) const;

    // The file text: "#TRUE#"/"#FALSE#" and the count, each line ended by CR LF.
    static QByteArray format(const SettingsValues &values);

private:
    QString path_;
};

} // namespace vello
