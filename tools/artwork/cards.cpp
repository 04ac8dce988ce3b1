#include "cards.h"

#include "printcanvas.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>

namespace {

const QColor kBlue(20, 60, 170);
const QColor kRed(200, 20, 30);
const QColor kSantaRed(205, 25, 35);
const QColor kFur(250, 250, 250);
const QColor kFurLine(190, 190, 200);
const QColor kSkin(250, 205, 175);
const QColor kNeedles(20, 120, 45);
const QColor kNeedlesDark(10, 85, 30);
const QColor kGold(235, 185, 30);

QFont sans(int pixelSize, bool bold, bool italic = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The greeting pictures print 2400 x 4950 twips beside the Christmas card
// photo; the postcard back takes a postcard of option 21, 7740 x 5300.
constexpr QSize kGreetingSize{150, 330};
constexpr QSizeF kGreetingPlace{2400, 4950};
constexpr QSize kBackSideSize{512, 335};
constexpr QSizeF kBackSidePlace{7740, 5300};

// "Prettige Kerstdagen en een Gelukkig Nieuwjaar" in five centred lines.
void drawGreeting(QPainter &p, const QColor &color, int top)
{
    static const char *const kLines[] = {"Prettige", "Kerstdagen", "en een", "Gelukkig",
                                         "Nieuwjaar"};
    p.setFont(sans(21, true, true));
    p.setPen(color);
    int y = top;
    for (const char *line : kLines) {
        p.drawText(QRect(0, y, 150, 26), Qt::AlignCenter, QString::fromLatin1(line));
        y += 26;
    }
}

// A few six-armed snowflakes in a pale tint.
void drawSnowflakes(QPainter &p, const QColor &tint, quint32 seed)
{
    QRandomGenerator random(seed);
    p.setPen(QPen(tint, 1));
    for (int i = 0; i < 9; ++i) {
        const QPointF c(8 + random.bounded(134), 6 + random.bounded(180));
        const double r = 3 + random.bounded(3);
        for (int arm = 0; arm < 3; ++arm) {
            const double a = arm * M_PI / 3;
            const QPointF d(r * std::cos(a), r * std::sin(a));
            p.drawLine(c - d, c + d);
        }
    }
}

void drawFrame(QPainter &p, const QColor &color)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, 2));
    p.drawRoundedRect(QRectF(3, 3, 144, 324), 8, 8);
}

// Santa: hat with pompom, face, beard, red coat with belt, mittens and boots.
void drawSanta(QPainter &p)
{
    p.setPen(QPen(QColor(60, 20, 20), 1));

    // Boots and legs first, the coat overlaps them.
    p.setBrush(QColor(30, 30, 30));
    p.drawRoundedRect(QRectF(46, 176, 26, 12), 5, 5);
    p.drawRoundedRect(QRectF(80, 176, 26, 12), 5, 5);
    p.setBrush(kSantaRed);
    p.drawRect(QRectF(52, 160, 18, 18));
    p.drawRect(QRectF(82, 160, 18, 18));

    // Arms with white cuffs and black mittens.
    QPainterPath leftArm;
    leftArm.moveTo(52, 100); leftArm.lineTo(30, 138); leftArm.lineTo(42, 144); leftArm.lineTo(60, 114);
    leftArm.closeSubpath();
    QPainterPath rightArm;
    rightArm.moveTo(98, 100); rightArm.lineTo(120, 138); rightArm.lineTo(108, 144); rightArm.lineTo(90, 114);
    rightArm.closeSubpath();
    p.drawPath(leftArm);
    p.drawPath(rightArm);
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(34, 146), 7, 7);
    p.drawEllipse(QPointF(116, 146), 7, 7);
    p.setBrush(kFur);
    p.setPen(QPen(kFurLine, 1));
    p.drawEllipse(QPointF(37, 139), 7, 4);
    p.drawEllipse(QPointF(113, 139), 7, 4);

    // Coat: a bell shape, white hem and a white band down the front.
    p.setPen(QPen(QColor(60, 20, 20), 1));
    p.setBrush(kSantaRed);
    QPainterPath coat;
    coat.moveTo(56, 92);
    coat.cubicTo(40, 120, 38, 150, 40, 164);
    coat.lineTo(110, 164);
    coat.cubicTo(112, 150, 110, 120, 94, 92);
    coat.closeSubpath();
    p.drawPath(coat);
    p.setPen(QPen(kFurLine, 1));
    p.setBrush(kFur);
    p.drawRoundedRect(QRectF(38, 158, 74, 9), 4, 4);
    p.drawRect(QRectF(71, 104, 8, 54));

    // Belt with a gold buckle.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 25, 25));
    p.drawRect(QRectF(42, 130, 66, 9));
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(68, 129, 14, 11));

    // Face.
    p.setPen(QPen(QColor(150, 90, 70), 1));
    p.setBrush(kSkin);
    p.drawEllipse(QPointF(75, 66), 19, 19);

    // Beard and moustache.
    p.setPen(QPen(kFurLine, 1));
    p.setBrush(kFur);
    QPainterPath beard;
    beard.moveTo(54, 68);
    beard.cubicTo(52, 96, 64, 114, 75, 118);
    beard.cubicTo(86, 114, 98, 96, 96, 68);
    beard.cubicTo(90, 80, 60, 80, 54, 68);
    p.drawPath(beard);
    p.drawEllipse(QPointF(68, 76), 8, 4);
    p.drawEllipse(QPointF(82, 76), 8, 4);

    // Eyes, cheeks and nose.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 40));
    p.drawEllipse(QPointF(68, 62), 2.2, 2.6);
    p.drawEllipse(QPointF(82, 62), 2.2, 2.6);
    p.setBrush(QColor(240, 140, 140));
    p.drawEllipse(QPointF(62, 70), 4, 3);
    p.drawEllipse(QPointF(88, 70), 4, 3);
    p.setBrush(QColor(225, 110, 100));
    p.drawEllipse(QPointF(75, 70), 3.5, 3);

    // Hat: a red cone drooping to the right, fur brim and pompom.
    p.setPen(QPen(QColor(60, 20, 20), 1));
    p.setBrush(kSantaRed);
    QPainterPath hat;
    hat.moveTo(55, 52);
    hat.cubicTo(58, 22, 86, 10, 112, 30);
    hat.lineTo(108, 40);
    hat.cubicTo(96, 30, 90, 36, 95, 52);
    hat.closeSubpath();
    p.drawPath(hat);
    p.setPen(QPen(kFurLine, 1));
    p.setBrush(kFur);
    p.drawRoundedRect(QRectF(52, 46, 46, 11), 5, 5);
    p.drawEllipse(QPointF(112, 36), 7, 7);
}

// A fir tree of three tiers with a star, a garland, baubles and a tub.
void drawTree(QPainter &p)
{
    // Trunk and tub.
    p.setPen(QPen(QColor(70, 40, 15), 1));
    p.setBrush(QColor(120, 70, 30));
    p.drawRect(QRectF(68, 160, 14, 14));
    p.setBrush(kRed);
    QPainterPath tub;
    tub.moveTo(56, 172); tub.lineTo(94, 172); tub.lineTo(90, 190); tub.lineTo(60, 190);
    tub.closeSubpath();
    p.drawPath(tub);

    // Tiers, lowest first so the upper ones overlap.
    struct Tier { double top, bottom, halfWidth; };
    const Tier tiers[] = {{92, 162, 58}, {56, 120, 45}, {22, 82, 32}};
    p.setPen(QPen(kNeedlesDark, 1.5));
    p.setBrush(kNeedles);
    for (const Tier &t : tiers) {
        QPainterPath tier;
        tier.moveTo(75, t.top);
        tier.lineTo(75 + t.halfWidth, t.bottom);
        tier.quadTo(75, t.bottom + 8, 75 - t.halfWidth, t.bottom);
        tier.closeSubpath();
        p.drawPath(tier);
    }

    // Garlands: gold swags across each tier.
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath garland;
    garland.moveTo(54, 60); garland.quadTo(75, 74, 100, 64);
    garland.moveTo(45, 96); garland.quadTo(78, 112, 112, 100);
    garland.moveTo(34, 132); garland.quadTo(76, 150, 122, 136);
    p.drawPath(garland);

    // Baubles with a highlight.
    struct Bauble { double x, y; QColor color; };
    const Bauble baubles[] = {
        {66, 48, kRed}, {86, 72, QColor(40, 90, 220)}, {60, 82, kGold},
        {95, 96, kRed}, {52, 108, QColor(160, 40, 180)}, {80, 116, QColor(40, 90, 220)},
        {108, 122, kGold}, {44, 144, kRed}, {72, 150, kGold}, {100, 150, QColor(160, 40, 180)},
        {118, 150, kRed}, {30, 156, QColor(40, 90, 220)},
    };
    for (const Bauble &b : baubles) {
        p.setPen(QPen(b.color.darker(150), 1));
        p.setBrush(b.color);
        p.drawEllipse(QPointF(b.x, b.y), 4.5, 4.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(b.x - 1.5, b.y - 1.5), 1.3, 1.3);
    }

    // A five-pointed star on top.
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? 13 : 5.5;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(75 + r * std::cos(a), 18 + r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(QPen(QColor(170, 120, 0), 1));
    p.setBrush(QColor(250, 215, 40));
    p.drawPath(star);
}

} // namespace

QImage drawKerstblauw()
{
    QImage image = printCanvas(kGreetingSize, kGreetingPlace);
    QPainter p(&image);
    scaleToNatural(p, image, kGreetingSize);
    p.setRenderHint(QPainter::Antialiasing);
    drawSnowflakes(p, QColor(170, 195, 235), 7);
    drawSanta(p);
    drawGreeting(p, kBlue, 193);
    drawFrame(p, kBlue);
    return image;
}

QImage drawKerstrood()
{
    QImage image = printCanvas(kGreetingSize, kGreetingPlace);
    QPainter p(&image);
    scaleToNatural(p, image, kGreetingSize);
    p.setRenderHint(QPainter::Antialiasing);
    drawSnowflakes(p, QColor(235, 185, 185), 11);
    drawTree(p);
    drawGreeting(p, kRed, 193);
    drawFrame(p, kRed);
    return image;
}

// The address side of a postcard: caption, divider with the web address,
// stamp square, address lines, postcode boxes.
QImage drawBackSide()
{
    QImage image = printCanvas(kBackSideSize, kBackSidePlace);
    QPainter p(&image);
    scaleToNatural(p, image, kBackSideSize);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(60, 60, 60);

    // Caption at the top left.
    p.setPen(ink);
    p.setFont(sans(15, true));
    p.drawText(QPointF(18, 30), QStringLiteral("Vellomat"));
    p.setFont(sans(11, false));
    p.drawText(QPointF(18, 46), QStringLiteral("ansichtkaart 2002"));

    // Vertical divider, the web address along it, read bottom to top.
    p.setPen(QPen(ink, 1.5));
    p.drawLine(QPointF(256, 24), QPointF(256, 311));
    p.save();
    p.translate(248, 300);
    p.rotate(-90);
    p.setFont(sans(10, false));
    p.setPen(ink);
    p.drawText(QPointF(0, 0), QStringLiteral("www.vellomat.example"));
    p.restore();

    // Stamp square with a perforated edge.
    const QRectF stamp(420, 18, 72, 84);
    p.setPen(QPen(ink, 1.2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(stamp);
    p.setPen(QColor(150, 150, 150));
    p.setFont(sans(10, false));
    p.drawText(stamp, Qt::AlignCenter, QStringLiteral("postzegel"));

    // Address lines on the right half; the third one starts with the postcode boxes.
    p.setPen(QPen(ink, 1));
    const double lineYs[] = {150, 190, 230, 270};
    for (int i = 0; i < 4; ++i) {
        const double left = i == 2 ? 380 : 280;
        p.drawLine(QPointF(left, lineYs[i]), QPointF(492, lineYs[i]));
    }
    p.setPen(QPen(ink, 1.2));
    p.drawRoundedRect(QRectF(280, 208, 54, 22), 6, 6);  // four digits
    p.drawRoundedRect(QRectF(340, 208, 32, 22), 6, 6);  // two letters
    return image;
}
