#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vello {

class PageDevice;

// The printed products 1 x N to 200 x N of the typed text N, converted with
// the user's decimal separator; nullopt when N is no (finite) number.
std::optional<QStringList> timesTableProducts(const QString &typed);

// The page of option 48: "De tafel van " and N, then the 200 lines in four
// columns of fifty.
void printTimesTable(PageDevice &dev, const QString &typed, const QStringList &products);

} // namespace vello
