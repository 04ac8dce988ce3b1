#include "output/pdfphotos.h"

#include "output/helpers.h"
#include "pictures/jpegrgb32.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <csetjmp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>
#include <zlib.h>

namespace vello {
namespace {

// libjpeg reports errors by calling error_exit, which must not return.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError *>(info->err)->jump, 1);
}

// Kept free of C++ objects with destructors: a libjpeg error jumps out of it.
bool compressJpeg(const QImage &image, bool grey, int quality, unsigned char **buffer,
                  unsigned long *size, std::vector<JSAMPLE> &row)
{
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    // RGB32 pixels go in as they lie in memory where libjpeg-turbo reads them so.
    info.input_components = grey ? 1 : kJpegTakesRgb32 ? 4 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : kJpegRgb32Space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Full colour resolution: no averaging of colour over 2 x 2 pixels.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    info.optimize_coding = TRUE;
    info.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&info, TRUE);
    const int width = image.width();
    while (info.next_scanline < info.image_height) {
        const uchar *line = image.constScanLine(int(info.next_scanline));
        JSAMPROW rowPointer = row.data();
        if (grey || kJpegTakesRgb32) {
            rowPointer = const_cast<JSAMPLE *>(line);
        } else {
            const auto *pixels = reinterpret_cast<const QRgb *>(line);
            for (int x = 0; x < width; ++x) {
                row[size_t(3 * x)] = JSAMPLE(qRed(pixels[x]));
                row[size_t(3 * x + 1)] = JSAMPLE(qGreen(pixels[x]));
                row[size_t(3 * x + 2)] = JSAMPLE(qBlue(pixels[x]));
            }
        }
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// Bytes of the pixels as a PDF image stores them: RGB or grey, 8 bits.
void rowBytes(const QImage &image, int y, bool grey, std::vector<unsigned char> &row)
{
    const uchar *line = image.constScanLine(y);
    if (grey) {
        std::copy(line, line + image.width(), row.begin());
        return;
    }
    const auto *pixels = reinterpret_cast<const QRgb *>(line);
    for (int x = 0; x < image.width(); ++x) {
        row[size_t(3 * x)] = uchar(qRed(pixels[x]));
        row[size_t(3 * x + 1)] = uchar(qGreen(pixels[x]));
        row[size_t(3 * x + 2)] = uchar(qBlue(pixels[x]));
    }
}

// What zlib at its default level makes of rows [first, first + count): the
// size of the lossless alternative, as Qt's writer would store it.
qint64 deflatedSize(const QImage &image, bool grey, int first, int count,
                    int level = Z_DEFAULT_COMPRESSION)
{
    z_stream zs{};
    if (deflateInit(&zs, level) != Z_OK)
        return -1;
    std::vector<unsigned char> row(size_t(image.width()) * (grey ? 1 : 3));
    std::vector<unsigned char> out(64 * 1024);
    qint64 total = 0;
    const int last = std::min(image.height(), first + count);
    for (int y = first; y < last; ++y) {
        rowBytes(image, y, grey, row);
        zs.next_in = row.data();
        zs.avail_in = uInt(row.size());
        const int flush = y + 1 == last ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        do {
            zs.next_out = out.data();
            zs.avail_out = uInt(out.size());
            result = deflate(&zs, flush);
            total += qint64(out.size() - zs.avail_out);
        } while (zs.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }
    deflateEnd(&zs);
    return total;
}

// Deflated size of bands of rows spread over the picture, scaled up to the
// whole, at zlib's fastest level (a little larger): enough to tell a photo
// from artwork at a small part of the cost.
qint64 estimatedDeflatedSize(const QImage &image, bool grey)
{
    constexpr int kBand = 8;
    constexpr int kEvery = 128;
    qint64 sampled = 0;
    int rows = 0;
    for (int y = 0; y < image.height(); y += kEvery) {
        sampled += deflatedSize(image, grey, y, kBand, Z_BEST_SPEED);
        rows += std::min(kBand, image.height() - y);
    }
    return rows > 0 ? sampled * image.height() / rows : 0;
}

bool isArgb32(const QImage &image)
{
    return image.format() == QImage::Format_ARGB32
        || image.format() == QImage::Format_ARGB32_Premultiplied;
}

// Pixels drawn as one with alpha that is never used count as opaque.
bool usesAlpha(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return false;
    // Smoothly scaled pictures come as ARGB32: read in place, no copy of a photo.
    const QImage argb = isArgb32(image) ? image : image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

// A stand-in is four pixels: three that no drawing has by chance and one
// that numbers it.
constexpr QRgb kStandInMarks[3] = {0xff564c4d, 0xff21e09a, 0xff9a10c3};

QImage makeStandIn(quint32 number)
{
    QImage image(4, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, kStandInMarks[0]);
    image.setPixel(1, 0, kStandInMarks[1]);
    image.setPixel(2, 0, 0xff000000u | (number & 0xffffffu));
    image.setPixel(3, 0, kStandInMarks[2]);
    return image;
}

QByteArray standInBytes(const QImage &standIn)
{
    std::vector<unsigned char> row(size_t(standIn.width()) * 3);
    rowBytes(standIn, 0, false, row);
    return QByteArray(reinterpret_cast<const char *>(row.data()), qsizetype(row.size()));
}

std::optional<QByteArray> inflated(const QByteArray &data, qsizetype expected)
{
    QByteArray out(expected, Qt::Uninitialized);
    uLongf outLength = uLongf(expected);
    if (uncompress(reinterpret_cast<Bytef *>(out.data()), &outLength,
                   reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()))
            != Z_OK
        || qsizetype(outLength) != expected)
        return std::nullopt;
    return out;
}

// The unsigned number at `at` and where its digits end.
std::optional<std::pair<qint64, qsizetype>> numberAt(const QByteArray &bytes, qsizetype at)
{
    qsizetype end = at;
    while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9')
        ++end;
    bool ok = false;
    const qint64 value = bytes.mid(at, end - at).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return std::make_pair(value, end);
}

// One replacement of bytes Qt wrote, in the held bytes' positions.
struct Edit {
    qsizetype from = 0;
    qsizetype to = 0;
    QByteArray bytes;
};

QByteArray withEntry(QByteArray dict, const QByteArray &key, const QByteArray &value)
{
    const qsizetype at = dict.indexOf(key + ' ');
    if (at < 0)
        return dict;
    qsizetype end = at + key.size() + 1;
    if (end < dict.size() && dict[end] == '/')
        ++end;
    while (end < dict.size() && dict[end] != '\n' && dict[end] != '/' && dict[end] != '>')
        ++end;
    return dict.replace(at, end - at, key + ' ' + value);
}
// Why a file device failed, in the system's words: what errno said at the
// failure, else Qt's text.
QString systemReason(const QIODevice &device, int error)
{
    if (error != 0)
        return QString::fromLocal8Bit(std::strerror(error));
    return device.errorString();
}

} // namespace

QByteArray encodeJpeg444(const QImage &source, int quality)
{
    if (source.isNull())
        return {};
    const bool grey = source.format() == QImage::Format_Grayscale8;
    const QImage image = grey ? source : source.convertToFormat(QImage::Format_RGB32);
    std::vector<JSAMPLE> row(size_t(image.width()) * 3);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const bool ok = compressJpeg(image, grey, std::clamp(quality, 1, 100), &buffer, &size, row);
    QByteArray result;
    if (ok && buffer)
        result = QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return result;
}

PdfPhotoEncoding choosePdfEncoding(const QImage &pixels, int quality)
{
    PdfPhotoEncoding chosen;
    // Bitmaps and pictures with transparency keep Qt's own storage (stencil, soft mask).
    if (pixels.isNull() || pixels.depth() == 1 || usesAlpha(pixels))
        return chosen;
    chosen.grey = pixels.format() == QImage::Format_Grayscale8 || pixels.allGray();
    QImage image;
    if (!chosen.grey && isArgb32(pixels))
        // Opaque ARGB32 lies in memory as RGB32 does: read as such, not copied.
        image = QImage(pixels.constBits(), pixels.width(), pixels.height(),
                       pixels.bytesPerLine(), QImage::Format_RGB32);
    else
        image = pixels.convertToFormat(chosen.grey ? QImage::Format_Grayscale8
                                                   : QImage::Format_RGB32);
    QByteArray jpeg = encodeJpeg444(image, quality);
    if (jpeg.isEmpty())
        return chosen;
    // The JPEG where it is smaller than the lossless pixels. A photo is far
    // smaller as JPEG and flat artwork far smaller deflated; only in between
    // is the whole picture deflated to decide.
    constexpr qint64 kExactBelow = 64 * 1024;
    const qint64 raw = qint64(image.width()) * image.height() * (chosen.grey ? 1 : 3);
    qint64 lossless = -1;
    if (raw > kExactBelow) {
        const qint64 estimate = estimatedDeflatedSize(image, chosen.grey);
        if (2 * jpeg.size() < estimate)
            lossless = estimate;
        else if (jpeg.size() > 2 * estimate)
            return chosen;
    }
    if (lossless < 0)
        lossless = deflatedSize(image, chosen.grey, 0, image.height());
    if (jpeg.size() < lossless)
        chosen.jpeg = std::move(jpeg);
    return chosen;
}

PdfPhotoStream::PdfPhotoStream(QIODevice *destination) : destination_(destination) {}

PdfPhotoStream::~PdfPhotoStream() = default;

void PdfPhotoStream::emitBytes(const char *data, qint64 length)
{
    if (failed_ || length <= 0)
        return;
    // Gathered into large writes, each checked where it fails (the file's own
    // buffer would report a failed flush late or, on commit, not at all).
    if (out_.size() + length > kOutBlock)
        writeOut();
    if (length >= kOutBlock)
        writeOut(data, length);
    else
        out_.append(data, qsizetype(length));
}

void PdfPhotoStream::writeOut(const char *data, qint64 length)
{
    if (failed_ || length <= 0)
        return;
    errno = 0;
    if (destination_->write(data, length) != length) {
        failed_ = true;
        destinationError_ = systemReason(*destination_, errno);
    }
}

void PdfPhotoStream::writeOut()
{
    writeOut(out_.constData(), out_.size());
    out_.clear();
}

void PdfPhotoStream::emitBytes(const QByteArray &bytes)
{
    emitBytes(bytes.constData(), bytes.size());
}

qint64 PdfPhotoStream::writeData(const char *data, qint64 length)
{
    received_ += length;
    if (armed_) {
        held_.append(data, qsizetype(length));
        return length;
    }
    // The cross-reference table comes last, in one write of its own; its
    // offsets are corrected at finish().
    if (!inTail_ && length >= 5 && std::memcmp(data, "xref\n", 5) == 0) {
        inTail_ = true;
        tailAt_ = received_ - length;
    }
    if (inTail_)
        tail_.append(data, qsizetype(length));
    else
        emitBytes(data, length);
    return length;
}

void PdfPhotoStream::arm(const QByteArray &marker, QByteArray jpeg, QSize size, bool grey)
{
    armed_ = true;
    armedAt_ = received_;
    held_.clear();
    marker_ = marker;
    jpeg_ = std::move(jpeg);
    size_ = size;
    grey_ = grey;
}

qint64 PdfPhotoStream::shiftAt(qint64 received) const
{
    // The last swap that ended at or before this offset.
    const auto after = std::upper_bound(shifts_.begin(), shifts_.end(), received,
                                        [](qint64 value, const std::pair<qint64, qint64> &shift) {
                                            return value < shift.first;
                                        });
    return after == shifts_.begin() ? 0 : std::prev(after)->second;
}

bool PdfPhotoStream::disarm()
{
    armed_ = false;
    const QByteArray held = std::exchange(held_, {});
    const QByteArray jpeg = std::exchange(jpeg_, {});
    // Qt writes the image as: N 0 obj << ... /Length L 0 R ... >> stream
    // (data) endstream endobj, then the length as object L.
    std::vector<Edit> edits;
    for (qsizetype from = 0;;) {
        const qsizetype image = held.indexOf("/Subtype /Image", from);
        if (image < 0)
            break;
        from = image + 1;
        const qsizetype dictAt = held.lastIndexOf("<<", image);
        const qsizetype streamAt = held.indexOf(">>\nstream\n", image);
        if (dictAt < 0 || streamAt < 0)
            continue;
        const qsizetype dictEnd = streamAt + 2;
        const qsizetype dataAt = streamAt + 10;
        const QByteArray dict = held.mid(dictAt, dictEnd - dictAt);
        if (!dict.contains("/Filter /FlateDecode") || !dict.contains("/ColorSpace /DeviceRGB"))
            continue;
        const qsizetype lengthAt = dict.indexOf("/Length ");
        if (lengthAt < 0)
            continue;
        const auto length = numberAt(dict, lengthAt + 8);
        if (!length)
            continue;
        // The length object, when the length is given by reference.
        qsizetype valueAt = -1, valueEnd = -1;
        qint64 dataLength = length->first;
        if (dict.mid(length->second, 5) == " 0 R\n" || dict.mid(length->second, 4) == " 0 R") {
            const QByteArray opening = '\n' + QByteArray::number(length->first) + " 0 obj\n";
            const qsizetype objectAt = held.indexOf(opening, dataAt);
            if (objectAt < 0)
                continue;
            valueAt = objectAt + opening.size();
            const auto value = numberAt(held, valueAt);
            if (!value)
                continue;
            dataLength = value->first;
            valueEnd = value->second;
        }
        if (dataAt + dataLength > held.size())
            continue;
        const auto pixels = inflated(held.mid(dataAt, dataLength), marker_.size());
        if (!pixels || *pixels != marker_)
            continue;

        QByteArray newDict = withEntry(dict, "/Width", QByteArray::number(size_.width()));
        newDict = withEntry(newDict, "/Height", QByteArray::number(size_.height()));
        newDict = withEntry(newDict, "/ColorSpace", grey_ ? "/DeviceGray" : "/DeviceRGB");
        newDict = withEntry(newDict, "/BitsPerComponent", "8");
        newDict = withEntry(newDict, "/Filter", "/DCTDecode");
        if (valueAt < 0)
            newDict = withEntry(newDict, "/Length", QByteArray::number(jpeg.size()));
        edits.push_back({dictAt, dictEnd, newDict});
        edits.push_back({dataAt, dataAt + qsizetype(dataLength), jpeg});
        if (valueAt >= 0)
            edits.push_back({valueAt, valueEnd, QByteArray::number(jpeg.size())});
        break;
    }
    if (edits.empty()) {
        emitBytes(held);
        failed_ = true;
        return false;
    }
    qsizetype done = 0;
    qint64 shift = shifts_.empty() ? 0 : shifts_.back().second;
    for (const Edit &edit : edits) {
        emitBytes(held.constData() + done, edit.from - done);
        emitBytes(edit.bytes);
        shift += edit.bytes.size() - (edit.to - edit.from);
        shifts_.emplace_back(armedAt_ + edit.to, shift);
        done = edit.to;
    }
    emitBytes(held.constData() + done, held.size() - done);
    return true;
}

bool PdfPhotoStream::finish()
{
    if (armed_)
        disarm();
    if (!inTail_) {
        failed_ = true;
        return false;
    }
    if (shifts_.empty()) {
        emitBytes(tail_);
        writeOut();
        return !failed_;
    }
    // xref / 0 N / N entries of 20 bytes ("oooooooooo ggggg n \n") / trailer
    // ... startxref / offset / %%EOF
    QByteArray tail = std::exchange(tail_, {});
    const qsizetype headerEnd = tail.indexOf('\n', 5);
    const qsizetype trailerAt = tail.indexOf("trailer");
    if (headerEnd < 0 || trailerAt < 0 || (trailerAt - headerEnd - 1) % 20 != 0) {
        failed_ = true;
        return false;
    }
    for (qsizetype entry = headerEnd + 1; entry < trailerAt; entry += 20) {
        if (tail[entry + 17] != 'n')
            continue;
        const auto offset = numberAt(tail, entry);
        if (!offset || offset->second != entry + 10) {
            failed_ = true;
            return false;
        }
        char moved[16];
        std::snprintf(moved, sizeof moved, "%010lld",
                      static_cast<long long>(offset->first + shiftAt(offset->first)));
        if (std::strlen(moved) != 10) {
            failed_ = true;
            return false;
        }
        std::memcpy(tail.data() + entry, moved, 10);
    }
    const qsizetype startxref = tail.indexOf("startxref\n", trailerAt);
    const auto xrefOffset = startxref < 0 ? std::nullopt : numberAt(tail, startxref + 10);
    if (!xrefOffset || xrefOffset->first != tailAt_) {
        failed_ = true;
        return false;
    }
    tail.replace(startxref + 10, xrefOffset->second - startxref - 10,
                 QByteArray::number(tailAt_ + shiftAt(tailAt_)));
    emitBytes(tail);
    writeOut();
    return !failed_;
}

PdfDocumentFile::PdfDocumentFile() = default;

PdfDocumentFile::~PdfDocumentFile()
{
    writer_.reset();
    stream_.reset();
    abandon();
}

bool PdfDocumentFile::openReplacing(const QString &path)
{
    path_ = path;
    auto file = std::make_unique<QSaveFile>(path);
    // Unbuffered: PdfPhotoStream writes in large blocks and checks each.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error_ = file->errorString();
        return false;
    }
    file_ = std::move(file);
    start();
    return true;
}

bool PdfDocumentFile::openOn(std::unique_ptr<QFileDevice> file)
{
    path_ = file->fileName();
    if (!file->isOpen() && !file->open(QIODevice::WriteOnly)) {
        error_ = file->errorString();
        return false;
    }
    file_ = std::move(file);
    start();
    return true;
}

void PdfDocumentFile::start()
{
    stream_ = std::make_unique<PdfPhotoStream>(file_.get());
    stream_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    writer_ = std::make_unique<QPdfWriter>(stream_.get());
    writer_->setCreator(QStringLiteral("Vellomat"));
}

void PdfDocumentFile::drawPicture(QPainter &painter, const QRectF &target, const QImage &pixels)
{
    const auto known = embedded_.constFind(pixels.cacheKey());
    if (known != embedded_.constEnd()) {
        painter.drawImage(target, known->isNull() ? pixels : *known);
        return;
    }
    // Encoding a photo takes long enough to be seen as a frozen window.
    PdfPhotoEncoding encoding;
    runWhilePainting([&] { encoding = choosePdfEncoding(pixels); });
    if (encoding.jpeg.isEmpty() || failed_) {
        painter.drawImage(target, pixels);
        embedded_.insert(pixels.cacheKey(), QImage());
        return;
    }
    const QImage standIn = makeStandIn(nextStandIn_++);
    stream_->arm(standInBytes(standIn), std::move(encoding.jpeg), pixels.size(), encoding.grey);
    // Lossless, so Qt stores the stand-in as the deflated pixels it is found by.
    const bool lossless = painter.testRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(target, standIn);
    painter.setRenderHint(QPainter::LosslessImageRendering, lossless);
    if (!stream_->disarm() && !failed_) {
        failed_ = true;
        error_ = QStringLiteral("een foto kon niet in het PDF-bestand worden gezet");
    }
    embedded_.insert(pixels.cacheKey(), standIn);
}

bool PdfDocumentFile::finish()
{
    if (!file_)
        return false;
    writer_.reset();
    bool ok = false;
    // Writing out, syncing (seconds on a slow disk) and renaming happen off
    // the window's thread; the file and stream are used by nothing else meanwhile.
    runWhilePainting([this, &ok] { ok = completeFile(); });
    stream_.reset();
    embedded_.clear();
    file_.reset();
    return ok;
}

bool PdfDocumentFile::completeFile()
{
    const bool written = stream_->finish() && !failed_;
    if (!written && error_.isEmpty())
        error_ = stream_->destinationError().isEmpty()
            ? QStringLiteral("het PDF-bestand kon niet worden samengesteld")
            : stream_->destinationError();
    bool ok = written;
    if (auto *save = qobject_cast<QSaveFile *>(file_.get())) {
        if (!ok)
            save->cancelWriting();
        // On the disk before it takes the name (commit() would not say when
        // syncing fails); any failure leaves the earlier file.
        errno = 0;
        if (ok && (!save->flush() || ::fsync(save->handle()) != 0)) {
            ok = false;
            error_ = systemReason(*save, errno);
            save->cancelWriting();
        }
        errno = 0;
        if (!save->commit() && ok) {
            ok = false;
            error_ = systemReason(*save, errno);
        }
    } else {
        errno = 0;
        if (ok && (!file_->flush() || file_->error() != QFileDevice::NoError)) {
            ok = false;
            error_ = systemReason(*file_, errno);
        }
        file_->close();
        if (ok && file_->error() != QFileDevice::NoError) {
            ok = false;
            error_ = file_->errorString();
        }
    }
    return ok;
}

void PdfDocumentFile::abandon()
{
    writer_.reset();
    stream_.reset();
    if (auto *save = qobject_cast<QSaveFile *>(file_.get()))
        save->cancelWriting();
    file_.reset();
}

} // namespace vello
