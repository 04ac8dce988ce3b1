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

// Prints every file as a numbered cell, as many pages as needed, and ends the
// document. A file that cannot be read leaves its cell empty. The layout
// cursor PosX/PosY is left where the walk stopped. An empty list does nothing.
void printContactSheet(PageDevice &dev, const ContactSheetInput &input, qint32 &PosX,
                       qint32 &PosY, const ContactSheetProgress &progress,
                       const ContactSheetPause &pause);

} // namespace vello
