#include "pictures/pictureloader.h"

#include "pictures/heifreader.h"
#include "pictures/jpegrgb32.h"
#include "pictures/watchedfile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QTransform>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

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

// libjpeg's words for entropy data it could not decode; it then fills the
// rest with guesses. Bytes between markers are the one warning it gives on
// pictures that decode whole, so that one alone is no damage.
bool decoderCallsCorrupt(const QString &text)
{
    static const char *const damage[] = { "bad huffman code", "bad arithmetic code",
        "premature end of data segment", "instead of rst", "inconsistent progression",
        "invalid sos parameters", "corrupt" };
    if (text.contains(QLatin1String("extraneous bytes before marker"), Qt::CaseInsensitive))
        return false;
    for (const char *words : damage)
        if (text.contains(QLatin1String(words), Qt::CaseInsensitive))
            return true;
    return false;
}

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

// Decoders tell some things only in a message: a JPEG cut short or with
// corrupt entropy data decodes "successfully" with block garbage or grey,
// and a picture above the allocation limit is refused as if it were damaged.
// While a thread reads a picture, every message it gives is kept here rather
// than printed (the libraries speak English to a terminal the user does not
// see; the program says what went wrong in its own words). Messages from
// other threads pass on as before.
class DecoderMessages {
public:
    DecoderMessages()
    {
        // Installed once, in front of whatever handled messages then.
        static const bool installed = [] {
            previous_.store(qInstallMessageHandler(&DecoderMessages::handle));
            return true;
        }();
        Q_UNUSED(installed);
        current_ = this;
    }
    ~DecoderMessages() { current_ = nullptr; }
    DecoderMessages(const DecoderMessages &) = delete;
    DecoderMessages &operator=(const DecoderMessages &) = delete;

    bool truncated() const { return truncated_; }
    bool corrupt() const { return corrupt_; }
    bool allocationRefused() const { return allocationRefused_; }
    const QString &first() const { return first_; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (DecoderMessages *listener = current_) {
            listener->note(text);
            return;
        }
        if (const QtMessageHandler previous = previous_.load())
            previous(type, context, text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }

    void note(const QString &text)
    {
        if (first_.isEmpty())
            first_ = text;
        if (text.contains(QLatin1String("premature end"), Qt::CaseInsensitive))
            truncated_ = true;
        if (text.contains(QLatin1String("allocation limit"), Qt::CaseInsensitive))
            allocationRefused_ = true;
        if (decoderCallsCorrupt(text))
            corrupt_ = true;
    }

    static inline thread_local DecoderMessages *current_ = nullptr;
    static inline std::atomic<QtMessageHandler> previous_{nullptr};
    bool truncated_ = false;
    bool corrupt_ = false;
    bool allocationRefused_ = false;
    QString first_;
};

// Some libraries print straight to standard error rather than through Qt:
// libpng its errors, libtiff its warnings and errors, in English. While
// pictures are read, standard error goes nowhere; the user hears the
// program's own reason. Shared by threads reading at once: the first in
// turns it off, the last out back on.
class StandardErrorHold {
public:
    StandardErrorHold()
    {
#if defined(__SANITIZE_ADDRESS__)
        // A sanitizer's report of a fault inside a decoder must be seen.
        return;
#endif
        const QMutexLocker lock(&mutex_);
        if (holders_++ > 0)
            return;
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0)
            ::dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0)
            ::close(nowhere);
    }
    ~StandardErrorHold()
    {
#if defined(__SANITIZE_ADDRESS__)
        return;
#endif
        const QMutexLocker lock(&mutex_);
        if (--holders_ > 0 || saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    StandardErrorHold(const StandardErrorHold &) = delete;
    StandardErrorHold &operator=(const StandardErrorHold &) = delete;

private:
    static inline QMutex mutex_;
    static inline int holders_ = 0;
    static inline int saved_ = -1;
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

// What libjpeg's frame header says beyond the size.
struct JpegFrame {
    bool found = false;
    bool progressive = false;
    // Samples per pixel over all components (1.5 for the usual 4:2:0 colour).
    double samplesPerPixel = 0;
};

// Walks the markers up to the frame header. A progressive JPEG keeps every
// coefficient of the whole picture while it decodes, however small the
// output: two bytes a sample.
JpegFrame jpegFrameOf(const QString &path)
{
    JpegFrame frame;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(2) != QByteArray("\xFF\xD8", 2))
        return frame;
    for (int segments = 0; segments < 1000; ++segments) {
        const QByteArray marker = file.read(4);
        if (marker.size() < 4 || quint8(marker[0]) != 0xFF)
            return frame;
        const int type = quint8(marker[1]);
        const int length = (quint8(marker[2]) << 8) | quint8(marker[3]);
        if (type == 0xFF) { // fill byte
            file.seek(file.pos() - 3);
            continue;
        }
        if (length < 2)
            return frame;
        const bool sof = type >= 0xC0 && type <= 0xCF && type != 0xC4 && type != 0xC8
            && type != 0xCC;
        if (!sof) {
            if (type == 0xDA || !file.seek(file.pos() + length - 2))
                return frame;
            continue;
        }
        const QByteArray header = file.read(length - 2);
        if (header.size() < 6)
            return frame;
        const int components = quint8(header[5]);
        if (components < 1 || header.size() < 6 + 3 * components)
            return frame;
        int hMax = 1;
        int vMax = 1;
        for (int c = 0; c < components; ++c) {
            hMax = std::max(hMax, quint8(header[7 + 3 * c]) >> 4);
            vMax = std::max(vMax, quint8(header[7 + 3 * c]) & 0x0F);
        }
        for (int c = 0; c < components; ++c) {
            const int h = std::max(1, quint8(header[7 + 3 * c]) >> 4);
            const int v = std::max(1, quint8(header[7 + 3 * c]) & 0x0F);
            frame.samplesPerPixel += double(h * v) / (hMax * vMax);
        }
        frame.found = true;
        frame.progressive = type == 0xC2 || type == 0xC6 || type == 0xCA || type == 0xCE;
        return frame;
    }
    return frame;
}

// Bytes held at the peak of a decode, per decoded pixel: the decoder's
// image, and the 32-bit copy it needs before it can be reduced smoothly or
// flattened when it is narrower than that. Same-width images are converted
// in place.
qint64 bytesPerDecodedPixel(QImage::Format format)
{
    const int bits = format == QImage::Format_Invalid
        ? 32
        : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytes = std::max(1, bits / 8);
    return bytes >= 4 ? bytes : bytes + 4;
}

// The logical screen of a GIF.
QSize gifScreenOf(const QByteArray &head)
{
    if (head.size() < 10 || !head.startsWith("GIF"))
        return {};
    const auto word = [&head](int at) { return int(quint8(head[at])) | (int(quint8(head[at + 1])) << 8); };
    return { word(6), word(8) };
}

PictureLoadResult refuseAsCostly(QSize natural, qint64 bytes)
{
    PictureLoadResult result = refuseAsTooLarge(natural);
    result.detail += QStringLiteral(", %1 MB to decode").arg(bytes / kMegabyte);
    return result;
}

// Reduces a decoded picture to its kept size with Qt's smooth (area) scaling,
// which works directly on 32-bit premultiplied or opaque pixels; other
// 32-bit layouts are brought there in place, so no second full-size copy
// is made.
QImage reduced(QImage image, QSize kept)
{
    if (image.size() == kept)
        return image;
    if (image.format() == QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    else if (image.format() == QImage::Format_RGBA8888)
        image.convertTo(QImage::Format_RGBA8888_Premultiplied);
    else if (image.format() == QImage::Format_RGBA64)
        image.convertTo(QImage::Format_RGBA64_Premultiplied);
    return image.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int allocationLimitMb(const PictureLimits &limits)
{
    if (limits.allocationLimitMb > 0)
        return limits.allocationLimitMb;
    return int((limits.maxWholePixels * 4 + kMegabyte - 1) / kMegabyte);
}

// Streamed JPEG reduction: libjpeg decodes at the chosen DCT scale a strip
// of rows at a time, and each row is area-averaged into the kept picture at
// once, so only the kept picture and a few rows are held (a 24-MP photo whole
// would be 96 MB).

// For each destination index, the source indexes it covers and their shares
// (summing to 1): an exact area average.
struct BoxSpans {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> offset;
    std::vector<float> weight;
};

BoxSpans boxSpans(int from, int to)
{
    BoxSpans spans;
    const double step = double(from) / to;
    for (int d = 0; d < to; ++d) {
        const double a = d * step;
        const double b = std::min(double(from), (d + 1) * step);
        const int first = std::min(from - 1, int(std::floor(a)));
        spans.first.push_back(first);
        spans.offset.push_back(int(spans.weight.size()));
        int count = 0;
        for (int s = first; s < from && s < b; ++s, ++count)
            spans.weight.push_back(float((std::min(b, s + 1.0) - std::max(a, double(s))) / step));
        spans.count.push_back(std::max(1, count));
        if (count == 0)
            spans.weight.push_back(1.0f);
    }
    return spans;
}

struct JpegStreamError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegStreamErrorExit(j_common_ptr info)
{
    auto *error = reinterpret_cast<JpegStreamError *>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings go where Qt's decoder sends them, so they are judged alike.
void jpegStreamOutputMessage(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    qWarning("%s", text);
}

// libjpeg reads the watched file in chunks, as Qt's decoder does.
struct DeviceSource {
    jpeg_source_mgr manager;
    QIODevice *device;
    JOCTET buffer[4096];
};

void sourceInit(j_decompress_ptr) { }
void sourceTerm(j_decompress_ptr) { }

boolean sourceFill(j_decompress_ptr info)
{
    auto *source = reinterpret_cast<DeviceSource *>(info->src);
    qint64 got = source->device->read(reinterpret_cast<char *>(source->buffer), sizeof source->buffer);
    if (got <= 0) {
        // An end of image stands in for what is missing; the warning tells.
        WARNMS(info, JWRN_JPEG_EOF);
        source->buffer[0] = JOCTET(0xFF);
        source->buffer[1] = JOCTET(JPEG_EOI);
        got = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = size_t(got);
    return TRUE;
}

void sourceSkip(j_decompress_ptr info, long count)
{
    auto *source = reinterpret_cast<DeviceSource *>(info->src);
    while (count > long(source->manager.bytes_in_buffer)) {
        count -= long(source->manager.bytes_in_buffer);
        sourceFill(info);
    }
    if (count > 0) {
        source->manager.next_input_byte += count;
        source->manager.bytes_in_buffer -= size_t(count);
    }
}

enum class StreamResult { Done, Unsupported, Failed };

// Kept free of C++ objects made after setjmp: a libjpeg error jumps back
// into it. Everything it needs is sized by the caller beforehand.
StreamResult decodeJpegReduced(QIODevice &device, int denominator, QSize decoded, QImage &kept,
                               const BoxSpans &across, const BoxSpans &down,
                               std::vector<float> &rowSum, std::vector<float> &acc,
                               std::vector<JSAMPLE> &line, QString &message)
{
    jpeg_decompress_struct info;
    JpegStreamError error;
    DeviceSource source{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegStreamErrorExit;
    error.manager.output_message = jpegStreamOutputMessage;
    error.message[0] = '\0';
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        message = QString::fromLocal8Bit(error.message);
        return StreamResult::Failed;
    }
    jpeg_create_decompress(&info);
    source.device = &device;
    source.manager.init_source = sourceInit;
    source.manager.fill_input_buffer = sourceFill;
    source.manager.skip_input_data = sourceSkip;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = sourceTerm;
    info.src = &source.manager;
    jpeg_read_header(&info, TRUE);
    // Four-ink and RGB-coded files keep Qt's conversions.
    if ((info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_GRAYSCALE)
        || info.data_precision != 8) {
        jpeg_destroy_decompress(&info);
        return StreamResult::Unsupported;
    }
    info.out_color_space = kJpegRgb32Space;
    info.scale_num = 1;
    info.scale_denom = unsigned(denominator);
    // The same decoding as Qt's reader: accurate DCT, smooth chroma.
    info.dct_method = JDCT_ISLOW;
    jpeg_calc_output_dimensions(&info);
    if (int(info.output_width) != decoded.width() || int(info.output_height) != decoded.height()) {
        jpeg_destroy_decompress(&info);
        return StreamResult::Unsupported;
    }
    jpeg_start_decompress(&info);
    const int width = kept.width();
    const int height = kept.height();
    int row = 0; // the kept row being filled
    std::fill(acc.begin(), acc.end(), 0.0f);
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        JSAMPROW rowPointer = line.data();
        jpeg_read_scanlines(&info, &rowPointer, 1);
        // Across: the row reduced to the kept width.
        for (int x = 0; x < width; ++x) {
            const JSAMPLE *pixel = line.data() + 4 * size_t(across.first[size_t(x)]);
            const float *w = across.weight.data() + across.offset[size_t(x)];
            float b = 0, g = 0, r = 0;
            for (int k = 0; k < across.count[size_t(x)]; ++k, pixel += 4) {
                b += w[k] * pixel[0];
                g += w[k] * pixel[1];
                r += w[k] * pixel[2];
            }
            rowSum[3 * size_t(x)] = b;
            rowSum[3 * size_t(x) + 1] = g;
            rowSum[3 * size_t(x) + 2] = r;
        }
        // Down: a decoded row adds to at most the two kept rows it overlaps.
        for (int d = row; d < height && d <= row + 1 && down.first[size_t(d)] <= y; ++d) {
            const int k = y - down.first[size_t(d)];
            if (k >= down.count[size_t(d)])
                continue;
            const float w = down.weight[size_t(down.offset[size_t(d)] + k)];
            float *sum = acc.data() + size_t(d % 2) * 3 * size_t(width);
            for (size_t i = 0; i < 3 * size_t(width); ++i)
                sum[i] += w * rowSum[i];
        }
        while (row < height
               && (down.first[size_t(row)] + down.count[size_t(row)] - 1 <= y
                   || y + 1 == int(info.output_height))) {
            float *sum = acc.data() + size_t(row % 2) * 3 * size_t(width);
            auto *out = reinterpret_cast<QRgb *>(kept.scanLine(row));
            for (int x = 0; x < width; ++x) {
                const auto channel = [](float v) { return std::clamp(int(v + 0.5f), 0, 255); };
                out[x] = qRgb(channel(sum[3 * x + 2]), channel(sum[3 * x + 1]), channel(sum[3 * x]));
            }
            std::fill(sum, sum + 3 * size_t(width), 0.0f);
            ++row;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return StreamResult::Done;
}

// Turns a picture as its EXIF orientation says, as Qt's reader does.
QImage oriented(QImage image, QImageIOHandler::Transformations turn)
{
    if (turn == QImageIOHandler::TransformationNone)
        return image;
    if (turn == QImageIOHandler::TransformationRotate270)
        return image.transformed(QTransform().rotate(270));
    image.mirror(turn.testFlag(QImageIOHandler::TransformationMirror),
                 turn.testFlag(QImageIOHandler::TransformationFlip));
    if (turn.testFlag(QImageIOHandler::TransformationRotate90))
        image = image.transformed(QTransform().rotate(90));
    return image;
}

// The picture reduced straight from the file to the kept size (as stored,
// not yet turned); Unsupported where the file needs Qt's own reader.
StreamResult streamReducedJpeg(QIODevice &device, QSize stored, int denominator, QSize keptStored,
                               QImage &image, QString &message)
{
    // Rows come from libjpeg as RGB32 lies in memory, or Qt's reader decodes.
    if (!kJpegTakesRgb32)
        return StreamResult::Unsupported;
    const QSize decoded((stored.width() + denominator - 1) / denominator,
                        (stored.height() + denominator - 1) / denominator);
    image = QImage(keptStored, QImage::Format_RGB32);
    if (image.isNull())
        return StreamResult::Failed;
    const BoxSpans across = boxSpans(decoded.width(), keptStored.width());
    const BoxSpans down = boxSpans(decoded.height(), keptStored.height());
    std::vector<float> rowSum(3 * size_t(keptStored.width()));
    std::vector<float> acc(6 * size_t(keptStored.width()));
    std::vector<JSAMPLE> line(4 * size_t(decoded.width()));
    if (!device.seek(0))
        return StreamResult::Unsupported;
    const StreamResult result = decodeJpegReduced(device, denominator, decoded, image, across,
                                                  down, rowSum, acc, line, message);
    if (result != StreamResult::Done)
        image = QImage();
    return result;
}

} // namespace

QSize printedPixels(QSize twips)
{
    return { int(std::ceil(twips.width() * double(kPrintPpi) / 1440)),
        int(std::ceil(twips.height() * double(kPrintPpi) / 1440)) };
}

QSize largestPrintedPixels()
{
    return printedPixels(kLargestPrintedTwips);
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

int jpegReductionFor(QSize stored, QSize kept)
{
    int denominator = 1;
    while (denominator < 8) {
        const int next = denominator * 2;
        const QSize decoded((stored.width() + next - 1) / next, (stored.height() + next - 1) / next);
        if (decoded.width() < kept.width() || decoded.height() < kept.height())
            break;
        denominator = next;
    }
    return denominator;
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

PictureLoadResult readPictureFile(const QString &path, const PictureLimits &limits,
                                  const LoadProgress &progress)
{
    const QFileInfo info(path);
    if (!info.exists())
        return failure(PictureLoadError::Missing, QStringLiteral("no such file"));
    if (!info.isFile())
        return failure(PictureLoadError::Unreadable, QStringLiteral("not a file"));

    WatchedFile file(path);
    if (!file.openForReading())
        return failure(PictureLoadError::Unreadable, file.errorString());
    // From here on what the decoders say is kept (headers warn too), and
    // what they print themselves goes nowhere.
    const DecoderMessages messages;
    const StandardErrorHold quiet;
    const QByteArray head = file.peek(64);
    // Qt has no reader for the phones' own format.
    if (looksLikeHeif(head))
        return readHeifFile(path, limits, progress);
    if (progress) {
        // Qt's decoders read as they decode: the bytes read are the progress.
        const qint64 total = std::max<qint64>(1, file.size());
        file.onRead([&progress, total](qint64 position) {
            progress(int(std::min<qint64>(100, position * 100 / total)));
        });
    }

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
    // Qt's GIF reader draws every frame on a picture of the logical screen's
    // size, which only the file's own header tells.
    const QSize stored = format == "gif" && !gifScreenOf(head).isEmpty() ? gifScreenOf(head)
                                                                         : reader.size();
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    // JPEG decodes directly at a fraction of its size; the others are
    // decoded whole and reduced afterwards.
    const bool jpeg = format == "jpeg" || format == "jpg";
    QSize natural = turned ? stored.transposed() : stored;
    bool decodedReduced = false;
    // A JPEG reduced further than its DCT scale is streamed into its kept size.
    QSize streamTo;
    int streamDenominator = 1;
    if (stored.isValid()) {
        if (stored.isEmpty())
            return failure(PictureLoadError::Unreadable, QStringLiteral("empty picture"));
        if (tooLarge(natural, jpeg ? limits.maxNaturalPixels : limits.maxWholePixels))
            return refuseAsTooLarge(natural);
        const QSize kept = keptSizeFor(natural, limits.maxKept, limits.forCropping);
        const QSize keptStored = turned ? kept.transposed() : kept;
        QSize decoded = stored;
        qint64 extra = 0;
        if (jpeg) {
            const int denominator = jpegReductionFor(stored, keptStored);
            if (denominator > 1) {
                decoded = QSize((stored.width() + denominator - 1) / denominator,
                    (stored.height() + denominator - 1) / denominator);
                reader.setScaledSize(decoded);
                decodedReduced = true;
            }
            if (keptStored.width() < decoded.width() || keptStored.height() < decoded.height()) {
                streamTo = keptStored;
                streamDenominator = denominator;
            }
            const JpegFrame frame = jpegFrameOf(path);
            if (frame.progressive)
                extra += qint64(std::ceil(double(stored.width()) * stored.height()
                    * frame.samplesPerPixel * 2));
        } else if (format == "gif") {
            // A frame kept for its disposal, besides the screen drawn on.
            extra += qint64(stored.width()) * stored.height() * 4;
        }
        const qint64 cost = qint64(decoded.width()) * decoded.height()
                * bytesPerDecodedPixel(reader.imageFormat())
            + extra + qint64(kept.width()) * kept.height() * 4;
        if (cost > limits.maxDecodeBytes)
            return refuseAsCostly(natural, cost);
    }

    QImage image;
    if (streamTo.isValid()) {
        file.resetWatch();
        QString message;
        const StreamResult streamed
            = streamReducedJpeg(file, stored, streamDenominator, streamTo, image, message);
        if (streamed == StreamResult::Failed)
            return failure(PictureLoadError::Unreadable,
                messages.first().isEmpty() ? message : messages.first());
        if (streamed == StreamResult::Done) {
            if (messages.truncated() || endedTooEarly(file, format))
                return failure(PictureLoadError::Unreadable, QStringLiteral("the file is cut short"));
            if (messages.corrupt())
                return failure(PictureLoadError::Unreadable, messages.first());
            file.onRead({});
            image = oriented(std::move(image), reader.transformation());
            if (image.isNull())
                return refuseAsTooLarge(natural);
            return { Picture(image, natural, false, path), PictureLoadError::None, {}, natural };
        }
        // Colour spaces libjpeg is not asked to convert here: Qt's reader
        // starts again from the beginning.
        reader.setDevice(nullptr);
        if (!file.seek(0))
            return failure(PictureLoadError::Unreadable, file.errorString());
        reader.setDevice(&file);
        reader.setAutoTransform(true);
        if (decodedReduced)
            reader.setScaledSize(QSize((stored.width() + streamDenominator - 1) / streamDenominator,
                (stored.height() + streamDenominator - 1) / streamDenominator));
    }
    {
        const AllocationLimitScope scope(allocationLimitMb(limits));
        file.resetWatch();
        const bool read = reader.read(&image);
        if (messages.allocationRefused())
            return refuseAsTooLarge(natural);
        if (!read || image.isNull())
            return failure(PictureLoadError::Unreadable,
                messages.first().isEmpty() ? reader.errorString() : messages.first());
        if (messages.truncated() || endedTooEarly(file, format))
            return failure(PictureLoadError::Unreadable, QStringLiteral("the file is cut short"));
        if (messages.corrupt())
            return failure(PictureLoadError::Unreadable, messages.first());
    }
    file.onRead({});
    if (!decodedReduced) {
        // What was decoded is the picture (a reader that tells no size
        // beforehand is held to the limit here).
        natural = image.size();
        if (tooLarge(natural, limits.maxWholePixels))
            return refuseAsTooLarge(natural);
    }
    image = reduced(std::move(image), keptSizeFor(natural, limits.maxKept, limits.forCropping));
    if (image.isNull())
        return refuseAsTooLarge(natural);
    return { Picture(image, natural, icon, path), PictureLoadError::None, {}, natural };
}

} // namespace vello
