#pragma once

#include <QImage>

// The background of the closing-seal sheet: nine perforated stamp papers on a
// sheet, 950 x 633 natural pixels drawn at twice that for print.
QImage drawSealSheet();
