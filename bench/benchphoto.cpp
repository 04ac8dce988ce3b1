/*
 * Builds a deterministic synthetic photo for benchmarks, plus two tools for judging a reduction of
 * it: an exact area-averaging downscale and a PSNR measure. benchPhoto layers smooth gradients,
 * three soft-edged discs, two Texture grids and per-pixel noise. The noise comes from a linear
 * congruential generator with fixed seeds, so equal sizes always give equal pixels. areaAverage is
 * separable: it first resamples every source row horizontally into a buffer of doubles, then
 * combines buffered rows vertically, using per-axis spans of fractional weights.
 */
#include "benchphoto.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Random values on a coarse grid, smoothly interpolated: texture of about
// `cell` pixels, as foliage, fabric or gravel give a photo.
class Texture {
public:
    // The grid has two extra columns and rows so that at() can read the right and lower neighbour
    // of the last cell; width 100 with cell 5 gives 22 columns.
    Texture(QSize size, int cell, double amplitude, std::uint32_t seed)
        : cell_(cell)
        , columns_(size.width() / cell + 2)
    {
        const int rows = size.height() / cell + 2;
        values_.resize(size_t(columns_) * size_t(rows));
        for (float &v : values_) {
            // Each value takes one step of the linear congruential generator; bits 8 to 23 of the
            // new state map to the range -1 to 1 and are then scaled by the amplitude.
            seed = seed * 1664525u + 1013904223u;
            v = float(((seed >> 8) & 0xffff) / 65535.0 * 2 - 1) * float(amplitude);
        }
    }
    // Interpolates bilinearly between the four grid values around the pixel, so x and y must lie
    // inside the size given to the constructor. With cell 5 and x 7, cx is 1 and fx is 0.4, so top
    // takes 60% of column 1 and 40% of column 2.
    double at(int x, int y) const
    {
        const int cx = x / cell_;
        const int cy = y / cell_;
        const double fx = double(x % cell_) / cell_;
        const double fy = double(y % cell_) / cell_;
        const float *row0 = &values_[size_t(cy) * size_t(columns_) + size_t(cx)];
        const float *row1 = row0 + columns_;
        const double top = row0[0] + (row0[1] - row0[0]) * fx;
        const double bottom = row1[0] + (row1[1] - row1[0]) * fx;
        return top + (bottom - top) * fy;
    }

private:
    int cell_;
    int columns_;
    std::vector<float> values_;
};

} // namespace

// Gradients, a few soft shapes, texture at two scales and sensor-like noise:
// compresses about as a camera photo does (some 3 bits a pixel at quality 90),
// unlike a flat colour or pure noise.
QImage benchPhoto(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width();
    const int h = size.height();
    const Texture fine(size, 5, 22, 7);
    const Texture coarse(size, 37, 30, 11);
    std::uint32_t seed = 12345;
    struct Disc {
        double cx, cy, r;
        int red, green, blue;
    };
    const Disc discs[] = { { 0.3, 0.4, 0.18, 220, 180, 60 }, { 0.7, 0.55, 0.22, 40, 120, 60 },
        { 0.55, 0.2, 0.1, 250, 250, 240 } };
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const double fy = double(y) / h;
        for (int x = 0; x < w; ++x) {
            const double fx = double(x) / w;
            double r = 70 + 120 * fy + 20 * std::sin(fx * 11);
            double g = 110 + 80 * fx + 15 * std::cos(fy * 7);
            double b = 200 - 130 * fy;
            for (const Disc &d : discs) {
                // The distance is scaled so that 1 means the disc's radius. The x offset is
                // multiplied by w/h so the discs stay round on non-square images, with r as a
                // fraction of the height.
                const double dist = std::hypot((fx - d.cx) * w / h, fy - d.cy) / d.r;
                if (dist < 1.2) {
                    // Pixels within the radius take the full disc colour, fading linearly to none
                    // at 1.2 radii; a dist of 1.1 gives t 0.5, halfway between the background and
                    // the disc colour.
                    const double t = std::clamp((1.2 - dist) / 0.2, 0.0, 1.0);
                    r += t * (d.red - r);
                    g += t * (d.green - g);
                    b += t * (d.blue - b);
                }
            }
            const double texture = fine.at(x, y) + coarse.at(x, y);
            seed = seed * 1664525u + 1013904223u;
            // The generator's top byte modulo 13 gives noise from -6 to +6.
            const int noise = int((seed >> 24) % 13) - 6;
            const int shade = int(texture) + noise;
            // Blue gets three quarters of the shade by integer division, so a shade of 10 adds 7
            // to blue.
            line[x] = qRgb(std::clamp(int(r) + shade, 0, 255), std::clamp(int(g) + shade, 0, 255),
                std::clamp(int(b) + shade * 3 / 4, 0, 255));
        }
    }
    return image;
}

QImage areaAverage(const QImage &source, QSize size)
{
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    const int sw = src.width(), sh = src.height(), dw = size.width(), dh = size.height();
    // Weights of source index s for destination index d along one axis.
    struct Span {
        int first = 0;
        std::vector<double> weights;
    };
    // For each destination index d, covers the source interval from d·step to (d+1)·step and
    // stores the share of it that each overlapped source pixel takes; a span's weights sum to 1.
    // From 5 to 2, step is 2.5 and d 1 spans 2.5 to 5, giving source 2 a weight of 0.2 and sources
    // 3 and 4 0.4 each.
    auto spans = [](int from, int to) {
        std::vector<Span> result(static_cast<size_t>(to));
        const double step = double(from) / to;
        for (int d = 0; d < to; ++d) {
            const double a = d * step, b = (d + 1) * step;
            Span &span = result[size_t(d)];
            span.first = int(std::floor(a));
            for (int s = span.first; s < from && s < b; ++s)
                span.weights.push_back((std::min(b, s + 1.0) - std::max(a, double(s))) / step);
        }
        return result;
    };
    const std::vector<Span> across = spans(sw, dw), down = spans(sh, dh);
    // The intermediate image holds dw columns for every one of the sh source rows, at three
    // doubles per pixel. It stays unrounded so the vertical pass works on exact horizontal means.
    std::vector<double> rows(size_t(dw) * size_t(sh) * 3);
    for (int y = 0; y < sh; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        double *out = &rows[size_t(y) * size_t(dw) * 3];
        for (int x = 0; x < dw; ++x) {
            const Span &span = across[size_t(x)];
            double r = 0, g = 0, b = 0;
            for (size_t i = 0; i < span.weights.size(); ++i) {
                const QRgb p = line[span.first + int(i)];
                r += span.weights[i] * qRed(p);
                g += span.weights[i] * qGreen(p);
                b += span.weights[i] * qBlue(p);
            }
            out[3 * x] = r, out[3 * x + 1] = g, out[3 * x + 2] = b;
        }
    }
    QImage result(size, QImage::Format_RGB32);
    for (int y = 0; y < dh; ++y) {
        const Span &span = down[size_t(y)];
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < dw; ++x) {
            double c[3] = {0, 0, 0};
            for (size_t i = 0; i < span.weights.size(); ++i) {
                const double *in = &rows[(size_t(span.first) + i) * size_t(dw) * 3 + size_t(x) * 3];
                for (int k = 0; k < 3; ++k)
                    c[k] += span.weights[i] * in[k];
            }
            // Only this last stage rounds: to the nearest integer, clamped to 0..255.
            auto channel = [](double v) { return std::clamp(int(std::lround(v)), 0, 255); };
            line[x] = qRgb(channel(c[0]), channel(c[1]), channel(c[2]));
        }
    }
    return result;
}

double psnr(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return 0;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int dr = qRed(p[col]) - qRed(q[col]);
            const int dg = qGreen(p[col]) - qGreen(q[col]);
            const int db = qBlue(p[col]) - qBlue(q[col]);
            sum += dr * dr + dg * dg + db * db;
        }
    }
    // This is the mean squared error per channel sample; an MSE of 65.025 gives 10·log10(1000),
    // which is 30 dB.
    const double mse = sum / (3.0 * x.width() * x.height());
    return mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99;
}
