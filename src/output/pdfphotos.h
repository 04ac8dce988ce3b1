#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QFileDevice;
class QPainter;
class QPdfWriter;
class QRectF;

namespace vello {

inline constexpr int kPdfPhotoQuality = 92;

// RGB32 or Grayscale8 pixels as a baseline JPEG without colour subsampling
// (Qt's own writer averages colour over 2 x 2 pixels, which puts fringes along
// saturated edges); empty on failure.
QByteArray encodeJpeg444(const QImage &image, int quality);

// How a picture is stored in a PDF: photos as a full-colour JPEG, pictures
// that deflate smaller (artwork with flat areas) as lossless pixels.
struct PdfPhotoEncoding {
    QByteArray jpeg; // empty: store losslessly
    bool grey = false;
};
PdfPhotoEncoding choosePdfEncoding(const QImage &pixels, int quality = kPdfPhotoQuality);

// Sits between Qt's PDF writer and the file. A photo is drawn as a tiny
// stand-in image; the moment Qt writes the stand-in's object, its pixels are
// swapped for the photo's JPEG, and at the end the cross-reference table is
// moved by what the swaps added. So every photo is encoded once and goes
// straight to the file: nothing of the document is held or read back.
class PdfPhotoStream final : public QIODevice {
public:
    explicit PdfPhotoStream(QIODevice *destination);
    ~PdfPhotoStream() override;

    // Bytes Qt writes until disarm() are held: they hold the stand-in's object.
    void arm(const QByteArray &marker, QByteArray jpeg, QSize size, bool grey);
    // Writes what was held, the stand-in replaced; false when it was not found.
    bool disarm();
    // After the writer has ended: the cross-reference table corrected and
    // written. False when anything could not be written or placed.
    bool finish();

    bool failed() const { return failed_; }
    // Why the destination refused a write (the system's words), if it did.
    QString destinationError() const { return destinationError_; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    void emitBytes(const QByteArray &bytes);
    void emitBytes(const char *data, qint64 length);
    void writeOut(const char *data, qint64 length);
    void writeOut();

    static constexpr qint64 kOutBlock = 256 * 1024;
    QByteArray out_;
    qint64 shiftAt(qint64 received) const;

    QIODevice *destination_;
    qint64 received_ = 0; // bytes Qt has written: the offsets it records
    bool armed_ = false;
    qint64 armedAt_ = 0;
    QByteArray held_;
    QByteArray marker_;
    QByteArray jpeg_;
    QSize size_;
    bool grey_ = false;
    bool inTail_ = false;
    qint64 tailAt_ = 0;
    QByteArray tail_;
    // (first offset Qt wrote after a swap, total shift from there on)
    std::vector<std::pair<qint64, qint64>> shifts_;
    bool failed_ = false;
    QString destinationError_;
};

// A PDF document written by Qt's PDF writer into a file, each photo once, as
// the JPEG it ends as. The file is either the user's (written beside it under
// a temporary name and renamed when complete) or an open temporary file.
class PdfDocumentFile {
public:
    PdfDocumentFile();
    ~PdfDocumentFile();
    PdfDocumentFile(const PdfDocumentFile &) = delete;
    PdfDocumentFile &operator=(const PdfDocumentFile &) = delete;

    // The user's file: appears only complete, at finish(); an earlier file
    // under that name stays as it was until then, and on any failure.
    bool openReplacing(const QString &path);
    // An already open file (a spool file); finish() flushes it.
    bool openOn(std::unique_ptr<QFileDevice> file);

    QPdfWriter &writer() { return *writer_; }
    // Draws the pixels onto target as Qt would, stored as choosePdfEncoding()
    // says. A picture drawn again is embedded once.
    void drawPicture(QPainter &painter, const QRectF &target, const QImage &pixels);
    // After the painter has ended: completes the file (flushed and, for the
    // user's file, renamed into place). False on any failure; errorString() says why.
    bool finish();
    // Drops an unfinished document; the user's earlier file stays.
    void abandon();

    QString fileName() const { return path_; }
    QString errorString() const { return error_; }

private:
    void start();
    bool completeFile();

    QString path_;
    std::unique_ptr<QFileDevice> file_;
    std::unique_ptr<PdfPhotoStream> stream_;
    std::unique_ptr<QPdfWriter> writer_;
    // Pictures already in the document: their stand-in, or a null image
    // when they went in losslessly.
    QHash<qint64, QImage> embedded_;
    quint32 nextStandIn_ = 1;
    bool failed_ = false;
    QString error_;
};

} // namespace vello
