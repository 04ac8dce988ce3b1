#include "layouts/labels/labelsheets.h"

#include "output/pagedevice.h"
#include "pictures/picture.h"

#include <QColor>

namespace vello {
namespace {

// A sheet walked row by row: start at (x0, y0); after each cell step dx to the
// right; past xmax return to column xr one row dy lower.
struct GridWalk {
    int count, x0, y0, dx, xmax, xr, dy;
};

struct PictureSheet {
    int option;
    int width, height;  // of the picture in each cell
    GridWalk grid;
};

const PictureSheet kPictureSheets[] = {
    {8, 5400, 1910, {14, 240, 840, 5760, 7000, 240, 2160}},
    {9, 3330, 1910, {21, 390, 840, 3750, 8000, 390, 2175}},
    {12, 1920, 1005, {65, 300, 570, 2295, 10000, 300, 1185}},
};

// The first row of the address sheet starts 30 further left than the rest.
const GridWalk kAddressGrid{21, 510, 840, 3750, 9000, 540, 2160};
const GridWalk kPriceGrid{65, 420, 900, 2295, 10000, 420, 1185};

// Option 11: the label's column and row on the 21-label sheet.
const int kOneLabelX[] = {510, 4260, 8010};
const int kOneLabelY[] = {840, 3000, 5160, 7320, 9480, 11640, 13800};

const int kAddressLinePitch = 345;

template <typename DrawCell>
void walk(const GridWalk &grid, qint32 &PosX, qint32 &PosY, int first, DrawCell drawCell)
{
    PosX = grid.x0;
    PosY = grid.y0;
    for (int i = 0; i < grid.count; ++i) {
        if (i + 1 >= first)
            drawCell(PosX, PosY);
        PosX += grid.dx;
        if (PosX > grid.xmax) {
            PosX = grid.xr;
            PosY += grid.dy;
        }
    }
}

void setLabelFont(PageDevice &dev, double points)
{
    dev.setFontName(QStringLiteral("Arial"));
    dev.setFontBold(true);
    dev.setFontSize(points);
    dev.setForeColor(QColor(0, 0, 0));
}

// Empty lines print as empty text, so the others keep their places.
void printAddressBlock(PageDevice &dev, const std::array<QString, 5> &adresRegels, int x, int y)
{
    for (int k = 0; k < 5; ++k) {
        dev.setCurrentX(x);
        dev.setCurrentY(y + kAddressLinePitch * k);
        dev.print(adresRegels[size_t(k)]);
    }
}

} // namespace

void printPictureLabels(PageDevice &dev, int option, const Picture &picture, qint32 &PosX,
                        qint32 &PosY, int first)
{
    for (const PictureSheet &sheet : kPictureSheets) {
        if (sheet.option != option)
            continue;
        walk(sheet.grid, PosX, PosY, first, [&](int x, int y) {
            dev.placePicture(picture, x, y, sheet.width, sheet.height);
        });
    }
}

void printAddressLabels(PageDevice &dev, const std::array<QString, 5> &adresRegels, qint32 &PosX,
                        qint32 &PosY, int first)
{
    setLabelFont(dev, 11);
    walk(kAddressGrid, PosX, PosY, first,
         [&](int x, int y) { printAddressBlock(dev, adresRegels, x, y); });
}

void printAddressList(PageDevice &dev, const std::vector<std::array<QString, 5>> &addresses,
                      qint32 &PosX, qint32 &PosY, int first)
{
    setLabelFont(dev, 11);
    size_t next = 0;
    for (bool firstSheet = true; firstSheet || next < addresses.size(); firstSheet = false) {
        if (!firstSheet)
            dev.newPage();
        // The whole grid is walked, so the cursor ends where a full sheet leaves it.
        walk(kAddressGrid, PosX, PosY, firstSheet ? first : 1, [&](int x, int y) {
            if (next < addresses.size())
                printAddressBlock(dev, addresses[next++], x, y);
        });
    }
}

void printOneAddressLabel(PageDevice &dev, const std::array<QString, 5> &adresRegels, int label,
                          qint32 &PosX, qint32 &PosY)
{
    setLabelFont(dev, 11);
    if (label < 1 || label > 21)
        return;
    PosX = kOneLabelX[(label - 1) % 3];
    PosY = kOneLabelY[(label - 1) / 3];
    printAddressBlock(dev, adresRegels, PosX, PosY);
}

void printPriceLabels(PageDevice &dev, const QString &prijsTekst, qint32 &PosX, qint32 &PosY,
                      int first)
{
    setLabelFont(dev, 18);
    walk(kPriceGrid, PosX, PosY, first, [&](int x, int y) {
        dev.setCurrentX(x);
        dev.setCurrentY(y);
        dev.print(prijsTekst);
    });
}

std::optional<int> labelNumber(const QString &etiketTekst)
{
    // Compared as text: " 3" or "03" is no label number.
    for (int n = 1; n <= 21; ++n)
        if (etiketTekst == QString::number(n))
            return n;
    return std::nullopt;
}

} // namespace vello
