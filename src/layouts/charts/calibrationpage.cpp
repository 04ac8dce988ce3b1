/*
 * Draws a printer calibration sheet on a page device: two millimetre rulers that cross at
 * kCalibrationCrossMm, with ticks sized by tickLength and figures every 10 mm, then a title with
 * the printer's name and an instruction line. Every position is worked out in sheet millimetres.
 * The x and y lambdas turn these into device twips measured from the printable area, so anything
 * left of or above that area is clamped or skipped.
 */
#include "layouts/charts/calibrationpage.h"

#include "output/pagedevice.h"

#include <algorithm>

namespace vello {
namespace {

// 1440 twips per inch divided by 25.4 mm per inch gives about 56.69 twips to the millimetre.
constexpr double kTwipsPerMm = 1440 / 25.4;

// The rulers run from the sheet's edge region to 100 mm; a tick every
// millimetre, longer every 5 and 10, figures at every 10.
constexpr double kRulerEndMm = 100;
constexpr double kTickMm = 1.5;
constexpr double kHalfTickMm = 2.5;
constexpr double kTenTickMm = 4.0;
constexpr double kTextLeftMm = 20;
constexpr double kTextTopMm = 110;

// The multiple-of-10 test must come first, since every multiple of 10 is also a multiple of 5: 20
// gives 4.0, 15 gives 2.5 and 7 gives 1.5.
double tickLength(int mm)
{
    if (mm % 10 == 0)
        return kTenTickMm;
    return mm % 5 == 0 ? kHalfTickMm : kTickMm;
}

} // namespace

void calibrationPage(PageDevice &dev, const QMarginsF &printableMarginsTwips,
                     const QString &printerName)
{
    // Sheet millimetres to the page device's twips.
    const auto x = [&](double mm) { return mm * kTwipsPerMm - printableMarginsTwips.left(); };
    // Both lambdas subtract the printable offset. With a top margin of 360 twips, y(30) is about
    // 1701 − 360 = 1341; a negative result lies outside the printable area.
    const auto y = [&](double mm) { return mm * kTwipsPerMm - printableMarginsTwips.top(); };
    const double cross = kCalibrationCrossMm;
    const QColor black(0, 0, 0);

    // The cross: the two ruler axes, crossing at (30, 30) mm, from the
    // printable area's edge on.
    dev.line(std::max(x(0), 0.0), y(cross), x(kRulerEndMm), y(cross), black);
    dev.line(x(cross), std::max(y(0), 0.0), x(cross), y(kRulerEndMm), black);

    dev.setFont(QStringLiteral("Arial"), 6, false);
    dev.setForeColor(black);
    for (int mm = 1; mm <= int(kRulerEndMm); ++mm) {
        // The cross's own millimetre gets no tick, because the other axis already runs through it.
        if (mm == int(cross))
            continue;
        const double length = tickLength(mm);
        // Ticks and their figures are skipped where that millimetre falls before the printable
        // edge.
        if (x(mm) >= 0)
            dev.line(x(mm), y(cross), x(mm), y(cross + length), black);
        if (y(mm) >= 0)
            dev.line(x(cross), y(mm), x(cross + length), y(mm), black);
        if (mm % 10 != 0)
            continue;
        const QString figure = QString::number(mm);
        if (x(mm) >= 0) {
            // Centres the figure on its tick and places it half a millimetre below the end of the
            // longest tick.
            dev.setCurrent(x(mm) - dev.textWidth(figure) / 2, y(cross + kTenTickMm + 0.5));
            dev.print(figure);
        }
        if (y(mm) >= 0) {
            dev.setCurrent(x(cross + kTenTickMm + 1), y(mm) - dev.textHeight() / 2);
            dev.print(figure);
        }
    }

    dev.setFont(QStringLiteral("Arial"), 10, true);
    dev.setCurrent(x(kTextLeftMm), y(kTextTopMm));
    dev.print(QStringLiteral("Kalibratie van de printer \"%1\"").arg(printerName));
    dev.setFont(QStringLiteral("Arial"), 8, false);
    dev.setCurrent(x(kTextLeftMm), y(kTextTopMm + 8));
    dev.print(QStringLiteral("Meet de afstand van het kruis tot de linker- en de bovenrand van het "
                             "vel; vul in het venster 30 min die afstand in (mm)."));
}

} // namespace vello
