// How a whole photo meets its rectangle: stretched as always, cropped to the
// rectangle's shape with a cut the user can move, or fitted whole. Checked
// through the page device's journal of the real layouts, the kept pixels of a
// loaded photo, the file that remembers the choice, and the main window.
#include "jobs/jobrunner.h"
#include "jobs/mainstate.h"
#include "output/pagedevice.h"
#include "output/pictureplacement.h"
#include "pictures/pictureloader.h"
#include "shell/commandline.h"
#include "shell/fitsetting.h"
#include "shell/mainwindow.h"
#include "shell/printpreview.h"
#include "support/fixtures.h"
#include "support/picturefiles.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTextStream>
#include <QtTest>

Q_DECLARE_METATYPE(vello::PictureFit)

using namespace vello;
using namespace vello::test;

namespace {

constexpr double kPixelTwips = 15;

// A photo of the given natural size; a few pixels stand in for the rest, as
// a reduced photo keeps fewer pixels than its natural size.
Picture fixture(QSize natural)
{
    return Picture(photoImage(natural / 10, natural.width() + natural.height()), natural, false,
        QStringLiteral("fixture-%1x%2").arg(natural.width()).arg(natural.height()));
}

// The picture operations of the photo when the option is drawn by the job
// runner with the given placement.
std::vector<DrawOp> photoOps(int option, const Picture &photo, const PicturePlacement &placement)
{
    PageDevice dev;
    useJournalledImages(dev, 20);
    MainState state;
    state.optie = option;
    state.picture1 = photo;
    state.fotoGeladen = true;
    state.placement = placement;
    JobInputs inputs(dev, state);
    runJob(inputs, Answers::Given);
    std::vector<DrawOp> ops;
    for (const DrawOp &op : dev.journal())
        if (op.kind == DrawOp::Kind::Picture && op.pictureName == photo.name())
            ops.push_back(op);
    return ops;
}

QRectF destinationOf(const DrawOp &op)
{
    return QRectF(op.x1, op.y1, op.x2, op.y2);
}

bool within(const QRectF &inner, const QRectF &outer, double slack = 1e-6)
{
    return inner.left() >= outer.left() - slack && inner.top() >= outer.top() - slack
        && inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
}

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

} // namespace

class PicturePlacementTest : public QObject {
    Q_OBJECT

private slots:
    void layoutsPlaceTheirPhotos_data();
    void layoutsPlaceTheirPhotos();
    void movedCutStaysOnThePhoto_data();
    void movedCutStaysOnThePhoto();
    void draggingMovesTheCut_data();
    void draggingMovesTheCut();
    void artworkAndPartsStayAsDrawn();
    void keptPixelsCoverTheCroppedPart_data();
    void keptPixelsCoverTheCroppedPart();
    void choiceFile_data();
    void choiceFile();
    void choiceFileThatCannotBeWritten();
    void commandLineFit_data();
    void commandLineFit();
    void windowMenuChoosesAndRemembers();
    void windowSaysWhichFileFailed();
    void previewDragMovesTheCut();
};

void PicturePlacementTest::layoutsPlaceTheirPhotos_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QRectF>("first"); // the first copy's rectangle, as printed today

    const QSize wide(4000, 3000), tall(1000, 3000);
    for (const QSize &natural : { wide, tall }) {
        const QByteArray shape = natural == wide ? "4000x3000" : "1000x3000";
        QTest::newRow("15, " + shape) << 15 << natural << 2 << QRectF(1320, 1800, 9000, 6000);
        QTest::newRow("19, " + shape) << 19 << natural << 1 << QRectF(480, 480, 15480, 10480);
        QTest::newRow("24, " + shape) << 24 << natural << 30 << QRectF(150, 270, 1900, 2600);
        QTest::newRow("14, " + shape) << 14 << natural << 10 << QRectF(820, 420, 4800, 3000);
    }
}

void PicturePlacementTest::layoutsPlaceTheirPhotos()
{
    QFETCH(int, option);
    QFETCH(QSize, natural);
    QFETCH(int, copies);
    QFETCH(QRectF, first);

    const Picture photo = fixture(natural);
    const QRectF whole(0, 0, natural.width() * kPixelTwips, natural.height() * kPixelTwips);

    // Stretching is what the layouts always did: the whole picture on every
    // rectangle, and the journal of a device never told otherwise.
    const std::vector<DrawOp> stretched =
        photoOps(option, photo, { PictureFit::Stretch, { 0.5, 0.5 } });
    QCOMPARE(int(stretched.size()), copies);
    QCOMPARE(destinationOf(stretched.front()), first);
    {
        PageDevice plain;
        useJournalledImages(plain, 20);
        MainState state;
        state.optie = option;
        state.picture1 = photo;
        state.fotoGeladen = true;
        JobInputs inputs(plain, state);
        runJob(inputs, Answers::Given);
        size_t i = 0;
        for (const DrawOp &op : plain.journal()) {
            if (op.kind != DrawOp::Kind::Picture || op.pictureName != photo.name())
                continue;
            QCOMPARE(destinationOf(stretched[i]), destinationOf(op));
            QCOMPARE(stretched[i].source, op.source);
            ++i;
        }
    }
    for (const DrawOp &op : stretched)
        QCOMPARE(op.source, whole);

    // Cropping fills the same rectangles with a part in their own shape,
    // taken from the middle of the photo.
    const std::vector<DrawOp> cropped = photoOps(option, photo, { PictureFit::Crop, { 0.5, 0.5 } });
    QCOMPARE(int(cropped.size()), copies);
    for (size_t i = 0; i < cropped.size(); ++i) {
        const QRectF dest = destinationOf(cropped[i]);
        const QRectF source = cropped[i].source;
        QCOMPARE(dest, destinationOf(stretched[i]));
        QVERIFY2(within(source, whole), qPrintable(QStringLiteral("source leaves the photo")));
        // Same shape: the source height the destination's shape asks for
        // differs by less than one pixel.
        QVERIFY(
            qAbs(source.width() * dest.height() / dest.width() - source.height()) < kPixelTwips);
        // One axis whole, the other cut.
        QVERIFY(qFuzzyCompare(source.width(), whole.width())
            || qFuzzyCompare(source.height(), whole.height()));
        QVERIFY(source.width() < whole.width() || source.height() < whole.height());
        // Centred.
        QVERIFY(qAbs(source.center().x() - whole.center().x()) < 1);
        QVERIFY(qAbs(source.center().y() - whole.center().y()) < 1);
    }

    // Fitting puts the whole photo, in its own shape, in the middle of each
    // rectangle.
    const std::vector<DrawOp> fitted = photoOps(option, photo, { PictureFit::Fit, { 0.5, 0.5 } });
    QCOMPARE(int(fitted.size()), copies);
    for (size_t i = 0; i < fitted.size(); ++i) {
        const QRectF rect = destinationOf(stretched[i]);
        const QRectF dest = destinationOf(fitted[i]);
        QCOMPARE(fitted[i].source, whole);
        QVERIFY(within(dest, rect));
        QVERIFY(qAbs(dest.width() * natural.height() / natural.width() - dest.height()) < 1);
        QVERIFY(qFuzzyCompare(dest.width(), rect.width())
            || qFuzzyCompare(dest.height(), rect.height()));
        QVERIFY(qAbs(dest.center().x() - rect.center().x()) < 1e-6);
        QVERIFY(qAbs(dest.center().y() - rect.center().y()) < 1e-6);
    }
}

void PicturePlacementTest::movedCutStaysOnThePhoto_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QPointF>("cut");
    QTest::addColumn<QPointF>("sourceAt"); // share of the photo's width and height

    // A 4000 x 3000 photo in a 1900 x 2600 passport rectangle is cut at the
    // sides: 2192.3 of its 4000 pixels across stay.
    const double across = 1 - 3000.0 * 1900 / 2600 / 4000;
    QTest::newRow("24, to the left edge")
        << 24 << QSize(4000, 3000) << QPointF(0, 0.5) << QPointF(0, 0);
    QTest::newRow("24, to the right edge")
        << 24 << QSize(4000, 3000) << QPointF(1, 0.5) << QPointF(across, 0);
    QTest::newRow("24, a quarter")
        << 24 << QSize(4000, 3000) << QPointF(0.25, 0.9) << QPointF(across / 4, 0);
    QTest::newRow("24, far beyond")
        << 24 << QSize(4000, 3000) << QPointF(7, -3) << QPointF(across, 0);
    // A 1000 x 3000 photo on the landscape page is cut at top and bottom.
    const double down = 1 - 1000.0 * 10480 / 15480 / 3000;
    QTest::newRow("19, to the top") << 19 << QSize(1000, 3000) << QPointF(0.5, 0) << QPointF(0, 0);
    QTest::newRow("19, to the bottom")
        << 19 << QSize(1000, 3000) << QPointF(0.5, 1) << QPointF(0, down);
    QTest::newRow("19, far above") << 19 << QSize(1000, 3000) << QPointF(-2, -2) << QPointF(0, 0);
    QTest::newRow("14, tall photo, a third down")
        << 14 << QSize(1000, 3000) << QPointF(0.9, 1.0 / 3)
        << QPointF(0, (1 - 1000.0 * 3000 / 4800 / 3000) / 3);
}

void PicturePlacementTest::movedCutStaysOnThePhoto()
{
    QFETCH(int, option);
    QFETCH(QSize, natural);
    QFETCH(QPointF, cut);
    QFETCH(QPointF, sourceAt);

    const Picture photo = fixture(natural);
    const QRectF whole(0, 0, natural.width() * kPixelTwips, natural.height() * kPixelTwips);
    const std::vector<DrawOp> centred = photoOps(option, photo, { PictureFit::Crop, { 0.5, 0.5 } });
    const std::vector<DrawOp> moved = photoOps(option, photo, { PictureFit::Crop, cut });
    QCOMPARE(moved.size(), centred.size());
    for (size_t i = 0; i < moved.size(); ++i) {
        // Every copy is cut alike; only where the part lies changes.
        QCOMPARE(moved[i].source.size(), centred[i].source.size());
        QCOMPARE(destinationOf(moved[i]), destinationOf(centred[i]));
        QVERIFY(within(moved[i].source, whole));
        QVERIFY(qAbs(moved[i].source.x() - sourceAt.x() * whole.width()) < 1e-6 * whole.width());
        QVERIFY(qAbs(moved[i].source.y() - sourceAt.y() * whole.height()) < 1e-6 * whole.height());
    }
}

void PicturePlacementTest::draggingMovesTheCut_data()
{
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("drag"); // twips on the page
    QTest::addColumn<QPointF>("cut");

    // Passport rectangle 1900 x 2600; a 4000 x 3000 photo scaled by 2600/45000
    // shows 1900 twips of page for 32884.6 twips of photo, out of 60000.
    const double cutAway = 60000 - 45000.0 * 1900 / 2600;
    const double perPage = 45000.0 / 2600;
    QTest::newRow("photo follows the pointer right: the part kept moves left")
        << QSize(4000, 3000) << QPointF(0.5, 0.5) << QPointF(100, 0)
        << QPointF(0.5 - 100 * perPage / cutAway, 0.5);
    QTest::newRow("and left: the part kept moves right")
        << QSize(4000, 3000) << QPointF(0.5, 0.5) << QPointF(-100, 40)
        << QPointF(0.5 + 100 * perPage / cutAway, 0.5);
    QTest::newRow("never past the edge")
        << QSize(4000, 3000) << QPointF(0.2, 0.5) << QPointF(5000, 0) << QPointF(0, 0.5);
    // 1000 x 3000 in 1900 x 2600: cut at top and bottom.
    const double cutAwayY = 45000 - 15000.0 * 2600 / 1900;
    const double perPageY = 15000.0 / 1900;
    QTest::newRow("tall photo moves up and down only")
        << QSize(1000, 3000) << QPointF(0.5, 0.5) << QPointF(300, -50)
        << QPointF(0.5, 0.5 + 50 * perPageY / cutAwayY);
    QTest::newRow("exactly its shape: nothing to move")
        << QSize(1900, 2600) << QPointF(0.5, 0.5) << QPointF(300, 300) << QPointF(0.5, 0.5);
}

void PicturePlacementTest::draggingMovesTheCut()
{
    QFETCH(QSize, natural);
    QFETCH(QPointF, start);
    QFETCH(QPointF, drag);
    QFETCH(QPointF, cut);

    const QSizeF twips(natural.width() * kPixelTwips, natural.height() * kPixelTwips);
    const QPointF result = draggedCut(twips, QRectF(150, 270, 1900, 2600), start, drag);
    QVERIFY2(qAbs(result.x() - cut.x()) < 1e-9 && qAbs(result.y() - cut.y()) < 1e-9,
        qPrintable(QStringLiteral("%1, %2").arg(result.x()).arg(result.y())));
}

void PicturePlacementTest::artworkAndPartsStayAsDrawn()
{
    // The passport logo and everything drawn with an explicit source keep
    // their rectangles whatever the user chose for photos.
    PageDevice dev;
    useJournalledImages(dev, 20);
    dev.setPicturePlacement({ PictureFit::Crop, { 0, 0 } });
    const Picture photo = fixture(QSize(4000, 3000));
    dev.paintWholePicture(photo, 0, 0, 1000, 1000);
    dev.paintPicture(photo, 0, 0, 1000, 1000, 15000, 0, 15000, 15000);
    dev.endDoc();
    const std::vector<DrawOp> ops = opsOfKind(dev, DrawOp::Kind::Picture);
    QCOMPARE(ops.at(0).source, QRectF(0, 0, 60000, 45000));
    QCOMPARE(ops.at(1).source, QRectF(15000, 0, 15000, 15000));

    const std::vector<DrawOp> passport = photoOps(24, photo, { PictureFit::Fit, { 0.5, 0.5 } });
    PageDevice page;
    useJournalledImages(page, 20);
    MainState state;
    state.optie = 24;
    state.picture1 = photo;
    state.fotoGeladen = true;
    state.placement.fit = PictureFit::Crop;
    JobInputs inputs(page, state);
    runJob(inputs, Answers::Given);
    const std::vector<DrawOp> all = opsOfKind(page, DrawOp::Kind::Picture);
    QCOMPARE(int(all.size()), 31);
    QCOMPARE(destinationOf(all.back()), QRectF(12270, 8370, 3900, 2600));
    QCOMPARE(all.back().source, QRectF(0, 0, 4020, 2655));
}

void PicturePlacementTest::keptPixelsCoverTheCroppedPart_data()
{
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("kept");

    QTest::newRow("24 MP landscape keeps its shape") << QSize(6000, 4000) << QSize(4853, 3235);
    QTest::newRow("24 MP portrait keeps its shape") << QSize(4000, 6000) << QSize(3225, 4838);
    QTest::newRow("12 MP: all of it") << QSize(4000, 3000) << QSize(4000, 3000);
    QTest::newRow("tall 1000 x 3000: all of it") << QSize(1000, 3000) << QSize(1000, 3000);
    QTest::newRow("small stays") << QSize(640, 480) << QSize(640, 480);
    QTest::newRow("100 MP") << QSize(12000, 8334) << QSize(4658, 3235);
    // Long panoramas: beyond the memory bound the cut part keeps at least
    // what stretching keeps.
    QTest::newRow("panorama 12000 x 3000") << QSize(12000, 3000) << QSize(12000, 3000);
    QTest::newRow("panorama 40000 x 3000") << QSize(40000, 3000) << QSize(23094, 3000);
}

void PicturePlacementTest::keptPixelsCoverTheCroppedPart()
{
    QFETCH(QSize, natural);
    QFETCH(QSize, kept);

    const PictureLimits limits = slotPictureLimits();
    QVERIFY(limits.forCropping);
    QCOMPARE(keptSizeFor(natural, limits.maxKept, true), kept);
    // Without cutting, each axis keeps what its own longest print needs.
    QCOMPARE(keptSizeFor(natural, limits.maxKept), natural.boundedTo(largestPrintedPixels()));

    // Every rectangle a photo is cut to gets 300 ppi on both axes from the
    // kept pixels, wherever the photo's own pixels reach that far.
    if (qint64(kept.width()) * kept.height() > 40'000'000 - 100'000)
        return; // the memory bound decides, tested above
    const QSizeF twips(natural.width() * kPixelTwips, natural.height() * kPixelTwips);
    for (const QRectF &rect : { QRectF(480, 480, 15480, 10480), QRectF(480, 480, 10605, 15525),
             QRectF(150, 270, 1900, 2600), QRectF(150, 2970, 5900, 8000),
             QRectF(820, 420, 4800, 3000), QRectF(1320, 1800, 9000, 6000) }) {
        const QRectF source =
            placeWholePicture(twips, rect, { PictureFit::Crop, { 0.5, 0.5 } }).source;
        const double keptAcross = source.width() / twips.width() * kept.width();
        const double keptDown = source.height() / twips.height() * kept.height();
        const double naturalAcross = source.width() / kPixelTwips;
        const double naturalDown = source.height() / kPixelTwips;
        const double inchesAcross = rect.width() / 1440;
        const double inchesDown = rect.height() / 1440;
        QVERIFY2(keptAcross / inchesAcross >= std::min(300.0, naturalAcross / inchesAcross) - 0.5,
            qPrintable(QStringLiteral("across %1 ppi").arg(keptAcross / inchesAcross)));
        QVERIFY2(keptDown / inchesDown >= std::min(300.0, naturalDown / inchesDown) - 0.5,
            qPrintable(QStringLiteral("down %1 ppi").arg(keptDown / inchesDown)));
    }
}

void PicturePlacementTest::choiceFile_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<PictureFit>("fit");

    QTest::newRow("crop") << "crop\n" << PictureFit::Crop;
    QTest::newRow("fit, CR LF") << "fit\r\n" << PictureFit::Fit;
    QTest::newRow("stretch") << "stretch\n" << PictureFit::Stretch;
    QTest::newRow("upper case") << "CROP" << PictureFit::Crop;
    QTest::newRow("unknown word") << "squash\n" << PictureFit::Stretch;
    QTest::newRow("empty") << "" << PictureFit::Stretch;
    QTest::newRow("binary") << QString::fromLatin1("\x01\xff crop") << PictureFit::Stretch;
}

void PicturePlacementTest::choiceFile()
{
    QFETCH(QString, content);
    QFETCH(PictureFit, fit);

    const QString dir = makeTempDir(QStringLiteral("choice-") + QTest::currentDataTag());
    const FitSettingFile file(dir);
    QCOMPARE(file.path(), QDir(dir).filePath(QStringLiteral("fotoplaatsing.txt")));
    QCOMPARE(file.load(), PictureFit::Stretch); // no file yet
    QVERIFY(writeBytes(file.path(), content.toLatin1()));
    QCOMPARE(file.load(), fit);

    // What is saved is read back, and nothing else is left in the folder.
    for (PictureFit saved : { PictureFit::Crop, PictureFit::Fit, PictureFit::Stretch }) {
        QVERIFY(file.save(saved));
        QCOMPARE(file.load(), saved);
    }
    QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList { QStringLiteral("fotoplaatsing.txt") });
}

void PicturePlacementTest::choiceFileThatCannotBeWritten()
{
    // The folder's place is taken by a file: nothing can be written there.
    const QString base = makeTempDir(QStringLiteral("blocked"));
    const QString blocker = QDir(base).filePath(QStringLiteral("Vellomat"));
    QVERIFY(writeBytes(blocker, "not a folder"));
    const FitSettingFile file(blocker);
    QVERIFY(!file.save(PictureFit::Crop));
    QCOMPARE(file.load(), PictureFit::Stretch);
    QCOMPARE(readAll(blocker), QStringLiteral("not a folder"));

    // No folder at all keeps nothing and fails nothing.
    const FitSettingFile none { QString() };
    QVERIFY(none.save(PictureFit::Fit));
    QCOMPARE(none.load(), PictureFit::Stretch);
}

void PicturePlacementTest::commandLineFit_data()
{
    QTest::addColumn<QString>("fit");
    QTest::addColumn<int>("exit");

    QTest::newRow("stretch") << "stretch" << int(kExitOk);
    QTest::newRow("crop") << "crop" << int(kExitOk);
    QTest::newRow("fit") << "fit" << int(kExitOk);
    QTest::newRow("unknown") << "squash" << int(kExitUsage);
    QTest::newRow("empty") << "" << int(kExitUsage);
}

void PicturePlacementTest::commandLineFit()
{
    QFETCH(QString, fit);
    QFETCH(int, exit);

    ScriptedPrompts prompts;
    const QString dir = makeTempDir(QStringLiteral("commandline-") + QTest::currentDataTag());
    const QString photo = QDir(dir).filePath(QStringLiteral("foto.jpg"));
    QVERIFY(writeImageFile(photo, photoImage(QSize(400, 300))));
    const QString pdf = QDir(dir).filePath(QStringLiteral("pasfoto.pdf"));
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    const int result = runCommandLine(
        { QStringLiteral("--option"), QStringLiteral("24"), QStringLiteral("--picture"), photo,
            QStringLiteral("--fit"), fit, QStringLiteral("--pdf"), pdf },
        out, err);
    QCOMPARE(result, exit);
    QCOMPARE(QFileInfo::exists(pdf), exit == kExitOk);
    if (exit != kExitOk)
        QVERIFY(errText.contains(QStringLiteral("--fit vraagt stretch, crop of fit.")));
}

void PicturePlacementTest::windowMenuChoosesAndRemembers()
{
    ScriptedPrompts prompts;
    const QString dir = makeTempDir(QStringLiteral("window"));
    const QString ini = QDir(dir).filePath(QStringLiteral("Vellomat.ini"));
    const Picture photo(
        photoImage(QSize(400, 300), 3), QSize(400, 300), false, QStringLiteral("foto"));
    QImage stretched;
    {
        PageDevice dev;
        useJournalledImages(dev);
        Main main(MainOptions { dir, dir, &dev });
        auto *a4 = main.findChild<QLabel *>(QStringLiteral("A4"));
        QStringList checkable;
        for (QAction *action : a4->actions())
            if (action->isCheckable())
                checkable << action->text()
                        + (action->isChecked() ? QStringLiteral(" *") : QString());
        QCOMPARE(checkable,
            (QStringList { QStringLiteral("Uitrekken *"), QStringLiteral("Bijsnijden"),
                QStringLiteral("Passend") }));

        main.findChild<QScrollBar *>(QStringLiteral("KeuzeScroll"))->setValue(24);
        main.loadPicture(photo);
        stretched = a4->pixmap().toImage();
        const QString iniBefore = readAll(ini);

        main.findChild<QAction *>(QStringLiteral("BijsnijdenActie"))->trigger();
        QCOMPARE(main.state().placement.fit, PictureFit::Crop);
        QVERIFY(main.findChild<QAction *>(QStringLiteral("BijsnijdenActie"))->isChecked());
        QVERIFY(!main.findChild<QAction *>(QStringLiteral("UitrekkenActie"))->isChecked());
        // The miniature shows it at once.
        QVERIFY(a4->pixmap().toImage() != stretched);
        QCOMPARE(readAll(QDir(dir).filePath(QStringLiteral("fotoplaatsing.txt"))),
            QStringLiteral("crop\n"));
        // Vellomat.ini keeps its two lines for every version that reads it.
        QCOMPARE(readAll(ini), iniBefore);
        QVERIFY(prompts.messages().empty());
    }
    {
        // The next run starts with the choice; a new picture starts centred.
        PageDevice dev;
        useJournalledImages(dev);
        Main main(MainOptions { dir, dir, &dev });
        QCOMPARE(main.state().placement.fit, PictureFit::Crop);
        QVERIFY(main.findChild<QAction *>(QStringLiteral("BijsnijdenActie"))->isChecked());
        main.state().placement.cut = QPointF(0, 1);
        main.loadPicture(photo);
        QCOMPARE(main.state().placement.cut, QPointF(0.5, 0.5));

        main.findChild<QAction *>(QStringLiteral("UitrekkenActie"))->trigger();
        main.findChild<QScrollBar *>(QStringLiteral("KeuzeScroll"))->setValue(24);
        QCOMPARE(main.findChild<QLabel *>(QStringLiteral("A4"))->pixmap().toImage(), stretched);
        QCOMPARE(readAll(QDir(dir).filePath(QStringLiteral("fotoplaatsing.txt"))),
            QStringLiteral("stretch\n"));
    }
}

void PicturePlacementTest::windowSaysWhichFileFailed()
{
    ScriptedPrompts prompts;
    const QString base = makeTempDir(QStringLiteral("window-blocked"));
    const QString programDir = QDir(base).filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(programDir));
    const QString blocker = QDir(base).filePath(QStringLiteral("config"));
    QVERIFY(writeBytes(blocker, "not a folder"));
    PageDevice dev;
    useJournalledImages(dev);
    Main main(MainOptions { programDir, blocker, &dev });
    prompts.clear();
    main.setPictureFit(PictureFit::Fit);
    // Chosen for this run all the same.
    QCOMPARE(main.state().placement.fit, PictureFit::Fit);
    const auto messages = prompts.messages();
    QCOMPARE(int(messages.size()), 1);
    QCOMPARE(messages.front().icon, PromptIcon::Warning);
    QVERIFY(messages.front().text.contains(
        QDir::toNativeSeparators(QDir(blocker).filePath(QStringLiteral("fotoplaatsing.txt")))));
}

void PicturePlacementTest::previewDragMovesTheCut()
{
    ScriptedPrompts prompts;
    const QString dir = makeTempDir(QStringLiteral("preview-drag"));
    PageDevice dev;
    useJournalledImages(dev);
    Main main(MainOptions { dir, dir, &dev });
    main.findChild<QScrollBar *>(QStringLiteral("KeuzeScroll"))->setValue(24);
    main.loadPicture(fixture(QSize(4000, 3000)));
    main.setPictureFit(PictureFit::Crop);

    // In the preview the user drags the first passport photo to the right:
    // the photo follows, so the part kept moves towards its left edge.
    QImage pageBefore, pageAfter;
    QPointF left;
    prompts.queueDialog([&](QDialog &dialog) {
        auto *page = dialog.findChild<QLabel *>(QStringLiteral("Pagina1"));
        QVERIFY(page);
        pageBefore = page->pixmap().toImage();
        // The first copy lies near the top-left corner of the landscape page.
        const QPoint inPhoto(page->width() * 5 / 100, page->height() * 8 / 100);
        QTest::mousePress(page, Qt::LeftButton, {}, inPhoto);
        QTest::mouseMove(page, inPhoto + QPoint(8, 0));
        QTest::mouseRelease(page, Qt::LeftButton, {}, inPhoto + QPoint(8, 0));
        pageAfter = page->pixmap().toImage();
        auto &preview = static_cast<PrintPreviewWindow &>(dialog);
        const QPointF dragged = preview.cut();
        QVERIFY(dragged.x() < 0.5);
        // From the keyboard: Alt+Left moves the photo left, so the kept part
        // goes right; twice there, once back.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Left, Qt::AltModifier);
        QTest::keyClick(&dialog, Qt::Key_Left, Qt::AltModifier);
        QTest::keyClick(&dialog, Qt::Key_Right, Qt::AltModifier);
        QVERIFY(preview.cut().x() > dragged.x());
        QCOMPARE(preview.cut().y(), 0.5);
        preview.nudgePhotos(QPointF(-0.05, 0));
        preview.nudgePhotos(QPointF(0.05, 0));
        left = preview.cut();
    });
    main.showPrintPreview();
    QVERIFY(!pageBefore.isNull());
    // The cut stays as the preview left it, also when it was closed.
    QCOMPARE(main.state().placement.cut, left);
    QVERIFY(left.x() < 0.5);
    QVERIFY(pageAfter != pageBefore);

    // Printing afterwards uses the moved cut on every copy.
    dev.clearJournal();
    main.OkKnop_Click();
    const std::vector<DrawOp> ops = opsOfKind(dev, DrawOp::Kind::Picture);
    QCOMPARE(int(ops.size()), 31);
    for (int i = 0; i < 30; ++i) {
        QVERIFY(qAbs(ops[i].source.x() - (60000 - ops[i].source.width()) * left.x()) < 1e-6);
        QCOMPARE(ops[i].source, ops[0].source);
    }
}

QTEST_MAIN(PicturePlacementTest)
#include "tst_pictureplacement.moc"
