/*
 * Draws the explanation for the E-12 chart: a resistor, its band names and the tolerance legend.
 * drawE12Resistor makes a 500 x 181 natural canvas sized for 8100 x 3000 twips (8100 * 300 / 1440
 * = 1687.5, rounded up to 1688; 3000 gives exactly 625). It scales the painter to natural pixels,
 * then draws in a fixed order: leads, body, band names, legend. Each layer covers the one before,
 * so the inner ends of the leads are hidden under the end caps. bodyPath gives one outline that
 * serves as fill, clip and border.
 */
#include "resistor.h"

#include "printcanvas.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kWidth = 500, kHeight = 181;

// The body lies along y = kAxis; its end caps are wider than the middle.
constexpr double kAxis = 58;
// kCapLeft is the left cap's left edge and kCapRight is the right cap's right edge. The caps span
// x 86 to 138 and 262 to 314.
constexpr double kCapLeft = 86, kCapRight = 314, kCapWidth = 52, kCapHeight = 62;
constexpr double kMiddleHeight = 46;

struct Band {
    double x;          // left edge
    QColor colour;
    const char *name;  // as the chart names it
    const char *meaning;
};

// 4,7 KOhm, 5 %: yellow, violet, red, gold.
const Band kBands[] = {
    {118, QColor(250, 205, 20), "Geel", "4"},
    {148, QColor(130, 50, 165), "Violet", "7"},
    {178, QColor(205, 30, 30), "Rood", "x 100"},
};
// This band starts at 262, at the left edge of the right cap, so it shows on the cap's rounded
// shape.
const Band kToleranceBand{262, QColor(200, 160, 50), "Goud", "5%"};
constexpr double kBandWidth = 16;

struct Tolerance {
    QColor colour;
    const char *name;
    const char *percent;
};
// An entry with alpha 0 means "no band"; drawTolerance draws it as a dashed empty outline.
const Tolerance kTolerances[] = {
    {QColor(120, 66, 24), "Bruin", "1%"},
    {QColor(205, 30, 30), "Rood", "2%"},
    {QColor(200, 160, 50), "Goud", "5%"},
    {QColor(190, 190, 195), "Zilver", "10%"},
    {QColor(0, 0, 0, 0), "Geen", "20%"},
};

QFont font(int pixels, bool bold)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QPainterPath bodyPath()
{
    QPainterPath left, right, middle;
    left.addEllipse(QRectF(kCapLeft, kAxis - kCapHeight / 2, kCapWidth, kCapHeight));
    right.addEllipse(QRectF(kCapRight - kCapWidth, kAxis - kCapHeight / 2, kCapWidth, kCapHeight));
    // The middle runs from the centre of one cap to the centre of the other, x 112 to 288 and y 35
    // to 81. The caps span y 27 to 89, so they stand out above and below it.
    middle.addRect(QRectF(kCapLeft + kCapWidth / 2, kAxis - kMiddleHeight / 2,
                          kCapRight - kCapLeft - kCapWidth, kMiddleHeight));
    // Joining the shapes into one path leaves no seams inside the outline or the clip.
    return left.united(middle).united(right);
}

// Light from above: a highlight near the top, shade at the bottom.
QLinearGradient roundness(double top, double bottom)
{
    QLinearGradient g(0, top, 0, bottom);
    // All stops are translucent, so the shading tints both the base colour and the bands beneath
    // it.
    g.setColorAt(0.0, QColor(0, 0, 0, 40));
    g.setColorAt(0.25, QColor(255, 255, 255, 110));
    g.setColorAt(0.45, QColor(255, 255, 255, 0));
    g.setColorAt(1.0, QColor(0, 0, 0, 90));
    return g;
}

void drawLeads(QPainter &p)
{
    QLinearGradient wire(0, kAxis - 3, 0, kAxis + 3);
    wire.setColorAt(0, QColor(225, 225, 230));
    wire.setColorAt(0.5, QColor(160, 160, 168));
    wire.setColorAt(1, QColor(105, 105, 112));
    p.setPen(Qt::NoPen);
    p.setBrush(wire);
    // The left lead runs from x 14 to 96, 10 pixels into the left cap. The right lead runs from
    // 304 to 386. Both are drawn before the body, which covers the overlap.
    p.drawRoundedRect(QRectF(14, kAxis - 3, kCapLeft + 10 - 14, 6), 3, 3);
    p.drawRoundedRect(QRectF(kCapRight - 10, kAxis - 3, 386 - (kCapRight - 10), 6), 3, 3);
}

void drawBody(QPainter &p)
{
    const QPainterPath body = bodyPath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(222, 196, 150));
    p.drawPath(body);

    p.save();
    // The bands are filled over the full image height; the clip cuts them to the body shape.
    p.setClipPath(body);
    for (const Band &band : kBands)
        p.fillRect(QRectF(band.x, 0, kBandWidth, kHeight), band.colour);
    p.fillRect(QRectF(kToleranceBand.x, 0, kBandWidth, kHeight), kToleranceBand.colour);
    // The shading covers the caps' full height, y 27 to 89, so the caps get the same highlight as
    // the middle.
    p.fillRect(QRectF(0, kAxis - kCapHeight / 2, kWidth, kCapHeight),
               roundness(kAxis - kCapHeight / 2, kAxis + kCapHeight / 2));
    p.restore();

    p.setPen(QPen(QColor(120, 95, 60), 1.2));
    p.setBrush(Qt::NoBrush);
    // The border is drawn last so it lies over the ends of the bands and the shading.
    p.drawPath(body);
}

// Each of the first three bands leads down to its name and digit; a bracket
// joins the three to the value they make.
void drawBandNames(QPainter &p)
{
    const double nameY = 118, meaningY = 136, bracketY = 150;
    const double labelX[] = {58, 138, 218};
    // The bottom of the middle section is 58 + 23 = 81; the leaders start 3 pixels below it.
    const double bodyBottom = kAxis + kMiddleHeight / 2;

    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        const Band &band = kBands[i];
        const double bandCentre = band.x + kBandWidth / 2;
        p.setPen(QPen(QColor(70, 70, 70), 1));
        QPainterPath leader;
        leader.moveTo(bandCentre, bodyBottom + 3);
        leader.lineTo(bandCentre, bodyBottom + 12);
        // Each leader drops 9 pixels and then runs slanted to its label. For example, the first
        // band's centre at 126 leads to x 58 at y 104.
        leader.lineTo(labelX[i], nameY - 14);
        p.drawPath(leader);
        p.setBrush(QColor(70, 70, 70));
        p.drawEllipse(QPointF(bandCentre, bodyBottom + 3), 2, 2);
        p.setBrush(Qt::NoBrush);

        // A swatch of the band's colour before its name.
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(band.colour);
        // The swatch sits 30 pixels left of labelX and the name starts 16 pixels left of it, so
        // the name follows the swatch with a 4-pixel gap.
        p.drawRect(QRectF(labelX[i] - 30, nameY - 11, 10, 10));
        p.setBrush(Qt::NoBrush);
        p.setFont(font(13, true));
        p.setPen(QColor(30, 30, 30));
        p.drawText(QPointF(labelX[i] - 16, nameY), QString::fromUtf8(band.name));
        p.setFont(font(12, false));
        p.drawText(QRectF(labelX[i] - 30, meaningY - 12, 70, 15), Qt::AlignHCenter,
                   QString::fromUtf8(band.meaning));
    }

    // The bracket under the three meanings, joined to the result.
    p.setPen(QPen(QColor(30, 30, 90), 1.5));
    QPainterPath bracket;
    // The bracket runs from x 38 to 258 under the three meanings. A stem from x 143 drops to y 158
    // and runs to 272, where the arrowhead ends at 280, just before the result text at 286.
    bracket.moveTo(labelX[0] + 5 - 30 + 5, bracketY - 6);
    bracket.lineTo(labelX[0] + 5 - 30 + 5, bracketY);
    bracket.lineTo(labelX[2] + 40, bracketY);
    bracket.lineTo(labelX[2] + 40, bracketY - 6);
    bracket.moveTo(labelX[1] + 5, bracketY);
    bracket.lineTo(labelX[1] + 5, bracketY + 8);
    bracket.lineTo(272, bracketY + 8);
    p.drawPath(bracket);
    QPolygonF arrow;
    arrow << QPointF(280, bracketY + 8) << QPointF(271, bracketY + 4) << QPointF(271, bracketY + 12);
    p.setBrush(QColor(30, 30, 90));
    p.drawPolygon(arrow);
    p.setBrush(Qt::NoBrush);

    p.setFont(font(14, true));
    p.setPen(QColor(30, 30, 90));
    p.drawText(QPointF(286, bracketY + 13), QStringLiteral("47 x 100 = 4,7 KOhm"));
}

// The fourth band points up to the legend of tolerance colours.
void drawTolerance(QPainter &p)
{
    const double bandCentre = kToleranceBand.x + kBandWidth / 2;
    // The top of the middle section is 35. The leader goes up from 32 to y 18, then right to the
    // legend's left edge at 392.
    const double bodyTop = kAxis - kMiddleHeight / 2;
    const QRectF legend(392, 10, 102, 104);

    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(QColor(70, 70, 70));
    p.drawEllipse(QPointF(bandCentre, bodyTop - 3), 2, 2);
    p.setBrush(Qt::NoBrush);
    QPainterPath leader;
    leader.moveTo(bandCentre, bodyTop - 3);
    leader.lineTo(bandCentre, 18);
    leader.lineTo(legend.left(), 18);
    p.drawPath(leader);

    p.setPen(QPen(QColor(30, 30, 90), 1));
    p.setBrush(QColor(248, 248, 240));
    p.drawRoundedRect(legend, 4, 4);
    p.setFont(font(12, true));
    p.setPen(QColor(30, 30, 90));
    p.drawText(QRectF(legend.left(), legend.top() + 3, legend.width(), 15), Qt::AlignHCenter,
               QStringLiteral("Tolerantie"));

    p.setFont(font(11, false));
    // Each of the five rows takes 16 pixels, starting at y 32. The last swatch ends at 107, inside
    // the legend's bottom at 114.
    double y = legend.top() + 22;
    for (const Tolerance &t : kTolerances) {
        const QRectF swatch(legend.left() + 8, y, 16, 11);
        // A transparent colour would draw nothing visible, so this case gets a dashed outline
        // instead.
        if (t.colour.alpha() == 0) {
            // No fourth band: an empty outline.
            p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
        } else {
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(t.colour);
        }
        p.drawRect(swatch);
        p.setPen(QColor(30, 30, 30));
        p.drawText(QPointF(legend.left() + 30, y + 10), QString::fromUtf8(t.name));
        p.drawText(QRectF(legend.left() + 60, y - 1, 36, 13), Qt::AlignRight,
                   QString::fromUtf8(t.percent));
        y += 16;
    }
}

} // namespace

QImage drawE12Resistor()
{
    // Option 42 prints it 8100 x 3000 twips.
    QImage image = printCanvas({kWidth, kHeight}, {8100, 3000});
    QPainter p(&image);
    scaleToNatural(p, image, {kWidth, kHeight});
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The order matters: each step paints over the one before it.
    drawLeads(p);
    drawBody(p);
    drawBandNames(p);
    drawTolerance(p);
    return image;
}
