#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace vello::test {

// Picture files made by the tests themselves.

// A photo-like image: smooth gradients with a little noise.
QImage photoImage(QSize size, int seed = 1);
// Writes an image in a format Qt can write (bmp, jpg, png); false on failure.
bool writeImageFile(const QString &path, const QImage &image, int quality = 85);
// A GIF (uncompressed LZW) of an image of at most 256 colours; pixels with
// alpha 0 become the transparent colour.
QByteArray gifBytes(const QImage &image);
// A Windows icon file holding all the given images (32-bit entries).
QByteArray icoBytes(const QList<QImage> &images);
// A valid JPEG whose frame header is changed to claim another size.
QByteArray jpegClaimingSize(QSize claimed);
// The first bytes of a valid JPEG followed by rubbish.
QByteArray damagedJpeg();
// A valid JPEG cut off halfway.
QByteArray truncatedJpeg();

bool writeBytes(const QString &path, const QByteArray &bytes);
// An image of one colour.
QImage filled(QSize size, const QColor &color, QImage::Format format = QImage::Format_RGB32);

} // namespace vello::test
