#pragma once

#include <QString>

namespace vello {

// A number as it appears inside a printed line: at most 15 significant
// digits, no trailing zeros, no grouping, the user's decimal separator.
QString numberText(double value);

} // namespace vello
