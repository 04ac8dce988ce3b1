// The HEIF module: decodes HEIC, HEIF and AVIF with libheif.
#include "pictures/heifdecoder.h"

#include <libheif/heif.h>

#include <cmath>
#include <memory>

namespace vello {
namespace {

// Upper bound on either side, checked with the pixel limit so an extreme side fails as TooLarge
// before anything is decoded.
constexpr int kMaxSide = 100'000;

// Deleters for unique_ptr, so every libheif object is freed on each early return.
struct ContextFree {
    void operator()(heif_context *context) const { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
    void operator()(heif_image *image) const { heif_image_release(image); }
};
struct OptionsFree {
    void operator()(heif_decoding_options *options) const { heif_decoding_options_free(options); }
};

// Returns void like decode(), so call sites can write return fail(...). A natural size set earlier
// stays in the result.
void fail(HeifResult &result, HeifOutcome outcome, const QString &detail)
{
    result.outcome = outcome;
    result.detail = detail;
}

QString reason(const heif_error &error)
{
    // libheif's message, or fixed text when it gives none.
    return QString::fromUtf8(error.message ? error.message : "libheif error");
}

// libheif counts tiles for a grid picture; the total step for a single one.
struct Progress {
    const std::function<void(int)> *listener = nullptr;
    int max = 0;

    // libheif reports the step total first through start(). step() then scales to a percent, for
    // example max 48 and progress 12 give 25, capped at 100. Nothing is reported while max is 0,
    // which also avoids dividing by zero, or when the request's listener is empty.
    static void start(heif_progress_step, int maxProgress, void *user)
    {
        static_cast<Progress *>(user)->max = maxProgress;
    }
    static void step(heif_progress_step, int progress, void *user)
    {
        auto *self = static_cast<Progress *>(user);
        if (self->max > 0 && *self->listener)
            (*self->listener)(std::min(100, progress * 100 / self->max));
    }
    static void end(heif_progress_step, void *) {}
};

// Premultiplies RGBA rows in place, so Qt reduces them without a copy.
void premultiply(uint8_t *plane, int stride, QSize size)
{
    // Rounds to nearest: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100. Opaque pixels
    // are left as they are, and the row offset is computed in 64 bits.
    for (int y = 0; y < size.height(); ++y) {
        uint8_t *p = plane + qint64(y) * stride;
        for (int x = 0; x < size.width(); ++x, p += 4) {
            const int a = p[3];
            if (a == 255)
                continue;
            p[0] = uint8_t((p[0] * a + 127) / 255);
            p[1] = uint8_t((p[1] * a + 127) / 255);
            p[2] = uint8_t((p[2] * a + 127) / 255);
        }
    }
}

void decode(const HeifRequest &request, HeifResult &result)
{
    const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    if (!context)
        return fail(result, HeifOutcome::Unreadable, QStringLiteral("no memory"));
    // At least one thread, even when the request asks for 0 or fewer.
    heif_context_set_max_decoding_threads(context.get(), std::max(1, request.threads));
    // Reads request.bytes in place, and these outlive the context because the request is held for
    // the whole call.
    heif_error error = heif_context_read_from_memory_without_copy(
        context.get(), request.bytes.constData(), size_t(request.bytes.size()), nullptr);
    if (error.code != heif_error_Ok)
        return fail(result, HeifOutcome::Unreadable, reason(error));

    heif_image_handle *rawHandle = nullptr;
    error = heif_context_get_primary_image_handle(context.get(), &rawHandle);
    const std::unique_ptr<heif_image_handle, HandleRelease> handle(rawHandle);
    if (error.code != heif_error_Ok || !handle)
        return fail(result, HeifOutcome::Unreadable, reason(error));

    // The handle's size is that of the picture as shown, rotation applied.
    const QSize natural(heif_image_handle_get_width(handle.get()),
        heif_image_handle_get_height(handle.get()));
    // Set before the checks so that a TooLarge failure still reports the size.
    result.natural = natural;
    if (natural.isEmpty())
        return fail(result, HeifOutcome::Unreadable, QStringLiteral("empty picture"));
    const QString sizeText = QStringLiteral("%1 x %2 pixels").arg(natural.width()).arg(natural.height());
    const qint64 pixels = qint64(natural.width()) * natural.height();
    if (natural.width() > kMaxSide || natural.height() > kMaxSide || pixels > request.maxPixels)
        return fail(result, HeifOutcome::TooLarge, sizeText);

    // Decided before decoding: the codec's picture and libheif's copy of it
    // (4:2:0, 1.5 samples a pixel), the planes of its colour conversion (three
    // samples), two bytes a sample above 8 bits, alpha, the interleaved 8-bit
    // picture and what is kept.
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get());
    const int sampleBytes = heif_image_handle_get_luma_bits_per_pixel(handle.get()) > 8 ? 2 : 1;
    const QSize kept = request.keptFor(natural);
    // Bytes per pixel use integer division: 8-bit without alpha is 9 / 2 + 4 = 8. Example: 4000 x
    // 3000 (12M pixels) kept at 2000 x 1500 costs 96M + 12M bytes, so the detail says 103 MB.
    const qint64 cost = pixels * (9 * sampleBytes / 2 + (alpha ? sampleBytes : 0) + 4)
        + qint64(kept.width()) * kept.height() * 4;
    if (cost > request.maxDecodeBytes)
        return fail(result, HeifOutcome::TooLarge,
            sizeText + QStringLiteral(", %1 MB to decode").arg(cost / (1024 * 1024)));

    // If allocation fails, decoding goes on with null options, meaning libheif's defaults and no
    // progress.
    const std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
    Progress progress{&request.progress};
    if (options) {
        options->start_progress = &Progress::start;
        options->on_progress = &Progress::step;
        options->end_progress = &Progress::end;
        options->progress_user_data = &progress;
        // convert_hdr_to_8bit only exists from version 2 of the options struct, so it is set only
        // when the version says the field is there.
        if (options->version >= 2)
            options->convert_hdr_to_8bit = 1;
    }
    heif_image *rawImage = nullptr;
    error = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB,
        heif_chroma_interleaved_RGBA, options.get());
    // Wrapped before the error check, so an image returned together with an error is still
    // released.
    const std::unique_ptr<heif_image, ImageRelease> decoded(rawImage);
    if (error.code != heif_error_Ok || !decoded)
        return fail(result, HeifOutcome::Unreadable, reason(error));

    int stride = 0;
    uint8_t *plane = heif_image_get_plane(decoded.get(), heif_channel_interleaved, &stride);
    const QSize size(heif_image_get_width(decoded.get(), heif_channel_interleaved),
        heif_image_get_height(decoded.get(), heif_channel_interleaved));
    if (!plane || size.isEmpty())
        return fail(result, HeifOutcome::Unreadable, QStringLiteral("no pixels decoded"));
    // Done before the view below, which declares its pixels premultiplied.
    if (alpha)
        premultiply(plane, stride, size);

    // A view on libheif's pixels in a layout Qt reduces directly; what is
    // kept is a reduced or plain copy.
    const QImage view(plane, size.width(), size.height(), stride,
        alpha ? QImage::Format_RGBA8888_Premultiplied : QImage::Format_RGBX8888);
    // The kept size is recomputed from the decoded size, which may differ from the handle's.
    const QSize keptNow = request.keptFor(size);
    // A copy even when no reduction is needed, because the view points into libheif's plane, freed
    // when decoded goes out of scope.
    result.pixels = keptNow != size
        ? view.scaled(keptNow, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        : view.copy();
    result.natural = size;
    // A null image means scaling or copying could not allocate.
    if (result.pixels.isNull())
        return fail(result, HeifOutcome::TooLarge, sizeText);
    result.outcome = HeifOutcome::Decoded;
}

} // namespace
} // namespace vello

// C linkage and default visibility keep the name exactly kHeifDecodeSymbol, so QLibrary::resolve
// finds it in the loaded module.
extern "C" __attribute__((visibility("default"))) void vello_decode_heif(
    const vello::HeifRequest &request, vello::HeifResult &result)
{
    vello::decode(request, result);
}
