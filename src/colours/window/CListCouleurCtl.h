#pragma once
// The colour list of the colour order dialog: each item is one colour (its item data), shown
// as a swatch 15 pixels high; white shows as black diagonal hatching so that it stands out on
// the white list, and the selected item carries a three-pixel black frame.

#include "platform/ui/Controls.h"

#include <cstdint>

class CListCouleurCtl : public plat::ui::ListBox {
public:
    static constexpr int ItemHeight = 15;

    explicit CListCouleurCtl(QWidget* parent = nullptr);

    // Appends a swatch of the colour; returns its index.
    int AddColour(uint32_t colour);
    uint32_t ColourAt(int index) const { return static_cast<uint32_t>(GetItemData(index)); }
};
