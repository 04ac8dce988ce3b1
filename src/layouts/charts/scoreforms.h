#pragma once

#include "pictures/picture.h"

#include <QString>

namespace vello {

class PageDevice;

// The stored score sheet YathzeeForm, 551 x 696 pixels.
Picture yathzeeForm();

// The line of scoring rules printed under the two sheets.
QString scoreFormLegend();

// Two score sheets side by side on a landscape page, the rules below them.
void printScoreForms(PageDevice &dev, const Picture &form);

} // namespace vello
