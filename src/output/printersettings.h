#pragma once

class QPrinter;

namespace vello {

// Copies what the printer setup decides from one printer to another: the
// printer (or the PDF file it prints to), copies, collation, duplex, paper
// size, orientation, colour mode and paper source. Each setting the target
// printer does not support is skipped.
void copyPrinterSettings(const QPrinter &from, QPrinter &to);

} // namespace vello
