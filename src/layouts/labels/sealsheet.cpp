#include "layouts/labels/sealsheet.h"

#include "output/pagedevice.h"
#include "output/sheetcanvas.h"

#include <QLocale>

namespace vello {
namespace {

// On the sheet (twips): nine seals of 3810 x 2340 in three columns and three
// rows; the third row is 2660 below the second, not 2630.
const int kColumns[] = { 990, 5140, 9290 };
const int kRows[] = { 950, 3580, 6240 };
const int kSealWidth = 3810, kSealHeight = 2340;
const QPoint kTitleOffset(160, 100);
const QPoint kValueOffset(160, 1940);
const QPoint kDateStamp(1400, 8970);
const QColor kDateColor(120, 120, 120);

// On the page: two sheets of 8760 x 5760, the second 7080 below the first.
const QPoint kSheets[] = { { 1440, 1920 }, { 1440, 9000 } };
const int kSheetWidth = 8760, kSheetHeight = 5760;

QColor grey(int level)
{
    const int g = std::clamp(level, 0, 255);
    return QColor(g, g, g);
}

} // namespace

const Picture &sealSheetBackground()
{
    static const Picture picture = Picture::fromResource(QStringLiteral(":/artwork/zegelvel.png"));
    return picture;
}

QString sealDateStamp(const QDateTime &now)
{
    // The locale's time with seconds, without a time zone.
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    const QDate date = now.date();
    return locale.toString(now.time(), format.trimmed()) + QStringLiteral(" / ")
        + QString::number(date.day()) + QLatin1Char('-') + QString::number(date.month())
        + QLatin1Char('-') + QString::number(date.year());
}

void composeSealSheet(SheetCanvas &canvas, const SealSettings &settings, const Picture &photo,
    const Picture &background, const QDateTime &now)
{
    // Without its background the sheet keeps its size, so the seals stay in place.
    if (background.isNull()) {
        QImage blank(QSize(950, 633) * kSealSheetScale, QImage::Format_RGB32);
        blank.fill(Qt::white);
        canvas.setPicture(Picture(blank, QSize(950, 633)));
    } else {
        canvas.setPicture(background);
    }
    canvas.setFont(QStringLiteral("Arial"), 14.25, true);
    for (const int y : kRows) {
        for (const int x : kColumns) {
            canvas.paintPicture(photo, x, y, kSealWidth, kSealHeight, 0, 0, photo.widthTwips(),
                photo.heightTwips());
            canvas.setForeColor(grey(settings.titelGrijs));
            canvas.setCurrent(x + kTitleOffset.x(), y + kTitleOffset.y());
            canvas.print(settings.titel);
            canvas.setForeColor(grey(settings.waardeGrijs));
            canvas.setCurrent(x + kValueOffset.x(), y + kValueOffset.y());
            canvas.print(settings.waarde);
            canvas.box(x, y, x + kSealWidth, y + kSealHeight, QColor(0, 0, 0));
        }
    }
    canvas.setCurrent(kDateStamp.x(), kDateStamp.y());
    canvas.setForeColor(kDateColor);
    canvas.print(sealDateStamp(now));
}

void Sluitzegelvel(PageDevice &dev, const SealSettings &settings, const Picture &photo,
    const Picture &background, const QDateTime &now)
{
    SheetCanvas canvas(kSealSheetScale);
    composeSealSheet(canvas, settings, photo, background, now);
    const Picture sheet = canvas.toPicture(QStringLiteral("Sluitzegelvel"));
    for (const QPoint &at : kSheets)
        dev.paintWholePicture(sheet, at.x(), at.y(), kSheetWidth, kSheetHeight);
}

} // namespace vello
