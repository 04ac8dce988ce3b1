#include "jobs/labeljobs.h"

#include "designers/adresform.h"
#include "layouts/labels/cards.h"
#include "layouts/labels/labelsheets.h"
#include "jobs/printjob.h"
#include "output/prompts.h"
#include "jobs/mainstate.h"

namespace vello {

void pictureLabelsJob(JobInputs &in)
{
    MainState &s = in.state;
    printPictureLabels(in.dev, s.optie, s.picture1, s.PosX, s.PosY);
}

void addressLabelsJob(JobInputs &in)
{
    MainState &s = in.state;
    printAddressLabels(in.dev, s.adresRegels, s.PosX, s.PosY);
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
    printPriceLabels(in.dev, s.prijsTekst, s.PosX, s.PosY);
}

void christmasCardsJob(JobInputs &in)
{
    printChristmasCards(in.dev, in.state.picture1, kerstblauw(), kerstrood());
}

void postcardBacksJob(JobInputs &in)
{
    printPostcardBacks(in.dev, backSide());
}

bool askAddresses(JobInputs &in)
{
    showAdresForm(in.state.adresRegels, in.owner);
    // Exit empties the first line; OK with an empty name field does the same.
    return !in.state.adresRegels[0].isEmpty();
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
    return askAddresses(in);
}

bool askPrice(JobInputs &in)
{
    const std::optional<QString> answer = prompts().input(
        QStringLiteral("Geef de prijs op die moet worden afgedrukt, maximaal 10 tekens"),
        QStringLiteral(" Prijsopgave"), QStringLiteral("€ 0.80"));
    in.state.prijsTekst = answer.value_or(QString());
    return !in.state.prijsTekst.isEmpty() && in.state.prijsTekst.size() <= 10;
}

} // namespace vello
