// Prints real jobs through the OK-button job frame onto the system's default
// printer, which run-cups-test.sh provides as a private CUPS queue, and checks
// the PDF the spooler delivered to the queue's backend.
#include "output/cupssubmit.h"
#include "designers/adresform.h"
#include "designers/designerwindows.h"
#include "output/drawingsurface.h"
#include "output/pagedevice.h"
#include "jobs/calibrationjob.h"
#include "jobs/printjob.h"
#include "output/printersettings.h"
#include "layouts/labels/contactsheetpage.h"
#include "pictures/contactsheets.h"
#include "pictures/pictureloader.h"
#include "pictures/testpicture.h"
#include "support/fixtures.h"
#include "support/picturefiles.h"
#include "poppler.h"
#include "widgets/imagebutton.h"
#include "jobs/mainstate.h"
#include "shell/mainwindow.h"
#include "support/scriptedprompts.h"

#include <QFileDialog>
#include <QProcess>
#include <QScrollBar>

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMarginsF>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTransform>
#include <QtTest>

#include <algorithm>
#include <memory>

#include <signal.h>
#include <sys/types.h>

using namespace vello;
using namespace vello::test;

namespace {

// 144 dpi makes one pixel 10 twips, so every table position is a whole pixel.
constexpr int kRenderDpi = 144;
constexpr int kWaitForJobMs = 60000;
constexpr double kPointTolerance = 1.0;
const QSizeF kA4Points(595, 842);

int twipsToPx(double twips)
{
    return qRound(twips * kRenderDpi / 1440.0);
}

double twipsToPoints(double twips)
{
    return twips / 20.0;
}

enum class Paper { Portrait, Landscape };
// The queues of run-cups-test.sh: vellotest (the default) turns landscape
// pages a quarter counterclockwise onto the sheet, vellominus clockwise.
enum class Queue { Plus90, Minus90 };

// The document the spooler handed to the queue's backend for one job.
struct Delivered {
    QString pdf;
    std::vector<PdfPage> pages;
    Paper paper = Paper::Portrait;
    Queue queue = Queue::Plus90;
    // The printer's printable area on the page as the user views it, from
    // its PPD: where the page device's twip (0, 0) must land.
    QMarginsF printableMarginsTwips;

    // A page rendered as the user views it. A landscape page may arrive on a
    // portrait sheet, its content turned a quarter counterclockwise (the
    // queue's landscape orientation); the view turns it back.
    QImage view(int page, Colours colours, QString *error) const
    {
        const QImage image = renderPage(pdf, page, kRenderDpi, colours, error);
        if (paper == Paper::Landscape && image.height() > image.width())
            return image.transformed(QTransform().rotate(queue == Queue::Plus90 ? 90 : -90));
        return image;
    }
};

// One job to print: the option, what the user supplies before pressing OK,
// and what must come out of the printer.
struct PrintCase {
    const char *name;
    int option;
    void (*prepare)(MainState &, ScriptedPrompts &); // nullptr: nothing to supply
    int pages;
    Paper paper;
    void (*check)(const Delivered &);
    const char *jaarTekst = nullptr; // JaarCombo's text, where the option reads it
    Queue queue = Queue::Plus90;
};

QString diagnosis(const char *format, auto... values)
{
    QString text = QString::fromUtf8(format);
    ((text = text.arg(values)), ...);
    return text;
}

// ---- reading rendered pages ---------------------------------------------------

// A horizontal stroke of ink on a rendered page: consecutive inked rows.
struct InkBand {
    int top = 0;
    int bottom = 0; // inclusive
    int left = 0;
    int right = 0; // inclusive
    int darkest = 255;
    bool gapless = true; // every row is inked from left to right without a break
};

constexpr int kInkThreshold = 192;

std::vector<InkBand> inkBands(const QImage &grey)
{
    std::vector<InkBand> bands;
    bool inBand = false;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *row = grey.constScanLine(y);
        int left = -1, right = -1, count = 0, darkest = 255;
        for (int x = 0; x < grey.width(); ++x) {
            if (row[x] < kInkThreshold) {
                if (left < 0)
                    left = x;
                right = x;
                ++count;
                darkest = std::min<int>(darkest, row[x]);
            }
        }
        if (left < 0) {
            inBand = false;
            continue;
        }
        const bool gapless = count == right - left + 1;
        if (!inBand) {
            bands.push_back({ y, y, left, right, darkest, gapless });
            inBand = true;
        } else {
            InkBand &band = bands.back();
            band.bottom = y;
            band.left = std::min(band.left, left);
            band.right = std::max(band.right, right);
            band.darkest = std::min(band.darkest, darkest);
            band.gapless = band.gapless && gapless;
        }
    }
    return bands;
}

// The smallest rectangle holding every pixel that is not paper white.
QRect inkedArea(const QImage &rgb)
{
    QRect area;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (qRed(row[x]) < 230 || qGreen(row[x]) < 230 || qBlue(row[x]) < 230)
                area |= QRect(x, y, 1, 1);
    }
    return area;
}

// ---- reading text -------------------------------------------------------------

// A printed line of text: words on one baseline without a wide gap between
// them, so that columns side by side stay apart.
struct TextLine {
    QString text;
    QRectF box; // points
};

std::vector<TextLine> textLines(std::vector<PdfWord> words)
{
    constexpr double kSameLine = 0.5; // points between the tops of one line's words
    constexpr double kWordGap = 10; // points; a wider gap starts another column
    std::sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
        if (qAbs(a.box.top() - b.box.top()) > kSameLine)
            return a.box.top() < b.box.top();
        return a.box.left() < b.box.left();
    });
    std::vector<TextLine> lines;
    for (const PdfWord &word : words) {
        if (!lines.empty()) {
            TextLine &last = lines.back();
            if (qAbs(last.box.top() - word.box.top()) <= kSameLine
                && word.box.left() - last.box.right() <= kWordGap) {
                last.text += QLatin1Char(' ') + word.text;
                last.box |= word.box;
                continue;
            }
        }
        lines.push_back({ word.text, word.box });
    }
    return lines;
}

std::vector<TextLine> pageLines(const QString &pdf, int page, QString *error)
{
    return textLines(pdfWords(pdf, page, error));
}

// ---- checks, one per option ---------------------------------------------------

// Option 32: 26 ruled lines from X = 510 to 11100, the first at Y = 900, then
// every 600 twips, one pixel thin, in RGB(64, 64, 64).
void checkRuledPaperWide(const Delivered &job)
{
    QString error;
    const QImage page = job.view(1, Colours::Grey, &error);
    QVERIFY2(!page.isNull(), qPrintable(error));
    const std::vector<InkBand> lines = inkBands(page);
    QCOMPARE(int(lines.size()), 26);

    // The first line shows where the printer put twip (0, 0): it must be the
    // top-left corner of the printable area.
    const InkBand &first = lines.front();
    const QMarginsF &margins = job.printableMarginsTwips;
    QVERIFY2(qAbs(first.top - twipsToPx(margins.top() + 900)) <= 1,
        qPrintable(diagnosis(
            "first line at row %1, expected %2", first.top, twipsToPx(margins.top() + 900))));
    QVERIFY2(qAbs(first.left - twipsToPx(margins.left() + 510)) <= 1,
        qPrintable(diagnosis("first line starts at column %1, expected %2", first.left,
            twipsToPx(margins.left() + 510))));

    for (int k = 0; k < int(lines.size()); ++k) {
        const InkBand &line = lines[k];
        const QString where = diagnosis("line %1 (rows %2-%3, columns %4-%5)", k + 1, line.top,
            line.bottom, line.left, line.right);
        QVERIFY2(qAbs(line.top - (first.top + twipsToPx(600 * k))) <= 1,
            qPrintable(where + QStringLiteral(": not 600 twips below the one before")));
        QVERIFY2(line.bottom - line.top <= 1, qPrintable(where + QStringLiteral(": too thick")));
        QVERIFY2(line.gapless, qPrintable(where + QStringLiteral(": broken")));
        QVERIFY2(qAbs(line.left - first.left) <= 1,
            qPrintable(where + QStringLiteral(": starts elsewhere")));
        QVERIFY2(qAbs(line.right - line.left - twipsToPx(11100 - 510)) <= 1,
            qPrintable(where + QStringLiteral(": not 10590 twips long")));
        QVERIFY2(qAbs(line.darkest - 64) <= 16,
            qPrintable(where + QStringLiteral(": grey %1, expected 64").arg(line.darkest)));
    }
}

void loadTestPicture(MainState &state, ScriptedPrompts &)
{
    state.picture1 = testPicture();
    state.fotoGeladen = true;
}

// Option 19: the test picture fills (480, 480), 15480 x 10480 twips of a
// landscape page, upright: its numbered corners where they belong.
void checkFullPageLandscape(const Delivered &job)
{
    QString error;
    const QImage page = job.view(1, Colours::Rgb, &error);
    QVERIFY2(!page.isNull(), qPrintable(error));
    QVERIFY(page.width() > page.height());

    const QRect picture = inkedArea(page);
    const QMarginsF &margins = job.printableMarginsTwips;
    const QRect expected(twipsToPx(margins.left() + 480), twipsToPx(margins.top() + 480),
        twipsToPx(15480), twipsToPx(10480));
    const QString found = diagnosis("picture at (%1, %2), %3 x %4 px; expected (%5, %6), %7 x %8",
        picture.left(), picture.top(), picture.width(), picture.height(), expected.left(),
        expected.top(), expected.width(), expected.height());
    QVERIFY2(qAbs(picture.width() - expected.width()) <= 2
            && qAbs(picture.height() - expected.height()) <= 2,
        qPrintable(found));
    // Twip (0, 0) is the printable corner of the landscape page: the sheet's
    // margins turned with it (the vellotest sheet's margins differ per edge).
    QVERIFY2(
        qAbs(picture.left() - expected.left()) <= 1 && qAbs(picture.top() - expected.top()) <= 1,
        qPrintable(found));

    // The corner triangles of the test picture: 1 green, 2 orange, 3 purple, 4 teal.
    struct Corner {
        QPoint at;
        QColor colour;
        const char *name;
    };
    const int in = twipsToPx(15480.0 / 300 * 8); // 8 pixels into the 300-pixel picture
    const Corner corners[] = {
        { picture.topLeft() + QPoint(in, in), QColor(0, 150, 60), "1 (top left)" },
        { picture.topRight() + QPoint(-in, in), QColor(230, 140, 0), "2 (top right)" },
        { picture.bottomLeft() + QPoint(in, -in), QColor(130, 40, 170), "3 (bottom left)" },
        { picture.bottomRight() + QPoint(-in, -in), QColor(0, 140, 170), "4 (bottom right)" },
    };
    const auto distance = [](QRgb a, const QColor &b) {
        return qAbs(qRed(a) - b.red()) + qAbs(qGreen(a) - b.green()) + qAbs(qBlue(a) - b.blue());
    };
    for (const Corner &corner : corners) {
        const QRgb pixel = page.pixel(corner.at);
        const Corner *nearest = &corners[0];
        for (const Corner &other : corners)
            if (distance(pixel, other.colour) < distance(pixel, nearest->colour))
                nearest = &other;
        QVERIFY2(nearest == &corner,
            qPrintable(
                diagnosis("corner %1 shows the colour of corner %2", corner.name, nearest->name)));
    }
}

// Option 4: the folding insert, landscape. Its two frames span (1350, 2400)
// to (14970, 9210) twips and hold the picture: the inked area starts at the
// printable corner of the turned sheet plus (1350, 2400).
void checkInsertLandscape(const Delivered &job)
{
    QString error;
    const QImage page = job.view(1, Colours::Rgb, &error);
    QVERIFY2(!page.isNull(), qPrintable(error));
    QVERIFY(page.width() > page.height());
    const QRect inked = inkedArea(page);
    const QMarginsF &margins = job.printableMarginsTwips;
    const QRect expected(QPoint(twipsToPx(margins.left() + 1350), twipsToPx(margins.top() + 2400)),
        QPoint(twipsToPx(margins.left() + 14970), twipsToPx(margins.top() + 9210)));
    QVERIFY2(qAbs(inked.left() - expected.left()) <= 1 && qAbs(inked.top() - expected.top()) <= 1
            && qAbs(inked.right() - expected.right()) <= 1
            && qAbs(inked.bottom() - expected.bottom()) <= 1,
        qPrintable(diagnosis("insert at (%1, %2)-(%3, %4) px; expected (%5, %6)-(%7, %8)",
            inked.left(), inked.top(), inked.right(), inked.bottom(), expected.left(),
            expected.top(), expected.right(), expected.bottom())));
}

void acceptDefaultPrice(MainState &, ScriptedPrompts &prompts)
{
    prompts.queueInput(QStringLiteral("€ 0.80"));
}

// Option 13: "€ 0.80" on all 65 labels of the sheet, 5 across and 13 down,
// from (420, 900) every 2295 twips across and 1185 down.
void checkPriceLabels(const Delivered &job)
{
    QString error;
    std::vector<TextLine> lines = pageLines(job.pdf, 1, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(int(lines.size()), 65);
    const QMarginsF &margins = job.printableMarginsTwips;
    const double left = twipsToPoints(margins.left() + 420);
    // The top of the text's box, as poppler measures it, sits a fixed distance
    // from the top of the line that the page device placed.
    const double topOffset = lines.front().box.top() - twipsToPoints(margins.top() + 900);
    QVERIFY2(qAbs(topOffset) <= 1, qPrintable(diagnosis("first price %1 pt too low", topOffset)));
    for (int i = 0; i < int(lines.size()); ++i) {
        const TextLine &line = lines[i];
        const int row = i / 5, column = i % 5;
        const QString where = diagnosis(
            "label %1 (%2 at %3, %4 pt)", i + 1, line.text, line.box.left(), line.box.top());
        QVERIFY2(line.text == QStringLiteral("€ 0.80"), qPrintable(where));
        QVERIFY2(qAbs(line.box.left() - (left + twipsToPoints(2295 * column))) <= 0.5,
            qPrintable(where + QStringLiteral(": wrong column")));
        QVERIFY2(qAbs(line.box.top() - topOffset - twipsToPoints(margins.top() + 900 + 1185 * row))
                <= 0.5,
            qPrintable(where + QStringLiteral(": wrong row")));
    }
}

// The 108 lines of option 42, as a Dutch user reads them.
struct ResistorLine {
    QString text;
    QPointF twips; // where the page device placed the line
};

std::vector<ResistorLine> expectedResistorLines()
{
    struct Base {
        int tenths;
        const char *first;
        const char *second;
    };
    static const Base kE12[] = {
        { 10, "Bruin", "Zwart" },
        { 12, "Bruin", "Rood" },
        { 15, "Bruin", "Groen" },
        { 18, "Bruin", "Grijs" },
        { 22, "Rood", "Rood" },
        { 27, "Rood", "Violet" },
        { 33, "Oranje", "Oranje" },
        { 39, "Oranje", "Wit" },
        { 47, "Geel", "Violet" },
        { 56, "Groen", "Blauw" },
        { 68, "Blauw", "Grijs" },
        { 82, "Grijs", "Rood" },
    };
    static const char *const kThird[] = { "Goud", "Zwart", "bruin", "Rood", "Oranje", "Geel",
        "Groen", "Blauw", "Violet" };
    static const char *const kUnit[] = { "Ohm", "KOhm", "MOhm" };
    std::vector<ResistorLine> lines;
    for (int d = 0; d < 9; ++d) {
        const int column = d % 3, band = d / 3;
        for (int k = 0; k < 12; ++k) {
            const Base &base = kE12[k];
            QString value;
            if (column == 0)
                value = base.tenths % 10
                    ? QStringLiteral("%1,%2").arg(base.tenths / 10).arg(base.tenths % 10)
                    : QString::number(base.tenths / 10);
            else
                value = QString::number(base.tenths * (column == 1 ? 1 : 10));
            const QString text =
                QStringLiteral("%1 %2 = %3, %4, %5")
                    .arg(value, QLatin1String(kUnit[band]), QLatin1String(base.first),
                        QLatin1String(base.second), QLatin1String(kThird[d]));
            lines.push_back({ text, QPointF(750 + 3600 * column, 4800 + 3690 * band + 270 * k) });
        }
    }
    return lines;
}

// Option 42: the title and every one of the 108 value lines, where the table
// puts them.
void checkResistorChart(const Delivered &job)
{
    QString error;
    const std::vector<TextLine> lines = pageLines(job.pdf, 1, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QMarginsF &margins = job.printableMarginsTwips;
    const auto pagePoint = [&](QPointF twips) {
        return QPointF(
            twipsToPoints(margins.left() + twips.x()), twipsToPoints(margins.top() + twips.y()));
    };
    const auto find = [&](const QString &text) -> const TextLine * {
        const TextLine *found = nullptr;
        for (const TextLine &line : lines) {
            if (line.text != text)
                continue;
            if (found)
                return nullptr; // twice is as wrong as never
            found = &line;
        }
        return found;
    };

    const TextLine *title = find(QStringLiteral("Kleurcode E-12 weerstanden reeks"));
    QVERIFY2(title, "the title is missing or printed twice");
    QVERIFY2(qAbs(title->box.left() - pagePoint({ 3300, 300 }).x()) <= 0.5,
        qPrintable(diagnosis("title at %1 pt", title->box.left())));

    const std::vector<ResistorLine> expected = expectedResistorLines();
    QCOMPARE(int(lines.size()), 1 + int(expected.size()));
    const TextLine *first = find(expected.front().text);
    QVERIFY2(first, qPrintable(expected.front().text));
    const double topOffset = first->box.top() - pagePoint(expected.front().twips).y();
    QVERIFY2(qAbs(topOffset) <= 1, qPrintable(diagnosis("first line %1 pt too low", topOffset)));
    for (const ResistorLine &want : expected) {
        const TextLine *line = find(want.text);
        QVERIFY2(line, qPrintable(want.text + QStringLiteral(": missing or printed twice")));
        const QPointF at = pagePoint(want.twips);
        QVERIFY2(qAbs(line->box.left() - at.x()) <= 0.5
                && qAbs(line->box.top() - topOffset - at.y()) <= 0.5,
            qPrintable(diagnosis("%1 at (%2, %3) pt, expected (%4, %5)", want.text,
                line->box.left(), line->box.top() - topOffset, at.x(), at.y())));
    }
}

// Option 29: the seal dialog confirmed with its initial values.
void confirmSealDialog(MainState &state, ScriptedPrompts &prompts)
{
    loadTestPicture(state, prompts);
    prompts.queueDialog([](QDialog &dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("OkKnop")), Qt::LeftButton);
    });
}

// The smallest rectangle within a region holding every pixel that is not paper white.
QRect inkedAreaWithin(const QImage &rgb, const QRect &region)
{
    return inkedArea(rgb.copy(region)).translated(region.topLeft());
}

// Option 29: the composed sheet twice, at (1440, 1920) and (1440, 9000),
// 8760 x 5760 twips each; at 300 dpi the black outline of each of the nine
// seals lies where the sheet's geometry puts it.
void checkSealSheets(const Delivered &job)
{
    constexpr int kDpi = 300;
    const auto px = [](double twips) { return qRound(twips * kDpi / 1440.0); };
    QString error;
    const QImage page = renderPage(job.pdf, 1, kDpi, Colours::Rgb, &error);
    QVERIFY2(!page.isNull(), qPrintable(error));
    const QMarginsF &margins = job.printableMarginsTwips;

    const QPointF sheets[] = {{1440, 1920}, {1440, 9000}};
    const double scaleX = 8760.0 / 14250, scaleY = 5760.0 / 9495;
    for (const QPointF &at : sheets) {
        const QPointF origin(margins.left() + at.x(), margins.top() + at.y());
        const QRect expected(px(origin.x()), px(origin.y()), px(8760), px(5760));
        // The sheet and nothing else in a band around it.
        const QRect found = inkedAreaWithin(page, expected.adjusted(-60, -60, 60, 60));
        QVERIFY2(qAbs(found.left() - expected.left()) <= 2 && qAbs(found.top() - expected.top()) <= 2
                && qAbs(found.width() - expected.width()) <= 2
                && qAbs(found.height() - expected.height()) <= 2,
            qPrintable(diagnosis("sheet at (%1, %2) %3 x %4 px, expected (%5, %6) %7 x %8",
                found.left(), found.top(), found.width(), found.height(), expected.left(),
                expected.top(), expected.width(), expected.height())));

        // An outline edge is one sheet pixel (15 twips) from the pixel of its corner.
        const auto black = [&](double pageX, double pageY) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const QRgb c = page.pixel(px(pageX) + dx, px(pageY) + dy);
                    if (std::max({qRed(c), qGreen(c), qBlue(c)}) < 100)
                        return true;
                }
            return false;
        };
        for (const int y : {950, 3580, 6240}) {
            for (const int x : {990, 5140, 9290}) {
                const double left = origin.x() + (x / 15 * 15 + 7.5) * scaleX;
                const double right = origin.x() + ((x + 3810) / 15 * 15 + 7.5) * scaleX;
                const double top = origin.y() + (y / 15 * 15 + 7.5) * scaleY;
                const double bottom = origin.y() + ((y + 2340) / 15 * 15 + 7.5) * scaleY;
                for (double f : {0.1, 0.3, 0.5, 0.7, 0.9}) {
                    const double alongX = left + (right - left) * f;
                    const double alongY = top + (bottom - top) * f;
                    const QString seal = diagnosis("seal (%1, %2) of the sheet at y %3", x, y, at.y());
                    QVERIFY2(black(left, alongY), qPrintable(seal + QStringLiteral(": left edge")));
                    QVERIFY2(black(right, alongY), qPrintable(seal + QStringLiteral(": right edge")));
                    QVERIFY2(black(alongX, top), qPrintable(seal + QStringLiteral(": top edge")));
                    QVERIFY2(black(alongX, bottom), qPrintable(seal + QStringLiteral(": bottom edge")));
                }
            }
        }
    }
}

// Option 39: the editor set to its largest grid, printed once and closed.
void printLargestPuzzle(MainState &, ScriptedPrompts &prompts)
{
    prompts.queueDialog([](QDialog &dialog) {
        dialog.findChild<QScrollBar *>(QStringLiteral("HScroll"))->setValue(10);
        dialog.findChild<QScrollBar *>(QStringLiteral("Vscroll"))->setValue(14);
        QTest::mouseClick(dialog.findChild<ImageButton *>(QStringLiteral("OkKnop")), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<ImageButton *>(QStringLiteral("ExitKnop")), Qt::LeftButton);
    });
}

// Runs of consecutive positions whose count of ink reaches `least`.
std::vector<int> runStarts(const std::vector<int> &counts, int least)
{
    std::vector<int> starts;
    for (int i = 0; i < int(counts.size()); ++i)
        if (counts[size_t(i)] >= least && (i == 0 || counts[size_t(i - 1)] < least))
            starts.push_back(i);
    return starts;
}

// Option 39 at 19 x 23 cells: 24 horizontal and 20 vertical lines, 450 twips
// apart, from (600, 600) to (9150, 10950).
void checkLargestPuzzle(const Delivered &job)
{
    QString error;
    const QImage page = job.view(1, Colours::Grey, &error);
    QVERIFY2(!page.isNull(), qPrintable(error));
    const QMarginsF &m = job.printableMarginsTwips;
    std::vector<int> rows(size_t(page.height()), 0), columns(size_t(page.width()), 0);
    for (int y = 0; y < page.height(); ++y) {
        const uchar *line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
            if (line[x] < kInkThreshold) {
                ++rows[size_t(y)];
                ++columns[size_t(x)];
            }
    }
    // A grid line crosses the whole grid; the other direction's lines only dot it.
    const std::vector<int> horizontal = runStarts(rows, twipsToPx(8550) * 9 / 10);
    const std::vector<int> vertical = runStarts(columns, twipsToPx(10350) * 9 / 10);
    QCOMPARE(int(horizontal.size()), 24);
    QCOMPARE(int(vertical.size()), 20);
    for (int k = 0; k < 24; ++k)
        QVERIFY2(qAbs(horizontal[size_t(k)] - twipsToPx(m.top() + 600 + 450 * k)) <= 1,
            qPrintable(diagnosis("horizontal line %1 at row %2", k + 1, horizontal[size_t(k)])));
    for (int k = 0; k < 20; ++k)
        QVERIFY2(qAbs(vertical[size_t(k)] - twipsToPx(m.left() + 600 + 450 * k)) <= 1,
            qPrintable(diagnosis("vertical line %1 at column %2", k + 1, vertical[size_t(k)])));
    const QRect grid = inkedArea(page.convertToFormat(QImage::Format_RGB32));
    QVERIFY2(qAbs(grid.right() - twipsToPx(m.left() + 9150)) <= 1
            && qAbs(grid.bottom() - twipsToPx(m.top() + 10950)) <= 1,
        qPrintable(diagnosis("grid ends at (%1, %2)", grid.right(), grid.bottom())));
}

// The words of a page that are whole numbers.
std::vector<int> numbersOnPage(const QString &pdf, int page, QString *error)
{
    std::vector<int> numbers;
    for (const PdfWord &word : pdfWords(pdf, page, error)) {
        bool ok = false;
        const int n = word.text.toInt(&ok);
        if (ok)
            numbers.push_back(n);
    }
    return numbers;
}

// Option 44: one page per month, January to December, each with its own name
// and no other.
void checkMonthSheets(const Delivered &job)
{
    static const char *const kMonths[] = { "Januari", "Februari", "Maart", "April", "Mei",
        "Juni", "Juli", "Augustus", "September", "Oktober", "November", "December" };
    for (int page = 1; page <= 12; ++page) {
        QString error;
        const std::vector<PdfWord> words = pdfWords(job.pdf, page, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList names;
        for (const PdfWord &word : words)
            for (const char *month : kMonths)
                if (word.text == QLatin1String(month))
                    names << word.text;
        QVERIFY2(names == QStringList{ QLatin1String(kMonths[page - 1]) },
            qPrintable(diagnosis("page %1 names %2", page, names.join(QLatin1Char(',')))));
    }
}

// Option 45 for 2027: the year once, and every day of the year: 1 to 28 in
// all twelve months, 29 and 30 in eleven, 31 in seven.
void checkYearCalendar2027(const Delivered &job)
{
    QString error;
    std::vector<int> numbers = numbersOnPage(job.pdf, 1, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(int(std::count(numbers.begin(), numbers.end(), 2027)), 1);
    numbers.erase(std::remove(numbers.begin(), numbers.end(), 2027), numbers.end());
    QCOMPARE(int(numbers.size()), 365);
    for (int day = 1; day <= 31; ++day) {
        const int expected = day <= 28 ? 12 : day <= 30 ? 11 : 7;
        QVERIFY2(std::count(numbers.begin(), numbers.end(), day) == expected,
            qPrintable(diagnosis("day %1 printed %2 times, expected %3", day,
                int(std::count(numbers.begin(), numbers.end(), day)), expected)));
    }
}

// The jobs print in this order on one page device, as a user would print them
// one after the other (so a portrait job follows a landscape one). A further
// option is one more row: what the user supplies before OK, the pages and the
// paper, and a check that reads the delivered PDF (renderPage for drawing,
// pageLines or pdfWords for text).
// Option 10 with 30 addresses read from a CSV file in the address dialog.
void readThirtyAddresses(MainState &, ScriptedPrompts &prompts)
{
    QByteArray csv = "Naam;Adres;Postcode;Plaats\r\n";
    for (int i = 1; i <= 30; ++i)
        csv += QStringLiteral("Persoon%1;Straat %2;1234 AB;Ergens\r\n")
                   .arg(i, 2, 10, QLatin1Char('0'))
                   .arg(i)
                   .toUtf8();
    const QString path = QDir(makeTempDir(QStringLiteral("adressen"))).filePath(QStringLiteral("dertig.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size());
    file.close();
    prompts.queueDialog([path](QDialog &dialog) {
        QVERIFY(static_cast<AdresForm &>(dialog).readAddresses(path));
        QTest::mouseClick(dialog.findChild<ImageButton *>(QStringLiteral("OkKnop")), Qt::LeftButton);
    });
}

// The 30 names in file order: 21 on the first sheet, 9 on the second, each
// sheet read row by row, left to right.
void checkThirtyNames(const Delivered &job)
{
    QStringList expected[2];
    for (int i = 1; i <= 30; ++i)
        expected[i <= 21 ? 0 : 1] << QStringLiteral("Persoon%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int page = 1; page <= 2; ++page) {
        QString error;
        QStringList names;
        for (const TextLine &line : pageLines(job.pdf, page, &error))
            if (line.text.startsWith(QLatin1String("Persoon")))
                names << line.text;
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(names, expected[page - 1]);
    }
}

const PrintCase kCases[] = {
    { "optie 10: 30 adressen uit een CSV-bestand", 10, readThirtyAddresses, 2, Paper::Portrait,
        checkThirtyNames },
    { "optie 32: gelinieerd papier", 32, nullptr, 1, Paper::Portrait, checkRuledPaperWide },
    { "optie 19: foto op A4, liggend", 19, loadTestPicture, 1, Paper::Landscape,
        checkFullPageLandscape },
    { "optie 13: prijsetiketten", 13, acceptDefaultPrice, 1, Paper::Portrait, checkPriceLabels },
    { "optie 42: weerstanden", 42, nullptr, 1, Paper::Portrait, checkResistorChart },
    { "optie 44: maandbladen", 44, nullptr, 12, Paper::Portrait, checkMonthSheets },
    { "optie 45: jaarkalender 2027", 45, loadTestPicture, 1, Paper::Portrait,
        checkYearCalendar2027, "2027" },
    { "optie 29: sluitzegels", 29, confirmSealDialog, 1, Paper::Portrait, checkSealSheets },
    { "optie 39: puzzel 19 x 23", 39, printLargestPuzzle, 1, Paper::Portrait, checkLargestPuzzle },
    { "optie 4: cd-inlay, liggend, Plus90", 4, loadTestPicture, 1, Paper::Landscape,
        checkInsertLandscape, nullptr, Queue::Plus90 },
    { "optie 4: cd-inlay, liggend, Minus90", 4, loadTestPicture, 1, Paper::Landscape,
        checkInsertLandscape, nullptr, Queue::Minus90 },
};

// ---- the queue ------------------------------------------------------------------

QString environmentPath(const char *name)
{
    return QFile::decodeName(qgetenv(name));
}

// The margins of the printable area that a PPD states for portrait A4, in twips.
QMarginsF ppdA4MarginsTwips(const QString &ppdPath, QString *error)
{
    QFile file(ppdPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(ppdPath);
        return {};
    }
    const QString ppd = QString::fromLatin1(file.readAll());
    static const QRegularExpression area(
        QStringLiteral(
            R"re(^\*ImageableArea A4(?:/[^:]*)?:\s*"([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+)")re"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression paper(
        QStringLiteral(R"re(^\*PaperDimension A4(?:/[^:]*)?:\s*"([\d.]+) ([\d.]+)")re"),
        QRegularExpression::MultilineOption);
    const auto a = area.match(ppd);
    const auto p = paper.match(ppd);
    if (!a.hasMatch() || !p.hasMatch()) {
        *error = QStringLiteral("%1 states no A4 printable area").arg(ppdPath);
        return {};
    }
    // PostScript corners, from the bottom-left of the sheet, in points.
    const double llx = a.captured(1).toDouble(), lly = a.captured(2).toDouble();
    const double urx = a.captured(3).toDouble(), ury = a.captured(4).toDouble();
    const double width = p.captured(1).toDouble(), height = p.captured(2).toDouble();
    return QMarginsF(llx, height - ury, width - urx, lly) * 20.0;
}

QStringList capturedDocuments(const QString &dir)
{
    return QDir(dir).entryList({ QStringLiteral("job-*.pdf") }, QDir::Files, QDir::Name);
}

// The document that arrives in the capture directory after `before`, or an
// empty text when none comes in time.
QString waitForNewDocument(const QString &dir, const QStringList &before)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kWaitForJobMs) {
        for (const QString &name : capturedDocuments(dir))
            if (!before.contains(name))
                return QDir(dir).filePath(name);
        QTest::qWait(100);
    }
    return {};
}

} // namespace

// The portrait margins of a queue's printable area as the landscape page is
// viewed: a counterclockwise turn puts the sheet's bottom edge on the left, a
// clockwise turn its top edge.
QMarginsF viewedMargins(const QMarginsF &m, Paper paper, Queue queue)
{
    if (paper == Paper::Portrait)
        return m;
    return queue == Queue::Plus90 ? QMarginsF(m.bottom(), m.left(), m.top(), m.right())
                                  : QMarginsF(m.top(), m.right(), m.bottom(), m.left());
}

// Runs a CUPS command-line tool against the test scheduler.
void runCupsTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    QVERIFY2(process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0,
        qPrintable(tool + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError())));
}

// Asks run-cups-test.sh to stop or start the scheduler and waits until it has.
void controlScheduler(int signal, const QString &state)
{
    const QString stateFile = environmentPath("VELLO_CUPS_STATE_FILE");
    const qint64 script = qgetenv("VELLO_CUPS_CONTROL_PID").toLongLong();
    QVERIFY2(script > 0 && !stateFile.isEmpty(), "no scheduler control");
    QFile::remove(stateFile);
    QVERIFY(::kill(pid_t(script), signal) == 0);
    QElapsedTimer clock;
    clock.start();
    QString now;
    while (clock.elapsed() < kWaitForJobMs) {
        QFile file(stateFile);
        if (file.open(QIODevice::ReadOnly)) {
            now = QString::fromLatin1(file.readAll()).trimmed();
            if (!now.isEmpty())
                break;
        }
        QTest::qWait(50);
    }
    QCOMPARE(now, state);
}

class CupsPrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void print_data();
    void print();
    void savedPdfEqualsPrinted();
    void commandLinePrints();
    void refusedJobIsKept();
    void silentSchedulerKeepsTheJob();
    void stoppedPrinterQueuesTheJob();
    void calibrationPageCrossAt30mm();
    void correctionMovesThePage();
    void contactSheetWithCopies();
    void croppedPhotosAtPrintResolution_data();
    void croppedPhotosAtPrintResolution();

private:
    struct Outcome {
        QStringList messages;
        QList<PromptIcon> icons;
        QString delivered; // the captured PDF, empty when none came
    };
    // OK on an option with the device's current printer; waits for a
    // delivered document only when expectDelivery.
    Outcome press(int option, void (*prepare)(MainState &, ScriptedPrompts &), bool expectDelivery,
        const char *jaarTekst = nullptr);
    Delivered delivered(const QString &pdf, Paper paper, Queue queue) const;

    QString captureDir_;
    QString queue_;
    QString minusQueue_;
    QMarginsF printableMargins_; // portrait, vellotest
    QMarginsF minusMargins_; // portrait, vellominus
    std::unique_ptr<PageDevice> dev_;
};

void CupsPrintTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    useDesignerWindows();
    captureDir_ = environmentPath("VELLO_CUPS_CAPTURE_DIR");
    queue_ = QString::fromLocal8Bit(qgetenv("VELLO_CUPS_QUEUE"));
    minusQueue_ = QString::fromLocal8Bit(qgetenv("VELLO_CUPS_MINUS90_QUEUE"));
    QVERIFY2(!captureDir_.isEmpty() && !queue_.isEmpty() && !minusQueue_.isEmpty(),
        "start this test through tests/cups/run-cups-test.sh");

    QString error;
    printableMargins_ = ppdA4MarginsTwips(environmentPath("VELLO_CUPS_PPD"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    minusMargins_ = ppdA4MarginsTwips(environmentPath("VELLO_CUPS_MINUS90_PPD"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // The program finds the queue the way it finds any user's printer.
    QVERIFY2(QPrinterInfo::availablePrinterNames().contains(queue_),
        qPrintable(QPrinterInfo::availablePrinterNames().join(QLatin1Char(','))));
    QCOMPARE(QPrinterInfo::defaultPrinterName(), queue_);

    // The scheduler reports how each queue turns landscape pages.
    QCOMPARE(cupsSpooler().landscapeTurn(queue_), LandscapeTurn::CounterClockwise);
    QCOMPARE(cupsSpooler().landscapeTurn(minusQueue_), LandscapeTurn::Clockwise);

    dev_ = std::make_unique<PageDevice>();
    QCOMPARE(dev_->target(), PageDevice::Target::SystemPrinter);
    QCOMPARE(dev_->printer().printerName(), queue_);
    // No correction unless a test sets one.
    dev_->calibration() = PrinterCalibration(
        QDir(environmentPath("HOME")).filePath(QStringLiteral("printerkalibratie.txt")));
}

CupsPrintTest::Outcome CupsPrintTest::press(int option,
    void (*prepare)(MainState &, ScriptedPrompts &), bool expectDelivery, const char *jaarTekst)
{
    ScriptedPrompts prompts;
    MainState state;
    state.optie = option;
    if (prepare)
        prepare(state, prompts);
    DrawingSurface bar(QSize(127, 13));

    const QStringList before = capturedDocuments(captureDir_);
    JobInputs inputs(*dev_, state);
    if (jaarTekst)
        inputs.jaarTekst = QString::fromLatin1(jaarTekst);
    runPrintJob(inputs, nullptr, bar);

    Outcome outcome;
    for (const auto &message : prompts.messages()) {
        outcome.messages << message.title + QStringLiteral(": ") + message.text;
        outcome.icons << message.icon;
    }
    if (expectDelivery) {
        outcome.delivered = waitForNewDocument(captureDir_, before);
        if (!outcome.delivered.isEmpty())
            [&] { QCOMPARE(capturedDocuments(captureDir_).size(), before.size() + 1); }();
    }
    return outcome;
}

Delivered CupsPrintTest::delivered(const QString &pdf, Paper paper, Queue queue) const
{
    Delivered job;
    job.pdf = pdf;
    job.paper = paper;
    job.queue = queue;
    job.printableMarginsTwips =
        viewedMargins(queue == Queue::Plus90 ? printableMargins_ : minusMargins_, paper, queue);
    return job;
}

void CupsPrintTest::print_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(kCases)); ++row)
        QTest::newRow(kCases[row].name) << row;
}

void CupsPrintTest::print()
{
    QFETCH(int, row);
    const PrintCase &job = kCases[row];

    dev_->printer().setPrinterName(job.queue == Queue::Plus90 ? queue_ : minusQueue_);
    const Outcome outcome = press(job.option, job.prepare, true, job.jaarTekst);
    dev_->printer().setPrinterName(queue_);

    QVERIFY2(outcome.messages.isEmpty(), qPrintable(outcome.messages.join(QLatin1Char('\n'))));
    QVERIFY2(dev_->lastSavedFile().isEmpty(), "the job went to a file, not to the printer");
    QVERIFY2(!outcome.delivered.isEmpty(), "the spooler delivered no document within a minute");

    Delivered delivered = this->delivered(outcome.delivered, job.paper, job.queue);
    QString error;
    delivered.pages = pdfPages(delivered.pdf, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(int(delivered.pages.size()), job.pages);
    // A4, portrait; a landscape page may also come as the sheet turned.
    for (const PdfPage &page : delivered.pages) {
        const QSizeF viewed = page.viewedSizePoints();
        const auto isSheet = [&](QSizeF sheet) {
            return qAbs(viewed.width() - sheet.width()) <= kPointTolerance
                && qAbs(viewed.height() - sheet.height()) <= kPointTolerance;
        };
        QVERIFY2(isSheet(kA4Points)
                || (job.paper == Paper::Landscape && isSheet(kA4Points.transposed())),
            qPrintable(diagnosis("page of %1 x %2 pt, rotated %3", page.sizePoints.width(),
                page.sizePoints.height(), page.rotation)));
    }

    job.check(delivered);
}

// "Opslaan als PDF..." on the main window writes the pages the printer gets:
// as many pages, every word at the same place on the sheet.
void CupsPrintTest::savedPdfEqualsPrinted()
{
    ScriptedPrompts prompts;
    const QString dir = makeTempDir(QStringLiteral("saved"));
    Main window(MainOptions{dir, dir, dev_.get()});
    window.findChild<QScrollBar *>(QStringLiteral("KeuzeScroll"))->setValue(42);

    const QStringList before = capturedDocuments(captureDir_);
    window.OkKnop_Click();
    const QString printed = waitForNewDocument(captureDir_, before);
    QVERIFY2(!printed.isEmpty(), "the spooler delivered no document within a minute");

    const QString saved = QDir(dir).filePath(QStringLiteral("weerstanden.pdf"));
    prompts.queueDialog([&](QDialog &dialog) {
        auto &files = static_cast<QFileDialog &>(dialog);
        files.selectFile(saved);
        static_cast<QDialog &>(files).accept();
    });
    window.saveAsPdf();
    QVERIFY(prompts.messages().empty());
    QCOMPARE(capturedDocuments(captureDir_).size(), before.size() + 1); // nothing more printed

    QString error;
    QCOMPARE(pdfPages(saved, &error).size(), pdfPages(printed, &error).size());
    const std::vector<PdfWord> onPaper = pdfWords(printed, 1, &error);
    const std::vector<PdfWord> inFile = pdfWords(saved, 1, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(inFile.size(), onPaper.size());
    QVERIFY(onPaper.size() > 100);
    for (size_t i = 0; i < onPaper.size(); ++i) {
        QCOMPARE(inFile[i].text, onPaper[i].text);
        QVERIFY2(qAbs(inFile[i].box.left() - onPaper[i].box.left()) <= kPointTolerance
                     && qAbs(inFile[i].box.top() - onPaper[i].box.top()) <= kPointTolerance,
                 qPrintable(diagnosis("\"%1\" at (%2, %3) in the file, (%4, %5) on paper", inFile[i].text,
                                      inFile[i].box.left(), inFile[i].box.top(), onPaper[i].box.left(),
                                      onPaper[i].box.top())));
    }
}

// vellomat --option 32 --print: the default printer gets the ruled page.
void CupsPrintTest::commandLinePrints()
{
    const QStringList before = capturedDocuments(captureDir_);
    QProcess vellomat;
    vellomat.start(QStringLiteral(VELLOMAT_BINARY),
                   {QStringLiteral("--option"), QStringLiteral("32"), QStringLiteral("--print")});
    QVERIFY(vellomat.waitForFinished(60000));
    QCOMPARE(vellomat.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(vellomat.readAllStandardError()), QString());

    Delivered delivered;
    delivered.pdf = waitForNewDocument(captureDir_, before);
    QVERIFY2(!delivered.pdf.isEmpty(), "the spooler delivered no document within a minute");
    delivered.printableMarginsTwips = printableMargins_;
    QString error;
    delivered.pages = pdfPages(delivered.pdf, &error);
    QCOMPARE(int(delivered.pages.size()), 1);
    checkRuledPaperWide(delivered);
}

// A queue that rejects jobs: OK names the printer, CUPS's reason and the PDF
// kept in the documents folder, which holds the page; accepting again, the
// next job prints.
void CupsPrintTest::refusedJobIsKept()
{
    const QString reason = QStringLiteral("Papier is op");
    runCupsTool(QStringLiteral("cupsreject"), { QStringLiteral("-r"), reason, queue_ });
    if (QTest::currentTestFailed())
        return;
    const Outcome refused = press(32, nullptr, false);
    runCupsTool(QStringLiteral("cupsaccept"), { queue_ });

    QCOMPARE(refused.messages.size(), 1);
    const QString &message = refused.messages.front();
    QCOMPARE(refused.icons.front(), PromptIcon::Error);
    QVERIFY2(message.startsWith(QStringLiteral(" Error Print: ")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("\"%1\"").arg(queue_)), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    const QString kept = dev_->lastSavedFile();
    QVERIFY2(!kept.isEmpty() && QFileInfo::exists(kept), qPrintable(kept));
    QVERIFY2(message.contains(QDir::toNativeSeparators(kept)), qPrintable(message));
    QVERIFY2(QFileInfo(kept).fileName().startsWith(QStringLiteral("Vellomat - optie 32")),
        qPrintable(kept));
    checkRuledPaperWide(delivered(kept, Paper::Portrait, Queue::Plus90));
    if (QTest::currentTestFailed())
        return;

    const Outcome again = press(32, nullptr, true);
    QVERIFY2(again.messages.isEmpty(), qPrintable(again.messages.join(QLatin1Char('\n'))));
    QVERIFY2(!again.delivered.isEmpty(), "no document after the queue accepted again");
    checkRuledPaperWide(delivered(again.delivered, Paper::Portrait, Queue::Plus90));
}

// The scheduler stopped: the not-answering message with the printer and the
// kept PDF; started again, the next job prints.
void CupsPrintTest::silentSchedulerKeepsTheJob()
{
    controlScheduler(SIGUSR1, QStringLiteral("stopped"));
    if (QTest::currentTestFailed())
        return;
    const Outcome silent = press(32, nullptr, false);
    controlScheduler(SIGUSR2, QStringLiteral("running"));

    QCOMPARE(silent.messages.size(), 1);
    const QString &message = silent.messages.front();
    QCOMPARE(silent.icons.front(), PromptIcon::Error);
    QVERIFY2(message.startsWith(QStringLiteral(" Error Print: De printservice (CUPS) reageert niet.")),
        qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("\"%1\"").arg(queue_)), qPrintable(message));
    const QString kept = dev_->lastSavedFile();
    QVERIFY2(!kept.isEmpty() && QFileInfo::exists(kept), qPrintable(kept));
    QVERIFY2(message.contains(QDir::toNativeSeparators(kept)), qPrintable(message));
    checkRuledPaperWide(delivered(kept, Paper::Portrait, Queue::Plus90));
    if (QTest::currentTestFailed())
        return;

    const Outcome again = press(32, nullptr, true);
    QVERIFY2(again.messages.isEmpty(), qPrintable(again.messages.join(QLatin1Char('\n'))));
    QVERIFY2(!again.delivered.isEmpty(), "no document after the scheduler started again");
}

// A stopped (paused) printer takes the job, which waits in the queue and
// prints once the printer is started.
void CupsPrintTest::stoppedPrinterQueuesTheJob()
{
    runCupsTool(QStringLiteral("cupsdisable"), { queue_ });
    if (QTest::currentTestFailed())
        return;
    const QStringList before = capturedDocuments(captureDir_);
    const Outcome waiting = press(32, nullptr, false);
    runCupsTool(QStringLiteral("cupsenable"), { queue_ });

    QCOMPARE(waiting.messages.size(), 1);
    QCOMPARE(waiting.icons.front(), PromptIcon::Information);
    QVERIFY2(waiting.messages.front().contains(QStringLiteral("wacht in de wachtrij")),
        qPrintable(waiting.messages.front()));
    QVERIFY(dev_->lastSavedFile().isEmpty());
    const QString pdf = waitForNewDocument(captureDir_, before);
    QVERIFY2(!pdf.isEmpty(), "the waiting job did not print once the printer started");
    checkRuledPaperWide(delivered(pdf, Paper::Portrait, Queue::Plus90));
}

// The calibration page's cross lies 30 mm from the sheet's left and top edges
// of the delivered page, whatever the printer's margins.
void CupsPrintTest::calibrationPageCrossAt30mm()
{
    const QStringList before = capturedDocuments(captureDir_);
    printCalibrationPage(*dev_);
    const QString pdf = waitForNewDocument(captureDir_, before);
    QVERIFY2(!pdf.isEmpty(), "the calibration page was not delivered");

    QString error;
    const QImage page = renderPage(pdf, 1, kRenderDpi, Colours::Grey, &error);
    QVERIFY2(!page.isNull(), qPrintable(error));
    // The cross is the longest run of ink across and the longest down.
    int bestRow = -1, bestRowRun = 0, bestColumn = -1, bestColumnRun = 0;
    for (int y = 0; y < page.height(); ++y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = page.constScanLine(y)[x] < kInkThreshold ? run + 1 : 0;
            if (run > bestRowRun) {
                bestRowRun = run;
                bestRow = y;
            }
        }
    }
    for (int x = 0; x < page.width(); ++x) {
        int run = 0;
        for (int y = 0; y < page.height(); ++y) {
            run = page.constScanLine(y)[x] < kInkThreshold ? run + 1 : 0;
            if (run > bestColumnRun) {
                bestColumnRun = run;
                bestColumn = x;
            }
        }
    }
    const double mmPerPx = 25.4 / kRenderDpi;
    // A one-pixel line covers the pixel that holds it.
    const double crossX = (bestColumn + 0.5) * mmPerPx, crossY = (bestRow + 0.5) * mmPerPx;
    QVERIFY2(qAbs(crossX - 30) <= mmPerPx && qAbs(crossY - 30) <= mmPerPx,
        qPrintable(diagnosis("cross at (%1, %2) mm", crossX, crossY)));
}

// With a correction of (2.0, 3.0) mm for the printer, option 32's first line
// lies 3.0 mm lower (and 2.0 mm further right) than without.
void CupsPrintTest::correctionMovesThePage()
{
    const auto firstLine = [&](const QString &pdf) {
        QString error;
        const QImage page = delivered(pdf, Paper::Portrait, Queue::Plus90)
                                .view(1, Colours::Grey, &error);
        const std::vector<InkBand> bands = inkBands(page);
        return bands.empty() ? InkBand{ -1000, -1000, -1000, -1000 } : bands.front();
    };
    const Outcome plain = press(32, nullptr, true);
    QVERIFY(!plain.delivered.isEmpty());
    QVERIFY(dev_->calibration().setCorrection(queue_, { 2.0, 3.0 }));
    const Outcome moved = press(32, nullptr, true);
    QVERIFY(dev_->calibration().setCorrection(queue_, {}));
    QVERIFY(!moved.delivered.isEmpty());
    QVERIFY2(moved.messages.isEmpty(), qPrintable(moved.messages.join(QLatin1Char('\n'))));

    const InkBand before = firstLine(plain.delivered), after = firstLine(moved.delivered);
    const double mmPerPx = 25.4 / kRenderDpi;
    QVERIFY2(qAbs((after.top - before.top) * mmPerPx - 3.0) <= mmPerPx,
        qPrintable(diagnosis("first line moved %1 mm down", (after.top - before.top) * mmPerPx)));
    QVERIFY2(qAbs((after.left - before.left) * mmPerPx - 2.0) <= mmPerPx,
        qPrintable(diagnosis("first line moved %1 mm right", (after.left - before.left) * mmPerPx)));
}

// A folder of 55 pictures prints as one document of two pages: 54 numbered
// and named cells on the first, the 55th alone at the top-left of the second. Three
// copies chosen in the printer setup reach the spooler as the job's copies.
void CupsPrintTest::contactSheetWithCopies()
{
    const QString folder = makeTempDir(QStringLiteral("Foto's van één dag"));
    for (int i = 1; i <= 55; ++i)
        QVERIFY(writeImageFile(
            QDir(folder).filePath(QStringLiteral("foto %1.jpg").arg(i, 2, 10, QLatin1Char('0'))),
            photoImage({ 160, 120 }, i)));

    // What the setup dialog applies on OK: the dialog's printer copied over.
    QPrinter chosen(QPrinter::HighResolution);
    copyPrinterSettings(dev_->printer(), chosen);
    chosen.setCopyCount(3);
    copyPrinterSettings(chosen, dev_->printer());

    ScriptedPrompts prompts;
    ContactSheetInput input;
    input.kind = ContactSheetKind::Thumbnails;
    input.directory = folder;
    for (const QString &name :
         QDir(folder).entryList({ QStringLiteral("*.jpg") }, QDir::Files, QDir::Name))
        input.files << QDir(folder).filePath(name);
    qint32 posX = 0, posY = 0;
    const QStringList before = capturedDocuments(captureDir_);
    printContactSheet(*dev_, input, posX, posY, {}, [](double) {});
    dev_->printer().setCopyCount(1);
    QVERIFY2(prompts.messages().empty(), "the sheet showed a message");

    const QString pdf = waitForNewDocument(captureDir_, before);
    QVERIFY2(!pdf.isEmpty(), "the spooler delivered no document within a minute");
    QString error;
    const std::vector<PdfPage> pages = pdfPages(pdf, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(int(pages.size()), 2);

    // The numbers: 1 to 54 on page 1, 55 alone on page 2 below its cell.
    const auto numbers = [&](int page) {
        QStringList found;
        // Below the heading, which names the count too.
        for (const PdfWord &word : pdfWords(pdf, page, &error))
            if (word.text.toInt() > 0 && word.box.top() > twipsToPoints(printableMargins_.top() + 900))
                found << word.text;
        return found;
    };
    QStringList first;
    for (int n = 1; n <= 54; ++n)
        first << QString::number(n);
    QStringList onFirst = numbers(1);
    std::sort(onFirst.begin(), onFirst.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    QCOMPARE(onFirst, first);
    QCOMPARE(numbers(2), QStringList { QStringLiteral("55") });
    // The number is followed by the file's name.
    const std::vector<PdfWord> second = pdfWords(pdf, 2, &error);
    QStringList secondWords;
    for (const PdfWord &word : second)
        secondWords << word.text;
    QCOMPARE(secondWords, (QStringList { QStringLiteral("55"), QStringLiteral("foto"), QStringLiteral("55.jpg") }));
    const QMarginsF &m = printableMargins_;
    // " 55 ": the digits start one blank right of x = 240, on the line at y = 2250.
    QVERIFY2(second.front().box.left() > twipsToPoints(m.left() + 240)
                 && second.front().box.left() < twipsToPoints(m.left() + 240 + 100),
             qPrintable(diagnosis("55 at x %1 pt", second.front().box.left())));
    QVERIFY2(qAbs(second.front().box.top() - twipsToPoints(m.top() + 2250)) <= 3,
             qPrintable(diagnosis("55 at y %1 pt", second.front().box.top())));
    // The thumbnail above it: inked from (240, 990), 1590 x 1200 twips.
    const QImage page2 = renderPage(pdf, 2, kRenderDpi, Colours::Rgb, &error);
    QVERIFY2(!page2.isNull(), qPrintable(error));
    const QRect cell = inkedArea(page2.copy(0, 0, page2.width(), twipsToPx(m.top() + 2200)));
    const QRect expected(twipsToPx(m.left() + 240), twipsToPx(m.top() + 990), twipsToPx(1590),
                         twipsToPx(1200));
    QVERIFY2((cell.topLeft() - expected.topLeft()).manhattanLength() <= 2
                 && qAbs(cell.width() - expected.width()) <= 2
                 && qAbs(cell.height() - expected.height()) <= 2,
             qPrintable(diagnosis("thumbnail at (%1, %2) %3 x %4 px, expected (%5, %6) %7 x %8",
                                  cell.x(), cell.y(), cell.width(), cell.height(), expected.x(),
                                  expected.y(), expected.width(), expected.height())));

    // The job asked the spooler for three copies.
    QFile options(pdf.chopped(4) + QStringLiteral(".options"));
    QVERIFY2(options.open(QIODevice::ReadOnly), qPrintable(options.fileName()));
    const QString asked = QString::fromUtf8(options.readAll());
    QVERIFY2(asked.startsWith(QStringLiteral("copies=3\n")), qPrintable(asked));
}

void CupsPrintTest::croppedPhotosAtPrintResolution_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSizeF>("rectangle"); // twips
    QTest::addColumn<int>("copies");

    const QSizeF passport(1900, 2600);
    QTest::newRow("24, 4000 x 3000") << 24 << QSize(4000, 3000) << passport << 30;
    QTest::newRow("24, 6000 x 4000") << 24 << QSize(6000, 4000) << passport << 30;
    QTest::newRow("24, 1000 x 3000") << 24 << QSize(1000, 3000) << passport << 30;
    // The whole portrait page from a landscape photo: the kept part is a
    // narrow upright strip that still needs 3235 pixels down.
    QTest::newRow("20, 6000 x 4000") << 20 << QSize(6000, 4000) << QSizeF(10605, 15525) << 1;
}

// Photos cut to their rectangles: every photo the spooler gets has the
// rectangle's shape and at least 300 pixels per inch both ways.
void CupsPrintTest::croppedPhotosAtPrintResolution()
{
    QFETCH(int, option);
    QFETCH(QSize, natural);
    QFETCH(QSizeF, rectangle);
    QFETCH(int, copies);
    const QString dir = makeTempDir(QStringLiteral("cropped"));
    const QString file = QDir(dir).filePath(QStringLiteral("foto.jpg"));
    QVERIFY(writeImageFile(file, photoImage(natural, 24), 90));
    const PictureLoadResult loaded = readPictureFile(file, slotPictureLimits());
    QVERIFY2(loaded.ok(), qPrintable(loaded.detail));

    ScriptedPrompts prompts;
    MainState state;
    state.optie = option;
    state.picture1 = loaded.picture;
    state.fotoGeladen = true;
    state.placement.fit = PictureFit::Crop;
    DrawingSurface bar(QSize(127, 13));
    const QStringList before = capturedDocuments(captureDir_);
    JobInputs inputs(*dev_, state);
    runPrintJob(inputs, nullptr, bar);
    QVERIFY2(prompts.messages().empty(), "the job showed a message");
    const QString pdf = waitForNewDocument(captureDir_, before);
    QVERIFY2(!pdf.isEmpty(), "the spooler delivered no document within a minute");

    QProcess list;
    list.start(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdf });
    QVERIFY(list.waitForFinished(30000));
    QCOMPARE(list.exitCode(), 0);
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'));
    const double shape = rectangle.width() / rectangle.height();
    int photos = 0;
    for (const QString &line : lines.mid(2)) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (f.size() < 14 || f[2] != QLatin1String("image"))
            continue;
        const int width = f[3].toInt(), height = f[4].toInt();
        const double xPpi = f[12].toDouble(), yPpi = f[13].toDouble();
        // The logo is the one picture in another shape.
        if (qAbs(width / double(height) - 3900.0 / 2600.0) < 0.05)
            continue;
        ++photos;
        QVERIFY2(qAbs(width - height * shape) <= 1.0,
                 qPrintable(diagnosis("photo of %1 x %2 pixels, not %3 : %4", width, height,
                                      rectangle.width(), rectangle.height())));
        QVERIFY2(xPpi >= 299.5 && yPpi >= 299.5,
                 qPrintable(diagnosis("photo at %1 x %2 ppi", xPpi, yPpi)));
    }
    QCOMPARE(photos, copies);
}

QTEST_MAIN(CupsPrintTest)
#include "cups_print_client.moc"
