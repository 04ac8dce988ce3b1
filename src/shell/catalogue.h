#pragma once

#include <QString>

namespace vello {

// The one extra input an option reveals on the main window.
enum class ExtraControl { None, EtiketCombo, HexDec, MaandCombo, JaarCombo };

struct CatalogueEntry {
    int option = 0;
    const char *sizeText = "";   // shown in MaatLabel
    int paginaModus = 1;         // 1 portrait, 2 landscape
    ExtraControl extra = ExtraControl::None;
    const char *description = ""; // UTF-8, shown in Info
};

constexpr int kLastOption = 49;

// Entry for options 1 to 49; option 0 has no entry of its own (see instructionText).
const CatalogueEntry &catalogueEntry(int option);

// The four instruction lines shown for option 0, joined by CR LF.
QString instructionText();

} // namespace vello
