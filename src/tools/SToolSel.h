#pragma once
// The selection tool (tool 1): picks elements by click or rubber band, moves and resizes the
// selection with its tracker (copying it with Ctrl), nudges it with the arrow keys, walks the
// elements with Tab, deletes with Delete and opens the transform panel with a letter key.

#include "tools/STool.h"

class STransformDlg;

class SToolSel : public STool {
public:
    explicit SToolSel(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "SToolSel"; }

    void Deactivate(SView* view, plat::gdi::DC* dc) override;
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;
    void Reset(int32_t) override {}
    void HideFeedbackBeforeHScroll(SView* view, plat::gdi::DC* dc) override { DrawBand(view, dc); }
    void ShowFeedbackAfterHScroll(SView* view, plat::gdi::DC* dc, int32_t) override { DrawBand(view, dc); }
    void HideFeedbackBeforeVScroll(SView* view, plat::gdi::DC* dc) override { DrawBand(view, dc); }
    void ShowFeedbackAfterVScroll(SView* view, plat::gdi::DC* dc) override { DrawBand(view, dc); }

    // "Sélectionner selon la couleur": a click selects every element of the same pen.
    void SetSelectByColor(bool on) { SelectByColour = on ? 1 : 0; }
    int32_t SelectByColour = 0;
    // 0 idle, 1 rubber band, 3 a click selected something.
    int32_t DragState = 0;
    // Whether Ctrl is down at a key press; the view answers from the keyboard.
    static bool (*ControlKeyDown)();

    // At the release of a drag: the first selected picture, text line or group lying on a
    // placeholder of its kind that may take it becomes that placeholder's content (asking first
    // to replace a content), the last placeholder of the page first.
    void DropOnTemplates(SView* view);

private:
    void DrawBand(SView* view, plat::gdi::DC* dc) const;
    void DrawBandTo(SView* view, plat::gdi::DC* dc, IPoint to) const;
    // The tracker's new rectangle goes to the selection.
    void ApplyTrackerChange(SView* view);
    // Selects the unselected element under the client point.
    void SelectUnselectedAt(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y, bool retry);
    void OpenTransformPanel(SView* view, uint32_t key);
};
