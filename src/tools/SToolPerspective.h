#pragma once
// The perspective settings the perspective page of the effect sheet keeps between its visits:
// vanishing point, depth ratio, side colour, the block choice and three profile values. No
// command makes this tool current; the page reaches it through the tool list.

#include "elements/PictureDouble.h"
#include "tools/STool.h"
#include "view/ViewLink.h"

#include <memory>
#include <vector>

class SElem;

class SToolPerspective : public STool {
public:
    explicit SToolPerspective(int32_t id) : STool(id) {}

    std::string GetClassName() const override { return "SToolPerspective"; }

    // Forgets the perspective being edited (the settings stay) and repaints around it.
    void Clear(SView* view);
    // Reads the three profile values again while a perspective is being edited on a view.
    void ReloadSettings();
    // The offset of the vanishing point from the centre of the bounds, in the display unit.
    void SetVanishingPoint(double x, double y);
    // 0 puts the depth point on the centre of the bounds, 1 on the vanishing point.
    void SetDepthRatio(double ratio);
    // Repaints the bounds, the last area and the vanishing point, with a margin; the view given,
    // else the one held.
    void InvalidatePreview(SView* view);
    void SetSideColour(plat::gdi::Color colour);
    void SetBlock(int32_t flag) { m_block = flag; }

    int32_t m_active = 0;
    int32_t m_changed = 0;
    IPoint m_vanishingPoint{};
    IPoint m_depthPoint{};
    IRect m_bounds{};
    std::vector<SElem*> m_selection; // not owned
    std::vector<std::unique_ptr<SElem>> m_ownedCopies;
    std::vector<PictureDouble> m_pictures;
    IRect m_previousArea{};
    int32_t m_dragMode = 0;
    double m_depthRatio = 0.5;
    int32_t m_K3DL = 0;
    int32_t m_KA3D = 0;
    int32_t m_R3DS = 0;
    int32_t m_block = 0;
    plat::gdi::Color m_sideColour = 0;
    ViewLink m_view;

private:
    IPoint BoundsCentre() const;
};
