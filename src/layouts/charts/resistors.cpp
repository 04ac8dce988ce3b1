#include "layouts/charts/resistors.h"

#include "layouts/charts/numbertext.h"
#include "output/pagedevice.h"
#include "pictures/picture.h"

#include <QColor>

namespace vello {
namespace {

// The twelve base values in tenths, so every printed value is an exact
// integer division (820, never 819,9999).
struct E12Value {
    int tenths;
    const char *firstBand;
    const char *secondBand;
};
constexpr E12Value kE12[] = {
    {10, "Bruin", "Zwart"},  {12, "Bruin", "Rood"},    {15, "Bruin", "Groen"},
    {18, "Bruin", "Grijs"},  {22, "Rood", "Rood"},     {27, "Rood", "Violet"},
    {33, "Oranje", "Oranje"}, {39, "Oranje", "Wit"},   {47, "Geel", "Violet"},
    {56, "Groen", "Blauw"},  {68, "Blauw", "Grijs"},   {82, "Grijs", "Rood"},
};

// The nine decades: multiplier band, factor and unit. Decade 3's band is
// written with a small letter on the chart.
struct Decade {
    const char *thirdBand;
    int factor;
    const char *unit;
};
constexpr Decade kDecades[] = {
    {"Goud", 1, "Ohm"},    {"Zwart", 10, "Ohm"},   {"bruin", 100, "Ohm"},
    {"Rood", 1, "KOhm"},   {"Oranje", 10, "KOhm"}, {"Geel", 100, "KOhm"},
    {"Groen", 1, "MOhm"},  {"Blauw", 10, "MOhm"},  {"Violet", 100, "MOhm"},
};

// Three columns of groups, three bands of them; twelve lines per group.
constexpr int kLeft = 750, kColumnStep = 3600;
constexpr int kTop = 4800, kBandStep = 3690, kLineStep = 270;

const QColor kTitleColor(30, 30, 90);
const QColor kLineColor(40, 40, 40);

QString resistorLine(const E12Value &value, const Decade &decade)
{
    return numberText(value.tenths * decade.factor / 10.0) + QLatin1Char(' ')
           + QString::fromUtf8(decade.unit) + QStringLiteral(" = ")
           + QString::fromUtf8(value.firstBand) + QStringLiteral(", ")
           + QString::fromUtf8(value.secondBand) + QStringLiteral(", ")
           + QString::fromUtf8(decade.thirdBand);
}

} // namespace

Picture e12Picture()
{
    return Picture::fromResource(QStringLiteral(":/artwork/e12.png"));
}

void WeerstandsKaart(PageDevice &dev, const Picture &e12)
{
    dev.setFont(QStringLiteral("Arial"), 16, true);
    dev.setForeColor(kTitleColor);
    dev.setCurrent(3300, 300);
    dev.print(QStringLiteral("Kleurcode E-12 weerstanden reeks"));

    dev.paintWholePicture(e12, 600, 1350, 8100, 3000);

    dev.setFontSize(9);
    dev.setFontBold(false);
    dev.setForeColor(kLineColor);
    for (int d = 0; d < 9; ++d) {
        const int x = kLeft + kColumnStep * (d % 3);
        const int top = kTop + kBandStep * (d / 3);
        for (int k = 0; k < 12; ++k) {
            dev.setCurrent(x, top + kLineStep * k);
            dev.print(resistorLine(kE12[k], kDecades[d]));
        }
    }
}

} // namespace vello
