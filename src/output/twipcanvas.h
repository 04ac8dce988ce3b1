#pragma once

#include "output/drawop.h"
#include "pictures/picture.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QString>

#include <initializer_list>
#include <utility>
#include <variant>
#include <vector>

class QPainter;
class QPaintDevice;

namespace vello {

// One item of a Print statement: text prints as it is, a whole number prints
// in number form (" 7 ", "-7 ").
struct PrintItem {
    PrintItem(const QString &text) : value(text) {}
    PrintItem(const char *text) : value(QString::fromUtf8(text)) {}
    PrintItem(int number) : value(number) {}
    std::variant<QString, int> value;
    QString toText() const;
};

// The drawing vocabulary shared by the page device and the on-screen drawing
// surfaces: a current position, a font and a colour, and Print, Line and
// PaintPicture in twips. Subclasses supply the painter and the resolution.
// The last few pictures as drawn (reduced, cut out or mirrored), most
// recently used last, within a memory bound.
class DrawnPictureCache {
public:
    QImage find(const QString &key);
    void insert(const QString &key, const QImage &image);

private:
    static constexpr size_t kMaxEntries = 8;
    static constexpr qint64 kMaxBytes = 96 * 1024 * 1024;
    std::vector<std::pair<QString, QImage>> entries_;
};

class TwipCanvas {
public:
    virtual ~TwipCanvas();

    void setFontName(const QString &name) { fontName_ = name; }
    void setFontSize(double points) { fontSize_ = points; }
    void setFontBold(bool bold) { fontBold_ = bold; }
    void setForeColor(const QColor &color) { foreColor_ = color; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }
    void setCurrent(double x, double y) { currentX_ = x; currentY_ = y; }
    // Sets name, size and bold at once, the way most layouts start.
    void setFont(const QString &name, double points, bool bold);

    const QString &fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }
    bool fontBold() const { return fontBold_; }
    QColor foreColor() const { return foreColor_; }
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }

    // Print: the items on one line at the current position, then a new line.
    void print();
    void print(const PrintItem &item);
    void print(std::initializer_list<PrintItem> items);

    // Straight line, one device pixel wide, in ForeColor or the given colour.
    void line(double x1, double y1, double x2, double y2);
    void line(double x1, double y1, double x2, double y2, const QColor &color);

    // Copies the source rectangle (natural twips of the picture) onto the
    // destination, stretched to fill it exactly.
    void paintPicture(const Picture &picture, double dx, double dy, double dw, double dh,
                      double sx, double sy, double sw, double sh);
    // The whole picture stretched onto the destination, as most layouts place it.
    void paintWholePicture(const Picture &picture, double dx, double dy, double dw, double dh)
    {
        paintPicture(picture, dx, dy, dw, dh, 0, 0, picture.widthTwips(), picture.heightTwips());
    }

    // Height of one printed line and width of a text in the current font, in twips.
    double textHeight();
    double textWidth(const QString &text);

    // The journal of operations, for tests and for checking a layout.
    void setJournalEnabled(bool on) { journalEnabled_ = on; }
    const std::vector<DrawOp> &journal() const { return journal_; }
    void clearJournal() { journal_.clear(); }

protected:
    // A painter ready to draw on the current page, or nullptr when the target
    // cannot be drawn on (the operation is then only journalled).
    virtual QPainter *painterForDrawing() = 0;
    // The device whose font metrics apply.
    virtual QPaintDevice *metricsDevice() = 0;
    // Device pixels per inch; one twip is dpi/1440 device pixels.
    virtual double dpiX() const = 0;
    virtual double dpiY() const = 0;
    // Upper bound for the resolution of painted pictures on this target.
    virtual double pictureDpiLimit() const { return 300.0; }
    // Pictures reduced many times over may skip most source pixels first:
    // for small images that only need to be recognised, never for print.
    virtual bool quickPictureReduction() const { return false; }
    virtual int currentOrientation() const { return 1; }
    // Device pixels a line is wide: one, except on surfaces that keep more
    // pixels than the screen, where a line stays one screen pixel wide.
    virtual double linePixels() const { return 1.0; }
    // Called after an operation has drawn through painterForDrawing().
    virtual void drawingDone() {}
    // The painter for a plain line, and the line itself in device pixels: a
    // device may hold lines back to merge them (see PageDevice).
    virtual QPainter *painterForLine() { return painterForDrawing(); }
    virtual void drawPlainLine(QPainter &painter, const QPointF &a, const QPointF &b,
                               const QPen &pen);
    // The pixels of a picture as they are to be embedded, on the target in
    // device pixels: a document may store them its own way (see PageDevice).
    virtual void drawPicturePixels(QPainter &painter, const QRectF &target, const QImage &pixels);

    QFont currentFont() const;
    double toPxX(double twips) const { return twips * dpiX() / 1440.0; }
    double toPxY(double twips) const { return twips * dpiY() / 1440.0; }
    void record(DrawOp op);
    void drawLineOp(DrawOp::Kind kind, double x1, double y1, double x2, double y2,
                    const QColor &color);

private:
    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 10.0;
    bool fontBold_ = false;
    QColor foreColor_ = Qt::black;
    double currentX_ = 0;
    double currentY_ = 0;
    bool journalEnabled_ = false;
    std::vector<DrawOp> journal_;
    // Pictures as last drawn, so a picture repeated over a sheet is scaled
    // (and embedded) once, also when two sizes alternate.
    DrawnPictureCache drawnPixels_;
};

} // namespace vello
