#include "layouts/labels/passport.h"

#include "output/pagedevice.h"

namespace vello {
namespace {

struct Rect {
    int x, y, w, h;
};

// A passport copy and its pitch; 100 twips stay free between neighbours.
constexpr int kPassWidth = 1900;
constexpr int kPassHeight = 2600;
constexpr qint32 kPitchX = 2000;
constexpr qint32 kPitchY = 2700;
constexpr qint32 kStartX = 150;
constexpr qint32 kStartY = 270;

// Option 24: 30 copies, row by row, a new row once past this x.
constexpr int kSheetCopies = 30;
constexpr qint32 kRowEndX = 15000;

// Option 25: a top row of 8, then the fixed block below it.
constexpr int kTopRowCopies = 8;
const Rect kBlock[] = {
    {150, 2970, 5900, 8000},
    {6150, 2970, 5900, 8000},
    {12150, 2970, kPassWidth, kPassHeight},
    {14150, 2970, kPassWidth, kPassHeight},
    {12150, 5670, kPassWidth, kPassHeight},
    {14150, 5670, kPassWidth, kPassHeight},
};

// The logo fills the corner left free at the bottom right.
constexpr int kLogoWidth = 3900;
constexpr int kLogoHeight = 2600;
constexpr int kLogoSourceWidth = 4020;
constexpr int kLogoSourceHeight = 2655;
constexpr int kLogoY = 8370;
constexpr int kLogoX24 = 12270;
constexpr int kLogoX25 = 12150;

void placeLogo(PageDevice &dev, int x)
{
    dev.paintPicture(passportLogo(), x, kLogoY, kLogoWidth, kLogoHeight, 0, 0, kLogoSourceWidth,
                     kLogoSourceHeight);
}

} // namespace

Picture passportLogo()
{
    static const Picture logo = Picture::fromResource(QStringLiteral(":/artwork/logo.png"));
    return logo;
}

void printPassportPhotos(PageDevice &dev, int option, const Picture &picture, qint32 &PosX,
                         qint32 &PosY)
{
    dev.setOrientation(2);
    PosX = kStartX;
    PosY = kStartY;
    if (option == 24) {
        for (int i = 0; i < kSheetCopies; ++i) {
            dev.placePicture(picture, PosX, PosY, kPassWidth, kPassHeight);
            PosX += kPitchX;
            if (PosX > kRowEndX) {
                PosX = kStartX;
                PosY += kPitchY;
            }
        }
        placeLogo(dev, kLogoX24);
        return;
    }
    for (int i = 0; i < kTopRowCopies; ++i) {
        dev.placePicture(picture, PosX, PosY, kPassWidth, kPassHeight);
        PosX += kPitchX;
    }
    for (const Rect &r : kBlock)
        dev.placePicture(picture, r.x, r.y, r.w, r.h);
    placeLogo(dev, kLogoX25);
}

} // namespace vello
