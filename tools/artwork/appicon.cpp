#include "appicon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QImage drawAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64-unit grid; the small sizes keep only the bold shapes.
    p.scale(size / 64.0, size / 64.0);
    const bool small = size < 32;
    const QColor ink(30, 30, 60);

    // The sheet waiting at the back.
    p.setPen(QPen(ink, small ? 3 : 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(17, 4, 30, 24));

    // The printer body.
    QLinearGradient body(0, 22, 0, 48);
    body.setColorAt(0, QColor(100, 125, 190));
    body.setColorAt(1, QColor(50, 70, 130));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(5, 22, 54, 26), 6, 6);
    if (!small) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 220, 120));
        p.drawEllipse(QPointF(50, 30), 2.5, 2.5);
        p.setPen(QPen(ink, 2));
    }

    // The printed photo coming out at the front: sky, sun and a hill.
    const QRectF photo(14, 36, 36, 26);
    p.setBrush(Qt::white);
    p.drawRect(photo);
    const QRectF picture = photo.adjusted(4, 4, -4, -4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 200, 245));
    p.drawRect(picture);
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPointF(picture.left() + 7, picture.top() + 5), 3.5, 3.5);
    QPainterPath hill;
    hill.moveTo(picture.bottomLeft());
    hill.quadTo(picture.center() + QPointF(2, -4), picture.bottomRight());
    hill.closeSubpath();
    p.setBrush(QColor(70, 160, 70));
    p.drawPath(hill);
    return image;
}
