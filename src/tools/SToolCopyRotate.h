#pragma once
// The circular copy tool: copies of the selection are placed around a centre, each turned a
// step further. A construction over the page shows the centre, the radius and the angle; its
// angle handle and its centre can be dragged or double-clicked for a typed value, and every
// Enter adds the next copies.

#include "tools/STool.h"

class SToolCopyRotate : public STool {
public:
    explicit SToolCopyRotate(int32_t id) : STool(id) {}

    void Deactivate(SView* view, plat::gdi::DC* dc) override;
    std::string GetClassName() const override { return "SToolCopyRotate"; }
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;

    // The construction around the selection bounds (document units): the radius point at their
    // lower left corner, the centre four inches to its left, angle and step 45 degrees.
    void PlaceAround(const IRect& bounds);
    // Draws the construction with the mix mode; with NOT-XOR a second call erases it.
    void DrawPreview(SView* view, plat::gdi::DC* dc, int mixMode);
    // The radius point turned about the centre by the angle.
    IPoint AngleHandle() const;

    // Radians, counter-clockwise in document orientation.
    double Angle = 1.0;
    // Document units from the centre to the radius point along x.
    double Radius = 10000.0;
    // Radians added to the angle after each copy.
    double Step = 1.0;
    IPoint Centre{};
    IPoint RadiusPoint{};
    int32_t AngleDrag = 0;
    int32_t CentreDrag = 0;
    // Set while the construction may be on screen.
    int32_t PreviewShown = 0;

private:
    // Erases, changes and draws the construction again on a context of the view.
    template <class Change> void Redraw(SView* view, plat::gdi::DC* dc, Change change);
};
