// The score sheet printed twice by option 49. Every category gets a row with a
// box per game; the sums stand out shaded, the fixed scores are noted beside
// their names so a player needs no rule book at the table.
#include "scoreform.h"

#include "printcanvas.h"

#include <QPainter>

#include <iterator>
#include <vector>

namespace {

constexpr int kWidth = 551;
constexpr int kHeight = 696;
constexpr int kTitleHeight = 76;
constexpr int kRowHeight = 31;
constexpr int kNameWidth = 151;
constexpr int kGames = 10;
constexpr int kGameWidth = 40;   // kNameWidth + kGames * kGameWidth = kWidth

enum class Row { Plain, Games, Sum, Total };

struct Category {
    const char *name;
    const char *hint;    // fixed score or how it counts, beside the name
    Row style;
    int die;             // pips of the die drawn beside the upper categories
    bool ruleAbove;      // heavy line between sections
};

// Twenty rows below the title: 76 + 20 * 31 = 696.
const Category kRows[] = {
    {"Spel", "", Row::Games, 0, false},
    {"Enen", "", Row::Plain, 1, true},
    {"Tweeën", "", Row::Plain, 2, false},
    {"Drieën", "", Row::Plain, 3, false},
    {"Vieren", "", Row::Plain, 4, false},
    {"Vijven", "", Row::Plain, 5, false},
    {"Zessen", "", Row::Plain, 6, false},
    {"Subtotaal", "", Row::Sum, 0, true},
    {"Bonus", "≥ 63: 35", Row::Plain, 0, false},
    {"Totaal A", "", Row::Total, 0, false},
    {"3 dezelfde", "som", Row::Plain, 0, true},
    {"4 dezelfde", "som", Row::Plain, 0, false},
    {"Full House", "25", Row::Plain, 0, false},
    {"Kleine straat", "30", Row::Plain, 0, false},
    {"Grote straat", "40", Row::Plain, 0, false},
    {"Yathzee", "50", Row::Plain, 0, false},
    {"Kans", "som", Row::Plain, 0, false},
    {"Totaal B", "", Row::Total, 0, true},
    {"", "", Row::Plain, 0, false},
    {"Eindtotaal", "A + B", Row::Total, 0, true},
};

const QColor kInk(0, 0, 0);
const QColor kHintInk(90, 90, 90);
const QColor kSumShade(228, 228, 228);
const QColor kGamesShade(242, 242, 242);

QFont sansFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A small die showing 1 to 6 pips, centred on `centre`.
void drawDie(QPainter &p, QPointF centre, int pips)
{
    constexpr double kSize = 17;
    const QRectF face(centre.x() - kSize / 2, centre.y() - kSize / 2, kSize, kSize);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(face, 3, 3);
    const double d = kSize / 4;
    const QPointF c = face.center();
    const QPointF tl(-d, -d), tr(d, -d), ml(-d, 0), mr(d, 0), bl(-d, d), br(d, d), mid(0, 0);
    std::vector<QPointF> spots;
    switch (pips) {
    case 1: spots = {mid}; break;
    case 2: spots = {tr, bl}; break;
    case 3: spots = {tr, mid, bl}; break;
    case 4: spots = {tl, tr, bl, br}; break;
    case 5: spots = {tl, tr, mid, bl, br}; break;
    default: spots = {tl, tr, ml, mr, bl, br}; break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (const QPointF &s : spots)
        p.drawEllipse(c + s, 1.7, 1.7);
    p.restore();
}

void drawTitle(QPainter &p)
{
    p.setPen(kInk);
    p.setFont(sansFont(34, true));
    p.drawText(QRect(14, 0, 220, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Yathzee"));
    // A line to write the player's name on.
    p.setFont(sansFont(15, false));
    p.drawText(QRect(230, 36, 60, 22), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Naam"));
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(278, 56.5), QPointF(kWidth - 16, 56.5));
}

void drawRow(QPainter &p, const Category &row, int top)
{
    const QRect band(0, top, kWidth, kRowHeight);
    if (row.style == Row::Sum || row.style == Row::Total)
        p.fillRect(band, kSumShade);
    else if (row.style == Row::Games)
        p.fillRect(band, kGamesShade);

    const bool bold = row.style == Row::Total || row.style == Row::Games;
    p.setPen(kInk);
    p.setFont(sansFont(15, bold));
    p.drawText(QRect(8, top, kNameWidth - 8, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(row.name));
    if (row.die)
        drawDie(p, QPointF(kNameWidth - 16, top + kRowHeight / 2.0), row.die);
    if (*row.hint) {
        p.setPen(kHintInk);
        p.setFont(sansFont(12, false));
        p.drawText(QRect(0, top, kNameWidth - 7, kRowHeight), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf8(row.hint));
    }
    if (row.style == Row::Games) {
        p.setPen(kInk);
        p.setFont(sansFont(15, true));
        for (int game = 0; game < kGames; ++game)
            p.drawText(QRect(kNameWidth + game * kGameWidth, top, kGameWidth, kRowHeight),
                       Qt::AlignCenter, QString::number(game + 1));
    }
}

} // namespace

QImage drawScoreForm()
{
    // The wider of option 49's two copies, 7500 x 9900 twips.
    QImage image = printCanvas({kWidth, kHeight}, {7500, 9900}, QImage::Format_ARGB32);
    QPainter p(&image);
    scaleToNatural(p, image, {kWidth, kHeight});
    p.setRenderHint(QPainter::TextAntialiasing);

    drawTitle(p);
    int top = kTitleHeight;
    for (const Category &row : kRows) {
        drawRow(p, row, top);
        top += kRowHeight;
    }

    // The ruling: thin lines between rows and games, heavy ones round the
    // sheet, under the title and between the sections.
    p.setPen(QPen(kInk, 1));
    for (int row = 0; row < int(std::size(kRows)); ++row)
        p.drawLine(0, kTitleHeight + row * kRowHeight, kWidth - 1, kTitleHeight + row * kRowHeight);
    for (int game = 0; game < kGames; ++game) {
        const int x = kNameWidth + game * kGameWidth;
        p.drawLine(x, kTitleHeight, x, kHeight - 1);
    }
    p.fillRect(0, kTitleHeight - 1, kWidth, 3, kInk);
    p.fillRect(kNameWidth - 1, kTitleHeight, 3, kHeight - kTitleHeight, kInk);
    top = kTitleHeight;
    for (const Category &row : kRows) {
        if (row.ruleAbove)
            p.fillRect(0, top - 1, kWidth, 3, kInk);
        top += kRowHeight;
    }
    p.fillRect(0, 0, kWidth, 3, kInk);
    p.fillRect(0, kHeight - 3, kWidth, 3, kInk);
    p.fillRect(0, 0, 3, kHeight, kInk);
    p.fillRect(kWidth - 3, 0, 3, kHeight, kInk);
    return image;
}
