#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vello {

// Qt's PDF writer turns every colour picture into a JPEG with quarter-size
// colour (4:2:0), which puts colour fringes along saturated edges. Pictures
// drawn losslessly (QPainter::LosslessImageRendering) are stored as deflated
// pixels instead; this pass then stores each of them as a JPEG with full
// colour resolution (4:4:4) wherever that is smaller, so artwork with few
// colours stays lossless and photos stay small.
struct PdfPhotoReport {
    int pictures = 0;  // lossless RGB or grey pictures found
    int reencoded = 0; // of which now stored as JPEG
};

inline constexpr int kPdfPhotoQuality = 92;

// Rewrites the PDF file in place (atomically). False, leaving the file as it
// was, when it is not laid out as Qt writes it or cannot be rewritten.
bool reencodePdfPhotos(const QString &path, int quality = kPdfPhotoQuality,
                       PdfPhotoReport *report = nullptr);

// The same on a PDF in memory; an empty result when it cannot be rewritten.
QByteArray reencodePdfPhotos(const QByteArray &pdf, int quality, PdfPhotoReport *report);

// RGB32 or Grayscale8 pixels as a baseline JPEG without colour subsampling;
// empty on failure.
QByteArray encodeJpeg444(const QImage &image, int quality);

} // namespace vello
