#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace vello::test {

// Reading back a PDF with poppler's command-line tools (poppler-utils).
// Every function reports what went wrong in *error and returns an empty result.

struct PdfPage {
    QSizeF sizePoints; // the media box, before rotation
    int rotation = 0; // degrees
    // The page as it is viewed and printed.
    QSizeF viewedSizePoints() const
    {
        return rotation % 180 == 0 ? sizePoints : sizePoints.transposed();
    }
};

// All pages of a PDF, as pdfinfo reports them.
std::vector<PdfPage> pdfPages(const QString &pdf, QString *error);

enum class Colours { Grey, Rgb };

// One page as it is viewed, rendered without anti-aliasing so a one-pixel
// line stays one row of pixels (Format_Grayscale8 or Format_RGB32).
QImage renderPage(const QString &pdf, int page, int dpi, Colours colours, QString *error);

struct PdfWord {
    QString text;
    QRectF box; // points, from the top-left of the viewed page
};

// The words of one page with their boxes (pdftotext -bbox).
std::vector<PdfWord> pdfWords(const QString &pdf, int page, QString *error);

} // namespace vello::test
