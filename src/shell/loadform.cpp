#include "shell/loadform.h"

#include "output/helpers.h"
#include "output/wholefile.h"
#include "widgets/focusmark.h"
#include "widgets/imagebutton.h"
#include "output/prompts.h"
#include "widgets/widgetplacement.h"
#include "layouts/labels/contactsheetpage.h"
#include "pictures/pictureloader.h"
#include "shell/mainwindow.h"
#include "shell/picturerefusal.h"
#include "shell/pictureloading.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QPointer>
#include <QStorageInfo>
#include <QStyle>
#include <QTimer>

namespace vello {
namespace {

const QColor kListGrey(224, 224, 224);
const QString kProgramTitle = QStringLiteral(" Vellomat");

// Window and controls in twips (positions inside Frame1 relative to it).
constexpr int kWindowWidth = 5910;
// Below the frame: the path field and the line that says what to do.
constexpr int kWindowHeight = 4590;
struct Placement {
    int left, top, width, height;
};
constexpr Placement kFrame1 { 60, -30, 5715, 3525 };
constexpr Placement kDrive1 { 210, 300, 2565, 315 };
constexpr Placement kDir1 { 210, 750, 2565, 2565 };
constexpr Placement kFile1 { 2910, 300, 2565, 2235 };
// Label1 is wider than its 900 twips so "6000 x 4000 pixels" fits; the
// buttons it runs under are stacked above it.
constexpr Placement kLabel1 { 2940, 2610, 1800, 195 };
constexpr Placement kOkKnop { 4140, 2910, 600, 450 };
constexpr Placement kExitKnop { 4860, 2910, 600, 450 };
// While a contact sheet runs, left of the buttons.
constexpr Placement kStopKnop { 2910, 2910, 1110, 450 };
constexpr Placement kPadLabel { 60, 3600, 1200, 255 };
constexpr Placement kPadTekst { 1260, 3555, 4515, 315 };
constexpr Placement kUitleg { 60, 3930, 5715, 240 };

const QString kRememberedFolderFile = QStringLiteral("laatstemap.txt");

template <typename W> W *place(W *widget, const char *name, const Placement &at)
{
    return vello::place(widget, QString::fromLatin1(name), at.left, at.top, at.width, at.height);
}

bool isIconOption(int option)
{
    return option == 40 || option == 41;
}
bool isDirectoryOption(int option)
{
    return option == 28 || option == 41;
}

bool canEnter(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

// A refusal short enough for Label1; the box says the same at length.
QString refusalLine(const PictureLoadResult &loaded)
{
    if (loaded.error == PictureLoadError::TooLarge)
        return QStringLiteral("Te groot: %1 x %2 pixels")
            .arg(loaded.naturalSize.width())
            .arg(loaded.naturalSize.height());
    return QStringLiteral("Geen leesbaar plaatje");
}

// What was typed or pasted: a path, a file:// address, or a path from ~.
QString typedPath(const QString &typed)
{
    QString path = typed.trimmed();
    if (path.startsWith(QStringLiteral("file:"))) {
        const QUrl url(path);
        if (url.isLocalFile())
            path = url.toLocalFile();
    }
    if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/")))
        path = QDir::homePath() + path.mid(1);
    return path;
}

// The hourglass for the length of a file click; messages get the arrow back.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
    void restore()
    {
        if (active_)
            QApplication::restoreOverrideCursor();
        active_ = false;
    }

private:
    bool active_ = true;
};

} // namespace

QStringList mountedDriveRoots()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && QFileInfo(root).isDir() && !roots.contains(root))
            roots << root;
    }
    std::sort(roots.begin(), roots.end());
    const QString top = QDir::rootPath();
    roots.removeAll(top);
    roots.prepend(top);
    return roots;
}

Loadform::Loadform(Main &main, QWidget *parent)
    : QDialog(parent)
    , main_(main)
{
    setObjectName(QStringLiteral("Loadform"));
    // Load: mode, pattern and tooltip follow the main window's option.
    const int option = main_.state().optie;
    directoryMode_ = isDirectoryOption(option);
    nameFilters_ = isIconOption(option) ? iconNameFilters() : pictureNameFilters();
    buildWindow();
    OkKnop->setVisible(directoryMode_);
    OkKnop->setToolTip(isIconOption(option)
            ? QStringLiteral(" Start het afdrukken van de Icons ")
            : QStringLiteral(" Start het afdrukken van de Thumbnails "));
    tweedeFoto_ = false;
    Uitleg->setText(!directoryMode_ ? QStringLiteral("Klik op een bestand om het te laden.")
                    : option == 41  ? QStringLiteral("Kies de map met de icons en druk op OK om ze alle af te drukken.")
                                    : QStringLiteral("Kies de map met de foto's en druk op OK om ze alle af te drukken."));

    // The lists start in the last folder chosen (also in an earlier run),
    // else in the working directory; Label1 keeps its "0 Bestanden".
    rememberedAtStart_ = main_.state().sheetFolder;
    directory_ = canEnter(rememberedAtStart_) ? QDir(rememberedAtStart_).absolutePath()
                                              : QDir::currentPath();
    setDrives(mountedDriveRoots());
    showDirectory(directory_);
}

Loadform::~Loadform()
{
    // A folder that cannot be kept is chosen again next time: no message.
    if (directory_ != rememberedAtStart_)
        rememberFolder(main_.configDir(), directory_);
}

QString rememberedFolder(const QString &configDir)
{
    QFile file(QDir(configDir).filePath(kRememberedFolderFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readLine(4096)).trimmed();
}

bool rememberFolder(const QString &configDir, const QString &folder)
{
    if (configDir.isEmpty())
        return false;
    return writeWholeFile(QDir(configDir).filePath(kRememberedFolderFile), folder.toUtf8() + '\n')
        .isEmpty();
}

void Loadform::buildWindow()
{
    setFont(QFont(QStringLiteral("Arial"), 8));
    keepOuterSize(this, kWindowWidth, kWindowHeight);

    Frame1 = place(new QFrame(this), "Frame1", kFrame1);
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);

    Drive1 = place(new QComboBox(Frame1), "Drive1", kDrive1);
    Dir1 = place(new QListWidget(Frame1), "Dir1", kDir1);
    File1 = place(new QListWidget(Frame1), "File1", kFile1);
    for (QWidget *list : { static_cast<QWidget *>(Drive1), static_cast<QWidget *>(Dir1),
             static_cast<QWidget *>(File1) })
        setBackground(list, kListGrey);
    // A closed drop-down list shows its button face, not its base: that face
    // is grey too, flat as the lists beside it.
    Drive1->setStyleSheet(QStringLiteral(
        "QComboBox#Drive1 { background-color: rgb(224, 224, 224);"
        " border: 1px solid rgb(160, 160, 160); padding-left: 3px; }"
        "QComboBox#Drive1:focus { border: 2px solid palette(highlight); padding-left: 2px; }"));
    // The lists show their focus on their current entry only; an empty list
    // gets the mark round its edge.
    showFocusMark(Dir1);
    showFocusMark(File1);
    Label1 = place(new QLabel(QStringLiteral("0 Bestanden"), Frame1), "Label1", kLabel1);

    OkKnop = place(new ImageButton(QStringLiteral("OkKnop"), Frame1), "OkKnop", kOkKnop);
    OkKnop->setPixmap(QPixmap(QStringLiteral(":/artwork/button_ok.png")));
    OkKnop->setAccessibleName(QStringLiteral("OK"));
    ExitKnop = place(new ImageButton(QStringLiteral("ExitKnop"), Frame1), "ExitKnop", kExitKnop);
    ExitKnop->setPixmap(QPixmap(QStringLiteral(":/artwork/button_exit.png")));
    ExitKnop->setToolTip(QStringLiteral(" Terug naar het hoofdmenu "));
    ExitKnop->setAccessibleName(QStringLiteral("Exit"));
    Drive1->setAccessibleName(QStringLiteral("Station"));
    Dir1->setAccessibleName(QStringLiteral("Mappen"));
    File1->setAccessibleName(QStringLiteral("Bestanden"));
    StopKnop = place(new QPushButton(QStringLiteral("Stoppen"), Frame1), "StopKnop", kStopKnop);
    StopKnop->setToolTip(QStringLiteral(" Stop het afdrukken: er wordt niets afgedrukt "));
    StopKnop->hide();

    PadLabel = place(new QLabel(QStringLiteral("Map of bestand:"), this), "PadLabel", kPadLabel);
    PadTekst = place(new QLineEdit(this), "PadTekst", kPadTekst);
    PadTekst->setToolTip(QStringLiteral(" Typ of plak een map of bestand en druk op Enter "));
    PadTekst->setAccessibleName(QStringLiteral("Map of bestand"));
    PadLabel->setBuddy(PadTekst);
    Uitleg = place(new QLabel(this), "Uitleg", kUitleg);

    connect(Drive1, &QComboBox::currentIndexChanged, this, &Loadform::Drive1_Change);
    connect(Dir1, &QListWidget::itemActivated, this,
        [this](QListWidgetItem *item) { setDirectory(item->data(Qt::UserRole).toString()); });
    // A click loads its file; so does moving the selection with the keys, so
    // the highlighted file and the loaded picture never disagree. While the
    // mouse is down the click that follows does the loading.
    connect(File1, &QListWidget::itemClicked, this,
        [this](QListWidgetItem *item) { File1_Click(item->text()); });
    connect(File1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!selectingWithMouse_ && !showingDirectory_)
            loadSelectedFileIfNew(Refusal::Line);
    });
    File1->viewport()->installEventFilter(this);

    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, OkKnop);
    setTabOrder(OkKnop, ExitKnop);
    setTabOrder(ExitKnop, PadTekst);
    connect(OkKnop, &ImageButton::clicked, this, &Loadform::OkKnop_Click);
    connect(ExitKnop, &ImageButton::clicked, this, &Loadform::ExitKnop_Click);
    connect(StopKnop, &QPushButton::clicked, this, &Loadform::StopKnop_Click);
}

QStringList Loadform::files() const
{
    QStringList names;
    for (int i = 0; i < File1->count(); ++i)
        names << File1->item(i)->text();
    return names;
}

void Loadform::setDrives(const QStringList &roots)
{
    const QSignalBlocker blocker(Drive1);
    Drive1->clear();
    for (const QString &root : roots) {
        const QStorageInfo volume(root);
        const QString name = volume.isValid() ? volume.name() : QString();
        Drive1->addItem(name.isEmpty() ? root : QStringLiteral("%1  [%2]").arg(root, name), root);
    }
    selectDriveOf(directory_);
}

void Loadform::selectDriveOf(const QString &path)
{
    // The drive whose root is the longest start of the path.
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < Drive1->count(); ++i) {
        QString root = Drive1->itemData(i).toString();
        if (!root.endsWith(QLatin1Char('/')))
            root += QLatin1Char('/');
        const QString inside = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
        if (inside.startsWith(root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const QSignalBlocker blocker(Drive1);
    Drive1->setCurrentIndex(best);
}

void Loadform::showDirectory(const QString &path)
{
    // Refilling File1 moves its current item; that loads nothing.
    const QScopedValueRollback<bool> refilling(showingDirectory_, true);
    directory_ = path;
    // The contact sheets of the preview and "Opslaan als PDF..." print it.
    main_.state().sheetFolder = path;
    PadTekst->setText(QDir::toNativeSeparators(path));
    const QStyle *style = this->style();
    const QIcon open = style->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style->standardIcon(QStyle::SP_DirClosedIcon);
    const QString indentStep = QStringLiteral("  ");

    // Dir1: the way down from the root, then the subdirectories.
    Dir1->clear();
    QStringList chain;
    for (QDir dir(path);;) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    int depth = 0;
    QListWidgetItem *current = nullptr;
    for (const QString &step : chain) {
        const QString name = QDir(step).isRoot() ? step : QFileInfo(step).fileName();
        auto *item = new QListWidgetItem(open, indentStep.repeated(depth) + name, Dir1);
        item->setData(Qt::UserRole, step);
        current = item;
        ++depth;
    }
    const QFileInfoList subdirs =
        QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &sub : subdirs) {
        auto *item = new QListWidgetItem(closed, indentStep.repeated(depth) + sub.fileName(), Dir1);
        item->setData(Qt::UserRole, sub.absoluteFilePath());
    }
    Dir1->setCurrentItem(current);

    // File1: the files of the same directory that match the pattern; the
    // pattern ignores case, so IMG_0001.JPG is a .jpg.
    File1->clear();
    File1->addItems(QDir(path).entryList(nameFilters_, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

bool Loadform::setDirectory(const QString &path)
{
    if (!canEnter(path)) {
        prompts().message(QStringLiteral(" Drive-Error"), QStringLiteral("Map niet aanwezig...."),
            PromptIcon::None);
        return false;
    }
    showDirectory(QDir(path).absolutePath());
    selectDriveOf(directory_);
    Dir1_Change();
    return true;
}

void Loadform::Drive1_Change(int index)
{
    const QString root = Drive1->itemData(index).toString();
    if (!canEnter(root)) {
        prompts().message(QStringLiteral(" Drive-Error"), QStringLiteral("Drive niet aanwezig...."),
            PromptIcon::None);
        selectDriveOf(directory_);
        return;
    }
    setDirectory(root);
}

void Loadform::Dir1_Change()
{
    Label1->setText(QStringLiteral("%1 Bestanden").arg(File1->count()));
}

QString Loadform::fullName(const QString &name) const
{
    return directory_.endsWith(QLatin1Char('/')) ? directory_ + name
                                                 : directory_ + QLatin1Char('/') + name;
}

bool Loadform::clickFile(const QString &name)
{
    const QList<QListWidgetItem *> found = File1->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    {
        // As a mouse click: the highlight moves, the click does the loading.
        const QSignalBlocker blocker(File1);
        File1->setCurrentItem(found.first());
    }
    File1_Click(name);
    return true;
}

bool Loadform::openTypedPath(const QString &typed)
{
    const QString path = typedPath(typed);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        showMissingPicture(path.isEmpty() ? typed.trimmed() : path);
        return false;
    }
    if (info.isDir())
        return setDirectory(info.absoluteFilePath());
    if (!setDirectory(info.absolutePath()))
        return false;
    if (directoryMode_)
        return true;
    // Listed or not (another pattern), the file is loaded as a click loads it.
    if (!clickFile(info.fileName()))
        File1_Click(info.fileName());
    return true;
}

void Loadform::File1_Click(const QString &name, Refusal refusal)
{
    if (directoryMode_)
        return;
    lastClicked_ = fullName(name);
    WaitCursor cursor;
    const QString full = fullName(name);
    const PictureLoadResult loaded = loadPictureResponsively(full, &main_.bar(), slotPictureLimits());
    if (!loaded.ok()) {
        // Nothing in the main window changes, and option 23 still waits for
        // the same photo.
        cursor.restore();
        refusedFile_ = full;
        if (refusal == Refusal::Line)
            Label1->setText(refusalLine(loaded));
        else
            showPictureRefusal(loaded, name);
        return;
    }
    refusedFile_.clear();

    setWindowTitle(QLatin1Char(' ') + full);
    // The size texts show the photo just loaded, the second one included.
    const QString size = loaded.picture.sizeText();
    if (!tweedeFoto_) {
        main_.loadPicture(loaded.picture);
        Label1->setText(size);
        cursor.restore();
        if (main_.state().optie == 23) {
            prompts().message(kProgramTitle,
                QStringLiteral("Kies nu een 2e foto en druk op de Exit-knop."), PromptIcon::None);
            tweedeFoto_ = true;
        }
    } else {
        main_.loadSecondPicture(loaded.picture);
        Label1->setText(size);
        main_.setAfmeting(size);
        cursor.restore();
        tweedeFoto_ = false;
    }
}

bool Loadform::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == File1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            selectingWithMouse_ = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            selectingWithMouse_ = false;
            // A press on one file and a release on another is no click, yet
            // the second is highlighted: load it once the list is done.
            QTimer::singleShot(0, this, [this] { loadSelectedFileIfNew(Refusal::Box); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Loadform::loadSelectedFileIfNew(Refusal refusal)
{
    const QList<QListWidgetItem *> selected = File1->selectedItems();
    if (!selected.isEmpty() && fullName(selected.first()->text()) != lastClicked_)
        File1_Click(selected.first()->text(), refusal);
}

void Loadform::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        // In the lists Enter is theirs: Dir1 enters the folder, File1 takes
        // the file under the cursor (selecting it loads it). Elsewhere it is
        // the dialog's OK, which in file mode (no OK button) is the Exit
        // button that ends the choice.
        if (focusWidget() == File1 && File1->currentItem()) {
            File1->setCurrentItem(File1->currentItem());
            // A file the keys passed with a refusal in Label1 gets its box now.
            if (fullName(File1->currentItem()->text()) == refusedFile_)
                File1_Click(File1->currentItem()->text(), Refusal::Box);
        }
        if (focusWidget() == PadTekst) {
            openTypedPath(PadTekst->text());
            return;
        }
        if (focusWidget() == Dir1 || focusWidget() == File1)
            return;
        if (directoryMode_)
            OkKnop_Click();
        else
            ExitKnop_Click();
        return;
    case Qt::Key_Escape:
        event->accept();
        ExitKnop_Click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void Loadform::OkKnop_Click()
{
    if (File1->count() == 0 || printingSheet_)
        return;
    // A second press during the pauses would mix two sheets in one document.
    printingSheet_ = true;
    stopRequested_ = false;
    closeAfterSheet_ = false;
    pressAnimation(OkKnop);
    bool stopped = false;
    if (const auto kind = contactSheetKindFor(main_.state().optie)) {
        ContactSheetInput input;
        input.kind = *kind;
        input.directory = directory_;
        for (const QString &name : files())
            input.files << fullName(name);
        MainState &state = main_.state();
        const QPointer<QLabel> label = Label1;
        StopKnop->show();
        stopped = !printContactSheet(main_.pageDevice(), input, state.PosX, state.PosY,
            [label](const QString &text) {
                if (label)
                    label->setText(text);
            },
            contactSheetPause_, [this] { return stopRequested_; });
        StopKnop->hide();
    }
    printingSheet_ = false;
    if (stopped) {
        Label1->setText(QStringLiteral("Gestopt: niets afgedrukt"));
        prompts().message(kProgramTitle,
            QStringLiteral("Het afdrukken is gestopt.\r\nEr is niets afgedrukt."),
            PromptIcon::Information);
    }
    if (closeAfterSheet_)
        accept();
}

void Loadform::StopKnop_Click()
{
    if (printingSheet_)
        stopRequested_ = true;
}

void Loadform::ExitKnop_Click()
{
    // During a sheet Exit stops it first; the browser closes once it has.
    if (printingSheet_) {
        stopRequested_ = true;
        closeAfterSheet_ = true;
        return;
    }
    pressAnimation(ExitKnop);
    accept();
}

void Loadform::reject()
{
    // The window's close control during a sheet: as Exit.
    if (printingSheet_) {
        stopRequested_ = true;
        closeAfterSheet_ = true;
        return;
    }
    QDialog::reject();
}

} // namespace vello
