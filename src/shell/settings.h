#pragma once

#include <QString>

namespace vello {

// The two values kept between runs in Vellomat.ini.
struct SettingsValues {
    bool voettekst = true;
    qint32 startTeller = 1;
};

// The user's folder for the settings file: Vellomat in the XDG configuration
// home (~/.config/Vellomat unless XDG_CONFIG_HOME says otherwise).
QString userConfigDir();

// Vellomat.ini in the user's configuration folder, the only place it is
// written. While that folder holds none, a copy beside the program (an older
// or portable installation) is read as an import; that copy is never written.
// Every read-change-write holds a lock file beside the settings file, so
// copies of the program started together count every launch.
class SettingsFile {
public:
    SettingsFile(const QString &programDir, const QString &configDir);

    // The file written.
    const QString &path() const { return path_; }
    // The file a read takes now: path() when it exists, else the import.
    QString readPath() const;
    // The copy beside the program, read only while path() does not exist.
    const QString &importPath() const { return importPath_; }

    // Start-up: reads the file and counts this launch. When the file is
    // missing or unreadable the values read so far are written back at once
    // (defaults where nothing could be read) and the launch counts as 1.
    struct StartResult {
        SettingsValues values;  // as they now stand
        bool countedLaunch = false;  // caption shows values.startTeller
        bool saved = true;  // false: the rewrite failed, for the reason given
        QString reason;
    };
    StartResult start();

    // Exit: writes the footer flag and the count. The count is the one the
    // file holds now plus this run's launch, so a copy that left in the
    // meantime keeps its count; when the file is unreadable, the values given
    // stand. Replaces the file whole; returns the system's reason when that
    // failed (the earlier file then stays as it was), else an empty string.
    QString save(const SettingsValues &values) const;

    // The file text: "#TRUE#"/"#FALSE#" and the count, each line ended by CR LF.
    static QByteArray format(const SettingsValues &values);

private:
    QString importPath_;
    QString path_;
    bool launchCounted_ = false;
};

} // namespace vello
