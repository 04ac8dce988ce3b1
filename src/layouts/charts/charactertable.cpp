#include "layouts/charts/charactertable.h"

#include "output/helpers.h"
#include "output/pagedevice.h"

#include <QColor>
#include <QStringDecoder>

namespace vello {
namespace {

constexpr int kFirstCode = 32, kLastCode = 255;

// Cells of 750 x 900 twips, 14 to a row; a row ends once X passes 10900.
constexpr int kLeft = 630, kTop = 1020;
constexpr int kColumnStep = 750, kRowStep = 900, kRowEnd = 10900;
// The outline around a cell's number position, and where its character goes.
constexpr int kFrameTop = -75, kFrameWidth = 540, kFrameBottom = 600;
constexpr int kCharDx = 150, kCharDy = 270;

const QColor kNumberColor(90, 90, 90);
const QColor kCharColor(0, 200, 0);

// Code 173 is the soft hyphen, which a font draws only at a line break; the
// table shows the hyphen it stands for.
constexpr int kSoftHyphen = 173;

} // namespace

QString tableCharacter(int code)
{
    return code == kSoftHyphen ? QStringLiteral("-") : windows1252Character(code);
}

QString windows1252Character(int code)
{
    const char byte = char(code & 0xFF);
    QStringDecoder decoder("windows-1252");
    if (decoder.isValid())
        return decoder.decode(QByteArrayView(&byte, 1));
    // Without the converter the upper half reads as Latin-1.
    return QString(QChar(code & 0xFF));
}

void printCharacterTable(PageDevice &dev)
{
    int x = kLeft, y = kTop;
    for (int n = kFirstCode; n <= kLastCode; ++n) {
        TekenKader(dev, x, y + kFrameTop, x + kFrameWidth, y + kFrameBottom);

        dev.setFont(QStringLiteral("Arial"), 12, true);
        dev.setForeColor(kNumberColor);
        dev.setCurrent(x, y);
        dev.print(n);

        dev.setForeColor(kCharColor);
        dev.setCurrent(x + kCharDx, y + kCharDy);
        dev.print(tableCharacter(n));

        x += kColumnStep;
        if (x > kRowEnd) {
            x = kLeft;
            y += kRowStep;
        }
    }
}

} // namespace vello
