#include "output/pagedevice.h"

#include "output/cupssubmit.h"
#include "output/printoptions.h"
#include "output/pdfphotos.h"
#include "output/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryFile>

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

PageDevice::PageDevice() : spooler_(&cupsSpooler()) {}

PageDevice::~PageDevice()
{
    if (painter_ && painter_->isActive())
        painter_->end();
    // A printer document never released leaves no spool file behind.
    if (painter_ && route_ == Route::Printer) {
        painter_.reset();
        docPrinter_.reset();
        QFile::remove(spoolFile_);
    }
}

void PageDevice::setSpooler(Spooler *spooler)
{
    spooler_ = spooler ? spooler : &cupsSpooler();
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
    // Takes effect on the next page of an open document; printer sheets stay
    // upright and are turned when the page starts.
    if (painter_ && route_ != Route::Printer && route_ != Route::Images)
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

QString PageDevice::printerName()
{
    const QString chosen = systemPrinter().printerName();
    return chosen.isEmpty() ? spooler_->defaultPrinter() : chosen;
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
            if (route_ == Route::Printer)
                startPrinterPage();
            else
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
    painter_ = std::make_unique<QPainter>();

    if (target_ == Target::Images) {
        route_ = Route::Images;
        startImagePage();
        return true;
    }
    // "Print to File" chosen in the printer setup: the printer writes its PDF.
    if (target_ == Target::SystemPrinter && systemPrinter().outputFormat() == QPrinter::PdfFormat
        && !systemPrinter().outputFileName().isEmpty())
        return openPrinterFileDocument();
    if (target_ == Target::SystemPrinter
        && spooler_->presence() != SpoolerPresence::NoPrinters)
        return openPrinterDocument();

    // A document printer of its own, so the user's printer settings stay.
    route_ = target_ == Target::PdfFile ? Route::PdfFile : Route::NoPrinterPdf;
    docPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    docPrinter_->setOutputFormat(QPrinter::PdfFormat);
    docPrinter_->setPageSize(QPageSize(QPageSize::A4));
    docPrinter_->setPageMargins(
        route_ == Route::PdfFile ? marginsOnPage(pdfMargins_, orientation_) / 20.0 : QMarginsF(),
        QPageLayout::Point);
    docPrinter_->setOutputFileName(route_ == Route::PdfFile ? pdfPath_ : freeFallbackPath());
    docPrinter_->setDocName(jobName_.isEmpty() ? QStringLiteral("Vellomat") : jobName_);
    docPrinter_->setPageOrientation(toQt(orientation_));
    if (!painter_->begin(docPrinter_.get())) {
        painter_.reset();
        failed_ = true;
        reportFailure(QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.")
                          .arg(QDir::toNativeSeparators(docPrinter_->outputFileName())));
        docPrinter_.reset();
        return false;
    }
    // The print engine outlives the painter and keeps the last document's
    // matrix; a fresh painter never reports its identity unless told to.
    painter_->setWorldTransform(QTransform::fromTranslate(1, 1));
    painter_->resetTransform();
    // Pictures go in losslessly and are re-encoded in full colour at endDoc().
    painter_->setRenderHint(QPainter::LosslessImageRendering);
    resetDrawingState();
    return true;
}

// A file the user chose in the printer setup is the user's PDF: laid out on
// the printer's page as Qt sets it up, never shifted by a correction.
bool PageDevice::openPrinterFileDocument()
{
    route_ = Route::PrinterFile;
    systemPrinter().setDocName(jobName_.isEmpty() ? QStringLiteral("Vellomat") : jobName_);
    systemPrinter().setPageOrientation(toQt(orientation_));
    if (!painter_->begin(&systemPrinter())) {
        painter_.reset();
        failed_ = true;
        reportFailure(QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.")
                          .arg(QDir::toNativeSeparators(systemPrinter().outputFileName())));
        return false;
    }
    painter_->setWorldTransform(QTransform::fromTranslate(1, 1));
    painter_->resetTransform();
    resetDrawingState();
    return true;
}

// The spooler knows the printable area of the printer at hand; Qt's page
// layout may keep another printer's margins when the name changes. When the
// spooler is silent, what it said last about the printer still holds.
QMarginsF PageDevice::printerSheetMarginsPoints()
{
    QPageLayout layout = systemPrinter().pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    const QString printer = printerName();
    const QSizeF sheetMm = layout.pageSize().size(QPageSize::Millimeter);
    const QString key =
        QStringLiteral("%1 %2x%3").arg(printer).arg(sheetMm.width()).arg(sheetMm.height());
    if (const auto told = spooler_->printableMargins(printer, sheetMm))
        knownMargins_[key] = *told;
    const auto known = knownMargins_.find(key);
    return known != knownMargins_.end() ? known->second : layout.margins(QPageLayout::Point);
}

PrinterCorrection PageDevice::correctionFor(const QString &printer)
{
    const QString problem = calibration_.ensureLoaded();
    if (!problem.isEmpty())
        prompts().message(QStringLiteral(" Vellomat"), problem, PromptIcon::Warning);
    return calibration_.correction(printer);
}

// Printer documents are drawn on a PDF of the printer's sheet, always upright:
// landscape pages are turned onto it here the way the printer itself turns
// them, so the origin lies at the printable corner of the turned sheet
// whatever the driver would have done, and the file is exactly what is kept
// when the spooler refuses it.
bool PageDevice::openPrinterDocument()
{
    route_ = Route::Printer;
    documentPrinter_ = printerName();
    QPageLayout layout = systemPrinter().pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    sheetPoints_ = layout.pageSize().size(QPageSize::Point);
    sheetMarginsPoints_ = printerSheetMarginsPoints();
    documentCorrection_ = correctionEnabled_ ? correctionFor(documentPrinter_) : PrinterCorrection();
    landscapeTurn_.reset();
    firstPageOrientation_ = orientation_;

    QTemporaryFile spool(QDir::temp().filePath(QStringLiteral("vellomat-XXXXXX.pdf")));
    spool.setAutoRemove(false);
    if (!spool.open()) {
        painter_.reset();
        failed_ = true;
        reportFailure(QStringLiteral("De afdruk voor de printer \"%1\" kan niet worden "
                                     "voorbereid:\r\nde tijdelijke map is niet beschrijfbaar.")
                          .arg(documentPrinter_));
        return false;
    }
    spoolFile_ = spool.fileName();
    spool.close();

    docPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    docPrinter_->setOutputFormat(QPrinter::PdfFormat);
    docPrinter_->setPageSize(layout.pageSize());
    docPrinter_->setPageOrientation(QPageLayout::Portrait);
    docPrinter_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    docPrinter_->setOutputFileName(spoolFile_);
    docPrinter_->setDocName(jobName_.isEmpty() ? QStringLiteral("Vellomat") : jobName_);
    if (!painter_->begin(docPrinter_.get())) {
        painter_.reset();
        docPrinter_.reset();
        failed_ = true;
        QFile::remove(spoolFile_);
        reportFailure(QStringLiteral("De printer \"%1\" kan de afdruk niet starten.\r\n"
                                     "Controleer de printer en probeer het opnieuw.")
                          .arg(documentPrinter_));
        return false;
    }
    painter_->setRenderHint(QPainter::LosslessImageRendering);
    startPrinterPage();
    return true;
}

QTransform PageDevice::sheetTransformPoints() const
{
    const QMarginsF &m = sheetMarginsPoints_;
    QTransform sheet;
    sheet.translate(documentCorrection_.horizontalMm * 72 / 25.4,
                    documentCorrection_.verticalMm * 72 / 25.4);
    if (orientation_ != 2) {
        sheet.translate(m.left(), m.top());
    } else if (landscapeTurn_.value_or(LandscapeTurn::CounterClockwise)
               == LandscapeTurn::CounterClockwise) {
        // The page's top-left lies at the sheet's bottom-left.
        sheet.translate(m.left(), sheetPoints_.height() - m.bottom());
        sheet.rotate(-90);
    } else {
        // The page's top-left lies at the sheet's top-right.
        sheet.translate(sheetPoints_.width() - m.right(), m.top());
        sheet.rotate(90);
    }
    sheet.scale(1 / 20.0, 1 / 20.0); // twips to points
    return sheet;
}

void PageDevice::startPrinterPage()
{
    if (orientation_ == 2 && !landscapeTurn_)
        landscapeTurn_ = spooler_->landscapeTurn(documentPrinter_);
    const double pxPerPoint = painter_->device()->logicalDpiX() / 72.0;
    const QTransform toPixels = QTransform::fromScale(pxPerPoint, pxPerPoint);
    // The painter keeps twips-to-pixel scaling to the canvas; only the page's
    // place and turn on the sheet are set here.
    const QTransform twipsToSheet = sheetTransformPoints();
    const QTransform pageToPixels =
        QTransform::fromScale(1440.0 / dpiX(), 1440.0 / dpiY()) * twipsToSheet * toPixels;
    // Like the printer's own driver, marks just past the printable area stay
    // in the document; the printer leaves out what it cannot reach.
    painter_->setWorldTransform(pageToPixels);
    resetDrawingState();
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

QPointF PageDevice::imagePixel(const QPointF &twips, int orientation) const
{
    const QMarginsF margins = marginsOnPage(imageMargins_, orientation);
    return {toPxX(margins.left() + twips.x()), toPxY(margins.top() + twips.y())};
}

void PageDevice::finishImagePage()
{
    painter_->end();
    pages_.push_back(currentImagePage_);
    currentImagePage_ = QImage();
}

void PageDevice::placePicture(const Picture &picture, double dx, double dy, double dw, double dh)
{
    const PlacedPicture placed = placeWholePicture(
        QSizeF(picture.widthTwips(), picture.heightTwips()), QRectF(dx, dy, dw, dh), placement_);
    const QRectF &d = placed.destination;
    const QRectF &s = placed.source;
    paintPicture(picture, d.x(), d.y(), d.width(), d.height(), s.x(), s.y(), s.width(), s.height());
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
    const bool ended = painter_->end() && device->printerState() != QPrinter::Error;
    painter_.reset();
    if (route_ == Route::Printer) {
        finishPrinterDocument(ended);
    } else if (!ended) {
        reportFailure(QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.")
                          .arg(QDir::toNativeSeparators(device->outputFileName())));
    } else {
        pagesPrinted_ += pagesInDocument_;
        if (device == docPrinter_.get())
            reencodePdfPhotos(device->outputFileName());
        if (route_ == Route::NoPrinterPdf) {
            lastSavedFile_ = device->outputFileName();
            prompts().message(
                QStringLiteral(" Vellomat"),
                QStringLiteral("Er is geen printer geïnstalleerd.\r\nDe afdruk is bewaard als:\r\n%1")
                    .arg(QDir::toNativeSeparators(lastSavedFile_)),
                PromptIcon::Information);
        }
    }
    docPrinter_.reset();
}

void PageDevice::finishPrinterDocument(bool ended)
{
    docPrinter_.reset(); // flushes and closes the spool file
    const QString printer = documentPrinter_;
    if (!ended) {
        QFile::remove(spoolFile_);
        reportFailure(QStringLiteral("De afdruk voor de printer \"%1\" kan niet worden "
                                     "geschreven in de tijdelijke map.")
                          .arg(printer));
        return;
    }
    reencodePdfPhotos(spoolFile_);

    SpoolJob job;
    job.printer = printer;
    job.pdfPath = spoolFile_;
    job.title = jobName_.isEmpty() ? QStringLiteral("Vellomat")
                                   : QStringLiteral("Vellomat - %1").arg(jobName_);
    job.options = spoolOptionsFor(printSettingsOf(systemPrinter()), firstPageOrientation_);
    const SpoolAnswer answer = spooler_->submit(job);

    switch (answer.outcome) {
    case SpoolAnswer::Outcome::Accepted:
        QFile::remove(spoolFile_);
        pagesPrinted_ += pagesInDocument_;
        if (answer.printerStopped)
            prompts().message(QStringLiteral(" Vellomat"),
                              QStringLiteral("De printer \"%1\" is gestopt.\r\n"
                                             "De afdruk wacht in de wachtrij tot de printer "
                                             "weer wordt gestart.")
                                  .arg(printer),
                              PromptIcon::Information);
        return;
    case SpoolAnswer::Outcome::Refused:
        keepRefusedDocument(printer,
                            QStringLiteral("De printer \"%1\" weigert de afdruk.").arg(printer),
                            answer.reason);
        return;
    case SpoolAnswer::Outcome::NoSuchPrinter:
        keepRefusedDocument(printer,
                            QStringLiteral("De printer \"%1\" bestaat niet (meer).").arg(printer),
                            answer.reason);
        return;
    case SpoolAnswer::Outcome::NotAnswering:
        keepRefusedDocument(printer, QStringLiteral("De printservice (CUPS) reageert niet."),
                            answer.reason);
        return;
    }
}

// A document the spooler did not take is never lost: it moves to the
// documents folder, and the message names the printer, the spooler's reason
// and the file.
void PageDevice::keepRefusedDocument(const QString &printer, const QString &lead,
                                     const QString &reason)
{
    QString kept = freeFallbackPath();
    if (!QFile::rename(spoolFile_, kept)) {
        if (QFile::copy(spoolFile_, kept))
            QFile::remove(spoolFile_);
        else
            kept = spoolFile_; // the documents folder is not writable: name where it is
    }
    lastSavedFile_ = kept;
    pagesPrinted_ += pagesInDocument_;
    QString text = lead;
    if (!reason.isEmpty())
        text += QStringLiteral("\r\nCUPS meldt: %1").arg(reason);
    text += QStringLiteral("\r\nDe afdruk voor \"%1\" is bewaard als:\r\n%2")
                .arg(printer.isEmpty() ? QStringLiteral("de standaardprinter") : printer,
                     QDir::toNativeSeparators(kept));
    reportFailure(text);
}

} // namespace vello
