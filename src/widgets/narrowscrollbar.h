#pragma once

class QColor;
class QScrollBar;

namespace vello {

// A vertical scroll bar too short for the platform's arrows and thumb (the
// colour bars are 15 x 55 pixels): drawn as a groove with a thumb in the
// given colour and no arrows, so its value shows and it can be dragged,
// clicked in its groove and moved with the keys at that size.
void makeNarrowScrollBar(QScrollBar *bar, const QColor &thumb);

} // namespace vello
