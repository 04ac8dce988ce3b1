/*
 * Builds expected journals and compares them with what a page device recorded. ExpectedPage's
 * place, line and frame append DrawOps stamped with the page's current orientation and return the
 * page, so calls chain. journalDifference walks both lists in order with sameOp. It describes the
 * first mismatch or the count difference, and returns an empty string when they agree.
 */
#include "support/layoutjournal.h"

namespace vello::test {
namespace {

// Gives a readable form for failure messages; kinds other than Picture and Line show only their
// number.
QString describe(const DrawOp &op)
{
    switch (op.kind) {
    case DrawOp::Kind::Picture:
        return QStringLiteral("picture (%1, %2, %3 x %4) from (%5, %6, %7 x %8) of %9 x %10 px, "
                              "orientation %11")
            .arg(op.x1).arg(op.y1).arg(op.x2).arg(op.y2)
            .arg(op.source.x()).arg(op.source.y()).arg(op.source.width()).arg(op.source.height())
            .arg(op.pictureSize.width()).arg(op.pictureSize.height())
            .arg(op.orientation);
    case DrawOp::Kind::Line:
        return QStringLiteral("line (%1, %2)-(%3, %4) %5, orientation %6")
            .arg(op.x1).arg(op.y1).arg(op.x2).arg(op.y2)
            .arg(op.color.name())
            .arg(op.orientation);
    default:
        return QStringLiteral("operation of kind %1").arg(int(op.kind));
    }
}

// Coordinates and orientation must match exactly. Lines compare colour by rgb(), which ignores
// alpha. Pictures also compare source and pixel size, and an empty expected name matches any name.
bool sameOp(const DrawOp &a, const DrawOp &e)
{
    if (a.kind != e.kind || a.x1 != e.x1 || a.y1 != e.y1 || a.x2 != e.x2 || a.y2 != e.y2
        || a.orientation != e.orientation)
        return false;
    if (e.kind == DrawOp::Kind::Line)
        return a.color.rgb() == e.color.rgb();
    if (e.kind == DrawOp::Kind::Picture)
        return a.source == e.source && a.pictureSize == e.pictureSize
               && (e.pictureName.isEmpty() || a.pictureName == e.pictureName);
    return true;
}

} // namespace

// The source rectangle covers the whole picture in twips, from (0, 0) to widthTwips x heightTwips.
ExpectedPage &ExpectedPage::place(const Picture &picture, double x, double y, double w, double h)
{
    return place(picture.naturalSize(), x, y, w, h,
                 QRectF(0, 0, picture.widthTwips(), picture.heightTwips()));
}

ExpectedPage &ExpectedPage::place(QSize pictureSize, double x, double y, double w, double h,
                                  const QRectF &source, const QString &name)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Picture;
    op.x1 = x;
    op.y1 = y;
    // For pictures, x2 and y2 hold width and height, not a second corner.
    op.x2 = w;
    op.y2 = h;
    op.source = source;
    op.pictureSize = pictureSize;
    op.pictureName = name;
    op.orientation = orientation_;
    ops_.push_back(op);
    return *this;
}

ExpectedPage &ExpectedPage::line(double x1, double y1, double x2, double y2, const QColor &color)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Line;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    op.orientation = orientation_;
    ops_.push_back(op);
    return *this;
}

// Four black lines in the order top, right, bottom, left, each ending where the next starts.
ExpectedPage &ExpectedPage::frame(double x1, double y1, double x2, double y2)
{
    const QColor black(0, 0, 0);
    return line(x1, y1, x2, y1, black)
        .line(x2, y1, x2, y2, black)
        .line(x2, y2, x1, y2, black)
        .line(x1, y2, x1, y1, black);
}

QString journalDifference(const std::vector<DrawOp> &actual, const std::vector<DrawOp> &expected)
{
    const size_t common = std::min(actual.size(), expected.size());
    for (size_t i = 0; i < common; ++i)
        if (!sameOp(actual[i], expected[i]))
            return QStringLiteral("operation %1: got %2, expected %3")
                .arg(i)
                .arg(describe(actual[i]), describe(expected[i]));
    // With 5 actual and 3 expected ops all matching, the message names op 3 as the first extra.
    // With fewer actual ops, no extra is named.
    if (actual.size() != expected.size())
        return QStringLiteral("%1 operations drawn, %2 expected%3")
            .arg(actual.size())
            .arg(expected.size())
            .arg(actual.size() > common
                     ? QStringLiteral("; the first extra is ") + describe(actual[common])
                     : QString());
    return {};
}

} // namespace vello::test
