#pragma once

#include "widgets/widgetplacement.h"
#include "jobs/mainstate.h"
#include "jobs/miniature.h"
#include "shell/fitsetting.h"
#include "shell/settings.h"

#include <QDate>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QAction;
class QActionGroup;

namespace vello {

class DrawingSurface;
class ImageButton;
class PageDevice;
class SurfaceView;
struct JobInputs;

struct MainOptions {
    QString programDir;   // an older Vellomat.ini beside the program is read from here
    QString configDir;    // the user's folder, where Vellomat.ini is kept (see SettingsFile)
    PageDevice *device = nullptr;  // not owned; the window makes its own when null
    QDate today = {};  // the calendars' year list is centred on it; invalid: the system's date
};

// The program's only permanent window: option choice, picture slots, buttons.
class Main : public QWidget {
    Q_OBJECT
public:
    explicit Main(const MainOptions &options, QWidget *parent = nullptr);
    ~Main() override;

    MainState &state() { return state_; }
    PageDevice &pageDevice() { return *device_; }
    DrawingSurface &bar();
    DrawingSurface &picture7();
    const SettingsFile &settingsFile() const { return settings_; }
    // The user's configuration folder, for the files the dialogs keep.
    const QString &configDir() const { return configDir_; }

    // The preview of an option, 129 x 181 pixels, decoded when first asked for.
    const QPixmap &preview(int option) const;

    // Puts a picture in the current slot: Picture1, Image1, Afmeting, FotoGeladen.
    void loadPicture(const Picture &picture);
    // Puts a picture in the second slot (Picture6) and shows it in Image1.
    void loadSecondPicture(const Picture &picture);
    void setAfmeting(const QString &text);

    // Handlers, public so other windows and tests can drive them.
    void KeuzeScroll_Change(int option);
    void OkKnop_Click();
    void ExitKnop_Click();
    void A4_Click();
    void Command5_Click();
    void CijferKnop_Click();
    void Voorbeeld_Click();
    void OpenKnop_Click();
    void GrijsKnop_Click();
    void Command1_Click();
    void LabelKnop_Click();
    void Timer1_Timer();

    // The A4 context menu: the pages of the chosen option in a preview window,
    // or written to a PDF file the user names.
    void showPrintPreview();
    void saveAsPdf();
    // How photos meet their rectangles ("Uitrekken", "Bijsnijden", "Passend"
    // on A4): shown at once and kept for the next run.
    void setPictureFit(PictureFit fit);
    // A file or folder dropped on the window: a picture file loads as if
    // chosen in the browser; a folder opens the browser there (28 and 41).
    void openDropped(const QString &path);
    // The picture browser in the given folder, whatever the option ("Open
    // with" on a folder).
    void openPictureFolder(const QString &folder);

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QString configDir_;
    QDate today_;
    void buildWindow();
    void buildPageMenu(); // the miniature's context menu
    void makeCombosEditable();
    void setUpKeyboard();
    void startUp();
    void showVoettekst();
    bool saveSettings();
    void showInImage1(const QImage &image);
    // A4 shows the option's page drawn with the loaded picture, or the stored
    // preview while no picture is loaded.
    void showMiniature();
    // What a job gets from the window: device, state and the extra controls.
    JobInputs jobInputs(PageDevice &device);
    JobInputs jobInputs(PageDevice &device, MainState &state);
    QPlainTextEdit *infoText();
    // BeginCombo for the chosen option's sheet, from label 1; hidden when none.
    void showBeginCombo(int option);
    // Runs a job on the window's printer device; a part-used sheet is used
    // once, so the first label goes back to 1 when pages were printed.
    // Runs a job that prints; a part-used sheet that printed starts at 1 again.
    void printOnSheet(const std::function<void()> &job);
    void openBrowser(const QString &startDirectory);
    // The spooler took a document: said over the info strip, no box to click away.
    void showJobTaken(const QString &printer, int jobId);

    MainState state_;
    SettingsFile settings_;
    std::unique_ptr<PageDevice> ownDevice_;
    PageDevice *device_ = nullptr;
    mutable std::array<QPixmap, 50> previews_;
    bool jobRunning_ = false;
    bool browserOpen_ = false;
    bool saved_ = false;
    MiniatureRenderer miniature_;
    FitSettingFile fitFile_;

    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QFrame *Frame3 = nullptr;
    QLabel *Image1 = nullptr;
    QScrollBar *KeuzeScroll = nullptr;
    QLabel *ScrollLabel = nullptr;
    ImageButton *A4 = nullptr;
    SurfaceView *Bar = nullptr;
    ImageButton *OpenKnop = nullptr;
    ImageButton *GrijsKnop = nullptr;
    QPlainTextEdit *InfoText = nullptr;
    QLabel *MaatLabel = nullptr;
    QLabel *ModeA4 = nullptr;
    QWidget *Picture3 = nullptr;
    QWidget *Picture4 = nullptr;
    QLabel *Afmeting = nullptr;
    QPushButton *Voorbeeld = nullptr;
    QPushButton *LabelKnop = nullptr;
    QPushButton *CijferKnop = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command5 = nullptr;
    ImageButton *OkKnop = nullptr;
    ImageButton *ExitKnop = nullptr;
    QLabel *Info = nullptr;
    QLabel *AfdrukMelding = nullptr;  // over Info for a few seconds: where a job went
    QTimer *MeldingTimer = nullptr;
    QComboBox *JaarCombo = nullptr;
    QComboBox *MaandCombo = nullptr;
    QComboBox *EtiketCombo = nullptr;
    QComboBox *BeginCombo = nullptr;   // "Begin bij etiket": the first cell of a label sheet
    QLabel *BeginLabel = nullptr;
    QCheckBox *HexDec = nullptr;
    QTimer *Timer1 = nullptr;
    SurfaceView *Picture7 = nullptr;
    QAction *VoorbeeldActie = nullptr;  // "Afdrukvoorbeeld..." on A4
    QAction *PdfActie = nullptr;        // "Opslaan als PDF..." on A4
    QActionGroup *FitGroep = nullptr;   // the three placements on A4
};

} // namespace vello
