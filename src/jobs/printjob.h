#pragma once

#include "layouts/charts/puzzlegrid.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace vello {

class DrawingSurface;
class PageDevice;
struct MainState;

// What a job asked while it ran, so that the same pages can be made again
// without asking: a preview's "Afdrukken" prints what the preview showed.
struct RecordedAnswers {
    std::vector<std::optional<QString>> typed; // input boxes, in order; nullopt: cancelled
    std::vector<PuzzleGrid> puzzles;           // grids the puzzle editor printed
};

// What a job may use: the page device, the main window's state and the texts
// of its extra controls at the moment OK was pressed.
struct JobInputs {
    JobInputs(PageDevice &device, MainState &mainState) : dev(device), state(mainState) {}
    PageDevice &dev;
    MainState &state;
    QString maandTekst;     // MaandCombo
    QString jaarTekst;      // JaarCombo
    QString etiketTekst;    // EtiketCombo
    int beginEtiket = 1;    // BeginCombo: the first cell printed on a label sheet
    bool hexadecimaal = true;  // HexDec checked: hexadecimal values, cleared: decimal
    QWidget *owner = nullptr;  // parent of the dialogs a job opens
    DrawingSurface *bar = nullptr;  // the main window's Bar, for jobs that end themselves
    RecordedAnswers *recording = nullptr;    // keeps what the job is asked and answered
    const RecordedAnswers *replay = nullptr; // answers instead of asking again
};

// One row of the dispatch table.
struct DispatchEntry {
    int option = 0;
    bool needsPicture = false;
    // The refusal shown when a needed picture is missing (lines joined by CR LF).
    const char *refusal = nullptr;
    // Runs first (address dialog, price prompt…); false ends the press silently.
    bool (*prepare)(JobInputs &) = nullptr;
    // Draws the option's page(s); nullptr draws nothing.
    void (*layout)(JobInputs &) = nullptr;
    // Runs a job of its own instead of the frame's (asks, prints, ends its document).
    void (*ownJob)(JobInputs &) = nullptr;
    // Draws the option's preview page where layout cannot (own jobs); else layout is used.
    void (*preview)(JobInputs &) = nullptr;
};

// The row of an option, or nullptr when the option cannot be printed here.
const DispatchEntry *dispatchEntry(int option);

// The refusal text for a missing picture.
QString refusalMessage(const DispatchEntry &entry);

// The OK press: animation, preparation, checks, the job on the page device,
// the red progress bar, and the release of the document.
void runPrintJob(JobInputs &inputs, QWidget *okKnop, DrawingSurface &bar);

// Opens a job on the page device: hourglass, reset, portrait. Used by the frame
// and by the layouts that run their own jobs.
void beginJob(PageDevice &dev, int option);
// Ends it: the red bar, the release of the document, the pointer, the bar cleared.
void finishJob(PageDevice &dev, DrawingSurface &bar);
// The same without the red bar when bar is null (previews, files, command line).
void finishJob(PageDevice &dev, DrawingSurface *bar);

} // namespace vello
