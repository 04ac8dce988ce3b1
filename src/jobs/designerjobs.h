#pragma once

#include <QString>

#include <array>
#include <vector>

class QWidget;

namespace vello {

class PageDevice;
struct JobInputs;
struct PuzzleGrid;
struct SealSettings;

// The designer windows that jobs open. Jobs sit below the windows, so the
// windows are installed here by the program (and by tests) instead of being
// included.
struct DesignerWindows {
    // The seal dialog, modal: fills the settings and zegelsAkkoord (true only on OK).
    void (*zegelform)(SealSettings &settings, bool &zegelsAkkoord, QWidget *owner) = nullptr;
    // The address dialog, modal: fills the typed lines and, where a list is
    // given, the addresses read from a file (emptied when the typed lines
    // print; without a list the dialog reads no file); true only on OK.
    bool (*adresform)(std::array<QString, 5> &adresRegels,
                      std::vector<std::array<QString, 5>> *adresLijst, QWidget *owner) = nullptr;
    // The puzzle editor, modal: it prints from its own OK button and adds each
    // grid it printed to printed.
    void (*puzzel)(PageDevice &dev, QWidget *owner, std::vector<PuzzleGrid> &printed) = nullptr;
};

void installDesignerWindows(const DesignerWindows &windows);
const DesignerWindows &designerWindows();

// Option 29: the seal dialog first; Cancel ends the press.
bool askSeals(JobInputs &in);
void sealSheetJob(JobInputs &in);

// Option 39: the puzzle editor, which prints itself; and its preview page.
// With answers to replay, the grids printed before are printed again and the
// editor stays closed; with answers to record, the grids printed are kept.
void puzzleJob(JobInputs &in);
void puzzlePreview(JobInputs &in);

} // namespace vello
