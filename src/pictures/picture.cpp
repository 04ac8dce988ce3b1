/*
 * Keeps a picture's pixels as opaque RGB32, with any transparency blended onto white, and its
 * natural size separately, so the kept pixels can be fewer than the size shown. Resource artwork
 * takes its natural size from a text tag in the file, and replacing the pixels keeps the natural
 * size.
 */
#include "pictures/picture.h"

#include <QPainter>
#include <QStringList>

namespace vello {

QImage flattenOnWhite(const QImage &image)
{
    if (image.isNull())
        return {};
    // An opaque image already in RGB32 is returned as it is, with no conversion.
    if (!image.hasAlphaChannel())
        return image.format() == QImage::Format_RGB32 ? image
                                                       : image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.setDotsPerMeterX(image.dotsPerMeterX());
    flat.setDotsPerMeterY(image.dotsPerMeterY());
    // The white fill has to come before drawing, so that the painter's default source-over
    // blending leaves transparent areas white.
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, image);
    return flat;
}

Picture::Picture(const QImage &pixels, QSize naturalSize, bool icon, QString name)
    : pixels_(flattenOnWhite(pixels)),
      natural_(naturalSize.isValid() ? naturalSize : pixels.size()),
      icon_(icon),
      name_(std::move(name))
{
}

Picture Picture::fromResource(const QString &path)
{
    // Artwork carries more pixels than its natural size, for print; the
    // artwork tool writes the natural size into the file.
    const QImage image(path);
    QSize natural = image.size();
    const QStringList parts = image.text(QStringLiteral("NaturalSize")).split(QLatin1Char('x'));
    // "1200x800" gives 1200 x 800. A missing tag, a malformed tag or a zero side such as "0x800"
    // keeps the pixel size.
    if (parts.size() == 2) {
        const QSize stated(parts[0].toInt(), parts[1].toInt());
        if (!stated.isEmpty())
            natural = stated;
    }
    return Picture(image, natural, false, path);
}

void Picture::setImage(const QImage &pixels)
{
    pixels_ = flattenOnWhite(pixels);
}

QString Picture::sizeText() const
{
    return QStringLiteral("%1 x %2 pixels").arg(natural_.width()).arg(natural_.height());
}

} // namespace vello
