#include "pictures/pictureloader.h"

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

// A JPEG cut short decodes "successfully", its missing part grey; the decoder
// says so only in a warning. Listens for that warning during one read and
// passes every message on.
class TruncationWatch {
public:
    TruncationWatch()
        : previous_(qInstallMessageHandler(&TruncationWatch::handle))
    {
        active_ = this;
    }
    ~TruncationWatch()
    {
        qInstallMessageHandler(previous_);
        active_ = nullptr;
    }
    TruncationWatch(const TruncationWatch &) = delete;
    TruncationWatch &operator=(const TruncationWatch &) = delete;
    bool truncated() const { return truncated_; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (!active_)
            return;
        if (qstrcmp(context.category, "qt.gui.imageio.jpeg") == 0
            && text.contains(QLatin1String("premature end"), Qt::CaseInsensitive))
            active_->truncated_ = true;
        if (active_->previous_)
            active_->previous_(type, context, text);
    }

    static inline TruncationWatch *active_ = nullptr;
    QtMessageHandler previous_;
    bool truncated_ = false;
};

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

PictureLoadResult failure(PictureLoadError error, const QString &detail)
{
    PictureLoadResult result;
    result.error = error;
    result.detail = detail;
    return result;
}

bool tooLarge(QSize size, const PictureLimits &limits)
{
    return size.width() > kMaxNaturalSide || size.height() > kMaxNaturalSide
        || qint64(size.width()) * size.height() > limits.maxNaturalPixels;
}

} // namespace

QSize keptSizeFor(QSize natural, int maxKeptSide)
{
    const int longest = std::max(natural.width(), natural.height());
    if (maxKeptSide <= 0 || longest <= maxKeptSide)
        return natural;
    const double scale = double(maxKeptSide) / longest;
    return { std::max(1, int(std::lround(natural.width() * scale))),
        std::max(1, int(std::lround(natural.height() * scale))) };
}

PictureLoadResult readPictureFile(const QString &path, const PictureLimits &limits)
{
    if (!QFileInfo(path).isFile())
        return failure(PictureLoadError::Unreadable, QStringLiteral("no such file"));

    QImageReader reader(path);
    // What the file holds decides, not its name: a PNG called .jpg still loads,
    // a text file called .gif does not.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    if (!reader.canRead())
        return failure(PictureLoadError::Unreadable, reader.errorString());

    const bool icon = reader.format() == "ico";
    if (icon && reader.imageCount() > 1)
        reader.jumpToImage(chooseIconImage(reader));

    QSize natural = reader.size();
    bool reduced = false;
    if (natural.isValid()) {
        if (natural.isEmpty())
            return failure(PictureLoadError::Unreadable, QStringLiteral("empty picture"));
        if (tooLarge(natural, limits))
            return failure(PictureLoadError::TooLarge,
                QStringLiteral("%1 x %2").arg(natural.width()).arg(natural.height()));
        const QSize kept = keptSizeFor(natural, limits.maxKeptSide);
        if (kept != natural) {
            // JPEG decodes directly at a fraction of its size; other formats
            // are decoded whole and then reduced.
            reader.setScaledSize(kept);
            reduced = true;
        }
    }

    QImage image;
    {
        const AllocationLimitScope scope(limits.allocationLimitMb);
        const TruncationWatch watch;
        if (!reader.read(&image) || image.isNull())
            return failure(PictureLoadError::Unreadable, reader.errorString());
        if (watch.truncated())
            return failure(PictureLoadError::Unreadable, QStringLiteral("the file is cut short"));
    }
    if (!reduced) {
        natural = image.size();
        if (tooLarge(natural, limits))
            return failure(PictureLoadError::TooLarge,
                QStringLiteral("%1 x %2").arg(natural.width()).arg(natural.height()));
        const QSize kept = keptSizeFor(natural, limits.maxKeptSide);
        if (kept != natural)
            image = image.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return { Picture(image, natural, icon, path), PictureLoadError::None, {} };
}

} // namespace vello
