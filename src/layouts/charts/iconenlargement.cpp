#include "layouts/charts/iconenlargement.h"

#include "layouts/charts/charactertable.h"
#include "output/helpers.h"
#include "output/pagedevice.h"
#include "output/prompts.h"
#include "pictures/picture.h"

#include <QColor>

namespace vello {
namespace {

constexpr int kIconPixels = 32;

// The frame, and the grid of 240-twip cells inside it.
constexpr int kFrameLeft = 1890, kFrameTop = 4290, kFrameRight = 9690, kFrameBottom = 12135;
constexpr int kCellsLeft = 1950, kCellsTop = 4350, kCellStep = 240;

// Each cell holds four marks, 120 twips apart.
struct Offset {
    int dx, dy;
};
constexpr Offset kMarks[] = {{0, 0}, {120, 0}, {0, 120}, {120, 120}};

// The mark is code 219 of the single-byte code page, in whatever font the
// page device has: the layout sets neither name nor size.
constexpr int kMarkCode = 219;

} // namespace

bool isIconSize(const Picture &picture)
{
    return picture.naturalSize() == QSize(kIconPixels, kIconPixels) && !picture.isNull();
}

bool iconSizeAccepted(const Picture &picture)
{
    if (isIconSize(picture))
        return true;
    prompts().message(QStringLiteral(" Vellomat"),
                      QStringLiteral("Alleen icons van 32 x 32 pixels"), PromptIcon::Error);
    return false;
}

void IconVergroting(PageDevice &dev, const Picture &icon)
{
    if (!isIconSize(icon))
        return;

    TekenKader(dev, kFrameLeft, kFrameTop, kFrameRight, kFrameBottom);
    const QString mark = windows1252Character(kMarkCode);
    const QImage &pixels = icon.image();
    for (int j = 0; j < kIconPixels; ++j) {
        const int py = kCellsTop + kCellStep * j;
        for (int i = 0; i < kIconPixels; ++i) {
            const int px = kCellsLeft + kCellStep * i;
            // Kept pixels may differ from the natural size; address by proportion.
            const QRgb rgb = pixels.pixel(i * pixels.width() / kIconPixels,
                                          j * pixels.height() / kIconPixels);
            dev.setForeColor(QColor(qRed(rgb), qGreen(rgb), qBlue(rgb)));
            for (const Offset &m : kMarks) {
                dev.setCurrent(px + m.dx, py + m.dy);
                dev.print(mark);
            }
        }
    }
}

void previewIconVergroting(PageDevice &dev)
{
    IconVergroting(dev, Picture::fromResource(QStringLiteral(":/artwork/icon.png")));
}

} // namespace vello
