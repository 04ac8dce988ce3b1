#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace vello {

// Window tables give twips; one screen pixel is 15 twips.
constexpr int px(int twips) { return twips / 15; }

// Names a widget after its table entry and puts it at its rectangle in twips.
template <typename W>
W *place(W *widget, const QString &name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(px(left), px(top), px(width), px(height));
    return widget;
}

// A widget's background colour.
void setBackground(QWidget *widget, const QColor &color);

// Gives a top-level window a fixed outer size in twips, title bar and borders
// included, as the window tables mean it. The borders are measured from the
// window manager's frame once the window is shown, and again when they change;
// until then the window's inside has the whole size.
void keepOuterSize(QWidget *window, int widthTwips, int heightTwips);

} // namespace vello
