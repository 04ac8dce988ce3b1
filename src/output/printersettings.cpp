/*
 * Copies one printer's setup onto another: first whether it prints to a PDF file or to a native
 * printer, then the job settings.
 */
#include "output/printersettings.h"

#include <QPageLayout>
#include <QPrinter>

namespace vello {

void copyPrinterSettings(const QPrinter &from, QPrinter &to)
{
    if (from.outputFormat() == QPrinter::PdfFormat) {
        to.setOutputFormat(QPrinter::PdfFormat);
        to.setOutputFileName(from.outputFileName());
    } else {
        // The file name is cleared, so the target no longer prints to the earlier file.
        to.setOutputFileName(QString());
        to.setOutputFormat(QPrinter::NativeFormat);
        // An empty source name leaves the target's printer as it is, and an equal name is not set
        // again.
        if (!from.printerName().isEmpty() && to.printerName() != from.printerName())
            to.setPrinterName(from.printerName());
    }
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setDuplex(from.duplex());
    to.setPageSize(from.pageLayout().pageSize());
    to.setPageOrientation(from.pageLayout().orientation());
    to.setColorMode(from.colorMode());
    to.setPaperSource(from.paperSource());
}

} // namespace vello
