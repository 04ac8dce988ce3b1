#pragma once

#include "output/drawop.h"
#include "pictures/picture.h"

#include <QColor>
#include <QMetaType>
#include <QString>

#include <vector>

namespace vello::test {

// The journal a layout should leave, built in drawing order.
class ExpectedPage {
public:
    explicit ExpectedPage(int orientation = 1) : orientation_(orientation) {}

    // The whole picture stretched onto (x, y, w, h).
    ExpectedPage &place(const Picture &picture, double x, double y, double w, double h);
    // A picture drawn from an explicit source rectangle.
    ExpectedPage &place(QSize pictureSize, double x, double y, double w, double h,
                        const QRectF &source, const QString &name = {});
    ExpectedPage &line(double x1, double y1, double x2, double y2, const QColor &color);
    // TekenKader: top, right, bottom, left, in black.
    ExpectedPage &frame(double x1, double y1, double x2, double y2);

    const std::vector<DrawOp> &ops() const { return ops_; }

private:
    int orientation_;
    std::vector<DrawOp> ops_;
};

// The first difference between a journal and the expected operations, or an
// empty text when they agree (kind, coordinates, colour of lines, picture
// source and size, orientation; the picture's name where one is expected).
QString journalDifference(const std::vector<DrawOp> &actual, const std::vector<DrawOp> &expected);

} // namespace vello::test

Q_DECLARE_METATYPE(vello::test::ExpectedPage)
