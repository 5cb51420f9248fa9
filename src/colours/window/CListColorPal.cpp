/*
 * Paints a colour list through an item delegate and keeps a vector of entries in step with the
 * list items. An item's row is also its index in the vector, and AddEntry, DeleteItem and
 * ResetEntries keep it so by changing both sides together. The paint lambda and the mouse handler
 * reach an entry through EntryAt, whose null answer covers a row without one.
 */
#include "colours/window/CListColorPal.h"

#include "colours/window/ColourListPainting.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

QColor ToQ(uint32_t colour)
{
    // The low byte is red: 0xFF8000 gives red 0, green 128 and blue 255.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace

CListColorPal::CListColorPal(QWidget* parent) : ListBox(0, parent)
{
    setMouseTracking(true);
    setItemDelegate(new ColourListPainter(
        ItemHeight,
        [this](QPainter& painter, const QRect& row, int index, bool selected, bool focused) {
            const PalInfo* entry = EntryAt(index);
            if (!entry)
                return;
            QRect rect = row;
            // The wide swatch's outline shares its top and bottom rows with the selection frame
            // drawn last; one pixel less on each side keeps the narrow outline visible.
            if (narrowSwatch)
                rect.adjust(0, 1, 0, -1);
            painter.fillRect(row, Qt::white);
            const QRect swatch(QPoint(rect.left() + 2, rect.top() + 1),
                               QPoint(narrowSwatch ? rect.left() + 50 : rect.right() - 1, rect.bottom() - 1));
            painter.fillRect(swatch, ToQ(entry->colour));
            painter.setPen(Qt::black);
            painter.drawRect(swatch.adjusted(-1, -1, 0, 0));
            painter.setPen(selected ? Qt::blue : focused ? QColor(128, 128, 128) : Qt::white);
            painter.drawRect(row.adjusted(0, 0, -1, -1));
        },
        this));
}

int CListColorPal::AddEntry(const PalInfo& entry)
{
    entries_.push_back(entry);
    return AddString(entry.name);
}

const PalInfo* CListColorPal::EntryAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return nullptr;
    return &entries_[static_cast<std::size_t>(index)];
}

void CListColorPal::DeleteItem(int index)
{
    // The vector changes only after the list has accepted the index, so a refused index leaves
    // both as they were.
    if (DeleteString(index) < 0)
        return;
    entries_.erase(entries_.begin() + index);
}

void CListColorPal::ResetEntries()
{
    ResetContent();
    entries_.clear();
}

void CListColorPal::mouseMoveEvent(QMouseEvent* event)
{
    if (count() > 0 && !narrowSwatch) {
        const int row = indexAt(event->position().toPoint()).row();
        if (const PalInfo* entry = EntryAt(row))
            window()->setWindowTitle(QString::fromStdString(entry->name));
    }
    ListBox::mouseMoveEvent(event);
}
