#pragma once
// Small drawing helpers shared by the group's screen, paper and thumbnail drawings of a
// transparency group's compound outline.

#include "elements/EPicture.h"
#include "platform/gdi/DC.h"

#include <cstdint>
#include <vector>

namespace epicture {

// The device fill rule of the group's compound outline.
inline int PolyFillMode(int32_t groupKind)
{
    return groupKind == EPicture::EvenOdd ? plat::gdi::fill::Alternate : plat::gdi::fill::Winding;
}

// Draws the outline cache, already mapped, as one polygon or one poly-polygon.
inline void DrawPolygons(plat::gdi::DC& dc, const PointList& points, const std::vector<int32_t>& counts)
{
    if (counts.empty())
        return;
    if (counts.size() == 1)
        dc.Polygon(points);
    else
        dc.PolyPolygon(points, counts);
}

// The same as open figures.
inline void DrawPolylines(plat::gdi::DC& dc, const PointList& points, const std::vector<int32_t>& counts)
{
    if (counts.empty())
        return;
    if (counts.size() == 1)
        dc.Polyline(points);
    else
        dc.PolyPolyline(points, counts);
}

// A gradient-filled outline, traced as the device path just ended: stroked, then made the clip
// the gradient paints itself in, then stroked once more over the gradient when it has figures.
// The device path survives the first stroke through the saved state.
inline void StrokeGradientOutline(plat::gdi::DC& dc, bool hasFigures)
{
    const int stroked = dc.SaveDC();
    dc.StrokePath();
    dc.RestoreDC(stroked);
    const int clipped = dc.SaveDC();
    dc.SelectClipPath(plat::gdi::rgn::And);
    // The gradient paints itself here once gradient fills can be drawn.
    dc.RestoreDC(clipped);
    if (hasFigures)
        dc.StrokePath();
}

} // namespace epicture
