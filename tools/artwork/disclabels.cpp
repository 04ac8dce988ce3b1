#include "disclabels.h"

#include "designers/labelform.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Drawn in units of the natural 433-pixel label, scaled to the stored pixels.
constexpr double kSide = 433.0;
constexpr double kCentre = kSide / 2;
constexpr double kRadius = kSide / 2 - 1;
// A 124.5 mm label: the 41 mm clamping ring and the 15 mm hole.
constexpr double kHubRadius = 41.0 / 124.5 * kSide / 2;
constexpr double kHoleRadius = 15.0 / 124.5 * kSide / 2;
constexpr double kBandBottom = 128;   // the title band ends here
constexpr double kFirstLine = 302;    // writing lines below the hub
constexpr double kLineStep = 22;
constexpr int kLineCount = 5;

enum class Emblem { Note, Binary, Film, Headphones, Camera };

struct Kind {
    const char *word;   // the title
    QColor colour;
    Emblem emblem;
};

const Kind kKinds[] = {
    {"Audio", QColor(30, 80, 180), Emblem::Note},
    {"Data", QColor(20, 130, 70), Emblem::Binary},
    {"Movie", QColor(190, 30, 40), Emblem::Film},
    {"Mp3", QColor(220, 120, 10), Emblem::Headphones},
    {"Picture", QColor(120, 50, 160), Emblem::Camera},
};

QFont sans(double pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(int(std::lround(pixelSize)));
    font.setBold(bold);
    return font;
}

// The colour mixed with white, light enough to write on.
QColor paleTint(const QColor &colour, double amount)
{
    auto mix = [amount](int c) { return int(std::lround(255 - (255 - c) * amount)); };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

// Half the width of the disc at height y.
double halfChord(double y)
{
    const double dy = y - kCentre;
    return std::sqrt(std::max(0.0, kRadius * kRadius - dy * dy));
}

// In white on the title band; 'ground' is the band's colour for cut-outs.
void drawEmblem(QPainter &p, Emblem emblem, QPointF at, const QColor &ink, const QColor &ground)
{
    p.save();
    p.translate(at);
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    switch (emblem) {
    case Emblem::Note:
        p.drawEllipse(QPointF(-8, 12), 7, 5);
        p.drawEllipse(QPointF(12, 8), 7, 5);
        p.drawLine(QPointF(-1, 12), QPointF(-1, -14));
        p.drawLine(QPointF(19, 8), QPointF(19, -18));
        p.drawLine(QPointF(-1, -14), QPointF(19, -18));
        break;
    case Emblem::Binary:
        p.setFont(sans(13, true));
        p.drawText(QRectF(-24, -20, 48, 18), Qt::AlignCenter, QStringLiteral("0110"));
        p.drawText(QRectF(-24, 0, 48, 18), Qt::AlignCenter, QStringLiteral("1001"));
        break;
    case Emblem::Film:
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(-20, -16, 40, 32));
        p.setBrush(ink);
        for (int i = 0; i < 4; ++i) {
            p.drawRect(QRectF(-16 + i * 9, -13, 4, 3));
            p.drawRect(QRectF(-16 + i * 9, 10, 4, 3));
        }
        p.drawLine(QPointF(-20, -6), QPointF(20, -6));
        p.drawLine(QPointF(-20, 6), QPointF(20, 6));
        break;
    case Emblem::Headphones:
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(-18, -18, 36, 36), 0, 180 * 16);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(-22, -2, 9, 16), 3, 3);
        p.drawRoundedRect(QRectF(13, -2, 9, 16), 3, 3);
        break;
    case Emblem::Camera:
        p.drawRoundedRect(QRectF(-20, -10, 40, 26), 4, 4);
        p.drawRect(QRectF(-8, -16, 16, 7));
        p.setBrush(ground);
        p.setPen(QPen(ink, 2));
        p.drawEllipse(QPointF(0, 3), 8, 8);
        break;
    }
    p.restore();
}

// A labelled box to write in, the label above it.
void drawWritingBox(QPainter &p, const QRectF &box, const QString &caption, const QColor &ink)
{
    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 4, 4);
    p.setFont(sans(14, true));
    p.drawText(QRectF(box.left(), box.top() - 20, box.width(), 18), Qt::AlignCenter, caption);
}

} // namespace

QImage drawDiscLabel(int n)
{
    const Kind &kind = kKinds[(n - 1) % 5];
    const bool dvd = n > 5;
    const QColor band = dvd ? kind.colour.darker(160) : kind.colour;
    const QColor tint = paleTint(kind.colour, dvd ? 0.12 : 0.22);

    const int pixels = vello::kDiscLabelStoredPixels;
    QImage image(pixels, pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(pixels / kSide, pixels / kSide);

    QPainterPath disc;
    disc.addEllipse(QPointF(kCentre, kCentre), kRadius, kRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawPath(disc);

    // The title band: the top of the disc in the kind's colour.
    p.save();
    p.setClipPath(disc);
    QLinearGradient shade(0, 0, 0, kBandBottom);
    shade.setColorAt(0, band.lighter(dvd ? 160 : 130));
    shade.setColorAt(1, band);
    p.fillRect(QRectF(0, 0, kSide, kBandBottom), shade);
    p.fillRect(QRectF(0, kBandBottom, kSide, 4), dvd ? kind.colour : band.darker(130));
    p.restore();

    const QString medium = dvd ? QStringLiteral("DVD") : QStringLiteral("CD-ROM");
    p.setPen(Qt::white);
    p.setFont(sans(44, true));
    p.drawText(QRectF(90, 34, 253, 52), Qt::AlignCenter, QString::fromLatin1(kind.word));
    p.setFont(sans(22, true));
    p.drawText(QRectF(90, 86, 253, 28), Qt::AlignCenter, medium);
    drawEmblem(p, kind.emblem, QPointF(104, 84), Qt::white, band);
    drawEmblem(p, kind.emblem, QPointF(kSide - 104, 84), Qt::white, band);

    // Number and quantity beside the hub.
    const QColor ink = dvd ? kind.colour.darker(130) : band.darker(140);
    drawWritingBox(p, QRectF(38, 196, 92, 40), QStringLiteral("Nr."), ink);
    drawWritingBox(p, QRectF(kSide - 130, 196, 92, 40), QStringLiteral("Aantal"), ink);

    // Lines to write on below the hub, each inside the rim.
    p.setPen(QPen(QColor(120, 120, 130), 1));
    for (int i = 0; i < kLineCount; ++i) {
        const double y = kFirstLine + i * kLineStep;
        const double half = halfChord(y) - 22;
        p.drawLine(QPointF(kCentre - half, y), QPointF(kCentre + half, y));
    }

    // Clamping ring and hole, and the rim as a guide for cutting.
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(150, 150, 150), 1.5));
    p.drawEllipse(QPointF(kCentre, kCentre), kHubRadius, kHubRadius);
    p.setPen(QPen(QColor(110, 110, 110), 1.5, Qt::DashLine));
    p.drawEllipse(QPointF(kCentre, kCentre), kHoleRadius, kHoleRadius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(100, 100, 100), 1.2));
    p.drawPath(disc);
    return image;
}
