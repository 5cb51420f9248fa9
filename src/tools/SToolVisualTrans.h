#pragma once
// The visual transform tool: turns the selection about a movable centre, slants it by
// dragging a corner handle, or squares a clicked path segment to the axes. While it is shown
// the selection's frame and one round handle stay on the view; a drag shows the selected
// outlines in NOT-XOR and the release hands the transform to the document as one undo level.

#include "tools/STool.h"
#include "view/ViewLink.h"

#include <array>
#include <vector>

class SToolVisualTrans : public STool {
public:
    static constexpr int32_t Rotation = 0;
    static constexpr int32_t Slant = 1;
    static constexpr int32_t OrthogonalRotation = 2;

    explicit SToolVisualTrans(int32_t id) : STool(id) {}

    void Deactivate(SView* view, plat::gdi::DC* dc) override;
    std::string GetClassName() const override { return "SToolVisualTrans"; }
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

    // Shows the tool on the view in that mode; an empty selection hands over to the selection
    // tool instead.
    void DrawHandles(SView* view, plat::gdi::DC* dc, int32_t mode);
    // The frame and handle of the mode; the view's paint calls it while the tool is current.
    void DrawFrame(SView* view, plat::gdi::DC* dc);
    void DrawHandle(SView* view, plat::gdi::DC* dc);
    void DrawHandleAt(SView* view, plat::gdi::DC* dc, int32_t x, int32_t y);

    int32_t GetMode() const { return m_mode; }
    SView* OwnerView() const { return m_ownerView; }
    IPoint Centre() const { return m_centre; }
    IPoint SlantHandle() const { return m_slantHandle; }
    double SlantAngle() const { return m_slantAngle; }
    const std::array<IPoint, 5>& SlantFrame() const { return m_slantFrame; }
    const PointList& GhostClientPoints() const { return m_ghostClient; }

private:
    using Frame = std::array<IPoint, 5>;

    void PressRotation(SView* view, int32_t& x, int32_t& y);
    void PressSlant(SView* view, int32_t& x, int32_t& y);
    void PressOrthogonal(SView* view, uint32_t flags, int32_t x, int32_t y);
    void CaptureOutline(SView* view, plat::gdi::DC* dc);
    void DragRotation(SView* view, plat::gdi::DC* dc, int32_t x, int32_t y);
    void DragSlant(SView* view, plat::gdi::DC* dc, int32_t& x, int32_t& y);
    void ReleaseRotation(SView* view, plat::gdi::DC* dc);
    void ReleaseSlant(SView* view, plat::gdi::DC* dc);
    void DrawOutline(SView* view, plat::gdi::DC* dc);
    void DrawFramePoints(SView* view, plat::gdi::DC* dc, const Frame& frame);
    void ClearOutline();

    PointList m_ghostClient;
    PointList m_ghostDoc;
    std::vector<int32_t> m_ghostSizes;
    ViewLink m_ownerView;
    Frame m_rotationFrame{};
    IPoint m_centre{};
    int32_t m_centreDrag = 0;
    double m_rotationAngle = 0.0;
    double m_rotationStartAngle = 0.0;
    Frame m_slantFrame{};
    IPoint m_slantHandle{};
    int32_t m_slantDrag = 0;
    double m_slantAngle = 0.0;
    double m_slantStartAngle = 0.0;
    int32_t m_mode = Rotation;
};
