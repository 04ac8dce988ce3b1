/*
 * Shared key handling and Exit press for the picture-button designers.
 */
#include "designers/designerdialog.h"

#include "output/helpers.h"
#include "widgets/imagebutton.h"

#include <QKeyEvent>

namespace vello {

void DesignerDialog::ExitKnop_Click()
{
    if (busy_)
        return;
    busy_ = true;
    pressAnimation(ExitKnop);
    Pauze(0.1);
    reject();
}

void DesignerDialog::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return and keypad Enter both count; Escape goes through ExitKnop_Click, so it animates and
    // respects busy_ too.
    if (enter && enterPressesOk()) {
        OkKnop_Click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        ExitKnop_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vello
