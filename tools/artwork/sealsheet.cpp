#include "sealsheet.h"

#include "printcanvas.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kScale = 2; // pixels per natural pixel
const QSize kNatural(950, 633);

// Where the sheet puts its seals, in twips (3810 x 2340 each).
const int kColumns[] = { 990, 5140, 9290 };
const int kRows[] = { 950, 3580, 6240 };
const int kSealWidth = 3810, kSealHeight = 2340;

const QColor kSheet(236, 226, 200);
const QColor kPaper(255, 253, 246);
const QColor kInk(120, 30, 40);

double px(double twips)
{
    return twips * kScale / 15.0;
}

// A stamp paper around a seal place: its edge cut by a row of round holes.
void drawStampPaper(QPainter &p, const QRectF &seal)
{
    const double margin = 14, hole = 5, step = 14;
    const QRectF paper = seal.adjusted(-margin, -margin, margin, margin);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRect(paper.translated(3, 3));
    p.setBrush(kPaper);
    p.drawRect(paper);

    // The holes, spaced evenly so every corner keeps one.
    p.setBrush(kSheet);
    const int across = int(paper.width() / step);
    const int down = int(paper.height() / step);
    for (int i = 0; i <= across; ++i) {
        const double x = paper.left() + paper.width() * i / across;
        p.drawEllipse(QPointF(x, paper.top()), hole, hole);
        p.drawEllipse(QPointF(x, paper.bottom()), hole, hole);
    }
    for (int i = 0; i <= down; ++i) {
        const double y = paper.top() + paper.height() * i / down;
        p.drawEllipse(QPointF(paper.left(), y), hole, hole);
        p.drawEllipse(QPointF(paper.right(), y), hole, hole);
    }
    // A fine frame line between the holes and the picture.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 1.2));
    p.drawRect(seal.adjusted(-6, -6, 6, 6));
}

} // namespace

QImage drawSealSheet()
{
    // Twice the natural size: 1900 x 1266 on 154.5 x 101.6 mm is over 300 ppi.
    QImage image = withNaturalSize(QImage(kNatural * kScale, QImage::Format_RGB32), kNatural);
    image.fill(kSheet);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A faint guilloche of wavy lines, as security paper has.
    p.setPen(QPen(QColor(222, 208, 176), 1.0));
    for (int k = 0; k < image.height(); k += 12) {
        QPainterPath wave;
        wave.moveTo(0, k);
        for (int x = 0; x <= image.width(); x += 40)
            wave.quadTo(x + 10, k + ((x / 40) % 2 ? 6 : -6), x + 20, k);
        p.drawPath(wave);
    }
    p.setPen(QPen(kInk, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(10, 10, image.width() - 20, image.height() - 20));

    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(60);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 12);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRectF(0, 22, image.width(), 80), Qt::AlignCenter, QStringLiteral("SLUITZEGELS"));

    for (const int y : kRows)
        for (const int x : kColumns)
            drawStampPaper(p, QRectF(px(x), px(y), px(kSealWidth), px(kSealHeight)));

    // Bottom right, away from the date stamp at the left.
    font.setFamily(QStringLiteral("Liberation Sans"));
    font.setPixelSize(24);
    font.setBold(false);
    font.setItalic(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    p.setFont(font);
    p.drawText(QRectF(0, px(8900), px(13100 + 100), 40), Qt::AlignRight | Qt::AlignVCenter,
        QStringLiteral("Niet geldig als frankering"));
    return image;
}
