// The treble and bass clefs, drawn as engraved clefs: a spine of cubic curves
// whose width swells and thins along its length, plus the dots.
#include "clefs.h"

#include "layouts/charts/staves.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The clefs are designed in staff spaces but built in twips: the boolean
// operations flatten curves with a fixed tolerance, too coarse for small units.
constexpr double kUnit = vello::kStaffLineGap;

QPainterPath disc(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre * kUnit, radius * kUnit, radius * kUnit);
    return path;
}

// One cubic piece of a spine, ending at `to` with the stroke width `width`.
// Coordinates are staff spaces: the top line at y = 0, the bottom line at 4.
struct Piece {
    QPointF c1, c2, to;
    double width;
};

// The filled outline of a stroke along the spine, its width eased from knot to
// knot, with round ends.
QPainterPath strokeOutline(QPointF start, double startWidth, const std::vector<Piece> &pieces)
{
    constexpr int kSamples = 48;
    std::vector<QPointF> left, right;
    QPointF from = start;
    double fromWidth = startWidth;
    for (const Piece &piece : pieces) {
        QPainterPath spine(from * kUnit);
        spine.cubicTo(piece.c1 * kUnit, piece.c2 * kUnit, piece.to * kUnit);
        for (int i = left.empty() ? 0 : 1; i <= kSamples; ++i) {
            const double t = double(i) / kSamples;
            const QPointF p = spine.pointAtPercent(t);
            const QPointF ahead = spine.pointAtPercent(std::min(1.0, t + 0.01));
            const QPointF behind = spine.pointAtPercent(std::max(0.0, t - 0.01));
            QPointF d = ahead - behind;
            const double len = std::hypot(d.x(), d.y());
            if (len > 0)
                d /= len;
            const QPointF normal(-d.y(), d.x());
            const double ease = t * t * (3 - 2 * t);
            const double w = (fromWidth + (piece.width - fromWidth) * ease) * kUnit;
            left.push_back(p + normal * (w / 2));
            right.push_back(p - normal * (w / 2));
        }
        from = piece.to;
        fromWidth = piece.width;
    }

    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    outline.moveTo(left.front());
    for (size_t i = 1; i < left.size(); ++i)
        outline.lineTo(left[i]);
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        outline.lineTo(*it);
    outline.closeSubpath();
    return outline.united(disc(start, startWidth / 2)).united(disc(from, fromWidth / 2));
}

// The G clef: the bottom hook with its dot, the stem rising to the top loop,
// the thick diagonal down to the bowl, and the spiral that closes round the
// G line (y = 3).
QPainterPath trebleClefPath()
{
    const std::vector<Piece> pieces = {
        // hook from the dot round to the stem
        {{0.80, 6.02}, {1.42, 6.10}, {1.63, 5.45}, 0.17},
        // the stem, leaning slightly, up to the top loop
        {{1.78, 4.30}, {1.42, 1.40}, {1.34, -0.10}, 0.17},
        {{1.28, -0.90}, {1.45, -1.62}, {1.86, -1.72}, 0.13},
        // over the top and down the right side of the loop
        {{2.34, -1.80}, {2.44, -1.02}, {2.08, -0.58}, 0.24},
        // the thick diagonal crossing the stem, down to the bowl
        {{1.55, 0.10}, {0.80, 0.95}, {0.45, 1.90}, 0.46},
        {{0.16, 2.55}, {0.10, 3.20}, {0.42, 3.78}, 0.40},
        // round the bottom of the bowl
        {{0.78, 4.38}, {1.55, 4.48}, {2.08, 4.22}, 0.16},
        // up the right side
        {{2.62, 3.92}, {2.70, 3.05}, {2.42, 2.55}, 0.32},
        // over the top of the bowl, crossing the stem
        {{2.12, 2.02}, {1.35, 1.92}, {0.98, 2.30}, 0.16},
        // the spiral closing in on the G line
        {{0.68, 2.66}, {0.78, 3.08}, {1.22, 3.06}, 0.24},
    };
    QPainterPath path = strokeOutline({0.90, 5.50}, 0.17, pieces);
    path = path.united(disc({0.78, 5.42}, 0.40));
    return path;
}

// The F clef: the round head on the F line (y = 1), the curl over the top
// line, the tail sweeping down, and the two dots either side of the F line.
QPainterPath bassClefPath()
{
    const std::vector<Piece> pieces = {
        {{0.50, 0.22}, {0.95, -0.06}, {1.42, -0.06}, 0.15},
        {{2.05, -0.06}, {2.48, 0.45}, {2.46, 1.12}, 0.50},
        {{2.42, 2.30}, {1.45, 3.35}, {0.22, 4.02}, 0.07},
    };
    QPainterPath path = strokeOutline({0.42, 0.80}, 0.14, pieces);
    path = path.united(disc({0.62, 1.00}, 0.34));
    path.addPath(disc({3.05, 0.50}, 0.20));
    path.addPath(disc({3.05, 1.50}, 0.20));
    return path;
}

// Draws a clef path (in staff spaces) into an image of the given size that the
// layout stretches over `placement`: the mapping undoes that stretch, so the
// clef comes out in its true proportions on the page.
QImage drawClef(const QPainterPath &clef, const vello::ClefPlacement &placement, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / double(placement.width), size.height() / double(placement.height));
    p.translate(0, -placement.dyTop);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(clef);
    return image;
}

} // namespace

QImage drawTrebleClef(QSize size)
{
    return drawClef(trebleClefPath(), vello::kTreblePlacement, size);
}

QImage drawBassClef(QSize size)
{
    return drawClef(bassClefPath(), vello::kBassPlacement, size);
}
