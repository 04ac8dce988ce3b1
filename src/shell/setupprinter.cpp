#include "shell/setupprinter.h"

#include "output/pagedevice.h"
#include "output/printersettings.h"
#include "output/prompts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace vello {
namespace {

// Words on the dialog's options tab that Qt's Dutch translation leaves in
// English.
struct Wording {
    const char *english;
    const char *dutch;
};
const Wording kDutchWording[] = {
    {"Double Sided Printing", "Dubbelzijdig afdrukken"},
    {"Off", "Uit"},
    {"Long side binding", "Binden langs de lange zijde"},
    {"Short side binding", "Binden langs de korte zijde"},
};

QString dutch(const QString &text)
{
    QString bare = text;
    bare.remove(QLatin1Char('&'));
    for (const Wording &wording : kDutchWording)
        if (bare == QLatin1String(wording.english))
            return QString::fromUtf8(wording.dutch);
    return text;
}

void speakDutch(QWidget &dialog)
{
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        button->setText(dutch(button->text()));
    for (QGroupBox *group : dialog.findChildren<QGroupBox *>())
        group->setTitle(dutch(group->title()));
    for (QLabel *label : dialog.findChildren<QLabel *>())
        label->setText(dutch(label->text()));
}

// Nothing is printed here and only the printer's settings are kept, so the
// choice of pages (which pages, odd or even, in which order) would be
// dropped: those controls are not shown. Hidden again each time the dialog
// shows, since it sets up its controls as it does.
class PageChoiceHidden final : public QObject {
public:
    explicit PageChoiceHidden(QDialog &dialog) : QObject(&dialog), dialog_(dialog)
    {
        dialog.installEventFilter(this);
        hide();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &dialog_ && event->type() == QEvent::Show)
            hide();
        return false;
    }

private:
    void hide()
    {
        for (const char *name : {"gbPrintRange", "pageSetCombo", "pageSetLabel", "reverse"})
            for (QWidget *control : dialog_.findChildren<QWidget *>(QLatin1String(name))) {
                control->setEnabled(false);
                control->hide();
            }
    }

    QDialog &dialog_;
};

} // namespace

void Setupprinter(QWidget *owner, PageDevice &dev)
{
    // Qt's dialog may write into its printer before the user has decided
    // (its properties sheet does), so it edits a copy; only OK hands the
    // choice to the device.
    // Qt's dialog lists the printers on this thread: a silent service must not freeze it.
    dev.spooler().shieldPrinterSupport();
    QPrinter choice(QPrinter::HighResolution);
    copyPrinterSettings(dev.printer(), choice);

    QPrintDialog dialog(&choice, owner);
    dialog.setObjectName(QStringLiteral("Setupprinter"));
    dialog.setWindowTitle(QStringLiteral(" Setup Printer"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    new PageChoiceHidden(dialog);
    speakDutch(dialog);
    // The accept button confirms a setting; it prints nothing.
    for (QDialogButtonBox *buttons : dialog.findChildren<QDialogButtonBox *>())
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));

    if (prompts().runDialog(dialog) != QDialog::Accepted)
        return;
    copyPrinterSettings(choice, dev.printer());
}

} // namespace vello
