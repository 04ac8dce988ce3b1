// Option catalogue: size text, page mode, extra control and description of
// print options 1 to 49, plus the instruction text shown for option 0.

#include "shell/catalogue.h"

#include <array>

namespace vello {

namespace {

// Narrow literals must be UTF-8: "é" takes two bytes plus the terminator only in that encoding.
// Descriptions and instructions hold accented letters such as "één" and "m²", and instructionText
// decodes its text with fromUtf8, so any other source encoding would turn those letters into wrong
// characters. The assert stops the build instead.
static_assert(sizeof("é") == 3, "string literals must be UTF-8");

using X = ExtraControl;

// One entry per print option, in option order, so entry i holds option i + 1. Each gives the size
// text for MaatLabel, the page mode (1 portrait, 2 landscape), the extra control the option
// reveals and the UTF-8 description for Info. Most options show no extra control. Option 11 shows
// the label combo, 30 the hex/decimal choice, 43 the month combo, and 45 and 46 the year combo. An
// empty size text (options 36 to 38, 42 and 48) shows nothing in MaatLabel. The array's length is
// kLastOption, so a fiftieth entry fails to compile. A missing entry would be value-initialised
// with option 0, which inOrder catches.
constexpr std::array<CatalogueEntry, kLastOption> kCatalogue{{
    {1, "110 x 110 mm", 1, X::None,
     "CD-labels, diameter is 118 mm, 20 mm van boven en onder, 45 mm van de zijkanten, "
     "tussenstuk is 19 mm. Het plaatje komt iets over de rand heen voor een optimale "
     "afdruk."},
    {2, "110 x 110 mm", 1, X::None,
     "CD-labels, linksboven en rechtsonder. Ronde label is 25 mm van onder en boven en 10 "
     "mm van links en rechts. Meer informatie over deze labelvellen is te vinden op de "
     "website van de fabrikant."},
    {3, "120 x 120 mm", 1, X::None,
     "2 vierkante inlegvellen voor de binnenkant van de deksel van een CD-doosje."},
    {4, "240 x 120 mm", 2, X::None,
     "Vouwbaar inlegvel voor de voorkant (deksel) cd-doosje, grootte van het plaatje dat "
     "moet worden ontworpen is 120 x 120 mm. De binnenzijde wordt automatisch geprint "
     "(lijnen voor tekst)."},
    {5, "240 x 120 mm", 2, X::None,
     "Vouwbaar inlegvel voor de voorkant (deksel) cd-doosje, grootte van het plaatje dat "
     "moet worden ontworpen is 240 x 120 mm. De pixel-formaten zijn 945 x 472."},
    {6, "150 x 117 mm", 1, X::None,
     "Inlegvel met twee vouwbare zijkanten voor achterkant (binnenzijde) voor cd-doosje "
     "(598 x 465 pixels, zijkanten zijn 27 pixels breed). 19 mm van boven en onder, 29 mm "
     "vanaf de zijkanten, tussenstuk is 25 mm."},
    {7, "182 x 274 mm", 2, X::None,
     "Inlegvel voor DVD-doosje, voor- zij- en achterkant. De smalle zijkant wordt 16 mm "
     "breed, de voor- en achterkant 129 mm breed. De pixel-formaten zijn 1085 x 715."},
    {8, "99.1 x 38.1 mm", 1, X::None,
     "14 etiketten, Avery Laser type L7163 met een afmeting van 99.1 x 38.1 mm."},
    {9, "63.5 x 38.1 mm", 1, X::None,
     "21 etiketten, Avery Inktjet type J8160 met een afmeting van 63.5 x 38.1 mm."},
    {10, "Invoer voor adres", 1, X::None,
     "21 etiketten met adresinvoer, Avery Inktjet type J8160 met een afmeting van 63.5 x "
     "38.1 mm."},
    {11, "Invoer voor adres", 1, X::EtiketCombo,
     "Print slechts één etiket van de 21 stuks, kies het etiketnummer met het rolmenu dat "
     "moet worden bedrukt en druk op Ok.                         Avery Inktjet type J8160, "
     "afmeting 63.5 x 38.1 mm."},
    {12, "38.10 x 21.17 mm", 1, X::None,
     "65 etiketten, Avery Inkjet type J8651 met een afmeting van 38.10 x 21.17 mm. Wordt "
     "veel gebruikt als prijskaartjes."},
    {13, "Invoer voor prijs", 1, X::None,
     "65 etiketten met prijsinvoer, Avery Inkjet type J8651 met een afmeting van 38.10 x "
     "21.17 mm."},
    {14, "85.7 x 53.9 mm", 1, X::None,
     "10 Visitekaartjes met een afmeting van 85.7 x 53.9 mm, linker en rechterrand is 16.8 "
     "mm, boven en onderrand is 10.38 mm, vertikale tussenruimte is 5 mm, horizontale "
     "tussenruimte is 1.58 mm."},
    {15, "158 x 105 mm", 1, X::None,
     "Print 2 dezelfde foto's."},
    {16, "164 x 110 mm", 1, X::None,
     "Print 2 dezelfde foto's met een rand om de foto heen."},
    {17, "138 x 100 mm", 2, X::None,
     "Print een foto in het midden van de pagina met een rand om de foto, liggend. Met "
     "name geschikt voor het inlijsten."},
    {18, "100 x 138 mm", 1, X::None,
     "Print een foto in het midden van de pagina met een rand om de foto, staand. Met name "
     "geschikt voor het inlijsten."},
    {19, "272 x 184 mm", 2, X::None,
     "Print foto op A4-formaat, liggend."},
    {20, "186 x 272 mm", 1, X::None,
     "Print foto op A4-formaat, staand."},
    {21, "136 x 93 mm", 2, X::None,
     "Print 4 dezelfde foto's, plaatjes of sjabloons in landscape-mode op ansichtkaart "
     "formaat. Met optie 27 kunt u de adres-zijden afdrukken om deze vier kaarten per "
     "reguliere post te versturen."},
    {22, "93 x 136 mm", 1, X::None,
     "Print 4 dezelfde foto's, plaatjes of sjabloons in portret-mode"},
    {23, "164 x 110 mm", 1, X::None,
     "Print 2 verschillende foto's op één vel papier."},
    {24, "33 x 45 mm", 2, X::None,
     "Print 30 pasfoto's van 33 x 45 mm. Deze zijn als echte pasfoto's te gebruiken mits "
     "de goede dikte papier wordt gebruikt van minimaal 200 gr/m²"},
    {25, "33 x 45 mm", 2, X::None,
     "Print 12 pasfoto's van 33 x 45 mm en 2 grote foto's van 104 x 141 mm."},
    {26, "183 x 95 mm", 1, X::None,
     "2 kaarten met foto met kerst en nieuwjaars wensen. Tekst is.... Prettige Kerstdagen "
     "en een Gelukkig Nieuwjaar."},
    {27, "136 x 93 mm", 2, X::None,
     "Print (voor optie 21) de adres-zijde van een ansichtkaart in 4-voud om deze per post "
     "te verzenden. Zorg wel dat u bij deze optie het papier omgekeerd in de printer moet "
     "plaatsen, dus de achterzijde van de 4 foto's."},
    {28, "28 x 21 mm", 1, X::None,
     "Print alle foto's, plaatjes of cliparts uit één directory of map in mini-formaat uit "
     "naar z.g. Thumbnails. Deze mogen een extensie hebben van JPG, GIF of BMP. In totaal "
     "kunnen er 54 plaatjes worden afgedrukt per A4."},
    {29, "154 x 101 mm", 1, X::None,
     "Print 2 velletjes sluitzegels met de gekozen foto. Sluitzegels zijn uitsluitend "
     "bedoeld om op de achterzijde van b.v. een brief te plakken."},
    {30, "Hele pagina", 1, X::HexDec,
     "Print het kleurenpalet in 216 kleuren. Wordt gebruikt als hulpmiddel voor "
     "web-programmeurs. De kleuren kunnen in Decimale- alsmede in Heximale waardes worden "
     "weergegeven."},
    {31, "182 x 250 mm", 1, X::None,
     "Print de ASCII karakterset, 32 t/m 255"},
    {32, "187 x 265 mm", 1, X::None,
     "Print 27 horizontale lijnen onder elkaar, zoals een schrijfblok met regels. Afstand "
     "tussen de lijnen is 10.5 mm. Kleur lijnen is lichtgrijs."},
    {33, "187 x 265 mm", 1, X::None,
     "Print 51 horizontale lijnen onder elkaar, zoals een schrijfblok met regels. Afstand "
     "tussen de lijnen is 5.25 mm. Kleur lijnen is lichtgrijs."},
    {34, "181 x 271 mm", 1, X::None,
     "Print een raster van 18 x 27 hokjes in de maten 10 x 10 mm. Kleur lijnen is zwart."},
    {35, "181 x 271 mm", 1, X::None,
     "Print een raster van 36 x 54 hokjes in de maten 5 x 5 mm. Kleur lijnen is zwart."},
    {36, "", 1, X::None,
     "12 notenbalken zonder sleutels voor bladmuziek."},
    {37, "", 1, X::None,
     "12 notenbalken met G-sleutel voor bladmuziek."},
    {38, "", 1, X::None,
     "12 notenbalken met afwisselend G-sleutel en F-sleutel voor bladmuziek."},
    {39, "Max. 150 x 183 mm", 1, X::None,
     "Print verschillende puzzel-layouts. Maten zijn vanaf 10 x 10 vakjes t/m 19 x 23 "
     "vakjes. Bij een maximale maat van 19 x 23 vakjes is de maat op papier 150 x 183 mm. "
     "Klik eerst op Ok om een layout te maken."},
    {40, "138 x 138 mm", 1, X::None,
     "Print een Windows-icon van 32 x 32 pixels op grootformaat met een rand. Laad eerst "
     "een icon in dit programma met de knop Open."},
    {41, "8 x 8 mm", 1, X::None,
     "Print alle Windows-icons van 32 x 32 pixels uit één directory of map. Per A4 kunnen "
     "er 240 icons, in rijen van 16 stuks worden afgedrukt. Selecteer eerst de map met de "
     "knop Open waar de icons zich bevinden."},
    {42, "", 1, X::None,
     "Print de E-12 weerstanden reeks van 1 Ohm t/m 100 Mohm. Deze pagina is met name "
     "interressant voor diegene die iets met electronica te maken hebben. De weerstanden "
     "worden in 9 rijen van 12 afgedrukt."},
    {43, "Foto is 173 x 117 mm", 1, X::MaandCombo,
     "Print verjaardagskalender met foto en ruimte voor tekst. Maak d.m.v. het rolmenu een "
     "keus uit de maand."},
    {44, "173 x 117 mm", 1, X::None,
     "Print een complete verjaardagskalender uit van alle 12 maanden zonder foto. Deze "
     "optie is met name geschikt voor diegene die zelf een echte foto willen plakken op de "
     "aangegeven plaats."},
    {45, "Foto is 173 x 117 mm", 1, X::JaarCombo,
     "Print een jaarkalender in portret-mode met foto, voor elk jaar van 1 t/m 9999. Kies een "
     "jaartal met het rolmenu of typ het in en druk op de Okknop."},
    {46, "Foto is 79 x 107 mm", 2, X::JaarCombo,
     "Print een jaarkalender in landscape-mode met foto, voor elk jaar van 1 t/m 9999. Kies "
     "of typ een jaartal en druk op de Okknop."},
    {47, "70 x 70 mm", 1, X::None,
     "Diskette labels met afgeronde hoeken van het merk Master Laser labels code 7072100. "
     "Het adres van de fabrikant staat vermeld op de verpakking van de labels. 18 mm vanaf "
     "de beide zijkanten, 6 mm vanaf de boven- en onderkant tussenstuk vertikaal is 33.5 "
     "mm, vertikaal zitten ze aan elkaar."},
    {48, "", 1, X::None,
     "Print op snelle en eenvoudige wijze reken-tafels in een serie van 200. Druk op de "
     "Print knop, typ vervolgens in het invoerveld een getal in van 1 t/m ...? en druk "
     "weer op de knop Ok."},
    {49, "132 x 174 mm", 2, X::None,
     "Print 2 Yathzee score-formulieren."},
}};

// Runs at compile time over every entry and checks that its option field equals its index plus
// one. Example: index 0 must hold option 1 and index 48 option 49. catalogueEntry finds an option
// at index option − 1 without searching, so a swapped, skipped or duplicated entry would hand the
// window another option's texts. This check turns that into a build error.
constexpr bool inOrder()
{
    for (int i = 0; i < kLastOption; ++i)
        if (kCatalogue[static_cast<std::size_t>(i)].option != i + 1)
            return false;
    return true;
}
// Evaluated by the compiler, so a catalogue out of order cannot be built at all.
static_assert(inOrder(), "catalogue entries must be options 1 to 49 in order");

// Four lines with CR LF between them and none after the last. The text names the 49 options, a
// number that kLastOption also holds, so the two must be kept in step by hand.
constexpr const char *kInstructions =
    "1. Maak d.m.v. de scrollbalk een keus uit één van de 49 printopties\r\n"
    "2. Laad een foto, plaatje, logo, icon of een testplaatje indien nodig\r\n"
    "3. Kies eventueel met de knop Setup printer de afdrukkwaliteit\r\n"
    "4. Druk tenslotte op de Ok-knop om het afdrukproces te starten";

} // namespace

// Options 1 to kLastOption map straight to the array at option − 1. Example: option 20 gives
// kCatalogue[19], "186 x 272 mm" in portrait. Option 0, negatives and anything above kLastOption
// get the shared empty entry instead of reading outside the array.
const CatalogueEntry &catalogueEntry(int option)
{
    // A function-local static, initialised once (and thread-safely since C++11). It outlives every
    // caller, so the returned reference stays valid. Its fields are the defaults: option 0, empty
    // texts, portrait, no extra control.
    static const CatalogueEntry empty{};
    if (option < 1 || option > kLastOption)
        return empty;
    return kCatalogue[static_cast<std::size_t>(option - 1)];
}

QString instructionText()
{
    // The literal is UTF-8, as checked at the top, so "één" in the first line decodes correctly.
    return QString::fromUtf8(kInstructions);
}

} // namespace vello
