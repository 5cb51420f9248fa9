#pragma once
// The block arrow tool: a press and drag draws an arrow from its back to its tip; the eight
// corners then carry handles that reshape it while it stays symmetric about its axis. The arrow
// lives only as a dashed outline until Enter or a change of tool hands it to the document.

#include "tools/STool.h"

#include <array>

class SToolArrow : public STool {
public:
    static constexpr int32_t CornerCount = 8;
    // Step 0 is corner P0 itself, step i the way from corner i - 1 to corner i.
    using Steps = std::array<IPoint, CornerCount>;

    explicit SToolArrow(int32_t id);

    std::string GetClassName() const override { return "SToolArrow"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;
    void Deactivate(SView* view, plat::gdi::DC* dc) override;
    void HideFeedbackBeforeHScroll(SView* view, plat::gdi::DC* dc) override { DrawOutline(view, dc); }
    void ShowFeedbackAfterHScroll(SView* view, plat::gdi::DC* dc, int32_t) override { DrawOutline(view, dc); }
    void HideFeedbackBeforeVScroll(SView* view, plat::gdi::DC* dc) override { DrawOutline(view, dc); }
    void ShowFeedbackAfterVScroll(SView* view, plat::gdi::DC* dc) override { DrawOutline(view, dc); }

    // Corner i: the sum of steps 0 to i.
    IPoint GetPoint(int32_t i) const;
    std::array<IPoint, CornerCount> Corners() const;
    // The default arrow at the origin, in the shape and the saved copy; a non-zero flag also
    // hides the outline.
    void ResetShape(int32_t hide);
    void RestoreSaved();
    void MoveOrigin(IPoint oldPoint, IPoint newPoint);
    // Steps 1 to 7 scaled so that the saved arrow's length becomes the distance from P0 to p.
    void ScaleTo(IPoint p);
    // The arrow turned about P0 so that its tip points at p.
    void TurnTo(IPoint p);
    // Selects the handle whose 6-pixel square holds the client point; only a shown outline has
    // handles.
    bool HitHandle(SView* view, int32_t x, int32_t y);
    void MoveHandle(int32_t handle, IPoint q);
    // Drawn twice, the dashed outline and its handle squares erase themselves.
    void DrawOutline(SView* view, plat::gdi::DC* dc) const;

    int32_t SelectedHandle = -1;
    int32_t OutlineHidden = 1;
    // Set by every press, cleared by Enter: a change of tool adds the arrow only when set.
    int32_t Changed = 0;

private:
    // Sets corner i and carries every later corner along by the same amount.
    void SetCorner(int32_t i, IPoint p);
    IPoint MirrorAcrossAxis(IPoint p) const;
    void MakePath(SView* view);

    Steps m_steps{};
    Steps m_saved{};
};
