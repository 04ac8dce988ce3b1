/*
 * Reads a PDF back through poppler's command-line tools. Each public function runs one tool
 * through runTool, which turns a failure to start, a timeout or a non-zero exit into *error, and
 * then parses what the tool printed or wrote. pdfPages reads pdfinfo's per-page size and rotation
 * lines, renderPage has pdftoppm write one page into a temporary directory and loads it, and
 * pdfWords picks word boxes out of pdftotext's bounding-box output. Calls share no state, and each
 * one spawns its own process.
 */
#include "poppler.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

namespace vello::test {
namespace {

// A tool still running after 60 s is killed and reported as not finishing.
constexpr int kToolTimeoutMs = 60000;

// Runs a tool to completion; its standard output, or nullopt with *error set.
std::optional<QByteArray> runTool(
    const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        *error = QStringLiteral("%1 cannot be started (package poppler-utils)").arg(program);
        return std::nullopt;
    }
    if (!process.waitForFinished(kToolTimeoutMs)) {
        // Waiting after kill lets the child end before the QProcess goes out of scope.
        process.kill();
        process.waitForFinished();
        *error = QStringLiteral("%1 did not finish").arg(program);
        return std::nullopt;
    }
    // A crash and a non-zero exit code both count as failure, and the tool's stderr gives its own
    // reason.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("%1 %2 failed: %3")
                     .arg(program, arguments.join(QLatin1Char(' ')),
                         QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

QString unescapeXml(const QString &text)
{
    QString result = text;
    // &amp; is replaced last, so the escaped text &amp;lt; becomes the literal &lt; rather than <.
    result.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return result;
}

} // namespace

std::vector<PdfPage> pdfPages(const QString &pdf, QString *error)
{
    // A last page beyond the end is clamped, so this lists every page.
    const auto out = runTool(QStringLiteral("pdfinfo"),
        { QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("100000"),
            pdf },
        error);
    if (!out)
        return {};
    // MultilineOption makes ^ match at each line start, so every per-page line of the output is
    // found.
    static const QRegularExpression sizeLine(
        QStringLiteral(R"(^Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+) pts)"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression rotLine(
        QStringLiteral(R"(^Page\s+(\d+) rot:\s+(-?\d+))"), QRegularExpression::MultilineOption);
    const QString text = QString::fromUtf8(*out);
    std::vector<PdfPage> pages;
    for (auto it = sizeLine.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // Size lines must come as pages 1, 2, 3 and so on, which keeps vector index equal to page
        // minus one; the rotation loop relies on this.
        if (m.captured(1).toInt() != int(pages.size()) + 1) {
            *error = QStringLiteral("pdfinfo lists pages out of order");
            return {};
        }
        pages.push_back({ QSizeF(m.captured(2).toDouble(), m.captured(3).toDouble()), 0 });
    }
    for (auto it = rotLine.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const int index = m.captured(1).toInt() - 1;
        // The double modulo brings any angle into 0..359: -90 gives ((-90 % 360) + 360) % 360 =
        // 270.
        if (index >= 0 && index < int(pages.size()))
            pages[index].rotation = ((m.captured(2).toInt() % 360) + 360) % 360;
    }
    if (pages.empty())
        *error = QStringLiteral("pdfinfo found no pages in %1").arg(pdf);
    return pages;
}

QImage renderPage(const QString &pdf, int page, int dpi, Colours colours, QString *error)
{
    // The directory and the image file in it are removed when dir goes out of scope, after the
    // image is already in memory.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        *error = QStringLiteral("no temporary directory");
        return {};
    }
    const QString base = dir.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    const bool grey = colours == Colours::Grey;
    // Anti-aliasing is off for text and vector art, -f and -l with one number render just that
    // page, and -singlefile drops the page suffix so the file is base plus extension.
    QStringList arguments { QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"),
        QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
        QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-singlefile") };
    if (grey)
        arguments << QStringLiteral("-gray");
    arguments << pdf << base;
    if (!runTool(QStringLiteral("pdftoppm"), arguments, error))
        return {};
    // The -gray switch selects the .pgm file and colour selects .ppm, so the extension must follow
    // the same flag.
    QImage image(base + (grey ? QStringLiteral(".pgm") : QStringLiteral(".ppm")));
    if (image.isNull()) {
        *error = QStringLiteral("pdftoppm wrote no readable page %1").arg(page);
        return {};
    }
    return image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
}

std::vector<PdfWord> pdfWords(const QString &pdf, int page, QString *error)
{
    const QString number = QString::number(page);
    // The output name "-" sends the bounding-box text to standard output instead of a file.
    const auto out = runTool(QStringLiteral("pdftotext"),
        { QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
            QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf, QStringLiteral("-") },
        error);
    if (!out)
        return {};
    // The lazy (.*?) stops at the first </word>, so each match is one word, and the attributes
    // must come in the order xMin, yMin, xMax, yMax.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*?)</word>)re"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(QString::fromUtf8(*out)); it.hasNext();) {
        const auto m = it.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.push_back({ unescapeXml(m.captured(5)), QRectF(topLeft, bottomRight) });
    }
    return words;
}

} // namespace vello::test
