/*
 * Draws the logo at print resolution. printCanvas sizes the image for 300 ppi on a 3900 x 2600
 * twip place (3900 * 300 / 1440 = 812.5, rounded up to 813; 2600 gives 541.7, so 542) and stamps
 * it with its 268 x 177 natural size. scaleToNatural then lets every later call work in natural
 * pixels. drawLogo lays out a rounded card with a shaded band, the mark from drawMark at its top
 * left, a title and subtitle beside it, a rule, and three centred lines of text.
 */
#include "logo.h"

#include "printcanvas.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QFont sans(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // A pixel size in natural units; the painter's scale enlarges the text along with the shapes.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A small printer with a photo coming out of it: what the program does.
void drawMark(QPainter &p, const QPointF &at)
{
    // Save and restore keep this translation, pen and brush from reaching the text that drawLogo
    // draws afterwards.
    p.save();
    p.translate(at);
    p.setPen(QPen(QColor(30, 40, 80), 1.5));
    p.setBrush(Qt::white);
    // The paper (y 0 to 20) is drawn before the body (from y 16), so the body covers its lower 4
    // pixels.
    p.drawRect(QRectF(12, 0, 28, 20));                       // paper going in
    p.setBrush(QColor(60, 90, 160));
    p.drawRoundedRect(QRectF(0, 16, 52, 22), 4, 4);         // body
    p.setBrush(Qt::white);
    // The photo is drawn after the body, so it overlaps the body's lower edge at y 38.
    p.drawRect(QRectF(9, 30, 34, 24));                       // photo coming out
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 180, 230));
    p.drawRect(QRectF(11, 32, 30, 12));                      // sky
    p.setBrush(QColor(80, 150, 70));
    QPainterPath hills;
    // The hills stay inside the photo's inner area, x 11 to 41, and end at 52, just above the
    // photo's bottom edge at 54.
    hills.moveTo(11, 52);
    hills.lineTo(11, 44);
    hills.quadTo(20, 36, 28, 44);
    hills.quadTo(34, 40, 41, 44);
    hills.lineTo(41, 52);
    hills.closeSubpath();
    p.drawPath(hills);
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPointF(34, 36), 3, 3);                    // sun
    p.restore();
}

} // namespace

QImage drawLogo()
{
    constexpr int kWidth = 268;
    constexpr int kHeight = 177;
    // Largest place: the passport sheets' corner, 3900 x 2600 twips.
    QImage image = printCanvas({kWidth, kHeight}, {3900, 2600});
    QPainter p(&image);
    // This must come before any drawing, or the drawing lands at natural size in the top-left
    // corner of the larger canvas.
    scaleToNatural(p, image, {kWidth, kHeight});
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // A rounded card with a light band at the top.
    const QRectF card(2, 2, kWidth - 4, kHeight - 4);
    // The gradient runs over only the top 70 pixels; below that the pad spread keeps it white.
    QLinearGradient band(0, 0, 0, 70);
    band.setColorAt(0, QColor(225, 235, 250));
    band.setColorAt(1, Qt::white);
    p.setPen(QPen(QColor(60, 90, 160), 2));
    p.setBrush(band);
    // The card is inset by 2 so its 2-pixel pen is not cut off at the image edges.
    p.drawRoundedRect(card, 10, 10);

    drawMark(p, QPointF(16, 12));

    p.setPen(QColor(30, 40, 80));
    p.setFont(sans(34, true));
    p.drawText(QRectF(78, 14, 182, 44), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Vellomat"));
    p.setPen(QColor(90, 100, 120));
    p.setFont(sans(12, false));
    p.drawText(QRectF(80, 54, 180, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("foto's, labels en kaarten"));

    p.setPen(QPen(QColor(60, 90, 160), 1));
    p.drawLine(QPointF(16, 84), QPointF(kWidth - 16, 84));

    p.setPen(QColor(30, 40, 80));
    p.setFont(sans(17, true));
    p.drawText(QRectF(10, 92, kWidth - 20, 24), Qt::AlignCenter,
               QStringLiteral("Gemaakt met Vellomat"));
    p.setPen(QColor(70, 70, 70));
    p.setFont(sans(12, false));
    p.drawText(QRectF(10, 118, kWidth - 20, 18), Qt::AlignCenter,
               QStringLiteral("Pasfoto's zelf afdrukken op uw eigen printer"));
    p.drawText(QRectF(10, 138, kWidth - 20, 18), Qt::AlignCenter,
               QStringLiteral("Vragen? Kijk bij de uitleg van optie 0."));
    return image;
}
