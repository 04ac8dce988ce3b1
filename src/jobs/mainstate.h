#pragma once

#include "layouts/labels/sealsheet.h"
#include "output/pictureplacement.h"
#include "pictures/picture.h"

#include <QString>

#include <array>
#include <vector>

namespace vello {

// Everything the main window owns for the whole run. Dialogs hand their
// results back by writing here; layouts get what they need as arguments.
struct MainState {
    int optie = 0;                 // KeuzeScroll's value, 0 to 49
    int paginaModus = 0;           // 1 portrait, 2 landscape; 0 until an option is shown
    QString maatTekst = QStringLiteral("0 x 0 mm");
    QString infoTekst;

    Picture picture1;              // the current picture
    Picture picture6;              // the second photo of option 23
    bool fotoGeladen = false;
    // How the photos meet their rectangles; the cut moves back to the middle
    // whenever another picture is loaded.
    PicturePlacement placement;

    std::array<QString, 5> adresRegels;  // typed address lines, kept for the run
    // Addresses read from a file in the address dialog, one label each; empty
    // when the typed address prints on every label.
    std::vector<std::array<QString, 5>> adresLijst;
    QString prijsTekst;
    bool zegelsAkkoord = false;
    SealSettings zegels;           // as the seal dialog left them on OK

    int voortgang = 0;             // grey conversion progress, percent

    bool voettekst = true;         // calendar credit footer
    qint32 startTeller = 1;        // launch count

    // The picture browser's folder: the contact sheets (28, 41) print it.
    QString sheetFolder;

    // The layout cursor of the grid-walking layouts, in twips; never reset.
    qint32 PosX = 0;
    qint32 PosY = 0;
};

} // namespace vello
