#include "layouts/charts/scoreforms.h"

#include "output/pagedevice.h"

#include <QColor>
#include <QRect>

namespace vello {
namespace {

// The second copy is 300 twips wider than the first; both take the whole sheet.
const QRect kCopies[] = {
    {450, 450, 7200, 9900},
    {8100, 450, 7500, 9900},
};

constexpr int kLegendX = 450;
constexpr int kLegendY = 10500;

} // namespace

Picture yathzeeForm()
{
    static const Picture form = Picture::fromResource(QStringLiteral(":/artwork/scoreform.png"));
    return form;
}

QString scoreFormLegend()
{
    return QStringLiteral("Yathzee = 5 dezelfde, Full House = 3 + 2 dezelfde, Kleine/Grote straat = "
                          "4/5 opeenvolgend, bonus 35 bij 63 of meer in Enen t/m Zessen "
                          "(6 opeenvolgend).");
}

void printScoreForms(PageDevice &dev, const Picture &form)
{
    dev.setOrientation(2);
    for (const QRect &copy : kCopies)
        dev.paintWholePicture(form, copy.x(), copy.y(), copy.width(), copy.height());
    // Bold is left as the device has it.
    dev.setCurrent(kLegendX, kLegendY);
    dev.setFontName(QStringLiteral("Arial"));
    dev.setFontSize(10);
    dev.setForeColor(QColor(0, 0, 0));
    dev.print(scoreFormLegend());
}

} // namespace vello
