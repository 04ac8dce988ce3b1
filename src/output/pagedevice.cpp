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
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace vello {
namespace {

constexpr double kA4WidthInch = 210.0 / 25.4;
// Device pixels per inch of PDF documents, as a high-resolution printer has.
constexpr int kPdfResolution = 1200;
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

// Moves a finished file to its place whole: renamed on the same file system,
// else copied beside it under a temporary name and renamed. The source stays
// when anything fails; `reason` says why.
bool moveWhole(const QString &from, const QString &to, QString &reason)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (errno != EXDEV) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    QFile in(from);
    QSaveFile out(to);
    if (!in.open(QIODevice::ReadOnly)) {
        reason = in.errorString();
        return false;
    }
    // Unbuffered and synced before the rename, as writeWholeFile() does: a
    // failed final flush would otherwise go unseen by commit().
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reason = out.errorString();
        return false;
    }
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(block.data(), block.size());
        if (got < 0) {
            reason = in.errorString();
            break;
        }
        if (got == 0)
            break;
        errno = 0;
        if (out.write(block.constData(), got) != got) {
            const int error = errno ? errno : ENOSPC;
            reason = out.error() != QFileDevice::NoError ? out.errorString()
                                                         : QString::fromLocal8Bit(std::strerror(error));
            break;
        }
    }
    if (reason.isEmpty() && ::fsync(out.handle()) != 0)
        reason = QString::fromLocal8Bit(std::strerror(errno));
    if (!reason.isEmpty()) {
        out.cancelWriting(); // the temporary file goes with `out`
        return false;
    }
    if (!out.commit()) {
        reason = out.errorString();
        return false;
    }
    QFile::remove(from);
    return true;
}

} // namespace

PageDevice::PageDevice() : spooler_(&cupsSpooler()) {}

PageDevice::~PageDevice()
{
    if (painter_ && painter_->isActive())
        painter_->end();
    // A document never released leaves no file behind: the user's earlier
    // file stays, a spool file goes.
    const bool unreleasedSpool = painter_ && route_ == Route::Printer;
    painter_.reset();
    document_.reset();
    if (unreleasedSpool)
        QFile::remove(spoolFile_);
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
        pagedDevice()->setPageOrientation(toQt(orientation_));
}

QPrinter &PageDevice::systemPrinter() const
{
    // Made when first needed: the printer plugin and the spooler connection
    // cost start-up time a job never spent drawing.
    if (!printer_) {
        spooler_->shieldPrinterSupport();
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

void PageDevice::drawPicturePixels(QPainter &painter, const QRectF &target, const QImage &pixels)
{
    if (document_ && route_ != Route::Images)
        document_->drawPicture(painter, target, pixels);
    else
        TwipCanvas::drawPicturePixels(painter, target, pixels);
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
            pagedDevice()->newPage();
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

    route_ = target_ == Target::PdfFile ? Route::PdfFile : Route::NoPrinterPdf;
    return openFileDocument();
}

QPagedPaintDevice *PageDevice::pagedDevice() const
{
    return static_cast<QPagedPaintDevice *>(painter_->device());
}

// The user's file, a page kept for want of a printer, or the file chosen in
// the printer setup: written beside its name and renamed when complete.
bool PageDevice::openFileDocument()
{
    QString path;
    if (route_ == Route::PdfFile)
        path = pdfPath_;
    else if (route_ == Route::PrinterFile)
        path = systemPrinter().outputFileName();
    else
        path = freeFallbackPath();
    const QFileInfo destination(path);
    QString problem;
    if (path.isEmpty())
        problem = QStringLiteral("Er is geen bestandsnaam gegeven.");
    else if (destination.exists() && !destination.isFile())
        problem = QStringLiteral("\"%1\" is geen gewoon bestand (maar een map of apparaat).")
                      .arg(QDir::toNativeSeparators(path));
    document_ = std::make_unique<PdfDocumentFile>();
    if (problem.isEmpty() && !document_->openReplacing(path))
        problem = QStringLiteral("Het bestand \"%1\" kan niet worden geschreven:\r\n%2")
                      .arg(QDir::toNativeSeparators(path), document_->errorString());
    if (!problem.isEmpty()) {
        painter_.reset();
        document_.reset();
        failed_ = true;
        reportFailure(problem);
        return false;
    }
    QPdfWriter &writer = document_->writer();
    writer.setTitle(jobName_.isEmpty() ? QStringLiteral("Vellomat") : jobName_);
    if (route_ == Route::PrinterFile) {
        // Laid out on the printer's page as Qt sets it up, never shifted by a correction.
        writer.setResolution(systemPrinter().resolution());
        writer.setPageLayout(systemPrinter().pageLayout());
    } else {
        writer.setResolution(kPdfResolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(route_ == Route::PdfFile ? marginsOnPage(pdfMargins_, orientation_) / 20.0
                                                       : QMarginsF(),
                              QPageLayout::Point);
    }
    writer.setPageOrientation(toQt(orientation_));
    if (!painter_->begin(&writer)) {
        painter_.reset();
        document_.reset();
        failed_ = true;
        reportFailure(QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.")
                          .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // The print engine outlives the painter and keeps the last document's
    // matrix; a fresh painter never reports its identity unless told to.
    painter_->setWorldTransform(QTransform::fromTranslate(1, 1));
    painter_->resetTransform();
    // Artwork stays lossless; photos go in as JPEG (see PdfDocumentFile).
    painter_->setRenderHint(QPainter::LosslessImageRendering);
    resetDrawingState();
    return true;
}

// A file the user chose in the printer setup is the user's PDF: laid out on
// the printer's page as Qt sets it up, never shifted by a correction.
bool PageDevice::openPrinterFileDocument()
{
    route_ = Route::PrinterFile;
    return openFileDocument();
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

    auto spool = std::make_unique<QTemporaryFile>(
        QDir::temp().filePath(QStringLiteral("vellomat-XXXXXX.pdf")));
    spool->setAutoRemove(false);
    if (!spool->open()) {
        painter_.reset();
        failed_ = true;
        reportFailure(QStringLiteral("De afdruk voor de printer \"%1\" kan niet worden "
                                     "voorbereid:\r\nde tijdelijke map is niet beschrijfbaar.")
                          .arg(documentPrinter_));
        return false;
    }
    spoolFile_ = spool->fileName();
    document_ = std::make_unique<PdfDocumentFile>();
    document_->openOn(std::move(spool));
    QPdfWriter &writer = document_->writer();
    writer.setResolution(kPdfResolution);
    writer.setPageSize(layout.pageSize());
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setTitle(jobName_.isEmpty() ? QStringLiteral("Vellomat") : jobName_);
    if (!painter_->begin(&writer)) {
        painter_.reset();
        document_.reset();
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
    const bool ended = painter_->end();
    painter_.reset();
    if (route_ == Route::Printer)
        finishPrinterDocument(ended);
    else
        finishFileDocument(ended);
    document_.reset();
}

void PageDevice::finishFileDocument(bool ended)
{
    const QString path = document_->fileName();
    if (!ended)
        document_->abandon();
    if (!ended || !document_->finish()) {
        const QString reason = document_->errorString();
        QString text = route_ == Route::NoPrinterPdf
            ? QStringLiteral("Er is geen printer geïnstalleerd.\r\nDe afdruk kon niet worden "
                             "bewaard als:\r\n%1")
            : QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.");
        text = text.arg(QDir::toNativeSeparators(path));
        if (!reason.isEmpty())
            text += QStringLiteral("\r\n%1").arg(reason);
        if (route_ != Route::NoPrinterPdf && QFileInfo::exists(path))
            text += QStringLiteral("\r\nHet bestaande bestand is niet veranderd.");
        reportFailure(text);
        return;
    }
    pagesPrinted_ += pagesInDocument_;
    if (route_ == Route::NoPrinterPdf) {
        lastSavedFile_ = path;
        prompts().message(
            QStringLiteral(" Vellomat"),
            QStringLiteral("Er is geen printer geïnstalleerd.\r\nDe afdruk is bewaard als:\r\n%1")
                .arg(QDir::toNativeSeparators(lastSavedFile_)),
            PromptIcon::Information);
    }
}

void PageDevice::abandonDocument()
{
    pendingPageBreaks_ = 0;
    run_ = LineRun();
    if (!painter_) {
        failed_ = false;
        return;
    }
    if (target_ == Target::Images) {
        painter_->end();
        painter_.reset();
        currentImagePage_ = QImage();
        return;
    }
    painter_->end();
    painter_.reset();
    // The user's earlier file stays; an unsent spool file goes.
    if (document_)
        document_->abandon();
    document_.reset();
    if (route_ == Route::Printer)
        QFile::remove(spoolFile_);
}

void PageDevice::finishPrinterDocument(bool ended)
{
    const QString printer = documentPrinter_;
    if (!ended)
        document_->abandon();
    if (!ended || !document_->finish()) {
        const QString reason = document_->errorString();
        QFile::remove(spoolFile_);
        reportFailure(QStringLiteral("De afdruk voor de printer \"%1\" kan niet worden "
                                     "geschreven in de tijdelijke map%2")
                          .arg(printer, reason.isEmpty() ? QStringLiteral(".")
                                                         : QStringLiteral(":\r\n") + reason));
        return;
    }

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
        lastJob_ = { printer, answer.jobId };
        if (jobTaken_)
            jobTaken_(lastJob_);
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
    case SpoolAnswer::Outcome::BrokenOff:
        keepRefusedDocument(printer,
                            QStringLiteral("De verbinding met de printservice (CUPS) brak af "
                                           "terwijl de afdruk werd verstuurd;\r\n"
                                           "er wordt niets afgedrukt."),
                            answer.reason);
        return;
    case SpoolAnswer::Outcome::NotAnswering:
        // A silent service gives no reason of its own: the program says what happened.
        keepRefusedDocument(printer,
                            answer.timedOut
                                ? QStringLiteral("De printservice (CUPS) reageert niet.\r\nEr kwam "
                                                 "binnen %1 seconden geen antwoord.")
                                      .arg(kSpoolerAnswerBoundMs / 1000)
                                : QStringLiteral("De printservice (CUPS) reageert niet."),
                            answer.timedOut ? QString() : answer.reason);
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
    QString why;
    if (!moveWhole(spoolFile_, kept, why))
        kept = spoolFile_; // the documents folder is not writable: name where it is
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
