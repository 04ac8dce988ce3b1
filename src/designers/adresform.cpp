/*
 * Implements the address entry dialog: five length-limited text fields with live character
 * counters, image OK and Exit buttons, and optionally a row for reading addresses from a file by
 * button or by drag-and-drop. The constructor lays out fixed twip geometry and connects each
 * field's edits to Text1_Change, which refreshes every counter and highlights the field edited
 * last. OK copies the fields into the caller's adresRegels array and accepts; Exit clears the
 * first line and rejects. A busy_ flag, set by either button and cleared only when the long-line
 * warning is refused, keeps later clicks, Enter presses and drops from acting while the dialog
 * closes. showAdresForm runs the dialog and hands back any addresses read from a file.
 */
#include "designers/adresform.h"

#include "jobs/addressfile.h"
#include "output/helpers.h"
#include "widgets/imagebutton.h"
#include "output/prompts.h"
#include "widgets/widgetplacement.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace vello {
namespace {

// This is the background of every field not edited last; Text1_Change resets all fields to it
// before marking one with kFieldChanged.
const QColor kFieldGrey(224, 224, 224);
const QColor kFieldChanged(255, 255, 224);
const QColor kCounterColor(64, 64, 64);
// This limit is enforced by setMaxLength on each field and quoted in Label1's instruction text.
const int kMaxLength = 30;

// There is one row per address line, and kFields is indexed in the same order as Text1, Label2 and
// kFieldNames.
struct FieldRow {
    int top;          // of the text box on the window
    int counterTop;   // of its counter inside Frame1
    const char *hint;  // shown grey in the empty field, never printed
};

const FieldRow kFields[] = {
    {330, 390, "Naam"},
    {660, 750, "Adres"},
    {990, 1080, "Postcode & woonplaats"},
    {1320, 1410, "Optie"},
    {1650, 1740, "Optie"},
};

// What a screen reader calls each field: its initial text says what it holds.
const char *const kFieldNames[] = {"Naam", "Adres", "Postcode en woonplaats", "Optie 1", "Optie 2"};

// Text boxes: left 330, 2895 x 315. Counters: left 3300 in Frame1, 240 high;
// 300 wide so that "30" fits in the bold counter font.
const int kFieldLeft = 330, kFieldWidth = 2895, kFieldHeight = 315;
const int kCounterLeft = 3300, kCounterWidth = 300, kCounterHeight = 240;

// Reading a file needs one more row under the buttons.
const int kWindowWidth = 4290, kWindowHeight = 3165, kFrameHeight = 2775;
const int kFileRowHeight = 450;

// Returns the first URL as a local path, or an empty string when there is no MIME data or no URL,
// or when the first URL is not a local file; any further URLs are ignored.
QString localFile(const QMimeData *mime)
{
    const QList<QUrl> urls = mime ? mime->urls() : QList<QUrl>();
    return !urls.isEmpty() && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}

// Only the Base role is changed, so the text colour and the rest of the field's palette stay as
// they were.
void setFieldColor(QLineEdit *field, const QColor &color)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, color);
    field->setPalette(palette);
}

} // namespace

AdresForm::AdresForm(std::array<QString, 5> &adresRegels, QWidget *parent, bool offerFile)
    : QDialog(parent), adresRegels_(adresRegels)
{
    setObjectName(QStringLiteral("AdresForm"));
    setWindowTitle(QStringLiteral(" Invoer Adresgegevens"));
    // With a file row, the window and Frame1 both grow by 450 so that the button and its label fit
    // below the OK and Exit buttons.
    const int extra = offerFile ? kFileRowHeight : 0;
    keepOuterSize(this, kWindowWidth, kWindowHeight + extra);

    auto *Frame1 = place(new QGroupBox(this), QStringLiteral("Frame1"), 60, -30, 4095,
                         kFrameHeight + extra);

    QFont counterFont(QStringLiteral("MS Sans Serif"));
    counterFont.setPointSizeF(9.75);
    counterFont.setBold(true);
    for (int i = 0; i < 5; ++i) {
        const FieldRow &row = kFields[i];
        const QString index = QString::number(i + 1);
        // The fields lie on the window, in front of the frame.
        QLineEdit *field = place(new QLineEdit(this), QStringLiteral("Text1_") + index, kFieldLeft,
                                 row.top, kFieldWidth, kFieldHeight);
        field->setMaxLength(kMaxLength);
        field->setPlaceholderText(QString::fromUtf8(row.hint));
        // A file dropped on a field is meant for the dialog.
        field->setAcceptDrops(false);
        setFieldColor(field, kFieldGrey);
        field->setAccessibleName(QString::fromUtf8(kFieldNames[i]));
        // The widgets are kept by index so that Text1_Change and OkKnop_Click can walk them in
        // step with kFields.
        Text1[size_t(i)] = field;

        QLabel *counter = place(new QLabel(QStringLiteral("0"), Frame1),
                                QStringLiteral("Label2_") + index, kCounterLeft, row.counterTop,
                                kCounterWidth, kCounterHeight);
        counter->setFont(counterFont);
        QPalette palette = counter->palette();
        palette.setColor(QPalette::WindowText, kCounterColor);
        counter->setPalette(palette);
        Label2[size_t(i)] = counter;
    }

    // Text1_Change touches all five fields and counters, so it is connected only after the loop
    // above has filled Text1 and Label2; each lambda captures its own index.
    for (int i = 0; i < 5; ++i)
        connect(Text1[size_t(i)], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });

    Label1 = place(new QLabel(QStringLiteral("Per veld maximaal 30 tekens intypen. Ok-knop is afdrukken."),
                              Frame1),
                   QStringLiteral("Label1"), 300, 2190, 2235, 435);
    Label1->setWordWrap(true);
    // Two lines in 435 twips need the small dialog font of the period.
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(10);
    Label1->setFont(small);

    // 40 x 30 pixel image buttons.
    OkKnop = place(new ImageButton(QStringLiteral("OkKnop"), Frame1), QStringLiteral("OkKnop"), 2580,
                   2160, 600, 450);
    OkKnop->setPixmap(QPixmap(QStringLiteral(":/artwork/button_ok.png")));
    OkKnop->setAccessibleName(QStringLiteral("OK"));
    ExitKnop = place(new ImageButton(QStringLiteral("ExitKnop"), Frame1), QStringLiteral("ExitKnop"),
                     3330, 2160, 600, 450);
    ExitKnop->setPixmap(QPixmap(QStringLiteral(":/artwork/button_exit.png")));
    ExitKnop->setAccessibleName(QStringLiteral("Exit"));
    // Tab order follows the fields, top to bottom, then the two buttons.
    for (int i = 0; i + 1 < 5; ++i)
        setTabOrder(Text1[size_t(i)], Text1[size_t(i + 1)]);
    setTabOrder(Text1[4], OkKnop);
    setTabOrder(OkKnop, ExitKnop);
    connect(OkKnop, &ImageButton::clicked, this, &AdresForm::OkKnop_Click);
    connect(ExitKnop, &ImageButton::clicked, this, &AdresForm::ExitKnop_Click);

    if (offerFile) {
        setAcceptDrops(true);
        BestandKnop = place(new QPushButton(QStringLiteral("Adressen uit bestand..."), Frame1),
                            QStringLiteral("BestandKnop"), 270, 2700, 1755, 345);
        BestandKnop->setToolTip(
            QStringLiteral(" Adressen uit een CSV- of vCard-bestand, één per etiket "));
        BestandKnop->setAccessibleName(QStringLiteral("Adressen uit bestand"));
        // Without autoDefault, QDialog does not make this button the default when it gets focus.
        BestandKnop->setAutoDefault(false);
        BestandKnop->setFont(small);
        AantalLabel = place(new QLabel(QStringLiteral("of sleep het bestand hierheen"), Frame1),
                            QStringLiteral("AantalLabel"), 2100, 2670, 1920, 420);
        AantalLabel->setWordWrap(true);
        AantalLabel->setFont(small);
        AantalLabel->setAccessibleName(QStringLiteral("Adressen uit bestand gelezen"));
        setTabOrder(ExitKnop, BestandKnop);
        connect(BestandKnop, &QPushButton::clicked, this, &AdresForm::BestandKnop_Click);
    }

    Text1[0]->setFocus();
}

// Every counter and colour is refreshed, not just the edited one, so only the most recently
// changed field stays highlighted; typing in field 3 after field 1 turns field 1 grey again.
void AdresForm::Text1_Change(int index)
{
    for (size_t k = 0; k < 5; ++k) {
        Label2[k]->setText(QString::number(Text1[k]->text().size()));
        setFieldColor(Text1[k], kFieldGrey);
    }
    setFieldColor(Text1[size_t(index)], kFieldChanged);
}

void AdresForm::OkKnop_Click()
{
    // A second click during the animation's pause would close the dialog twice.
    if (busy_)
        return;
    // busy_ stays set after accept, so any later click, Enter press or drop is ignored while the
    // dialog closes.
    busy_ = true;
    pressAnimation(OkKnop);
    // Only a list read from a file goes through longLinesAccepted; lines typed into the fields
    // skip this check.
    if (!addresses_.empty() && !longLinesAccepted()) {
        busy_ = false;  // back to the dialog: another file, or Exit
        return;
    }
    // The fields are copied even after a file was read; readAddresses cleared and disabled them,
    // so adresRegels then gets five empty strings.
    for (size_t k = 0; k < 5; ++k)
        adresRegels_[k] = Text1[k]->text();
    Pauze(0.2);
    accept();
}

void AdresForm::keyPressEvent(QKeyEvent *event)
{
    // Enter in a field is OK; Escape (QDialog's own handling) cancels as the
    // close control does, and a focused button answers Enter itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        // The busy_ check in OkKnop_Click also makes repeated Enter presses harmless.
        OkKnop_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AdresForm::ExitKnop_Click()
{
    if (busy_)
        return;
    busy_ = true;
    pressAnimation(ExitKnop);
    // Only the first line is cleared; the other four keep whatever the caller passed in.
    adresRegels_[0].clear();
    reject();
}

// Returns true when addressesWithLongLines finds nothing, or when the user picks Afdrukken.
// Annuleren is both the default and the escape button, so Enter, Escape and closing the box all
// count as a refusal.
bool AdresForm::longLinesAccepted()
{
    const std::vector<int> longOnes = addressesWithLongLines(addresses_);
    if (longOnes.empty())
        return true;
    QString text = longLinesMessage(addresses_, longOnes) + QStringLiteral("\r\n\r\nToch afdrukken?");
    QMessageBox box(QMessageBox::Warning, QStringLiteral(" Invoer Adresgegevens"),
                    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")), QMessageBox::NoButton,
                    this);
    box.setObjectName(QStringLiteral("LangeRegels"));
    QPushButton *print = box.addButton(QStringLiteral("Afdrukken"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Annuleren"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    prompts().runDialog(box);
    return box.clickedButton() == print;
}

bool AdresForm::readAddresses(const QString &path)
{
    // The wait cursor covers only the read and is restored before any error message, so the prompt
    // shows the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const AddressFile file = readAddressFile(path);
    QApplication::restoreOverrideCursor();
    if (!file.ok()) {
        prompts().message(kErrorPrintTitle, file.error, PromptIcon::Error);
        return false;
    }
    // A failed read leaves any earlier list in addresses_ untouched; a successful one replaces it
    // whole.
    addresses_ = file.addresses;
    // The file's addresses print now; the fields rest until the next showing.
    for (QLineEdit *field : Text1) {
        field->clear();
        field->setPlaceholderText(QString());
        // Disabled fields cannot be typed into, so after a file is read OK hands back only the
        // file's list.
        field->setEnabled(false);
    }
    const int count = int(addresses_.size());
    // The two strings take different numbers of arg calls: the plural fills %1 with the count
    // first, then both fill their remaining placeholder with the file name. Three addresses from
    // klanten.csv give "3 adressen gelezen uit klanten.csv".
    QString status = (count == 1 ? QStringLiteral("1 adres gelezen uit %1")
                                 : QStringLiteral("%1 adressen gelezen uit %2").arg(count))
                         .arg(QFileInfo(path).fileName());
    if (file.withoutAddress > 0)
        status += QStringLiteral(" (%1 zonder postadres overgeslagen)").arg(file.withoutAddress);
    // AantalLabel exists only when the file row was built.
    if (AantalLabel)
        AantalLabel->setText(status);
    OkKnop->setFocus();
    return true;
}

void AdresForm::BestandKnop_Click()
{
    // The file dialog starts in the documents folder, or in the home folder when the platform
    // reports none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QFileDialog dialog(this, QStringLiteral(" Adressen uit bestand"), folder,
                       QStringLiteral("Adresbestanden (*.csv *.txt *.tsv *.vcf *.vcard);;"
                                      "Alle bestanden (*)"));
    dialog.setObjectName(QStringLiteral("AdresBestandDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // ExistingFile mode lets the user choose a single file, and only the first selected path is
    // read.
    if (prompts().runDialog(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        readAddresses(dialog.selectedFiles().constFirst());
}

void AdresForm::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag is accepted only when the file row exists and the first URL is a local file;
    // otherwise the event stays unaccepted and the drop is refused.
    if (BestandKnop && !localFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void AdresForm::dropEvent(QDropEvent *event)
{
    const QString path = localFile(event->mimeData());
    // A drop while busy_ is set is ignored, so the list cannot change while OK or Exit is in
    // progress.
    if (!BestandKnop || path.isEmpty() || busy_)
        return;
    event->acceptProposedAction();
    readAddresses(path);
}

// The file row is offered only when the caller passes adresLijst; on cancel that list comes back
// empty rather than keeping earlier contents.
bool showAdresForm(std::array<QString, 5> &adresRegels,
                   std::vector<std::array<QString, 5>> *adresLijst, QWidget *parent)
{
    AdresForm form(adresRegels, parent, adresLijst != nullptr);
    const bool confirmed = prompts().runDialog(form) == QDialog::Accepted;
    if (adresLijst)
        *adresLijst = confirmed ? form.addresses() : std::vector<std::array<QString, 5>>();
    return confirmed;
}

} // namespace vello
