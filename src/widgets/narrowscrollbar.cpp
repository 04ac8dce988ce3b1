/*
 * Restyles a vertical scroll bar with a style sheet: a dark, bordered groove, a thumb in the given
 * colour and no arrow buttons.
 */
#include "widgets/narrowscrollbar.h"

#include <QColor>
#include <QScrollBar>

namespace vello {

void makeNarrowScrollBar(QScrollBar *bar, const QColor &thumb)
{
    // Uses the bar's width at this moment, so the bar must be sized first; focus thickens the
    // border to 2 px.
    bar->setStyleSheet(
        QStringLiteral(
            "QScrollBar:vertical { background: rgb(48, 48, 48); border: 1px solid rgb(128, 128, 128);"
            " width: %1px; margin: 0; }"
            "QScrollBar:vertical:focus { border: 2px solid palette(highlight); }"
            "QScrollBar::handle:vertical { background: %2; border: 1px solid white;"
            " min-height: 7px; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none;"
            " background: none; }"
            "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(bar->width())
            .arg(thumb.name()));
}

} // namespace vello
