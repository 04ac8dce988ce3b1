// Draws the stored artwork into artwork/. Run from the source root after a
// layout changes:  build/tools/vellomat-artwork artwork
#include "cards.h"
#include "clefs.h"
#include "disclabels.h"
#include "logo.h"
#include "printcanvas.h"
#include "layouts/charts/staves.h"
#include "resistor.h"
#include "scoreform.h"
#include "sealsheet.h"
#include "testplaatje.h"
#include "shell/catalogue.h"
#include "shell/previews.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

int unwritten = 0; // files that could not be written; the exit code reports them

// QImage::save picks PNG from the ".png" name. A failure is reported and counted, but the
// remaining files are still written.
void save(const QImage &image, const QString &dir, const QString &name)
{
    const QString path = QDir(dir).filePath(name);
    if (image.save(path))
        return;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    ++unwritten;
}

QImage canvas(int w, int h, const QColor &fill = Qt::white)
{
    // ARGB32 keeps the alpha of a transparent fill, which the buttons and the icon need.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

QImage drawButton(const QString &caption, const QColor &top, const QColor &bottom, int w, int h)
{
    // Only the rounded shape is painted; the corners stay transparent.
    QImage image = canvas(w, h, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, h);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.setBrush(gradient);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    // The rectangle is inset by 1 pixel so the 1.5 pen stays inside the image.
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 6, 6);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    // The text scales with the button height: for h = 30 this gives 13 pixels.
    font.setPixelSize(h / 2 - 2);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, caption);
    return image;
}

QImage drawOpenButton()
{
    QImage image = canvas(30, 30, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A folder: back panel with tab, front flap opened.
    p.setPen(QPen(QColor(120, 80, 0), 1));
    p.setBrush(QColor(230, 180, 60));
    QPainterPath back;
    // The back panel's top edge steps up from y 11 to y 8 between x 13 and 3, which forms the tab.
    back.moveTo(3, 8); back.lineTo(11, 8); back.lineTo(13, 11); back.lineTo(26, 11);
    back.lineTo(26, 25); back.lineTo(3, 25); back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(250, 210, 90));
    QPainterPath front;
    // The front flap's top is shifted right of its bottom, so it looks tilted open.
    front.moveTo(6, 14); front.lineTo(29, 14); front.lineTo(26, 25); front.lineTo(3, 25);
    front.closeSubpath();
    p.drawPath(front);
    return image;
}

QImage drawGreyButton()
{
    QImage image = canvas(30, 30, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A colour square turning into a grey one.
    for (int i = 0; i < 5; ++i) {
        // There are five strips, each 3 pixels wide, with hues 0, 60, up to 240. Together they
        // fill the 15-pixel outline drawn below.
        p.fillRect(3 + i * 3, 4, 3, 10, QColor::fromHsv(i * 60, 220, 240));
        // The greys run 40, 85, 130, 175, 220, from dark to light.
        const int g = 40 + i * 45;
        p.fillRect(12 + i * 3, 16, 3, 10, QColor(g, g, g));
    }
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::NoBrush);
    p.drawRect(3, 4, 15, 10);
    p.drawRect(12, 16, 15, 10);
    return image;
}

QImage drawIcon()
{
    QImage image = canvas(32, 32, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A printer with a sheet coming out.
    p.setPen(QPen(QColor(30, 30, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(9, 2, 14, 12);
    p.setBrush(QColor(70, 90, 150));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(8, 20, 16, 10);
    p.setPen(QColor(200, 40, 40));
    p.drawLine(11, 24, 21, 24);
    p.drawLine(11, 27, 18, 27);
    return image;
}

// What the page miniature shows before an option is chosen.
QImage drawStartPreview()
{
    QImage image = canvas(vello::kPreviewSize.width(), vello::kPreviewSize.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(128, 128, 128));
    // Shrinking by one pixel keeps the outline's right and bottom edges inside the image.
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(19);
    p.setFont(font);
    p.setPen(QColor(0, 0, 64));
    p.drawText(QRect(0, 14, image.width(), 26), Qt::AlignCenter, QStringLiteral("Vellomat"));
    // The 32 x 32 icon is drawn stretched into a 64 x 64 area.
    p.drawImage(QRect(32, 48, 64, 64), drawIcon());
    font.setBold(false);
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(QColor(64, 64, 64));
    const char *steps[] = {"1. Kies een optie", "2. Laad een foto", "3. Setup Printer", "4. Druk op OK"};
    // The four steps take 13 pixels each, from y 122 to 174.
    int y = 122;
    for (const char *step : steps) {
        p.drawText(QRect(14, y, image.width() - 20, 13), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(step));
        y += 13;
    }
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The output directory is the first argument, or "artwork" if none is given. mkpath creates
    // any missing parents; its result is not checked, so a failure only shows up as errors from
    // save.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("artwork");
    QDir().mkpath(dir);

    save(drawButton(QStringLiteral("OK"), QColor(90, 170, 90), QColor(20, 100, 20), 40, 30), dir,
         QStringLiteral("button_ok.png"));
    save(drawButton(QStringLiteral("Exit"), QColor(210, 90, 90), QColor(130, 20, 20), 40, 30), dir,
         QStringLiteral("button_exit.png"));
    save(drawOpenButton(), dir, QStringLiteral("button_open.png"));
    save(drawGreyButton(), dir, QStringLiteral("button_grey.png"));
    save(drawIcon(), dir, QStringLiteral("icon.png"));
    save(drawE12Resistor(), dir, QStringLiteral("e12.png"));
    save(drawKerstblauw(), dir, QStringLiteral("kerstblauw.png"));
    save(drawKerstrood(), dir, QStringLiteral("kerstrood.png"));
    save(drawBackSide(), dir, QStringLiteral("backside.png"));
    // The clefs print on the staff rectangles they are drawn for.
    const auto clefPlace = [](const vello::ClefPlacement &at) { return QSizeF(at.width, at.height); };
    // The placement's width and height go to printPixels as twips. The clef is drawn at that
    // larger size, and its natural size is then stamped into the PNG.
    save(withNaturalSize(drawTrebleClef(printPixels(kTrebleClefSize, clefPlace(vello::kTreblePlacement))),
                         kTrebleClefSize),
         dir, QStringLiteral("clef_g.png"));
    save(withNaturalSize(drawBassClef(printPixels(kBassClefSize, clefPlace(vello::kBassPlacement))),
                         kBassClefSize),
         dir, QStringLiteral("clef_f.png"));
    save(drawScoreForm(), dir, QStringLiteral("scoreform.png"));
    save(drawLogo(), dir, QStringLiteral("logo.png"));
    save(drawTestPicture(), dir, QStringLiteral("testplaatje.png"));
    save(drawSealSheet(), dir, QStringLiteral("zegelvel.png"));
    // The label number is padded to two digits: 3 becomes cdlabel_03.png and 10 becomes
    // cdlabel_10.png.
    for (int n = 1; n <= 10; ++n)
        save(drawDiscLabel(n), dir, QStringLiteral("cdlabel_%1.png").arg(n, 2, 10, QLatin1Char('0')));

    // Previews from the real layouts; an outline where an option has none yet.
    for (int option = 0; option <= vello::kLastOption; ++option) {
        // Option 0 gets the hand-drawn start page; every other option is rendered from its layout,
        // and a null result falls back to the placeholder.
        QImage preview = option == 0 ? drawStartPreview() : vello::renderPreview(option);
        if (preview.isNull())
            preview = vello::placeholderPreview(option);
        // The names are zero-padded the same way, preview_00.png and up.
        save(preview, dir, QStringLiteral("preview_%1.png").arg(option, 2, 10, QLatin1Char('0')));
    }
    // The exit code is 1 if even one file failed.
    return unwritten == 0 ? 0 : 1;
}
