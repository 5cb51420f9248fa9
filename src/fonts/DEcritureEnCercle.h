#pragma once
// The text-on-path tool window, as the selection tool fills it when a text-on-path composite
// is picked: the placement, reading direction, inside flag, shift and distance of the
// composite's layout, and whether it is shown. The window's controls and buttons come with the
// text-on-path commands; until then this holds the values only.

#include <cstdint>
#include <memory>

class ETextLine;

class DEcritureEnCercle {
public:
    // The placement's radio button (0 top, 1 bottom, 2 left, 3 right) and the direction box.
    void SetPlacement(int32_t placement, int32_t direction);
    // The layout of a text laid on a path: placement, direction, inside flag, and the shift
    // and distance in inches.
    void TakeLayoutOf(const ETextLine& line);
    // Top, direction ticked, outside, no shift and no distance.
    void ResetControls();
    void Show(bool show) { shown = show; }
    bool IsShown() const { return shown; }

    int32_t placement = 0;
    int32_t direction = 1;
    int32_t inside = 0;
    // Inches.
    double shift = 0.0;
    double distance = 0.0;

private:
    bool shown = false;
};

// The window once made, or null; it lives until the program ends.
extern std::unique_ptr<DEcritureEnCercle> TextOnCircleWindow;
