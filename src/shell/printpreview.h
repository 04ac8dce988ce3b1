#pragma once

#include <QDialog>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace vello {

// A cropped photo on a preview page, where the user may drag the cut.
struct PreviewPhoto {
    int page = 0;
    QRectF pixels;       // on the page image
    QRectF destination;  // on the page, twips
    QSizeF naturalTwips; // the photo's natural size
};

// Moving the cut of cropped photos in the preview: where they lie, the cut
// the pages were drawn with, and the pages drawn anew for another cut.
struct PreviewCut {
    QPointF cut;
    std::vector<PreviewPhoto> photos;
    std::function<std::vector<QImage>(const QPointF &cut)> redraw;
};

class PageDevice;
class Picture;

// The copies of a picture that a journalled image device drew cropped.
std::vector<PreviewPhoto> croppedPhotos(const PageDevice &pages, const Picture &picture);

// The preview window: every page a job would print, one below the other, with
// zoom and the page count. "Afdrukken" closes it with Accepted, and the caller
// then runs the job on the printer.
class PrintPreviewWindow : public QDialog {
    Q_OBJECT
public:
    // The result is Accepted when the user chose "Afdrukken".
    PrintPreviewWindow(std::vector<QImage> pages, double pagesDpi, QWidget *parent = nullptr);

    int pageCount() const { return int(pages_.size()); }
    // Zoom in percent of the paper's real size on a 96-dpi screen.
    int zoom() const { return zoom_; }
    void setZoom(int percent);
    void zoomIn();
    void zoomOut();

    void AfdrukKnop_Click();

    // Lets the user drag cropped photos to choose the part kept; every copy
    // on the pages follows.
    void setCutDragging(PreviewCut cut);
    // The cut as the user left it.
    QPointF cut() const { return cut_.cut; }
    // The photos moved as a drag by that share of their rectangle would move
    // them (Alt with the arrow keys: a twentieth at a time).
    void nudgePhotos(const QPointF &share);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPages();
    double labelScale() const;
    void showCut(const QPointF &cut);

    std::vector<QImage> pages_;
    double pagesDpi_;
    int zoom_ = 100;
    std::vector<QLabel *> pageLabels_;
    PreviewCut cut_;
    struct Drag {
        size_t photo = 0;
        QPointF from;       // label pixels where the drag began
        QPointF cutBefore;
    };
    std::optional<Drag> drag_;
    bool nudgeKeys_ = false;

    QScrollArea *Pagina = nullptr;
    QComboBox *ZoomCombo = nullptr;
    QLabel *PaginaLabel = nullptr;
    QPushButton *AfdrukKnop = nullptr;
    QPushButton *SluitKnop = nullptr;
};

} // namespace vello
