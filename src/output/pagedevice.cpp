#include "output/pagedevice.h"

#include "output/pdfphotos.h"
#include "output/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace vello {
namespace {

constexpr double kA4WidthInch = 210.0 / 25.4;
constexpr double kA4HeightInch = 297.0 / 25.4;

QPageLayout::Orientation toQt(int orientation)
{
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// A sheet's margins as a page of the given orientation sees them: a landscape
// page is the sheet turned a quarter counterclockwise, as the spooler turns
// it, so the sheet's bottom edge is on the page's left.
QMarginsF marginsOnPage(const QMarginsF &sheet, int orientation)
{
    return orientation == 2 ? QMarginsF(sheet.bottom(), sheet.left(), sheet.top(), sheet.right())
                            : sheet;
}

} // namespace

PageDevice::PageDevice() = default;

PageDevice::~PageDevice()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

bool PageDevice::systemHasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void PageDevice::useSystemPrinter()
{
    target_ = Target::SystemPrinter;
}

void PageDevice::usePdfFile(const QString &path, const QMarginsF &marginsTwips)
{
    target_ = Target::PdfFile;
    pdfPath_ = path;
    pdfMargins_ = marginsTwips;
}

void PageDevice::useImages(double dpi, const QMarginsF &marginsTwips)
{
    target_ = Target::Images;
    imageDpi_ = dpi;
    imageMargins_ = marginsTwips;
    metricsImage_ = QImage(1, 1, QImage::Format_RGB32);
    const int dpm = int(std::lround(dpi / 0.0254));
    metricsImage_.setDotsPerMeterX(dpm);
    metricsImage_.setDotsPerMeterY(dpm);
}

void PageDevice::setOrientation(int orientation)
{
    orientation_ = orientation == 2 ? 2 : 1;
    // Takes effect on the next page of an open document.
    if (painter_ && target_ != Target::Images)
        static_cast<QPrinter *>(painter_->device())->setPageOrientation(toQt(orientation_));
}

QPrinter &PageDevice::systemPrinter() const
{
    // Made when first needed: the printer plugin and the spooler connection
    // cost start-up time a job never spent drawing.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageSize(QPageSize(QPageSize::A4));
    }
    return *printer_;
}

QPrinter &PageDevice::printer()
{
    return systemPrinter();
}

double PageDevice::dpiX() const
{
    if (target_ == Target::Images)
        return imageDpi_;
    if (painter_)
        return painter_->device()->logicalDpiX();
    return target_ == Target::SystemPrinter ? systemPrinter().resolution() : 1200;
}

double PageDevice::dpiY() const
{
    if (target_ == Target::Images)
        return imageDpi_;
    if (painter_)
        return painter_->device()->logicalDpiY();
    return target_ == Target::SystemPrinter ? systemPrinter().resolution() : 1200;
}

QPaintDevice *PageDevice::metricsDevice()
{
    if (painter_)
        return painter_->device();
    if (target_ == Target::Images)
        return &metricsImage_;
    return &systemPrinter();
}

QPainter *PageDevice::painterForDrawing()
{
    QPainter *painter = painterForLine();
    if (painter)
        flushLineRun();
    return painter;
}

QPainter *PageDevice::painterForLine()
{
    if (failed_)
        return nullptr;
    if (!painter_ && !openDocument())
        return nullptr;
    startPendingPages();
    return painter_.get();
}

void PageDevice::drawPlainLine(QPainter &painter, const QPointF &a, const QPointF &b,
                               const QPen &pen)
{
    const QColor color = pen.color();
    // A one-pixel line covers [y, y + 1): the next one continues the run when
    // it starts no further down than that, with the same colour and extent.
    // Thousands of one-twip lines otherwise become thousands of PDF paths.
    const double left = std::min(a.x(), b.x());
    const double right = std::max(a.x(), b.x());
    const bool horizontal = a.y() == b.y() && pen.widthF() == 0;
    if (run_.active && horizontal && color == run_.color && left == run_.left
        && right == run_.right && a.y() >= run_.bottom && a.y() <= run_.bottom + 1.0) {
        run_.bottom = a.y();
        return;
    }
    flushLineRun();
    // Images are pixels already: there the lines are drawn as they come, so a
    // preview matches the layout pixel for pixel.
    if (mergeLines_ && horizontal && target_ != Target::Images) {
        run_ = {left, right, a.y(), a.y(), color, true};
        return;
    }
    TwipCanvas::drawPlainLine(painter, a, b, pen);
}

void PageDevice::flushLineRun()
{
    if (!run_.active)
        return;
    run_.active = false;
    if (!painter_)
        return;
    if (run_.top == run_.bottom) {
        TwipCanvas::drawPlainLine(*painter_, QPointF(run_.left, run_.top),
                                  QPointF(run_.right, run_.top), QPen(run_.color, 0));
        return;
    }
    // Drawn as a filled box is: one pixel further right and down than its corners.
    painter_->fillRect(QRectF(QPointF(run_.left, run_.top), QPointF(run_.right + 1, run_.bottom + 1)),
                       run_.color);
}

void PageDevice::startPendingPages()
{
    if (pendingPageBreaks_ > 0)
        flushLineRun();
    for (; pendingPageBreaks_ > 0; --pendingPageBreaks_) {
        ++pagesInDocument_;
        if (target_ == Target::Images) {
            finishImagePage();
            startImagePage();
        } else {
            static_cast<QPrinter *>(painter_->device())->newPage();
            resetDrawingState();
        }
    }
}

void PageDevice::resetDrawingState()
{
    if (painter_) {
        painter_->setPen(QPen(Qt::black, 0));
        painter_->setBrush(Qt::NoBrush);
        painter_->setBackgroundMode(Qt::TransparentMode);
    }
}

QString PageDevice::freeFallbackPath() const
{
    QString folder = fallbackFolder_;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QDir().mkpath(folder);
    const QString base = QStringLiteral("Vellomat - %1")
                             .arg(jobName_.isEmpty() ? QStringLiteral("afdruk") : jobName_);
    QString path = QDir(folder).filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
    return path;
}

void PageDevice::reportFailure(const QString &text)
{
    prompts().message(kErrorPrintTitle, text, PromptIcon::Error);
}

bool PageDevice::openDocument()
{
    pagesInDocument_ = 1;
    lastSavedFile_.clear();
    writingFallbackPdf_ = false;
    painter_ = std::make_unique<QPainter>();

    if (target_ == Target::Images) {
        startImagePage();
        return true;
    }

    QPrinter *device = &systemPrinter();
    // "Print to File" chosen in the printer setup: the printer writes its PDF.
    const bool printerWritesFile = target_ == Target::SystemPrinter
        && device->outputFormat() == QPrinter::PdfFormat && !device->outputFileName().isEmpty();
    if (target_ == Target::PdfFile || (!systemHasPrinter() && !printerWritesFile)) {
        // A document printer of its own, so the user's printer settings stay.
        docPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        docPrinter_->setOutputFormat(QPrinter::PdfFormat);
        docPrinter_->setPageSize(QPageSize(QPageSize::A4));
        docPrinter_->setPageMargins(
            target_ == Target::PdfFile ? marginsOnPage(pdfMargins_, orientation_) / 20.0 : QMarginsF(),
            QPageLayout::Point);
        if (target_ == Target::PdfFile) {
            docPrinter_->setOutputFileName(pdfPath_);
        } else {
            writingFallbackPdf_ = true;
            docPrinter_->setOutputFileName(freeFallbackPath());
        }
        device = docPrinter_.get();
    } else if (!printerWritesFile) {
        device->setOutputFormat(QPrinter::NativeFormat);
    }
    device->setDocName(jobName_.isEmpty() ? QStringLiteral("Vellomat") : jobName_);
    // Qt keeps a sheet's portrait margins unturned on a landscape page, which
    // misplaces the origin on printers whose margins differ per edge. The
    // spooler turns a landscape page a quarter counterclockwise onto the sheet:
    // its left edge lies on the sheet's bottom edge, its top on the sheet's left
    // edge. The painter is shifted from Qt's origin to that printable corner.
    QPointF landscapeShift;
    if (device == printer_.get() && orientation_ == 2) {
        device->setPageOrientation(QPageLayout::Portrait);
        const QMarginsF sheet = device->pageLayout().margins(QPageLayout::Point);
        device->setPageOrientation(QPageLayout::Landscape);
        const QMarginsF used = device->pageLayout().margins(QPageLayout::Point);
        landscapeShift = QPointF(sheet.bottom() - used.left(), sheet.left() - used.top());
    } else {
        device->setPageOrientation(toQt(orientation_));
    }

    if (!painter_->begin(device)) {
        painter_.reset();
        failed_ = true;
        if (target_ == Target::SystemPrinter && !writingFallbackPdf_ && !printerWritesFile)
            reportFailure(QStringLiteral("De printer \"%1\" kan de afdruk niet starten.\r\n"
                                         "Controleer de printer en probeer het opnieuw.")
                              .arg(device->printerName()));
        else
            reportFailure(QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.")
                              .arg(QDir::toNativeSeparators(device->outputFileName())));
        return false;
    }
    // The print engine outlives the painter and keeps the last document's
    // matrix; a fresh painter never reports its identity unless told to.
    painter_->setWorldTransform(QTransform::fromTranslate(1, 1));
    painter_->resetTransform();
    if (!landscapeShift.isNull())
        painter_->translate(landscapeShift * (device->resolution() / 72.0));
    // Pictures go in losslessly and are re-encoded in full colour at endDoc().
    if (device == docPrinter_.get())
        painter_->setRenderHint(QPainter::LosslessImageRendering);
    resetDrawingState();
    return true;
}

void PageDevice::startImagePage()
{
    const double widthInch = orientation_ == 2 ? kA4HeightInch : kA4WidthInch;
    const double heightInch = orientation_ == 2 ? kA4WidthInch : kA4HeightInch;
    currentImagePage_ = QImage(int(std::lround(widthInch * imageDpi_)),
                               int(std::lround(heightInch * imageDpi_)), QImage::Format_RGB32);
    currentImagePage_.setDotsPerMeterX(metricsImage_.dotsPerMeterX());
    currentImagePage_.setDotsPerMeterY(metricsImage_.dotsPerMeterY());
    currentImagePage_.fill(Qt::white);
    painter_->begin(&currentImagePage_);
    const QMarginsF margins = marginsOnPage(imageMargins_, orientation_);
    const QPointF origin(toPxX(margins.left()), toPxY(margins.top()));
    painter_->translate(origin);
    painter_->setClipRect(QRectF(QPointF(0, 0),
                                 QPointF(currentImagePage_.width() - toPxX(margins.right()),
                                         currentImagePage_.height() - toPxY(margins.bottom()))
                                     - origin));
    resetDrawingState();
}

void PageDevice::finishImagePage()
{
    painter_->end();
    pages_.push_back(currentImagePage_);
    currentImagePage_ = QImage();
}

void PageDevice::newPage()
{
    DrawOp op;
    op.kind = DrawOp::Kind::NewPage;
    record(op);
    setCurrent(0, 0);
    if (!failed_)
        ++pendingPageBreaks_;
}

void PageDevice::endDoc()
{
    pendingPageBreaks_ = 0;
    if (!painter_) {
        failed_ = false;
        return;
    }
    flushLineRun();
    DrawOp op;
    op.kind = DrawOp::Kind::EndDoc;
    record(op);
    if (target_ == Target::Images) {
        finishImagePage();
        painter_.reset();
        pagesPrinted_ += pagesInDocument_;
        return;
    }
    auto *device = static_cast<QPrinter *>(painter_->device());
    const bool ended = painter_->end();
    painter_.reset();
    if (!ended || device->printerState() == QPrinter::Error) {
        reportFailure(QStringLiteral("De afdruk is niet gelukt: de printer \"%1\" meldt een fout.")
                          .arg(device->printerName()));
    } else {
        pagesPrinted_ += pagesInDocument_;
        if (device == docPrinter_.get())
            reencodePdfPhotos(device->outputFileName());
        if (writingFallbackPdf_) {
            lastSavedFile_ = device->outputFileName();
            prompts().message(
                QStringLiteral(" Vellomat"),
                QStringLiteral("Er is geen printer geïnstalleerd.\r\nDe afdruk is bewaard als:\r\n%1")
                    .arg(QDir::toNativeSeparators(lastSavedFile_)),
                PromptIcon::Information);
        }
    }
    docPrinter_.reset();
    writingFallbackPdf_ = false;
}

} // namespace vello
