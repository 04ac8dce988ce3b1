#include "pictures/heifreader.h"

#include <libheif/heif.h>

#include <QFile>

#include <memory>

namespace vello {
namespace {

struct ContextFree {
    void operator()(heif_context *context) const { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
    void operator()(heif_image *image) const { heif_image_release(image); }
};

PictureLoadResult failure(PictureLoadError error, const QString &detail, QSize natural = {})
{
    PictureLoadResult result;
    result.error = error;
    result.detail = detail;
    result.naturalSize = natural;
    return result;
}

QString reason(const heif_error &error)
{
    return QString::fromUtf8(error.message ? error.message : "libheif error");
}

} // namespace

bool looksLikeHeif(const QByteArray &head)
{
    if (head.size() < 12)
        return false;
    const heif_filetype_result type = heif_check_filetype(
        reinterpret_cast<const uint8_t *>(head.constData()), int(head.size()));
    return type == heif_filetype_yes_supported || type == heif_filetype_yes_unsupported;
}

PictureLoadResult readHeifFile(const QString &path, const PictureLimits &limits)
{
    // libheif reads from memory; a HEIF file is compressed, so this is small
    // next to the decoded picture.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(PictureLoadError::Unreadable, file.errorString());
    const QByteArray bytes = file.readAll();
    file.close();

    const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    if (!context)
        return failure(PictureLoadError::Unreadable, QStringLiteral("no memory"));
    heif_error error = heif_context_read_from_memory_without_copy(
        context.get(), bytes.constData(), size_t(bytes.size()), nullptr);
    if (error.code != heif_error_Ok)
        return failure(PictureLoadError::Unreadable, reason(error));

    heif_image_handle *rawHandle = nullptr;
    error = heif_context_get_primary_image_handle(context.get(), &rawHandle);
    const std::unique_ptr<heif_image_handle, HandleRelease> handle(rawHandle);
    if (error.code != heif_error_Ok || !handle)
        return failure(PictureLoadError::Unreadable, reason(error));

    // The handle's size is that of the picture as shown, rotation applied.
    const QSize natural(heif_image_handle_get_width(handle.get()),
        heif_image_handle_get_height(handle.get()));
    if (natural.isEmpty())
        return failure(PictureLoadError::Unreadable, QStringLiteral("empty picture"));
    if (qint64(natural.width()) * natural.height() > limits.maxWholePixels)
        return failure(PictureLoadError::TooLarge,
            QStringLiteral("%1 x %2 pixels").arg(natural.width()).arg(natural.height()), natural);

    const bool alpha = heif_image_handle_has_alpha_channel(handle.get());
    heif_image *rawImage = nullptr;
    error = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB,
        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr);
    const std::unique_ptr<heif_image, ImageRelease> decoded(rawImage);
    if (error.code != heif_error_Ok || !decoded)
        return failure(PictureLoadError::Unreadable, reason(error));

    int stride = 0;
    const uint8_t *plane = heif_image_get_plane_readonly(decoded.get(), heif_channel_interleaved, &stride);
    const QSize size(heif_image_get_width(decoded.get(), heif_channel_interleaved),
        heif_image_get_height(decoded.get(), heif_channel_interleaved));
    if (!plane || size.isEmpty())
        return failure(PictureLoadError::Unreadable, QStringLiteral("no pixels decoded"));

    // A view on libheif's pixels; what is kept is a reduced or plain copy.
    const QImage view(plane, size.width(), size.height(), stride,
        alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const QSize kept = keptSizeFor(size, limits.maxKept, limits.forCropping);
    const QImage pixels = kept != size
        ? view.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        : view.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (pixels.isNull())
        return failure(PictureLoadError::TooLarge,
            QStringLiteral("%1 x %2 pixels").arg(size.width()).arg(size.height()), size);
    return { Picture(pixels, size, false, path), PictureLoadError::None, {}, size };
}

} // namespace vello
