#pragma once

#include <QString>

#include <array>

class QWidget;

namespace vello {

class PageDevice;
struct JobInputs;
struct SealSettings;

// The designer windows that jobs open. Jobs sit below the windows, so the
// windows are installed here by the program (and by tests) instead of being
// included.
struct DesignerWindows {
    // The seal dialog, modal: fills the settings and zegelsAkkoord (true only on OK).
    void (*zegelform)(SealSettings &settings, bool &zegelsAkkoord, QWidget *owner) = nullptr;
    // The address dialog, modal: fills the lines; true only on OK.
    bool (*adresform)(std::array<QString, 5> &adresRegels, QWidget *owner) = nullptr;
    // The puzzle editor, modal: it prints from its own OK button.
    void (*puzzel)(PageDevice &dev, QWidget *owner) = nullptr;
};

void installDesignerWindows(const DesignerWindows &windows);
const DesignerWindows &designerWindows();

// Option 29: the seal dialog first; Cancel ends the press.
bool askSeals(JobInputs &in);
void sealSheetJob(JobInputs &in);

// Option 39: the puzzle editor, which prints itself; and its preview page.
void puzzleJob(JobInputs &in);
void puzzlePreview(JobInputs &in);

} // namespace vello
