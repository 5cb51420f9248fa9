#pragma once
// The node tool (tool 2): drags one node, a curve handle or the whole node selection, selects
// nodes with a rubber band (Ctrl adds), nudges them with the arrow keys, deletes them with
// Delete, straightens a curve by a double click, turns an arc into a Bezier curve by a Ctrl
// click, and inserts a node under the cursor with Tab.

#include "tools/STool.h"

class SDoc;
class SElem;

class SToolMan : public STool {
public:
    void ForgetDocument(const SDoc& doc) override;
    explicit SToolMan(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "SToolMan"; }

    void Deactivate(SView* view, plat::gdi::DC* dc) override;
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;
    void OnKeyUp(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;
    void HideFeedbackBeforeHScroll(SView* view, plat::gdi::DC* dc) override { RedrawFeedback(view, dc); }
    void ShowFeedbackAfterHScroll(SView* view, plat::gdi::DC* dc, int32_t) override
    {
        RedrawFeedback(view, dc);
    }
    void HideFeedbackBeforeVScroll(SView* view, plat::gdi::DC* dc) override { RedrawFeedback(view, dc); }
    void ShowFeedbackAfterVScroll(SView* view, plat::gdi::DC* dc) override { RedrawFeedback(view, dc); }

    // The gesture of the press in progress.
    enum Gesture { None, DragSelection, DragNode, DragHandle, RubberBand };
    Gesture gesture = None;
    SElem* nodeElement = nullptr;
    SElem* segmentElement = nullptr;
    int32_t moving = 0;
    IRect nodeSelectionRect;
    int32_t rubberBand = 0;
    // The sector handle of the pressed ellipse (1 start, 2 end), 0 when none.
    int32_t ellipseHandle = 0;

private:
    void RedrawFeedback(SView* view, plat::gdi::DC* dc);
    // The marks of the selected nodes, toggled.
    void ToggleNodeMarks(SView* view, plat::gdi::DC* dc);
    // One undo level for the paths whose selected nodes are about to move; the document is
    // marked modified.
    void SaveSelectedNodesForUndo(SView* view);
};
