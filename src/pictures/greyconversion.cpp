#include "pictures/greyconversion.h"

#include <array>
#include <cstdint>

namespace vello {
namespace {

bool busy = false;

// s = R + G + B (0 to 765) -> s / 3, truncated.
constexpr std::array<std::uint8_t, 766> makeGreyTable()
{
    std::array<std::uint8_t, 766> table {};
    for (int s = 0; s < 766; ++s)
        table[size_t(s)] = std::uint8_t(s / 3);
    return table;
}
constexpr std::array<std::uint8_t, 766> kGreyTable = makeGreyTable();

class BusyScope {
public:
    BusyScope() { busy = true; }
    ~BusyScope() { busy = false; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};

void greyRow(QRgb *pixel, int width)
{
    for (QRgb *const end = pixel + width; pixel != end; ++pixel) {
        const QRgb p = *pixel;
        const QRgb g = kGreyTable[((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)];
        // The fourth byte is kept as it is.
        *pixel = (p & 0xff000000u) | (g << 16) | (g << 8) | g;
    }
}

} // namespace

bool greyConversionRunning()
{
    return busy;
}

bool convertToGrey(QImage &image, int &voortgang, const std::function<void()> &afterRow)
{
    if (busy)
        return false;
    const BusyScope scope;
    if (image.isNull())
        return true;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(
            image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Pixels shared with a picture elsewhere are copied on the first write, so
    // whatever runs in afterRow() sees that picture unchanged until the end.
    QImage work = std::move(image);
    const int height = work.height();
    const int width = work.width();
    voortgang = 0;
    for (int y = 0; y < height; ++y) {
        greyRow(reinterpret_cast<QRgb *>(work.scanLine(y)), width);
        voortgang = int(qint64(y + 1) * 100 / height);
        if (afterRow)
            afterRow();
    }
    voortgang = 100;
    if (afterRow)
        afterRow();
    image = std::move(work);
    return true;
}

} // namespace vello
