#include "pictures/pictureloader.h"

#include "pictures/heifreader.h"
#include "pictures/watchedfile.h"

#include <QFileInfo>
#include <QImageReader>

#include <cmath>
#include <cstdlib>

namespace vello {
namespace {

// No picture format we read allows a side longer than this; a larger claim
// is a damaged header (and would overflow the twips of the picture's size).
constexpr int kMaxNaturalSide = 100'000;
constexpr int kIconSide = 32;
constexpr qint64 kMegabyte = 1024 * 1024;
constexpr int kPrintPpi = 300;
// What a photo kept for cutting may hold at most: 160 MB at 4 bytes a pixel.
constexpr double kMaxCroppedKeptPixels = 40'000'000;

// The decoders refuse to allocate more than a global limit; it is set per
// read, so the limit that applies is always the caller's.
class AllocationLimitScope {
public:
    explicit AllocationLimitScope(int megabytes)
        : previous_(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimitScope() { QImageReader::setAllocationLimit(previous_); }
    AllocationLimitScope(const AllocationLimitScope &) = delete;
    AllocationLimitScope &operator=(const AllocationLimitScope &) = delete;

private:
    int previous_;
};

// Some decoders tell what went wrong only in a warning: a JPEG cut short
// decodes "successfully" with its missing part grey, and a picture above the
// allocation limit is refused as if it were damaged. Listens during one read
// and passes every message on.
class DecoderWarnings {
public:
    DecoderWarnings()
        : previous_(qInstallMessageHandler(&DecoderWarnings::handle))
    {
        active_ = this;
    }
    ~DecoderWarnings()
    {
        qInstallMessageHandler(previous_);
        active_ = nullptr;
    }
    DecoderWarnings(const DecoderWarnings &) = delete;
    DecoderWarnings &operator=(const DecoderWarnings &) = delete;
    bool truncated() const { return truncated_; }
    bool allocationRefused() const { return allocationRefused_; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (!active_)
            return;
        if (text.contains(QLatin1String("premature end"), Qt::CaseInsensitive))
            active_->truncated_ = true;
        if (text.contains(QLatin1String("allocation limit"), Qt::CaseInsensitive))
            active_->allocationRefused_ = true;
        if (active_->previous_)
            active_->previous_(type, context, text);
    }

    static inline DecoderWarnings *active_ = nullptr;
    QtMessageHandler previous_;
    bool truncated_ = false;
    bool allocationRefused_ = false;
};

// How a decoder reads its file tells whether it met the end too early.
// Exact readers ask for precisely the bytes the picture needs; chunk readers
// ask for blocks and stop once the picture is complete; whole-file readers
// read everything first and report damage themselves.
enum class ReadStyle { Exact, Chunks, WholeFile };

ReadStyle readStyleOf(const QByteArray &format)
{
    if (format == "jpeg" || format == "jpg" || format == "gif" || format == "mng")
        return ReadStyle::Chunks;
    if (format == "webp" || format == "svg" || format == "svgz" || format == "icns")
        return ReadStyle::WholeFile;
    return ReadStyle::Exact;
}

bool endedTooEarly(const WatchedFile &file, const QByteArray &format)
{
    switch (readStyleOf(format)) {
    case ReadStyle::Exact:
        return file.sawShortRead();
    case ReadStyle::Chunks:
        return file.sawReadAtEnd();
    case ReadStyle::WholeFile:
        break;
    }
    return false;
}

// An icon file holds several sizes: the 32 x 32 one if there is one,
// otherwise the one nearest to it (the larger on a tie).
int chooseIconImage(QImageReader &reader)
{
    const int count = reader.imageCount();
    int best = 0;
    int bestDistance = -1;
    int bestSide = 0;
    for (int i = 0; i < count; ++i) {
        if (!reader.jumpToImage(i))
            continue;
        const QSize size = reader.size();
        if (!size.isValid())
            continue;
        const int side = std::max(size.width(), size.height());
        const int distance = std::abs(side - kIconSide);
        if (bestDistance < 0 || distance < bestDistance
            || (distance == bestDistance && side > bestSide)) {
            best = i;
            bestDistance = distance;
            bestSide = side;
        }
    }
    return best;
}

PictureLoadResult failure(PictureLoadError error, const QString &detail, QSize natural = {})
{
    PictureLoadResult result;
    result.error = error;
    result.detail = detail;
    result.naturalSize = natural;
    return result;
}

bool tooLarge(QSize size, qint64 maxPixels)
{
    return size.width() > kMaxNaturalSide || size.height() > kMaxNaturalSide
        || qint64(size.width()) * size.height() > maxPixels;
}

PictureLoadResult refuseAsTooLarge(QSize natural)
{
    return failure(PictureLoadError::TooLarge,
        QStringLiteral("%1 x %2 pixels").arg(natural.width()).arg(natural.height()), natural);
}

int allocationLimitMb(const PictureLimits &limits)
{
    if (limits.allocationLimitMb > 0)
        return limits.allocationLimitMb;
    return int((limits.maxWholePixels * 4 + kMegabyte - 1) / kMegabyte);
}

} // namespace

QSize largestPrintedPixels()
{
    return { int(std::ceil(kLargestPrintedTwips.width() * double(kPrintPpi) / 1440)),
        int(std::ceil(kLargestPrintedTwips.height() * double(kPrintPpi) / 1440)) };
}

QSize keptSizeFor(QSize natural, QSize maxKept, bool forCropping)
{
    QSize kept = natural;
    if (maxKept.width() > 0)
        kept.setWidth(std::max(1, std::min(natural.width(), maxKept.width())));
    if (maxKept.height() > 0)
        kept.setHeight(std::max(1, std::min(natural.height(), maxKept.height())));
    if (!forCropping || kept == natural || natural.isEmpty())
        return kept;
    // A cut keeps one axis whole and part of the other, and scales both
    // alike: one scale for the picture, enough for either axis to fill.
    double scale = std::min(1.0, std::max(double(kept.width()) / natural.width(),
                                          double(kept.height()) / natural.height()));
    const double area = double(natural.width()) * natural.height() * scale * scale;
    if (area > kMaxCroppedKeptPixels)
        scale *= std::sqrt(kMaxCroppedKeptPixels / area);
    return kept.expandedTo(QSize(int(std::lround(natural.width() * scale)),
                                 int(std::lround(natural.height() * scale))))
        .boundedTo(natural);
}

PictureLimits slotPictureLimits()
{
    PictureLimits limits;
    limits.forCropping = true;
    return limits;
}

QStringList pictureNameFilters()
{
    return { QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
        QStringLiteral("*.jpe"), QStringLiteral("*.gif"), QStringLiteral("*.png"),
        QStringLiteral("*.webp"), QStringLiteral("*.tif"), QStringLiteral("*.tiff"),
        QStringLiteral("*.heic"), QStringLiteral("*.heif"), QStringLiteral("*.avif") };
}

QStringList iconNameFilters()
{
    return { QStringLiteral("*.ico") };
}

PictureLoadResult readPictureFile(const QString &path, const PictureLimits &limits)
{
    if (!QFileInfo(path).isFile())
        return failure(PictureLoadError::Unreadable, QStringLiteral("no such file"));

    WatchedFile file(path);
    if (!file.openForReading())
        return failure(PictureLoadError::Unreadable, file.errorString());
    // Qt has no reader for the phones' own format.
    if (looksLikeHeif(file.peek(64)))
        return readHeifFile(path, limits);

    // What the file holds decides, not its name: a PNG called .jpg still
    // loads, a text file called .gif does not.
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return failure(PictureLoadError::Unreadable, reader.errorString());
    const QByteArray format = reader.format();

    const bool icon = format == "ico";
    if (icon && reader.imageCount() > 1)
        reader.jumpToImage(chooseIconImage(reader));

    // The header's size is as stored; an EXIF-turned photo is upright only
    // after decoding, and its natural size is the upright one.
    const QSize stored = reader.size();
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    // JPEG decodes directly at a fraction of its size; the others are
    // decoded whole and reduced afterwards.
    const bool decodesReduced = reader.supportsOption(QImageIOHandler::ScaledSize);
    QSize natural = turned ? stored.transposed() : stored;
    bool reduced = false;
    if (stored.isValid()) {
        if (stored.isEmpty())
            return failure(PictureLoadError::Unreadable, QStringLiteral("empty picture"));
        if (tooLarge(natural, decodesReduced ? limits.maxNaturalPixels : limits.maxWholePixels))
            return refuseAsTooLarge(natural);
        const QSize kept = keptSizeFor(natural, limits.maxKept, limits.forCropping);
        if (kept != natural && decodesReduced) {
            reader.setScaledSize(turned ? kept.transposed() : kept);
            reduced = true;
        }
    }

    QImage image;
    {
        const AllocationLimitScope scope(allocationLimitMb(limits));
        const DecoderWarnings warnings;
        file.resetWatch();
        const bool read = reader.read(&image);
        if (warnings.allocationRefused())
            return refuseAsTooLarge(natural);
        if (!read || image.isNull())
            return failure(PictureLoadError::Unreadable, reader.errorString());
        if (warnings.truncated() || endedTooEarly(file, format))
            return failure(PictureLoadError::Unreadable, QStringLiteral("the file is cut short"));
    }
    if (!reduced) {
        natural = image.size();
        if (tooLarge(natural, limits.maxWholePixels))
            return refuseAsTooLarge(natural);
        const QSize kept = keptSizeFor(natural, limits.maxKept, limits.forCropping);
        if (kept != natural)
            image = image.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    PictureLoadResult result { Picture(image, natural, icon, path), PictureLoadError::None, {},
        natural };
    return result;
}

} // namespace vello
