/*
 * A base canvas that draws in twips. Each operation asks the subclass for a painter, draws, calls
 * drawingDone, and records a DrawOp in the journal when the journal is enabled; without a painter
 * only the record is made. Text is measured with outline fonts and converted through the
 * subclass's dpi. Pictures are cut to their source, reduced to what the page can show and cached
 * in DrawnPictureCache, a least-recently-used list bounded by entry count and bytes.
 */
#include "output/twipcanvas.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vello {

QString PrintItem::toText() const
{
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    // Number form: a sign position (blank or "-"), the digits, a trailing blank.
    const int number = std::get<int>(value);
    // The number is widened before llabs, so even the lowest int has a magnitude. For example, -5
    // gives "-5 " and 12 gives " 12 ".
    const qint64 magnitude = std::llabs(static_cast<qint64>(number));
    return (number < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(magnitude)
           + QLatin1Char(' ');
}

TwipCanvas::~TwipCanvas() = default;

void TwipCanvas::setFont(const QString &name, double points, bool bold)
{
    fontName_ = name;
    fontSize_ = points;
    fontBold_ = bold;
}

QFont TwipCanvas::currentFont() const
{
    QFont font(fontName_);
    // A size of zero or less is drawn at 1 point.
    font.setPointSizeF(fontSize_ > 0 ? fontSize_ : 1.0);
    font.setBold(fontBold_);
    // Outline metrics, so a line measures the same on paper, in PDF and in tests.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

double TwipCanvas::textHeight()
{
    const QFontMetricsF metrics(currentFont(), metricsDevice());
    // Pixels become twips as 1440 per inch divided by dpi: 20 pixels at 96 dpi give 300 twips.
    return metrics.lineSpacing() * 1440.0 / dpiY();
}

double TwipCanvas::textWidth(const QString &text)
{
    const QFontMetricsF metrics(currentFont(), metricsDevice());
    return metrics.horizontalAdvance(text) * 1440.0 / dpiX();
}

void TwipCanvas::record(DrawOp op)
{
    if (!journalEnabled_)
        return;
    // Each op is stamped with the orientation current when it is recorded.
    op.orientation = currentOrientation();
    journal_.push_back(std::move(op));
}

void TwipCanvas::print()
{
    // With no items nothing is drawn or recorded, but the position still moves down one line.
    print({});
}

void TwipCanvas::print(const PrintItem &item)
{
    print({item});
}

void TwipCanvas::print(std::initializer_list<PrintItem> items)
{
    QString text;
    for (const PrintItem &item : items)
        text += item.toText();

    // The line height is measured before drawing and applied even when the text is empty.
    const double lineHeight = textHeight();
    if (!text.isEmpty()) {
        if (QPainter *painter = painterForDrawing()) {
            const QFont font = currentFont();
            painter->setFont(font);
            painter->setPen(foreColor_);
            painter->setBackgroundMode(Qt::TransparentMode);
            const QFontMetricsF metrics(font, painter->device());
            // The baseline is placed at the top plus the ascent, so the current y is the top of
            // the line.
            painter->drawText(QPointF(toPxX(currentX_), toPxY(currentY_) + metrics.ascent()), text);
            drawingDone();
        }
        // The op is recorded even when there is no painter.
        DrawOp op;
        op.kind = DrawOp::Kind::Text;
        op.x1 = currentX_;
        op.y1 = currentY_;
        op.color = foreColor_;
        op.text = text;
        op.fontName = fontName_;
        op.fontSize = fontSize_;
        op.fontBold = fontBold_;
        record(std::move(op));
    }
    // The next print starts at the left edge, one line lower.
    currentX_ = 0;
    currentY_ += lineHeight;
}

void TwipCanvas::line(double x1, double y1, double x2, double y2)
{
    line(x1, y1, x2, y2, foreColor_);
}

void TwipCanvas::line(double x1, double y1, double x2, double y2, const QColor &color)
{
    drawLineOp(DrawOp::Kind::Line, x1, y1, x2, y2, color);
}

void TwipCanvas::drawLineOp(DrawOp::Kind kind, double x1, double y1, double x2, double y2,
                            const QColor &color)
{
    // Plain lines get their painter from painterForLine; boxes use painterForDrawing.
    QPainter *painter = kind == DrawOp::Kind::Line ? painterForLine() : painterForDrawing();
    if (painter) {
        const double span = linePixels();
        // A wide line covers the same pixel cells as a one-pixel line on the
        // screen: from the point's cell to the right and down.
        const QPointF shift = span > 1.0 ? QPointF(span / 2, span / 2) : QPointF();
        const QPointF a = QPointF(toPxX(x1), toPxY(y1)) + shift;
        const QPointF b = QPointF(toPxX(x2), toPxY(y2)) + shift;
        const QPen pen = span > 1.0 ? QPen(color, span, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
                                    : QPen(color, 0);
        switch (kind) {
        case DrawOp::Kind::FilledBox:
            // Filled boxes use the unshifted corners, widened by span, so the far corner's cells
            // are filled too.
            painter->fillRect(QRectF(a - shift, b - shift).normalized().adjusted(0, 0, span, span),
                              color);
            break;
        case DrawOp::Kind::Box:
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRectF(a, b).normalized());
            break;
        default:
            drawPlainLine(*painter, a, b, pen);
            break;
        }
        drawingDone();
    }
    DrawOp op;
    op.kind = kind;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    record(std::move(op));
    // The second point becomes the current position.
    currentX_ = x2;
    currentY_ = y2;
}

void TwipCanvas::drawPlainLine(QPainter &painter, const QPointF &a, const QPointF &b,
                               const QPen &pen)
{
    painter.setPen(pen);
    painter.drawLine(a, b);
}

void TwipCanvas::paintPicture(const Picture &picture, double dx, double dy, double dw, double dh,
                              double sx, double sy, double sw, double sh)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Picture;
    op.x1 = dx;
    op.y1 = dy;
    op.x2 = dw;
    op.y2 = dh;
    op.source = QRectF(sx, sy, sw, sh);
    op.pictureSize = picture.naturalSize();
    op.pictureName = picture.name();
    QPainter *painter = painterForDrawing();
    // The op goes into the journal before the painter is checked, so a picture is recorded even
    // when nothing is drawn.
    record(std::move(op));
    if (!painter)
        return;
    // A painter that was opened is still closed when there is nothing to draw.
    if (picture.isNull() || picture.naturalSize().isEmpty()) {
        drawingDone();
        return;
    }

    // Source twips -> natural pixels -> pixels actually kept.
    const QImage &kept = picture.image();
    // The kept image can differ from the natural size. Example: 100 natural pixels are 1500 twips;
    // if 200 pixels are kept, that is 0.133 per twip, so sx = 750 lands on pixel 100.
    const double keptPerTwipX = kept.width() / double(picture.widthTwips());
    const double keptPerTwipY = kept.height() / double(picture.heightTwips());
    // toAlignedRect rounds outward to whole pixels, and the result is clipped to the image.
    const QRect source = QRectF(sx * keptPerTwipX, sy * keptPerTwipY, sw * keptPerTwipX,
                                sh * keptPerTwipY)
                             .normalized()
                             .toAlignedRect()
                             .intersected(kept.rect());
    if (source.isEmpty()) {
        drawingDone();
        return;
    }
    QRectF target(toPxX(dx), toPxY(dy), toPxX(dw), toPxY(dh));

    // Embed no more pixels than the page can show. What is drawn comes from a
    // cache, so a picture repeated at one size is the same image each time
    // and the document embeds it once.
    const double limit = pictureDpiLimit();
    // Twips divided by 1440 give inches, multiplied by the smaller of dpi and limit. For example,
    // 2880 twips at 300 dpi with a limit of 150 need 300 pixels.
    const int neededW = std::max(1, int(std::ceil(std::abs(dw) / 1440.0 * std::min(dpiX(), limit))));
    const int neededH = std::max(1, int(std::ceil(std::abs(dh) / 1440.0 * std::min(dpiY(), limit))));
    // An icon's pixels are embedded as they are: smoothing them down would
    // blur the squares that make an icon (icons are small anyway).
    const QSize drawn = picture.isIcon()
        ? source.size()
        : QSize(std::min(neededW, source.width()), std::min(neededH, source.height()));
    const bool mirrorX = dw < 0;
    const bool mirrorY = dh < 0;
    QImage pixels;
    // The whole image, drawn unreduced and unmirrored, is used as it is and bypasses the cache.
    if (source == kept.rect() && drawn == source.size() && !mirrorX && !mirrorY) {
        pixels = kept;
    } else {
        // The key joins the image's cacheKey, the source rectangle, the drawn size and the mirror
        // flags, so an equal draw finds the same image.
        const QString key = QStringLiteral("%1/%2,%3,%4,%5/%6x%7/%8%9")
                                .arg(kept.cacheKey())
                                .arg(source.x())
                                .arg(source.y())
                                .arg(source.width())
                                .arg(source.height())
                                .arg(drawn.width())
                                .arg(drawn.height())
                                .arg(int(mirrorX))
                                .arg(int(mirrorY));
        pixels = drawnPixels_.find(key);
        if (pixels.isNull()) {
            QImage region;
            // Sampling down to four pixels per drawn pixel before smoothing
            // keeps a miniature recognisable at a fraction of the cost.
            const QSize sampled = drawn * 4;
            // The fast pre-reduction runs only when the subclass allows it, never for icons, and
            // only when the source is larger than four times the drawn size on both axes.
            if (quickPictureReduction() && !picture.isIcon()
                && source.width() > sampled.width() && source.height() > sampled.height()) {
                region = (source == kept.rect() ? kept : kept.copy(source))
                             .scaled(sampled, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            } else {
                region = source == kept.rect() ? kept : kept.copy(source);
            }
            // Smooth scaling runs only when the size still differs.
            pixels = drawn == region.size() ? region
                                            : region.scaled(drawn, Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation);
            // Negative sizes mirror, as a stretched copy with negative extents does.
            if (mirrorX || mirrorY)
                pixels = pixels.mirrored(mirrorX, mirrorY);
            drawnPixels_.insert(key, pixels);
        }
    }
    // The pixels are already mirrored, so they fill the normalized target.
    drawPicturePixels(*painter, target.normalized(), pixels);
    drawingDone();
}

void TwipCanvas::drawPicturePixels(QPainter &painter, const QRectF &target, const QImage &pixels)
{
    painter.drawImage(target, pixels);
}

} // namespace vello

namespace vello {

QImage DrawnPictureCache::find(const QString &key)
{
    // A linear search; a key that is missing gives a null image.
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            // Most recently used last, so the oldest goes first.
            std::rotate(it, it + 1, entries_.end());
            return entries_.back().second;
        }
    }
    return {};
}

void DrawnPictureCache::insert(const QString &key, const QImage &image)
{
    // Callers insert only after find() missed, so a key is never stored twice.
    entries_.emplace_back(key, image);
    qint64 total = 0;
    for (const auto &entry : entries_)
        total += entry.second.sizeInBytes();
    // Oldest entries are dropped until both bounds hold. One entry is always kept, even when it
    // alone exceeds kMaxBytes.
    while (entries_.size() > 1 && (entries_.size() > kMaxEntries || total > kMaxBytes)) {
        total -= entries_.front().second.sizeInBytes();
        entries_.erase(entries_.begin());
    }
}

} // namespace vello
