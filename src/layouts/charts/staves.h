#pragma once

#include "pictures/picture.h"

namespace vello {

class PageDevice;

// Where a clef is painted, relative to the bar line at X = 600 and the top
// line of its staff; the artwork is drawn to sit on the staff in this rectangle.
struct ClefPlacement {
    int x;        // page X of the rectangle
    int dyTop;    // offset of its top from the staff's top line
    int width, height;
};

inline constexpr int kStaffLineGap = 165;  // between the five lines of a staff
inline constexpr ClefPlacement kTreblePlacement{750, -300, 600, 1350};
inline constexpr ClefPlacement kBassPlacement{750, -150, 600, 960};

// The stored clef drawings: treble (Plaatje 100, 75 x 175 pixels) and bass
// (Plaatje 101, 117 x 130 pixels).
Picture trebleClef();
Picture bassClef();

// Twelve staves on a portrait page: without clefs (option 36), with a treble
// clef on each (37), or treble and bass clefs alternating (38).
void printStaves(PageDevice &dev, int option, const Picture &treble, const Picture &bass);

} // namespace vello
