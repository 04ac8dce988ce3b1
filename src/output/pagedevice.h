#pragma once

#include "output/calibration.h"
#include "output/pdfphotos.h"
#include "output/pictureplacement.h"
#include "output/spooler.h"
#include "output/twipcanvas.h"

#include <QImage>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;
class QPagedPaintDevice;

namespace vello {

// The printer page as a surface in twips from the top-left of the printable
// area. One object for the whole run: font, colour, position and orientation
// persist across pages and jobs. The document opens with the first drawing and
// is released by endDoc(); a document with nothing drawn produces no page.
class PageDevice : public TwipCanvas {
public:
    enum class Target { SystemPrinter, PdfFile, Images };

    PageDevice();
    ~PageDevice() override;
    PageDevice(const PageDevice &) = delete;
    PageDevice &operator=(const PageDevice &) = delete;

    // Targets. The system printer is the default: each document is rendered to
    // a PDF of the printer's sheet and handed to the spooler, whose answer
    // reaches the user. With no printer installed, or when the spooler refuses
    // or does not answer, the document is kept as a PDF in the documents
    // folder (see lastSavedFile()).
    void useSystemPrinter();
    // A PDF file; the printable area may start at margins (twips, of the portrait
    // sheet), as on a printer.
    void usePdfFile(const QString &path, const QMarginsF &marginsTwips = {});
    // Renders pages into images of an A4 sheet at the given resolution; the
    // printable area starts at the given margins (twips, of the portrait sheet;
    // a landscape page sees them turned as the spooler turns it).
    void useImages(double dpi, const QMarginsF &marginsTwips = {});
    Target target() const { return target_; }
    // Image pages only: pictures are sampled down quickly before smoothing.
    // For miniatures, whose pictures need to be recognised, not printed.
    void setQuickPictures(bool quick) { quickPictures_ = quick; }

    // How placePicture() puts a whole photo in its rectangle; kept until set
    // again (the job runner sets the user's choice before every job).
    void setPicturePlacement(const PicturePlacement &placement) { placement_ = placement; }
    const PicturePlacement &picturePlacement() const { return placement_; }
    // A whole loaded photo in its rectangle, stretched, cropped or fitted as
    // the placement says. Layouts use it for the user's photos; stored artwork
    // and deliberate parts of a picture go through paintPicture() as drawn.
    void placePicture(const Picture &picture, double dx, double dy, double dw, double dh);

    int orientation() const { return orientation_; }
    void setOrientation(int orientation);

    // Ends the page; the next page starts with the next drawing, so a break
    // right before endDoc() adds no empty page.
    void newPage();
    void endDoc();
    // Drops the open document: nothing reaches the spooler and no file is
    // left (a PDF being written is removed); the next drawing starts afresh.
    void abandonDocument();
    // Solid one-pixel lines, no fill, transparent text: what a job starts from.
    void resetDrawingState();
    bool documentOpen() const { return painter_ != nullptr; }

    // Names the document by what it prints, for the spooler and saved files.
    void setJobName(const QString &name) { jobName_ = name; }
    const QString &jobName() const { return jobName_; }

    // The printer that system-printer documents go to; the setup dialog edits it.
    QPrinter &printer();
    // Its name; the spooler's default when Qt knew no printer at start.
    QString printerName();

    // Images target: the finished pages (A4 at the chosen dpi).
    const std::vector<QImage> &pages() const { return pages_; }
    // Images target: where a point (twips) of a page of that orientation
    // lands in the page's image, in pixels.
    QPointF imagePixel(const QPointF &twips, int orientation) const;
    void clearPages() { pages_.clear(); }
    // Pages completed since the program started, on any target.
    int pagesPrinted() const { return pagesPrinted_; }

    // Touching one-pixel horizontal lines of one colour and extent (a colour
    // swatch hatched line by line) reach a printer or PDF as one filled
    // rectangle; the journal still keeps every line. On by default.
    void setMergeLines(bool on) { mergeLines_ = on; }

    // The PDF kept in place of a printout by the last endDoc(), if any.
    const QString &lastSavedFile() const { return lastSavedFile_; }

    // A document the spooler took: for which printer, under which job number.
    struct TakenJob {
        QString printer;
        int jobId = 0;
    };
    // The last document the spooler took since the program started.
    const TakenJob &lastTakenJob() const { return lastJob_; }
    // Called each time the spooler takes a document (the window says so).
    void setJobTakenHandler(std::function<void(const TakenJob &)> handler)
    {
        jobTaken_ = std::move(handler);
    }

    // Folder for kept PDFs: no printer, or a job the spooler did not take
    // (tests point it elsewhere).
    void setFallbackFolder(const QString &folder) { fallbackFolder_ = folder; }

    // The print service; tests install their own (not owned; nullptr: CUPS).
    void setSpooler(Spooler *spooler);
    Spooler &spooler() { return *spooler_; }

    // Per-printer corrections, applied to every page sent to a printer.
    PrinterCalibration &calibration() { return calibration_; }
    // The correction of a printer; an unreadable correction file is said once.
    PrinterCorrection correctionFor(const QString &printer);
    // Off while the calibration page prints, which must show the printer's own offset.
    void setCorrectionEnabled(bool on) { correctionEnabled_ = on; }

    // Printer documents: where a twip of the current page lands on the sheet,
    // in points from the sheet's top-left (the sheet as the printer feeds it).
    QTransform sheetTransformPoints() const;
    // The printable area's margins of the printer's sheet, portrait, in points.
    QMarginsF printerSheetMarginsPoints();

protected:
    QPainter *painterForDrawing() override;
    QPaintDevice *metricsDevice() override;
    double dpiX() const override;
    double dpiY() const override;
    int currentOrientation() const override { return orientation_; }
    bool quickPictureReduction() const override
    {
        return quickPictures_ && target_ == Target::Images;
    }
    QPainter *painterForLine() override;
    void drawPlainLine(QPainter &painter, const QPointF &a, const QPointF &b,
                       const QPen &pen) override;
    void drawPicturePixels(QPainter &painter, const QRectF &target, const QImage &pixels) override;

private:
    QPrinter &systemPrinter() const;
    enum class Route { Images, PdfFile, NoPrinterPdf, PrinterFile, Printer };

    bool openDocument();
    bool openFileDocument();
    QPagedPaintDevice *pagedDevice() const;
    void finishFileDocument(bool ended);
    bool openPrinterDocument();
    bool openPrinterFileDocument();
    void startPrinterPage();
    void finishPrinterDocument(bool ended);
    void keepRefusedDocument(const QString &printer, const QString &lead, const QString &reason);
    void startPendingPages();
    void finishImagePage();
    void startImagePage();
    QString freeFallbackPath() const;
    void reportFailure(const QString &text);
    void flushLineRun();

    Target target_ = Target::SystemPrinter;
    Spooler *spooler_ = nullptr;
    PrinterCalibration calibration_;
    bool correctionEnabled_ = true;
    bool quickPictures_ = false;
    PicturePlacement placement_;
    int orientation_ = 1;
    QString jobName_;
    QString pdfPath_;
    QMarginsF pdfMargins_;  // twips
    QString fallbackFolder_;
    QString lastSavedFile_;
    TakenJob lastJob_;
    std::function<void(const TakenJob &)> jobTaken_;
    mutable std::unique_ptr<QPrinter> printer_;  // see systemPrinter()
    std::unique_ptr<PdfDocumentFile> document_; // the PDF being written
    std::unique_ptr<QPainter> painter_;
    bool failed_ = false;       // the open document could not be started
    int pendingPageBreaks_ = 0; // newPage() calls not yet started
    Route route_ = Route::Images;
    // The printer document being drawn: its sheet, its spool file and how
    // landscape pages are turned onto the sheet.
    QString spoolFile_;
    QString documentPrinter_;
    QSizeF sheetPoints_;
    QMarginsF sheetMarginsPoints_;
    PrinterCorrection documentCorrection_;
    std::optional<LandscapeTurn> landscapeTurn_;
    std::map<QString, QMarginsF> knownMargins_; // per printer and sheet size
    int firstPageOrientation_ = 1;
    int pagesPrinted_ = 0;
    int pagesInDocument_ = 0;

    // Horizontal lines held back to be drawn as one rectangle, in device pixels.
    struct LineRun {
        double left = 0, right = 0, top = 0, bottom = 0;
        QColor color;
        bool active = false;
    };
    LineRun run_;
    bool mergeLines_ = true;

    double imageDpi_ = 150;
    QMarginsF imageMargins_;
    QImage currentImagePage_;
    std::vector<QImage> pages_;
    QImage metricsImage_;
};

} // namespace vello
