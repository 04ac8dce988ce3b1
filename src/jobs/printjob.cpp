/*
 * Handles the OK press: runPrintJob finds the option's dispatch row and runs its preparation, then
 * hands over to an own job, refuses a missing picture, or wraps the layout between beginJob and
 * finishJob.
 */
#include "jobs/printjob.h"

#include "output/drawingsurface.h"
#include "output/helpers.h"
#include "output/pagedevice.h"
#include "output/prompts.h"
#include "jobs/mainstate.h"

#include <QApplication>
#include <QCursor>

namespace vello {

QString refusalMessage(const DispatchEntry &entry)
{
    static const char *const kPictureRefusal = "Eerst een picture, foto, sjabloon,\r\n"
                                               "cover of het testplaatje laden.";
    // Rows without their own refusal get the general picture text.
    return QString::fromUtf8(entry.refusal ? entry.refusal : kPictureRefusal);
}

void beginJob(PageDevice &dev, int option)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dev.setJobName(QStringLiteral("optie %1").arg(option));
    dev.resetDrawingState();
    dev.setOrientation(1);
}

void finishJob(PageDevice &dev, DrawingSurface &bar)
{
    VoortgangBalk(bar);
    dev.endDoc();
    // Pairs with the override cursor set in beginJob.
    QApplication::restoreOverrideCursor();
    bar.clearPicture();
}

void runPrintJob(JobInputs &inputs, QWidget *okKnop, DrawingSurface &bar)
{
    if (okKnop)
        pressAnimation(okKnop);
    const int option = inputs.state.optie;
    if (option == 0)
        return;

    // Every option of the scroll bar has a row; nothing else reaches here.
    const DispatchEntry *entry = dispatchEntry(option);
    if (!entry)
        return;
    // Preparation runs before the own-job hand-over and the picture check, so a cancelled dialog
    // shows nothing; own jobs skip the picture check entirely.
    if (entry->prepare && !entry->prepare(inputs))
        return;
    if (entry->ownJob) {
        entry->ownJob(inputs);
        return;
    }
    if (entry->needsPicture && !inputs.state.fotoGeladen) {
        prompts().message(kErrorPrintTitle, refusalMessage(*entry), PromptIcon::Error);
        return;
    }

    beginJob(inputs.dev, option);
    if (entry->layout)
        entry->layout(inputs);
    finishJob(inputs.dev, bar);
}

} // namespace vello
