#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <cmath>

// Stored artwork keeps the natural size the layouts and the size texts use,
// but carries the pixels for 300 pixels per inch on the largest place it is
// printed on. The natural size travels in the PNG as a text entry, which
// Picture::fromResource reads.
inline constexpr int kArtworkPpi = 300;
inline const QString kNaturalSizeKey = QStringLiteral("NaturalSize");

// Pixels for a picture of `natural` size printed on `placeTwips` at 300 ppi,
// never fewer than the natural ones.
inline QSize printPixels(QSize natural, QSizeF placeTwips)
{
    const auto axis = [](int naturalPixels, double twips) {
        return std::max(naturalPixels, int(std::ceil(twips * kArtworkPpi / 1440.0)));
    };
    return { axis(natural.width(), placeTwips.width()), axis(natural.height(), placeTwips.height()) };
}

inline QImage withNaturalSize(QImage image, QSize natural)
{
    image.setText(kNaturalSizeKey, QStringLiteral("%1x%2").arg(natural.width()).arg(natural.height()));
    return image;
}

// A canvas for print, filled, marked with its natural size.
inline QImage printCanvas(QSize natural, QSizeF placeTwips,
                          QImage::Format format = QImage::Format_RGB32,
                          const QColor &fill = Qt::white)
{
    QImage image(printPixels(natural, placeTwips), format);
    image.fill(fill);
    return withNaturalSize(image, natural);
}

// Lets drawing code written in natural pixels draw on a print canvas.
inline void scaleToNatural(QPainter &p, const QImage &canvas, QSize natural)
{
    p.scale(canvas.width() / double(natural.width()), canvas.height() / double(natural.height()));
}
