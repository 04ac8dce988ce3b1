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

} // namespace vello
