#pragma once
// "Contour Cut": the small tool window that makes the take-colour tool a live contour tracer.
// A click on a picture traces the region under it; moving the Tolerance or smoothing slider
// runs that click again and the new trace replaces the old one (it is still selected);
// moving the Inline/Outline slider replaces the trace by a contour inside or outside it; "Add
// path" keeps the current result, so that the next click adds another. Closing the window
// only hides it.

#include "geometry/GeoTypes.h"
#include "platform/ui/ToolWindow.h"
#include "view/ViewLink.h"

#include <cstdint>

class EPath;
class QWidget;
class SView;

class MagicContour : public plat::ui::ToolWindow {
public:
    enum {
        IDD = 4034,
        IDC_TOLERANCE = 4781,
        IDC_SMOOTHING = 4830,
        IDC_OFFSET = 4848,
        IDC_ADD_PATH = 4833,
    };
    // The Inline/Outline slider's position of no offset; one step is one document unit.
    static constexpr int OffsetZero = 200;

    MagicContour();
    ~MagicContour() override;

    bool CreatePanel(QWidget* owner);
    bool OnInitDialog() override;
    // The close box, Esc and Enter only hide the window.
    void OnCancel() override;
    bool OnOK() override;

    bool IsShown() const;
    void Show();
    void Hide();

    // A slider reports its position. A position equal to the one handled last is ignored.
    void OnSliderMoved(int id, int position);
    // "Add path": the result is deselected, so that the next trace does not replace it.
    void OnAddPath();

    // What the take-colour tool tells the window: a click (client pixels of the view), and
    // the path that click made.
    void TakeClick(SView& clicked, IPoint client);
    void TakeResult(EPath* path);
    // The command that opens the window names the view it works in; the view's end clears it.
    void SetView(SView* newView);
    void OnViewGone(SView* gone);
    // Back to no offset: the next Inline/Outline move is handled whatever its position.
    void ResetOffsetSlider();

    int32_t smoothing = 1;
    int32_t tolerance = 30;
    IPoint click{0, 0};
    ViewLink view;
    EPath* lastPath = nullptr;
    int32_t lastSliderPosition = 0;

protected:
    void BuildControls() override;

private:
    // The contour this window's offset slider added last, replaced by the next one.
    EPath* lastContour_ = nullptr;
    void RerunClick();
    void OffsetResult(int position);
    // True while the path is an element of the view's document.
    bool InDocument(const EPath* path) const;
};

// The window once the Contour Cut command made it; it lives until the main frame closes.
extern MagicContour* ContourCutWindow;

// The main frame's Contour Cut command: shows the window (made on first use) over `owner`,
// makes the take-colour tool current in the active view, in its tolerance mode.
void OpenContourCutWindow(QWidget* owner);
// The main frame's end: the window goes.
void DestroyContourCutWindow();
