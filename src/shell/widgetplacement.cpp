/*
 * Sets a widget's solid background colour through its palette.
 */
#include "shell/widgetplacement.h"

#include <QPalette>

namespace vello {

void setBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
    // Without auto-fill, a child widget's Window colour is not painted.
    widget->setAutoFillBackground(true);
}

} // namespace vello
