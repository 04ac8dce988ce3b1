#include "shell/printpreview.h"

#include "widgets/focusmark.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace vello {
namespace {

constexpr std::array kZoomSteps{25, 50, 75, 100, 150, 200};
constexpr double kScreenDpi = 96;

} // namespace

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
    connect(ZoomCombo, &QComboBox::activated, this,
            [this](int index) { setZoom(ZoomCombo->itemData(index).toInt()); });
    connect(AfdrukKnop, &QPushButton::clicked, this, &PrintPreviewWindow::AfdrukKnop_Click);
    connect(SluitKnop, &QPushButton::clicked, this, &QDialog::reject);
    auto *in = new QShortcut(QKeySequence::ZoomIn, this);
    connect(in, &QShortcut::activated, this, &PrintPreviewWindow::zoomIn);
    auto *out = new QShortcut(QKeySequence::ZoomOut, this);
    connect(out, &QShortcut::activated, this, &PrintPreviewWindow::zoomOut);

    AfdrukKnop->setDefault(true);
    setZoom(75);
}

void PrintPreviewWindow::setZoom(int percent)
{
    zoom_ = std::clamp(percent, kZoomSteps.front(), kZoomSteps.back());
    const int index = ZoomCombo->findData(zoom_);
    if (index >= 0)
        ZoomCombo->setCurrentIndex(index);
    showPages();
}

void PrintPreviewWindow::zoomIn()
{
    const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_);
    if (next != kZoomSteps.end())
        setZoom(*next);
}

void PrintPreviewWindow::zoomOut()
{
    const auto at = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_);
    if (at != kZoomSteps.begin())
        setZoom(*(at - 1));
}

void PrintPreviewWindow::showPages()
{
    const double scale = zoom_ / 100.0 * kScreenDpi / pagesDpi_;
    for (size_t i = 0; i < pages_.size(); ++i) {
        const QImage &page = pages_[i];
        const QSize size(qRound(page.width() * scale), qRound(page.height() * scale));
        pageLabels_[i]->setPixmap(QPixmap::fromImage(
            page.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        pageLabels_[i]->setFixedSize(size);
    }
}

void PrintPreviewWindow::AfdrukKnop_Click()
{
    accept();
}

} // namespace vello
