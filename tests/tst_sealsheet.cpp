// Closing seals (option 29): the seal dialog, the composed sheet of nine
// seals on its background, the page with two sheets, and the job frame's
// order around the dialog.
#include "designers/designerwindows.h"
#include "designers/zegelform.h"
#include "jobs/designerjobs.h"
#include "jobs/mainstate.h"
#include "jobs/printjob.h"
#include "layouts/labels/sealsheet.h"
#include "output/drawingsurface.h"
#include "output/pagedevice.h"
#include "output/sheetcanvas.h"
#include "pictures/testpicture.h"
#include "shell/mainwindow.h"
#include "support/fixtures.h"
#include "support/picturefiles.h"
#include "support/scriptedprompts.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// Left edges in twips of the three seal columns, 4150 apart; each seal is 3810 wide.
const int kColumns[] = { 990, 5140, 9290 };
// Top edges in twips of the three seal rows; each seal is 2340 high.
const int kRows[] = { 950, 3580, 6240 };
// A fixed moment, so the date stamp text is the same on every run.
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 7, 2));
// Pure blue, so a text pixel in black, white or grey can be told apart from a photo pixel.
const QColor kPhotoColour(0, 0, 200);

// 120 x 80 natural pixels, so its source rectangle is 1800 x 1200 twips. The name "blauw" makes
// its draw ops easy to identify.
Picture bluePhoto()
{
    return Picture(
        filled(QSize(120, 80), kPhotoColour), QSize(120, 80), false, QStringLiteral("blauw"));
}

// findChild searches by object name through all descendants and returns null when nothing matches.
template <typename W> W *child(QWidget &parent, const char *name)
{
    return parent.findChild<W *>(QString::fromLatin1(name));
}

// Counts the pixels of a region of the composed sheet near a colour.
int pixelsNear(const QImage &image, const QRect &region, const QColor &colour, int tolerance)
{
    int count = 0;
    // Loops use bottom() and right() inclusively, because a QRect's bottom is top + height - 1. A
    // pixel counts only when all three channels lie within the tolerance.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) <= tolerance
                && qAbs(c.green() - colour.green()) <= tolerance
                && qAbs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    return count;
}

// A composed sheet pixel region, from twips of the sheet.
QRect sheetPixels(const SheetCanvas &canvas, int x, int y, int w, int h)
{
    // canvas.scale() is image pixels per natural pixel, and a natural pixel is 15 twips. With
    // scale 3, s is 0.2, so x = 990 twips maps to pixel 198; results truncate toward zero.
    const double s = canvas.scale() / 15.0;
    return QRect(int(x * s), int(y * s), int(w * s), int(h * s));
}

// One OK press of the main window on option 29, without its animation.
struct SealJob {
    SealJob()
    {
        useJournalledImages(dev);
        // Option 29 is the closing-seal job, the one the job frame runs here.
        state.optie = 29;
    }
    void run()
    {
        // The job reads and writes this same state, so tests inspect state.zegels and
        // zegelsAkkoord afterwards.
        JobInputs inputs { dev, state };
        runPrintJob(inputs, nullptr, bar);
    }
    PageDevice dev;
    MainState state;
    DrawingSurface bar { QSize(127, 13), QColor(224, 224, 224) };
};

} // namespace

class SealSheetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // The dialog.
    void dialogWindowAndControls();
    void swatchesFollowTheScrollBars();
    void okHandsBackTheSettings();
    void cancelAndCloseLeaveItUnconfirmed_data();
    void cancelAndCloseLeaveItUnconfirmed();

    // The composed sheet and the page.
    void sheetGeometry();
    void textColours_data();
    void textColours();
    void outlinesAreBlackOnePixelWide();
    void sheetKeepsPrintResolution();
    void emptyTextsPrintNothing();
    void dateStamp();
    void pageCarriesTwoSheets();

    // The job frame.
    void cancelPrintsNothing();
    void okWithoutPictureIsRefusedAfterTheDialog();
    void okPrintsTheSheetsAndKeepsTheSecondPhoto();
    void mainWindowOpensTheDesigners();
};

void SealSheetTest::initTestCase()
{
    // Set once for the whole case; the seal date stamp uses the locale's time format.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    useDesignerWindows();
}

void SealSheetTest::dialogWindowAndControls()
{
    SealSettings settings;
    bool akkoord = true;
    // The dialog holds settings and akkoord by reference. Building it already clears akkoord, as
    // the check below shows.
    Zegelform form(settings, akkoord);
    QCOMPARE(form.objectName(), QStringLiteral("Zegelform"));
    QCOMPARE(form.windowTitle(), QStringLiteral(" Sluitzegels"));
    // Offscreen there is no frame, so the inside has the whole outer size;
    // tests/wm checks it under a window manager.
    QCOMPARE(form.size(), QSize(4080 / 15, 2475 / 15));
    QVERIFY(!akkoord); // nothing is confirmed until OK

    struct Row {
        const char *name;
        QRect twips;
    };
    const Row rows[] = {
        { "Label2", { 210, 270, 1515, 285 } },
        { "TitelScroll", { 240, 300, 1215, 225 } },
        { "Label4", { 1800, 330, 1455, 195 } },
        { "Label3", { 210, 600, 1515, 285 } },
        { "WaardeScroll", { 240, 630, 1215, 225 } },
        { "Label5", { 1800, 660, 1695, 195 } },
        { "TitelText", { 210, 1170, 1515, 285 } },
        { "Label9", { 1800, 1230, 300, 195 } },
        { "WaardeText", { 210, 1590, 795, 285 } },
        { "Label6", { 1080, 1650, 570, 195 } },
        { "Label1", { 2370, 1500, 1305, 435 } },
        { "CancelKnop", { 2400, 1530, 705, 375 } },
        { "OkKnop", { 3120, 1530, 525, 375 } },
    };
    for (const Row &row : rows) {
        auto *w = child<QWidget>(form, row.name);
        QVERIFY2(w, row.name);
        const QRect &t = row.twips;
        // Each twip value is divided by 15 with integer division; Label2 gives (14, 18, 101, 19).
        QCOMPARE(w->geometry(), QRect(t.x() / 15, t.y() / 15, t.width() / 15, t.height() / 15));
    }

    const char *const captions[][2] = { { "Label4", "Kleur titel linksboven" },
        { "Label5", "Kleur waarde linksonder" }, { "Label9", "Titel" }, { "Label6", "Waarde" } };
    for (const auto &c : captions) {
        auto *label = child<QLabel>(form, c[0]);
        QCOMPARE(label->text(), QString::fromUtf8(c[1]));
        // The caption fits its label.
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), c[0]);
    }
    auto *titel = child<QLineEdit>(form, "TitelText");
    auto *waarde = child<QLineEdit>(form, "WaardeText");
    QCOMPARE(titel->text(), QStringLiteral("Nederland"));
    QCOMPARE(titel->maxLength(), 20);
    QCOMPARE(titel->toolTip(), QStringLiteral(" Max. lengte is 20 tekens "));
    QCOMPARE(titel->palette().color(QPalette::Base).rgb(), QColor(224, 224, 224).rgb());
    QCOMPARE(waarde->text(), QStringLiteral("€ 0.39"));
    QCOMPARE(waarde->maxLength(), 8);
    QCOMPARE(waarde->toolTip(), QStringLiteral(" Max lengte is 8 tekens "));
    for (const char *name : { "TitelScroll", "WaardeScroll" }) {
        auto *scroll = child<QScrollBar>(form, name);
        QCOMPARE(scroll->minimum(), 0);
        QCOMPARE(scroll->maximum(), 255);
        // The bars run over the grey levels 0 to 255 and start at 255, which is why both swatches
        // begin white.
        QCOMPARE(scroll->value(), 255);
    }
    QCOMPARE(child<QLabel>(form, "Label1")->palette().color(QPalette::Window).rgb(),
        QColor(Qt::black).rgb());
    QCOMPARE(child<QPushButton>(form, "CancelKnop")->text(), QStringLiteral("Cancel"));
    QCOMPARE(child<QPushButton>(form, "OkKnop")->text(), QStringLiteral("Ok"));
}

void SealSheetTest::swatchesFollowTheScrollBars()
{
    SealSettings settings;
    bool akkoord = false;
    Zegelform form(settings, akkoord);
    form.show();
    auto swatch = [&](const char *name) {
        return child<QLabel>(form, name)->palette().color(QPalette::Window);
    };
    QCOMPARE(swatch("Label2"), QColor(255, 255, 255));
    QCOMPARE(swatch("Label3"), QColor(255, 255, 255));

    auto *titel = child<QScrollBar>(form, "TitelScroll");
    titel->setValue(100);
    // The swatch takes the bar's value on all three channels, and only the title bar's swatch
    // changes.
    QCOMPARE(swatch("Label2"), QColor(100, 100, 100));
    QCOMPARE(swatch("Label3"), QColor(255, 255, 255));
    // Keys move the bar as a drag does; at 0 the swatch is black.
    titel->setFocus();
    // Home moves the bar to its minimum, 0.
    QTest::keyClick(titel, Qt::Key_Home);
    QCOMPARE(titel->value(), 0);
    QCOMPARE(swatch("Label2"), QColor(0, 0, 0));
    child<QScrollBar>(form, "WaardeScroll")->setValue(0);
    QCOMPARE(swatch("Label3"), QColor(0, 0, 0));
    // The swatch shows around the bar, which lies in front of it.
    const QImage shot = form.grab().toImage();
    // The bar's geometry is relative to its parent, so its rectangle is mapped into the form's
    // coordinates before the grabbed image is read.
    const QRect bar = titel->geometry().translated(titel->parentWidget()->mapTo(&form, QPoint()));
    // The pixel just left of the bar belongs to the swatch behind it.
    QCOMPARE(shot.pixelColor(bar.left() - 1, bar.center().y()), QColor(0, 0, 0));
}

void SealSheetTest::okHandsBackTheSettings()
{
    SealSettings settings;
    settings.titel = QStringLiteral("vorige");
    bool akkoord = false;
    Zegelform form(settings, akkoord);
    child<QLineEdit>(form, "TitelText")->setText(QStringLiteral("België"));
    child<QLineEdit>(form, "WaardeText")->clear();
    child<QScrollBar>(form, "TitelScroll")->setValue(0);
    child<QScrollBar>(form, "WaardeScroll")->setValue(128);
    // OK writes the fields back into settings and sets akkoord. A cleared value comes back as an
    // empty string, not the default.
    QTest::mouseClick(child<QPushButton>(form, "OkKnop"), Qt::LeftButton);
    QVERIFY(akkoord);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(settings.titel, QStringLiteral("België"));
    QCOMPARE(settings.waarde, QString());
    QCOMPARE(settings.titelGrijs, 0);
    QCOMPARE(settings.waardeGrijs, 128);
}

void SealSheetTest::cancelAndCloseLeaveItUnconfirmed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << QStringLiteral("cancel");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("sluitknop venster") << QStringLiteral("close");
}

void SealSheetTest::cancelAndCloseLeaveItUnconfirmed()
{
    QFETCH(QString, how);
    ScriptedPrompts prompts;
    // Runs when the dialog appears. A typed title shows that leaving without OK writes nothing
    // back.
    prompts.queueDialog([how](QDialog &dialog) {
        child<QLineEdit>(dialog, "TitelText")->setText(QStringLiteral("getypt"));
        if (how == QLatin1String("cancel"))
            QTest::mouseClick(child<QPushButton>(dialog, "CancelKnop"), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
    });
    SealSettings settings;
    bool akkoord = true;
    showZegelform(settings, akkoord, nullptr);
    QVERIFY(!akkoord);
    // "Nederland" is the default title of SealSettings, the same one the dialog test sees.
    QCOMPARE(settings.titel, QStringLiteral("Nederland"));
}

void SealSheetTest::sheetGeometry()
{
    SheetCanvas canvas(kSealSheetScale);
    canvas.setJournalEnabled(true);
    const Picture photo = bluePhoto();
    composeSealSheet(canvas, SealSettings(), photo, sealSheetBackground(), kNow);
    QCOMPARE(canvas.naturalSize(), QSize(950, 633));

    const std::vector<DrawOp> &ops = canvas.journal();
    // Per seal a picture, a title, a value and an outline, in rows and then columns, plus one date
    // stamp at the end: 9 * 4 + 1 = 37.
    QCOMPARE(int(ops.size()), 9 * 4 + 1);
    int k = 0;
    for (const int y : kRows) {
        for (const int x : kColumns) {
            const QString seal = QStringLiteral("seal at (%1, %2)").arg(x).arg(y);
            const DrawOp &picture = ops[size_t(k++)];
            QCOMPARE(picture.kind, DrawOp::Kind::Picture);
            QCOMPARE(
                QRectF(picture.x1, picture.y1, picture.x2, picture.y2), QRectF(x, y, 3810, 2340));
            QCOMPARE(picture.source, QRectF(0, 0, 120 * 15, 80 * 15));
            QCOMPARE(picture.pictureName, QStringLiteral("blauw"));

            const DrawOp &title = ops[size_t(k++)];
            QVERIFY2(title.kind == DrawOp::Kind::Text, qPrintable(seal));
            // The title sits 160 twips right and 100 twips down inside the seal, and the value is
            // 1940 twips down.
            QCOMPARE(QPointF(title.x1, title.y1), QPointF(x + 160, y + 100));
            QCOMPARE(title.text, QStringLiteral("Nederland"));
            QCOMPARE(title.color, QColor(255, 255, 255));
            QCOMPARE(title.fontName, QStringLiteral("Arial"));
            QCOMPARE(title.fontSize, 14.25);
            QVERIFY(title.fontBold);

            const DrawOp &value = ops[size_t(k++)];
            QCOMPARE(QPointF(value.x1, value.y1), QPointF(x + 160, y + 1940));
            QCOMPARE(value.text, QStringLiteral("€ 0.39"));
            QCOMPARE(value.color, QColor(255, 255, 255));

            const DrawOp &outline = ops[size_t(k++)];
            QCOMPARE(outline.kind, DrawOp::Kind::Box);
            // For box ops, x2 and y2 are the far corner, not a size, so x2 = x + 3810.
            QCOMPARE(QRectF(QPointF(outline.x1, outline.y1), QPointF(outline.x2, outline.y2)),
                QRectF(x, y, 3810, 2340));
            QCOMPARE(outline.color, QColor(0, 0, 0));
        }
    }
    // The date stamp below the third row, which ends at 8580.
    const DrawOp &stamp = ops.back();
    // 8580 is 6240 + 2340; the stamp sits 390 twips below it.
    QCOMPARE(QPointF(stamp.x1, stamp.y1), QPointF(1400, 8970));
    QCOMPARE(stamp.color, QColor(120, 120, 120));
    QCOMPARE(stamp.text, sealDateStamp(kNow));
}

void SealSheetTest::textColours_data()
{
    QTest::addColumn<int>("titelGrijs");
    QTest::addColumn<int>("waardeGrijs");
    QTest::newRow("beginwaarden: wit") << 255 << 255;
    QTest::newRow("grijs 0: zwart") << 0 << 0;
    QTest::newRow("titel zwart, waarde wit") << 0 << 255;
}

void SealSheetTest::textColours()
{
    QFETCH(int, titelGrijs);
    QFETCH(int, waardeGrijs);
    SealSettings settings;
    settings.titelGrijs = titelGrijs;
    settings.waardeGrijs = waardeGrijs;
    SheetCanvas canvas(kSealSheetScale);
    composeSealSheet(canvas, settings, bluePhoto(), sealSheetBackground(), kNow);
    const QImage &image = canvas.image();

    // The text lines of every seal, read from the sheet's pixels: over the
    // blue photo, the text shows in its grey only.
    for (const int y : kRows) {
        for (const int x : kColumns) {
            const QRect title = sheetPixels(canvas, x + 160, y + 100, 1500, 300);
            const QRect value = sheetPixels(canvas, x + 160, y + 1940, 900, 300);
            const QColor t(titelGrijs, titelGrijs, titelGrijs);
            const QColor w(waardeGrijs, waardeGrijs, waardeGrijs);
            // The pure colour opposite the title's grey must not appear in the title area: no
            // black for a white title, no white for a black one.
            const QColor other = titelGrijs ? QColor(0, 0, 0) : QColor(255, 255, 255);
            QVERIFY2(pixelsNear(image, title, t, 8) > 100, "title missing");
            QCOMPARE(pixelsNear(image, title, other, 8), 0);
            QVERIFY2(pixelsNear(image, value, w, 8) > 50, "value missing");
            // Between the texts only the photo shows.
            const QRect middle = sheetPixels(canvas, x + 300, y + 900, 3000, 600);
            // Every pixel of the middle region must be photo blue within 4, so no text or outline
            // reaches it.
            QCOMPARE(pixelsNear(image, middle, kPhotoColour, 4), middle.width() * middle.height());
        }
    }
}

void SealSheetTest::outlinesAreBlackOnePixelWide()
{
    SheetCanvas canvas(kSealSheetScale);
    composeSealSheet(canvas, SealSettings(), bluePhoto(), sealSheetBackground(), kNow);
    const QImage &image = canvas.image();
    // Image pixels per natural pixel.
    const int s = canvas.scale();
    for (const int y : kRows) {
        for (const int x : kColumns) {
            // One natural pixel (15 twips) from the pixel of each corner.
            const int left = x / 15 * s, right = (x + 3810) / 15 * s;
            const int top = y / 15 * s, bottom = (y + 2340) / 15 * s;
            const int midY = (top + bottom) / 2, midX = (left + right) / 2;
            // Each side's line covers s image pixels, starting at its corner pixel.
            for (int d = 0; d < s; ++d) {
                QCOMPARE(image.pixelColor(left + d, midY), QColor(0, 0, 0));
                QCOMPARE(image.pixelColor(right + d, midY), QColor(0, 0, 0));
                QCOMPARE(image.pixelColor(midX, top + d), QColor(0, 0, 0));
                QCOMPARE(image.pixelColor(midX, bottom + d), QColor(0, 0, 0));
            }
            // The pixels just past the line and just before it are not black, so each line is
            // exactly one natural pixel wide.
            QVERIFY(image.pixelColor(left + s, midY) != QColor(0, 0, 0));
            QVERIFY(image.pixelColor(left - 1, midY) != QColor(0, 0, 0));
            QVERIFY(image.pixelColor(midX, bottom + s) != QColor(0, 0, 0));
        }
    }
}

void SealSheetTest::sheetKeepsPrintResolution()
{
    const Picture &background = sealSheetBackground();
    QVERIFY(!background.isNull());
    QCOMPARE(background.naturalSize(), QSize(950, 633));
    // 950 * 15 = 14250 and 633 * 15 = 9495.
    QCOMPARE(background.widthTwips(), 14250);
    QCOMPARE(background.heightTwips(), 9495);

    SheetCanvas canvas(kSealSheetScale);
    composeSealSheet(canvas, SealSettings(), testPicture(), background, kNow);
    // The composed sheet is turned into a picture named "Sluitzegelvel", the name the page and job
    // tests look for.
    const Picture sheet = canvas.toPicture(QStringLiteral("Sluitzegelvel"));
    QCOMPARE(sheet.naturalSize(), QSize(950, 633));
    // Printed 8760 x 5760 twips, both the background and the sheet carry 300 ppi.
    for (const QImage &pixels : { background.image(), sheet.image() }) {
        // 8760 twips is about 6.08 inches, so at least 1825 pixels are needed; the 5760 height is
        // 4 inches, so at least 1200.
        QVERIFY(pixels.width() / (8760 / 1440.0) >= 300);
        QVERIFY(pixels.height() / (5760 / 1440.0) >= 300);
    }
}

void SealSheetTest::emptyTextsPrintNothing()
{
    SealSettings settings;
    settings.titel.clear();
    settings.waarde.clear();
    SheetCanvas canvas(kSealSheetScale);
    canvas.setJournalEnabled(true);
    composeSealSheet(canvas, settings, bluePhoto(), sealSheetBackground(), kNow);
    int texts = 0;
    for (const DrawOp &op : canvas.journal())
        texts += op.kind == DrawOp::Kind::Text;
    // With both texts empty, nothing is drawn for them, not even an empty text op.
    QCOMPARE(texts, 1); // the date stamp only
    const QRect title = sheetPixels(canvas, 990 + 160, 950 + 100, 1500, 300);
    QCOMPARE(pixelsNear(canvas.image(), title, kPhotoColour, 4), title.width() * title.height());
}

void SealSheetTest::dateStamp()
{
    // Time in the locale's format, then day and month without a leading zero.
    QCOMPARE(sealDateStamp(kNow), QStringLiteral("09:07:02 / 5-3-2024"));
    QCOMPARE(sealDateStamp(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))),
        QStringLiteral("23:59:59 / 31-12-1999"));
}

void SealSheetTest::pageCarriesTwoSheets()
{
    PageDevice dev;
    useJournalledImages(dev, 72);
    Sluitzegelvel(dev, SealSettings(), testPicture(), sealSheetBackground(), kNow);
    dev.endDoc();
    const std::vector<DrawOp> pictures = opsOfKind(dev, DrawOp::Kind::Picture);
    QCOMPARE(int(pictures.size()), 2);
    // Two sheets of 8760 x 5760 twips, one above the other. The second top is 1920 + 5760 + 1320.
    const QPoint at[] = { { 1440, 1920 }, { 1440, 9000 } };
    for (int i = 0; i < 2; ++i) {
        const DrawOp &op = pictures[size_t(i)];
        QCOMPARE(QRectF(op.x1, op.y1, op.x2, op.y2), QRectF(at[i], QSizeF(8760, 5760)));
        // The whole composed sheet, 950 x 633 natural pixels at 15 twips each, is the source of
        // each copy.
        QCOMPARE(op.source, QRectF(0, 0, 14250, 9495));
        QCOMPARE(op.pictureSize, QSize(950, 633));
        QCOMPARE(op.pictureName, QStringLiteral("Sluitzegelvel"));
        QCOMPARE(op.orientation, 1);
    }
    // Both sheets land on the same page.
    QCOMPARE(int(dev.pages().size()), 1);
}

void SealSheetTest::cancelPrintsNothing()
{
    ScriptedPrompts prompts;
    prompts.queueDialog([](QDialog &dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, "CancelKnop"), Qt::LeftButton);
    });
    SealJob job;
    job.state.picture1 = testPicture();
    job.state.fotoGeladen = true;
    job.run();
    // A shown dialog is recorded with its object name as its text.
    QCOMPARE(int(prompts.shown().size()), 1);
    QCOMPARE(prompts.shown()[0].text, QStringLiteral("Zegelform"));
    // Cancel ends the job before anything is drawn or a page is started.
    QVERIFY(job.dev.journal().empty());
    QVERIFY(job.dev.pages().empty());
    QVERIFY(!job.state.zegelsAkkoord);
}

void SealSheetTest::okWithoutPictureIsRefusedAfterTheDialog()
{
    ScriptedPrompts prompts;
    prompts.queueDialog([](QDialog &dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, "OkKnop"), Qt::LeftButton);
    });
    SealJob job;
    QElapsedTimer clock;
    // Times the whole run, so the pause between the dialog and the picture check can be measured.
    clock.start();
    job.run();
    // The dialog, the 0.2 s pause, then the picture check.
    QVERIFY(clock.elapsed() >= 200);
    QCOMPARE(int(prompts.shown().size()), 2);
    QCOMPARE(prompts.shown()[0].kind, ScriptedPrompts::Shown::Kind::Dialog);
    const auto &message = prompts.shown()[1];
    QCOMPARE(message.title, QStringLiteral(" Error Print"));
    // The message text contains a CR LF pair between its two lines.
    QCOMPARE(message.text,
        QStringLiteral("Eerst een picture, foto, sjabloon,\r\ncover of het testplaatje laden."));
    QCOMPARE(message.icon, PromptIcon::Error);
    // A refused job draws nothing.
    QVERIFY(job.dev.journal().empty());
}

void SealSheetTest::okPrintsTheSheetsAndKeepsTheSecondPhoto()
{
    ScriptedPrompts prompts;
    prompts.queueDialog([](QDialog &dialog) {
        child<QLineEdit>(dialog, "WaardeText")->setText(QStringLiteral("€ 1.00"));
        QTest::mouseClick(child<QPushButton>(dialog, "OkKnop"), Qt::LeftButton);
    });
    SealJob job;
    job.state.picture1 = bluePhoto();
    job.state.fotoGeladen = true;
    // A different size and colour from the first photo, so any overwrite of picture6 would show.
    const Picture second(
        filled(QSize(40, 30), Qt::red), QSize(40, 30), false, QStringLiteral("tweede"));
    job.state.picture6 = second;
    job.run();
    // An empty message list means the job raised no error for the loaded photo.
    QVERIFY(prompts.messages().empty());
    QVERIFY(job.state.zegelsAkkoord);
    QCOMPARE(job.state.zegels.waarde, QStringLiteral("€ 1.00"));
    const std::vector<DrawOp> pictures = opsOfKind(job.dev, DrawOp::Kind::Picture);
    QCOMPARE(int(pictures.size()), 2);
    // The page draws the composed sheet, not the loaded photo.
    QCOMPARE(pictures[0].pictureName, QStringLiteral("Sluitzegelvel"));
    QCOMPARE(int(job.dev.pages().size()), 1);
    // The sheet is composed apart: the second photo of option 23 stays.
    QCOMPARE(job.state.picture6.name(), QStringLiteral("tweede"));
    // Both name and pixels are checked, since the composed sheet could replace either one.
    QCOMPARE(job.state.picture6.image(), second.image());
}

void SealSheetTest::mainWindowOpensTheDesigners()
{
    // The program's window makes the jobs reach the real dialogs.
    installDesignerWindows({});
    ScriptedPrompts prompts;
    prompts.queueDialog([](QDialog &dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, "OkKnop"), Qt::LeftButton);
    });
    // The second dialog, for option 39, is closed without OK.
    prompts.queueDialog([](QDialog &) {});
    PageDevice dev;
    useJournalledImages(dev);
    const QString dir = makeTempDir(QStringLiteral("main"));
    Main main(MainOptions { dir, dir, &dev });
    main.loadPicture(bluePhoto());
    // Selects option 29 and presses OK, then does the same for option 39; each press opens that
    // option's dialog.
    main.KeuzeScroll_Change(29);
    main.OkKnop_Click();
    main.KeuzeScroll_Change(39);
    main.OkKnop_Click();
    QCOMPARE(int(prompts.shown().size()), 2);
    QCOMPARE(prompts.shown()[0].text, QStringLiteral("Zegelform"));
    QCOMPARE(prompts.shown()[1].text, QStringLiteral("Puzzel"));
    // The seal page's two sheets account for both picture ops.
    QCOMPARE(int(opsOfKind(dev, DrawOp::Kind::Picture).size()), 2);
}

QTEST_MAIN(SealSheetTest)
#include "tst_sealsheet.moc"
