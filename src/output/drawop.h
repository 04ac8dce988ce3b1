#pragma once

#include <QColor>
#include <QRectF>
#include <QSize>
#include <QString>

namespace vello {

// One recorded drawing operation, in twips, as a layout issued it.
struct DrawOp {
    enum class Kind { Text, Line, Box, FilledBox, Picture, NewPage, EndDoc };
    Kind kind = Kind::Text;
    // Text: top-left of the line box. Line/Box: first and second point.
    // Picture: destination rectangle in x1, y1 (origin) and x2, y2 (size).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QColor color;            // text colour, line colour
    QString text;            // the whole printed line
    QString fontName;
    double fontSize = 0;
    bool fontBold = false;
    QRectF source;           // picture source rectangle in natural twips
    QSize pictureSize;       // natural size of the painted picture in pixels
    QString pictureName;     // where the picture came from (resource or file)
    int orientation = 1;     // of the page the operation landed on
};

} // namespace vello
