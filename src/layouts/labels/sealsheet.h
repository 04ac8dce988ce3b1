#pragma once

#include "pictures/picture.h"

#include <QDateTime>
#include <QString>

namespace vello {

class PageDevice;
class SheetCanvas;

// What the seal dialog sets; these are its initial values.
struct SealSettings {
    QString titel = QStringLiteral("Nederland");
    QString waarde = QStringLiteral("€ 0.39");
    int titelGrijs = 255; // 0 black to 255 white
    int waardeGrijs = 255;
};

// The sheet background (950 x 633 natural pixels, kept at twice that).
const Picture &sealSheetBackground();

// Pixels the composed sheet keeps per natural pixel: 1900 x 1266 printed at
// 154.5 x 101.6 mm is over 300 pixels per inch.
constexpr int kSealSheetScale = 2;

// The date stamp under the seals: time, " / ", day-month-year.
QString sealDateStamp(const QDateTime &now);

// Nine seals of the photo with title and value, and the date stamp, on the
// background; the canvas takes the background's size.
void composeSealSheet(SheetCanvas &canvas, const SealSettings &settings, const Picture &photo,
    const Picture &background, const QDateTime &now);

// Option 29: the composed sheet printed twice, one under the other.
void Sluitzegelvel(PageDevice &dev, const SealSettings &settings, const Picture &photo,
    const Picture &background, const QDateTime &now);

} // namespace vello
