#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace vello {

class PageDevice;
class Picture;

// The sheets of options 8 to 13: 14 labels of 99.1 x 38.1 mm (L7163), 21 of
// 63.5 x 38.1 mm (J8160) and 65 of 38.10 x 21.17 mm (J8651). Every walk runs on
// the shared layout cursor and leaves it where it stopped. A walk that starts
// at cell `first` (1 = the whole sheet; cells numbered in walk order) passes
// the cells before it without drawing, so every cell lands where it always does.

// The picture on every label: option 8, 9 or 12.
void printPictureLabels(PageDevice &dev, int option, const Picture &picture, qint32 &PosX,
                        qint32 &PosY, int first = 1);

// Option 10: the five address lines on all 21 labels.
void printAddressLabels(PageDevice &dev, const std::array<QString, 5> &adresRegels, qint32 &PosX,
                        qint32 &PosY, int first = 1);

// Option 10 with a list: one address per label in list order, 21 to a sheet,
// from cell `first` on the first sheet and from cell 1 on the next ones.
void printAddressList(PageDevice &dev, const std::vector<std::array<QString, 5>> &addresses,
                      qint32 &PosX, qint32 &PosY, int first = 1);

// Option 11: the five address lines on label n (1 to 21, row by row) only;
// the job refuses any other number before it gets here, so that draws nothing.
void printOneAddressLabel(PageDevice &dev, const std::array<QString, 5> &adresRegels, int label,
                          qint32 &PosX, qint32 &PosY);

// Option 13: the price on all 65 labels.
void printPriceLabels(PageDevice &dev, const QString &prijsTekst, qint32 &PosX, qint32 &PosY,
                      int first = 1);

// The label number typed or chosen in EtiketCombo: exactly "1" to "21".
std::optional<int> labelNumber(const QString &etiketTekst);

} // namespace vello
