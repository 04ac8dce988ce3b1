/*
 * Builds the disc label chooser and supplies the ten label pictures with their captions. The
 * constructor turns every label into a preview pixmap once. Moving the scroll bar swaps the
 * preview and the caption through CDscroll_Change. OK stores the bar's value in chosen_ before
 * accepting, and showLabelform returns that value. discLabelPicture and discKindName both number
 * the labels from 1 to 10.
 */
#include "designers/labelform.h"

#include "output/helpers.h"
#include "output/prompts.h"
#include "widgets/focusmark.h"
#include "widgets/imagebutton.h"
#include "widgets/widgetplacement.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>

namespace vello {
namespace {

// Entry n - 1 is the caption of label n.
const char *const kDiscKinds[kDiscLabelCount] = {
    "Audio CD-Rom", "Data CD-Rom", "Movie CD-Rom", "Mp3 CD-Rom", "Picture CD-Rom",
    "Audio DVD",    "Data DVD",    "Movie DVD",    "Mp3 DVD",    "Picture DVD",
};

const QColor kDarkGrey(64, 64, 64);

QLabel *panel(QWidget *parent, const char *name, int left, int top, int width, int height,
              const QColor &color)
{
    auto *label = place(new QLabel(parent), QString::fromLatin1(name), left, top, width, height);
    setBackground(label, color);
    return label;
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

QString discKindName(int n)
{
    // Outside 1 to 10 the caption is empty, e.g. for 0 or 11; label 5 gives "Picture CD-Rom".
    if (n < 1 || n > kDiscLabelCount)
        return {};
    return QString::fromUtf8(kDiscKinds[n - 1]);
}

Picture discLabelPicture(int n)
{
    // Zero-padded to two digits: label 3 reads ":/artwork/cdlabel_03.png" and label 10 reads
    // ":/artwork/cdlabel_10.png".
    const QString path = QStringLiteral(":/artwork/cdlabel_%1.png").arg(n, 2, 10, QLatin1Char('0'));
    return Picture(QImage(path), kDiscLabelNaturalSize, false, path);
}

Labelform::Labelform(QWidget *parent) : DesignerDialog(parent)
{
    setObjectName(QStringLiteral("Labelform"));
    setWindowTitle(QStringLiteral(" CD-Labels"));
    keepOuterSize(this, 4770, 2820);

    auto *Frame1 = place(new QGroupBox(this), QStringLiteral("Frame1"), 60, -30, 4545, 2415);
    panel(Frame1, "Label1", 150, 240, 2025, 2025, Qt::white);
    Pic = place(new QLabel(Frame1), QStringLiteral("Pic"), 210, 300, 1905, 1905);
    Pic->setScaledContents(true);
    Pic->setAccessibleName(QStringLiteral("Gekozen CD-label"));
    panel(Frame1, "Label2", 2310, 240, 315, 2025, Qt::black);
    CDscroll = place(new QScrollBar(Qt::Vertical, Frame1), QStringLiteral("CDscroll"), 2340, 270,
                     255, 1965);
    // Range 1 to 10 with a step of 1, so the value is always a label number and previews_[value -
    // 1] stays within the array.
    CDscroll->setRange(1, kDiscLabelCount);
    CDscroll->setPageStep(1);
    CDscroll->setValue(1);
    CDscroll->setFocusPolicy(Qt::StrongFocus);
    CDscroll->setAccessibleName(QStringLiteral("CD-label"));
    showFocusMark(CDscroll);

    auto *Label3 = place(new QLabel(QStringLiteral("Maak door middel van de scrollbalk een keus uit "
                                                   "één van de 10 CD-labels en druk op de knop Ok."),
                                    Frame1),
                         QStringLiteral("Label3"), 2790, 240, 1635, 1065);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(10);
    Label3->setFont(small);
    setTextColor(Label3, kDarkGrey);

    // As wide as the instruction above it: at 1410 twips the longer disc kinds
    // ("5. Picture CD-Rom") lost their last letters.
    InfoLabel = place(new QLabel(Frame1), QStringLiteral("InfoLabel"), 2790, 1380, 1635, 225);
    QFont info(QStringLiteral("Arial"));
    info.setPointSize(9);
    info.setBold(true);
    InfoLabel->setFont(info);
    setTextColor(InfoLabel, kDarkGrey);

    // 40 x 30 pixel image buttons.
    OkKnop = place(new ImageButton(QStringLiteral("OkKnop"), Frame1), QStringLiteral("OkKnop"), 2820,
                   1800, 600, 450);
    OkKnop->setPixmap(QPixmap(QStringLiteral(":/artwork/button_ok.png")));
    OkKnop->setAccessibleName(QStringLiteral("OK"));
    ExitKnop = place(new ImageButton(QStringLiteral("ExitKnop"), Frame1), QStringLiteral("ExitKnop"),
                     3750, 1800, 600, 450);
    ExitKnop->setPixmap(QPixmap(QStringLiteral(":/artwork/button_exit.png")));
    ExitKnop->setAccessibleName(QStringLiteral("Exit"));

    // The preview shows the labels reduced once, not the print pixels each time.
    const QSize previewPixels = Pic->size() * devicePixelRatioF();
    for (int n = 1; n <= kDiscLabelCount; ++n)
        previews_[size_t(n - 1)] = QPixmap::fromImage(discLabelPicture(n).image().scaled(
            previewPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    connect(CDscroll, &QScrollBar::valueChanged, this, &Labelform::CDscroll_Change);
    connect(OkKnop, &ImageButton::clicked, this, &Labelform::OkKnop_Click);
    connect(ExitKnop, &ImageButton::clicked, this, &Labelform::ExitKnop_Click);
    setTabOrder(CDscroll, OkKnop);
    setTabOrder(OkKnop, ExitKnop);
    // setValue(1) ran before the connect, so it raised no signal; this direct call shows the first
    // label and caption.
    CDscroll_Change(1);
    CDscroll->setFocus();
}

void Labelform::CDscroll_Change(int value)
{
    // value comes from CDscroll, whose range keeps it between 1 and 10.
    Pic->setPixmap(previews_[size_t(value - 1)]);
    InfoLabel->setText(QString::number(value) + QStringLiteral(". ") + discKindName(value));
}

void Labelform::OkKnop_Click()
{
    // A second click during the pauses would close the chooser twice.
    if (busy_)
        return;
    busy_ = true;
    pressAnimation(OkKnop);
    Pauze(0.1);
    // Read before accept, so chosen() holds the label once showLabelform sees Accepted.
    chosen_ = CDscroll->value();
    accept();
}

std::optional<int> showLabelform(QWidget *parent)
{
    Labelform form(parent);
    if (prompts().runDialog(form) != QDialog::Accepted)
        return std::nullopt;
    return form.chosen();
}

} // namespace vello
