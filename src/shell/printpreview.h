#pragma once

#include <QDialog>
#include <QImage>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace vello {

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

private:
    void showPages();

    std::vector<QImage> pages_;
    double pagesDpi_;
    int zoom_ = 100;
    std::vector<QLabel *> pageLabels_;

    QScrollArea *Pagina = nullptr;
    QComboBox *ZoomCombo = nullptr;
    QLabel *PaginaLabel = nullptr;
    QPushButton *AfdrukKnop = nullptr;
    QPushButton *SluitKnop = nullptr;
};

} // namespace vello
