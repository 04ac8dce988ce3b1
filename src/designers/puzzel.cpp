#include "designers/puzzel.h"

#include "output/helpers.h"
#include "output/pagedevice.h"
#include "output/prompts.h"
#include "widgets/focusmark.h"
#include "widgets/imagebutton.h"
#include "widgets/surfaceview.h"
#include "widgets/widgetplacement.h"

#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <functional>

namespace vello {
namespace {

const QColor kWhite(255, 255, 255);
const QColor kGridLine(90, 90, 90);
const QColor kShade(180, 180, 180);
const QColor kPanelGrey(224, 224, 224);
const QColor kTextGrey(64, 64, 64);

// Editor cells are 135 twips (9 pixels); the grid starts at the area's corner.
const int kCell = 135;
// The first row is sampled 75 twips into each cell, later rows 60: both
// fall inside a 9-pixel cell.
const int kFirstSample = 75;
const int kLaterSampleX = 60;

const int kColumnsOffset = 9; // C = HScroll + 9, R = Vscroll + 9

// The drawing area: 2575 x 3120 twips, whole pixels rounded up so the
// largest grid's last vertical line (x 2565) lies inside it.
const QSize kAreaPixels(172, 208);

// Reports presses in the drawing area in twips. At the keyboard a cell cursor
// (drawn over the area, never into its pixels) moves with the arrow keys, and
// Space presses in the middle of its cell as a click there does.
class DrawingArea : public SurfaceView {
public:
    DrawingArea(QWidget *parent, std::function<void(int, int)> pressed,
        std::function<QSize()> gridCells)
        : SurfaceView(QStringLiteral("Picture1"), kAreaPixels, kWhite, parent)
        , pressed_(std::move(pressed))
        , gridCells_(std::move(gridCells))
    {
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleRole(QAccessible::Canvas);
    }

    // The cell under the keyboard's cursor, column and row from 0.
    QPoint cursorCell() const
    {
        const QSize grid = gridCells_();
        return QPoint(std::clamp(cursor_.x(), 0, grid.width() - 1),
            std::clamp(cursor_.y(), 0, grid.height() - 1));
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        const QPoint at = event->position().toPoint();
        cursor_ = at / kCellPixels;
        pressed_(at.x() * Picture::kTwipsPerPixel, at.y() * Picture::kTwipsPerPixel);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        QPoint cell = cursorCell();
        switch (event->key()) {
        case Qt::Key_Left: cell.rx() -= 1; break;
        case Qt::Key_Right: cell.rx() += 1; break;
        case Qt::Key_Up: cell.ry() -= 1; break;
        case Qt::Key_Down: cell.ry() += 1; break;
        case Qt::Key_Home: cell = QPoint(0, cell.y()); break;
        case Qt::Key_End: cell = QPoint(gridCells_().width() - 1, cell.y()); break;
        case Qt::Key_Space:
            if (!event->isAutoRepeat())
                pressed_(cell.x() * kCell + kCell / 2, cell.y() * kCell + kCell / 2);
            event->accept();
            return;
        default:
            SurfaceView::keyPressEvent(event);
            return;
        }
        cursor_ = cell;
        cursor_ = cursorCell();
        update();
        event->accept();
    }

    void paintEvent(QPaintEvent *event) override
    {
        SurfaceView::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        const QPoint cell = cursorCell();
        painter.drawRect(QRect(cell * kCellPixels, QSize(kCellPixels, kCellPixels)));
    }

    void focusInEvent(QFocusEvent *event) override
    {
        SurfaceView::focusInEvent(event);
        update();
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        SurfaceView::focusOutEvent(event);
        update();
    }

private:
    static constexpr int kCellPixels = kCell / Picture::kTwipsPerPixel;
    std::function<void(int, int)> pressed_;
    std::function<QSize()> gridCells_;
    QPoint cursor_;
};

QLabel *panel(QWidget *parent, const char *name, int left, int top, int width, int height,
    const QColor &color)
{
    auto *label = place(new QLabel(parent), QString::fromLatin1(name), left, top, width, height);
    setBackground(label, color);
    return label;
}

} // namespace

Puzzel::Puzzel(PageDevice &dev, QWidget *parent, std::vector<PuzzleGrid> *printed)
    : DesignerDialog(parent)
    , dev_(dev)
    , printed_(printed)
{
    setObjectName(QStringLiteral("Puzzel"));
    setWindowTitle(QStringLiteral(" Puzzel-Layout / 10 x 10"));
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPixelSize(10);
    setFont(dialogFont);
    keepOuterSize(this, 3765, 5550);

    auto *Frame1 = place(new QGroupBox(this), QStringLiteral("Frame1"), 60, -30, 3570, 5160);
    panel(Frame1, "Label1", 150, 240, 2745, 3270, kPanelGrey);
    Picture1 = new DrawingArea(
        Frame1, [this](int x, int y) { Picture1_MouseDown(x, y); },
        [this] {
            return QSize(HScroll->value() + kColumnsOffset, Vscroll->value() + kColumnsOffset);
        });
    Picture1->setAccessibleName(QStringLiteral("Puzzelraster"));
    Picture1->setAccessibleDescription(
        QStringLiteral("Pijltoetsen kiezen een vakje, spatie vult het of maakt het leeg"));
    Picture1->setGeometry(QRect(QPoint(px(240), px(330)), kAreaPixels));
    panel(Frame1, "Label2", 3060, 240, 315, 3270, Qt::black);
    Vscroll = place(
        new QScrollBar(Qt::Vertical, Frame1), QStringLiteral("Vscroll"), 3090, 270, 255, 3225);
    Vscroll->setRange(1, 14);
    panel(Frame1, "Label4", 150, 3630, 2760, 315, Qt::black);
    HScroll = place(
        new QScrollBar(Qt::Horizontal, Frame1), QStringLiteral("HScroll"), 180, 3660, 2700, 255);
    HScroll->setRange(1, 10);
    for (QScrollBar *scroll : { HScroll, Vscroll }) {
        scroll->setValue(1);
        scroll->setSingleStep(1);
        scroll->setPageStep(1);
        scroll->setFocusPolicy(Qt::StrongFocus);
        showFocusMark(scroll);
    }
    // Right and Up make the grid wider (Qt's scroll bars run their keys the
    // other way).
    HScroll->setInvertedControls(false);
    HScroll->setAccessibleName(QStringLiteral("Aantal kolommen"));
    Vscroll->setAccessibleName(QStringLiteral("Aantal rijen"));

    auto *Label3 =
        place(new QLabel(QStringLiteral("Kies d.m.v. de twee scrollbalken een layout, klik dan in "
                                        "de vakjes om die te vullen of ongedaan te maken en druk "
                                        "tenslotte op de Ok knop om het printen te starten."),
                  Frame1),
            QStringLiteral("Label3"), 180, 4050, 2445, 1065);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = Label3->palette();
    palette.setColor(QPalette::WindowText, kTextGrey);
    Label3->setPalette(palette);

    // 40 x 30 pixel image buttons.
    OkKnop = place(new ImageButton(QStringLiteral("OkKnop"), Frame1), QStringLiteral("OkKnop"),
        2820, 4050, 600, 450);
    OkKnop->setPixmap(QPixmap(QStringLiteral(":/artwork/button_ok.png")));
    OkKnop->setAccessibleName(QStringLiteral("OK"));
    ExitKnop = place(new ImageButton(QStringLiteral("ExitKnop"), Frame1),
        QStringLiteral("ExitKnop"), 2820, 4590, 600, 450);
    ExitKnop->setPixmap(QPixmap(QStringLiteral(":/artwork/button_exit.png")));
    ExitKnop->setAccessibleName(QStringLiteral("Exit"));

    TekenRaster(1, 1);

    connect(HScroll, &QScrollBar::valueChanged, this, &Puzzel::HScroll_Change);
    connect(Vscroll, &QScrollBar::valueChanged, this, &Puzzel::Vscroll_Change);
    connect(OkKnop, &ImageButton::clicked, this, &Puzzel::OkKnop_Click);
    connect(ExitKnop, &ImageButton::clicked, this, &Puzzel::ExitKnop_Click);
    // Reading order: the grid, the rows bar beside it, the columns bar below
    // it, then the buttons.
    setTabOrder(Picture1, Vscroll);
    setTabOrder(Vscroll, HScroll);
    setTabOrder(HScroll, OkKnop);
    setTabOrder(OkKnop, ExitKnop);
    HScroll->setFocus();
}

DrawingSurface &Puzzel::drawingArea()
{
    return Picture1->surface();
}

void Puzzel::TekenRaster(int h, int v)
{
    DrawingSurface &area = Picture1->surface();
    // R + 1 horizontal lines reaching one pixel past the last vertical line,
    // then C + 1 vertical ones.
    for (int i = 0, y = 0; i < v + 10; ++i, y += kCell)
        area.line(0, y, kCell * h + 1230, y, kGridLine);
    for (int j = 0, x = 0; j < h + 10; ++j, x += kCell)
        area.line(x, 0, x, kCell * v + 1230, kGridLine);
}

void Puzzel::scrollChanged()
{
    // A new size starts from an empty grid.
    Picture1->surface().cls();
    TekenRaster(HScroll->value(), Vscroll->value());
    setWindowTitle(QStringLiteral(" Puzzel Layout / %1 x %2")
                       .arg(HScroll->value() + kColumnsOffset)
                       .arg(Vscroll->value() + kColumnsOffset));
}

void Puzzel::HScroll_Change()
{
    scrollChanged();
}

void Puzzel::Vscroll_Change()
{
    scrollChanged();
}

void Puzzel::Picture1_MouseDown(int x, int y)
{
    DrawingSurface &area = Picture1->surface();
    const int px = x / Picture::kTwipsPerPixel;
    const int py = y / Picture::kTwipsPerPixel;
    // White shades; anything else clears. A grid line is the border, so a
    // click on one changes nothing.
    const QColor fill = area.point(px, py) == kWhite ? kShade : kWhite;
    VulVlak(area, px, py, fill, kGridLine);
}

PuzzleGrid Puzzel::sampledGrid() const
{
    const DrawingSurface &area = Picture1->surface();
    PuzzleGrid grid;
    grid.columns = HScroll->value() + kColumnsOffset;
    grid.rows = Vscroll->value() + kColumnsOffset;
    grid.shaded.reserve(size_t(grid.columns * grid.rows));
    int sampleY = kFirstSample;
    for (int row = 1; row <= grid.rows; ++row, sampleY += kCell) {
        int sampleX = row == 1 ? kFirstSample : kLaterSampleX;
        for (int column = 1; column <= grid.columns; ++column, sampleX += kCell)
            grid.shaded.push_back(
                area.point(sampleX / Picture::kTwipsPerPixel, sampleY / Picture::kTwipsPerPixel)
                == kShade);
    }
    return grid;
}

void Puzzel::OkKnop_Click()
{
    if (busy_)
        return;
    busy_ = true;
    pressAnimation(OkKnop);
    // Reading the design leaves it untouched, so the next print is the same.
    const PuzzleGrid grid = sampledGrid();
    printPuzzleDocument(dev_, grid);
    if (printed_)
        printed_->push_back(grid);
    busy_ = false;
}

void showPuzzel(PageDevice &dev, QWidget *parent, std::vector<PuzzleGrid> &printed)
{
    Puzzel editor(dev, parent, &printed);
    prompts().runDialog(editor);
}

} // namespace vello
