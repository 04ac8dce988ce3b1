#include "shell/imagebutton.h"

#include <QMouseEvent>

namespace vello {

ImageButton::ImageButton(const QString &name, QWidget *parent) : QLabel(parent)
{
    setObjectName(name);
    setScaledContents(true);
    setCursor(Qt::PointingHandCursor);
}

void ImageButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    else
        QLabel::mousePressEvent(event);
}

} // namespace vello
