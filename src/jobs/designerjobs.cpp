/*
 * Keeps one file-local copy of the designer windows and runs the jobs that open them: the seal
 * dialog's preparation and sheet, and the puzzle editor with its preview. installDesignerWindows
 * has to run before a job for that job's window to open. A window left null is skipped, so
 * askSeals then returns false and puzzleJob prints nothing new.
 */
#include "jobs/designerjobs.h"

#include "jobs/mainstate.h"
#include "jobs/printjob.h"
#include "layouts/charts/puzzlegrid.h"
#include "layouts/labels/sealsheet.h"
#include "output/helpers.h"

#include <QDateTime>

namespace vello {
namespace {
DesignerWindows installed;
}

void installDesignerWindows(const DesignerWindows &windows)
{
    installed = windows;
}

const DesignerWindows &designerWindows()
{
    return installed;
}

bool askSeals(JobInputs &in)
{
    MainState &s = in.state;
    s.zegelsAkkoord = false;
    // Each showing starts from the dialog's initial values.
    s.zegels = SealSettings();
    if (installed.zegelform)
        installed.zegelform(s.zegels, s.zegelsAkkoord, in.owner);
    if (!s.zegelsAkkoord)
        return false;
    Pauze(0.2);
    return true;
}

void sealSheetJob(JobInputs &in)
{
    Sluitzegelvel(in.dev, in.state.zegels, in.state.picture1, sealSheetBackground(),
        QDateTime::currentDateTime());
}

void puzzleJob(JobInputs &in)
{
    if (in.replay) {
        for (const PuzzleGrid &grid : in.replay->puzzles)
            printPuzzleDocument(in.dev, grid);
        return;
    }
    // Only the grids the editor reports back are recorded. On replay the editor stays closed, so
    // nothing is recorded then.
    std::vector<PuzzleGrid> printed;
    if (installed.puzzel)
        installed.puzzel(in.dev, in.owner, printed);
    if (in.recording)
        in.recording->puzzles.insert(in.recording->puzzles.end(), printed.begin(), printed.end());
}

void puzzlePreview(JobInputs &in)
{
    printPuzzleGrid(in.dev, samplePuzzleGrid());
}

} // namespace vello
