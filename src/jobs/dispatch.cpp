// Which layout prints which option: the one table behind the OK button.
#include "jobs/printjob.h"

#include "layouts/charts/calendars.h"
#include "layouts/charts/charactertable.h"
#include "layouts/charts/diskettes.h"
#include "layouts/charts/iconenlargement.h"
#include "layouts/charts/palette.h"
#include "layouts/charts/paper.h"
#include "layouts/charts/resistors.h"
#include "layouts/charts/scoreforms.h"
#include "layouts/charts/staves.h"
#include "layouts/disc/cdlabels.h"
#include "layouts/labels/businesscards.h"
#include "layouts/labels/contactsheetpage.h"
#include "jobs/labeljobs.h"
#include "jobs/timestablejob.h"
#include "jobs/designerjobs.h"
#include "layouts/labels/passport.h"
#include "layouts/labels/photos.h"
#include "output/prompts.h"
#include "jobs/mainstate.h"
#include "pictures/contactsheets.h"

namespace vello {
namespace {

// Texts for the refusal column of the rows for options 28, 40 and 41; each \r\n starts a new line
// of the message.
const char *const kDirectoryRefusal = "Eerst een directory of map selecteren\r\n"
                                      "waarin de bestanden zich bevinden.\r\n"
                                      "met de knop Open";
const char *const kIconRefusal = "Eerst een icon laden\r\nmet de knop Open...";
const char *const kIconDirectoryRefusal = "Eerst een directory selecteren\r\n"
                                          "waarin de icons zich bevinden.\r\n"
                                          "met de knop Open";

// Adapters that give each layout the JobInputs & signature the table calls, passing only the state
// fields that layout reads. paper and staves also receive the option itself, so options 32 to 35
// share one adapter, and 36 to 38 share another.
void paper(JobInputs &in) { printPaper(in.dev, in.state.optie); }
void palette(JobInputs &in) { printPalette(in.dev, in.hexadecimaal); }
void characterTable(JobInputs &in) { printCharacterTable(in.dev); }
void staves(JobInputs &in) { printStaves(in.dev, in.state.optie, trebleClef(), bassClef()); }
void scoreForms(JobInputs &in) { printScoreForms(in.dev, yathzeeForm()); }
// Option 40 prints 32 x 32 icons only; without a picture the frame refuses it.
bool iconSize(JobInputs &in)
{
    // Accepted when no picture is loaded, so runJob's later needs-picture check on row 40 gives
    // the usual refusal. Otherwise iconSizeAccepted decides, and false ends the job as Ended.
    return !in.state.fotoGeladen || iconSizeAccepted(in.state.picture1);
}
void iconEnlargement(JobInputs &in) { IconVergroting(in.dev, in.state.picture1); }
// The loaded icon where there is one, else the sample icon.
void iconPreview(JobInputs &in)
{
    // Row 40's preview column, which runJob prefers over the layout for Examples answers. A loaded
    // picture of the wrong size is not enlarged here; the sample icon is drawn instead.
    if (in.state.fotoGeladen && isIconSize(in.state.picture1))
        IconVergroting(in.dev, in.state.picture1);
    else
        previewIconVergroting(in.dev);
}
void resistors(JobInputs &in) { WeerstandsKaart(in.dev, e12Picture()); }
void cdLabels(JobInputs &in) { printCdLabels(in.dev, in.state.optie, in.state.picture1); }
void businessCards(JobInputs &in)
{
    printBusinessCards(in.dev, in.state.picture1, in.state.PosX, in.state.PosY, in.beginEtiket);
}
void photos(JobInputs &in)
{
    printPhotoLayout(in.dev, in.state.optie, in.state.picture1, in.state.picture6);
}
void passport(JobInputs &in)
{
    printPassportPhotos(in.dev, in.state.optie, in.state.picture1, in.state.PosX, in.state.PosY);
}
void diskettes(JobInputs &in) { printDiskettes(in.dev, in.state.picture1, in.beginEtiket); }

// Options 45 and 46: a typed year must be one the calendar can lay out. A
// missing picture is left to the frame's own refusal, which comes first.
bool calendarYearAccepted(JobInputs &in)
{
    // Example: with no picture this returns true and the frame refuses afterwards. With a picture
    // and a year that parses it returns true. With a picture and a year that does not parse, the
    // message is shown and false comes back, which prepareJob turns into Ended.
    if (!in.state.fotoGeladen || parseCalendarYear(in.jaarTekst))
        return true;
    prompts().message(kErrorPrintTitle, QStringLiteral("Kies een jaartal\r\nvan 1 t/m 9999."),
                      PromptIcon::Error);
    return false;
}
void birthdayCalendar(JobInputs &in)
{
    VerjaardagsKalender(in.dev, in.maandTekst, in.state.picture1, in.state.voettekst);
}
void monthSheets(JobInputs &in) { MaandBladen(in.dev, in.state.voettekst); }
void yearCalendar(JobInputs &in)
{
    // value_or(0) is reached only on paths that skip the preparation (Given or Examples answers),
    // where jaarTekst may not parse. The flag is true for option 45 and false for 46.
    JaarKalender(in.dev, parseCalendarYear(in.jaarTekst).value_or(0), in.state.optie == 45,
                 in.state.picture1, in.state.voettekst);
}

// Options 28 and 41 print the pictures of the browser's folder; without one
// (or with a folder that holds none) the job is refused as before.
bool sheetFolderChosen(JobInputs &in)
{
    // An option without a contact-sheet kind, or a folder holding none of that kind's files, is
    // refused with the row's own refusal. dispatchEntry cannot return null here, because this runs
    // only from the row for option 28 or 41.
    const std::optional<ContactSheetKind> kind = contactSheetKindFor(in.state.optie);
    if (kind && !contactSheetFiles(in.state.sheetFolder, *kind).isEmpty())
        return true;
    prompts().message(kErrorPrintTitle, refusalMessage(*dispatchEntry(in.state.optie)),
                      PromptIcon::Error);
    return false;
}
void contactSheet(JobInputs &in)
{
    // The kind is checked again because Given answers reach the layout without the preparation.
    // With no kind nothing is drawn, although runJob still wraps the call in beginJob and
    // finishJob.
    const std::optional<ContactSheetKind> kind = contactSheetKindFor(in.state.optie);
    if (!kind)
        return;
    const ContactSheetInput input{*kind, in.state.sheetFolder,
                                  contactSheetFiles(in.state.sheetFolder, *kind)};
    printContactSheet(in.dev, input, in.state.PosX, in.state.PosY, {}, {});
}
// The miniature keeps the stored preview: walking a folder on every scroll
// step would make the scroll bar wait for the disk.
void noMiniature(JobInputs &) {}

// Option 23 prints two photos. The first is refused as usual; a missing second
// photo is refused too, before the job starts.
bool secondPhotoLoaded(JobInputs &in)
{
    // The first photo is checked here, and with the row's own refusal, because prepare runs before
    // runJob's needs-picture check. Without this check a missing first photo would be reported as
    // a missing second one.
    if (!in.state.fotoGeladen) {
        prompts().message(kErrorPrintTitle, refusalMessage(*dispatchEntry(in.state.optie)),
                          PromptIcon::Error);
        return false;
    }
    // picture6 holds the second photo, which photos passes on to printPhotoLayout.
    if (in.state.picture6.isNull()) {
        prompts().message(kErrorPrintTitle,
                          QStringLiteral("Eerst een 2e foto laden\r\nmet de knop Open."),
                          PromptIcon::Error);
        return false;
    }
    return true;
}

// option, needs a picture, refusal, prepare, layout, own job[, preview]
const DispatchEntry kTable[] = {
    {1, true, nullptr, nullptr, cdLabels, nullptr},
    {2, true, nullptr, nullptr, cdLabels, nullptr},
    {3, true, nullptr, nullptr, cdLabels, nullptr},
    {4, true, nullptr, nullptr, cdLabels, nullptr},
    {5, true, nullptr, nullptr, cdLabels, nullptr},
    {6, true, nullptr, nullptr, cdLabels, nullptr},
    {7, true, nullptr, nullptr, cdLabels, nullptr},
    {8, true, nullptr, nullptr, pictureLabelsJob, nullptr},
    {9, true, nullptr, nullptr, pictureLabelsJob, nullptr},
    {10, false, nullptr, askAddresses, addressLabelsJob, nullptr},
    {11, false, nullptr, askLabelAndAddress, oneAddressLabelJob, nullptr},
    {12, true, nullptr, nullptr, pictureLabelsJob, nullptr},
    {13, false, nullptr, askPrice, priceLabelsJob, nullptr},
    {14, true, nullptr, nullptr, businessCards, nullptr},
    {15, true, nullptr, nullptr, photos, nullptr},
    {16, true, nullptr, nullptr, photos, nullptr},
    {17, true, nullptr, nullptr, photos, nullptr},
    {18, true, nullptr, nullptr, photos, nullptr},
    {19, true, nullptr, nullptr, photos, nullptr},
    {20, true, nullptr, nullptr, photos, nullptr},
    {21, true, nullptr, nullptr, photos, nullptr},
    {22, true, nullptr, nullptr, photos, nullptr},
    {23, true, nullptr, secondPhotoLoaded, photos, nullptr},
    {24, true, nullptr, nullptr, passport, nullptr},
    {25, true, nullptr, nullptr, passport, nullptr},
    {26, true, nullptr, nullptr, christmasCardsJob, nullptr},
    {27, false, nullptr, nullptr, postcardBacksJob, nullptr},
    {28, false, kDirectoryRefusal, sheetFolderChosen, contactSheet, nullptr, noMiniature},
    {29, true, nullptr, askSeals, sealSheetJob, nullptr},
    {30, false, nullptr, nullptr, palette, nullptr},
    {31, false, nullptr, nullptr, characterTable, nullptr},
    {32, false, nullptr, nullptr, paper, nullptr},
    {33, false, nullptr, nullptr, paper, nullptr},
    {34, false, nullptr, nullptr, paper, nullptr},
    {35, false, nullptr, nullptr, paper, nullptr},
    {36, false, nullptr, nullptr, staves, nullptr},
    {37, false, nullptr, nullptr, staves, nullptr},
    {38, false, nullptr, nullptr, staves, nullptr},
    {39, false, nullptr, nullptr, nullptr, puzzleJob, puzzlePreview},
    {40, true, kIconRefusal, iconSize, iconEnlargement, nullptr, iconPreview},
    {41, false, kIconDirectoryRefusal, sheetFolderChosen, contactSheet, nullptr, noMiniature},
    {42, false, nullptr, nullptr, resistors, nullptr},
    {43, true, nullptr, nullptr, birthdayCalendar, nullptr},
    {44, false, nullptr, nullptr, monthSheets, nullptr},
    {45, true, nullptr, calendarYearAccepted, yearCalendar, nullptr},
    {46, true, nullptr, calendarYearAccepted, yearCalendar, nullptr},
    {47, true, nullptr, nullptr, diskettes, nullptr},
    {48, false, nullptr, nullptr, nullptr, RekenTafels, previewRekenTafels},
    {49, false, nullptr, nullptr, scoreForms, nullptr},
};

} // namespace

// Linear search of the table's rows, so the first match wins and a repeated option would hide its
// later rows. An option with no row, such as 50, gives nullptr, which prepareJob and runJob report
// as Unavailable.
const DispatchEntry *dispatchEntry(int option)
{
    for (const DispatchEntry &entry : kTable)
        if (entry.option == option)
            return &entry;
    return nullptr;
}

} // namespace vello
