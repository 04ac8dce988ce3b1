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
    Texture(QSize size, int cell, double amplitude, std::uint32_t seed)
        : cell_(cell)
        , columns_(size.width() / cell + 2)
    {
        const int rows = size.height() / cell + 2;
        values_.resize(size_t(columns_) * size_t(rows));
        for (float &v : values_) {
            seed = seed * 1664525u + 1013904223u;
            v = float(((seed >> 8) & 0xffff) / 65535.0 * 2 - 1) * float(amplitude);
        }
    }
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
                const double dist = std::hypot((fx - d.cx) * w / h, fy - d.cy) / d.r;
                if (dist < 1.2) {
                    const double t = std::clamp((1.2 - dist) / 0.2, 0.0, 1.0);
                    r += t * (d.red - r);
                    g += t * (d.green - g);
                    b += t * (d.blue - b);
                }
            }
            const double texture = fine.at(x, y) + coarse.at(x, y);
            seed = seed * 1664525u + 1013904223u;
            const int noise = int((seed >> 24) % 13) - 6;
            const int shade = int(texture) + noise;
            line[x] = qRgb(std::clamp(int(r) + shade, 0, 255), std::clamp(int(g) + shade, 0, 255),
                std::clamp(int(b) + shade * 3 / 4, 0, 255));
        }
    }
    return image;
}

