/*
 * Builds the seal dialog, in which two horizontal scroll bars each pick a grey level from 0 to 255
 * and two line edits hold the title and value texts. Each bar repaints a swatch label that lies
 * behind it as its value changes. OK copies both texts and both levels into the caller's
 * SealSettings and sets the caller's flag before accepting; Cancel clears the flag and rejects.
 * The constructor clears the flag first, so any other way of closing leaves it false. The fields
 * start from a default-constructed SealSettings, not from the settings passed in.
 */
#include "designers/zegelform.h"

#include "layouts/labels/sealsheet.h"
#include "output/prompts.h"
#include "widgets/focusmark.h"
#include "widgets/widgetplacement.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace vello {
namespace {

const QColor kFieldGrey(224, 224, 224);

// Equal red, green and blue, so a scroll value maps straight onto a grey swatch.
QColor grey(int level)
{
    return QColor(level, level, level);
}

// Both bars share left edge, size and range and differ only in their top; each starts at 255.
QScrollBar *greyScroll(QWidget *parent, const char *name, int top, const char *accessibleName)
{
    auto *scroll = place(
        new QScrollBar(Qt::Horizontal, parent), QString::fromLatin1(name), 240, top, 1215, 225);
    scroll->setRange(0, 255);
    scroll->setValue(255);
    // Right moves the thumb right (Qt's scroll bars run their keys the other way).
    scroll->setInvertedControls(false);
    scroll->setFocusPolicy(Qt::StrongFocus);
    scroll->setAccessibleName(QString::fromUtf8(accessibleName));
    showFocusMark(scroll);
    return scroll;
}

// The length limit is set before the text, so an initial text longer than the limit is cut to it.
QLineEdit *textBox(QWidget *parent, const char *name, int top, int width, const QString &text,
    int maxLength, const char *tip, const char *accessibleName)
{
    auto *box = place(new QLineEdit(parent), QString::fromLatin1(name), 210, top, width, 285);
    box->setMaxLength(maxLength);
    box->setText(text);
    box->setToolTip(QString::fromLatin1(tip));
    box->setAccessibleName(QString::fromUtf8(accessibleName));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, kFieldGrey);
    box->setPalette(palette);
    return box;
}

QLabel *caption(QWidget *parent, const char *name, const char *text, int left, int top, int width)
{
    return place(new QLabel(QString::fromUtf8(text), parent), QString::fromLatin1(name), left, top,
        width, 195);
}

} // namespace

// Both references are held for the dialog's lifetime, so the caller's settings and flag must
// outlive it.
Zegelform::Zegelform(SealSettings &settings, bool &zegelsAkkoord, QWidget *parent)
    : QDialog(parent)
    , settings_(settings)
    , zegelsAkkoord_(zegelsAkkoord)
{
    setObjectName(QStringLiteral("Zegelform"));
    setWindowTitle(QStringLiteral(" Sluitzegels"));
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPixelSize(10);
    setFont(dialogFont);
    keepOuterSize(this, 4080, 2475);
    // Cleared here so that closing by Escape or the window's close button, which never reach
    // CancelKnop_Click, still reports no confirmation.
    zegelsAkkoord_ = false;

    auto *Frame1 = place(new QGroupBox(this), QStringLiteral("Frame1"), 60, -30, 3840, 2040);
    // Swatches and texts take their starting values from these defaults on every showing.
    const SealSettings initial;

    // The swatches show around their scroll bars, which lie on top of them.
    Label2 = place(new QLabel(Frame1), QStringLiteral("Label2"), 210, 270, 1515, 285);
    setBackground(Label2, grey(initial.titelGrijs));
    TitelScroll = greyScroll(Frame1, "TitelScroll", 300, "Kleur titel");
    caption(Frame1, "Label4", "Kleur titel linksboven", 1800, 330, 1455);

    Label3 = place(new QLabel(Frame1), QStringLiteral("Label3"), 210, 600, 1515, 285);
    setBackground(Label3, grey(initial.waardeGrijs));
    WaardeScroll = greyScroll(Frame1, "WaardeScroll", 630, "Kleur waarde");
    caption(Frame1, "Label5", "Kleur waarde linksonder", 1800, 660, 1695);

    TitelText =
        textBox(Frame1, "TitelText", 1170, 1515, initial.titel, 20, " Max. lengte is 20 tekens ",
        "Titel");
    caption(Frame1, "Label9", "Titel", 1800, 1230, 300);
    WaardeText =
        textBox(Frame1, "WaardeText", 1590, 795, initial.waarde, 8, " Max lengte is 8 tekens ",
        "Waarde");
    caption(Frame1, "Label6", "Waarde", 1080, 1650, 570);

    // A black backdrop behind the two buttons.
    auto *Label1 = place(new QLabel(Frame1), QStringLiteral("Label1"), 2370, 1500, 1305, 435);
    setBackground(Label1, Qt::black);
    CancelKnop = place(new QPushButton(QStringLiteral("Cancel"), Frame1),
        QStringLiteral("CancelKnop"), 2400, 1530, 705, 375);
    OkKnop = place(new QPushButton(QStringLiteral("Ok"), Frame1), QStringLiteral("OkKnop"), 3120,
        1530, 525, 375);
    // Enter in either text box triggers OK.
    OkKnop->setDefault(true);
    // The default button is outlined as a focused one is; the mark tells them apart.
    showFocusMark(OkKnop);
    showFocusMark(CancelKnop);

    // Connected only after every widget exists and holds its starting value.
    connect(TitelScroll, &QScrollBar::valueChanged, this, &Zegelform::TitelScroll_Change);
    connect(WaardeScroll, &QScrollBar::valueChanged, this, &Zegelform::WaardeScroll_Change);
    connect(OkKnop, &QPushButton::clicked, this, &Zegelform::OkKnop_Click);
    connect(CancelKnop, &QPushButton::clicked, this, &Zegelform::CancelKnop_Click);

    // Reading order: the two colours, the two texts, then the buttons.
    setTabOrder(TitelScroll, WaardeScroll);
    setTabOrder(WaardeScroll, TitelText);
    setTabOrder(TitelText, WaardeText);
    setTabOrder(WaardeText, CancelKnop);
    setTabOrder(CancelKnop, OkKnop);
    // Focus starts in the title box, not at the head of the tab order.
    TitelText->setFocus();
}

void Zegelform::TitelScroll_Change()
{
    setBackground(Label2, grey(TitelScroll->value()));
}

void Zegelform::WaardeScroll_Change()
{
    setBackground(Label3, grey(WaardeScroll->value()));
}

void Zegelform::OkKnop_Click()
{
    // The caller's settings change only here, all four together; Cancel leaves them as they were.
    settings_.titel = TitelText->text();
    settings_.waarde = WaardeText->text();
    settings_.titelGrijs = TitelScroll->value();
    settings_.waardeGrijs = WaardeScroll->value();
    zegelsAkkoord_ = true;
    accept();
}

void Zegelform::CancelKnop_Click()
{
    zegelsAkkoord_ = false;
    reject();
}

void showZegelform(SealSettings &settings, bool &zegelsAkkoord, QWidget *parent)
{
    Zegelform form(settings, zegelsAkkoord, parent);
    prompts().runDialog(form);
}

} // namespace vello
