#include "shell/setupprinter.h"

#include "output/pagedevice.h"
#include "output/printersettings.h"
#include "output/prompts.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace vello {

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
    // Nothing is printed here, so there are no pages to choose from.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The accept button confirms a setting; it prints nothing.
    for (QDialogButtonBox *buttons : dialog.findChildren<QDialogButtonBox *>())
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));

    if (prompts().runDialog(dialog) != QDialog::Accepted)
        return;
    copyPrinterSettings(choice, dev.printer());
}

} // namespace vello
