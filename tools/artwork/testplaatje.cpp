#include "testplaatje.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSide = 300;
constexpr int kGridStep = 30;
constexpr int kCornerMark = 54; // the legs of each corner triangle

// Each corner its own colour and number, in reading order, so a turned or
// mirrored print shows which way it went.
struct CornerMark {
    int x, y; // the corner
    int dx, dy; // pointing inwards
    QColor colour;
    const char *number;
};
const CornerMark kCorners[] = {
    { 0, 0, 1, 1, QColor(0, 150, 60), "1" }, // top left, green
    { kSide, 0, -1, 1, QColor(230, 140, 0), "2" }, // top right, orange
    { 0, kSide, 1, -1, QColor(130, 40, 170), "3" }, // bottom left, purple
    { kSide, kSide, -1, -1, QColor(0, 140, 170), "4" }, // bottom right, teal
};

QFont sans(int pixelSize)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

void drawCorner(QPainter &p, const CornerMark &mark)
{
    QPainterPath triangle;
    triangle.moveTo(mark.x, mark.y);
    triangle.lineTo(mark.x + mark.dx * kCornerMark, mark.y);
    triangle.lineTo(mark.x, mark.y + mark.dy * kCornerMark);
    triangle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(mark.colour);
    p.drawPath(triangle);
    // The number sits in the triangle, upright.
    const QPointF centre(mark.x + mark.dx * 15.0, mark.y + mark.dy * 15.0);
    p.setPen(Qt::white);
    p.setFont(sans(17));
    p.drawText(QRectF(centre.x() - 10, centre.y() - 10, 20, 20), Qt::AlignCenter,
        QString::fromLatin1(mark.number));
}

} // namespace

QImage drawTestPicture()
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Square grid: squares that come out as rectangles mean stretching.
    p.setPen(QPen(QColor(185, 185, 185), 1));
    for (int i = kGridStep; i < kSide; i += kGridStep) {
        p.drawLine(QPointF(i + 0.5, 0), QPointF(i + 0.5, kSide));
        p.drawLine(QPointF(0, i + 0.5), QPointF(kSide, i + 0.5));
    }
    // Centre lines and a cross.
    p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
    p.drawLine(QPointF(150.5, 0), QPointF(150.5, kSide));
    p.drawLine(QPointF(0, 150.5), QPointF(kSide, 150.5));

    // A circle touching the grid at 30 px from each edge.
    p.setPen(QPen(QColor(0, 0, 200), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(30, 30, 240, 240));
    p.setPen(QPen(QColor(0, 0, 200), 2));
    p.drawLine(QPointF(140, 150.5), QPointF(161, 150.5));
    p.drawLine(QPointF(150.5, 140), QPointF(150.5, 161));

    for (const CornerMark &mark : kCorners)
        drawCorner(p, mark);

    // Top and bottom in words, with an arrow pointing up.
    p.setPen(Qt::black);
    p.setFont(sans(30));
    p.drawText(QRectF(0, 52, kSide, 40), Qt::AlignCenter, QStringLiteral("boven"));
    p.drawText(QRectF(0, 208, kSide, 40), Qt::AlignCenter, QStringLiteral("onder"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 0, 0));
    QPainterPath arrow;
    arrow.moveTo(150, 98);
    arrow.lineTo(166, 122);
    arrow.lineTo(156, 122);
    arrow.lineTo(156, 140);
    arrow.lineTo(144, 140);
    arrow.lineTo(144, 122);
    arrow.lineTo(134, 122);
    arrow.closeSubpath();
    p.drawPath(arrow);

    // The outer border: any edge that is missing on paper was cut off.
    p.setPen(QPen(QColor(200, 0, 0), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2, 2, kSide - 4, kSide - 4));
    return image;
}
