/*
 * Encodes the benchmark photo as an HEVC-compressed HEIF file through libheif's C API and returns
 * whether the file was written. The picture is first converted to packed 8-bit RGB. It is then
 * copied row by row into one interleaved plane of a libheif image, encoded at lossy quality 85 and
 * saved. Each libheif handle is held by a unique_ptr with its matching free or release function,
 * so every early return of false releases whatever was already allocated.
 */
#include "benchheic.h"

#include "benchphoto.h"

#include <libheif/heif.h>

#include <QFile>
#include <QImage>

#include <cstring>
#include <memory>

bool writeHeic(const QString &path, QSize size)
{
    // This is checked before the photo is rendered, so a build without an HEVC encoder gives up
    // before doing any work.
    if (!heif_have_encoder_for_format(heif_compression_HEVC))
        return false;
    const QImage image = benchPhoto(size).convertToFormat(QImage::Format_RGB888);
    std::unique_ptr<heif_context, void (*)(heif_context *)> context(heif_context_alloc(),
                                                                    heif_context_free);
    heif_encoder *rawEncoder = nullptr;
    if (heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &rawEncoder).code
        != heif_error_Ok)
        return false;
    std::unique_ptr<heif_encoder, void (*)(heif_encoder *)> encoder(rawEncoder,
                                                                    heif_encoder_release);
    heif_encoder_set_lossy_quality(encoder.get(), 85);
    heif_image *rawImage = nullptr;
    if (heif_image_create(size.width(), size.height(), heif_colorspace_RGB,
                          heif_chroma_interleaved_RGB, &rawImage).code
        != heif_error_Ok)
        return false;
    std::unique_ptr<heif_image, void (*)(const heif_image *)> heifImage(rawImage,
                                                                        heif_image_release);
    heif_image_add_plane(heifImage.get(), heif_channel_interleaved, size.width(), size.height(), 8);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(heifImage.get(), heif_channel_interleaved, &stride);
    // Rows are copied one at a time because libheif's stride may differ from width × 3 and QImage
    // pads each line to four bytes; a width of 5 copies 15 bytes per row from a 16-byte QImage
    // line.
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(plane + qsizetype(y) * stride, image.constScanLine(y), size_t(size.width()) * 3);
    return heif_context_encode_image(context.get(), heifImage.get(), encoder.get(), nullptr, nullptr)
               .code
        == heif_error_Ok
        && heif_context_write_to_file(context.get(), QFile::encodeName(path).constData()).code
        == heif_error_Ok;
}

