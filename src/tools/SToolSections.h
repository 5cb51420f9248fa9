#pragma once
// The section replacement tools: the stretch of a path between two points on it becomes a
// straight segment (tool 30) or an arc through a third point (tool 31). Both alternatives of a
// closed outline are kept: the first undo shows the other one, the second restores the path.

#include "tools/STool.h"

#include <memory>

class SDoc;
class EPath;

// The section tool of that number, or null.
std::unique_ptr<STool> MakeSectionTool(int32_t id);

class S2Seg : public STool {
public:
    void ForgetDocument(const SDoc& doc) override;
    explicit S2Seg(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "S2Seg"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

private:
    EPath* m_path = nullptr;
};

class S3Arc : public STool {
public:
    void ForgetDocument(const SDoc& doc) override;
    explicit S3Arc(int32_t id) : STool(id) {}
    std::string GetClassName() const override { return "S3Arc"; }
    void Deactivate(SView* view, plat::gdi::DC* dc) override;
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnKeyDown(SView*, plat::gdi::DC*, uint32_t, uint32_t, uint32_t) override {}
    void OnKeyUp(SView*, plat::gdi::DC*, uint32_t, uint32_t, uint32_t) override {}
    void HideFeedbackBeforeHScroll(SView* view, plat::gdi::DC* dc) override { DrawArc(view, dc); }
    void ShowFeedbackAfterHScroll(SView* view, plat::gdi::DC* dc, int32_t) override { DrawArc(view, dc); }
    void HideFeedbackBeforeVScroll(SView* view, plat::gdi::DC* dc) override { DrawArc(view, dc); }
    void ShowFeedbackAfterVScroll(SView* view, plat::gdi::DC* dc) override { DrawArc(view, dc); }

    int32_t Stage = 0;
    int32_t Dragging = 0;

private:
    void DrawArc(SView* view, plat::gdi::DC* dc) const;
    IPoint m_first;
    EPath* m_path = nullptr;
};

// Puts the result of a section replacement into the path with its two undo levels: the first
// undo shows `other`, the second the path as it was.
void ApplySectionAlternatives(SView* view, EPath& path, EPath& other, EPath& result, uint32_t label,
                              uint32_t actionLabel);
