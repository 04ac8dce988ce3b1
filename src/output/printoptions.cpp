/*
 * Turns the user's printer choices into IPP job attributes for the spooler. printSettingsOf reads
 * the choices from a QPrinter. spoolOptionsFor writes them as name and value pairs, using sidesFor
 * for duplex and the table below for the paper source.
 */
#include "output/printoptions.h"

#include <QPageLayout>

namespace vello {
namespace {

// Several Qt sources share one keyword. A source not listed here, such as Auto, adds no
// media-source attribute.
struct PaperSourceName {
    QPrinter::PaperSource source;
    const char *mediaSource; // IPP media-source keyword
};

// Sources with no IPP counterpart (OnlyOne, CustomSource) stay the printer's choice.
constexpr PaperSourceName kPaperSources[] = {
    { QPrinter::Upper, "top" },
    { QPrinter::Lower, "bottom" },
    { QPrinter::Middle, "middle" },
    { QPrinter::Manual, "manual" },
    { QPrinter::Envelope, "envelope" },
    { QPrinter::EnvelopeManual, "manual" },
    { QPrinter::Tractor, "main" },
    { QPrinter::SmallFormat, "main" },
    { QPrinter::LargeFormat, "large-capacity" },
    { QPrinter::LargeCapacity, "large-capacity" },
    { QPrinter::Cassette, "main" },
    { QPrinter::FormSource, "main" },
};

// Fixed duplex modes map directly. DuplexAuto chooses the short edge when orientation is 2 and the
// long edge otherwise.
QByteArray sidesFor(QPrinter::DuplexMode duplex, int orientation)
{
    switch (duplex) {
    case QPrinter::DuplexNone:
        return "one-sided";
    case QPrinter::DuplexLongSide:
        return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    case QPrinter::DuplexAuto:
        break;
    }
    return orientation == 2 ? "two-sided-short-edge" : "two-sided-long-edge";
}

} // namespace

PrintSettings printSettingsOf(const QPrinter &printer)
{
    PrintSettings settings;
    settings.copies = printer.copyCount();
    settings.collate = printer.collateCopies();
    settings.duplex = printer.duplex();
    settings.colour = printer.colorMode();
    settings.source = printer.paperSource();
    // The page size's key, for example "A4", travels as the media name.
    settings.media = printer.pageLayout().pageSize().key();
    return settings;
}

SpoolOptions spoolOptionsFor(const PrintSettings &settings, int orientation)
{
    SpoolOptions options;
    // Copies and collation are sent only for more than one copy, since a single copy has nothing
    // to collate.
    if (settings.copies > 1) {
        options.emplaceBack("copies", QByteArray::number(settings.copies));
        if (settings.collate)
            options.emplaceBack("multiple-document-handling", "separate-documents-collated-copies");
    }
    options.emplaceBack("sides", sidesFor(settings.duplex, orientation));
    // An empty key sends no media attribute, which leaves the size to the printer.
    if (!settings.media.isEmpty())
        options.emplaceBack("media", settings.media.toUtf8());
    // Only GrayScale asks for monochrome; every other mode asks for colour.
    options.emplaceBack("print-color-mode",
                        settings.colour == QPrinter::GrayScale ? "monochrome" : "color");
    // Each source appears at most once in the table, so this adds at most one media-source.
    for (const PaperSourceName &entry : kPaperSources)
        if (entry.source == settings.source)
            options.emplaceBack("media-source", entry.mediaSource);
    // The sheet already holds every mark where the layout put it.
    options.emplaceBack("print-scaling", "none");
    return options;
}

} // namespace vello
