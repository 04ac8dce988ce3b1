#pragma once

#include <QColor>

#include <functional>

class QWidget;

namespace vello {

class TwipCanvas;
class DrawingSurface;

// Waits the given seconds on a monotonic clock while window events keep being
// dispatched. Zero or less returns at once.
void Pauze(double seconds);

// Runs work to its end. On the user-interface thread of a graphical
// application it runs on a worker while the window keeps painting (paint,
// timer and network events, no user input, so nothing starts inside it);
// elsewhere it runs inline. Work must not touch widgets.
void runWhilePainting(const std::function<void()> &work);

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
