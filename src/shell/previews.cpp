/*
 * Supplies the small page pictures for the options. storedPreview takes a stored PNG when the
 * resource exists, and otherwise draws an outline with the option number through
 * placeholderPreview. renderPreview instead lays the option out with the test picture and draws it
 * through drawMiniature. storedPixmap tries startPixels before it reads any file.
 */
#include "shell/previews.h"

#include "output/pagedevice.h"
#include "jobs/printjob.h"
#include "jobs/miniature.h"
#include "pictures/testpicture.h"
#include "jobs/mainstate.h"
#include "shell/startpixels.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

namespace vello {

QPixmap storedPixmap(const QString &path)
{
    // A non-null image from startPixels wins, and no file is read; a null one falls through to
    // reading the path.
    if (const QImage compiledIn = startPixels(path); !compiledIn.isNull())
        return QPixmap::fromImage(compiledIn);
    // Read as PNG outright: left to guess, the reader first offers the file
    // to every image format plugin, loading them all (and their libraries)
    // into a program that is only starting.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QPixmap storedPreview(int option)
{
    // The option is padded to two digits: option 3 gives ":/artwork/preview_03.png".
    const QString path = QStringLiteral(":/artwork/preview_%1.png").arg(option, 2, 10, QLatin1Char('0'));
    if (QFile::exists(path))
        return storedPixmap(path);
    return QPixmap::fromImage(placeholderPreview(option));
}

QImage placeholderPreview(int option)
{
    QImage image(kPreviewSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QColor(128, 128, 128));
    // Shrinking the rectangle by one pixel keeps the right and bottom lines of a one-pixel outline
    // inside the image.
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(28);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(160, 160, 160));
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(option));
    return image;
}

QImage renderPreview(int option)
{
    PageDevice unused;
    MainState state;
    // Both picture slots get the test picture and fotoGeladen is set, so the layout draws as it
    // would with a loaded photo.
    state.optie = option;
    state.picture1 = testPicture();
    state.picture6 = testPicture();
    state.fotoGeladen = true;
    JobInputs inputs{unused, state};
    // Fixed sample texts, so a preview comes out the same on every call.
    inputs.maandTekst = QStringLiteral("Januari");
    inputs.jaarTekst = QStringLiteral("2002");
    inputs.etiketTekst = QStringLiteral("1");
    return drawMiniature(inputs);
}

} // namespace vello
