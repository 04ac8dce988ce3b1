// What the user sees before printing: the page miniature drawn by the real
// layout, the preview window, and saving the pages as a PDF by choice.
#include "designers/puzzel.h"
#include "jobs/miniature.h"
#include "jobs/printjob.h"
#include "layouts/charts/iconenlargement.h"
#include "layouts/charts/timestables.h"
#include "layouts/labels/photos.h"
#include "output/pagedevice.h"
#include "shell/commandline.h"
#include "shell/loadform.h"
#include "shell/mainwindow.h"
#include "shell/previews.h"
#include "shell/printpreview.h"
#include "shell/startpixels.h"
#include "support/fixtures.h"
#include "support/picturefiles.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QProcess>
#include <QScrollBar>
#include <QDirIterator>
#include <QImageReader>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

using namespace vello;
using namespace vello::test;

namespace {

// Bundles one main window with its own temporary folder and a journalling page device, so each
// test starts from a fresh window. Members are destroyed in reverse order, so the window, which is
// given the device's address, goes before the device.
struct Window {
    Window() : dir(makeTempDir(QStringLiteral("window")))
    {
        // The device is set up before the window is built, because the window receives a pointer
        // to it in its options.
        useJournalledImages(dev);
        main = std::make_unique<Main>(MainOptions{dir, dir, &dev});
    }
    // Looks up a child widget by object name. It yields null when no child of that type has the
    // name, and the callers dereference the result directly.
    template <typename T> T *find(const char *name)
    {
        return main->findChild<T *>(QString::fromLatin1(name));
    }
    // Selects an option by moving the option scroll bar, as a user would; the tests read the
    // redrawn miniature right after.
    void choose(int option) { find<QScrollBar>("KeuzeScroll")->setValue(option); }
    // Converting to RGB32 matters because QImage equality also compares formats. Every stored
    // preview and layout image is converted the same way before comparing.
    QImage miniature() { return find<QLabel>("A4")->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }
    QString dir;
    PageDevice dev;
    std::unique_ptr<Main> main;
};

// Option 15 drawn straight by its layout, outside every job frame.
QImage layoutMiniature(const Picture &picture)
{
    // A separate portrait device at miniature resolution, with no window involved, gives the
    // reference that the window's miniature must match.
    PageDevice dev;
    dev.useImages(miniatureDpi());
    dev.setOrientation(1);
    printPhotoLayout(dev, 15, picture, Picture());
    // endDoc comes before pages() is read, as everywhere in these tests; the first page is then
    // reduced the way the window's miniature is.
    dev.endDoc();
    return miniatureFromPage(dev.pages().front());
}

// Mean difference per colour channel, 0 to 255.
double meanDifference(const QImage &a, const QImage &b)
{
    // Assumes b is at least as large as a. Each pixel adds its absolute red, green and blue
    // differences, and the total is divided by three times the pixel count: a one-pixel image
    // differing by 30 in red only gives 30 / 3 = 10.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

int pdfPageCount(const QString &pdf)
{
    // Asks the external pdfinfo tool and reads its "Pages:" line. It returns -1 when the tool does
    // not finish within 30 seconds, including when it cannot be started, or prints no page count.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(30000))
        return -1;
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT

private slots:
    void miniatureShowsTheLoadedPicture();
    void miniatureOfALargePhoto();
    void miniatureOfALoadedIcon();
    void miniatureKeepsTheLayoutCursor();
    void miniatureFollowsTheCalendarChoices();
    void previewCountsThePages_data();
    void previewCountsThePages();
    void previewPrintsWhatItShowed();
    void ownJobPrintsWhatThePreviewShowed_data();
    void ownJobPrintsWhatThePreviewShowed();
    void previewRefusesWithoutPicture();
    void saveAsPdfByChoice();
    void saveAsPdfOnFullDisk();
    void contextMenuOfA4();
    void helpTextEndsWithTheVersion();
    void previewPagesStartAtThePrintableCorner_data();
    void previewPagesStartAtThePrintableCorner();
    void startRequest_data();
    void startRequest();
    void startPicture();
    void openingPicturesAreTheArtwork();
};

void PreviewTest::miniatureShowsTheLoadedPicture()
{
    // The scripted prompts are created before the window, so any message box or input the window
    // raises is recorded; the final check expects none.
    ScriptedPrompts prompts;
    Window w;
    w.choose(15);
    // With no picture loaded, the miniature is the stored start picture for option 15.
    QCOMPARE(w.miniature(), storedPreview(15).toImage().convertToFormat(QImage::Format_RGB32));

    const Picture photo(photoImage(QSize(300, 200), 7), QSize(300, 200));
    w.main->loadPicture(photo);
    const QImage shown = w.miniature();
    QVERIFY(shown != storedPreview(15).toImage().convertToFormat(QImage::Format_RGB32));
    // Once a photo is loaded, the window draws the real layout, pixel for pixel what
    // layoutMiniature draws for the same photo.
    QCOMPARE(shown, layoutMiniature(photo));

    // Scrolling on draws each option anew; option 0 keeps its start picture.
    w.choose(16);
    QVERIFY(w.miniature() != shown);
    w.choose(0);
    QCOMPARE(w.miniature(), storedPreview(0).toImage().convertToFormat(QImage::Format_RGB32));
    QVERIFY(prompts.messages().empty());
}

void PreviewTest::miniatureOfALargePhoto()
{
    // The miniature draws a reduced copy; it must look like the full picture drawn.
    ScriptedPrompts prompts;
    Window w;
    // 2400 by 1600 pixels stand for a photo of natural size 6000 by 4000, so the window works from
    // a reduced copy.
    const Picture photo(photoImage(QSize(2400, 1600), 3), QSize(6000, 4000));
    w.main->loadPicture(photo);
    w.choose(15);
    const QImage shown = w.miniature();
    QVERIFY(shown != storedPreview(15).toImage().convertToFormat(QImage::Format_RGB32));
    // A tolerance of 2 out of 255 per channel allows for the small differences that reducing
    // brings. The difference is computed a second time only to print it when the check fails.
    QVERIFY2(meanDifference(shown, layoutMiniature(photo)) < 2.0,
             qPrintable(QString::number(meanDifference(shown, layoutMiniature(photo)))));
}

void PreviewTest::miniatureOfALoadedIcon()
{
    // Option 40 shows the loaded icon enlarged, not the sample icon.
    ScriptedPrompts prompts;
    Window w;
    // The sample is taken before loading, so the comparison proves that the loaded icon replaced
    // it.
    w.choose(40);
    const QImage sample = w.miniature();
    QImage pixels(32, 32, QImage::Format_RGB32);
    pixels.fill(QColor(200, 0, 0));
    const Picture icon(pixels, QSize(32, 32), true);
    w.main->loadPicture(icon);
    const QImage shown = w.miniature();
    QVERIFY(shown != sample);
    // The reference is drawn straight by the enlargement layout on a miniature-resolution device;
    // unlike layoutMiniature, no orientation is set.
    PageDevice dev;
    dev.useImages(miniatureDpi());
    IconVergroting(dev, icon);
    dev.endDoc();
    QCOMPARE(shown, miniatureFromPage(dev.pages().front()));
}

void PreviewTest::miniatureKeepsTheLayoutCursor()
{
    // The passport layouts walk the layout cursor; drawing a miniature must not.
    ScriptedPrompts prompts;
    Window w;
    w.main->loadPicture(Picture(photoImage(QSize(300, 400), 2), QSize(300, 400)));
    // These are arbitrary values that no layout would produce by chance; if drawing any of the
    // four miniatures moved the cursor, they would change.
    w.main->state().PosX = 123;
    w.main->state().PosY = 456;
    for (int option : {8, 14, 24, 25})
        w.choose(option);
    QCOMPARE(w.main->state().PosX, 123);
    QCOMPARE(w.main->state().PosY, 456);
    // Drawing miniatures counts no printed pages on the window's device.
    QCOMPARE(w.dev.pagesPrinted(), 0);
}

void PreviewTest::miniatureFollowsTheCalendarChoices()
{
    // The year, and the footer switched by a click on A4, show on the miniature.
    ScriptedPrompts prompts;
    Window w;
    w.main->loadPicture(Picture(photoImage(QSize(300, 200), 6), QSize(300, 200)));
    w.choose(45);
    const QImage first = w.miniature();
    // Changing the year in the combo box is enough to redraw the miniature.
    w.find<QComboBox>("JaarCombo")->setCurrentText(QStringLiteral("2027"));
    const QImage year2027 = w.miniature();
    QVERIFY(year2027 != first);
    w.main->A4_Click();
    // The test expects the click to leave the footer flag off and the miniature to change with it.
    QVERIFY(w.main->state().voettekst == false);
    QVERIFY(w.miniature() != year2027);
    // A year being typed draws no calendar it cannot lay out, and says nothing.
    w.find<QComboBox>("JaarCombo")->setCurrentText(QStringLiteral("20x"));
    // Only silence is checked here: the half-typed year must raise no message.
    QVERIFY(prompts.messages().empty());
}

void PreviewTest::previewCountsThePages_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("pages");
    // Ruled paper is one page; the birthday calendar is one page per month.
    QTest::newRow("ruled paper") << 32 << 1;
    QTest::newRow("birthday calendar, twelve months") << 44 << 12;
}

void PreviewTest::previewCountsThePages()
{
    QFETCH(int, option);
    QFETCH(int, pages);
    // Options without a dispatch entry are skipped rather than failed.
    if (!dispatchEntry(option))
        QSKIP("this option has no job in this build yet");
    ScriptedPrompts prompts;
    Window w;
    w.main->loadPicture(Picture(photoImage(QSize(300, 200), 1), QSize(300, 200)));
    w.choose(option);
    int counted = -1;
    QString label;
    QSize firstPage;
    // The queued handler receives the preview window while showPrintPreview runs, so values are
    // captured inside it and compared after the call returns. The reject closes the preview
    // without printing.
    prompts.queueDialog([&](QDialog &dialog) {
        auto &window = static_cast<PrintPreviewWindow &>(dialog);
        counted = window.pageCount();
        label = dialog.findChild<QLabel *>(QStringLiteral("PaginaLabel"))->text();
        firstPage = dialog.findChild<QLabel *>(QStringLiteral("Pagina1"))->pixmap().size();
        // Zooming in must widen the first page's picture at once.
        window.zoomIn();
        QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("Pagina1"))->pixmap().width()
                > firstPage.width());
        dialog.reject();
    });
    w.main->showPrintPreview();
    QCOMPARE(counted, pages);
    // One page gets the singular label and more pages the plural: 12 pages gives "12 pagina's".
    QCOMPARE(label, pages == 1 ? QStringLiteral("1 pagina") : QStringLiteral("%1 pagina's").arg(pages));
    // 75 % of an A4 page on a 96-dpi screen.
    QCOMPARE(firstPage.width(), qRound(210 / 25.4 * 96 * 0.75));
    // Closing the preview prints nothing.
    QCOMPARE(w.dev.pagesPrinted(), 0);
}

void PreviewTest::previewPrintsWhatItShowed()
{
    // Option 13 asks its price once; "Afdrukken" prints that price.
    ScriptedPrompts prompts;
    Window w;
    w.choose(13);
    // The answer is queued before the preview opens, so the job's price question consumes it.
    prompts.queueInput(QStringLiteral("€ 2,50"));
    QImage shown;
    prompts.queueDialog([&](QDialog &dialog) {
        shown = static_cast<PrintPreviewWindow &>(dialog).findChild<QLabel *>(QStringLiteral("Pagina1"))
                    ->pixmap()
                    .toImage();
        // Pressing the print button inside the preview prints from it, with no second question.
        dialog.findChild<QPushButton *>(QStringLiteral("AfdrukKnop"))->click();
    });
    w.main->showPrintPreview();
    QVERIFY(!shown.isNull());
    QCOMPARE(w.dev.pagesPrinted(), 1);
    int inputs = 0, prices = 0;
    for (const auto &shownPrompt : prompts.shown())
        inputs += shownPrompt.kind == ScriptedPrompts::Shown::Kind::Input;
    for (const DrawOp &op : opsOfKind(w.dev, DrawOp::Kind::Text))
        prices += op.text.contains(QStringLiteral("€ 2,50"));
    // One input in total shows that the price was asked for the preview only and reused for
    // printing; 65 is the number of text draws the test expects to carry that price.
    QCOMPARE(inputs, 1);
    QCOMPARE(prices, 65);
}

void PreviewTest::ownJobPrintsWhatThePreviewShowed_data()
{
    QTest::addColumn<int>("option");
    QTest::newRow("times table asks its number") << 48;
    QTest::newRow("puzzle editor prints twice") << 39;
}

void PreviewTest::ownJobPrintsWhatThePreviewShowed()
{
    // What the job asks is asked once, for the preview; "Afdrukken" prints
    // exactly those answers.
    QFETCH(int, option);
    ScriptedPrompts prompts;
    Window w;
    w.choose(option);
    // The expected journal is built by calling the same drawing functions directly with the same
    // answers, outside the window.
    PageDevice expected;
    useJournalledImages(expected);
    if (option == 48) {
        prompts.queueInput(QStringLiteral("9"));
        // The answer 9 goes to the times-table question; the product table for 9 is dereferenced,
        // so it must exist.
        printTimesTable(expected, QStringLiteral("9"), *timesTableProducts(QStringLiteral("9")));
        expected.endDoc();
    } else {
        // For the puzzle editor, this handler is queued before the preview handler below, matching
        // the order in which the two dialogs appear.
        prompts.queueDialog([&](QDialog &dialog) {
            auto &editor = static_cast<Puzzel &>(dialog);
            editor.Picture1_MouseDown(60, 60); // cell 1, 1
            // Each print from the editor is mirrored into the expected device just before OK is
            // pressed, so the expected journal holds both documents in order.
            printPuzzleDocument(expected, editor.sampledGrid());
            editor.OkKnop_Click();
            // 9 * 15 * 3 = 405 pixels right of the first click moves three cells of 135 pixels on,
            // into cell 1, 4.
            editor.Picture1_MouseDown(60 + 9 * 15 * 3, 60); // cell 1, 4 as well
            printPuzzleDocument(expected, editor.sampledGrid());
            editor.OkKnop_Click();
            editor.ExitKnop_Click();
        });
    }
    int pagesShown = 0;
    prompts.queueDialog([&](QDialog &dialog) {
        pagesShown = static_cast<PrintPreviewWindow &>(dialog).pageCount();
        dialog.findChild<QPushButton *>(QStringLiteral("AfdrukKnop"))->click();
    });
    w.main->showPrintPreview();

    // Two OK presses in the editor make two pages for the puzzle; the times table makes one.
    QCOMPARE(pagesShown, option == 39 ? 2 : 1);
    // Counts every input and every editor dialog titled "Puzzel"; exactly one means nothing was
    // asked a second time when printing.
    int asked = 0;
    for (const auto &shown : prompts.shown())
        asked += shown.kind == ScriptedPrompts::Shown::Kind::Input
                 || (shown.kind == ScriptedPrompts::Shown::Kind::Dialog
                     && shown.text == QStringLiteral("Puzzel"));
    QCOMPARE(asked, 1);
    QCOMPARE(w.dev.pagesPrinted(), pagesShown);
    // Each drawing operation becomes one line of kind, both corners and text, so a mismatch shows
    // the first operation that differs.
    const auto drawn = [](const PageDevice &dev) {
        QStringList ops;
        for (const DrawOp &op : dev.journal())
            ops << QStringLiteral("%1 %2,%3 %4,%5 %6")
                       .arg(int(op.kind)).arg(op.x1).arg(op.y1).arg(op.x2).arg(op.y2).arg(op.text);
        return ops;
    };
    // Guards against both journals being empty, which would make the comparison pass trivially.
    QVERIFY(!drawn(expected).isEmpty());
    QCOMPARE(drawn(w.dev), drawn(expected));
}

void PreviewTest::previewRefusesWithoutPicture()
{
    ScriptedPrompts prompts;
    Window w;
    // Option 15 needs a picture, and none was loaded.
    w.choose(15);
    w.main->showPrintPreview();
    QCOMPARE(int(prompts.messages().size()), 1);
    QCOMPARE(prompts.messages().front().title, QStringLiteral(" Error Print"));
    // No dialog of any kind is shown: the refusal comes before the preview opens.
    for (const auto &shown : prompts.shown())
        QVERIFY(shown.kind != ScriptedPrompts::Shown::Kind::Dialog);
}

void PreviewTest::saveAsPdfByChoice()
{
    ScriptedPrompts prompts;
    Window w;
    w.choose(44);
    // Falls back to ruled paper when the calendar has no job in this build; the page count
    // expected below follows whichever option ended up chosen.
    if (!dispatchEntry(44))
        w.choose(32);
    w.main->loadPicture(Picture(photoImage(QSize(300, 200), 1), QSize(300, 200)));
    const QString pdf = QDir(w.dir).filePath(QStringLiteral("gekozen.pdf"));
    QString title;
    prompts.queueDialog([&](QDialog &dialog) {
        title = dialog.windowTitle();
        auto &files = static_cast<QFileDialog &>(dialog);
        // The file dialog must be a save dialog.
        QCOMPARE(files.acceptMode(), QFileDialog::AcceptSave);
        files.selectFile(pdf);
        static_cast<QDialog &>(files).accept();
    });
    w.main->saveAsPdf();
    QCOMPARE(title, QStringLiteral(" Opslaan als PDF"));
    QVERIFY(QFileInfo::exists(pdf));
    // 12 pages are expected for the calendar and 1 for ruled paper.
    QCOMPARE(pdfPageCount(pdf), w.main->state().optie == 44 ? 12 : 1);
    QCOMPARE(w.dev.pagesPrinted(), 0); // nothing went to the printer
    QVERIFY(prompts.messages().empty());

    // Cancelling the file dialog writes nothing.
    QFile::remove(pdf);
    // No handler is queued for this call, which the test treats as the user cancelling the file
    // dialog.
    w.main->saveAsPdf();
    QVERIFY(!QFileInfo::exists(pdf));
}

// A disk that takes no more (a file-size limit): the chosen file keeps its
// earlier content, nothing half-written is left beside it, and the message
// names the file and the system's reason.
void PreviewTest::saveAsPdfOnFullDisk()
{
    ScriptedPrompts prompts;
    Window w;
    w.choose(19);
    // A larger photo, so the PDF can outgrow the 20000-byte limit set below.
    w.main->loadPicture(Picture(photoImage(QSize(1200, 800), 2), QSize(1200, 800)));
    const QString folder = makeTempDir(QStringLiteral("vol"));
    const QString pdf = QDir(folder).filePath(QStringLiteral("gekozen.pdf"));
    const QByteArray earlier("%PDF-1.4 de vorige versie\n");
    // The chosen file already exists with known content, to show that a failed save leaves it
    // unchanged.
    QVERIFY(writeBytes(pdf, earlier));
    prompts.queueDialog([&](QDialog &dialog) {
        auto &files = static_cast<QFileDialog &>(dialog);
        files.setOption(QFileDialog::DontConfirmOverwrite); // as if the user said yes
        files.selectFile(pdf);
        dialog.accept();
    });
    // The current limit is saved so it can be put back.
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Exceeding RLIMIT_FSIZE normally raises SIGXFSZ, which ends the process. With the signal
    // ignored, the write fails with EFBIG instead, and the message must report that.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    limited.rlim_cur = 20000;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    w.main->saveAsPdf();
    // The limit and the handler are restored straight after the save and before any check, because
    // a failing check returns early and would leave them in force for the following tests.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(int(prompts.messages().size()), 1);
    const auto message = prompts.messages().front();
    QCOMPARE(message.icon, PromptIcon::Error);
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(pdf)), qPrintable(message.text));
    // Compares against the system's own text for EFBIG, whatever the locale.
    QVERIFY2(message.text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(message.text));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), earlier);
    // Hidden files are listed too, so a leftover temporary file of any name would show up here.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("gekozen.pdf")});
}

void PreviewTest::contextMenuOfA4()
{
    ScriptedPrompts prompts;
    Window w;
    auto *a4 = w.find<QLabel>("A4");
    // ActionsContextMenu makes the label's own actions its right-click menu.
    QCOMPARE(a4->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList texts, keys;
    for (QAction *action : a4->actions()) {
        texts << action->text();
        // toString gives the portable form, such as "Ctrl+S".
        keys << action->shortcut().toString();
    }
    QVERIFY(texts.contains(QStringLiteral("Afdrukvoorbeeld...")));
    QVERIFY(texts.contains(QStringLiteral("Opslaan als PDF...")));
    QVERIFY(keys.contains(QStringLiteral("Ctrl+Shift+P")));
    QVERIFY(keys.contains(QStringLiteral("Ctrl+S")));

    // A right press is no click: the footer switch of option 44 stays.
    w.choose(44);
    const bool footer = w.main->state().voettekst;
    // A right-button click must not reach the click handler that switches the footer.
    QTest::mouseClick(a4, Qt::RightButton);
    QCOMPARE(w.main->state().voettekst, footer);
}

void PreviewTest::helpTextEndsWithTheVersion()
{
    ScriptedPrompts prompts;
    Window w;
    w.main->Command5_Click(); // the help box is made when first shown
    const QStringList lines =
        w.find<QPlainTextEdit>("InfoText")->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The expected text joins the program name and the build's version macro as string literals at
    // compile time.
    QCOMPARE(lines.last().trimmed(), QStringLiteral("Vellomat " VELLOMAT_PROJECT_VERSION));
}

void PreviewTest::previewPagesStartAtThePrintableCorner_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QPoint>("corner"); // pixels at 144 dpi (10 twips each)
    // Sheet margins left 100, top 200, right 300, bottom 400 twips.
    QTest::newRow("portrait") << 1 << QPoint(10, 20);
    // Turned as the spooler turns it: the sheet's bottom edge on the left.
    QTest::newRow("landscape") << 2 << QPoint(40, 10);
}

void PreviewTest::previewPagesStartAtThePrintableCorner()
{
    QFETCH(int, orientation);
    QFETCH(QPoint, corner);
    PageDevice dev;
    // At 144 dpi a pixel is ten twips. In portrait the corner is 100/10 = 10 and 200/10 = 20.
    // Turned to landscape, the 400-twip bottom margin becomes the left side, giving x 40, and the
    // 100-twip left margin becomes the top, giving y 10.
    dev.useImages(144, QMarginsF(100, 200, 300, 400));
    dev.setOrientation(orientation);
    // Two lines from the origin along the top and left edges, so the first dark pixel in reading
    // order is where the origin was placed.
    dev.line(0, 0, 1000, 0);
    dev.line(0, 0, 0, 1000);
    dev.endDoc();
    QCOMPARE(int(dev.pages().size()), 1);
    const QImage page = dev.pages().front();
    // Landscape pages come out wider than high, and portrait pages higher than wide.
    QCOMPARE(page.width() > page.height(), orientation == 2);
    QPoint first(-1, -1);
    // Scans row by row and stops at the first pixel darker than middle grey; the outer loop ends
    // once a pixel has been found.
    for (int y = 0; y < page.height() && first.x() < 0; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                first = QPoint(x, y);
                break;
            }
    QCOMPARE(first, corner);
}

void PreviewTest::startRequest_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<QString>("picture");
    // No arguments is a normal start. A single path opens that picture in the window. --version,
    // options and two paths are all treated as a command-line run with no picture.
    QTest::newRow("nothing") << QStringList{} << false << QString();
    QTest::newRow("open with") << QStringList{"/home/anna/foto.jpg"} << false << QStringLiteral("/home/anna/foto.jpg");
    QTest::newRow("version") << QStringList{"--version"} << true << QString();
    QTest::newRow("option") << QStringList{"--option", "32", "--pdf", "a.pdf"} << true << QString();
    QTest::newRow("two paths") << QStringList{"a.jpg", "b.jpg"} << true << QString();
}

void PreviewTest::startRequest()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, commandLine);
    QFETCH(QString, picture);
    // Qualified to reach the library's function, since this slot has the same name.
    const StartRequest request = vello::startRequest(arguments);
    QCOMPARE(request.commandLine, commandLine);
    QCOMPARE(request.picturePath, picture);
}

void PreviewTest::startPicture()
{
    ScriptedPrompts prompts;
    Window w;
    const QString photo = QDir(w.dir).filePath(QStringLiteral("start.png"));
    QVERIFY(writeImageFile(photo, photoImage(QSize(320, 240), 5)));
    // A valid PNG written just before loads as the start picture.
    loadStartPicture(*w.main, photo);
    QVERIFY(w.main->state().fotoGeladen);
    QCOMPARE(w.main->state().picture1.naturalSize(), QSize(320, 240));
    // The size label shows the picture's own size text.
    QCOMPARE(w.find<QLabel>("Afmeting")->text(), w.main->state().picture1.sizeText());
    QVERIFY(prompts.messages().empty());

    // The second window shares the same scripted prompts, so messages collect in one list; the
    // count of one below shows that the valid load raised none.
    Window other;
    const QString text = QDir(other.dir).filePath(QStringLiteral("geen.jpg"));
    // A file with an image extension but text content.
    QVERIFY(writeBytes(text, "geen plaatje"));
    loadStartPicture(*other.main, text);
    QVERIFY(!other.main->state().fotoGeladen);
    QCOMPARE(int(prompts.messages().size()), 1);
    QCOMPARE(prompts.messages().front().title, QStringLiteral(" Error Print"));
    // The unreadable-picture message names only the file name, while the missing-file message
    // below gives the full path; in both, CR LF joins the two parts.
    QCOMPARE(prompts.messages().front().text, QStringLiteral("Dit bestand is geen leesbaar plaatje.\r\ngeen.jpg"));
    QCOMPARE(prompts.messages().front().icon, PromptIcon::Error);

    // A path that names nothing says so, with the path.
    prompts.clear();
    const QString missing = QDir(other.dir).filePath(QStringLiteral("weg.jpg"));
    loadStartPicture(*other.main, missing);
    QVERIFY(!other.main->state().fotoGeladen);
    QCOMPARE(int(prompts.messages().size()), 1);
    QCOMPARE(prompts.messages().front().title, QStringLiteral(" Error Print"));
    QCOMPARE(prompts.messages().front().text, QStringLiteral("Dit bestand bestaat niet.\r\n") + missing);

    // A folder opens the picture browser there, whatever the option.
    prompts.clear();
    QString shownDirectory;
    prompts.queueDialog([&](QDialog &dialog) {
        // dynamic_cast on a reference throws if the dialog is not the picture browser, and that
        // fails the test.
        shownDirectory = dynamic_cast<Loadform &>(dialog).directory();
    });
    loadStartPicture(*other.main, w.dir);
    // The browser opens at the folder's absolute path.
    QCOMPARE(shownDirectory, QDir(w.dir).absolutePath());
    QVERIFY(prompts.messages().empty());
}

// The opening window's pictures are compiled in as pixels at build time:
// they must be exactly what the stored artwork decodes to.
void PreviewTest::openingPicturesAreTheArtwork()
{
    // The six pictures expected to be compiled in.
    const QStringList opening{QStringLiteral(":/artwork/icon.png"),
                              QStringLiteral(":/artwork/button_open.png"),
                              QStringLiteral(":/artwork/button_grey.png"),
                              QStringLiteral(":/artwork/button_ok.png"),
                              QStringLiteral(":/artwork/button_exit.png"),
                              QStringLiteral(":/artwork/preview_00.png")};
    int compiledIn = 0;
    // Walks every PNG among the resources, so any picture compiled in but not listed fails the
    // check below.
    QDirIterator artwork(QStringLiteral(":/artwork"), {QStringLiteral("*.png")}, QDir::Files);
    while (artwork.hasNext()) {
        const QString name = artwork.next();
        const QImage pixels = startPixels(name);
        QCOMPARE(!pixels.isNull(), opening.contains(name));
        if (pixels.isNull())
            continue;
        ++compiledIn;
        QImageReader reader(name, "png");
        // The decoded image is converted to the premultiplied ARGB format because QImage equality
        // also compares formats.
        const QImage decoded = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(!decoded.isNull(), qPrintable(name));
        QVERIFY2(pixels == decoded, qPrintable(name));
    }
    // Equal counts show that each listed picture was found among the resources.
    QCOMPARE(compiledIn, opening.size());
    // Lookups use the full resource path; a bare file name finds nothing.
    QVERIFY(startPixels(u"preview_00.png").isNull());
}

QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"
