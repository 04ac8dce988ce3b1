/*
 * A label with a stretched picture that acts as a button: a left mouse press, or Space, Return or
 * Enter, emits clicked(), and while it has keyboard focus a focus rectangle is drawn over the
 * picture.
 */
#include "shell/imagebutton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace vello {

ImageButton::ImageButton(const QString &name, QWidget *parent) : QLabel(parent)
{
    setObjectName(name);
    setScaledContents(true);
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets Tab and clicks reach it, which the keys and the focus mark rely on.
    setFocusPolicy(Qt::StrongFocus);
}

void ImageButton::mousePressEvent(QMouseEvent *event)
{
    // The press itself clicks, not the release; other mouse buttons go to QLabel.
    if (event->button() == Qt::LeftButton)
        emit clicked();
    else
        QLabel::mousePressEvent(event);
}

void ImageButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Held keys repeat; one press is one click.
        if (!event->isAutoRepeat())
            emit clicked();
        event->accept();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void ImageButton::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The picture fills the whole button; the focus mark goes just inside it.
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

} // namespace vello
