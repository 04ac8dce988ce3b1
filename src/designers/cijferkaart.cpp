/*
 * Builds the number-card designer and draws the jubilee card. The constructor lays out a preview,
 * a number box filled with 1 to 999, a text field, three colour bars, a border box and the Show,
 * OK and Exit buttons, then draws a first preview. Show clears the preview and redraws it from the
 * controls through TekenCijfer. OK checks the number, has composeCard draw the full card on
 * BackPic from the same controls, keeps the result in card_ and accepts; showCijferKaart then
 * returns that card. Preview and card both go through printWithShadow and textColumn, so they
 * place the text by the same digit-count rule.
 */
#include "designers/cijferkaart.h"

#include "output/drawingsurface.h"
#include "output/helpers.h"
#include "output/prompts.h"
#include "widgets/imagebutton.h"
#include "widgets/narrowscrollbar.h"
#include "widgets/surfaceview.h"
#include "widgets/widgetplacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace vello {
namespace {

// Shared drawing and widget colours; kShadow is what printWithShadow paints under each number and
// text.
const QColor kShadow(40, 40, 40);
const QColor kFieldBlue(192, 192, 255);
const QColor kDarkGrey(64, 64, 64);
const QColor kPanelGrey(224, 224, 224);
const QColor kPreviewBorder(90, 90, 90);
const QColor kCardBorder(210, 210, 210);
const QString kArial = QStringLiteral("Arial");
// Start value of every colour bar, so the first chosen colour is grey (190, 190, 190).
const int kInitialColour = 190;
// The text field's limit, matching its tooltip.
const int kMaxTextLength = 10;

// The x of the text's shadow beside a number of one, two, or three and more digits.
int textColumn(int number, int one, int two, int three)
{
    // Chooses by digit count: 7 gives one, 42 gives two, 100 or 999 gives three; 0 and negative
    // numbers fall to one.
    return number > 99 ? three : number > 9 ? two : one;
}

// A shadow in dark grey, then the item in colour 'offset' twips right of and below it.
void printWithShadow(TwipCanvas &canvas, const PrintItem &item, double x, double y, double offset,
                     const QColor &colour)
{
    // The shadow goes down first so that the coloured copy, drawn after it, covers it where they
    // overlap; the fore colour is left at 'colour' afterwards.
    canvas.setForeColor(kShadow);
    canvas.setCurrent(x, y);
    canvas.print(item);
    canvas.setForeColor(colour);
    canvas.setCurrent(x + offset, y + offset);
    canvas.print(item);
}

// A label with a background colour, used as the backing behind the preview, the colour bars and
// the Show button.
QLabel *panel(QWidget *parent, const char *name, int left, int top, int width, int height,
              const QColor &color)
{
    auto *label = place(new QLabel(parent), QString::fromLatin1(name), left, top, width, height);
    setBackground(label, color);
    return label;
}

// The bold dark-grey digit that numbers a step in the right-hand column.
void stepNumber(QWidget *parent, const char *name, const char *digit, int left, int top)
{
    auto *label = place(new QLabel(QString::fromLatin1(digit), parent), QString::fromLatin1(name),
                        left, top, 255, 285);
    QFont font(kArial);
    font.setPointSize(12);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kDarkGrey);
    label->setPalette(palette);
}

// Gives an editable field the light-blue base colour that the number box and the text field share.
void setFieldColour(QWidget *field)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, kFieldBlue);
    field->setPalette(palette);
}

// A colour bar of 15 x 55 pixels: its thumb in its own colour, at the value.
QScrollBar *colourBar(QWidget *parent, const char *name, int left, const QColor &thumb,
                      const char *accessibleName)
{
    auto *bar = place(new QScrollBar(Qt::Vertical, parent), QString::fromLatin1(name), left, 1110,
                      225, 825);
    // Range 0 to 255 makes the value one colour channel; a page step moves it by 16.
    bar->setRange(0, 255);
    bar->setValue(kInitialColour);
    bar->setPageStep(16);
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setAccessibleName(QString::fromUtf8(accessibleName));
    makeNarrowScrollBar(bar, thumb);
    return bar;
}

} // namespace

// Trims, then parses in base 10: " 25 " gives 25, while "2a" or empty text gives nothing.
std::optional<int> cardNumber(const QString &text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

void composeCard(DrawingSurface &backPic, const Picture &photo, const CardSettings &card)
{
    // Clearing first keeps an earlier card on the same surface from showing through; the black box
    // comes after the photo so that it frames it.
    backPic.cls();
    backPic.paintWholePicture(photo, 3000, 2100, 10200, 6600);
    backPic.box(2940, 2040, 13245, 8745, Qt::black);

    backPic.setFont(kArial, 180, true);
    // The shadow sits at (300, -180) and the coloured number at (390, -90).
    printWithShadow(backPic, card.cijfer, 300, -180, 90, card.kleur);
    backPic.setFontSize(72);
    // The column follows getal, not the typed text: "007" prints three characters but takes the
    // one-digit column, 2700.
    printWithShadow(backPic, card.tekst, textColumn(card.getal, 2700, 4680, 6600), 300, 60,
                    card.kleur);

    // Drawn last so the border lies over everything else.
    if (card.rand)
        backPic.box(0, 0, 13485, 8985, kCardBorder);
}

// BackPic is the off-screen card at its natural size and scale; in this file only OK draws on it.
CijferKaart::CijferKaart(const Picture &current, QWidget *parent)
    : DesignerDialog(parent),
      current_(current),
      BackPic(std::make_unique<DrawingSurface>(kCardNaturalSize, Qt::white, kCardScale))
{
    setObjectName(QStringLiteral("CijferKaart"));
    setWindowTitle(QStringLiteral(" Cijfer Jubileum-kaart"));
    keepOuterSize(this, 5130, 3675);
    BackPic->setFontName(kArial);

    auto *Frame1 = place(new QGroupBox(this), QStringLiteral("Frame1"), 60, -30, 4935, 3285);
    panel(Frame1, "Label1", 150, 270, 3075, 2205, kPanelGrey);
    Pic = place(new SurfaceView(QStringLiteral("Pic"), QSize(px(2940), px(2070)), Qt::white, Frame1),
                QStringLiteral("Pic"), 225, 345, 2940, 2070);
    Pic->surface().setFontName(kArial);
    Pic->setAccessibleName(QStringLiteral("Voorbeeld van de kaart"));

    // Editable with NoInsert, so a typed number is read through currentText without being added to
    // the 999 items.
    Cijfer = place(new QComboBox(Frame1), QStringLiteral("Cijfer"), 3480, 270, 750, 315);
    Cijfer->setEditable(true);
    Cijfer->setInsertPolicy(QComboBox::NoInsert);
    setFieldColour(Cijfer);
    Cijfer->setAccessibleName(QStringLiteral("Getal"));
    stepNumber(Frame1, "Label2", "1", 4350, 270);

    // Starts with "Jaar", the same text that the constructor's first preview draws.
    Text1 = place(new QLineEdit(QStringLiteral("Jaar"), Frame1), QStringLiteral("Text1"), 3480, 690,
                  750, 315);
    Text1->setMaxLength(kMaxTextLength);
    Text1->setToolTip(QStringLiteral(" Maximaal 10 tekens "));
    Text1->setAccessibleName(QStringLiteral("Tekst"));
    setFieldColour(Text1);
    stepNumber(Frame1, "Label6", "2", 4350, 690);

    panel(Frame1, "Label5", 3480, 1080, 765, 885, Qt::black);
    Rood = colourBar(Frame1, "Rood", 3510, QColor(230, 40, 40), "Rood");
    Groen = colourBar(Frame1, "Groen", 3750, QColor(40, 200, 40), "Groen");
    Blauw = colourBar(Frame1, "Blauw", 3990, QColor(60, 90, 255), "Blauw");
    stepNumber(Frame1, "Label7", "3", 4350, 1080);

    Rand = place(new QCheckBox(Frame1), QStringLiteral("Rand"), 4320, 1710, 255, 255);
    Rand->setToolTip(QStringLiteral(" Border "));
    Rand->setAccessibleName(QStringLiteral("Rand"));

    panel(Frame1, "Label4", 3480, 2100, 780, 405, Qt::black);
    GetalKnop = place(new QPushButton(QStringLiteral("Show"), Frame1), QStringLiteral("GetalKnop"),
                      3510, 2130, 720, 345);
    // Keeps Show from becoming the dialog's default button when it takes focus.
    GetalKnop->setAutoDefault(false);
    stepNumber(Frame1, "Label8", "4", 4320, 2160);

    auto *Label3 = place(new QLabel(QStringLiteral("Kies een getal van 1 t/m 999, typ een tekst in, "
                                                   "kies d.m.v. de drie scrollbalken een kleur druk "
                                                   "op de knop Show en als laatste op Ok"),
                                    Frame1),
                         QStringLiteral("Label3"), 150, 2550, 3135, 615);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small(kArial);
    small.setPixelSize(10);
    Label3->setFont(small);
    QPalette palette = Label3->palette();
    palette.setColor(QPalette::WindowText, kDarkGrey);
    Label3->setPalette(palette);

    // 40 x 30 pixel image buttons.
    OkKnop = place(new ImageButton(QStringLiteral("OkKnop"), Frame1), QStringLiteral("OkKnop"), 3480,
                   2670, 600, 450);
    OkKnop->setPixmap(QPixmap(QStringLiteral(":/artwork/button_ok.png")));
    OkKnop->setAccessibleName(QStringLiteral("OK"));
    ExitKnop = place(new ImageButton(QStringLiteral("ExitKnop"), Frame1), QStringLiteral("ExitKnop"),
                     4170, 2670, 600, 450);
    ExitKnop->setPixmap(QPixmap(QStringLiteral(":/artwork/button_exit.png")));
    ExitKnop->setAccessibleName(QStringLiteral("Exit"));

    connect(GetalKnop, &QPushButton::clicked, this, &CijferKaart::GetalKnop_Click);
    connect(OkKnop, &ImageButton::clicked, this, &CijferKaart::OkKnop_Click);
    connect(ExitKnop, &ImageButton::clicked, this, &CijferKaart::ExitKnop_Click);

    // Reading order: the four steps down the right-hand column, then the buttons.
    const QList<QWidget *> order{Cijfer, Text1, Rood, Groen, Blauw, Rand, GetalKnop, OkKnop, ExitKnop};
    // Links each neighbouring pair, so the nine widgets need eight calls.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The frame goes down before the first number so that the number lies on top of the photo.
    drawPreviewFrame();
    QStringList numbers;
    numbers.reserve(999);
    for (int n = 1; n <= 999; ++n)
        numbers << QString::number(n);
    Cijfer->addItems(numbers);
    // Selects "1", the number that the first preview draws with the field's "Jaar".
    Cijfer->setCurrentIndex(0);
    TekenCijfer(1, QStringLiteral("Jaar"));
    Cijfer->setFocus();
}

CijferKaart::~CijferKaart() = default;

DrawingSurface &CijferKaart::pic()
{
    return Pic->surface();
}

QColor CijferKaart::chosenColour() const
{
    // Each bar gives one channel, 0 to 255.
    return QColor(Rood->value(), Groen->value(), Blauw->value());
}

void CijferKaart::drawPreviewFrame()
{
    DrawingSurface &pic = Pic->surface();
    // The current picture, then a black outline with a white one 15 units inside it.
    pic.paintWholePicture(current_, 450, 450, 2415, 1545);
    pic.box(450, 450, 2850, 1980, Qt::black);
    pic.box(465, 465, 2835, 1965, Qt::white);
}

void CijferKaart::TekenCijfer(int number, const QString &text)
{
    // Draws over whatever the preview holds; callers clear it and redraw the frame first, and the
    // constructor starts from the fresh white surface.
    DrawingSurface &pic = Pic->surface();
    const QColor colour = chosenColour();
    pic.setFontSize(42);
    pic.setFontBold(true);
    // Number at 42 points, its colour 30 right of and below the shadow at (-240, -150); the
    // 20-point text uses the same digit-count columns, e.g. 480 for a one-digit number.
    printWithShadow(pic, number, -240, -150, 30, colour);
    pic.setFontSize(20);
    printWithShadow(pic, text, textColumn(number, 480, 1050, 1410), -30, 30, colour);
}

void CijferKaart::GetalKnop_Click()
{
    DrawingSurface &pic = Pic->surface();
    // Clearing first keeps an earlier number from showing under the new one; the border goes down
    // before the number, so the number covers it where they meet.
    pic.cls();
    drawPreviewFrame();
    if (Rand->isChecked())
        pic.box(0, 0, 2925, 2055, kPreviewBorder);
    const std::optional<int> number = cardNumber(Cijfer->currentText());
    // When the text is not a number, the preview keeps only its frame and border and the dialog
    // stays open.
    if (!number) {
        prompts().message(QStringLiteral(" Vellomat"), QStringLiteral("Alleen getallen van 1 t/m 999"),
                          PromptIcon::None);
        return;
    }
    TekenCijfer(*number, Text1->text());
}

void CijferKaart::OkKnop_Click()
{
    // A second click during the pauses would compose and close twice.
    if (busy_)
        return;
    busy_ = true;
    pressAnimation(OkKnop);
    const QString cijfer = Cijfer->currentText();
    const std::optional<int> number = cardNumber(cijfer);
    if (!number) {
        // The card's text column needs the number's value; without one the
        // designer stays open with everything as it was.
        prompts().message(QStringLiteral(" Vellomat"), QStringLiteral("Alleen getallen van 1 t/m 999"),
                          PromptIcon::None);
        // Released so that OK can be pressed again after the message.
        busy_ = false;
        return;
    }
    // The wait cursor covers composing and the pause; it is restored before accept, so the
    // override is balanced even though the dialog closes.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // cijfer keeps the typed text for printing, while the parsed number only chooses the text
    // column.
    composeCard(*BackPic, current_, {cijfer, *number, Text1->text(), chosenColour(), Rand->isChecked()});
    Pauze(0.2);
    // card_ is filled before accept, so showCijferKaart finds it once runDialog returns Accepted.
    card_ = BackPic->toPicture();
    QApplication::restoreOverrideCursor();
    accept();
}

bool CijferKaart::enterPressesOk() const
{
    // False while Show has focus, so DesignerDialog hands Enter to the normal dialog handling
    // instead of clicking OK.
    return focusWidget() != GetalKnop;
}

std::optional<Picture> showCijferKaart(const Picture &current, QWidget *parent)
{
    CijferKaart designer(current, parent);
    if (prompts().runDialog(designer) != QDialog::Accepted)
        return std::nullopt;
    return designer.card();
}

} // namespace vello
