#include "jobs/printjob.h"

#include "output/drawingsurface.h"
#include "output/helpers.h"
#include "output/pagedevice.h"
#include "output/prompts.h"
#include "jobs/jobrunner.h"
#include "jobs/mainstate.h"

#include <QApplication>
#include <QCursor>

namespace vello {

QString refusalMessage(const DispatchEntry &entry)
{
    static const char *const kPictureRefusal = "Eerst een picture, foto, sjabloon,\r\n"
                                               "cover of het testplaatje laden.";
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
    finishJob(dev, &bar);
}

void finishJob(PageDevice &dev, DrawingSurface *bar)
{
    if (bar)
        VoortgangBalk(*bar);
    dev.endDoc();
    QApplication::restoreOverrideCursor();
    if (bar)
        bar->clearPicture();
}

void runPrintJob(JobInputs &inputs, QWidget *okKnop, DrawingSurface &bar)
{
    if (okKnop)
        pressAnimation(okKnop);
    if (inputs.state.optie == 0)
        return;
    inputs.bar = &bar;
    runJob(inputs, Answers::Ask);
}

} // namespace vello
