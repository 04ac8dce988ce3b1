#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace vello {

// Between the program and its HEIF module. libheif starts its codecs when it
// is loaded, which a start without a phone picture need not pay for, so the
// decoder lives in a module of its own that is loaded on first use.

struct HeifRequest {
    QByteArray bytes; // the whole file
    qint64 maxPixels = 0;
    qint64 maxDecodeBytes = 0;
    int threads = 1; // tiles of a grid picture decoded at once
    std::function<QSize(QSize natural)> keptFor;
    std::function<void(int percent)> progress; // may be empty
};

enum class HeifOutcome { Decoded, Unreadable, TooLarge };

struct HeifResult {
    HeifOutcome outcome = HeifOutcome::Unreadable;
    QString detail;
    QSize natural;
    QImage pixels; // at keptFor(natural), alpha premultiplied
};

using HeifDecodeFunction = void (*)(const HeifRequest &, HeifResult &);
inline constexpr char kHeifDecodeSymbol[] = "vello_decode_heif";

} // namespace vello
