#pragma once

#include "output/helpers.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vello {

class ImageButton;
class Main;

// The picture browser: drives, directories and the picture files of one
// directory. In file mode a click on a file loads it into the main window
// (for option 23 alternately the first and the second photo); in directory
// mode (options 28 and 41) only a directory is chosen.
class Loadform : public QDialog {
    Q_OBJECT
public:
    explicit Loadform(Main &main, QWidget *parent = nullptr);
    ~Loadform() override;

    bool directoryMode() const { return directoryMode_; }
    bool tweedeFoto() const { return tweedeFoto_; }
    // The directory both lists show.
    const QString &directory() const { return directory_; }
    // File1's entries, in list order.
    QStringList files() const;

    // Replaces the mounted volumes in Drive1 (for a machine's removable
    // drives, and for tests). The current directory's drive is selected.
    void setDrives(const QStringList &roots);
    // Enters a directory as choosing it in Dir1 does; false (with a message)
    // when it cannot be entered.
    bool setDirectory(const QString &path);
    // Clicks the File1 entry with this name; false when it is not listed.
    bool clickFile(const QString &name);
    // A folder or file path as typed or pasted into PadTekst: a folder is
    // entered, a file's folder is entered and (file mode) the file loaded.
    // False, with a message, when the path does not exist.
    bool openTypedPath(const QString &typed);
    // Whether a contact sheet is being printed (its pauses dispatch events).
    bool printingSheet() const { return printingSheet_; }

    // Handlers.
    void Drive1_Change(int index);
    void Dir1_Change();
    // How a file that cannot be loaded is refused: a click or Enter shows the
    // box; moving through the list with the keys only says so in Label1.
    enum class Refusal { Box, Line };
    void File1_Click(const QString &name, Refusal refusal = Refusal::Box);
    void OkKnop_Click();
    void ExitKnop_Click();
    // Stops a running contact sheet: nothing of it is printed.
    void StopKnop_Click();

    // The pause after each file of a contact sheet (Pauze; tests shorten it).
    void setContactSheetPause(std::function<void(double)> pause)
    {
        contactSheetPause_ = std::move(pause);
    }

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Enter is OK (Exit in file mode) except in the lists; Escape is Exit.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildWindow();
    void showDirectory(const QString &path);
    void selectDriveOf(const QString &path);
    QString fullName(const QString &name) const;
    void loadSelectedFileIfNew(Refusal refusal);

    Main &main_;
    bool directoryMode_ = false;
    bool tweedeFoto_ = false;
    bool printingSheet_ = false;
    bool stopRequested_ = false;   // the running sheet is to be dropped
    bool closeAfterSheet_ = false; // Exit was pressed while it ran
    QString refusedFile_;          // full name of the file last refused in Label1
    QString rememberedAtStart_;
    std::function<void(double)> contactSheetPause_ = [](double seconds) { Pauze(seconds); };
    QStringList nameFilters_;
    QString directory_;
    bool selectingWithMouse_ = false;  // a mouse button is down on File1
    QString lastClicked_;              // full name of the file File1_Click last took
    bool showingDirectory_ = false;    // File1 is being refilled

    QFrame *Frame1 = nullptr;
    QComboBox *Drive1 = nullptr;
    QListWidget *Dir1 = nullptr;
    QListWidget *File1 = nullptr;
    QLabel *Label1 = nullptr;
    ImageButton *OkKnop = nullptr;
    ImageButton *ExitKnop = nullptr;
    QPushButton *StopKnop = nullptr;
    QLabel *PadLabel = nullptr;
    QLineEdit *PadTekst = nullptr;
    QLabel *Uitleg = nullptr;
};

// The browser's last folder, kept between runs in laatstemap.txt in the
// user's configuration folder; empty when none is kept.
QString rememberedFolder(const QString &configDir);
// Keeps the folder for the next run (replaced atomically); false when the
// file cannot be written.
bool rememberFolder(const QString &configDir, const QString &folder);

// Root paths of the mounted file systems, the root first.
QStringList mountedDriveRoots();

} // namespace vello
