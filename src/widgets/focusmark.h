#pragma once

class QWidget;

namespace vello {

// Draws a ring in the highlight colour just inside the widget's edge while it
// has the keyboard focus. For controls whose style draws no focus of its own
// at the window's small sizes (scroll bars, drawing areas).
void showFocusMark(QWidget *widget);

} // namespace vello
