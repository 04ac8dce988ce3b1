#include "pictures/greyconversion.h"

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vello {
namespace {

bool busy = false;

class BusyScope {
public:
    BusyScope() { busy = true; }
    ~BusyScope() { busy = false; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};

// (R + G + B) / 3 truncated, as s * 43691 >> 17: exact for every sum up to 765
// and a multiply instead of a division or a table lookup per pixel.
constexpr unsigned kThirdMultiplier = 43691;

inline QRgb greyPixel(QRgb p)
{
    const unsigned sum = ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
    const unsigned g = (sum * kThirdMultiplier) >> 17;
    // The fourth byte is kept as it is.
    return (p & 0xff000000u) | (g * 0x010101u);
}

#ifdef __SSE2__
// Four pixels of one register: the channel sum in each 32-bit lane.
inline __m128i channelSums(__m128i pixels)
{
    const __m128i byteMask = _mm_set1_epi32(0xff);
    return _mm_add_epi32(_mm_add_epi32(_mm_and_si128(pixels, byteMask),
                                       _mm_and_si128(_mm_srli_epi32(pixels, 8), byteMask)),
                         _mm_and_si128(_mm_srli_epi32(pixels, 16), byteMask));
}

// Grey values (0 to 255, one per 32-bit lane) spread over the three colour
// bytes, the original fourth byte kept.
inline __m128i spreadGrey(__m128i grey, __m128i original)
{
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
    const __m128i rgb = _mm_or_si128(_mm_or_si128(grey, _mm_slli_epi32(grey, 8)),
                                     _mm_slli_epi32(grey, 16));
    return _mm_or_si128(rgb, _mm_and_si128(original, alphaMask));
}
#endif

// Eight pixels at a time with SSE2 (the x86-64 baseline), the rest one by one.
void greyRow(QRgb *pixel, int width)
{
    QRgb *const end = pixel + width;
#ifdef __SSE2__
    const __m128i multiplier = _mm_set1_epi16(short(kThirdMultiplier));
    const __m128i zero = _mm_setzero_si128();
    for (; end - pixel >= 8; pixel += 8) {
        auto *block = reinterpret_cast<__m128i *>(pixel);
        const __m128i first = _mm_loadu_si128(block);
        const __m128i second = _mm_loadu_si128(block + 1);
        // Sums fit 16 bits; the high half of s * 43691 shifted once more is s / 3.
        const __m128i sums = _mm_packs_epi32(channelSums(first), channelSums(second));
        const __m128i grey = _mm_srli_epi16(_mm_mulhi_epu16(sums, multiplier), 1);
        _mm_storeu_si128(block, spreadGrey(_mm_unpacklo_epi16(grey, zero), first));
        _mm_storeu_si128(block + 1, spreadGrey(_mm_unpackhi_epi16(grey, zero), second));
    }
#endif
    for (; pixel != end; ++pixel)
        *pixel = greyPixel(*pixel);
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
