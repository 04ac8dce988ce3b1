// The number jubilee card designer: preview, Show, the card OK composes, and
// what reaches the main window.
#include "designers/cijferkaart.h"
#include "output/drawingsurface.h"
#include "output/pagedevice.h"
#include "pictures/testpicture.h"
#include "shell/mainwindow.h"
#include "support/fixtures.h"
#include "support/scriptedprompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace vello;
using namespace vello::test;

namespace {

// The preview and the card both draw this dark shadow behind each text, offset up and to the left.
const QColor kShadow(40, 40, 40);
// 190 on every channel is the colour bars' starting value, the light grey text colour seen before
// any bar is moved.
const QColor kGrey190(190, 190, 190);
// This text must be identical for Show and OK.
const QString kNotANumber = QStringLiteral("Alleen getallen van 1 t/m 999");

// Keeps only the text operations, in journal order, so the tests can index the shadow and colour
// pairs directly.
std::vector<DrawOp> textOps(const TwipCanvas &canvas)
{
    std::vector<DrawOp> result;
    for (const DrawOp &op : canvas.journal())
        if (op.kind == DrawOp::Kind::Text)
            result.push_back(op);
    return result;
}

// Buttons get click(); any other widget gets a left mouse click at its centre. If no widget has
// the name, the check fails and the helper returns.
void click(QDialog &dialog, const char *name)
{
    QWidget *widget = dialog.findChild<QWidget *>(QString::fromLatin1(name));
    QVERIFY2(widget, name);
    if (auto *button = qobject_cast<QPushButton *>(widget))
        button->click();
    else
        QTest::mouseClick(widget, Qt::LeftButton);
}

// The number is set in the editable combo box's text, not by picking a list item, so values
// outside 1 to 999 can be tried.
void setNumberText(QDialog &dialog, const QString &text)
{
    dialog.findChild<QComboBox *>(QStringLiteral("Cijfer"))->setEditText(text);
}

// The area is clipped to the image, so it may reach past its edges; the match is exact on red,
// green and blue.
bool hasColour(const QImage &image, const QRect &area, const QColor &colour)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (QColor(image.pixel(x, y)) == colour)
                return true;
    return false;
}

// A window with its own settings directory and a journalled page device.
struct Window {
    // dir is declared first, so it is set before dev and main are built; main is made only after
    // the journalled images are on, so it starts with that device.
    Window() : dir(makeTempDir(QStringLiteral("cijfer")))
    {
        useJournalledImages(dev);
        main = std::make_unique<Main>(MainOptions{dir, dir, &dev});
    }
    // Finds a child of the main window by object name, or returns nullptr if there is none.
    template <typename T> T *find(const char *name)
    {
        return main->findChild<T *>(QString::fromLatin1(name));
    }
    // Settings directory and working directory both point at this temporary directory, so the test
    // leaves the user's own settings alone.
    QString dir;
    // dev is declared before main, so it is destroyed after main, and Main never holds a pointer
    // to a destroyed device.
    PageDevice dev;
    std::unique_ptr<Main> main;
};

} // namespace

class CijferKaartTest : public QObject {
    Q_OBJECT

private slots:
    void windowAndInitialValues();
    void initialPreview();
    void previewTextFollowsTheDigits_data();
    void previewTextFollowsTheDigits();
    void cardTextFollowsTheDigits_data();
    void cardTextFollowsTheDigits();
    void borders();
    void okMakesTheCardTheCurrentPicture();
    void notANumber_data();
    void notANumber();
    void exitChangesNothing();
    void keyboard();
    void colourBarsShowTheirValue();
    void colourBarsByKeyboard_data();
    void colourBarsByKeyboard();
    void colourBarsByMouse_data();
    void colourBarsByMouse();
};

void CijferKaartTest::windowAndInitialValues()
{
    CijferKaart designer(testPicture());
    QCOMPARE(designer.windowTitle(), QStringLiteral(" Cijfer Jubileum-kaart"));
    auto *cijfer = designer.findChild<QComboBox *>(QStringLiteral("Cijfer"));
    // The list holds 1 to 999, one item each, and starts at 1.
    QCOMPARE(cijfer->count(), 999);
    QCOMPARE(cijfer->itemText(0), QStringLiteral("1"));
    QCOMPARE(cijfer->itemText(998), QStringLiteral("999"));
    QCOMPARE(cijfer->currentText(), QStringLiteral("1"));
    auto *text1 = designer.findChild<QLineEdit *>(QStringLiteral("Text1"));
    QCOMPARE(text1->text(), QStringLiteral("Jaar"));
    QCOMPARE(text1->maxLength(), 10);
    // All three bars start at 190 of 255, which gives the light grey text colour.
    for (const char *name : {"Rood", "Groen", "Blauw"}) {
        auto *bar = designer.findChild<QScrollBar *>(QString::fromLatin1(name));
        QCOMPARE(bar->value(), 190);
        QCOMPARE(bar->maximum(), 255);
    }
    QVERIFY(!designer.findChild<QCheckBox *>(QStringLiteral("Rand"))->isChecked());
    QCOMPARE(designer.findChild<QPushButton *>(QStringLiteral("GetalKnop"))->text(),
             QStringLiteral("Show"));
    // Pic at (225, 345) in the frame, 2940 x 2070 twips.
    QWidget *pic = designer.findChild<QWidget *>(QStringLiteral("Pic"));
    // At 15 twips a pixel: 225 / 15 = 15, 345 / 15 = 23, 2940 / 15 = 196 and 2070 / 15 = 138.
    QCOMPARE(pic->geometry(), QRect(15, 23, 196, 138));
}

void CijferKaartTest::initialPreview()
{
    CijferKaart designer(testPicture());
    // The preview is already drawn when the designer opens, before Show is pressed.
    const QImage &pic = designer.pic().image();
    // Frame: black outline at 450 twips (pixel 30), white one inside it.
    QCOMPARE(QColor(pic.pixel(30, 60)), QColor(Qt::black));
    QCOMPARE(QColor(pic.pixel(31, 60)), QColor(Qt::white));
    QCOMPARE(QColor(pic.pixel(190, 60)), QColor(Qt::black));
    // The photo inside: the test picture's centre is not the white box.
    QVERIFY(QColor(pic.pixel(110, 90)) != QColor(Qt::white));
    // The number " 1 " and "Jaar" in light grey with dark shadows, top left.
    QVERIFY(hasColour(pic, QRect(0, 0, 40, 45), kGrey190));
    // Both grey and shadow pixels must appear in the number's corner and in the "Jaar" strip, so
    // each text is drawn with its shadow.
    QVERIFY(hasColour(pic, QRect(0, 0, 40, 45), kShadow));
    QVERIFY(hasColour(pic, QRect(32, 0, 60, 25), kGrey190));
    QVERIFY(hasColour(pic, QRect(32, 0, 60, 25), kShadow));
}

void CijferKaartTest::previewTextFollowsTheDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<int>("textX");
    // The x of the second text depends on how many characters the number has: 480 for one, 1050
    // for two, 1410 for three or more.
    QTest::newRow("one digit") << "7" << " 7 " << 480;
    QTest::newRow("two digits") << "25" << " 25 " << 1050;
    QTest::newRow("three digits") << "100" << " 100 " << 1410;
    QTest::newRow("four digits") << "1000" << " 1000 " << 1410;
    // 0 lies outside the list, but Show still draws it like a one-digit number.
    QTest::newRow("zero") << "0" << " 0 " << 480;
    // "-5" gets no leading blank, so the printed text keeps what was typed in front of the number.
    QTest::newRow("negative") << "-5" << "-5 " << 480;
}

void CijferKaartTest::previewTextFollowsTheDigits()
{
    QFETCH(QString, typed);
    QFETCH(QString, printed);
    QFETCH(int, textX);
    ScriptedPrompts prompts;
    CijferKaart designer(testPicture());
    // Red at 255 with green and blue at 190 gives the text colour (255, 190, 190) expected below.
    designer.findChild<QScrollBar *>(QStringLiteral("Rood"))->setValue(255);
    designer.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("Samen"));
    setNumberText(designer, typed);
    designer.pic().setJournalEnabled(true);
    click(designer, "GetalKnop");
    QVERIFY(prompts.messages().empty());

    // The shadow is drawn first and the colour 30 twips right and down, so the colour ends up on
    // top.
    const QColor colour(255, 190, 190);
    const auto ops = textOps(designer.pic());
    QCOMPARE(ops.size(), size_t(4));
    const struct {
        double x, y;
        QColor colour;
        QString text;
        double size;
    } expected[] = {
        {-240, -150, kShadow, printed, 42},
        {-210, -120, colour, printed, 42},
        {double(textX), -30, kShadow, QStringLiteral("Samen"), 20},
        {double(textX + 30), 0, colour, QStringLiteral("Samen"), 20},
    };
    // The order is the number's shadow, the number, the text's shadow, the text; each operation is
    // bold Arial at 42 or 20 points.
    for (size_t i = 0; i < 4; ++i) {
        QCOMPARE(ops[i].x1, expected[i].x);
        QCOMPARE(ops[i].y1, expected[i].y);
        QCOMPARE(ops[i].color, expected[i].colour);
        QCOMPARE(ops[i].text, expected[i].text);
        QCOMPARE(ops[i].fontSize, expected[i].size);
        QVERIFY(ops[i].fontBold);
        QCOMPARE(ops[i].fontName, QStringLiteral("Arial"));
    }
}

void CijferKaartTest::cardTextFollowsTheDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("textX");
    // On the card the text's x is 2700 for one digit, 4680 for two and 6600 for three or more.
    QTest::newRow("one digit") << "1" << 2700;
    QTest::newRow("two digits") << "50" << 4680;
    QTest::newRow("three digits") << "999" << 6600;
    QTest::newRow("four digits") << "2025" << 6600;
    // The leading blank stays in the printed number, but the position is still that of a two-digit
    // number.
    QTest::newRow("blanks as typed") << " 75" << 4680;
}

void CijferKaartTest::cardTextFollowsTheDigits()
{
    QFETCH(QString, typed);
    QFETCH(int, textX);
    ScriptedPrompts prompts;
    CijferKaart designer(testPicture());
    // Blue at 0 with the other two at 190 gives the colour (190, 190, 0).
    designer.findChild<QScrollBar *>(QStringLiteral("Blauw"))->setValue(0);
    setNumberText(designer, typed);
    designer.backPic().setJournalEnabled(true);
    click(designer, "OkKnop");
    QVERIFY(prompts.messages().empty());
    // OK with a valid number accepts the dialog and draws the card on backPic.
    QCOMPARE(designer.result(), int(QDialog::Accepted));

    const std::vector<DrawOp> &ops = designer.backPic().journal();
    QCOMPARE(ops.size(), size_t(6));
    // The photo over the lower right, framed 60 twips outside left and top.
    QCOMPARE(ops[0].kind, DrawOp::Kind::Picture);
    // For picture operations x2 and y2 are read as width and height: the photo is 10200 x 6600
    // twips from (3000, 2100).
    QCOMPARE(QRectF(ops[0].x1, ops[0].y1, ops[0].x2, ops[0].y2), QRectF(3000, 2100, 10200, 6600));
    // The source is the whole test picture, 300 × 15 = 4500 twips on each side.
    QCOMPARE(ops[0].source, QRectF(0, 0, 4500, 4500));
    QCOMPARE(ops[1].kind, DrawOp::Kind::Box);
    // The box is given by two corners: 60 twips outside the photo at left and top, and 45 outside
    // at right (13200 → 13245) and bottom (8700 → 8745).
    QCOMPARE(QRectF(QPointF(ops[1].x1, ops[1].y1), QPointF(ops[1].x2, ops[1].y2)),
             QRectF(QPointF(2940, 2040), QPointF(13245, 8745)));
    QCOMPARE(ops[1].color, QColor(Qt::black));

    // On the card the colour lies 90 twips right and down from the number's shadow and 60 from the
    // text's shadow.
    const QColor colour(190, 190, 0);
    const struct {
        double x, y;
        QColor colour;
        QString text;
        double size;
    } expected[] = {
        {300, -180, kShadow, typed, 180},
        {390, -90, colour, typed, 180},
        {double(textX), 300, kShadow, QStringLiteral("Jaar"), 72},
        {double(textX + 60), 360, colour, QStringLiteral("Jaar"), 72},
    };
    for (size_t i = 0; i < 4; ++i) {
        // The four texts follow the picture and its frame, so they start at index 2.
        const DrawOp &op = ops[i + 2];
        QCOMPARE(op.kind, DrawOp::Kind::Text);
        QCOMPARE(op.x1, expected[i].x);
        QCOMPARE(op.y1, expected[i].y);
        QCOMPARE(op.color, expected[i].colour);
        QCOMPARE(op.text, expected[i].text);
        QCOMPARE(op.fontSize, expected[i].size);
        QVERIFY(op.fontBold);
    }
}

void CijferKaartTest::borders()
{
    ScriptedPrompts prompts;
    // One prompt recorder serves both rounds; each round builds a fresh designer with Rand off or
    // on.
    for (const bool rand : {false, true}) {
        CijferKaart designer(testPicture());
        designer.findChild<QCheckBox *>(QStringLiteral("Rand"))->setChecked(rand);
        click(designer, "GetalKnop");
        // Preview: (0, 0)-(2925, 2055) in RGB(90, 90, 90), pixels 0 and 195.
        const QImage &pic = designer.pic().image();
        // With Rand on, the preview's outer edge is drawn in (90, 90, 90); without it the edge
        // stays white.
        const QColor previewEdge = rand ? QColor(90, 90, 90) : QColor(Qt::white);
        // 2925 / 15 = 195 and 2055 / 15 = 137 are the pixels of the preview's right and bottom
        // edges.
        QCOMPARE(QColor(pic.pixel(195, 100)), previewEdge);
        QCOMPARE(QColor(pic.pixel(100, 137)), previewEdge);

        click(designer, "OkKnop");
        QVERIFY(designer.card().has_value());
        // Card: (0, 0)-(13485, 8985) in light grey, the last screen pixel
        // inside the right and bottom edges (5.4 image pixels each).
        const QImage &card = designer.card()->image();
        // On the card the edge colour is (210, 210, 210), not the preview's (90, 90, 90).
        const QColor cardEdge = rand ? QColor(210, 210, 210) : QColor(Qt::white);
        // The edge must hold at the last pixel and 4 pixels in on the right and bottom, and at x 2
        // on the left.
        for (const QPoint p : {QPoint(card.width() - 1, 1620), QPoint(card.width() - 5, 1620),
                               QPoint(2430, card.height() - 1), QPoint(2430, card.height() - 5),
                               QPoint(2, 1620)})
            QCOMPARE(QColor(card.pixel(p)), cardEdge);
        // 6 pixels in from the right, past the band of about 5.4 image pixels, must be white
        // again, so the edge is no wider than that.
        QCOMPARE(QColor(card.pixel(card.width() - 7, 1620)), QColor(Qt::white));
    }
}

void CijferKaartTest::okMakesTheCardTheCurrentPicture()
{
    ScriptedPrompts prompts;
    Window w;
    // Voorbeeld loads a picture first; the designer is opened only after that, and MaatLabel's
    // text is noted here.
    w.find<QPushButton>("Voorbeeld")->click();
    const QString maat = w.find<QLabel>("MaatLabel")->text();
    // The queued script presses OK as soon as the designer opens.
    prompts.queueDialog([](QDialog &dialog) { click(dialog, "OkKnop"); });
    w.find<QPushButton>("CijferKnop")->click();

    QVERIFY(prompts.messages().empty());
    const Picture &card = w.main->state().picture1;
    // The card's natural size is 900 x 600 screen pixels, 13500 twips wide at 15 twips a pixel.
    QCOMPARE(card.naturalSize(), QSize(900, 600));
    QCOMPARE(card.widthTwips(), 13500);
    QCOMPARE(w.find<QLabel>("Afmeting")->text(), QStringLiteral("900 x 600 pixels"));
    QVERIFY(w.main->state().fotoGeladen);
    // MaatLabel must read as it did before the designer opened, even though the card replaced
    // picture 1.
    QCOMPARE(w.find<QLabel>("MaatLabel")->text(), maat);

    // Pixels for 300 ppi on both axes of the full-page photo places
    // (15480 x 10480 and 10605 x 15525 twips).
    const QImage &pixels = card.image();
    // At 300 ppi, 15480 twips is 15480 / 1440 × 300 = 3225 pixels, and 15525 twips is 3234.4,
    // rounded up to 3235.
    QVERIFY(pixels.width() >= 3225);
    QVERIFY(pixels.height() >= 3235);
    // s is the number of image pixels per screen pixel of the 900-pixel-wide card.
    const double s = pixels.width() / 900.0;
    // A twip position becomes a screen pixel (twips / 15), whose middle (+ 0.5) is then scaled by
    // s into the stored image.
    auto at = [&](double twipX, double twipY) {
        // The middle of the screen pixel the twips fall in.
        return QColor(pixels.pixel(int((int(twipX / 15) + 0.5) * s), int((int(twipY / 15) + 0.5) * s)));
    };
    QCOMPARE(at(2940, 5000), QColor(Qt::black));           // the photo's frame
    QCOMPARE(at(13245, 5000), QColor(Qt::black));
    QCOMPARE(at(1500, 8000), QColor(Qt::white));            // the card's background
    QVERIFY(at(8100, 5400) != QColor(Qt::white));           // the photo
    // The 180-point "1" in light grey with its shadow, sharp: its colour
    // fills solid runs many pixels wide.
    const QRect numberArea(0, 0, int(2700 / 15 * s), int(3000 / 15 * s));
    // The area is the top-left 2700 x 3000 twips (180 x 200 screen pixels, scaled by s), where the
    // 180-point number sits.
    QVERIFY(hasColour(pixels, numberArea, kGrey190));
    QVERIFY(hasColour(pixels, numberArea, kShadow));
    // Every seventh row is scanned for the longest unbroken run of exactly grey 190; resampling or
    // anti-aliasing would break such runs into short pieces.
    int widest = 0;
    for (int y = numberArea.top(); y < numberArea.bottom(); y += 7) {
        int run = 0;
        for (int x = 0; x < numberArea.right(); ++x) {
            run = QColor(pixels.pixel(x, y)) == kGrey190 ? run + 1 : 0;
            widest = std::max(widest, run);
        }
    }
    // A run of more than 40 pixels means the number was drawn at print resolution, not enlarged
    // from the screen-sized preview.
    QVERIFY2(widest > 40, qPrintable(QString::number(widest)));
}

// None of these texts is a whole number, so all of them must be refused.
void CijferKaartTest::notANumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("fraction") << "1.5";
    QTest::newRow("digits then letters") << "12a";
}

// Refusing a number should leave the main window's picture and size label untouched.
void CijferKaartTest::notANumber()
{
    QFETCH(QString, typed);
    ScriptedPrompts prompts;
    Window w;
    w.find<QPushButton>("Voorbeeld")->click();
    const Picture before = w.main->state().picture1;
    bool stayedOpen = false;
    std::vector<DrawOp> previewText;
    // One script runs Show, OK and then Exit in the same dialog; Exit is needed because the
    // refused OK leaves it open.
    prompts.queueDialog([&](QDialog &dialog) {
        // The dialog that opens is the CijferKaart designer, so it can be treated as one to reach
        // its preview.
        auto &designer = static_cast<CijferKaart &>(dialog);
        setNumberText(dialog, typed);
        designer.pic().setJournalEnabled(true);
        click(dialog, "GetalKnop");
        previewText = textOps(designer.pic());
        click(dialog, "OkKnop");
        // It must still be showing and have no Accepted result after the refused OK.
        stayedOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        click(dialog, "ExitKnop");
    });
    w.find<QPushButton>("CijferKnop")->click();

    // Show and OK answer alike, in a plain box; nothing is drawn or made.
    const auto shown = prompts.messages();
    // There are two messages: one from Show and one from OK.
    QCOMPARE(shown.size(), size_t(2));
    for (const auto &message : shown) {
        QCOMPARE(message.title, QStringLiteral(" Vellomat"));
        QCOMPARE(message.text, kNotANumber);
        QCOMPARE(message.icon, PromptIcon::None);
    }
    QVERIFY(previewText.empty());
    QVERIFY(stayedOpen);
    // The image is compared pixel for pixel with the one Voorbeeld loaded.
    QCOMPARE(w.main->state().picture1.image(), before.image());
    // "300 x 300 pixels" is the size of the picture Voorbeeld loaded, unchanged by the designer.
    QCOMPARE(w.find<QLabel>("Afmeting")->text(), QStringLiteral("300 x 300 pixels"));
}

// A number typed before Exit must not reach the main window.
void CijferKaartTest::exitChangesNothing()
{
    ScriptedPrompts prompts;
    Window w;
    w.find<QPushButton>("Voorbeeld")->click();
    prompts.queueDialog([](QDialog &dialog) {
        setNumberText(dialog, QStringLiteral("40"));
        click(dialog, "ExitKnop");
    });
    w.find<QPushButton>("CijferKnop")->click();
    // The picture is still the 300 x 300 one from Voorbeeld, not a 900 x 600 card.
    QCOMPARE(w.main->state().picture1.naturalSize(), QSize(300, 300));
    QCOMPARE(w.find<QLabel>("Afmeting")->text(), QStringLiteral("300 x 300 pixels"));
}

void CijferKaartTest::keyboard()
{
    ScriptedPrompts prompts;
    CijferKaart designer(testPicture());
    auto *cijfer = designer.findChild<QComboBox *>(QStringLiteral("Cijfer"));
    cijfer->setEditText(QStringLiteral("12"));
    QTest::keyClick(cijfer->lineEdit(), Qt::Key_Return);  // where the typing goes
    // Return in the number field acts as OK, so the dialog accepts and the card is made.
    QCOMPARE(designer.result(), int(QDialog::Accepted));
    QCOMPARE(cijfer->count(), 999);  // the typed number is not added to the list
    QVERIFY(designer.card().has_value());

    CijferKaart escaped(testPicture());
    // Escape with nothing typed rejects the dialog, and no card is made.
    QTest::keyClick(&escaped, Qt::Key_Escape);
    QCOMPARE(escaped.result(), int(QDialog::Rejected));
    QVERIFY(!escaped.card().has_value());
}

namespace {

// Finds one colour bar of the designer by object name, or returns nullptr.
QScrollBar *colourBar(QDialog &designer, const QString &name)
{
    return designer.findChild<QScrollBar *>(name);
}

// Rows of the bar's picture that show its thumb in its colour, down its
// middle inside the bar's edge (the groove is dark grey).
QList<int> thumbRows(QScrollBar *bar)
{
    // The bar is rendered as it looks on screen, including the thumb in the bar's colour.
    const QImage image = bar->grab().toImage();
    QList<int> rows;
    // Only the middle column is sampled, and two rows are skipped at each end so the bar's edge is
    // left out; a grey groove has low saturation and is not counted.
    const int x = image.width() / 2;
    for (int y = 2; y < image.height() - 2; ++y)
        if (QColor(image.pixel(x, y)).saturation() > 120)
            rows << y;
    return rows;
}

} // namespace

// The bars are checked while shown, so their size and painting are real.
void CijferKaartTest::colourBarsShowTheirValue()
{
    CijferKaart designer(testPicture());
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    for (const char *name : {"Rood", "Groen", "Blauw"}) {
        QScrollBar *bar = colourBar(designer, QString::fromLatin1(name));
        // 15 x 55 pixels as the window table places them.
        QCOMPARE(bar->size(), QSize(15, 55));
        // The thumb rows are taken at 0 and again at 255 on the same bar.
        bar->setValue(0);
        const QList<int> top = thumbRows(bar);
        bar->setValue(255);
        const QList<int> bottom = thumbRows(bar);
        QVERIFY2(!top.isEmpty() && !bottom.isEmpty(), name);
        // The thumb sits where the value is: at the top for 0, the bottom for 255.
        QVERIFY2(top.first() < 10 && bottom.last() > 44, name);
        // The thumb at 0 must lie wholly above the thumb at 255.
        QVERIFY2(top.last() < bottom.first(), name);
    }
}

void CijferKaartTest::colourBarsByKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value");
    // Arrow keys move one step from 190, 191 down and 189 up.
    QTest::newRow("down") << int(Qt::Key_Down) << 191;
    QTest::newRow("up") << int(Qt::Key_Up) << 189;
    // Page keys move 16 from 190, giving 206 or 174.
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 206;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << 174;
    QTest::newRow("home") << int(Qt::Key_Home) << 0;
    QTest::newRow("end") << int(Qt::Key_End) << 255;
}

// Each bar takes focus from the keyboard and answers the same keys; the data rows give the value
// expected after one press from 190.
void CijferKaartTest::colourBarsByKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, value);
    CijferKaart designer(testPicture());
    for (const char *name : {"Rood", "Groen", "Blauw"}) {
        QScrollBar *bar = colourBar(designer, QString::fromLatin1(name));
        // StrongFocus lets the bar be reached with Tab as well as by clicking.
        QCOMPARE(bar->focusPolicy(), Qt::StrongFocus);
        QTest::keyClick(bar, Qt::Key(key));
        QCOMPARE(bar->value(), value);
    }
}

void CijferKaartTest::colourBarsByMouse_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("larger");
    // At 128 the thumb is near the middle of the 55-pixel bar, so y 5 lies in the groove above it
    // and y 50 in the groove below.
    QTest::newRow("groove above the thumb") << 5 << false;
    QTest::newRow("groove below the thumb") << 50 << true;
}

// Each click in the groove must move the value further towards the click, three times in a row.
void CijferKaartTest::colourBarsByMouse()
{
    QFETCH(int, y);
    QFETCH(bool, larger);
    CijferKaart designer(testPicture());
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    QScrollBar *bar = colourBar(designer, QStringLiteral("Groen"));
    bar->setValue(128);
    // Clicks in the groove move the value towards the click, each one.
    int before = bar->value();
    // Each click is compared with the value after the previous click, not with 128.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(7, y));
        QVERIFY(larger ? bar->value() > before : bar->value() < before);
        before = bar->value();
    }
    // The thumb can be dragged.
    bar->setValue(128);
    // The middle of the thumb is found from its painted rows, so the press lands on the thumb and
    // not in the groove.
    const QList<int> thumb = thumbRows(bar);
    QVERIFY(!thumb.isEmpty());
    // x 7 is the middle of the 15-pixel-wide bar.
    const QPoint grip(7, (thumb.first() + thumb.last()) / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    // 12 pixels is about a third of the groove that remains after the thumb, which is why the
    // value must change by more than 30.
    QTest::mouseMove(bar, grip + QPoint(0, larger ? 12 : -12));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(0, larger ? 12 : -12));
    // The value must move in the direction of the drag, by more than 30 steps from 128.
    QVERIFY(larger ? bar->value() > 128 + 30 : bar->value() < 128 - 30);
}

QTEST_MAIN(CijferKaartTest)
#include "tst_cijferkaart.moc"
