#pragma once
// Small drawing helpers shared by the group's screen, paper and thumbnail drawings of a
// transparency group's compound outline.

#include "elements/EPicture.h"
#include "elements/EShape.h"
#include "elements/SGradient.h"
#include "geometry/Rects.h"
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
// the gradient paints itself in over `fillRect` (logical units of the context), then stroked
// once more over the gradient when it has figures. The device path survives the first stroke
// through the saved state.
inline void StrokeGradientOutline(plat::gdi::DC& dc, bool hasFigures, SGradient* gradient, ViewMapping* view,
                                  const IRect& fillRect, const int32_t* resolution = nullptr)
{
    const int stroked = dc.SaveDC();
    dc.StrokePath();
    dc.RestoreDC(stroked);
    const int clipped = dc.SaveDC();
    dc.SelectClipPath(plat::gdi::rgn::And);
    if (gradient)
        gradient->Draw(view, &dc,
                       NormalizedRect(fillRect.left, fillRect.top, fillRect.right, fillRect.bottom),
                       resolution);
    dc.RestoreDC(clipped);
    if (hasFigures)
        dc.StrokePath();
}

// The document rectangle a shape's gradient spans: its stored fill rectangle, or its bounds.
inline IRect GradientArea(EShape& shape)
{
    return shape.m_useGradientRect != 0 ? shape.m_gradientRect : shape.GetBoundRect(false);
}

} // namespace epicture
