// The main window: option catalogue, its small handlers, start-up and shut-down
// with the settings file.
#include "output/drawingsurface.h"
#include "output/pagedevice.h"
#include "shell/catalogue.h"
#include "shell/loadform.h"
#include "shell/mainwindow.h"
#include "shell/settings.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QClipboard>
#include <QInputDialog>
#include <QRegularExpression>
#include <QShortcut>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// Reads the file as Latin-1 so every byte, \r included, comes back unchanged for exact comparison
// with expected file contents. A file that cannot be opened yields "<missing>", which no expected
// content equals, so the comparison fails and shows that marker.
QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromLatin1(file.readAll());
}

// QVERIFY inside a void helper only returns from this helper when the open fails; the calling test
// keeps running with the failure already recorded.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The descriptions of options 1 to 49 as kept in tests/data: one line each,
// "number<TAB>text", where "*" stands for wording that is free.
QRegularExpression descriptionPattern(int option)
{
    // The table is built once per process, on the first call, through a static local set up by a
    // lambda. A missing file, or any count other than 49, stops the whole run with qFatal rather
    // than failing one row.
    static const QHash<int, QString> texts = [] {
        QHash<int, QString> result;
        QFile file(QFINDTESTDATA("data/option-descriptions.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("option-descriptions.txt is missing");
        while (!file.atEnd()) {
            // readLine keeps the line end and chopped(1) drops it; in Text mode a \r\n arrives as
            // a single \n, so one character is enough.
            const QString line = QString::fromUtf8(file.readLine()).chopped(1);
            // Lines starting with '#' and empty lines carry no description and are passed over.
            if (line.startsWith(QLatin1Char('#')) || line.isEmpty())
                continue;
            // The key is the text before the first tab, read with toInt, and the description is
            // everything after that tab. For example, "7\tA * B" gives key 7 and text "A * B".
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            result.insert(line.left(tab).toInt(), line.mid(tab + 1));
        }
        // insert replaces an existing key, so a number listed twice leaves fewer than 49 entries
        // and also trips this check.
        if (result.size() != 49)
            qFatal("option-descriptions.txt holds %d descriptions", int(result.size()));
        return result;
    }();
    // Each piece between stars is escaped, so it matches only as literal text. The pieces are then
    // joined with ".+", so each star stands for one or more characters. anchoredPattern makes the
    // whole label match. For example, "Foto * mm" becomes an anchored pattern of the escaped "Foto
    // ", then ".+", then the escaped " mm". "Foto groot mm" matches it, but "Foto mm" does not.
    QStringList parts = texts.value(option).split(QLatin1Char('*'));
    for (QString &part : parts)
        part = QRegularExpression::escape(part);
    return QRegularExpression(QRegularExpression::anchoredPattern(parts.join(QStringLiteral(".+"))));
}

// Returns the palette's Window role, which the tests compare as the widget's background colour; no
// painted pixels are read.
QColor backgroundOf(QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

// A window with its own settings directory and a journalled page device.
struct Window {
    // Each window uses one temporary directory as both program and config directory, so settings
    // files never pass from one test to the next. The device is switched to journalled images
    // before Main is built with its address.
    explicit Window(const QString &dir, QDate today = {}) : dir(dir)
    {
        useJournalledImages(dev);
        MainOptions options{dir, dir, &dev};
        options.today = today;
        main = std::make_unique<Main>(options);
    }
    // Looks the control up by objectName anywhere below the main window; the result is null when
    // no child has both that name and type T.
    template <typename T> T *find(const char *name)
    {
        return main->findChild<T *>(QString::fromLatin1(name));
    }
    QString dir;
    PageDevice dev;
    // Declared after dev, so it is destroyed first, while the PageDevice it was given through
    // MainOptions still exists.
    std::unique_ptr<Main> main;
};

} // namespace

// Every private slot is one QtTest case, and a slot with a _data twin runs once for each row that
// twin adds.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void catalogue_data();
    void catalogue();
    void optionZeroClearsSizeAndMode_data();
    void optionZeroClearsSizeAndMode();
    void extraControlsComeAndGo();
    void yearListFollowsTheDate_data();
    void yearListFollowsTheDate();
    void okOnAContactSheetOpensTheBrowser_data();
    void okOnAContactSheetOpensTheBrowser();
    void a4ClickTogglesFooterOnlyForCalendars();
    void helpTogglesTheInfoBox();
    void helpNamesTheMenuAndEveryShortcut();
    void cijferKnopNeedsAPicture();
    void controlsSitWhereTheTablePutsThem_data();
    void controlsSitWhereTheTablePutsThem();
    void previewsAreStored();
    void helpTextIsReadOnly();
    void outerSizeIncludesTheFrame();

    // The keyboard.
    void tabWalksTheControls();
    void keysWalkTheOptions();
    void enterAndSpacePressFocusedButtons();
    void shortcuts();
    void boxesShowTheArrowOverTheMainWindow();

    // From here on, the cases build windows against settings files in their own temporary
    // directories and check what start-up and exit leave behind.
    void startUp_data();
    void startUp();
    void exitSavesAndCloses();
    void closeControlSavesToo();
    void unwritableProgramDirectoryUsesConfigDirectory();
    void nothingWritableIsReported();
    void readOnlyProgramFolderKeepsItsCount();
    void userFolderFollowsXdgConfigHome();
};

// One row per option, 1 to 49, named by its number. Each row gives the expected MaatLabel text,
// paginaModus (1 or 2) and which of the four extra controls shows. "None" equals none of the four
// names, so all of them must stay hidden.
void MainWindowTest::catalogue_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("extra");
    auto row = [](int option, const char *size, int mode, const char *extra) {
        QTest::addRow("%d", option) << option << QString::fromUtf8(size) << mode << QString::fromLatin1(extra);
    };
    row(1, "110 x 110 mm", 1, "None");
    row(2, "110 x 110 mm", 1, "None");
    row(3, "120 x 120 mm", 1, "None");
    row(4, "240 x 120 mm", 2, "None");
    row(5, "240 x 120 mm", 2, "None");
    row(6, "150 x 117 mm", 1, "None");
    row(7, "182 x 274 mm", 2, "None");
    row(8, "99.1 x 38.1 mm", 1, "None");
    row(9, "63.5 x 38.1 mm", 1, "None");
    row(10, "Invoer voor adres", 1, "None");
    row(11, "Invoer voor adres", 1, "EtiketCombo");
    row(12, "38.10 x 21.17 mm", 1, "None");
    row(13, "Invoer voor prijs", 1, "None");
    row(14, "85.7 x 53.9 mm", 1, "None");
    row(15, "158 x 105 mm", 1, "None");
    row(16, "164 x 110 mm", 1, "None");
    row(17, "138 x 100 mm", 2, "None");
    row(18, "100 x 138 mm", 1, "None");
    row(19, "272 x 184 mm", 2, "None");
    row(20, "186 x 272 mm", 1, "None");
    row(21, "136 x 93 mm", 2, "None");
    row(22, "93 x 136 mm", 1, "None");
    row(23, "164 x 110 mm", 1, "None");
    row(24, "33 x 45 mm", 2, "None");
    row(25, "33 x 45 mm", 2, "None");
    row(26, "183 x 95 mm", 1, "None");
    row(27, "136 x 93 mm", 2, "None");
    row(28, "28 x 21 mm", 1, "None");
    row(29, "154 x 101 mm", 1, "None");
    row(30, "Hele pagina", 1, "HexDec");
    row(31, "182 x 250 mm", 1, "None");
    row(32, "187 x 265 mm", 1, "None");
    row(33, "187 x 265 mm", 1, "None");
    row(34, "181 x 271 mm", 1, "None");
    row(35, "181 x 271 mm", 1, "None");
    // An empty size means MaatLabel must be blank for that option, not hold some leftover size.
    row(36, "", 1, "None");
    row(37, "", 1, "None");
    row(38, "", 1, "None");
    row(39, "Max. 150 x 183 mm", 1, "None");
    row(40, "138 x 138 mm", 1, "None");
    row(41, "8 x 8 mm", 1, "None");
    row(42, "", 1, "None");
    row(43, "Foto is 173 x 117 mm", 1, "MaandCombo");
    row(44, "173 x 117 mm", 1, "None");
    row(45, "Foto is 173 x 117 mm", 1, "JaarCombo");
    row(46, "Foto is 79 x 107 mm", 2, "JaarCombo");
    row(47, "70 x 70 mm", 1, "None");
    row(48, "", 1, "None");
    row(49, "132 x 174 mm", 2, "None");
}

// setValue emits valueChanged, and that is the only input this case gives; every check after it
// reads what the window did in response.
void MainWindowTest::catalogue()
{
    QFETCH(int, option);
    QFETCH(QString, size);
    QFETCH(int, mode);
    QFETCH(QString, extra);
    // Made before the window and kept for the whole case, so the boxes and dialogs the window
    // opens are recorded and can be queried.
    ScriptedPrompts prompts;
    Window w(makeTempDir(QStringLiteral("catalogue")));
    w.find<QScrollBar>("KeuzeScroll")->setValue(option);
    QCOMPARE(w.main->state().optie, option);
    QCOMPARE(w.find<QLabel>("MaatLabel")->text(), size);
    QCOMPARE(w.main->state().paginaModus, mode);
    // Mode 1 must show the portrait caption and a Picture3 of (255, 255, 200); mode 2 must show
    // the landscape caption and (255, 200, 255).
    QCOMPARE(w.find<QLabel>("ModeA4")->text(),
             mode == 1 ? QStringLiteral("Portret Mode") : QStringLiteral("Landscape Mode"));
    QCOMPARE(backgroundOf(w.find<QWidget>("Picture3")),
             mode == 1 ? QColor(255, 255, 200) : QColor(255, 200, 255));
    QCOMPARE(w.find<QLabel>("ScrollLabel")->text(), QString::number(option));
    // isVisibleTo measures visibility relative to the main window, so the check works without the
    // window ever being shown on screen.
    for (const char *name : {"EtiketCombo", "HexDec", "MaandCombo", "JaarCombo"})
        QCOMPARE(w.find<QWidget>(name)->isVisibleTo(w.main.get()), extra == QLatin1String(name));
    const QString description = w.find<QLabel>("Info")->text();
    // Against the texts kept as test data, not the program's own table.
    const QRegularExpression expected = descriptionPattern(option);
    // On a mismatch, QVERIFY2 prints the description actually shown, which makes wording drift
    // easy to spot.
    QVERIFY2(expected.match(description).hasMatch(), qPrintable(description));
    // 129 x 181 is the same size previewsAreStored requires of every stored preview image.
    QVERIFY(w.main->preview(option).size() == QSize(129, 181));
}

// Each row lists the options visited before returning to 0. The empty row never moves the scroll
// bar, so it checks the window as it starts.
void MainWindowTest::optionZeroClearsSizeAndMode_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::newRow("nothing chosen yet") << QList<int>{};
    QTest::newRow("from a portrait option") << QList<int>{19, 1};
    QTest::newRow("from the last, landscape option") << QList<int>{49};
    QTest::newRow("from a landscape calendar") << QList<int>{45, 46};
}

void MainWindowTest::optionZeroClearsSizeAndMode()
{
    QFETCH(QList<int>, before);
    ScriptedPrompts prompts;
    Window w(makeTempDir(QStringLiteral("zero")));
    auto *scroll = w.find<QScrollBar>("KeuzeScroll");
    for (int option : before)
        scroll->setValue(option);
    // With no earlier option the value is already 0, and setValue(0) would change nothing and emit
    // no signal, so it is skipped.
    if (!before.isEmpty())
        scroll->setValue(0);
    // Back at option 0 the panel reads as at start: no size, portrait, no mode.
    QCOMPARE(w.find<QLabel>("MaatLabel")->text(), QStringLiteral("0 x 0 mm"));
    QCOMPARE(w.find<QLabel>("ModeA4")->text(), QStringLiteral("Portret Mode"));
    QCOMPARE(backgroundOf(w.find<QWidget>("Picture3")), QColor(255, 255, 200));
    QCOMPARE(w.main->state().maatTekst, QStringLiteral("0 x 0 mm"));
    // paginaModus is 0 while ModeA4 still reads portrait, so the caption and the stored mode
    // differ only at option 0.
    QCOMPARE(w.main->state().paginaModus, 0);
    QCOMPARE(w.find<QLabel>("ScrollLabel")->text(), QStringLiteral("0"));
    const QString instructions = w.find<QLabel>("Info")->text();
    QVERIFY(instructions.startsWith(QStringLiteral("1. Maak d.m.v. de scrollbalk een keus uit één van de 49 printopties\r\n")));
    // Splitting on \r\n into four pieces means exactly three \r\n separators in the text.
    QCOMPARE(instructions.split(QStringLiteral("\r\n")).size(), 4);
    // The text at start and the text after a visit differ in the third instruction. The start text
    // says "Setup Printer", while after a visit the text equals instructionText() and says "Setup
    // printer".
    if (before.isEmpty()) {
        QVERIFY(instructions.contains(QStringLiteral("knop Setup Printer de")));
    } else {
        QCOMPARE(instructions, instructionText());
        QVERIFY(instructions.contains(QStringLiteral("3. Kies eventueel met de knop Setup printer de afdrukkwaliteit")));
    }
}

void MainWindowTest::extraControlsComeAndGo()
{
    ScriptedPrompts prompts;
    Window w(makeTempDir(QStringLiteral("extra")));
    auto *scroll = w.find<QScrollBar>("KeuzeScroll");
    auto *etiket = w.find<QComboBox>("EtiketCombo");
    // Option 11 is the one row in catalogue_data that names EtiketCombo; moving on to 12 must hide
    // it again.
    scroll->setValue(11);
    QVERIFY(etiket->isVisibleTo(w.main.get()));
    scroll->setValue(12);
    QVERIFY(!etiket->isVisibleTo(w.main.get()));
    // The combos' contents and initial texts.
    QCOMPARE(etiket->count(), 21);
    QCOMPARE(etiket->currentText(), QStringLiteral("1"));
    QCOMPARE(etiket->itemText(20), QStringLiteral("21"));
    auto *maand = w.find<QComboBox>("MaandCombo");
    QCOMPARE(maand->count(), 12);
    QCOMPARE(maand->currentText(), QStringLiteral("Januari"));
    QCOMPARE(maand->itemText(11), QStringLiteral("December"));
    // All three combos are editable, so the user can type a value besides picking one from the
    // list.
    QVERIFY(etiket->isEditable() && maand->isEditable() && w.find<QComboBox>("JaarCombo")->isEditable());
}

// The year list runs from ten years back to ten years ahead of today, this
// year chosen; it holds only years a calendar can be printed for.
void MainWindowTest::yearListFollowsTheDate_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("2026") << QDate(2026, 12, 13) << 2016 << 2036;
    QTest::newRow("new year's day") << QDate(2031, 1, 1) << 2021 << 2041;
    QTest::newRow("new year's eve") << QDate(1999, 12, 31) << 1989 << 2009;
    // Near the ends of QDate's year range the list is cut at 1 and at 9999. Today in year 4 gives
    // 1 to 14, and 9995 gives 9985 to 9999, not 10005.
    QTest::newRow("near year 1") << QDate(4, 6, 1) << 1 << 14;
    QTest::newRow("near 9999") << QDate(9995, 6, 1) << 9985 << 9999;
}

void MainWindowTest::yearListFollowsTheDate()
{
    QFETCH(QDate, today);
    QFETCH(int, first);
    QFETCH(int, last);
    ScriptedPrompts prompts;
    Window w(makeTempDir(QStringLiteral("jaren")), today);
    auto *jaar = w.find<QComboBox>("JaarCombo");
    // Worked count for the first row: 2036 - 2016 + 1 = 21 entries.
    QCOMPARE(jaar->count(), last - first + 1);
    QCOMPARE(jaar->itemText(0), QString::number(first));
    QCOMPARE(jaar->itemText(jaar->count() - 1), QString::number(last));
    // The chosen year is today's year even when the list is cut, such as 4 in the list from 1 to
    // 14.
    QCOMPARE(jaar->currentText(), QString::number(today.year()));
}

// OK on a contact sheet opens the picture browser in folder mode, with a line
// that says what to do there.
void MainWindowTest::okOnAContactSheetOpensTheBrowser_data()
{
    QTest::addColumn<int>("option");
    QTest::newRow("thumbnails") << 28;
    QTest::newRow("icons") << 41;
}

void MainWindowTest::okOnAContactSheetOpensTheBrowser()
{
    QFETCH(int, option);
    ScriptedPrompts prompts;
    Window w(makeTempDir(QStringLiteral("okvel")));
    w.find<QScrollBar>("KeuzeScroll")->setValue(option);
    bool folderMode = false;
    QString instruction;
    // The callback receives the dialog the window opens. It copies what it sees into locals, and
    // the checks read those locals after the click has returned.
    prompts.queueDialog([&](QDialog &dialog) {
        // dynamic_cast to a reference throws std::bad_cast if the dialog is not a Loadform.
        auto &form = dynamic_cast<Loadform &>(dialog);
        folderMode = form.directoryMode();
        // The instruction counts only if the label exists and is visible within the form;
        // otherwise it stays empty and the "map" check fails.
        if (auto *line = form.findChild<QLabel *>(QStringLiteral("Uitleg")); line && line->isVisibleTo(&form))
            instruction = line->text();
    });
    QTest::mouseClick(w.find<QWidget>("OkKnop"), Qt::LeftButton);
    // Exactly one thing was shown, the Loadform dialog, and nothing reached the page device.
    QCOMPARE(prompts.shown().size(), size_t(1));
    QCOMPARE(prompts.shown()[0].text, QStringLiteral("Loadform"));
    QVERIFY(folderMode);
    QVERIFY2(instruction.contains(QStringLiteral("map")), qPrintable(instruction));
    QVERIFY(!instruction.contains(QLatin1Char('\n')));
    QCOMPARE(w.dev.pagesPrinted(), 0);
}

void MainWindowTest::a4ClickTogglesFooterOnlyForCalendars()
{
    ScriptedPrompts prompts;
    Window w(makeTempDir(QStringLiteral("a4")));
    auto *a4 = w.find<QLabel>("A4");
    auto *picture4 = w.find<QWidget>("Picture4");
    // Taken before any click, so the check later on shows the label ends where it started after
    // being clicked.
    const QPoint rest = a4->pos();
    // A window started without a settings file has voettekst set (see the no-file row of startUp).
    // Here it is still set after the click on option 30, while on option 44 each click flips it
    // and Picture4's colour with it.
    w.find<QScrollBar>("KeuzeScroll")->setValue(30);
    QTest::mouseClick(a4, Qt::LeftButton);
    QVERIFY(w.main->state().voettekst);
    QCOMPARE(backgroundOf(picture4), QColor(224, 224, 224));

    w.find<QScrollBar>("KeuzeScroll")->setValue(44);
    QTest::mouseClick(a4, Qt::LeftButton);
    QVERIFY(!w.main->state().voettekst);
    QCOMPARE(backgroundOf(picture4), QColor(0, 240, 255));
    QCOMPARE(a4->pos(), rest);
    QTest::mouseClick(a4, Qt::LeftButton);
    QVERIFY(w.main->state().voettekst);
    QCOMPARE(backgroundOf(picture4), QColor(224, 224, 224));
}

void MainWindowTest::helpTogglesTheInfoBox()
{
    ScriptedPrompts prompts;
    Window w(makeTempDir(QStringLiteral("help")));
    // Made when first shown, so the start of the program does not wait for it.
    QVERIFY(!w.main->findChild<QPlainTextEdit *>(QStringLiteral("InfoText")));
    // Command5 is the control whose caption the geometry table gives as "Help".
    w.find<QPushButton>("Command5")->click();
    auto *info = w.find<QPlainTextEdit>("InfoText");
    QVERIFY(info->toPlainText().startsWith(
        QStringLiteral("Vellomat is een software-tool speciaal ontwikkeld voor diegene die met zo weinig")));
    QVERIFY(info->isVisibleTo(w.main.get()));
    // The same pointer is checked after the second click, so the box is hidden, not destroyed, and
    // stays usable for a later show.
    w.find<QPushButton>("Command5")->click();
    QVERIFY(!info->isVisibleTo(w.main.get()));
}

void MainWindowTest::helpNamesTheMenuAndEveryShortcut()
{
    ScriptedPrompts prompts;
    Window w(makeTempDir(QStringLiteral("helpkeys")));
    w.find<QPushButton>("Command5")->click();
    const QString help = w.find<QPlainTextEdit>("InfoText")->toPlainText();
    // The window's own controls and shortcuts, so the help cannot fall behind them.
    // The entries with a shortcut; the photo placement choices have none.
    QList<QAction *> menu;
    // Only the A4 widget's actions that have a shortcut are gathered, and the count pins exactly
    // three of them.
    for (QAction *action : w.find<QWidget>("A4")->actions())
        if (!action->shortcut().isEmpty())
            menu << action;
    QCOMPARE(menu.size(), 3);
    for (const QAction *action : menu) {
        // PortableText gives a platform-independent form such as "Ctrl+P". Each entry must appear
        // as its text, two spaces and the keys in brackets, and again in a key list as three
        // spaces, the keys and a colon.
        const QString keys = action->shortcut().toString(QKeySequence::PortableText);
        QVERIFY2(help.contains(action->text() + QStringLiteral("  (") + keys + QLatin1Char(')')),
                 qPrintable(action->text()));
        QVERIFY2(help.contains(QStringLiteral("   ") + keys + QLatin1Char(':')), qPrintable(keys));
    }
    // Every QShortcut below the window, not only those on menu actions, must be listed in the same
    // key-list form.
    const QList<QShortcut *> shortcuts = w.main->findChildren<QShortcut *>();
    QVERIFY(!shortcuts.isEmpty());
    for (const QShortcut *shortcut : shortcuts) {
        const QString keys = shortcut->key().toString(QKeySequence::PortableText);
        QVERIFY2(help.contains(QStringLiteral("   ") + keys + QLatin1Char(':')), qPrintable(keys));
    }
    // Added after the text the box always had, before the version line.
    QVERIFY(help.startsWith(QStringLiteral("Vellomat is een software-tool")));
    QVERIFY(help.indexOf(QStringLiteral("worden geprint.")) < help.indexOf(QStringLiteral("Afdrukvoorbeeld...")));
}

void MainWindowTest::cijferKnopNeedsAPicture()
{
    ScriptedPrompts prompts;
    Window w(makeTempDir(QStringLiteral("cijfer")));
    w.find<QPushButton>("CijferKnop")->click();
    const auto shown = prompts.messages();
    QCOMPARE(shown.size(), size_t(1));
    // The title starts with a space and the text breaks with \r\n; both are compared exactly.
    QCOMPARE(shown[0].title, QStringLiteral(" Error Print"));
    QCOMPARE(shown[0].icon, PromptIcon::Error);
    QCOMPARE(shown[0].text, QStringLiteral("Eerst een Picture, Foto\r\nof het testplaatje laden."));
    // messages() holds one entry and shown() also holds one, so that error box was the only thing
    // shown.
    QCOMPARE(prompts.shown().size(), size_t(1));  // the designer did not open
}

// Positions are given in twips and compared after integer division by 15. For example, KeuzeScroll
// at (2370, 300, 255, 2130) must sit at (158, 20, 17, 142), and Frame1's top of -30 becomes -2.
// Like QWidget::geometry, these are relative to each widget's parent.
void MainWindowTest::controlsSitWhereTheTablePutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    // An empty caption means the text is not checked; a widget that is neither a label nor a
    // button has its caption ignored too.
    auto row = [](const char *name, int l, int t, int w, int h, const char *caption = "") {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(l, t, w, h) << QString::fromUtf8(caption);
    };
    row("Frame1", 60, -30, 5115, 3315);
    row("Frame2", 5250, -30, 2085, 4365);
    row("Frame3", 60, 3300, 5115, 1035);
    row("Image1", 285, 345, 1770, 1770);
    row("KeuzeScroll", 2370, 300, 255, 2130);
    row("A4", 2940, 360, 1935, 2715);
    row("Bar", 210, 2250, 1905, 195);
    row("OpenKnop", 225, 2550, 450, 450);
    row("GrijsKnop", 750, 2550, 450, 450);
    row("OpenLabel", 240, 3030, 870, 195, "Open    Grijs");
    row("Label2", 210, 240, 1500, 195, "Afmetingen op papier");
    row("Label9", 210, 1890, 1395, 195, "1 mm = 3.933 pixels");
    row("Voorbeeld", 210, 2250, 1125, 345, "Testplaatje");
    row("LabelKnop", 1350, 2250, 555, 345, "CD");
    row("CijferKnop", 1350, 2610, 555, 345, "75");
    row("Command1", 210, 2970, 1125, 345, "Setup Printer");
    row("Command5", 1350, 2970, 555, 345, "Help");
    row("Label4", 270, 3480, 480, 240, "Print");
    row("OkKnop", 210, 3750, 600, 450);
    row("ExitKnop", 1320, 3750, 600, 450);
    row("Info", 90, 165, 4965, 795);
    row("HexDec", 3900, 660, 1005, 225, "Heximaal");
}

void MainWindowTest::controlsSitWhereTheTablePutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    ScriptedPrompts prompts;
    Window w(makeTempDir(QStringLiteral("geometry")));
    auto *widget = w.main->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(),
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    if (!caption.isEmpty()) {
        if (auto *label = qobject_cast<QLabel *>(widget))
            QCOMPARE(label->text(), caption);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            QCOMPARE(button->text(), caption);
    }
}

void MainWindowTest::previewsAreStored()
{
    // Every option has a stored preview of the A4 miniature size.
    for (int option = 0; option <= kLastOption; ++option) {
        // Option numbers are zero-padded to two digits, so option 3 is looked for at
        // ":/artwork/preview_03.png". The loop starts at 0, so option 0 needs a preview too.
        const QString path = QStringLiteral(":/artwork/preview_%1.png").arg(option, 2, 10, QLatin1Char('0'));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QCOMPARE(QImage(path).size(), QSize(129, 181));
    }
}

void MainWindowTest::helpTextIsReadOnly()
{
    ScriptedPrompts prompts;
    Window w(makeTempDir(QStringLiteral("helptext")));
    // Key clicks reach the box only once the window is active, hence the show and the wait.
    w.main->show();
    QApplication::setActiveWindow(w.main.get());
    QVERIFY(QTest::qWaitForWindowActive(w.main.get()));
    w.find<QPushButton>("Command5")->click();
    auto *info = w.find<QPlainTextEdit>("InfoText");
    const QString before = info->toPlainText();
    info->setFocus();
    QTest::keyClicks(info, QStringLiteral("getypt"));
    QTest::keyClick(info, Qt::Key_Backspace);
    QTest::keyClick(info, Qt::Key_Delete);
    QTest::keyClick(info, Qt::Key_V, Qt::ControlModifier);
    // Typing, Backspace, Delete and a paste with Ctrl+V must all leave the text as it was.
    QCOMPARE(info->toPlainText(), before);
    // It can still be selected and copied.
    QTest::keyClick(info, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(info->textCursor().selectedText().startsWith(QStringLiteral("Vellomat is een")));
    QTest::keyClick(info, Qt::Key_C, Qt::ControlModifier);
    // The check goes through the system clipboard, so this case replaces whatever the clipboard
    // held.
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Vellomat is een")));
}

// 7470 x 4755 twips is the window's outer size, frame included; the inside
// is what the frame leaves.
void MainWindowTest::outerSizeIncludesTheFrame()
{
    ScriptedPrompts prompts;
    Window w(makeTempDir(QStringLiteral("outer")));
    w.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.main.get()));
    // 7470 / 15 = 498 and 4755 / 15 = 317. QTRY_COMPARE keeps polling, because the window system
    // may settle the frame after the window is exposed.
    QTRY_COMPARE(w.main->frameGeometry().size(), QSize(7470 / 15, 4755 / 15));
    // Each margin is the distance between the inner geometry and the frame geometry on that side;
    // the top margin includes any title bar.
    const QMargins frame(w.main->geometry().left() - w.main->frameGeometry().left(),
                         w.main->geometry().top() - w.main->frameGeometry().top(),
                         w.main->frameGeometry().right() - w.main->geometry().right(),
                         w.main->frameGeometry().bottom() - w.main->geometry().bottom());
    // For example, margins of 1 left, 1 right, 30 top and 1 bottom would leave an inner size of
    // 496 x 286.
    QCOMPARE(w.main->size(), QSize(7470 / 15 - frame.left() - frame.right(),
                                   4755 / 15 - frame.top() - frame.bottom()));
}

namespace {

// Shows the window and gives it the keyboard.
bool activate(QWidget *window)
{
    // Returns false if the window does not become active within qWaitForWindowActive's default
    // timeout; callers wrap the call in QVERIFY.
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Each step sends Tab to whichever widget has focus at that moment and records the objectName of
// the next focused one. A widget must already have focus, so the window has to be active.
QStringList tabWalk(int steps)
{
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names << QApplication::focusWidget()->objectName();
    }
    return names;
}

} // namespace

void MainWindowTest::tabWalksTheControls()
{
    ScriptedPrompts prompts;
    Window w(makeTempDir(QStringLiteral("tab")));
    // After activation focus starts on KeuzeScroll. Eleven steps lead back to it, so with no extra
    // control or help box showing, the chain has eleven stops.
    QVERIFY(activate(w.main.get()));
    QCOMPARE(QApplication::focusWidget(), w.find<QWidget>("KeuzeScroll"));
    // The four steps in order, then the other buttons; hidden controls are passed.
    QCOMPARE(tabWalk(11), QStringList({"A4", "OpenKnop", "GrijsKnop", "Voorbeeld", "Command1",
                                       "OkKnop", "LabelKnop", "CijferKnop", "Command5",
                                       "ExitKnop", "KeuzeScroll"}));
    // A focused image button shows it with a mark round its edge.
    auto *ok = w.find<QWidget>("OkKnop");
    // Grabbed while another control has focus. Six steps from KeuzeScroll (A4, OpenKnop,
    // GrijsKnop, Voorbeeld, Command1, OkKnop) then land on OK.
    const QImage unfocused = ok->grab().toImage();
    tabWalk(6);
    QCOMPARE(QApplication::focusWidget(), ok);
    const QImage focused = ok->grab().toImage();
    // Pixel (1, 1) lies in the focus mark, which must use the palette's Highlight colour and
    // differ from the unfocused image.
    QCOMPARE(focused.pixelColor(1, 1), ok->palette().color(QPalette::Highlight));
    QVERIFY(unfocused.pixelColor(1, 1) != focused.pixelColor(1, 1));
    // The walks below start from KeuzeScroll, so focus is put back there after each change.
    w.find<QWidget>("KeuzeScroll")->setFocus();

    // An option's extra control follows the scroll bar.
    w.find<QScrollBar>("KeuzeScroll")->setValue(11);
    QCOMPARE(tabWalk(2), QStringList({"EtiketCombo", "A4"}));
    w.find<QScrollBar>("KeuzeScroll")->setValue(30);
    w.find<QWidget>("KeuzeScroll")->setFocus();
    QCOMPARE(tabWalk(2), QStringList({"HexDec", "A4"}));
    // The help text joins the walk while it shows.
    w.find<QPushButton>("Command5")->click();
    w.find<QWidget>("Command5")->setFocus();
    // With the help box shown, InfoText sits between Command5 and ExitKnop in the chain.
    QCOMPARE(tabWalk(2), QStringList({"InfoText", "ExitKnop"}));
}

void MainWindowTest::keysWalkTheOptions()
{
    ScriptedPrompts prompts;
    Window w(makeTempDir(QStringLiteral("arrows")));
    QVERIFY(activate(w.main.get()));
    auto *scroll = w.find<QScrollBar>("KeuzeScroll");
    auto *sizeLabel = w.find<QLabel>("MaatLabel");
    const auto press = [scroll](Qt::Key key) { QTest::keyClick(scroll, key); };
    // Down and Up step by 1, PageDown and PageUp by 5 (2 to 7, 49 to 44), End goes to 49 and Home
    // to 0, and focus never leaves the scroll bar.
    press(Qt::Key_Down);
    QCOMPARE(w.main->state().optie, 1);
    QCOMPARE(sizeLabel->text(), QStringLiteral("110 x 110 mm"));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(w.main->state().optie, 3);
    press(Qt::Key_Up);
    QCOMPARE(w.main->state().optie, 2);
    press(Qt::Key_PageDown);
    QCOMPARE(w.main->state().optie, 7);
    press(Qt::Key_End);
    QCOMPARE(w.main->state().optie, 49);
    QCOMPARE(w.find<QLabel>("ScrollLabel")->text(), QStringLiteral("49"));
    press(Qt::Key_PageUp);
    QCOMPARE(w.main->state().optie, 44);
    press(Qt::Key_Home);
    QCOMPARE(w.main->state().optie, 0);
    QCOMPARE(QApplication::focusWidget(), scroll);
}

void MainWindowTest::enterAndSpacePressFocusedButtons()
{
    ScriptedPrompts prompts;
    Window w(makeTempDir(QStringLiteral("enter")));
    QVERIFY(activate(w.main.get()));
    // Enter on a focused push button: the test picture.
    auto *voorbeeld = w.find<QWidget>("Voorbeeld");
    voorbeeld->setFocus();
    // Enter on Voorbeeld must load the test picture, and fotoGeladen records that.
    QTest::keyClick(voorbeeld, Qt::Key_Return);
    QVERIFY(w.main->state().fotoGeladen);

    // Enter on the focused OK button prints the chosen option, with the
    // button's press animation.
    w.find<QScrollBar>("KeuzeScroll")->setValue(32);
    auto *ok = w.find<QWidget>("OkKnop");
    ok->setFocus();
    const QPoint rest = ok->pos();
    QPoint duringPress;
    // The comparison below passes only if the event loop runs while the button is held down, so
    // that this 100 ms timer fires mid-press and records the position shifted by one pixel each
    // way.
    QTimer::singleShot(100, ok, [&] { duringPress = ok->pos(); });
    QTest::keyClick(ok, Qt::Key_Return);
    QCOMPARE(duringPress, rest + QPoint(1, 1));
    QCOMPARE(w.dev.pagesPrinted(), 1);
    QCOMPARE(int(opsOfKind(w.dev, DrawOp::Kind::Line).size()), 26);  // ruled paper

    // Space does the same.
    QTest::keyClick(ok, Qt::Key_Space);
    QCOMPARE(w.dev.pagesPrinted(), 2);
    // No box came up during either print.
    QVERIFY(prompts.messages().empty());
}

void MainWindowTest::shortcuts()
{
    ScriptedPrompts prompts;
    const QString dir = makeTempDir(QStringLiteral("shortcuts"));
    Window w(dir);
    QVERIFY(activate(w.main.get()));
    w.find<QScrollBar>("KeuzeScroll")->setValue(32);

    // Each key goes to the main window itself, not to a child, so these are window-wide shortcuts.
    QTest::keyClick(w.main.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(w.dev.pagesPrinted(), 1);

    QTest::keyClick(w.main.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(prompts.shown().size(), size_t(1));
    QCOMPARE(prompts.shown()[0].kind, ScriptedPrompts::Shown::Kind::Dialog);
    QCOMPARE(prompts.shown()[0].text, QStringLiteral("Loadform"));

    // Ctrl+Q leaves as Exit does: the settings are saved.
    QTest::keyClick(w.main.get(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!w.main->isVisible());
    // A fresh directory gives a count of 1 and the default #TRUE#, written with \r\n ends.
    QCOMPARE(readFile(QDir(dir).filePath(QStringLiteral("Vellomat.ini"))),
             QStringLiteral("#TRUE#\r\n1\r\n"));
}

// A box waits for the user with the arrow, even in the middle of a job, and
// opens over the main window unless a dialog is open.
void MainWindowTest::boxesShowTheArrowOverTheMainWindow()
{
    ScriptedPrompts scripted;
    Window w(makeTempDir(QStringLiteral("boxes")));
    QVERIFY(activate(w.main.get()));
    // While the main window is active, it is the parent for boxes.
    QCOMPARE(promptParent(), w.main.get());

    // The boxes record an arrow cursor while they show, the wait cursor is back afterwards, and
    // once it is restored no override is left. So the prompts add and remove their own cursor
    // without unbalancing the stack.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    prompts().message(kErrorPrintTitle, QStringLiteral("Verkeerde invoer...."), PromptIcon::Error);
    scripted.queueInput(QStringLiteral("7"));
    // The queued "7" answers this input box, which takes at most 3 characters.
    prompts().inputWithLimit(QStringLiteral("?"), QStringLiteral(" Vellomat"), QString(), 3);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(scripted.shown().size(), size_t(2));
    for (const auto &shown : scripted.shown())
        QCOMPARE(shown.cursor, Qt::ArrowCursor);

    // Right after an input box has gone (nothing is active for a moment),
    // the main window is still the parent.
    {
        // A shown application-modal input dialog becomes the parent; it is destroyed at the end of
        // this block.
        QInputDialog input(w.main.get());
        input.setWindowModality(Qt::ApplicationModal);
        input.show();
        QCOMPARE(promptParent(), &input);
    }
    // With no active window at all, the parent falls back to the main window.
    QApplication::setActiveWindow(nullptr);
    QCOMPARE(promptParent(), w.main.get());
}

// A settings file holds a #TRUE# or #FALSE# line and a count. The caption shows the count plus
// one, and exit writes that new count with \r\n ends.
void MainWindowTest::startUp_data()
{
    QTest::addColumn<QByteArray>("file");   // "" means no file
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("voettekst");
    QTest::addColumn<QByteArray>("afterStart");
    QTest::addColumn<QByteArray>("afterExit");
    // Without a file, one is written at start with #TRUE# and 1, and exit leaves the count at 1.
    QTest::newRow("no file") << QByteArray() << " Vellomat / 1" << true
                             << QByteArray("#TRUE#\r\n1\r\n") << QByteArray("#TRUE#\r\n1\r\n");
    // A readable file is left untouched at start, and only exit steps its count from 4 to 5.
    QTest::newRow("false and 4") << QByteArray("#FALSE#\r\n4\r\n") << " Vellomat / 5" << false
                                 << QByteArray("#FALSE#\r\n4\r\n") << QByteArray("#FALSE#\r\n5\r\n");
    // \n line ends are read as they stand and left alone until exit, which rewrites the file with
    // \r\n.
    QTest::newRow("unix line ends") << QByteArray("#TRUE#\n41\n") << " Vellomat / 42" << true
                                    << QByteArray("#TRUE#\n41\n") << QByteArray("#TRUE#\r\n42\r\n");
    // A missing count makes start rewrite the file with a count of 1, keeping the #FALSE# of the
    // first line.
    QTest::newRow("first line only") << QByteArray("#FALSE#\r\n") << " Vellomat / 1" << false
                                     << QByteArray("#FALSE#\r\n1\r\n") << QByteArray("#FALSE#\r\n1\r\n");
    // At the int maximum the caption shows 1, and the file keeps 2147483647 at start and at exit,
    // so the count is never stepped past it.
    QTest::newRow("largest count") << QByteArray("#TRUE#\r\n2147483647\r\n") << " Vellomat / 1" << true
                                   << QByteArray("#TRUE#\r\n2147483647\r\n")
                                   << QByteArray("#TRUE#\r\n2147483647\r\n");
    // A count that does not fit an int is treated like a missing one and rewritten as #TRUE# with
    // 1.
    QTest::newRow("count too large") << QByteArray("#TRUE#\r\n99999999999\r\n") << " Vellomat / 1" << true
                                     << QByteArray("#TRUE#\r\n1\r\n") << QByteArray("#TRUE#\r\n1\r\n");
    // Negative counts are stepped like any other: -3 shows and saves as -2.
    QTest::newRow("negative count") << QByteArray("#FALSE#\r\n-3\r\n") << " Vellomat / -2" << false
                                    << QByteArray("#FALSE#\r\n-3\r\n") << QByteArray("#FALSE#\r\n-2\r\n");
    // Bytes in no known format give the defaults, written at start.
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 16) << " Vellomat / 1" << true
                             << QByteArray("#TRUE#\r\n1\r\n") << QByteArray("#TRUE#\r\n1\r\n");
    QTest::newRow("word for count") << QByteArray("#TRUE#\r\nvier\r\n") << " Vellomat / 1" << true
                                    << QByteArray("#TRUE#\r\n1\r\n") << QByteArray("#TRUE#\r\n1\r\n");
    QTest::newRow("empty file") << QByteArray("") << " Vellomat / 1" << true
                                << QByteArray("#TRUE#\r\n1\r\n") << QByteArray("#TRUE#\r\n1\r\n");
}

void MainWindowTest::startUp()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, caption);
    QFETCH(bool, voettekst);
    QFETCH(QByteArray, afterStart);
    QFETCH(QByteArray, afterExit);
    ScriptedPrompts prompts;
    // Each row gets a directory named by its data tag, so rows never share a settings file.
    const QString dir = makeTempDir(QStringLiteral("start-") + QString::fromLatin1(QTest::currentDataTag()));
    const QString ini = QDir(dir).filePath(QStringLiteral("Vellomat.ini"));
    // A file is written for every row with a non-null byte array, and for the empty-file row by
    // its tag; that row gets a zero-length file, and the no-file row gets none.
    if (!file.isNull() || QByteArray(QTest::currentDataTag()) == "empty file")
        writeFile(ini, file);
    {
        // The window lives only inside this block, so the final read sees what exit and
        // destruction left on disk.
        Window w(dir);
        QCOMPARE(w.main->windowTitle(), caption);
        QCOMPARE(w.main->state().voettekst, voettekst);
        QCOMPARE(backgroundOf(w.find<QWidget>("Picture4")),
                 voettekst ? QColor(224, 224, 224) : QColor(0, 240, 255));
        QCOMPARE(readFile(ini), QString::fromLatin1(afterStart));
        w.main->show();
        w.main->ExitKnop_Click();
        QVERIFY(!w.main->isVisible());
    }
    QCOMPARE(readFile(ini), QString::fromLatin1(afterExit));
    QVERIFY(prompts.messages().empty());
}

void MainWindowTest::exitSavesAndCloses()
{
    ScriptedPrompts prompts;
    const QString dir = makeTempDir(QStringLiteral("exit"));
    const QString ini = QDir(dir).filePath(QStringLiteral("Vellomat.ini"));
    {
        Window w(dir);
        w.main->show();
        w.find<QScrollBar>("KeuzeScroll")->setValue(45);
        // Option 45 is a calendar (JaarCombo shows), so A4_Click clears voettekst, and the saved
        // first line becomes #FALSE#.
        w.main->A4_Click();
        // The exit control is looked up as a QLabel and is clicked with the mouse like a button.
        auto *exit = w.find<QLabel>("ExitKnop");
        QTest::mouseClick(exit, Qt::LeftButton);
        QVERIFY(!w.main->isVisible());
    }
    QCOMPARE(readFile(ini), QStringLiteral("#FALSE#\r\n1\r\n"));
    // The second window reads the file just saved, so its caption shows 2 and voettekst stays
    // cleared.
    Window second(dir);
    QCOMPARE(second.main->windowTitle(), QStringLiteral(" Vellomat / 2"));
    QVERIFY(!second.main->state().voettekst);
}

void MainWindowTest::closeControlSavesToo()
{
    ScriptedPrompts prompts;
    const QString dir = makeTempDir(QStringLiteral("close"));
    const QString ini = QDir(dir).filePath(QStringLiteral("Vellomat.ini"));
    writeFile(ini, "#TRUE#\r\n6\r\n");
    {
        Window w(dir);
        w.main->show();
        // Closing through close(), as the window's close control does, also saves: 6 becomes 7.
        w.main->close();
    }
    QCOMPARE(readFile(ini), QStringLiteral("#TRUE#\r\n7\r\n"));
}

void MainWindowTest::unwritableProgramDirectoryUsesConfigDirectory()
{
    ScriptedPrompts prompts;
    // A file in place of the program directory cannot be written, even by root.
    const QString base = makeTempDir(QStringLiteral("readonly"));
    const QString programDir = QDir(base).filePath(QStringLiteral("program"));
    // A regular file in place of the program directory means nothing can be created under it, so
    // settings.path() points into the config directory.
    writeFile(programDir, "not a directory");
    const QString configDir = QDir(base).filePath(QStringLiteral("config/Vellomat"));
    const SettingsFile settings(programDir, configDir);
    QCOMPARE(settings.path(), QDir(configDir).filePath(QStringLiteral("Vellomat.ini")));
    // The config directory does not exist beforehand; the saved file found there afterwards shows
    // it is created when needed. The two runs count 1 and 2.
    for (int run = 1; run <= 2; ++run) {
        PageDevice dev;
        Main main(MainOptions{programDir, configDir, &dev});
        QCOMPARE(main.windowTitle(), QStringLiteral(" Vellomat / %1").arg(run));
        main.show();
        main.ExitKnop_Click();
    }
    QCOMPARE(readFile(settings.path()), QStringLiteral("#TRUE#\r\n2\r\n"));
    QVERIFY(prompts.messages().empty());
}

void MainWindowTest::nothingWritableIsReported()
{
    ScriptedPrompts prompts;
    const QString base = makeTempDir(QStringLiteral("nowhere"));
    // Both directories lie below a regular file, so neither can be created and the settings cannot
    // be written anywhere.
    const QString blocker = QDir(base).filePath(QStringLiteral("file"));
    writeFile(blocker, "x");
    const QString programDir = QDir(blocker).filePath(QStringLiteral("program"));
    const QString configDir = QDir(blocker).filePath(QStringLiteral("config"));
    PageDevice dev;
    Main main(MainOptions{programDir, configDir, &dev});
    // The caption still counts from 1 with nothing saved.
    QCOMPARE(main.windowTitle(), QStringLiteral(" Vellomat / 1"));
    // Not before the window stands (a box would open in a corner of the
    // screen), but over it once it has painted itself.
    QCoreApplication::processEvents();
    QVERIFY(prompts.messages().empty());
    main.show();
    // The warning comes only after show, so QTRY_COMPARE waits for it.
    QTRY_COMPARE(prompts.messages().size(), size_t(1));
    QCOMPARE(prompts.messages()[0].icon, PromptIcon::Warning);
    main.ExitKnop_Click();
    QVERIFY(!main.isVisible());
    // Exit adds a second box saying the settings could not be saved, and the window still closes.
    QCOMPARE(prompts.messages().size(), size_t(2));
    QVERIFY(prompts.messages()[1].text.startsWith(QStringLiteral("De instellingen konden niet worden bewaard")));
}

// A program folder that takes no files but holds Vellomat.ini: that file
// counts, the new count goes to the user's folder, and from then on the
// user's copy is the one read.
void MainWindowTest::readOnlyProgramFolderKeepsItsCount()
{
    ScriptedPrompts prompts;
    const QString base = makeTempDir(QStringLiteral("readonly-with-file"));
    const QString programDir = QDir(base).filePath(QStringLiteral("program"));
    const QString configDir = QDir(base).filePath(QStringLiteral("config/Vellomat"));
    QDir().mkpath(programDir);
    const QString besideProgram = QDir(programDir).filePath(QStringLiteral("Vellomat.ini"));
    writeFile(besideProgram, "#FALSE#\r\n7\r\n");
    // Read and execute permission without write lets the file beside the program be read while no
    // new file can be made there. The runs therefore show 8 and 9 after the stored 7.
    QFile::setPermissions(programDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    for (int run = 8; run <= 9; ++run) {
        PageDevice dev;
        Main main(MainOptions{programDir, configDir, &dev});
        QCOMPARE(main.windowTitle(), QStringLiteral(" Vellomat / %1").arg(run));
        QVERIFY(!main.state().voettekst);
        main.show();
        main.ExitKnop_Click();
    }
    // Write permission is given back before the checks, so the later read from a folder that takes
    // files again is tested, and the temporary directory can be removed.
    QFile::setPermissions(programDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner);
    // The file beside the program stays at 7, and the user's copy holds the last count, 9.
    QCOMPARE(readFile(besideProgram), QStringLiteral("#FALSE#\r\n7\r\n"));
    QCOMPARE(readFile(QDir(configDir).filePath(QStringLiteral("Vellomat.ini"))),
             QStringLiteral("#FALSE#\r\n9\r\n"));
    QVERIFY(prompts.messages().empty());

    // Once the user's copy exists it wins, even where the program's folder
    // takes files again.
    const SettingsFile settings(programDir, configDir);
    QCOMPARE(settings.readPath(), QDir(configDir).filePath(QStringLiteral("Vellomat.ini")));
    QCOMPARE(settings.path(), settings.readPath());
}

void MainWindowTest::userFolderFollowsXdgConfigHome()
{
    // qgetenv returns a null array when the variable is unset, so the value is put back only if
    // one existed.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const QString custom = makeTempDir(QStringLiteral("xdg"));
    qputenv("XDG_CONFIG_HOME", custom.toUtf8());
    // userConfigDir is $XDG_CONFIG_HOME/Vellomat when the variable is set, and ~/.config/Vellomat
    // when it is unset.
    QCOMPARE(userConfigDir(), QDir(custom).filePath(QStringLiteral("Vellomat")));
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(userConfigDir(), QDir::home().filePath(QStringLiteral(".config/Vellomat")));
    if (!saved.isNull())
        qputenv("XDG_CONFIG_HOME", saved);
}

// QTEST_MAIN creates the application object the widget tests need and runs the private slots in
// declaration order; the .moc include is required because the Q_OBJECT class is declared in this
// .cpp.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
