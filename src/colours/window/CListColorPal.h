#pragma once
// A list of palette entries shown as colour swatches 22 pixels high. The list keeps its own
// copy of every entry, dropped with its item. Moving the mouse over an item shows the entry's
// name in the caption of the window that holds the list.

#include "colours/elements/PalInfo.h"
#include "platform/ui/Controls.h"

#include <vector>

class CListColorPal : public plat::ui::ListBox {
public:
    static constexpr int ItemHeight = 22;

    explicit CListColorPal(QWidget* parent = nullptr);

    // Appends a copy of the entry (the list is unsorted: items keep the order they came in).
    int AddEntry(const PalInfo& entry);
    // The entry of an item, or null outside the list.
    const PalInfo* EntryAt(int index) const;
    // Removes an item and its entry.
    void DeleteItem(int index);
    void ResetEntries();
    // With the flag set the swatch is 48 pixels wide and the caption does not follow the mouse.
    bool narrowSwatch = false;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::vector<PalInfo> entries_;
};
