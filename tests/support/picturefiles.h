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

// A JPEG whose EXIF orientation tag says how to turn it (1 to 8).
QByteArray jpegWithOrientation(const QImage &image, int orientation);
// A HEIC (HEVC) or AVIF (AV1) file made with libheif; empty when the codec
// has no encoder here.
enum class HeifCodec { Hevc, Av1 };
QByteArray heifBytes(const QImage &image, HeifCodec codec);
// An image in any format Qt writes ("png", "webp", "tiff", "bmp", "jpeg"...).
QByteArray encoded(const QImage &image, const char *format, int quality = -1);
// A 24-bit BMP of the given size written row by row, never whole in memory;
// rows() rows only (the header still claims the whole size) when given.
bool writeStripedBmp(const QString &path, QSize size, int rows = -1);
// A greyscale JPEG of one shade, encoded row by row: a picture of a very
// large size that stays small on disk and is never whole in memory.
bool writeFlatJpeg(const QString &path, QSize size, int grey);

// A GIF whose logical screen is `screen` but whose one frame is a single
// pixel: a few dozen bytes that ask a decoder for the whole screen.
QByteArray gifWithScreen(QSize screen);
// A HEIC of a small picture whose header claims another size.
QByteArray heicClaimingSize(QSize claimed);
// A valid JPEG whose entropy-coded data is overwritten part way with bits no
// Huffman table decodes; the file keeps its end marker.
QByteArray jpegWithBadHuffmanData();
// Four-ink pictures (CMYK), the ink per pixel given by inkOf: a JPEG as
// prepress programs write it (Adobe marker, inverted samples) and an
// uncompressed TIFF.
using InkOf = void (*)(int x, int y, quint8 cmyk[4]);
QByteArray cmykJpeg(QSize size, InkOf inkOf);
QByteArray cmykTiff(QSize size, InkOf inkOf);

bool writeBytes(const QString &path, const QByteArray &bytes);
// An image of one colour.
QImage filled(QSize size, const QColor &color, QImage::Format format = QImage::Format_RGB32);

} // namespace vello::test
