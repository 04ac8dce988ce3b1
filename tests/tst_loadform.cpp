// The picture browser on a directory of fixture files: patterns and modes per
// option, the file count, loading into the main window, the second photo of
// option 23, drives that cannot be entered and files that are no picture.
#include "output/pagedevice.h"
#include "shell/loadform.h"
#include "shell/mainwindow.h"
#include "support/fixtures.h"
#include "support/picturefiles.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// This is the text of the unreadable-file message. The message shown appends the clicked file name
// to it.
const QString kUnreadable = QStringLiteral("Dit bestand is geen leesbaar plaatje.\r\n");

// Key and mouse tests need the dialog shown and active so that focus and key events reach its
// widgets. QVERIFY fails the test if activation times out.
bool activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// With nothing selected this returns an empty string, so a comparison fails with a readable value
// instead of touching a missing item.
QString selectedName(QListWidget *list)
{
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

} // namespace

// Every test builds its own Main and Loadform on directories made once in initTestCase. All of
// them print into the one shared device_, whose journal tests clear before they check what was
// printed.
class TestLoadform : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void modeAndPatternFollowTheOption_data();
    void modeAndPatternFollowTheOption();
    void countsTheFilesOfTheChosenDirectory();
    void fileClickLoadsIntoTheMainWindow();
    void directoryModeIgnoresFileClicks();
    void option23AlternatesBetweenTheSlots();
    void fileThatIsNoPictureChangesNothing_data();
    void fileThatIsNoPictureChangesNothing();
    void driveThatCannotBeEnteredKeepsTheLists();
    void okKnopInDirectoryMode();
    void openKnopOpensTheBrowser_data();
    void openKnopOpensTheBrowser();

    // The keyboard, the frame and the colours.
    void keysMoveTheSelectionAndLoad();
    void mouseClickLoadsOnce();
    void enterInDir1EntersTheFolder_data();
    void enterInDir1EntersTheFolder();
    void enterAndEscapeEndTheChoice();
    void outerSizeAndListColours();
    void typedPath_data();
    void typedPath();
    void lastFolderIsRemembered();

private:
    // This builds a Main with a fresh home directory of its own and the given option already
    // chosen.
    std::unique_ptr<Main> makeMain(int option);
    QString dir_; // mixed fixture files
    QString twelve_; // 12 matching files among others
    QString emptyDir_;
    // This device is shared by every Main the tests build, so a journal is only meaningful after
    // clearJournal.
    PageDevice device_;
};

// dir_ mixes readable pictures whose extensions differ in case, two icons, a text file and a
// subfolder. It also holds files that carry a picture extension but cannot be loaded: a damaged
// JPEG, an empty JPEG, a GIF that is plain text and a JPEG whose header claims 60000 x 60000
// pixels.
void TestLoadform::initTestCase()
{
    useJournalledImages(device_);
    dir_ = makeTempDir(QStringLiteral("browser/mixed"));
    const QDir dir(dir_);
    QVERIFY(writeImageFile(dir.filePath("a.bmp"), filled({ 40, 30 }, Qt::red)));
    QVERIFY(writeImageFile(dir.filePath("B.JPG"), photoImage({ 64, 48 })));
    QVERIFY(writeBytes(dir.filePath("c.gif"), gifBytes(filled({ 50, 20 }, Qt::green))));
    QVERIFY(writeBytes(dir.filePath("d.ico"),
        icoBytes({ filled({ 16, 16 }, Qt::red), filled({ 32, 32 }, Qt::blue) })));
    QVERIFY(writeBytes(dir.filePath("E.ICO"), icoBytes({ filled({ 32, 32 }, Qt::yellow) })));
    QVERIFY(filled({ 8, 8 }, Qt::black).save(dir.filePath("f.png")));
    QVERIFY(writeBytes(dir.filePath("g.txt"), "tekst"));
    QVERIFY(writeBytes(dir.filePath("kapot.jpg"), damagedJpeg()));
    QVERIFY(writeBytes(dir.filePath("leeg.jpg"), {}));
    QVERIFY(writeBytes(dir.filePath("tekst.gif"), "Dit is gewoon tekst.\r\n"));
    QVERIFY(writeBytes(dir.filePath("reus.jpg"), jpegClaimingSize({ 60000, 60000 })));
    QVERIFY(dir.mkdir(QStringLiteral("sub")));

    // Twelve names cycle through six spellings of bmp, jpg and gif, so matching must ignore case.
    // The contents are a single "x", so counting cannot depend on reading the files. The txt, ico
    // and psd files must not be counted.
    twelve_ = makeTempDir(QStringLiteral("browser/twelve"));
    const QStringList extensions { "bmp", "jpg", "gif", "JPG", "Bmp", "GIF" };
    for (int i = 0; i < 12; ++i)
        QVERIFY(writeBytes(
            QDir(twelve_).filePath(QStringLiteral("foto%1.%2").arg(i).arg(extensions[i % 6])),
            "x"));
    for (const char *other : { "notities.txt", "icoon.ico", "foto.psd" })
        QVERIFY(writeBytes(QDir(twelve_).filePath(QString::fromLatin1(other)), "x"));

    emptyDir_ = makeTempDir(QStringLiteral("browser/empty"));
}

// The static counter gives each Main a home of its own, so a folder remembered by one test never
// decides where the next test's browser opens. The option is set before returning because Loadform
// is built after this and reads the option then.
std::unique_ptr<Main> TestLoadform::makeMain(int option)
{
    // A home of its own: the browser starts in the folder it last showed there.
    static int made = 0;
    const QString home = makeTempDir(QStringLiteral("main-browser%1").arg(++made));
    auto main = std::make_unique<Main>(MainOptions { home, home, &device_ });
    main->KeuzeScroll_Change(option);
    return main;
}

// The option decides both the pattern and the mode. Options 40 and 41 list only .ico files, and
// every other option shown, including 0, lists the picture extensions. Only 28 and 41 run in
// directory mode with a visible OK button.
void TestLoadform::modeAndPatternFollowTheOption_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("directoryMode");
    QTest::addColumn<QString>("tooltip");

    const QStringList pictures { "a.bmp", "B.JPG", "c.gif", "f.png", "kapot.jpg", "leeg.jpg",
        "reus.jpg", "tekst.gif" };
    const QStringList icons { "d.ico", "E.ICO" };
    const QString thumbnails = QStringLiteral(" Start het afdrukken van de Thumbnails ");
    const QString iconsTip = QStringLiteral(" Start het afdrukken van de Icons ");
    QTest::newRow("15: pictures, file mode") << 15 << pictures << false << thumbnails;
    QTest::newRow("23: pictures, file mode") << 23 << pictures << false << thumbnails;
    QTest::newRow("28: pictures, directory mode") << 28 << pictures << true << thumbnails;
    QTest::newRow("40: icons, file mode") << 40 << icons << false << iconsTip;
    QTest::newRow("41: icons, directory mode") << 41 << icons << true << iconsTip;
    QTest::newRow("0: pictures, file mode") << 0 << pictures << false << thumbnails;
}

void TestLoadform::modeAndPatternFollowTheOption()
{
    QFETCH(int, option);
    QFETCH(QStringList, files);
    QFETCH(bool, directoryMode);
    QFETCH(QString, tooltip);

    ScriptedPrompts prompts;
    auto main = makeMain(option);
    Loadform form(*main);
    // The sizes are in twips, converted at 15 per pixel with integer division, giving 394 x 306.
    QCOMPARE(form.size(), QSize(5910 / 15, 4590 / 15));
    auto *ok = form.findChild<QWidget *>(QStringLiteral("OkKnop"));
    QVERIFY(ok);
    // isVisibleTo is used because the form is never shown here. It tells whether OkKnop would be
    // visible with the form.
    QCOMPARE(ok->isVisibleTo(&form), directoryMode);
    QCOMPARE(ok->toolTip(), tooltip);
    QCOMPARE(form.directoryMode(), directoryMode);
    for (const char *name : { "Frame1", "Drive1", "Dir1", "File1", "Label1", "ExitKnop" })
        QVERIFY2(form.findChild<QWidget *>(QString::fromLatin1(name)), name);
    QCOMPARE(form.findChild<QWidget *>(QStringLiteral("File1"))->geometry(),
        QRect(2910 / 15, 300 / 15, 2565 / 15, 2235 / 15));

    QVERIFY(form.setDirectory(dir_));
    QCOMPARE(form.files(), files);
    QVERIFY(prompts.shown().empty());
}

// Before any setDirectory the browser shows the current working directory and a count of 0.
void TestLoadform::countsTheFilesOfTheChosenDirectory()
{
    ScriptedPrompts prompts;
    auto main = makeMain(15);
    Loadform form(*main);
    auto *label = form.findChild<QLabel *>(QStringLiteral("Label1"));
    QCOMPARE(label->text(), QStringLiteral("0 Bestanden"));
    QCOMPARE(form.directory(), QDir::currentPath());

    QVERIFY(form.setDirectory(twelve_));
    QCOMPARE(label->text(), QStringLiteral("12 Bestanden"));
    QCOMPARE(form.files().size(), 12);

    // Dir1 lists the way down and the subdirectories; choosing one enters it.
    QVERIFY(form.setDirectory(dir_));
    auto *dir1 = form.findChild<QListWidget *>(QStringLiteral("Dir1"));
    QListWidgetItem *sub = nullptr;
    // Dir1 items carry their full path in Qt::UserRole. The subfolder is found by that path rather
    // than by its display text.
    for (int i = 0; i < dir1->count(); ++i)
        if (dir1->item(i)->data(Qt::UserRole).toString() == QDir(dir_).filePath("sub"))
            sub = dir1->item(i);
    QVERIFY(sub);
    // The signal is emitted directly, as an activation by the user would emit it. The form must
    // enter the folder and recount its files.
    emit dir1->itemActivated(sub);
    QCOMPARE(form.directory(), QDir(dir_).filePath("sub"));
    QCOMPARE(label->text(), QStringLiteral("0 Bestanden"));
    QVERIFY(form.files().isEmpty());
    QVERIFY(prompts.shown().empty());
}

void TestLoadform::fileClickLoadsIntoTheMainWindow()
{
    ScriptedPrompts prompts;
    auto main = makeMain(15);
    Loadform form(*main);
    QVERIFY(form.setDirectory(dir_));
    // clickFile also returns true in directory mode and for unreadable files. What loaded is
    // therefore checked through main->state() and the labels, not through its result.
    QVERIFY(form.clickFile(QStringLiteral("B.JPG")));

    QVERIFY(main->state().fotoGeladen);
    QCOMPARE(main->state().picture1.naturalSize(), QSize(64, 48));
    // 64 pixels at 15 twips per pixel gives 960.
    QCOMPARE(main->state().picture1.widthTwips(), 960);
    QCOMPARE(main->findChild<QLabel *>(QStringLiteral("Afmeting"))->text(),
        QStringLiteral("64 x 48 pixels"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
        QStringLiteral("64 x 48 pixels"));
    QCOMPARE(form.windowTitle(), QLatin1Char(' ') + QDir(dir_).filePath("B.JPG"));
    QVERIFY(main->state().picture6.isNull());
    QVERIFY(prompts.shown().empty());
    // Outside option 23 a click never asks for a second photo.
    QVERIFY(!form.tweedeFoto());

    // An icon in file mode (option 40) goes to the same slot, as an icon.
    auto iconMain = makeMain(40);
    Loadform iconForm(*iconMain);
    QVERIFY(iconForm.setDirectory(dir_));
    QVERIFY(iconForm.clickFile(QStringLiteral("d.ico")));
    // d.ico holds a 16 x 16 and a 32 x 32 image, and the 32 x 32 one is what lands in the slot, at
    // 32 * 15 = 480 twips.
    QCOMPARE(iconMain->state().picture1.naturalSize(), QSize(32, 32));
    QCOMPARE(iconMain->state().picture1.widthTwips(), 480);
    QVERIFY(iconMain->state().picture1.isIcon());
    QCOMPARE(iconMain->findChild<QLabel *>(QStringLiteral("Afmeting"))->text(),
        QStringLiteral("32 x 32 pixels"));
}

// In directory mode a file click loads nothing. Label1 keeps the count of the 8 listed pictures,
// and the title stays as it was.
void TestLoadform::directoryModeIgnoresFileClicks()
{
    ScriptedPrompts prompts;
    auto main = makeMain(28);
    Loadform form(*main);
    QVERIFY(form.setDirectory(dir_));
    const QString title = form.windowTitle();
    QVERIFY(form.clickFile(QStringLiteral("a.bmp")));
    QVERIFY(!main->state().fotoGeladen);
    QVERIFY(main->state().picture1.isNull());
    QCOMPARE(main->findChild<QLabel *>(QStringLiteral("Afmeting"))->text(),
        QStringLiteral("0 x 0 pixels"));
    QCOMPARE(
        form.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("8 Bestanden"));
    QCOMPARE(form.windowTitle(), title);
    QVERIFY(prompts.shown().empty());
}

// Under option 23 clicks alternate between picture1 and picture6, starting with picture1.
// tweedeFoto tells which slot the next click fills. The request for a second photo appears each
// time picture1 is filled.
void TestLoadform::option23AlternatesBetweenTheSlots()
{
    ScriptedPrompts prompts;
    auto main = makeMain(23);
    Loadform form(*main);
    QVERIFY(form.setDirectory(dir_));
    auto *afmeting = main->findChild<QLabel *>(QStringLiteral("Afmeting"));
    auto *label1 = form.findChild<QLabel *>(QStringLiteral("Label1"));

    // First click: the first slot, and the request for a second photo.
    QVERIFY(form.clickFile(QStringLiteral("a.bmp")));
    QCOMPARE(main->state().picture1.naturalSize(), QSize(40, 30));
    QVERIFY(main->state().picture6.isNull());
    QCOMPARE(afmeting->text(), QStringLiteral("40 x 30 pixels"));
    QVERIFY(form.tweedeFoto());
    QCOMPARE(prompts.messages().size(), size_t(1));
    const auto ask = prompts.messages().front();
    QCOMPARE(ask.text, QStringLiteral("Kies nu een 2e foto en druk op de Exit-knop."));
    QCOMPARE(ask.title, QStringLiteral(" Vellomat"));
    QCOMPARE(ask.icon, PromptIcon::None);

    // Second click: the second slot; the sizes shown are the second photo's.
    QVERIFY(form.clickFile(QStringLiteral("c.gif")));
    QCOMPARE(main->state().picture1.naturalSize(), QSize(40, 30));
    QCOMPARE(main->state().picture6.naturalSize(), QSize(50, 20));
    QCOMPARE(afmeting->text(), QStringLiteral("50 x 20 pixels"));
    QCOMPARE(label1->text(), QStringLiteral("50 x 20 pixels"));
    QCOMPARE(form.windowTitle(), QLatin1Char(' ') + QDir(dir_).filePath("c.gif"));
    QCOMPARE(main->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().size(), QSize(50, 20));
    QVERIFY(!form.tweedeFoto());
    QCOMPARE(prompts.messages().size(), size_t(1));

    // Third click: the first slot again, and the request again.
    QVERIFY(form.clickFile(QStringLiteral("B.JPG")));
    QCOMPARE(main->state().picture1.naturalSize(), QSize(64, 48));
    QCOMPARE(main->state().picture6.naturalSize(), QSize(50, 20));
    QCOMPARE(afmeting->text(), QStringLiteral("64 x 48 pixels"));
    QVERIFY(form.tweedeFoto());
    QCOMPARE(prompts.messages().size(), size_t(2));
}

// Each bad file is tried twice. Under option 15 it would replace picture1. Under option 23 the
// preceding a.bmp click makes it the second photo, so it would fill picture6.
void TestLoadform::fileThatIsNoPictureChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("option");

    for (const char *name : { "kapot.jpg", "leeg.jpg", "tekst.gif", "reus.jpg" }) {
        QTest::addRow("%s, option 15", name) << QString::fromLatin1(name) << 15;
        QTest::addRow("%s, second photo of 23", name) << QString::fromLatin1(name) << 23;
    }
}

void TestLoadform::fileThatIsNoPictureChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(int, option);

    ScriptedPrompts prompts;
    auto main = makeMain(option);
    Loadform form(*main);
    QVERIFY(form.setDirectory(dir_));
    QVERIFY(form.clickFile(QStringLiteral("a.bmp")));
    // The second-photo request from the a.bmp click under option 23 is cleared, so that only the
    // error message is counted.
    prompts.clear();
    const QString title = form.windowTitle();
    const bool tweedeFoto = form.tweedeFoto();
    // cacheKey values taken before the bad click show afterwards whether the slot or the preview
    // pixmap was replaced at all.
    const qint64 picture = main->state().picture1.image().cacheKey();
    const qint64 image1 = main->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().cacheKey();

    QVERIFY(form.clickFile(name));

    QCOMPARE(prompts.messages().size(), size_t(1));
    const auto shown = prompts.messages().front();
    QCOMPARE(shown.title, QStringLiteral(" Error Print"));
    QCOMPARE(shown.icon, PromptIcon::Error);
    // A picture claiming more pixels than can be decoded is told as such.
    QCOMPARE(shown.text,
        name == QLatin1String("reus.jpg")
            ? QStringLiteral("Dit plaatje is te groot om te laden.\r\n60000 x 60000 pixels")
            : kUnreadable + name);
    QCOMPARE(main->state().picture1.image().cacheKey(), picture);
    QVERIFY(main->state().picture6.isNull());
    QCOMPARE(main->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().cacheKey(), image1);
    QCOMPARE(main->findChild<QLabel *>(QStringLiteral("Afmeting"))->text(),
        QStringLiteral("40 x 30 pixels"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
        QStringLiteral("40 x 30 pixels"));
    QCOMPARE(form.windowTitle(), title);
    QCOMPARE(form.tweedeFoto(), tweedeFoto);
    // The failed load leaves no override cursor set.
    QVERIFY(!QApplication::overrideCursor());
}

// A drive whose root cannot be entered gives one message. The combo box goes back to index 0, and
// the directory and file list stay as they were.
void TestLoadform::driveThatCannotBeEnteredKeepsTheLists()
{
    ScriptedPrompts prompts;
    auto main = makeMain(15);
    Loadform form(*main);
    QVERIFY(form.setDirectory(dir_));
    form.setDrives({ QDir::rootPath(), QStringLiteral("/geen-schijf-hier") });
    auto *drive1 = form.findChild<QComboBox *>(QStringLiteral("Drive1"));
    QCOMPARE(drive1->currentIndex(), 0);
    const QStringList files = form.files();

    drive1->setCurrentIndex(1);

    QCOMPARE(prompts.messages().size(), size_t(1));
    const auto shown = prompts.messages().front();
    QCOMPARE(shown.title, QStringLiteral(" Drive-Error"));
    QCOMPARE(shown.text, QStringLiteral("Drive niet aanwezig...."));
    QCOMPARE(shown.icon, PromptIcon::None);
    QCOMPARE(form.directory(), dir_);
    QCOMPARE(form.files(), files);
    QCOMPARE(drive1->currentIndex(), 0);

    // A drive that is there: its root.
    drive1->setCurrentIndex(0);
    // When the drive list is set, the current drive becomes the deepest listed root that contains
    // the current directory. dir_ itself is listed, so index 1 is chosen over the filesystem root.
    form.setDrives({ QDir::rootPath(), dir_ });
    QCOMPARE(drive1->currentIndex(), 1); // the deepest root holding the directory
    drive1->setCurrentIndex(0);
    QCOMPARE(form.directory(), QDir::rootPath());
    QCOMPARE(prompts.messages().size(), size_t(1));
}

// Option 41 prints icons in directory mode. With an empty folder OK shows nothing and draws
// nothing. With dir_ it draws one picture per listed icon (d.ico and E.ICO) without loading
// anything into the main window.
void TestLoadform::okKnopInDirectoryMode()
{
    ScriptedPrompts prompts;
    auto main = makeMain(41);
    Loadform form(*main);
    device_.clearJournal();
    // With nothing listed the button does nothing.
    QVERIFY(form.setDirectory(emptyDir_));
    form.OkKnop_Click();
    QVERIFY(prompts.shown().empty());
    QVERIFY(device_.journal().empty());

    // With icons listed it prints them; no message, and no picture is loaded.
    QVERIFY(form.setDirectory(dir_));
    // The contact-sheet pause is given a callback that does nothing.
    form.setContactSheetPause([](double) {});
    form.OkKnop_Click();
    QVERIFY(prompts.shown().empty());
    QCOMPARE(int(opsOfKind(device_, DrawOp::Kind::Picture).size()), 2);
    QVERIFY(!main->state().fotoGeladen);
    // The journal is cleared because device_ is shared with the tests that follow.
    device_.clearJournal();
}

void TestLoadform::openKnopOpensTheBrowser_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("caption");

    QTest::newRow("15") << 15 << " Bestands Menu";
    QTest::newRow("28") << 28 << " Thumbnails Menu";
    QTest::newRow("40") << 40 << " Bestands Menu";
    QTest::newRow("41") << 41 << " Icons Menu";
}

void TestLoadform::openKnopOpensTheBrowser()
{
    QFETCH(int, option);
    QFETCH(QString, caption);

    ScriptedPrompts prompts;
    auto main = makeMain(option);
    bool loaded = false;
    // The queued callback runs when Main opens the dialog. In directory mode and under option 40
    // it returns at once, so loaded stays false. Otherwise it loads a.bmp and leaves by Exit.
    prompts.queueDialog([&](QDialog &dialog) {
        auto *form = qobject_cast<Loadform *>(&dialog);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), caption);
        if (form->directoryMode() || option == 40)
            return;
        QVERIFY(form->setDirectory(dir_));
        loaded = form->clickFile(QStringLiteral("a.bmp"));
        form->ExitKnop_Click();
    });
    main->OpenKnop_Click();

    QCOMPARE(prompts.shown().size(), size_t(1));
    QCOMPARE(prompts.shown().front().kind, ScriptedPrompts::Shown::Kind::Dialog);
    QCOMPARE(prompts.shown().front().text, QStringLiteral("Loadform"));
    // fotoGeladen must match what the dialog did, which is true only for option 15.
    QCOMPARE(main->state().fotoGeladen, loaded);
}

// Moving the selection in File1 with the keys loads the file as a click
// does: the highlighted file is the picture in the main window.
void TestLoadform::keysMoveTheSelectionAndLoad()
{
    ScriptedPrompts prompts;
    auto main = makeMain(15);
    Loadform form(*main);
    QVERIFY(form.setDirectory(dir_));
    // Keyboard focus and key events need the form active.
    QVERIFY(activate(&form));
    auto *file1 = form.findChild<QListWidget *>(QStringLiteral("File1"));
    auto *drive1 = form.findChild<QWidget *>(QStringLiteral("Drive1"));
    drive1->setFocus();
    // Two Tabs from Drive1 reach File1.
    QTest::keyClick(drive1, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), file1);
    // Coming in by Tab loads nothing yet.
    QVERIFY(!main->state().fotoGeladen);

    // The list is ordered a.bmp, B.JPG, c.gif, f.png, kapot.jpg, leeg.jpg, reus.jpg, tekst.gif.
    // Space selects the first entry, and End jumps to tekst.gif. That file cannot be loaded, so
    // picture1 keeps B.JPG's 64 x 48 from the Up step before it.
    const struct {
        Qt::Key key;
        const char *name;
        QSize size;
    } steps[] = {{Qt::Key_Space, "a.bmp", {40, 30}},
                 {Qt::Key_Down, "B.JPG", {64, 48}},
                 {Qt::Key_Down, "c.gif", {50, 20}},
                 {Qt::Key_Up, "B.JPG", {64, 48}},
                 {Qt::Key_End, "tekst.gif", {64, 48}}};
    for (const auto &step : steps) {
        QTest::keyClick(file1, step.key);
        QCOMPARE(selectedName(file1), QString::fromLatin1(step.name));
        QCOMPARE(main->state().picture1.naturalSize(), step.size);
    }
    // The last is no picture: the keys pass it with a refusal in Label1, no
    // box to click away at every step.
    auto *label1 = form.findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(prompts.messages().empty());
    QCOMPARE(label1->text(), QStringLiteral("Geen leesbaar plaatje"));
    // The title keeps the path of the last file that did load.
    QCOMPARE(form.windowTitle(), QLatin1Char(' ') + QDir(dir_).filePath("B.JPG"));
    // Up to the too large one, refused the same way with its size.
    QTest::keyClick(file1, Qt::Key_Up);
    QCOMPARE(selectedName(file1), QStringLiteral("reus.jpg"));
    QVERIFY(prompts.messages().empty());
    QCOMPARE(label1->text(), QStringLiteral("Te groot: 60000 x 60000 pixels"));
    // Enter on it asks for the file as a click does: the box comes.
    QTest::keyClick(file1, Qt::Key_Return);
    QCOMPARE(prompts.messages().size(), size_t(1));
    QVERIFY(prompts.messages()[0].text.contains(QStringLiteral("60000 x 60000")));
    QCOMPARE(main->state().picture1.naturalSize(), QSize(64, 48));
    // A click on a refused file still shows its box.
    prompts.clear();
    QVERIFY(form.clickFile(QStringLiteral("tekst.gif")));
    QCOMPARE(prompts.messages().size(), size_t(1));
    QCOMPARE(prompts.messages()[0].text, kUnreadable + QStringLiteral("tekst.gif"));
}

// The press that highlights a file and the click that follows load it once:
// for option 23 a second load would fill the second slot as well.
void TestLoadform::mouseClickLoadsOnce()
{
    ScriptedPrompts prompts;
    auto main = makeMain(23);
    Loadform form(*main);
    QVERIFY(form.setDirectory(dir_));
    QVERIFY(activate(&form));
    auto *file1 = form.findChild<QListWidget *>(QStringLiteral("File1"));
    QListWidgetItem *item = file1->findItems(QStringLiteral("c.gif"), Qt::MatchExactly).first();
    // The click goes to the viewport at the centre of the item's visual rectangle. qWait gives the
    // events that follow the press and release time to run.
    QTest::mouseClick(file1->viewport(), Qt::LeftButton, {}, file1->visualItemRect(item).center());
    QTest::qWait(20);
    QCOMPARE(main->state().picture1.naturalSize(), QSize(50, 20));
    QVERIFY(main->state().picture6.isNull());
    QVERIFY(form.tweedeFoto());
    QCOMPARE(prompts.messages().size(), size_t(1));
    // Clicking it again is the second photo, as a second click always was.
    QTest::mouseClick(file1->viewport(), Qt::LeftButton, {}, file1->visualItemRect(item).center());
    QTest::qWait(20);
    QCOMPARE(main->state().picture6.naturalSize(), QSize(50, 20));
    QVERIFY(!form.tweedeFoto());
}

// Return in Dir1 enters the folder in both modes, including directory mode, where Enter elsewhere
// prints.
void TestLoadform::enterInDir1EntersTheFolder_data()
{
    QTest::addColumn<int>("option");
    QTest::newRow("file mode") << 15;
    QTest::newRow("directory mode") << 28;
}

void TestLoadform::enterInDir1EntersTheFolder()
{
    QFETCH(int, option);
    ScriptedPrompts prompts;
    auto main = makeMain(option);
    Loadform form(*main);
    device_.clearJournal();
    QVERIFY(form.setDirectory(dir_));
    QVERIFY(activate(&form));
    auto *dir1 = form.findChild<QListWidget *>(QStringLiteral("Dir1"));
    dir1->setFocus();
    // End moves to the last Dir1 entry, which is the subfolder sub.
    QTest::keyClick(dir1, Qt::Key_End);
    QVERIFY(dir1->currentItem()->text().endsWith(QStringLiteral("sub")));
    QTest::keyClick(dir1, Qt::Key_Return);
    QCOMPARE(form.directory(), QDir(dir_).filePath("sub"));
    // Only the folder changed: the dialog is open, nothing was printed or asked.
    QVERIFY(form.isVisible());
    // A result of 0 means the dialog was neither accepted nor rejected: it is still running.
    QCOMPARE(form.result(), 0);
    QVERIFY(prompts.shown().empty());
    QVERIFY(device_.journal().empty());
}

// Two scoped dialogs in file mode are tested first. Return on Drive1 accepts and hides the dialog,
// and Escape hides it. Then, in directory mode, keypad Enter on Drive1 prints the two icons and
// the dialog stays open.
void TestLoadform::enterAndEscapeEndTheChoice()
{
    ScriptedPrompts prompts;
    auto main = makeMain(15);
    {
        // File mode has no OK button: Enter outside the lists ends the choice as Exit does.
        Loadform form(*main);
        QVERIFY(activate(&form));
        auto *drive1 = form.findChild<QWidget *>(QStringLiteral("Drive1"));
        drive1->setFocus();
        QTest::keyClick(drive1, Qt::Key_Return);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }
    {
        Loadform form(*main);
        QVERIFY(activate(&form));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }
    QVERIFY(prompts.shown().empty());

    // In directory mode Enter outside the lists is OK: the sheet prints.
    auto iconMain = makeMain(41);
    Loadform form(*iconMain);
    form.setContactSheetPause([](double) {});
    device_.clearJournal();
    QVERIFY(form.setDirectory(dir_));
    QVERIFY(activate(&form));
    auto *drive1 = form.findChild<QWidget *>(QStringLiteral("Drive1"));
    drive1->setFocus();
    QTest::keyClick(drive1, Qt::Key_Enter);
    QCOMPARE(opsOfKind(device_, DrawOp::Kind::Picture).size(), size_t(2));  // d.ico, E.ICO
    QVERIFY(form.isVisible());
}

void TestLoadform::outerSizeAndListColours()
{
    ScriptedPrompts prompts;
    auto main = makeMain(15);
    Loadform form(*main);
    QVERIFY(activate(&form));
    // 5910 x 4590 twips is the outer size, the frame included.
    QTRY_COMPARE(form.frameGeometry().size(), QSize(5910 / 15, 4590 / 15));

    // The drive box shows the grey of the two lists, RGB(224, 224, 224).
    auto *drive1 = form.findChild<QWidget *>(QStringLiteral("Drive1"));
    const QImage face = drive1->grab().toImage();
    int grey = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            grey += face.pixelColor(x, y) == QColor(224, 224, 224);
    // More than half of the grabbed pixels must be exactly RGB(224, 224, 224).
    QVERIFY2(grey > face.width() * face.height() / 2, qPrintable(QString::number(grey)));
}

// A folder or file typed or pasted into PadTekst, Enter to go there.
void TestLoadform::typedPath_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("directory"); // where the lists end up; empty: where they were
    QTest::addColumn<QSize>("loaded");      // the picture loaded, if any
    QTest::addColumn<bool>("refused");
    QTest::newRow("folder") << 15 << "@mixed" << "@mixed" << QSize() << false;
    QTest::newRow("folder with blanks around") << 15 << "  @mixed/  " << "@mixed" << QSize() << false;
    QTest::newRow("file") << 15 << "@mixed/B.JPG" << "@mixed" << QSize(64, 48) << false;
    QTest::newRow("file address") << 15 << "file://@mixed/a.bmp" << "@mixed" << QSize(40, 30) << false;
    QTest::newRow("file not listed") << 15 << "@mixed/f.png" << "@mixed" << QSize(8, 8) << false;
    QTest::newRow("file in folder mode") << 28 << "@mixed/B.JPG" << "@mixed" << QSize() << false;
    QTest::newRow("missing folder") << 15 << "@mixed/bestaat-niet" << "" << QSize() << true;
    QTest::newRow("missing file") << 28 << "@mixed/weg.jpg" << "" << QSize() << true;
    QTest::newRow("empty") << 15 << "" << "" << QSize() << true;
}

void TestLoadform::typedPath()
{
    QFETCH(int, option);
    QFETCH(QString, typed);
    QFETCH(QString, directory);
    QFETCH(QSize, loaded);
    QFETCH(bool, refused);
    typed.replace(QStringLiteral("@mixed"), dir_);
    directory.replace(QStringLiteral("@mixed"), dir_);
    ScriptedPrompts prompts;
    auto main = makeMain(option);
    Loadform form(*main);
    // The test starts in twelve_, so that every move to dir_ is visible and every refusal can be
    // seen to stay put.
    QVERIFY(form.setDirectory(twelve_));
    QVERIFY(activate(&form));
    auto *field = form.findChild<QLineEdit *>(QStringLiteral("PadTekst"));
    QVERIFY(field);
    field->setFocus();
    field->setText(typed);
    QTest::keyClick(field, Qt::Key_Return);

    QCOMPARE(form.directory(), directory.isEmpty() ? twelve_ : directory);
    // sheetFolder follows the form's directory after every Enter, refusals included.
    QCOMPARE(main->state().sheetFolder, form.directory());
    // A default QSize is invalid, so fotoGeladen must be false exactly in the rows that expect
    // nothing loaded.
    QCOMPARE(main->state().fotoGeladen, loaded.isValid());
    if (loaded.isValid())
        QCOMPARE(main->state().picture1.naturalSize(), loaded);
    QCOMPARE(prompts.messages().size(), size_t(refused ? 1 : 0));
    if (refused)
        QVERIFY(prompts.messages()[0].text.startsWith(QStringLiteral("Dit bestand bestaat niet.")));
    // Enter in the field neither closes the browser nor prints.
    QVERIFY(form.isVisible());
}

// The last folder is where the browser opens next, in this run and the next;
// it is kept in a file of its own beside the settings.
void TestLoadform::lastFolderIsRemembered()
{
    // One home is shared across two Main lifetimes. A folder chosen in one Loadform is where the
    // next Loadform opens, both in the same Main and in a new Main on the same home. A remembered
    // folder that no longer exists falls back to the current path.
    ScriptedPrompts prompts;
    const QString home = makeTempDir(QStringLiteral("remembers"));
    {
        Main main(MainOptions { home, home, &device_ });
        {
            Loadform form(main);
            QVERIFY(form.setDirectory(twelve_));
        }
        QCOMPARE(main.state().sheetFolder, twelve_);
        Loadform again(main);
        QCOMPARE(again.directory(), twelve_);
        // The path field shows the folder with native separators.
        QCOMPARE(again.findChild<QLineEdit *>(QStringLiteral("PadTekst"))->text(),
                 QDir::toNativeSeparators(twelve_));
    }
    // This is read after the Main's scope has ended, so it shows what was stored on disk.
    QCOMPARE(rememberedFolder(home), twelve_);
    // The settings file keeps its two lines.
    QFile ini(QDir(home).filePath(QStringLiteral("Vellomat.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // Exactly two newlines in Vellomat.ini shows that the remembered folder is not written into
    // the settings file.
    QCOMPARE(ini.readAll().count('\n'), 2);
    {
        Main nextRun(MainOptions { home, home, &device_ });
        QCOMPARE(nextRun.state().sheetFolder, twelve_);
        Loadform form(nextRun);
        QCOMPARE(form.directory(), twelve_);
    }
    // A remembered folder that has gone: the browser starts where it always did.
    QVERIFY(rememberFolder(home, QDir(home).filePath(QStringLiteral("weg"))));
    Main gone(MainOptions { home, home, &device_ });
    Loadform form(gone);
    // "weg" was never created, so this Main's browser ignores the remembered folder.
    QCOMPARE(form.directory(), QDir::currentPath());
}

QTEST_MAIN(TestLoadform)
#include "tst_loadform.moc"
