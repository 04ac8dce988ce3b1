// The ready-made disc label chooser: the ten labels, captions, OK and Exit,
// and option 1 printing the chosen label.
#include "designers/labelform.h"
#include "output/pagedevice.h"
#include "shell/mainwindow.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <set>

using namespace vello;
using namespace vello::test;

namespace {

// Looks up a child widget by object name and left-clicks it; a missing widget fails with the name
// as the message, though QVERIFY2 returns only from this helper, not from the calling test.
void click(QDialog &dialog, const char *name)
{
    QWidget *widget = dialog.findChild<QWidget *>(QString::fromLatin1(name));
    QVERIFY2(widget, name);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// A window with its own settings directory and a journalled page device.
struct Window {
    // Each Window gets a fresh temporary directory, passed to Main for both of its directory
    // options, so tests never share settings.
    Window() : dir(makeTempDir(QStringLiteral("labels")))
    {
        // The device is set up before Main is built, because Main is handed a pointer to it; the
        // 100 matches the 100-per-1440-twip scale used to read the page back.
        useJournalledImages(dev, 100);
        main = std::make_unique<Main>(MainOptions{dir, dir, &dev});
    }
    template <typename T> T *find(const char *name)
    {
        return main->findChild<T *>(QString::fromLatin1(name));
    }
    // LabelKnop, scrolling to the given label (0: not at all), then the button.
    void choose(ScriptedPrompts &prompts, int label, const char *button)
    {
        // The dialog action is queued before the button click so that it is waiting when LabelKnop
        // opens the chooser.
        prompts.queueDialog([label, button](QDialog &dialog) {
            // A label of 0 leaves the scrollbar at its starting value of 1.
            if (label > 0)
                dialog.findChild<QScrollBar *>(QStringLiteral("CDscroll"))->setValue(label);
            click(dialog, button);
        });
        find<QPushButton>("LabelKnop")->click();
    }
    QString dir;
    PageDevice dev;
    // Declared after dev, so it is destroyed before the device it points to.
    std::unique_ptr<Main> main;
};

QString labelName(int n)
{
    // Pads the number to two digits, so 7 gives ":/artwork/cdlabel_07.png".
    return QStringLiteral(":/artwork/cdlabel_%1.png").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

class LabelformTest : public QObject {
    Q_OBJECT

private slots:
    void window();
    void captions_data();
    void captions();
    void labelPictures();
    void okLoadsTheChosenLabel_data();
    void okLoadsTheChosenLabel();
    void exitChangesNothing();
    void keyboard();
    void optionOnePrintsTheChosenLabelTwice();
};

void LabelformTest::window()
{
    Labelform form;
    QCOMPARE(form.windowTitle(), QStringLiteral(" CD-Labels"));
    auto *scroll = form.findChild<QScrollBar *>(QStringLiteral("CDscroll"));
    QCOMPARE(scroll->minimum(), 1);
    QCOMPARE(scroll->maximum(), 10);
    QCOMPARE(scroll->value(), 1);
    QCOMPARE(scroll->geometry(), QRect(156, 18, 17, 131));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Pic"))->geometry(), QRect(14, 20, 127, 127));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label3"))->text(),
             QStringLiteral("Maak door middel van de scrollbalk een keus uit één van de 10 "
                            "CD-labels en druk op de knop Ok."));
}

void LabelformTest::captions_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("caption");
    QTest::newRow("first") << 1 << "1. Audio CD-Rom";
    QTest::newRow("last CD") << 5 << "5. Picture CD-Rom";
    QTest::newRow("movie CD") << 3 << "3. Movie CD-Rom";
    QTest::newRow("first DVD") << 6 << "6. Audio DVD";
    QTest::newRow("tenth") << 10 << "10. Picture DVD";
}

void LabelformTest::captions()
{
    QFETCH(int, value);
    QFETCH(QString, caption);
    Labelform form;
    auto *scroll = form.findChild<QScrollBar *>(QStringLiteral("CDscroll"));
    auto *pic = form.findChild<QLabel *>(QStringLiteral("Pic"));
    auto *info = form.findChild<QLabel *>(QStringLiteral("InfoLabel"));
    // Label 1 is checked as the form opens, because the scrollbar minimum is 1 and there is no
    // lower value to step down from.
    if (value == 1) {
        QCOMPARE(info->text(), caption);  // as the chooser opens
    } else {
        // Setting one below and pressing Down makes the key handler do the last step; for 6, the
        // value is set to 5 and Down moves it to 6.
        scroll->setValue(value - 1);
        QTest::keyClick(scroll, Qt::Key_Down);  // the arrow key moves one label on
        QCOMPARE(scroll->value(), value);
    }
    QCOMPARE(info->text(), caption);
    QVERIFY(info->fontMetrics().horizontalAdvance(caption) <= info->width());  // not clipped
    // The preview shows label picture n, reduced to Pic.
    const QImage shown = pic->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = discLabelPicture(value).image().scaled(
        shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(shown, expected.convertToFormat(QImage::Format_RGB32));
}

void LabelformTest::labelPictures()
{
    // SHA-1 hashes of each image's raw bytes; a repeated hash means two labels share a picture.
    std::set<QByteArray> seen;
    for (int n = 1; n <= 10; ++n) {
        const Picture label = discLabelPicture(n);
        QCOMPARE(label.naturalSize(), QSize(433, 433));
        QCOMPARE(label.sizeText(), QStringLiteral("433 x 433 pixels"));
        const QImage &image = label.image();
        // 300 ppi over the 7060-twip (124.5 mm) label place.
        QVERIFY(image.width() >= 1471 && image.height() >= 1471);
        const int s = image.width();
        // u and v are fractions of the width, used for both axes; on a 1471-pixel image, 0.5 gives
        // pixel 735.
        auto at = [&](double u, double v) { return QColor(image.pixel(int(u * s), int(v * s))); };
        // White outside the circle, in all four corners.
        for (const QPointF corner : {QPointF(0.02, 0.02), QPointF(0.98, 0.02), QPointF(0.02, 0.98),
                                     QPointF(0.98, 0.98), QPointF(0.13, 0.13)})
            QCOMPARE(at(corner.x(), corner.y()), QColor(Qt::white));
        // Inside: a coloured title band on top, the white hub in the middle,
        // the writing boxes beside it.
        QVERIFY(at(0.5, 0.05).saturation() > 60 || at(0.5, 0.05).value() < 160);
        // Just above the centre, where the hub is.
        QCOMPARE(at(0.5, 0.5 - 0.12), QColor(Qt::white));
        QCOMPARE(at(0.19, 0.52), QColor(Qt::white));
        QCOMPARE(at(0.81, 0.52), QColor(Qt::white));
        // Each label its own picture.
        const QByteArray hash = QCryptographicHash::hash(
            QByteArray::fromRawData(reinterpret_cast<const char *>(image.constBits()),
                                    int(image.sizeInBytes())),
            QCryptographicHash::Sha1);
        // insert reports false in second when the hash is already in the set.
        QVERIFY(seen.insert(hash).second);
    }
}

void LabelformTest::okLoadsTheChosenLabel_data()
{
    QTest::addColumn<int>("scrollTo");
    QTest::addColumn<int>("loaded");
    // A scrollTo of 0 presses OK without scrolling, which must load label 1.
    QTest::newRow("OK at once") << 0 << 1;
    QTest::newRow("third") << 3 << 3;
    QTest::newRow("tenth") << 10 << 10;
}

void LabelformTest::okLoadsTheChosenLabel()
{
    QFETCH(int, scrollTo);
    QFETCH(int, loaded);
    ScriptedPrompts prompts;
    Window w;
    // Nothing is loaded before the chooser is used.
    QVERIFY(!w.main->state().fotoGeladen);
    w.choose(prompts, scrollTo, "OkKnop");
    // Loading must not raise any message prompt.
    QVERIFY(prompts.messages().empty());
    const Picture &picture = w.main->state().picture1;
    QCOMPARE(picture.name(), labelName(loaded));
    QCOMPARE(picture.naturalSize(), QSize(433, 433));
    QVERIFY(w.main->state().fotoGeladen);
    QCOMPARE(w.find<QLabel>("Afmeting")->text(), QStringLiteral("433 x 433 pixels"));
    QCOMPARE(w.find<QLabel>("MaatLabel")->text(), QStringLiteral("Diameter 123 mm"));
    QVERIFY(!w.find<QLabel>("Image1")->pixmap().isNull());
}

void LabelformTest::exitChangesNothing()
{
    ScriptedPrompts prompts;
    Window w;
    // The text is captured first so that Exit can be shown to leave it as it was.
    const QString maat = w.find<QLabel>("MaatLabel")->text();
    w.choose(prompts, 4, "ExitKnop");
    QVERIFY(!w.main->state().fotoGeladen);
    QVERIFY(w.main->state().picture1.isNull());
    QCOMPARE(w.find<QLabel>("Afmeting")->text(), QStringLiteral("0 x 0 pixels"));
    QCOMPARE(w.find<QLabel>("MaatLabel")->text(), maat);
}

void LabelformTest::keyboard()
{
    Labelform form;
    auto *scroll = form.findChild<QScrollBar *>(QStringLiteral("CDscroll"));
    // Down moves to label 2, and Return then accepts the dialog with that choice.
    QTest::keyClick(scroll, Qt::Key_Down);
    QTest::keyClick(scroll, Qt::Key_Return);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.chosen(), std::optional<int>(2));

    Labelform escaped;
    QTest::keyClick(&escaped, Qt::Key_Escape);
    // Escape rejects, and chosen() stays empty.
    QCOMPARE(escaped.result(), int(QDialog::Rejected));
    QVERIFY(!escaped.chosen());
}

void LabelformTest::optionOnePrintsTheChosenLabelTwice()
{
    ScriptedPrompts prompts;
    Window w;
    w.choose(prompts, 7, "OkKnop");
    // Option 1 is selected, and the journal is cleared so that only the print's own operations are
    // counted.
    w.find<QScrollBar>("KeuzeScroll")->setValue(1);
    w.dev.clearJournal();
    w.main->OkKnop_Click();
    QVERIFY(prompts.messages().empty());

    const auto pictures = opsOfKind(w.dev, DrawOp::Kind::Picture);
    QCOMPARE(pictures.size(), size_t(2));
    // Both labels share x 2260 and size 7060; their tops are 800 and 8600, 7800 twips apart.
    const QRectF expected[] = {{2260, 800, 7060, 7060}, {2260, 8600, 7060, 7060}};
    for (size_t i = 0; i < 2; ++i) {
        // x2 and y2 land in the width and height slots of this QRectF constructor, so they are
        // compared as sizes.
        QCOMPARE(QRectF(pictures[i].x1, pictures[i].y1, pictures[i].x2, pictures[i].y2), expected[i]);
        QCOMPARE(pictures[i].source, QRectF(0, 0, 6495, 6495));
        QCOMPARE(pictures[i].pictureName, labelName(7));
    }
    // Both labels must be on a single page.
    QCOMPARE(w.dev.pages().size(), size_t(1));

    // On the page (100 dpi): each label's rim, title band and hub where the
    // picture puts them, white beyond the circle.
    const QImage &page = w.dev.pages().front();
    auto at = [&](double twipX, double twipY) {
        // Converts twips to page pixels at 100 per 1440; the label centre x of 2260 + 3530 = 5790
        // twips becomes pixel 402.
        return QColor(page.pixel(int(twipX * 100 / 1440), int(twipY * 100 / 1440)));
    };
    // The band colour is taken from the first label, so the loop can require the second label to
    // match it.
    const QColor band = at(2260 + 3530, 800 + 300);
    for (const double top : {800.0, 8600.0}) {
        QCOMPARE(at(2260 + 3530, top + 300), band);            // the title band
        QVERIFY(band != QColor(Qt::white));
        // 800 twips above the label centre, inside the white hub.
        QCOMPARE(at(2260 + 3530, top + 3530 - 800), QColor(Qt::white));  // the hub
        // 300 twips in from the label corner, outside the disc circle.
        QCOMPARE(at(2260 + 300, top + 300), QColor(Qt::white));          // outside the circle
    }
}

QTEST_MAIN(LabelformTest)
#include "tst_labelform.moc"
