#include "layouts/charts/numbertext.h"

#include <QLocale>

namespace vello {

QString numberText(double value)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // A product with zero may come out as -0; it prints as 0.
    if (value == 0)
        value = 0;
    return locale.toString(value, 'g', 15);
}

} // namespace vello
