#include "output/pdfphotos.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include <jpeglib.h>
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
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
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
        if (grey) {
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

std::optional<QByteArray> inflate(const char *data, qsizetype length, qsizetype expected)
{
    QByteArray out(expected, Qt::Uninitialized);
    uLongf outLength = uLongf(expected);
    if (uncompress(reinterpret_cast<Bytef *>(out.data()), &outLength,
                   reinterpret_cast<const Bytef *>(data), uLong(length))
            != Z_OK
        || qsizetype(outLength) != expected)
        return std::nullopt;
    return out;
}

// One object of the file: where it starts and what it is numbered.
struct ObjectPlace {
    qsizetype offset = 0;
    int number = 0;
};

// The integer value of `/Key n` in a dictionary, or of the object `/Key n 0 R` refers to.
std::optional<qint64> dictInteger(const QByteArray &dict, const char *key,
                                  const std::map<int, QByteArray> &objects)
{
    const QRegularExpression direct(QStringLiteral("/%1\\s+(\\d+)(\\s+(\\d+)\\s+R)?")
                                        .arg(QLatin1String(key)));
    const QRegularExpressionMatch match = direct.match(QString::fromLatin1(dict));
    if (!match.hasMatch())
        return std::nullopt;
    if (match.captured(2).isEmpty())
        return match.captured(1).toLongLong();
    const auto it = objects.find(match.captured(1).toInt());
    if (it == objects.end())
        return std::nullopt;
    static const QRegularExpression body(QStringLiteral("obj\\s+(\\d+)\\s+endobj"));
    const QRegularExpressionMatch value = body.match(QString::fromLatin1(it->second));
    if (!value.hasMatch())
        return std::nullopt;
    return value.captured(1).toLongLong();
}

// A lossless picture object re-encoded as JPEG, or nothing when it is not
// one or the JPEG would not be smaller.
std::optional<QByteArray> reencodedPicture(const QByteArray &object,
                                           const std::map<int, QByteArray> &objects,
                                           int quality, bool &isPicture)
{
    isPicture = false;
    const qsizetype streamAt = object.indexOf("stream\n");
    if (streamAt < 0)
        return std::nullopt;
    const QByteArray dict = object.left(streamAt);
    if (!dict.contains("/Subtype /Image") || !dict.contains("/Filter /FlateDecode")
        || !dict.contains("/BitsPerComponent 8") || dict.contains("/DecodeParms")
        || dict.contains("/Decode "))
        return std::nullopt;
    const bool grey = dict.contains("/ColorSpace /DeviceGray");
    if (!grey && !dict.contains("/ColorSpace /DeviceRGB"))
        return std::nullopt;
    const auto width = dictInteger(dict, "Width", objects);
    const auto height = dictInteger(dict, "Height", objects);
    const auto length = dictInteger(dict, "Length", objects);
    const qsizetype dataAt = streamAt + 7;
    if (!width || !height || !length || *width <= 0 || *height <= 0
        || *width > 65500 || *height > 65500 || dataAt + *length > object.size())
        return std::nullopt;
    isPicture = true;
    const int components = grey ? 1 : 3;
    const auto pixels = inflate(object.constData() + dataAt, qsizetype(*length),
                                qsizetype(*width * *height * components));
    if (!pixels)
        return std::nullopt;

    QImage image(int(*width), int(*height), grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    const auto *source = reinterpret_cast<const uchar *>(pixels->constData());
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        const uchar *in = source + qsizetype(y) * image.width() * components;
        if (grey) {
            std::copy(in, in + image.width(), line);
            continue;
        }
        auto *out = reinterpret_cast<QRgb *>(line);
        for (int x = 0; x < image.width(); ++x, in += 3)
            out[x] = qRgb(in[0], in[1], in[2]);
    }
    const QByteArray jpeg = encodeJpeg444(image, quality);
    if (jpeg.isEmpty() || jpeg.size() >= *length)
        return std::nullopt;

    static const QRegularExpression lengthEntry(QStringLiteral("/Length\\s+\\d+(\\s+\\d+\\s+R)?"));
    QString newDict = QString::fromLatin1(dict);
    newDict.replace(lengthEntry, QStringLiteral("/Length %1").arg(jpeg.size()));
    newDict.replace(QStringLiteral("/Filter /FlateDecode"), QStringLiteral("/Filter /DCTDecode"));
    const qsizetype endAt = object.indexOf("endstream", dataAt + *length);
    if (endAt < 0)
        return std::nullopt;
    return newDict.toLatin1() + "stream\n" + jpeg + "\n" + object.mid(endAt);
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

QByteArray reencodePdfPhotos(const QByteArray &pdf, int quality, PdfPhotoReport *report)
{
    // The file as Qt writes it: objects, one classic cross-reference table,
    // the trailer and startxref.
    const qsizetype startxrefAt = pdf.lastIndexOf("startxref");
    if (startxrefAt < 0)
        return {};
    bool ok = false;
    const qsizetype xrefAt = pdf.mid(startxrefAt + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || xrefAt <= 0 || xrefAt >= startxrefAt || !pdf.mid(xrefAt).startsWith("xref"))
        return {};
    const qsizetype trailerAt = pdf.indexOf("trailer", xrefAt);
    if (trailerAt < 0)
        return {};
    const QList<QByteArray> xrefLines = pdf.mid(xrefAt, trailerAt - xrefAt).split('\n');
    if (xrefLines.size() < 3)
        return {};
    const QList<QByteArray> section = xrefLines[1].trimmed().split(' ');
    if (section.size() != 2 || section[0] != "0")
        return {};
    const int count = section[1].toInt(&ok);
    if (!ok || count < 1 || xrefLines.size() < count + 2)
        return {};
    std::vector<ObjectPlace> places;
    for (int n = 1; n < count; ++n) {
        const QList<QByteArray> entry = xrefLines[n + 2].trimmed().split(' ');
        if (entry.size() != 3)
            return {};
        const qsizetype offset = entry[0].toLongLong(&ok);
        if (!ok || offset >= xrefAt)
            return {};
        // Free entries and objects never written keep their entry as it is.
        if (entry[2] == "n" && offset > 0)
            places.push_back({offset, n});
    }
    if (places.empty())
        return {};
    std::sort(places.begin(), places.end(),
              [](const ObjectPlace &a, const ObjectPlace &b) { return a.offset < b.offset; });

    std::map<int, QByteArray> objects;
    for (size_t i = 0; i < places.size(); ++i) {
        const qsizetype end = i + 1 < places.size() ? places[i + 1].offset : xrefAt;
        objects[places[i].number] = pdf.mid(places[i].offset, end - places[i].offset);
    }

    PdfPhotoReport counts;
    std::map<int, QByteArray> replaced;
    for (const auto &[number, object] : objects) {
        bool isPicture = false;
        if (auto jpeg = reencodedPicture(object, objects, quality, isPicture)) {
            replaced[number] = std::move(*jpeg);
            ++counts.reencoded;
        }
        counts.pictures += isPicture ? 1 : 0;
    }
    if (report)
        *report = counts;
    if (replaced.empty())
        return pdf;

    QByteArray out = pdf.left(places.front().offset);
    std::vector<qsizetype> offsets(size_t(count), 0);
    for (const ObjectPlace &place : places) {
        offsets[size_t(place.number)] = out.size();
        const auto it = replaced.find(place.number);
        out += it != replaced.end() ? it->second : objects[place.number];
    }
    const qsizetype newXrefAt = out.size();
    out += "xref\n0 " + QByteArray::number(count) + "\n0000000000 65535 f \n";
    for (int n = 1; n < count; ++n) {
        char entry[32];
        if (offsets[size_t(n)] > 0) {
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n",
                          static_cast<long long>(offsets[size_t(n)]));
            out += entry;
        } else {
            out += xrefLines[n + 2].trimmed() + " \n";
        }
    }
    out += pdf.mid(trailerAt, startxrefAt - trailerAt);
    out += "startxref\n" + QByteArray::number(newXrefAt) + "\n%%EOF\n";
    return out;
}

bool reencodePdfPhotos(const QString &path, int quality, PdfPhotoReport *report)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pdf = in.readAll();
    in.close();
    PdfPhotoReport counts;
    const QByteArray rewritten = reencodePdfPhotos(pdf, quality, &counts);
    if (report)
        *report = counts;
    if (rewritten.isEmpty())
        return false;
    if (counts.reencoded == 0)
        return true;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(rewritten) != rewritten.size())
        return false;
    return out.commit();
}

} // namespace vello
