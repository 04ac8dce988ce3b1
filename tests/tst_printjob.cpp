// The OK press: checks and refusals, the job on the page device, the bar.
#include "output/drawingsurface.h"
#include "output/pagedevice.h"
#include "jobs/printjob.h"
#include "jobs/mainstate.h"
#include "shell/mainwindow.h"
#include "support/fixtures.h"
#include "support/picturefiles.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

using namespace vello;
using namespace vello::test;

// Qt Test cases for what a press of OK sets off. They cover an option that only animates the
// button, options refused before anything is drawn, the contact-sheet options that read the folder
// kept in the state, the orientation each job starts in, and the progress bar drawn during a job.
class PrintJobTest : public QObject {
    Q_OBJECT

private slots:
    void optionZeroOnlyMovesTheButton();
    void refusals_data();
    void refusals();
    void contactSheetJobPrintsTheFolder_data();
    void contactSheetJobPrintsTheFolder();
    void everyJobStartsPortrait();
    void barIsRedDuringTheJobAndClearedAfter();
};

// Builds the main window on an empty temporary folder with the journalled page device, then
// samples the OK label's position every 20 ms while the click is handled. The click must nudge the
// label and put it back, and must leave no drawing, no page and no prompt behind.
void PrintJobTest::optionZeroOnlyMovesTheButton()
{
    ScriptedPrompts prompts;
    PageDevice dev;
    useJournalledImages(dev);
    const QString dir = makeTempDir(QStringLiteral("zero"));
    Main main(MainOptions{dir, dir, &dev});
    main.show();
    auto *ok = main.findChild<QLabel *>(QStringLiteral("OkKnop"));
    const QPoint rest = ok->pos();
    bool moved = false;
    QTimer probe;
    // The || makes moved sticky, so a later sample that finds the label back at rest cannot clear
    // it; the probe only fires while the event loop runs during the click.
    connect(&probe, &QTimer::timeout, [&] { moved = moved || ok->pos() == rest + QPoint(1, 1); });
    probe.start(20);
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(moved);
    QCOMPARE(ok->pos(), rest);
    QVERIFY(dev.journal().empty());
    QVERIFY(dev.pages().empty());
    QVERIFY(prompts.shown().empty());
}

void PrintJobTest::refusals_data()
{
    // Each row pairs an option number with the exact refusal text it must produce; the \r\n line
    // breaks are part of the text compared.
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");
    const QString picture = QStringLiteral("Eerst een picture, foto, sjabloon,\r\ncover of het testplaatje laden.");
    // Options 8 and 15 share one refusal, so both rows reuse the same string.
    QTest::newRow("8") << 8 << picture;
    QTest::newRow("15") << 15 << picture;
    QTest::newRow("28") << 28
                        << QStringLiteral("Eerst een directory of map selecteren\r\nwaarin de bestanden zich "
                                          "bevinden.\r\nmet de knop Open");
    QTest::newRow("40") << 40 << QStringLiteral("Eerst een icon laden\r\nmet de knop Open...");
    QTest::newRow("41") << 41
                        << QStringLiteral("Eerst een directory selecteren\r\nwaarin de icons zich bevinden.\r\n"
                                          "met de knop Open");
}

void PrintJobTest::refusals()
{
    QFETCH(int, option);
    QFETCH(QString, text);
    ScriptedPrompts prompts;
    PageDevice dev;
    useJournalledImages(dev);
    // A 127 by 13 light-grey surface stands in the place of the job's progress bar; its pixels are
    // not checked here.
    DrawingSurface bar(QSize(127, 13), QColor(224, 224, 224));
    // A default MainState has no picture loaded and no folder chosen, so each option in the table
    // has to refuse.
    MainState state;
    state.optie = option;
    JobInputs inputs(dev, state);
    runPrintJob(inputs, nullptr, bar);
    const auto shown = prompts.messages();
    // Exactly one prompt, titled " Error Print" with its leading space, with the error icon and
    // the row's text; the device must have drawn nothing and kept no page.
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown[0].title, QStringLiteral(" Error Print"));
    QCOMPARE(shown[0].icon, PromptIcon::Error);
    QCOMPARE(shown[0].text, text);
    QVERIFY(dev.journal().empty());
    QVERIFY(dev.pages().empty());
}

// 28 and 41 print the browser's folder (the state keeps it): OK in the
// window opens the browser, while the preview, "Opslaan als PDF..." and the
// command line run the job on that folder. Without pictures there it is
// refused as before, a loaded picture or not.
void PrintJobTest::contactSheetJobPrintsTheFolder_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("cells"); // 0: refused
    // The folder column is a key that the test function maps to a real path: "photos", "icons",
    // empty for none, and anything else for a folder that does not exist.
    QTest::newRow("28, three photos") << 28 << "photos" << 3;
    QTest::newRow("41, two icons") << 41 << "icons" << 2;
    QTest::newRow("28, no folder chosen") << 28 << "" << 0;
    QTest::newRow("28, a folder of icons only") << 28 << "icons" << 0;
    QTest::newRow("41, a folder of photos only") << 41 << "photos" << 0;
    QTest::newRow("28, a folder that has gone") << 28 << "gone" << 0;
}

void PrintJobTest::contactSheetJobPrintsTheFolder()
{
    QFETCH(int, option);
    QFETCH(QString, folder);
    QFETCH(int, cells);
    // Both folders are made fresh for every row: three 40 by 30 JPEG photos and two 32 by 32 icon
    // files, each image generated from its index.
    const QString photos = makeTempDir(QStringLiteral("sheetjob/photos"));
    const QString icons = makeTempDir(QStringLiteral("sheetjob/icons"));
    for (int i = 1; i <= 3; ++i)
        QVERIFY(writeImageFile(QDir(photos).filePath(QStringLiteral("%1.jpg").arg(i)), photoImage({40, 30}, i)));
    for (int i = 1; i <= 2; ++i)
        QVERIFY(writeBytes(QDir(icons).filePath(QStringLiteral("%1.ico").arg(i)), icoBytes({photoImage({32, 32}, i)})));

    ScriptedPrompts prompts;
    PageDevice dev;
    useJournalledImages(dev);
    DrawingSurface bar(QSize(127, 13), QColor(224, 224, 224));
    MainState state;
    state.optie = option;
    // A picture counts as loaded in every row, so a refusal here can only come from the folder and
    // not from a missing picture.
    state.fotoGeladen = true;
    // The "gone" key points at a "weg" entry inside the photos folder that is never created.
    state.sheetFolder = folder == QLatin1String("photos") ? photos
                        : folder == QLatin1String("icons") ? icons
                        : folder.isEmpty()                 ? QString()
                                                           : QDir(photos).filePath(QStringLiteral("weg"));
    JobInputs inputs(dev, state);
    runPrintJob(inputs, nullptr, bar);
    if (cells == 0) {
        QCOMPARE(prompts.messages().size(), size_t(1));
        // The expected text comes from the option's own dispatch entry, and not from a literal;
        // dispatchEntry is dereferenced, so it must find options 28 and 41.
        QCOMPARE(prompts.messages()[0].text, refusalMessage(*dispatchEntry(option)));
        QVERIFY(dev.pages().empty());
        return;
    }
    QVERIFY(prompts.shown().empty());
    QCOMPARE(dev.pages().size(), size_t(1));
    // One picture operation per cell on the single page: three photos for option 28 and two icons
    // for option 41.
    QCOMPARE(int(opsOfKind(dev, DrawOp::Kind::Picture).size()), cells);
}

void PrintJobTest::everyJobStartsPortrait()
{
    ScriptedPrompts prompts;
    PageDevice dev;
    useJournalledImages(dev);
    DrawingSurface bar(QSize(127, 13), QColor(224, 224, 224));
    // Orientation 2 is left on the device before the job, so the checks below show that option 32
    // resets it.
    dev.setOrientation(2);   // as a landscape layout leaves it
    MainState state;
    state.optie = 32;
    JobInputs inputs(dev, state);
    runPrintJob(inputs, nullptr, bar);
    QCOMPARE(dev.pages().size(), size_t(1));
    const QImage page = dev.pages().at(0);
    // The page image must come out taller than wide, and every journalled operation must carry
    // orientation 1.
    QVERIFY(page.height() > page.width());
    for (const DrawOp &op : dev.journal())
        QCOMPARE(op.orientation, 1);
}

void PrintJobTest::barIsRedDuringTheJobAndClearedAfter()
{
    ScriptedPrompts prompts;
    PageDevice dev;
    useJournalledImages(dev);
    DrawingSurface bar(QSize(127, 13), QColor(224, 224, 224));
    // With its journal on, the bar records each fill it draws, which is what the column checks
    // below read.
    bar.setJournalEnabled(true);
    MainState state;
    state.optie = 34;
    JobInputs inputs(dev, state);
    runPrintJob(inputs, nullptr, bar);
    // 122 red columns of one pixel, 15 twips apart, the last at 1816.
    const auto columns = bar.journal();
    QCOMPARE(columns.size(), size_t(122));
    // The first column is at x 1 and the last at 1816: 1 + 15 × 121 = 1816, which gives the 122
    // columns counted above. Each column reaches down to y 150 and is drawn in pure red.
    QCOMPARE(columns.front().x1, 1.0);
    QCOMPARE(columns.back().x1, 1816.0);
    QCOMPARE(columns.back().y2, 150.0);
    QCOMPARE(columns.back().color, QColor(255, 0, 0));
    // Cleared after the document was released.
    for (int x = 0; x < bar.size().width(); ++x)
        QCOMPARE(QColor(bar.image().pixel(x, 5)), QColor(224, 224, 224));
    // The bar checks apart, the job still delivers its one page.
    QCOMPARE(dev.pages().size(), size_t(1));
}

// QTEST_MAIN supplies main(), creates the application object and runs each private slot in
// declaration order.
QTEST_MAIN(PrintJobTest)
#include "tst_printjob.moc"
