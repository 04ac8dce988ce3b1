/*
 * Reads HEIC, HEIF and AVIF files into a Picture through a decoder that lives in a separately
 * loaded module. readHeifFile reads the whole file into memory, gets the decode function from
 * heifDecoder(), fills a HeifRequest from the PictureLimits, and turns each HeifOutcome into a
 * PictureLoadError that carries the natural size. heifDecoder() searches the folders from
 * moduleFolders() in order and keeps the first function it resolves in a static behind a mutex,
 * shared by every thread. looksLikeHeif decides from a file's first bytes alone, by the brands of
 * its leading ftyp box.
 */
#include "pictures/heifreader.h"

#include "pictures/heifdecoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QMutex>
#include <QThread>

#include <array>
#include <cstring>

namespace vello {
namespace {

PictureLoadResult failure(PictureLoadError error, const QString &detail, QSize natural = {})
{
    PictureLoadResult result;
    result.error = error;
    result.detail = detail;
    result.naturalSize = natural;
    return result;
}

// Loaded once, by whichever thread first needs it, and kept.
HeifDecodeFunction heifDecoder(QString &problem)
{
    // Function-local statics: the mutex makes the first load happen on one thread at a time, and a
    // resolved decoder is then returned to every caller without a further load.
    static QMutex mutex;
    static HeifDecodeFunction decoder = nullptr;
    static QString lastProblem;
    const QMutexLocker lock(&mutex);
    if (decoder)
        return decoder;
    // Folders are tried in order, and the first module that both loads and exports
    // kHeifDecodeSymbol wins. When none does, decoder stays null, so the next call searches again.
    for (const QString &folder : moduleFolders()) {
        QLibrary module(QDir(folder).filePath(QStringLiteral(VELLO_HEIF_MODULE_NAME)));
        if (!module.load()) {
            lastProblem = module.errorString();
            continue;
        }
        decoder = reinterpret_cast<HeifDecodeFunction>(module.resolve(kHeifDecodeSymbol));
        if (decoder)
            return decoder;
        lastProblem = module.errorString();
    }
    // Only the error from the last folder tried reaches the caller.
    problem = lastProblem;
    return nullptr;
}

// Compares exactly four bytes, because a brand in the ftyp box has no terminating zero.
bool isHeifBrand(const char *brand)
{
    static constexpr std::array<const char *, 12> brands{ "heic", "heix", "hevc", "hevx", "heim",
        "heis", "hevm", "hevs", "mif1", "msf1", "avif", "avis" };
    for (const char *known : brands)
        if (std::memcmp(brand, known, 4) == 0)
            return true;
    return false;
}

} // namespace

QStringList moduleFolders()
{
    QStringList folders;
    // applicationDirPath needs an application object, so without one only the build folder is
    // searched.
    if (QCoreApplication::instance())
        folders << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VELLO_MODULE_RELATIVE_DIR));
    folders << QStringLiteral(VELLO_BUILD_MODULE_DIR);
    return folders;
}

bool looksLikeHeif(const QByteArray &head)
{
    // ISO base media: a first box "ftyp" with the major brand, a version and
    // the compatible brands.
    if (head.size() < 16 || head.mid(4, 4) != "ftyp")
        return false;
    // Big-endian box size. Bytes 8 to 11 hold the major brand, 12 to 15 the minor version, which
    // is skipped, and the compatible brands follow from byte 16. Example: a 24-byte box checks
    // brands at 16 and 20, and a head shorter than the box stops the scan early.
    const quint32 boxSize = (quint32(quint8(head[0])) << 24) | (quint32(quint8(head[1])) << 16)
        | (quint32(quint8(head[2])) << 8) | quint32(quint8(head[3]));
    if (isHeifBrand(head.constData() + 8))
        return true;
    const qsizetype end = std::min<qsizetype>(head.size(), boxSize);
    for (qsizetype at = 16; at + 4 <= end; at += 4)
        if (isHeifBrand(head.constData() + at))
            return true;
    return false;
}

PictureLoadResult readHeifFile(const QString &path, const PictureLimits &limits,
                               const LoadProgress &progress)
{
    // libheif reads from memory; a HEIF file is compressed, so this is small
    // next to the decoded picture.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(PictureLoadError::Unreadable, file.errorString());
    HeifRequest request;
    // The whole file is read, and libheif decodes from that memory.
    request.bytes = file.readAll();
    file.close();

    QString problem;
    const HeifDecodeFunction decode = heifDecoder(problem);
    if (!decode)
        return failure(PictureLoadError::Unreadable,
            QStringLiteral("HEIF module not loaded: %1").arg(problem));
    request.maxPixels = limits.maxWholePixels;
    request.maxDecodeBytes = limits.maxDecodeBytes;
    // At least one thread, even when idealThreadCount() cannot tell and returns less.
    request.threads = std::max(1, QThread::idealThreadCount());
    const QSize maxKept = limits.maxKept;
    const bool forCropping = limits.forCropping;
    // Copies the limits into the lambda, and the module calls it to size what is kept.
    request.keptFor = [maxKept, forCropping](QSize natural) {
        return keptSizeFor(natural, maxKept, forCropping);
    };
    request.progress = progress;
    HeifResult result;
    decode(request, result);
    switch (result.outcome) {
    case HeifOutcome::Decoded:
        break;
    case HeifOutcome::TooLarge:
        // The natural size is passed along with failures, so a too-large picture can be reported
        // with its size.
        return failure(PictureLoadError::TooLarge, result.detail, result.natural);
    case HeifOutcome::Unreadable:
        return failure(PictureLoadError::Unreadable, result.detail, result.natural);
    }
    // Natural is the decoded size, which the decoder may have reset from the handle's size.
    return { Picture(result.pixels, result.natural, false, path), PictureLoadError::None, {},
        result.natural };
}

} // namespace vello
