/*
 * Builds and prints a 200-line times table. timesTableProducts parses the typed number with the
 * user's locale and formats every product. printTimesTable lays those strings out in four columns
 * of fifty under a title. The list from the first function feeds the second, and the typed text is
 * printed as typed, not reformatted.
 */
#include "layouts/charts/timestables.h"

#include "layouts/charts/numbertext.h"
#include "output/pagedevice.h"

#include <QColor>
#include <QLocale>

#include <cmath>

namespace vello {
namespace {

constexpr int kLines = 200;

// Four columns of fifty lines.
constexpr int kLeft = 300, kColumnStep = 2700, kLinesPerColumn = 50;
constexpr int kTop = 1200, kLineStep = 285;

const QColor kTitleColor(0, 0, 90);
const QColor kLineColor(90, 90, 90);

} // namespace

std::optional<QStringList> timesTableProducts(const QString &typed)
{
    bool ok = false;
    const double n = QLocale().toDouble(typed, &ok);
    // Rejects text that is not a number, infinity or NaN, and any N so large that 200 × N
    // overflows, so no product can print as inf.
    if (!ok || !std::isfinite(n) || !std::isfinite(n * kLines))
        return std::nullopt;
    QStringList products;
    products.reserve(kLines);
    for (int i = 1; i <= kLines; ++i)
        products.append(numberText(i * n));
    return products;
}

void printTimesTable(PageDevice &dev, const QString &typed, const QStringList &products)
{
    dev.setFont(QStringLiteral("Arial"), 16, true);
    dev.setForeColor(kTitleColor);
    dev.setCurrent(300, 300);
    dev.print(QStringLiteral("De tafel van ") + typed);

    dev.setFontBold(false);
    dev.setFontSize(10);
    dev.setForeColor(kLineColor);
    for (int i = 1; i <= products.size(); ++i) {
        const int column = (i - 1) / kLinesPerColumn;
        const int row = (i - 1) % kLinesPerColumn;
        dev.setCurrent(kLeft + kColumnStep * column, kTop + kLineStep * row);
        dev.print(QString::number(i) + QStringLiteral(" x ") + typed + QStringLiteral(" = ")
                  + products.at(i - 1));
    }
}

} // namespace vello
