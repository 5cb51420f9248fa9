#pragma once
// The "Écriture sur un chemin" tool window: where the text sits on its path (top, bottom, left,
// right), the reading direction, the letters inside a closed path, the shift along the path
// and the distance from it in inches. Every change lays the selected text on a path out again
// on the active view; "Sépare texte" takes the texts off their paths. Closing the window
// deselects everything and returns to the selection tool.

#include "platform/ui/ToolWindow.h"

#include <cstdint>
#include <memory>

class ETextLine;
class SDoc;

class DEcritureEnCercle : public plat::ui::ToolWindow {
public:
    enum {
        IDD = 2222,
        IDC_TOP = 3824,
        IDC_BOTTOM = 4079,
        IDC_LEFT = 3826,
        IDC_RIGHT = 3827,
        IDC_DIRECTION = 4082,
        IDC_INSIDE = 4088,
        IDC_SHIFT = 3830,
        IDC_SHIFT_SPIN = 4089,
        IDC_DISTANCE = 3831,
        IDC_DISTANCE_SPIN = 4056,
        IDC_APPLY = 3816,
        IDC_SPLIT = 3832,
    };
    // Either spin stops this many inches from 0.
    static constexpr double SpinLimit = 100.0;

    DEcritureEnCercle();
    ~DEcritureEnCercle() override;

    // The placement's radio button (0 top, 1 bottom, 2 left, 3 right) and the direction box.
    void SetPlacement(int32_t placement, int32_t direction);
    // The layout of a text laid on a path: placement, direction, inside flag, and the shift
    // and distance in inches.
    void TakeLayoutOf(const ETextLine& line);
    // Top, direction ticked, outside, no shift and no distance.
    void ResetControls();
    // Shows the window, made beside the main window the first time; or hides it.
    void Show(bool show);
    bool IsShown() const { return shown; }

    // Enter lays the text out again while the shift or the distance is being typed; anywhere
    // else it closes the window.
    bool OnOK() override;
    // A press on a spin's arrow, held `secondsHeld`.
    void PressSpinArrow(int spinId, bool upper, int secondsHeld = 0);

    int32_t placement = 0;
    int32_t direction = 1;
    int32_t inside = 0;
    // Inches.
    double shift = 0.0;
    double distance = 0.0;

protected:
    void BuildControls() override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    // The values into the controls, while no change of theirs is taken as the user's.
    void ShowValues();
    void ChoosePlacement(int32_t value);
    void StepValue(double& value, int delta);
    void ReadEdit(int editId, double& value);
    static void Apply();
    static void Split();
    // After a layout: a text whose distance from its path reaches past the document's coordinate
    // limit is laid on the path itself, and the user told so once, until a layout within it.
    void TellIfBeyondLimit(SDoc& doc);

    bool shown = false;
    bool showing_ = false;
    bool toldBeyondLimit_ = false;
};

// The window once made, or null; the main window's end of it clears the pointer.
extern std::unique_ptr<DEcritureEnCercle> TextOnCircleWindow;
