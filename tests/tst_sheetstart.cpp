// Label sheets started at a later label (a part-used sheet) and address lists
// printed one address to a label over as many sheets as they need: every
// printed cell lands where the whole sheet puts it.
#include "jobs/jobrunner.h"
#include "jobs/mainstate.h"
#include "layouts/charts/diskettes.h"
#include "layouts/labels/businesscards.h"
#include "layouts/labels/labelsheets.h"
#include "output/pagedevice.h"
#include "designers/adresform.h"
#include "shell/mainwindow.h"
#include "shell/printpreview.h"
#include "shell/previews.h"
#include "support/fixtures.h"
#include "support/layoutjournal.h"
#include "support/scriptedprompts.h"
#include "widgets/imagebutton.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// A solid 120 by 80 picture, so each picture cell of options 8, 9, 12, 14 and 47 journals exactly
// one picture op.
Picture cellPicture()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(QColor(200, 60, 20));
    return Picture(image);
}

// Five lines, so every cell of option 10 journals five texts (empty lines are not drawn).
const std::array<QString, 5> kAddress = {QStringLiteral("J. Jansen"), QStringLiteral("Dorpsstraat 1"),
                                         QStringLiteral("1234 AB  Ergens"), QStringLiteral("Nederland"),
                                         QStringLiteral("t.a.v. Piet")};

// Fills the state every sheet option reads from: a loaded picture, the five address lines and a
// price text. Whichever option is chosen, its layout then finds its input present.
MainState sheetState(int option)
{
    MainState state;
    state.optie = option;
    state.picture1 = cellPicture();
    state.fotoGeladen = true;
    state.adresRegels = kAddress;
    state.prijsTekst = QStringLiteral("€ 0.80");
    return state;
}

// What a cell draws: pictures or texts, without the end of the document.
std::vector<DrawOp> drawn(const PageDevice &dev)
{
    std::vector<DrawOp> ops;
    // Page breaks and the end of the document are dropped, so a started sheet can be compared op
    // by op with a whole sheet.
    for (const DrawOp &op : dev.journal())
        if (op.kind == DrawOp::Kind::Text || op.kind == DrawOp::Kind::Picture)
            ops.push_back(op);
    return ops;
}

// The cells a job drew, the layout cursor after the job, and how many pages reached the device.
struct Printed {
    std::vector<DrawOp> ops;
    QPoint cursor;
    int pages = 0;
};

// The OK job with the answers given, starting at label first (0: as today,
// the start left at its default).
Printed runSheetJob(MainState state, int first)
{
    PageDevice dev;
    useJournalledImages(dev, 20);
    // Both runs of a case start the cursor from the same values. Comparing their end cursors then
    // shows whether the walk moved it the same way.
    state.PosX = 777;
    state.PosY = 888;
    JobInputs inputs{dev, state};
    // With first at 0, beginEtiket keeps its JobInputs default, which gives the baseline run that
    // must match the whole sheet.
    if (first > 0)
        inputs.beginEtiket = first;
    runJob(inputs, Answers::Given);
    // The cursor is read back from state after runJob, and pages() gives one entry per sheet sent
    // to the device.
    return {drawn(dev), QPoint(state.PosX, state.PosY), int(dev.pages().size())};
}

// The layout called as it always was, without a start.
std::vector<DrawOp> wholeSheet(int option)
{
    PageDevice dev;
    useJournalledImages(dev, 20);
    const MainState s = sheetState(option);
    // Each layout walks from a cursor of 0,0. Every started run is expected to be a tail of this
    // list.
    qint32 x = 0, y = 0;
    // Only the options used in startAtLabel_data are handled; any other option returns an empty
    // list.
    switch (option) {
    case 8:
    case 9:
    case 12: printPictureLabels(dev, option, s.picture1, x, y); break;
    case 10: printAddressLabels(dev, s.adresRegels, x, y); break;
    case 13: printPriceLabels(dev, s.prijsTekst, x, y); break;
    case 14: printBusinessCards(dev, s.picture1, x, y); break;
    case 47: printDiskettes(dev, s.picture1); break;
    }
    return drawn(dev);
}

} // namespace

class SheetStartTest : public QObject {
    Q_OBJECT

private slots:
    void startAtLabel_data();
    void startAtLabel();
    void addressList_data();
    void addressList();

    // "Begin bij etiket" in the main window.
    void beginComboFollowsTheSheet_data();
    void beginComboFollowsTheSheet();
    void printedSheetStartsAgainAtOne();
    void miniatureShowsTheEmptyCells();
    void previewShowsEverySheet();
};

namespace {

// A main window drawing on a journalled device, with its settings in a fresh temporary folder. It
// also holds the option scrollbar and the start combo, found by object name. dev is declared
// before main, so it is built first and destroyed last, outliving the window that holds its
// address.
struct Window {
    Window()
    {
        useJournalledImages(dev);
        const QString dir = makeTempDir(QStringLiteral("venster"));
        main = std::make_unique<Main>(MainOptions{dir, dir, &dev});
        scroll = main->findChild<QScrollBar *>(QStringLiteral("KeuzeScroll"));
        begin = main->findChild<QComboBox *>(QStringLiteral("BeginCombo"));
    }
    PageDevice dev;
    std::unique_ptr<Main> main;
    QScrollBar *scroll = nullptr;
    QComboBox *begin = nullptr;
};

// Dark pixels in the top quarter of an image.
int inkInTopQuarter(const QImage &image)
{
    // Counts pixels with a gray value below 160, skipping a 4-pixel margin. For a 400-pixel-high
    // miniature it scans rows 4 to 99.
    int ink = 0;
    for (int y = 4; y < image.height() / 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ++ink;
    return ink;
}

} // namespace

void SheetStartTest::beginComboFollowsTheSheet_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("cells"); // 0: no BeginCombo

    // Each option with the number of labels on its sheet. Options 11, 15, 32 and 0 have none, so
    // the combo and its label must be hidden there.
    const std::pair<int, int> rows[] = {{8, 14}, {9, 21}, {10, 21}, {11, 0}, {12, 65}, {13, 65},
                                        {14, 10}, {47, 8}, {15, 0}, {32, 0}, {0, 0}};
    for (const auto &[option, cells] : rows)
        QTest::addRow("option %d", option) << option << cells;
}

void SheetStartTest::beginComboFollowsTheSheet()
{
    QFETCH(int, option);
    QFETCH(int, cells);
    ScriptedPrompts prompts;
    Window w;
    // The sheet of option 13 is chosen first and index 40 (label 41 of its 65) picked there. Only
    // then is the option under test selected, so the test sees whether that choice survives a
    // change of sheet.
    w.scroll->setValue(13);
    w.begin->setCurrentIndex(40);  // chosen on another sheet
    w.scroll->setValue(option);

    QVERIFY(w.begin);
    QCOMPARE(w.begin->isVisibleTo(w.main.get()), cells > 0);
    auto *label = w.main->findChild<QLabel *>(QStringLiteral("BeginLabel"));
    QCOMPARE(label->isVisibleTo(w.main.get()), cells > 0);
    QCOMPARE(label->text(), QStringLiteral("Begin bij etiket"));
    QCOMPARE(w.begin->accessibleName(), QStringLiteral("Begin bij etiket"));
    // Option 11 keeps its own label number.
    QCOMPARE(w.main->findChild<QComboBox *>(QStringLiteral("EtiketCombo"))->isVisibleTo(w.main.get()),
             option == 11);
    // Options without a start combo end after the visibility checks.
    if (cells == 0)
        return;
    QCOMPARE(w.begin->count(), cells);
    QCOMPARE(w.begin->itemText(0), QStringLiteral("1"));
    QCOMPARE(w.begin->itemText(cells - 1), QString::number(cells));
    // Another sheet starts at 1; the same sheet (65 labels, as 13 has) keeps the choice.
    QCOMPARE(w.begin->currentText(), option == 12 || option == 13 ? QStringLiteral("41")
                                                                   : QStringLiteral("1"));
}

void SheetStartTest::printedSheetStartsAgainAtOne()
{
    ScriptedPrompts prompts;
    Window w;
    // Loads the test picture, so the OK job on option 9 has a picture to place.
    w.main->Voorbeeld_Click();  // the test picture
    w.scroll->setValue(9);
    // Starting at 5 on the 21-label sheet leaves 21 - 5 + 1 = 17 pictures. The first one lands in
    // the second column of the second row, where the whole sheet has label 5.
    w.begin->setCurrentText(QStringLiteral("5"));
    w.dev.clearJournal();
    w.main->OkKnop_Click();

    const auto pictures = opsOfKind(w.dev, DrawOp::Kind::Picture);
    QCOMPARE(pictures.size(), size_t(17));
    QCOMPARE(QPoint(int(pictures.front().x1), int(pictures.front().y1)), QPoint(4140, 3015));
    // A part-used sheet is used once.
    QCOMPARE(w.begin->currentText(), QStringLiteral("1"));
    // After the print the combo is back at 1, so a second OK fills all 21 labels.
    w.dev.clearJournal();
    w.main->OkKnop_Click();
    QCOMPARE(opsOfKind(w.dev, DrawOp::Kind::Picture).size(), size_t(21));

    // A job that prints nothing keeps the choice.
    w.scroll->setValue(10);
    w.begin->setCurrentText(QStringLiteral("7"));
    // The option 10 dialog is left through its ExitKnop, so the job prints nothing. The page count
    // must stay the same and label 7 stays chosen.
    prompts.queueDialog([](QDialog &dialog) {
        QTest::mouseClick(dialog.findChild<ImageButton *>(QStringLiteral("ExitKnop")), Qt::LeftButton);
    });
    const int before = w.dev.pagesPrinted();
    w.main->OkKnop_Click();
    QCOMPARE(w.dev.pagesPrinted(), before);
    QCOMPARE(w.begin->currentText(), QStringLiteral("7"));
}

void SheetStartTest::miniatureShowsTheEmptyCells()
{
    ScriptedPrompts prompts;
    Window w;
    auto *a4 = w.main->findChild<ImageButton *>(QStringLiteral("A4"));
    // Run without and then with a loaded picture, so both kinds of miniature are checked for empty
    // cells.
    for (bool loaded : {false, true}) {
        if (loaded)
            w.main->Voorbeeld_Click();
        w.scroll->setValue(12);
        w.begin->setCurrentIndex(0);
        const QImage whole = a4->pixmap().toImage();
        QVERIFY(inkInTopQuarter(whole) > 100);
        // From label 31 the first six rows of the 13 stay empty.
        w.begin->setCurrentIndex(30);
        const QImage started = a4->pixmap().toImage();
        QCOMPARE(started.size(), whole.size());
        // The top quarter covers only rows that lie within the six empty ones, so no ink may show
        // there at all.
        QCOMPARE(inkInTopQuarter(started), 0);
        QVERIFY(started != whole);
    }
}

void SheetStartTest::startAtLabel_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("opsPerCell");
    QTest::addColumn<int>("first");
    QTest::addColumn<QPoint>("corner"); // of cell `first` on the whole sheet

    // corner is the x1, y1 of the first op drawn when the sheet is started at label first.
    struct Row {
        int option, cells, opsPerCell, first;
        QPoint corner;
    };
    // For example, option 8 has 14 labels in two columns, so label 3 opens the second row at 240,
    // 3000.
    const Row rows[] = {
        {8, 14, 1, 1, {240, 840}},     {8, 14, 1, 2, {6000, 840}},
        {8, 14, 1, 3, {240, 3000}},    {8, 14, 1, 14, {6000, 13800}},
        {9, 21, 1, 1, {390, 840}},     {9, 21, 1, 4, {390, 3015}},
        {9, 21, 1, 21, {7890, 13890}},
        {10, 21, 5, 1, {510, 840}},    {10, 21, 5, 3, {8010, 840}},
        {10, 21, 5, 4, {540, 3000}},   {10, 21, 5, 21, {8040, 13800}},
        {12, 65, 1, 1, {300, 570}},    {12, 65, 1, 6, {300, 1755}},
        {12, 65, 1, 65, {9480, 14790}},
        {13, 65, 1, 1, {420, 900}},    {13, 65, 1, 7, {2715, 2085}},
        {13, 65, 1, 65, {9600, 15120}},
        // Business cards run column by column.
        {14, 10, 1, 1, {820, 420}},    {14, 10, 1, 5, {820, 13020}},
        {14, 10, 1, 6, {5980, 420}},   {14, 10, 1, 10, {5980, 13020}},
        {47, 8, 1, 1, {990, 300}},     {47, 8, 1, 2, {6900, 300}},
        {47, 8, 1, 3, {990, 4380}},    {47, 8, 1, 8, {6900, 12540}},
    };
    for (const Row &row : rows)
        QTest::addRow("option %d from %d", row.option, row.first)
            << row.option << row.cells << row.opsPerCell << row.first << row.corner;
}

void SheetStartTest::startAtLabel()
{
    QFETCH(int, option);
    QFETCH(int, cells);
    QFETCH(int, opsPerCell);
    QFETCH(int, first);
    QFETCH(QPoint, corner);

    // The baseline run must equal the layout called directly and hold cells × opsPerCell ops, for
    // example 21 × 5 = 105 for option 10.
    const Printed today = runSheetJob(sheetState(option), 0);
    // The job as it prints today is the layout's whole sheet.
    QCOMPARE(journalDifference(today.ops, wholeSheet(option)), QString());
    QCOMPARE(int(today.ops.size()), cells * opsPerCell);

    const Printed started = runSheetJob(sheetState(option), first);
    QCOMPARE(started.pages, 1);
    // Option 10 from label 4 gives (21 - 4 + 1) × 5 = 90 ops.
    QCOMPARE(int(started.ops.size()), (cells - first + 1) * opsPerCell);
    // The first printed cell sits where the whole sheet has cell `first`...
    QCOMPARE(QPoint(int(started.ops.front().x1), int(started.ops.front().y1)), corner);
    // ...and everything after it is today's sheet, unchanged.
    const std::vector<DrawOp> rest(today.ops.begin() + (first - 1) * opsPerCell, today.ops.end());
    QCOMPARE(journalDifference(started.ops, rest), QString());
    // Texts are also compared one by one, so each address line must come out in the same order as
    // on the whole sheet.
    for (size_t i = 0; i < rest.size(); ++i)
        QCOMPARE(started.ops[i].text, rest[i].text);
    // The walk still ends where it always ends.
    QCOMPARE(started.cursor, today.cursor);
}

void SheetStartTest::addressList_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first");
    QTest::addColumn<QList<int>>("perSheet");
    QTest::addColumn<QPoint>("firstCorner");

    QTest::newRow("50 from label 5") << 50 << 5 << QList<int>{17, 21, 12} << QPoint(4290, 3000);
    QTest::newRow("21 fill one sheet") << 21 << 1 << QList<int>{21} << QPoint(510, 840);
    QTest::newRow("22 spill one") << 22 << 1 << QList<int>{21, 1} << QPoint(510, 840);
    QTest::newRow("17 from 5 fill the rest") << 17 << 5 << QList<int>{17} << QPoint(4290, 3000);
    QTest::newRow("one on the last label") << 1 << 21 << QList<int>{1} << QPoint(8040, 13800);
    QTest::newRow("two from the last label") << 2 << 21 << QList<int>{1, 1} << QPoint(8040, 13800);
}

void SheetStartTest::addressList()
{
    QFETCH(int, count);
    QFETCH(int, first);
    QFETCH(QList<int>, perSheet);
    QFETCH(QPoint, firstCorner);

    // Each address has three filled lines and two empty ones. That is why count × 3 texts are
    // expected below.
    MainState state = sheetState(10);
    for (int i = 1; i <= count; ++i)
        state.adresLijst.push_back({QStringLiteral("Naam %1").arg(i), QStringLiteral("Straat %1").arg(i),
                                    QStringLiteral("1234 AB  Plaats"), QString(), QString()});
    PageDevice dev;
    useJournalledImages(dev, 20);
    JobInputs inputs{dev, state};
    inputs.beginEtiket = first;
    // The job must be released to the device, not cancelled.
    QCOMPARE(runJob(inputs, Answers::Given), JobResult::Released);

    // Fifty addresses from label 5: 17 fill the rest of the first sheet, 21 the second and 12 the
    // third, giving three pages.
    QCOMPARE(int(dev.pages().size()), int(perSheet.size()));
    // Labels per sheet, counted by their names between the page breaks.
    QList<int> labels{0};
    QStringList names;
    std::vector<QPoint> sheetStarts;
    for (const DrawOp &op : dev.journal()) {
        if (op.kind == DrawOp::Kind::NewPage) {
            labels << 0;
        } else if (op.kind == DrawOp::Kind::Text && op.text.startsWith(QLatin1String("Naam"))) {
            // The first name drawn after a page break records where that sheet starts.
            if (labels.last() == 0)
                sheetStarts.push_back(QPoint(int(op.x1), int(op.y1)));
            ++labels.last();
            names << op.text;
        }
    }
    QCOMPARE(labels, perSheet);
    QCOMPARE(int(opsOfKind(dev, DrawOp::Kind::Text).size()), count * 3);  // empty lines draw nothing
    QStringList inOrder;
    for (int i = 1; i <= count; ++i)
        inOrder << QStringLiteral("Naam %1").arg(i);
    QCOMPARE(names, inOrder);
    QCOMPARE(sheetStarts.front(), firstCorner);
    // Every later sheet starts at label 1.
    for (size_t i = 1; i < sheetStarts.size(); ++i)
        QCOMPARE(sheetStarts[i], QPoint(510, 840));
    // In every row the cursor ends at the same point, whatever the count or the start label.
    QCOMPARE(QPoint(state.PosX, state.PosY), QPoint(540, 15960));
}


// 50 addresses from label 5: the preview shows the three sheets, and
// "Afdrukken" prints those three.
void SheetStartTest::previewShowsEverySheet()
{
    // A header line and fifty rows of name and street, read in through the address form.
    QByteArray csv = "Naam,Adres\n";
    for (int i = 1; i <= 50; ++i)
        csv += QStringLiteral("Naam %1,Straat %1\n").arg(i).toUtf8();
    const QString path = QDir(makeTempDir(QStringLiteral("lijst"))).filePath(QStringLiteral("vijftig.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size());
    file.close();

    ScriptedPrompts prompts;
    Window w;
    w.scroll->setValue(10);
    w.begin->setCurrentText(QStringLiteral("5"));
    // The first dialog shown is the address form: it loads the file and is confirmed. The second
    // is the preview: it records its page count and presses AfdrukKnop.
    prompts.queueDialog([&](QDialog &dialog) {
        QVERIFY(static_cast<AdresForm &>(dialog).readAddresses(path));
        QTest::mouseClick(dialog.findChild<ImageButton *>(QStringLiteral("OkKnop")), Qt::LeftButton);
    });
    int shown = 0;
    prompts.queueDialog([&](QDialog &dialog) {
        shown = static_cast<PrintPreviewWindow &>(dialog).pageCount();
        dialog.findChild<QPushButton *>(QStringLiteral("AfdrukKnop"))->click();
    });
    w.dev.clearJournal();
    const int before = w.dev.pagesPrinted();
    w.main->showPrintPreview();

    QVERIFY(prompts.messages().empty());
    QCOMPARE(shown, 3);
    // The preview's print sends the same three sheets to the device.
    QCOMPARE(w.dev.pagesPrinted() - before, 3);
    int names = 0;
    for (const DrawOp &op : opsOfKind(w.dev, DrawOp::Kind::Text))
        names += op.text.startsWith(QLatin1String("Naam"));
    QCOMPARE(names, 50);
    // Printing from the preview also returns the start combo to label 1.
    QCOMPARE(w.begin->currentText(), QStringLiteral("1"));
}

QTEST_MAIN(SheetStartTest)
#include "tst_sheetstart.moc"
