#pragma once

#include <QFile>
#include <QIODevice>

#include <functional>

namespace vello {

// A picture file as a decoder reads it, noting every request the file could
// not fully answer. A decoder that reads exactly what the picture needs and
// still asks for more than is there has met a file that ends too early; one
// that reads in chunks shows the same by asking again once nothing is left.
class WatchedFile : public QIODevice {
public:
    explicit WatchedFile(const QString &path);

    // Opens unbuffered, so the decoder's own request sizes are what is seen.
    bool openForReading();
    void resetWatch();
    bool sawShortRead() const { return shortRead_; }
    bool sawReadAtEnd() const { return readAtEnd_; }
    // Told the bytes read so far after each read: a decoder that reads as
    // it decodes shows how far it is.
    void onRead(std::function<void(qint64 position)> listener) { listener_ = std::move(listener); }

    bool isSequential() const override { return false; }
    qint64 size() const override { return file_.size(); }
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QFile file_;
    bool shortRead_ = false;
    bool readAtEnd_ = false;
    std::function<void(qint64)> listener_;
};

} // namespace vello
