/*
 * Draws each item from the colour kept in its item data, read back at paint time, so a swatch has
 * to go in through AddColour, which stores the colour under the index it has just been given.
 */
#include "colours/window/CListCouleurCtl.h"

#include "colours/window/ColourListPainting.h"

#include <QPainter>

namespace {

QColor ToQ(uint32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace

CListCouleurCtl::CListCouleurCtl(QWidget* parent) : ListBox(0, parent)
{
    setItemDelegate(new ColourListPainter(
        ItemHeight,
        [this](QPainter& painter, const QRect& rect, int row, bool selected, bool) {
            const uint32_t colour = ColourAt(row);
            // The top byte does not count: 0x01FFFFFF is hatched just like 0x00FFFFFF.
            const QBrush brush =
                (colour & 0xFFFFFF) == 0xFFFFFF ? QBrush(Qt::black, Qt::BDiagPattern) : QBrush(ToQ(colour));
            painter.fillRect(rect, Qt::white);
            painter.fillRect(rect.adjusted(1, 1, -1, -1), brush);
            if (selected) {
                painter.setPen(QPen(Qt::black, 1));
                // Each pass moves in by one pixel; the extra -1 is there because drawRect reaches
                // one pixel past the rectangle's width and height.
                for (int inset = 0; inset < 3; ++inset)
                    painter.drawRect(rect.adjusted(inset, inset, -1 - inset, -1 - inset));
            }
        },
        this));
}

int CListCouleurCtl::AddColour(uint32_t colour)
{
    const int index = AddString("");
    SetItemData(index, colour);
    return index;
}
