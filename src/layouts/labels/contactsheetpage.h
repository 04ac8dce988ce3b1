#pragma once

#include "pictures/contactsheets.h"

#include <QString>

#include <functional>

namespace vello {

class PageDevice;

// Shows a progress text ("Foto 3 van 54", "Bezig met afdrukken......").
using ContactSheetProgress = std::function<void(const QString &text)>;
// Waits the given seconds with the window alive; tests pass a shorter one.
using ContactSheetPause = std::function<void(double seconds)>;
// Asked after each pause: true when the user wants the sheet stopped.
using ContactSheetStop = std::function<bool()>;

// Prints every file as a numbered cell with the file's name, as many pages as
// needed, and ends the document. A file that cannot be read leaves its cell
// empty. The layout cursor PosX/PosY is left where the walk stopped. An empty
// list does nothing. When stop() says so the document is abandoned: nothing
// is printed or written, and the result is false.
bool printContactSheet(PageDevice &dev, const ContactSheetInput &input, qint32 &PosX,
                       qint32 &PosY, const ContactSheetProgress &progress,
                       const ContactSheetPause &pause, const ContactSheetStop &stop = {});

} // namespace vello
