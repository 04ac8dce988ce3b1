/*
 * Builds picture files for the tests, in memory or on disk. Ordinary encodings go through Qt's
 * image writers, libheif and libjpeg; GIF, ICO, BMP, TIFF and EXIF bytes are assembled by hand.
 * Some variants are broken, or claim a size their pixels do not have. The hand-built formats share
 * the little-endian helpers put16 and put32, and the GIF writer also uses the code packer.
 * photoImage supplies the pixels for most JPEG and HEIC variants. Most functions return an empty
 * array or false when an encoder or write fails, and no state is kept between calls.
 */
#include "support/picturefiles.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QHash>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QtEndian>

#include <libheif/heif.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <iterator>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <memory>
#include <vector>

#include <cmath>
#include <cstring>

namespace vello::test {
namespace {

// Appends the value as two bytes, low byte first. This is the byte order of the GIF, ICO and BMP
// headers and of the "II" TIFF headers built below.
void put16(QByteArray &bytes, quint16 value)
{
    char buffer[2];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 2);
}

// Four bytes, low byte first; used for the 32-bit fields of the same headers.
void put32(QByteArray &bytes, quint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

// Packs variable-width codes LSB first, as GIF wants them.
class CodeWriter {
public:
    // Places the code above the bits still pending and sends out each complete byte. Example:
    // after one 9-bit code, count_ is 9, so one byte leaves and 1 bit stays pending. The code must
    // fit in width bits, or its high bits would overlap the next code.
    void put(int code, int width)
    {
        bits_ |= quint32(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            out_.append(char(bits_ & 0xff));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    // Sends a last partial byte with its unused high bits zero.
    QByteArray finish()
    {
        if (count_ > 0)
            out_.append(char(bits_ & 0xff));
        return out_;
    }

private:
    // Whole bytes already packed, in the order the decoder reads them.
    QByteArray out_;
    // Bits not yet sent. The loop in put leaves at most 7 here between calls, so a width of up to
    // 24 bits still fits in 32.
    quint32 bits_ = 0;
    // Number of valid bits in bits_.
    int count_ = 0;
};

} // namespace

// The generator is seeded once and draws one noise value per pixel in row order, so the same size
// and seed always give the same pixels.
QImage photoImage(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random { quint32(seed) };
    const double w = size.width();
    const double h = size.height();
    for (int y = 0; y < size.height(); ++y) {
        // Format_RGB32 has 32 bits per pixel, so a scan line can be written as an array of QRgb.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double fx = x / w;
            const double fy = y / h;
            // bounded(9) gives 0..8, so the noise lies in -4..4.
            const int noise = int(random.bounded(9)) - 4;
            // Red rises from left to right, green from top to bottom, and blue falls toward the
            // bottom-right corner. clamp keeps each channel, noise included, within 0..255.
            const int r = std::clamp(int(60 + 150 * fx + 30 * std::sin(fy * 9)) + noise, 0, 255);
            const int g = std::clamp(int(90 + 120 * fy + 25 * std::cos(fx * 7)) + noise, 0, 255);
            const int b = std::clamp(int(200 - 120 * fx * fy) + noise, 0, 255);
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

bool writeImageFile(const QString &path, const QImage &image, int quality)
{
    // Given a file name, QImageWriter picks the format from its suffix; formats without a quality
    // setting ignore it.
    QImageWriter writer(path);
    writer.setQuality(quality);
    return writer.write(image);
}

// Builds an uncompressed GIF89a by hand: 256-entry global palette, optional transparency
// extension, one full-size frame of literal LZW codes.
QByteArray gifBytes(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    // Palette: index 0 is the transparent colour when there is one.
    // Magenta, so a transparent pixel read as opaque would show.
    QList<QRgb> palette { qRgb(255, 0, 255) };
    // Keys are forced opaque (alpha 0xff), so colours that differ only in alpha share one palette
    // entry. Index 0 stays reserved even for an opaque magenta pixel, which gets its own later
    // entry.
    QHash<QRgb, int> index;
    bool transparent = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0) {
                transparent = true;
            } else if (!index.contains(p | 0xff000000u)) {
                index.insert(p | 0xff000000u, int(palette.size()));
                palette.append(p | 0xff000000u);
            }
        }
    // With index 0 taken, at most 255 distinct opaque colours fit. The table is padded to exactly
    // 256 entries, the size the screen descriptor below announces.
    Q_ASSERT(palette.size() <= 256);
    while (palette.size() < 256)
        palette.append(qRgb(0, 0, 0));

    // Logical screen descriptor follows the signature: width, height, flags, background index and
    // pixel aspect ratio.
    QByteArray gif("GIF89a");
    put16(gif, quint16(image.width()));
    put16(gif, quint16(image.height()));
    gif.append(char(0xF7)); // global colour table of 256 entries
    // Background colour index and pixel aspect ratio, both zero.
    gif.append(char(0));
    gif.append(char(0));
    for (QRgb c : palette) {
        gif.append(char(qRed(c)));
        gif.append(char(qGreen(c)));
        gif.append(char(qBlue(c)));
    }
    // Without transparent pixels the extension is left out, and index 0 is just an unused palette
    // colour.
    if (transparent) {
        gif.append("\x21\xF9\x04\x01\x00\x00\x00\x00", 8); // transparent index 0
    }
    // Image descriptor: separator, left and top at 0, the full width and height, then a flags byte
    // of 0 (no local table, not interlaced).
    gif.append(char(0x2C));
    put16(gif, 0);
    put16(gif, 0);
    put16(gif, quint16(image.width()));
    put16(gif, quint16(image.height()));
    gif.append(char(0));
    gif.append(char(8)); // minimum code size

    // Every pixel a literal 9-bit code; a clear code often enough that the
    // decoder's table never makes the codes wider.
    CodeWriter codes;
    // With a minimum code size of 8, codes start at 9 bits: 256 is clear and 257 is end. After
    // each literal but the first, the decoder adds an entry from 258 up. With a clear after every
    // 250 literals, the highest entry is 258 + 249 = 507, below 512, so the codes stay 9 bits
    // wide.
    int sinceClear = 0;
    codes.put(256, 9);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Transparent pixels write index 0; the others look up their opaque key.
            codes.put(qAlpha(p) == 0 ? 0 : index.value(p | 0xff000000u), 9);
            if (++sinceClear == 250) {
                codes.put(256, 9);
                sinceClear = 0;
            }
        }
    // End-of-information code; finish then pads the last byte.
    codes.put(257, 9);
    const QByteArray data = codes.finish();
    // Data sub-blocks, each prefixed by its length of at most 255. Example: 600 bytes give blocks
    // of 255, 255 and 90.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    // A zero-length block ends the image data; 0x3B is the file trailer.
    gif.append(char(0));
    gif.append(char(0x3B));
    return gif;
}

// Icon directory header: reserved 0, type 1, image count. The 16-byte directory entries follow,
// then each image's data in the same order.
QByteArray icoBytes(const QList<QImage> &images)
{
    QByteArray file;
    put16(file, 0);
    put16(file, 1);
    put16(file, quint16(images.size()));
    QList<QByteArray> entries;
    for (const QImage &source : images) {
        const QImage image = source.convertToFormat(QImage::Format_ARGB32);
        const int w = image.width();
        const int h = image.height();
        QByteArray dib;
        // A 40-byte info header: its size, the width, the doubled height, one plane and 32 bits
        // per pixel. Six zero fields follow: compression, image size, two resolutions, and colours
        // used and important.
        put32(dib, 40);
        put32(dib, quint32(w));
        put32(dib, quint32(h * 2)); // colour rows plus mask rows
        put16(dib, 1);
        put16(dib, 32);
        for (int i = 0; i < 6; ++i)
            put32(dib, 0);
        // Rows are stored bottom-up. On a little-endian host an ARGB32 scan line lies in memory as
        // B, G, R, A, the 32-bit DIB layout.
        for (int y = h - 1; y >= 0; --y)
            dib.append(reinterpret_cast<const char *>(image.constScanLine(y)), w * 4);
        // The AND mask has 1 bit per pixel, each row padded to 32 bits; example: w = 48 gives (48
        // + 31) / 32 * 4 = 8 bytes. An all-zero mask shows every pixel and leaves visibility to
        // alpha.
        const int maskRow = (w + 31) / 32 * 4;
        dib.append(QByteArray(maskRow * h, 0));
        entries << dib;
    }
    // Data starts after the 6-byte header and 16 bytes per directory entry; example: two images
    // put the first data at 38.
    quint32 offset = quint32(6 + 16 * images.size());
    for (int i = 0; i < images.size(); ++i) {
        // A size byte of 0 means 256. Any larger size is written as 0 too.
        file.append(char(images[i].width() >= 256 ? 0 : images[i].width()));
        file.append(char(images[i].height() >= 256 ? 0 : images[i].height()));
        // Colour count 0 and reserved 0, then planes, bit count, the entry's byte size and its
        // offset in the file.
        file.append(char(0));
        file.append(char(0));
        put16(file, 1);
        put16(file, 32);
        put32(file, quint32(entries[i].size()));
        put32(file, offset);
        offset += quint32(entries[i].size());
    }
    for (const QByteArray &entry : entries)
        file.append(entry);
    return file;
}

// Encodes a real 64×48 picture, then changes only the size fields of the frame header, so the
// entropy data still holds 64×48 pixels.
QByteArray jpegClaimingSize(QSize claimed)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photoImage(QSize(64, 48)).save(&buffer, "JPEG", 80);
    // Baseline frame header: FF C0, length, precision, height, width.
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    Q_ASSERT(sof > 0);
    // After FF C0 come a 2-byte length and a 1-byte precision, so the height sits at +5 and the
    // width at +7, big-endian. Sizes above 65535 are cut to 16 bits by the cast.
    qToBigEndian(quint16(claimed.height()), bytes.data() + sof + 5);
    qToBigEndian(quint16(claimed.width()), bytes.data() + sof + 7);
    return bytes;
}

QByteArray damagedJpeg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photoImage(QSize(64, 48)).save(&buffer, "JPEG", 80);
    // Keeps the first 30 bytes and appends 200 bytes of a fixed pattern, so the damage is the same
    // on every run.
    QByteArray damaged = bytes.left(30);
    for (int i = 0; i < 200; ++i)
        damaged.append(char((i * 37) & 0xff));
    return damaged;
}

QByteArray truncatedJpeg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photoImage(QSize(400, 300)).save(&buffer, "JPEG", 90);
    // Half the bytes: the end of the image data and the end marker are cut away.
    return bytes.left(bytes.size() / 2);
}

QByteArray encoded(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A negative quality keeps the writer's default setting.
    if (quality >= 0)
        writer.setQuality(quality);
    // A failed write gives an empty array, not partial bytes.
    return writer.write(image) ? bytes : QByteArray();
}

QByteArray jpegWithOrientation(const QImage &image, int orientation)
{
    const QByteArray jpeg = encoded(image, "jpeg", 95);
    // Fewer than 2 bytes means encoding failed, since encoded returns empty then.
    if (jpeg.size() < 2)
        return {};
    // APP1 "Exif": a little-endian TIFF header and one IFD with one entry,
    // Orientation (0x0112), SHORT, count 1.
    QByteArray tiff("II*\0", 4);
    put32(tiff, 8);
    // One directory entry: tag, type 3 (SHORT) and count 1. The value sits in the first two bytes
    // of its four-byte field, padded with 0, and a next-directory offset of 0 follows.
    put16(tiff, 1);
    put16(tiff, 0x0112);
    put16(tiff, 3);
    put32(tiff, 1);
    put16(tiff, quint16(orientation));
    put16(tiff, 0);
    put32(tiff, 0);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xff\xe1", 2);
    // The segment length counts its own two bytes but not the marker: 6 bytes of "Exif" prefix
    // plus 26 bytes of TIFF give 32, so the length is 34, written big-endian.
    const int length = int(payload.size()) + 2;
    app1.append(char(length >> 8));
    app1.append(char(length & 0xff));
    app1.append(payload);
    // The APP1 goes straight after the 2-byte start-of-image marker, before every segment the
    // writer produced.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

QByteArray heifBytes(const QImage &source, HeifCodec codec)
{
    const heif_compression_format compression =
        codec == HeifCodec::Hevc ? heif_compression_HEVC : heif_compression_AV1;
    // Returns empty when libheif has no encoder for the chosen compression. The unique_ptrs below
    // free the context, encoder and image on every early return.
    if (!heif_have_encoder_for_format(compression))
        return {};
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    std::unique_ptr<heif_context, void (*)(heif_context *)> context(heif_context_alloc(),
                                                                    heif_context_free);
    heif_encoder *rawEncoder = nullptr;
    if (heif_context_get_encoder_for_format(context.get(), compression, &rawEncoder).code
        != heif_error_Ok)
        return {};
    std::unique_ptr<heif_encoder, void (*)(heif_encoder *)> encoder(rawEncoder,
                                                                    heif_encoder_release);
    heif_encoder_set_lossy_quality(encoder.get(), 90);
    heif_image *rawImage = nullptr;
    if (heif_image_create(image.width(), image.height(), heif_colorspace_RGB,
                          heif_chroma_interleaved_RGB, &rawImage).code
        != heif_error_Ok)
        return {};
    std::unique_ptr<heif_image, void (*)(const heif_image *)> heifImage(rawImage, heif_image_release);
    // One interleaved RGB plane of the image's size, 8 bits per channel.
    heif_image_add_plane(heifImage.get(), heif_channel_interleaved, image.width(), image.height(),
                         8);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(heifImage.get(), heif_channel_interleaved, &stride);
    // Rows are copied one by one because libheif's stride and the QImage's padded scan lines can
    // differ in width. Only width * 3 pixel bytes are copied per row.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(plane + qsizetype(y) * stride, image.constScanLine(y), size_t(image.width()) * 3);
    // Encodes with default options; no handle to the encoded image is asked for.
    if (heif_context_encode_image(context.get(), heifImage.get(), encoder.get(), nullptr, nullptr).code
        != heif_error_Ok)
        return {};
    QByteArray bytes;
    heif_writer writer;
    writer.writer_api_version = 1;
    // The callback appends each chunk to the QByteArray passed as userdata and always reports
    // success.
    writer.write = [](heif_context *, const void *data, size_t size, void *userdata) {
        static_cast<QByteArray *>(userdata)->append(static_cast<const char *>(data), qsizetype(size));
        return heif_error { heif_error_Ok, heif_suberror_Unspecified, "" };
    };
    if (heif_context_write(context.get(), &writer, &bytes).code != heif_error_Ok)
        return {};
    return bytes;
}

// Streams the file to disk: the 54-byte header, then one reused row buffer written once per row.
bool writeStripedBmp(const QString &path, QSize size, int rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Rows are padded to a multiple of 4 bytes; example: width 5 gives 15 bytes, rounded up to 16.
    const qint64 rowBytes = (qint64(size.width()) * 3 + 3) / 4 * 4;
    const qint64 imageBytes = rowBytes * size.height();
    QByteArray header("BM");
    // The file-size and image-size fields stop at 0xffffffff for pictures too large for 32 bits.
    put32(header, quint32(std::min<qint64>(54 + imageBytes, 0xffffffff)));
    put32(header, 0);
    // Pixel data offset: a 14-byte file header plus a 40-byte info header.
    put32(header, 54);
    put32(header, 40);
    put32(header, quint32(size.width()));
    // A positive height marks the rows as stored bottom-up.
    put32(header, quint32(size.height()));
    put16(header, 1);
    put16(header, 24);
    // Compression 0 (uncompressed). The image size follows, then 2835 pixels per metre (about 72
    // dpi) for both resolutions.
    put32(header, 0);
    put32(header, quint32(std::min<qint64>(imageBytes, 0xffffffff)));
    put32(header, 2835);
    put32(header, 2835);
    // Colours used and important, both 0.
    put32(header, 0);
    put32(header, 0);
    if (file.write(header) != header.size())
        return false;
    // Bands of colour, bottom row first as BMP stores them.
    QByteArray row(rowBytes, 0);
    // A negative count writes every row. Otherwise at most the height is written, and a shorter
    // file stays shorter than its header says.
    const int written = rows < 0 ? size.height() : std::min(rows, size.height());
    for (int y = 0; y < written; ++y) {
        // BMP stores B, G, R. Blue rises with the row written (0 in the bottom row), green rises
        // from left to right, red stays 128. max(1, …) avoids dividing by zero for a height or
        // width of 1. The padding bytes stay zero because only the first width * 3 bytes are
        // overwritten.
        const char shade = char(y * 255 / std::max(1, size.height() - 1));
        for (int x = 0; x < size.width(); ++x) {
            row[x * 3] = shade;
            row[x * 3 + 1] = char(x * 255 / std::max(1, size.width() - 1));
            row[x * 3 + 2] = char(128);
        }
        if (file.write(row) != row.size())
            return false;
    }
    return true;
}

// Only the screen size depends on the argument; no graphic control extension is written.
QByteArray gifWithScreen(QSize screen)
{
    QByteArray gif("GIF89a");
    put16(gif, quint16(screen.width()));
    put16(gif, quint16(screen.height()));
    gif.append("\x80\x00\x00", 3); // a global colour table of two entries
    // The two palette entries: black, then white.
    gif.append("\x00\x00\x00\xff\xff\xff", 6);
    // Image descriptor: a 1×1 frame at 0,0 with no local table.
    gif.append(char(0x2C));
    put16(gif, 0);
    put16(gif, 0);
    put16(gif, 1);
    put16(gif, 1);
    gif.append(char(0));
    gif.append("\x02\x02\x44\x01\x00", 5); // clear, pixel 0, end
    gif.append(char(0x3B));
    return gif;
}

QByteArray heicClaimingSize(QSize claimed)
{
    // With no HEVC encoder heifBytes is empty. The search then finds nothing and the empty array
    // is returned.
    QByteArray bytes = heifBytes(photoImage({ 64, 48 }), HeifCodec::Hevc);
    // Every "ispe" (image spatial extents) box: size, type, version and
    // flags, then width and height, big-endian.
    for (qsizetype at = bytes.indexOf("ispe"); at > 0; at = bytes.indexOf("ispe", at + 4)) {
        // Each match is the box type; width and height sit at +8 and +12, so 16 bytes from the
        // match must exist. A match too close to the end gives an empty result.
        if (at + 16 > bytes.size())
            return {};
        qToBigEndian(quint32(claimed.width()), bytes.data() + at + 8);
        qToBigEndian(quint32(claimed.height()), bytes.data() + at + 12);
    }
    return bytes;
}

QByteArray jpegWithBadHuffmanData()
{
    QByteArray bytes = encoded(photoImage({ 256, 192 }), "jpeg", 90);
    // First start-of-scan marker. A failed encoding is empty, so it also ends here.
    const qsizetype sos = bytes.indexOf(QByteArray("\xFF\xDA", 2));
    if (sos < 0)
        return {};
    // The big-endian header length counts its own two bytes, so the entropy data starts after the
    // marker plus this length; example: a length of 12 puts it at sos + 14.
    const int headerLength = (quint8(bytes[sos + 2]) << 8) | quint8(bytes[sos + 3]);
    const qsizetype data = sos + 2 + headerLength;
    const qsizetype end = bytes.size() - 2; // FF D9 stays
    // All ones, longer than any code: no table has such a code, and no
    // 0xFF appears, so no marker is made.
    const qsizetype from = data + (end - data) / 3;
    for (qsizetype i = from; i < from + 48 && i < end; ++i)
        bytes[i] = char(0xFE);
    return bytes;
}

QByteArray cmykJpeg(QSize size, InkOf inkOf)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The standard libjpeg error handler, with no recovery set up here.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long length = 0;
    // libjpeg allocates the output buffer and sets buffer and length when compression finishes.
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = 4;
    // libjpeg's jpeg_set_defaults reads in_color_space, so the colour space must be set before
    // that call.
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    info.write_Adobe_marker = TRUE;
    jpeg_start_compress(&info, TRUE);
    QByteArray row(size.width() * 4, 0);
    // jpeg_write_scanlines advances next_scanline, and inkOf is given that row number.
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < size.width(); ++x) {
            quint8 ink[4];
            inkOf(x, int(info.next_scanline), ink);
            for (int i = 0; i < 4; ++i)
                row[x * 4 + i] = char(255 - ink[i]); // Adobe stores CMYK inverted
        }
        JSAMPROW rows[1] = { reinterpret_cast<JSAMPLE *>(row.data()) };
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer is copied, then released with free.
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(length));
    std::free(buffer);
    return bytes;
}

QByteArray cmykTiff(QSize size, InkOf inkOf)
{
    // One strip holds the whole picture: 4 ink bytes per pixel, in uninverted form as inkOf gives
    // them.
    const quint32 pixelBytes = quint32(size.width()) * quint32(size.height()) * 4;
    QByteArray tiff("II*\0", 4);
    put32(tiff, 8);
    // The entries in tag order; values that fit in four bytes are stored inline.
    const struct {
        quint16 tag, type;
        quint32 count, value;
    } entries[] = {
        { 256, 4, 1, quint32(size.width()) },  // ImageWidth
        { 257, 4, 1, quint32(size.height()) }, // ImageLength
        { 258, 3, 4, 0 },                      // BitsPerSample, 8 8 8 8 (below)
        { 259, 3, 1, 1 },                      // Compression: none
        { 262, 3, 1, 5 },                      // Photometric: separated
        { 273, 4, 1, 0 },                      // StripOffsets (below)
        { 277, 3, 1, 4 },                      // SamplesPerPixel
        { 278, 4, 1, quint32(size.height()) }, // RowsPerStrip
        { 279, 4, 1, pixelBytes },             // StripByteCounts
        { 284, 3, 1, 1 },                      // PlanarConfiguration: chunky
        { 332, 3, 1, 1 },                      // InkSet: CMYK
    };
    const quint16 count = quint16(std::size(entries));
    // Example: 11 entries take 2 + 11 × 12 + 4 = 138 bytes from offset 8, so the BitsPerSample
    // values start at 146 and the pixels at 154.
    const quint32 bitsAt = 8 + 2 + count * 12 + 4;
    const quint32 pixelsAt = bitsAt + 8;
    put16(tiff, count);
    for (const auto &entry : entries) {
        put16(tiff, entry.tag);
        put16(tiff, entry.type);
        put32(tiff, entry.count);
        // Four SHORTs take 8 bytes, too many to store inline, so this entry holds the offset of
        // the values stored after the directory.
        if (entry.tag == 258)
            put32(tiff, bitsAt);
        else if (entry.tag == 273)
            put32(tiff, pixelsAt);
        else if (entry.type == 3)
            put32(tiff, entry.value & 0xffff); // a SHORT sits in the first two bytes
        else
            put32(tiff, entry.value);
    }
    put32(tiff, 0); // no further directory
    // The four BitsPerSample values, at bitsAt.
    for (int i = 0; i < 4; ++i)
        put16(tiff, 8);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            quint8 ink[4];
            inkOf(x, y, ink);
            tiff.append(reinterpret_cast<const char *>(ink), 4);
        }
    return tiff;
}

namespace {

// manager is the first member, so the err pointer that libjpeg holds can be cast back to the whole
// struct.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

// libjpeg's own handler ends the process; a fixture should fail instead.
void leaveOnJpegError(j_common_ptr info)
{
    // Jumps back to the setjmp in writeFlatJpeg, which then cleans up and returns false.
    std::longjmp(reinterpret_cast<JpegErrors *>(info->err)->escape, 1);
}

} // namespace

bool writeFlatJpeg(const QString &path, QSize size, int grey)
{
    // libjpeg's stdio destination needs a C FILE; the path is converted with QFile's file-name
    // encoding.
    std::FILE *out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct info {};
    JpegErrors errors {};
    info.err = jpeg_std_error(&errors.manager);
    // Replacing error_exit makes libjpeg errors jump back here instead of ending the process.
    errors.manager.error_exit = leaveOnJpegError;
    // A single row of one grey value is written for every scan line, so memory use stays at one
    // row whatever the height.
    std::vector<JSAMPLE> row(size_t(size.width()), JSAMPLE(grey));
    // setjmp returns non-zero after a libjpeg error; the compressor is destroyed and the file
    // closed before reporting failure.
    if (setjmp(errors.escape)) {
        jpeg_destroy_compress(&info);
        std::fclose(out);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 75, TRUE);
    jpeg_start_compress(&info, TRUE);
    JSAMPROW rows[1] = { row.data() };
    while (info.next_scanline < info.image_height)
        jpeg_write_scanlines(&info, rows, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The result of fclose also reports a failure of the last flush.
    return std::fclose(out) == 0;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QImage filled(QSize size, const QColor &color, QImage::Format format)
{
    QImage image(size, format);
    image.fill(color);
    return image;
}

} // namespace vello::test
