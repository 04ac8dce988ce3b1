#pragma once

#include <QString>

namespace vello {

// The two values kept between runs in Vellomat.ini.
struct SettingsValues {
    bool voettekst = true;
    qint32 startTeller = 1;
};

// Whether files can be created in a directory.
using DirectoryProbe = bool (*)(const QString &dir);
bool directoryWritable(const QString &dir);

// The user's folder for the settings file: Vellomat in the XDG configuration
// home (~/.config/Vellomat unless XDG_CONFIG_HOME says otherwise).
QString userConfigDir();

// Where Vellomat.ini lives. Read: the file in the user's configuration folder
// when there is one, else the one beside the program. Written: where it was
// read from when that is the user's folder, else beside the program when
// that folder takes files, else the user's folder.
class SettingsFile {
public:
    SettingsFile(const QString &programDir, const QString &configDir,
                 DirectoryProbe writable = directoryWritable);

    // The file written, decided once when the program starts.
    const QString &path() const { return path_; }
    // The file read at start.
    const QString &readPath() const { return readPath_; }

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
    QString readPath_;
    QString path_;
};

} // namespace vello
