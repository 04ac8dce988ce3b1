#pragma once

#include <QMarginsF>
#include <QString>

namespace vello {

class PageDevice;

// The printable margins of the page device's printer on a portrait sheet, in
// twips; none when the system has no printer, as its documents then become
// PDF files without margins. A preview or a saved PDF starts its page there,
// so it shows what the printer would get.
QMarginsF printerMarginsTwips(PageDevice &printerDevice);

// What the user is told when the spooler took a document: the printer and
// the job number to follow it by.
QString jobTakenText(const QString &printer, int jobId);

// Resolution of the preview pages: sharp at 100 % on a screen, small enough
// that a twelve-page calendar stays light.
inline constexpr double kPreviewDpi = 110;

} // namespace vello
