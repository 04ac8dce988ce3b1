#include "layouts/charts/palette.h"

#include "output/helpers.h"
#include "output/pagedevice.h"

#include <QColor>

#include <algorithm>

namespace vello {
namespace {

// The six levels of each component, in page order (each 51 lower).
constexpr int kLevels[] = {255, 204, 153, 102, 51, 0};

// Green runs along a row, blue down the six rows of a block, red from block to block.
constexpr int kLeft = 630, kColumnStep = 1710;
constexpr int kTop = 1200, kRowStep = 360, kBlockStep = 2400;

// A swatch: its outline, and the colour inside with a white margin.
constexpr int kSwatchWidth = 450, kSwatchHeight = 300, kMargin = 30;
// The label, from the swatch's top-left corner.
constexpr int kLabelDx = 540, kLabelDy = 60;

const QColor kTitleColor(30, 30, 90);
const QColor kLabelColor(30, 30, 30);

QString hexPair(int component)
{
    const int value = std::clamp(component, 0, 255);
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString HexKleur(int red, int green, int blue)
{
    return hexPair(red) + hexPair(green) + hexPair(blue);
}

void printPalette(PageDevice &dev, bool hexadecimaal)
{
    dev.setFont(QStringLiteral("Arial"), 16, true);
    dev.setForeColor(kTitleColor);
    dev.setCurrent(3780, 300);
    dev.print(QStringLiteral("Kleurenpalet in 216 kleuren"));

    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            for (int k = 0; k < 6; ++k) {
                const int red = kLevels[i], blue = kLevels[j], green = kLevels[k];
                const int x = kLeft + kColumnStep * k;
                const int y = kTop + kBlockStep * i + kRowStep * j;

                TekenKader(dev, x, y, x + kSwatchWidth, y + kSwatchHeight);
                dev.setFontSize(8);
                const QColor colour(red, green, blue);
                for (int fy = y + kMargin; fy <= y + kSwatchHeight - kMargin; ++fy)
                    dev.line(x + kMargin, fy, x + kSwatchWidth - kMargin, fy, colour);

                dev.setCurrent(x + kLabelDx, y + kLabelDy);
                dev.setForeColor(kLabelColor);
                dev.print(hexadecimaal ? HexKleur(red, green, blue)
                                       : QStringLiteral("%1,%2,%3").arg(red).arg(green).arg(blue));
            }
        }
    }
}

} // namespace vello
