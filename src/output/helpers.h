#pragma once

#include <QColor>

class QWidget;

namespace vello {

class TwipCanvas;
class DrawingSurface;

// Waits the given seconds on a monotonic clock while window events keep being
// dispatched. Zero or less returns at once.
void Pauze(double seconds);

// The press of an image button: 15 twips (one pixel) right and down for 0.2 s.
void pressAnimation(QWidget *button);

// Outline of a rectangle in black, as four lines: top, right, bottom, left.
void TekenKader(TwipCanvas &canvas, double x1, double y1, double x2, double y2);

// The red print progress bar: 122 one-pixel columns, 15 twips apart.
void VoortgangBalk(DrawingSurface &bar);

// One tick of the grey-conversion bar: a blue bar of 20 twips per percent;
// returns false once the conversion is complete (the bar is then erased).
bool greyProgressTick(DrawingSurface &bar, int voortgang);

// Border-bounded flood fill on a drawing surface; x, y in pixels.
void VulVlak(DrawingSurface &box, double x, double y, const QColor &fill, const QColor &border);

} // namespace vello
