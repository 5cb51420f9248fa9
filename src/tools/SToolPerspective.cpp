/*
 * Holds the geometry of a perspective and repaints the area it covers. The vanishing point and the
 * depth point are both placed relative to the centre of m_bounds, so the bounds must be set before
 * the two geometry setters are called. Those setters only store points; showing the result takes a
 * separate call to InvalidatePreview.
 */
#include "tools/SToolPerspective.h"

#include "document/SDoc.h"
#include "elements/SElem.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "view/SView.h"

#include <algorithm>

namespace {

constexpr int32_t RepaintMargin = 10000;

int32_t ScaledOffset(double ratio, int32_t offset)
{
    return TruncateToInt(ratio * offset);
}

} // namespace

IPoint SToolPerspective::BoundsCentre() const
{
    return {(m_bounds.left + m_bounds.right) / 2, (m_bounds.top + m_bounds.bottom) / 2};
}

void SToolPerspective::Clear(SView* view)
{
    m_dragMode = 0;
    m_active = 0;
    m_changed = 0;
    m_selection.clear();
    m_view = nullptr;
    m_ownedCopies.clear();
    m_pictures.clear();
    // m_view is already empty here, so only the view passed in can be repainted. The bounds and
    // the vanishing point are kept, which lets the repaint still cover the old perspective.
    InvalidatePreview(view);
}

void SToolPerspective::ReloadSettings()
{
    if (!m_view || m_selection.empty())
        return;
    m_ownedCopies.clear();
    plat::Profile& profile = plat::Profile::Application();
    m_K3DL = profile.GetInt("Preference", "K3DL", 0);
    m_KA3D = profile.GetInt("Preference", "KA3D", 0);
    m_R3DS = profile.GetInt("Preference", "R3DS", 0);
    InvalidatePreview(m_view);
}

void SToolPerspective::SetVanishingPoint(double x, double y)
{
    const IPoint c = BoundsCentre();
    const int32_t dx =
        TruncateToInt(UnitToInternal(x, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit));
    const int32_t dy =
        TruncateToInt(UnitToInternal(y, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit));
    m_vanishingPoint = {c.x + dx, c.y + dy};
    // With the centre at (100, 100), offsets of 40 and -20 and a ratio of 0.5, the vanishing point
    // is (140, 80) and the depth point (120, 90).
    m_depthPoint = {c.x + ScaledOffset(m_depthRatio, dx), c.y + ScaledOffset(m_depthRatio, dy)};
}

void SToolPerspective::SetDepthRatio(double ratio)
{
    m_depthRatio = ratio;
    const IPoint c = BoundsCentre();
    m_depthPoint = {c.x + ScaledOffset(ratio, m_vanishingPoint.x - c.x),
                    c.y + ScaledOffset(ratio, m_vanishingPoint.y - c.y)};
}

void SToolPerspective::InvalidatePreview(SView* view)
{
    SView* target = view ? view : m_view.get();
    if (!target)
        return;
    IRect area = UnionRects(m_bounds, m_previousArea);
    // The vanishing point can lie far outside the bounds, so the area is stretched to reach it.
    area = {std::min(area.left, m_vanishingPoint.x), std::min(area.top, m_vanishingPoint.y),
            std::max(area.right, m_vanishingPoint.x), std::max(area.bottom, m_vanishingPoint.y)};
    area = NormalizedRect(area.left, area.top, area.right, area.bottom);
    // Stored without the margin, which would otherwise add up from call to call.
    m_previousArea = area;
    if (SDoc* doc = target->GetDocument())
        doc->InvalidateArea(target, {area.left - RepaintMargin, area.top - RepaintMargin,
                                     area.right + RepaintMargin, area.bottom + RepaintMargin});
}

void SToolPerspective::SetSideColour(plat::gdi::Color colour)
{
    m_sideColour = colour;
    for (PictureDouble& picture : m_pictures)
        picture.SetSolidBrush(colour);
}
