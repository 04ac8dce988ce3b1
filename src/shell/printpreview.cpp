/*
 * Shows pre-drawn page images in a scrolling column, scaled by zoom and the pages' dpi, and lets
 * the user move the crop of photos. croppedPhotos reads a PageDevice journal for the places a
 * picture was drawn cropped. setCutDragging takes those places with a redraw callback. Mouse drags
 * on page labels and Alt+arrow nudges become a new cut through draggedCut; showCut redraws the
 * pages, and showPages rescales them into their labels.
 */
#include "shell/printpreview.h"

#include "widgets/focusmark.h"
#include "output/pagedevice.h"
#include "output/pictureplacement.h"
#include "pictures/picture.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace vello {
namespace {

// Kept in ascending order: zoomIn and zoomOut search it with upper_bound and lower_bound, and
// setZoom clamps to its first and last entries.
constexpr std::array kZoomSteps{25, 50, 75, 100, 150, 200};
// At 100 % a page shows at its paper size on a screen of this resolution.
constexpr double kScreenDpi = 96;

} // namespace

std::vector<PreviewPhoto> croppedPhotos(const PageDevice &pages, const Picture &picture)
{
    std::vector<PreviewPhoto> photos;
    // The picture's full extent in twips; an op whose source equals it drew the picture uncropped
    // and is skipped.
    const QRectF whole(0, 0, picture.widthTwips(), picture.heightTwips());
    // A page break counts once something is drawn after it.
    int page = 0;
    bool broken = false;
    // With the ops Picture, NewPage, Picture, NewPage, EndDoc, the pictures get pages 0 and 1, and
    // the final NewPage never raises the count.
    for (const DrawOp &op : pages.journal()) {
        if (op.kind == DrawOp::Kind::NewPage) {
            broken = true;
            continue;
        }
        if (op.kind == DrawOp::Kind::EndDoc)
            continue;
        if (broken) {
            ++page;
            broken = false;
        }
        // Only copies of this picture, with the same name and natural size, drawn from a part of
        // it count.
        if (op.kind != DrawOp::Kind::Picture || op.pictureName != picture.name()
            || op.pictureSize != picture.naturalSize() || op.source == whole)
            continue;
        const QRectF destination(op.x1, op.y1, op.x2, op.y2);
        // Both corners are mapped to page-image pixels with the op's orientation. normalized()
        // makes the width and height positive whichever order the mapping gives the corners.
        const QRectF pixels(pages.imagePixel(destination.topLeft(), op.orientation),
                            pages.imagePixel(destination.bottomRight(), op.orientation));
        photos.push_back({page, pixels.normalized(), destination, whole.size()});
    }
    return photos;
}

// Every page gets one fixed-size label, in order; showPages and showCut rely on pages_ and
// pageLabels_ having the same length.
PrintPreviewWindow::PrintPreviewWindow(std::vector<QImage> pages, double pagesDpi, QWidget *parent)
    : QDialog(parent), pages_(std::move(pages)), pagesDpi_(pagesDpi)
{
    setObjectName(QStringLiteral("Afdrukvoorbeeld"));
    setWindowTitle(QStringLiteral(" Afdrukvoorbeeld"));

    auto *bar = new QHBoxLayout;
    auto *kleiner = new QPushButton(QStringLiteral("-"), this);
    kleiner->setObjectName(QStringLiteral("KleinerKnop"));
    kleiner->setToolTip(QStringLiteral(" Kleiner (Ctrl+-) "));
    kleiner->setAccessibleName(QStringLiteral("Kleiner"));
    ZoomCombo = new QComboBox(this);
    ZoomCombo->setObjectName(QStringLiteral("ZoomCombo"));
    ZoomCombo->setAccessibleName(QStringLiteral("Zoom"));
    for (int step : kZoomSteps)
        ZoomCombo->addItem(QStringLiteral("%1 %").arg(step), step);
    auto *groter = new QPushButton(QStringLiteral("+"), this);
    groter->setObjectName(QStringLiteral("GroterKnop"));
    groter->setToolTip(QStringLiteral(" Groter (Ctrl++) "));
    groter->setAccessibleName(QStringLiteral("Groter"));
    PaginaLabel = new QLabel(this);
    PaginaLabel->setObjectName(QStringLiteral("PaginaLabel"));
    PaginaLabel->setText(pages_.size() == 1 ? QStringLiteral("1 pagina")
                                            : QStringLiteral("%1 pagina's").arg(pages_.size()));
    AfdrukKnop = new QPushButton(QStringLiteral("Afdrukken"), this);
    AfdrukKnop->setObjectName(QStringLiteral("AfdrukKnop"));
    SluitKnop = new QPushButton(QStringLiteral("Sluiten"), this);
    SluitKnop->setObjectName(QStringLiteral("SluitKnop"));
    bar->addWidget(kleiner);
    bar->addWidget(ZoomCombo);
    bar->addWidget(groter);
    bar->addSpacing(12);
    bar->addWidget(PaginaLabel);
    bar->addStretch();
    bar->addWidget(AfdrukKnop);
    bar->addWidget(SluitKnop);

    Pagina = new QScrollArea(this);
    Pagina->setObjectName(QStringLiteral("Pagina"));
    Pagina->setAccessibleName(QStringLiteral("Pagina's"));
    showFocusMark(Pagina);
    Pagina->setAlignment(Qt::AlignHCenter);
    Pagina->setBackgroundRole(QPalette::Dark);
    auto *sheet = new QWidget;
    auto *column = new QVBoxLayout(sheet);
    column->setSpacing(12);
    for (size_t i = 0; i < pages_.size(); ++i) {
        auto *label = new QLabel(sheet);
        label->setObjectName(QStringLiteral("Pagina%1").arg(i + 1));
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        column->addWidget(label, 0, Qt::AlignHCenter);
        pageLabels_.push_back(label);
    }
    Pagina->setWidget(sheet);
    Pagina->setWidgetResizable(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(Pagina, 1);
    resize(760, 860);

    connect(kleiner, &QPushButton::clicked, this, &PrintPreviewWindow::zoomOut);
    connect(groter, &QPushButton::clicked, this, &PrintPreviewWindow::zoomIn);
    // activated fires only on a user choice; the step in percent is read from the item data.
    connect(ZoomCombo, &QComboBox::activated, this,
            [this](int index) { setZoom(ZoomCombo->itemData(index).toInt()); });
    connect(AfdrukKnop, &QPushButton::clicked, this, &PrintPreviewWindow::AfdrukKnop_Click);
    connect(SluitKnop, &QPushButton::clicked, this, &QDialog::reject);
    auto *in = new QShortcut(QKeySequence::ZoomIn, this);
    connect(in, &QShortcut::activated, this, &PrintPreviewWindow::zoomIn);
    auto *out = new QShortcut(QKeySequence::ZoomOut, this);
    connect(out, &QShortcut::activated, this, &PrintPreviewWindow::zoomOut);

    AfdrukKnop->setDefault(true);
    // Runs last, once the labels exist, because showPages writes into them; it replaces the
    // default zoom_ of 100 with 75.
    setZoom(75);
}

void PrintPreviewWindow::setZoom(int percent)
{
    // Clamped to 25..200. A value between steps, such as 60, is kept; findData then fails and the
    // combo keeps its previous entry.
    zoom_ = std::clamp(percent, kZoomSteps.front(), kZoomSteps.back());
    const int index = ZoomCombo->findData(zoom_);
    if (index >= 0)
        ZoomCombo->setCurrentIndex(index);
    showPages();
}

void PrintPreviewWindow::zoomIn()
{
    // The first step above the current zoom: from 60 this goes to 75, and from 200 nothing
    // happens.
    const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_);
    if (next != kZoomSteps.end())
        setZoom(*next);
}

void PrintPreviewWindow::zoomOut()
{
    // lower_bound finds the first step not below the zoom, and the step before it is smaller: from
    // 75 or 60 this goes to 50, and from 25 nothing happens.
    const auto at = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_);
    if (at != kZoomSteps.begin())
        setZoom(*(at - 1));
}

double PrintPreviewWindow::labelScale() const
{
    // Label pixels per page-image pixel. At 75 % with pages at 300 dpi: 0.75 × 96 / 300 = 0.24, so
    // a 2480-pixel-wide page shows 595 pixels wide.
    return zoom_ / 100.0 * kScreenDpi / pagesDpi_;
}

void PrintPreviewWindow::setCutDragging(PreviewCut cut)
{
    cut_ = std::move(cut);
    // A drag in progress is dropped, because its photo index refers to the previous list.
    drag_.reset();
    // The Alt+arrow shortcuts are made once per window, and only when there is a redraw and a
    // photo; nudgeKeys_ keeps later calls from adding them again.
    if (cut_.redraw && !cut_.photos.empty() && !nudgeKeys_) {
        nudgeKeys_ = true;
        const std::pair<Qt::Key, QPointF> keys[] = { { Qt::Key_Left, { -0.05, 0 } },
            { Qt::Key_Right, { 0.05, 0 } }, { Qt::Key_Up, { 0, -0.05 } },
            { Qt::Key_Down, { 0, 0.05 } } };
        for (const auto &[key, share] : keys) {
            auto *shortcut = new QShortcut(QKeySequence(Qt::ALT | key), this);
            connect(shortcut, &QShortcut::activated, this,
                [this, share = share] { nudgePhotos(share); });
        }
    }
    for (size_t i = 0; i < pageLabels_.size(); ++i) {
        QLabel *label = pageLabels_[i];
        // The filter is removed first, so a page without photos under the new cut loses the drag
        // handling. Pages with photos get it back only when there is a redraw.
        label->removeEventFilter(this);
        const bool hasPhoto = std::any_of(cut_.photos.begin(), cut_.photos.end(),
            [i](const PreviewPhoto &p) { return p.page == int(i); });
        if (!hasPhoto || !cut_.redraw)
            continue;
        label->installEventFilter(this);
        label->setMouseTracking(true);
        label->setToolTip(QStringLiteral(
            " Sleep de foto (of Alt + pijltjestoets) om te kiezen welk deel blijft "));
    }
}

void PrintPreviewWindow::showCut(const QPointF &cut)
{
    // The new cut is recorded before the redraw. Its pages are used only when their count matches
    // the labels; otherwise the old images stay on screen.
    if (cut == cut_.cut || !cut_.redraw)
        return;
    cut_.cut = cut;
    std::vector<QImage> pages = cut_.redraw(cut);
    if (pages.size() == pages_.size()) {
        pages_ = std::move(pages);
        showPages();
    }
}

void PrintPreviewWindow::nudgePhotos(const QPointF &share)
{
    if (cut_.photos.empty())
        return;
    // The step is taken from the first photo's rectangle: a share of 0.05 on a destination 2880
    // twips wide moves 144 twips.
    const PreviewPhoto &photo = cut_.photos.front();
    const QPointF drag(
        share.x() * photo.destination.width(), share.y() * photo.destination.height());
    showCut(draggedCut(photo.naturalTwips, photo.destination, cut_.cut, drag));
}

bool PrintPreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only page labels are handled here; any other watched object goes to the base class.
    const auto found = std::find(pageLabels_.begin(), pageLabels_.end(), watched);
    if (found == pageLabels_.end())
        return QDialog::eventFilter(watched, event);
    QLabel *label = *found;
    const int page = int(found - pageLabels_.begin());
    const auto photoAt = [&](const QPointF &labelPos) -> std::optional<size_t> {
        // Dividing by the scale turns label pixels into page-image pixels, the units of
        // PreviewPhoto::pixels.
        const QPointF pixel = labelPos / labelScale();
        for (size_t i = 0; i < cut_.photos.size(); ++i)
            if (cut_.photos[i].page == page && cut_.photos[i].pixels.contains(pixel))
                return i;
        return std::nullopt;
    };

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        if (const auto photo = photoAt(mouse->position())) {
            // The cut at the press is kept, so each move is measured from the start of the drag
            // rather than added up.
            drag_ = Drag { *photo, mouse->position(), cut_.cut };
            label->setCursor(Qt::ClosedHandCursor);
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!drag_) {
            label->setCursor(photoAt(mouse->position()) ? Qt::OpenHandCursor : Qt::ArrowCursor);
            break;
        }
        const PreviewPhoto &photo = cut_.photos[drag_->photo];
        // Label pixels are divided by the scale to give page pixels, then converted to twips: at
        // 300 dpi and a scale of 0.24, 24 label pixels give 100 page pixels, which give 480 twips.
        const QPointF dragTwips =
            (mouse->position() - drag_->from) / labelScale() * 1440.0 / pagesDpi_;
        showCut(draggedCut(photo.naturalTwips, photo.destination, drag_->cutBefore, dragTwips));
        return true;
    }
    case QEvent::MouseButtonRelease:
        // A release is consumed only when it ends a drag.
        if (drag_) {
            drag_.reset();
            label->setCursor(Qt::OpenHandCursor);
            return true;
        }
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

void PrintPreviewWindow::showPages()
{
    const double scale = labelScale();
    for (size_t i = 0; i < pages_.size(); ++i) {
        const QImage &page = pages_[i];
        // Sizes are rounded and the label is fixed to them, so the column reserves exactly the
        // space of the scaled image.
        const QSize size(qRound(page.width() * scale), qRound(page.height() * scale));
        pageLabels_[i]->setPixmap(
            QPixmap::fromImage(page.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        pageLabels_[i]->setFixedSize(size);
    }
}

void PrintPreviewWindow::AfdrukKnop_Click()
{
    // Accepted tells the caller to print the job.
    accept();
}

} // namespace vello
