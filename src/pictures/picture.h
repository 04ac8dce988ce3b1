#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace vello {

// A picture as the layouts see it: a natural size in pixels (what the file
// says; one pixel is 15 twips) and the pixels kept for drawing. A very large
// photo may keep fewer pixels than its natural size; every size shown to the
// user or used in a source rectangle stays natural.
class Picture {
public:
    static constexpr int kTwipsPerPixel = 15;

    Picture() = default;
    // Transparent pixels are flattened onto white.
    explicit Picture(const QImage &pixels, QSize naturalSize = {}, bool icon = false,
                     QString name = {});

    // Loads stored artwork from the compiled-in resources.
    static Picture fromResource(const QString &path);

    bool isNull() const { return pixels_.isNull(); }
    QSize naturalSize() const { return natural_; }
    int widthTwips() const { return natural_.width() * kTwipsPerPixel; }
    int heightTwips() const { return natural_.height() * kTwipsPerPixel; }
    const QImage &image() const { return pixels_; }
    bool isIcon() const { return icon_; }
    const QString &name() const { return name_; }

    // Replaces the pixels in place (grey conversion); the natural size stays.
    void setImage(const QImage &pixels);

    // "w x h pixels", the size text of the picture slots.
    QString sizeText() const;

private:
    QImage pixels_;
    QSize natural_;
    bool icon_ = false;
    QString name_;
};

// Flattens any alpha onto white and returns a 32-bit opaque image.
QImage flattenOnWhite(const QImage &image);

} // namespace vello
