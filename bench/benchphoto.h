#pragma once

#include <QImage>

// A made-up camera photo: gradients, soft shapes, texture and sensor noise.
QImage benchPhoto(QSize size);

// Each destination pixel the exact mean of the source area it covers,
// fractional pixels weighted by their share: the ideal reduction.
QImage areaAverage(const QImage &source, QSize size);

// Peak signal-to-noise ratio of b against a over R, G and B, in dB (99 when
// equal, 0 when the sizes differ).
double psnr(const QImage &a, const QImage &b);
