#include "jobs/labeljobs.h"

#include "layouts/labels/cards.h"
#include "layouts/labels/labelsheets.h"
#include "jobs/designerjobs.h"
#include "jobs/printjob.h"
#include "output/prompts.h"
#include "jobs/mainstate.h"

namespace vello {

void pictureLabelsJob(JobInputs &in)
{
    MainState &s = in.state;
    printPictureLabels(in.dev, s.optie, s.picture1, s.PosX, s.PosY, in.beginEtiket);
}

void addressLabelsJob(JobInputs &in)
{
    MainState &s = in.state;
    if (s.adresLijst.empty())
        printAddressLabels(in.dev, s.adresRegels, s.PosX, s.PosY, in.beginEtiket);
    else
        printAddressList(in.dev, s.adresLijst, s.PosX, s.PosY, in.beginEtiket);
}

void oneAddressLabelJob(JobInputs &in)
{
    MainState &s = in.state;
    if (const auto label = labelNumber(in.etiketTekst))
        printOneAddressLabel(in.dev, s.adresRegels, *label, s.PosX, s.PosY);
}

void priceLabelsJob(JobInputs &in)
{
    MainState &s = in.state;
    printPriceLabels(in.dev, s.prijsTekst, s.PosX, s.PosY, in.beginEtiket);
}

void christmasCardsJob(JobInputs &in)
{
    printChristmasCards(in.dev, in.state.picture1, kerstblauw(), kerstrood());
}

void postcardBacksJob(JobInputs &in)
{
    printPostcardBacks(in.dev, backSide());
}

namespace {

// Only OK prints: Exit, Escape and the window's close control all cancel.
// OK with an empty name field and no addresses from a file prints nothing either.
bool showAddressDialog(JobInputs &in, bool fromFile)
{
    const auto show = designerWindows().adresform;
    MainState &s = in.state;
    s.adresLijst.clear();
    return show && show(s.adresRegels, fromFile ? &s.adresLijst : nullptr, in.owner)
           && (!s.adresLijst.empty() || !s.adresRegels[0].isEmpty());
}

} // namespace

bool askAddresses(JobInputs &in)
{
    return showAddressDialog(in, true);
}

int sheetCells(int option)
{
    switch (option) {
    case 8: return 14;
    case 9:
    case 10: return 21;
    case 12:
    case 13: return 65;
    case 14: return 10;
    case 47: return 8;
    default: return 0;
    }
}

bool askLabelAndAddress(JobInputs &in)
{
    // The combo box also takes typed text; a number that is no label would
    // print the address wherever the last sheet left the cursor.
    if (!labelNumber(in.etiketTekst)) {
        prompts().message(kErrorPrintTitle,
                          QStringLiteral("Kies een etiketnummer") + QStringLiteral("\r\n")
                              + QStringLiteral("van 1 t/m 21."),
                          PromptIcon::Error);
        return false;
    }
    // One label: an address list has no place here.
    return showAddressDialog(in, false);
}

bool askPrice(JobInputs &in)
{
    // The field takes no more than the label holds, so what is typed is what
    // prints; a longer answer would otherwise be dropped without a word.
    constexpr int kMaxPriceLength = 10;
    const std::optional<QString> answer = prompts().inputWithLimit(
        QStringLiteral("Geef de prijs op die moet worden afgedrukt, maximaal 10 tekens"),
        QStringLiteral(" Prijsopgave"), QStringLiteral("€ 0.80"), kMaxPriceLength);
    in.state.prijsTekst = answer.value_or(QString());
    return !in.state.prijsTekst.isEmpty() && in.state.prijsTekst.size() <= kMaxPriceLength;
}

} // namespace vello
