/*
 * Carries out the hit tests, drags, erasing and path conversion of an ellipse or of a pie cut from
 * it. Centre and radii are worked out afresh from the bounds where needed, while m_start, m_end
 * and m_direction describe the sector. A handle drag goes from HitTestPieHandle through repeated
 * DrawPieHandleDragXor calls to a closing MovePieHandle. A resize drag records m_dragAnchor in its
 * first DrawHandleDragXor call, and MoveHandle applies the last step and clears it. Cutting works
 * on a temporary path copy.
 */
#include "elements/EEllipse.h"

#include "elements/CutOutput.h"
#include "elements/EEllipseCommon.h"
#include "elements/EEllipseStrings.h"
#include "elements/EPath.h"
#include "elements/EPathSupport.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Region.h"
#include "platform/ui/StringTable.h"
#include "elements/ViewMapping.h"

#include <cmath>

PLAT_IMPLEMENT_SERIAL(EEllipse, 105 | plat::VersionableSchema)

using ellipse_shape::Centre;

namespace {

bool InRect(const IRect& r, IPoint p)
{
    // The edges count as inside, so a handle lying exactly on the eraser's border is erased.
    return IsPointInRectInclusive(p.x, p.y, r.left, r.top, r.right, r.bottom);
}

} // namespace

// ---- Construction ---------------------------------------------------------------------------

EEllipse::EEllipse() = default;

EEllipse::EEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom) : EEllipse()
{
    PlaceInBounds({left, top, right, bottom});
}

EEllipse::~EEllipse() = default;

void EEllipse::SetPiePoints(int32_t startX, int32_t startY, int32_t endX, int32_t endY)
{
    // The points are not moved onto the outline here, unlike in MoveHandleTo.
    m_start = {startX, startY};
    m_end = {endX, endY};
}

// ---- Kinds, measures and output -------------------------------------------------------------

bool EEllipse::IsSameKind(const SElem* other) const
{
    return other && const_cast<SElem*>(other)->IsEllipse();
}

bool EEllipse::IsEllipse()
{
    return true;
}

void EEllipse::CountSegments(int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t& ellipses, int32_t&)
{
    // A sector counts as one ellipse too; the other counters stay as the caller passed them.
    ellipses += 1;
}

void EEllipse::AppendToCutJob(int32_t, int32_t, CutOutput* output, CCutInfo* settings)
{
    if (!output)
        return;
    // AppendCutPasses may run this lambda several times with a different engraving depth in the
    // element, so it must read the element anew on each call.
    ellipse_shape::AppendCutPasses(
        *this, settings, [&] { output->OutputEllipse(this, m_start.x, m_start.y, m_end.x, m_end.y); });
}

void EEllipse::GetDescription(ViewMapping* view, std::vector<std::string>& lines)
{
    const IRect r = GetBoundRect(false);
    const IPoint c = Centre(r);
    lines.push_back(plat::ui::LoadString(IDS_ELLIPSE_TITLE) + "(" + DescribeLength(view, c.x) + "," +
                    DescribeLength(view, c.y) + "), " + plat::ui::LoadString(IDS_HORIZONTAL_RADIUS) + " (" +
                    DescribeLength(view, (r.right - r.left) / 2) + "), " +
                    plat::ui::LoadString(IDS_VERTICAL_RADIUS) + " (" +
                    DescribeLength(view, (r.bottom - r.top) / 2) + ")");
    EShape::GetDescription(view, lines);
}

// ---- Hit tests ------------------------------------------------------------------------------

bool EEllipse::IsPointInside(int32_t x, int32_t y)
{
    const IRect r = GetBoundRect(false);
    const IPoint c = Centre(r);
    // The halving is in whole units, so bounds less than 2 units wide or high give a zero radius
    // and are refused before the division below.
    const double rx = ((r.right - r.left) / 2) / 10000.0;
    const double ry = ((r.bottom - r.top) / 2) / 10000.0;
    if (rx == 0.0 || ry == 0.0)
        return false;
    // Distances are measured in radii. With a horizontal radius of 10000, a point 5000 right of
    // the centre gives dx = 0.5 and 0.25 < 1, so it is inside; a sum of exactly 1 is outside.
    const double dx = (x - c.x) / 10000.0 / rx, dy = (y - c.y) / 10000.0 / ry;
    return dx * dx + dy * dy < 1.0;
}

bool EEllipse::ContainsPoint(ViewMapping* view, int32_t x, int32_t y)
{
    // The base class test comes first, so the outline is built only for points that pass it.
    if (!SElem::HitTest(view, x, y, 0))
        return false;
    const PointList outline = ViewOutline(view, 20);
    if (outline.size() < 3)
        return false;
    return plat::gdi::Region::FromPolygonWithin(outline, plat::gdi::fill::Alternate,
                                                epath::ClientHitWindow(x, y))
        .Contains(x, y);
}

bool EEllipse::HitTestSegment(ViewMapping* view, int32_t x, int32_t y, const IRect&)
{
    if (!view)
        return false;
    // A whole ellipse can be tested from its client rectangle alone; a sector needs its outline
    // points.
    if (IsWhole())
        return IsPointNearEllipse({x, y}, view->DocRectToClient(GetBoundRect(false))) != 0;
    const PointList outline = ViewOutline(view, 20);
    return IsPointNearPolyline({x, y}, outline.data(), static_cast<int>(outline.size()), 3) != 0;
}

// ---- Transforms -------------------------------------------------------------------------------

void EEllipse::Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy)
{
    EEllipseShape::Mirror(x1, y1, x2, y2, dx, dy);
    // The mirror image of a counter-clockwise sector runs clockwise.
    m_direction = m_direction == 0 ? 1 : 0;
}

// ---- Sector handles -------------------------------------------------------------------------

int32_t EEllipse::HitTestPieHandle(ViewMapping* view, int32_t x, int32_t y)
{
    if (!view)
        return 0;
    const int32_t h = ellipse_shape::HandleHalfSize();
    // The square is half open: with h = 2 it covers the four pixels from c.x - 2 to c.x + 1.
    auto onHandle = [&](IPoint handle) {
        const IPoint c = view->DocToClient(handle);
        return x >= c.x - h && x < c.x + h && y >= c.y - h && y < c.y + h;
    };
    // The start handle is tested first, so it wins where the two squares overlap, as they do on a
    // whole ellipse.
    if (onHandle(m_start))
        return 1;
    if (onHandle(m_end))
        return 2;
    return 0;
}

void EEllipse::MoveHandleTo(ViewMapping* view, IPoint clientPoint, int32_t handle)
{
    if (!view || (handle != 1 && handle != 2))
        return;
    const IPoint p = view->ClientToDoc(clientPoint);
    const IRect r = GetBoundRect(false);
    const IPoint c = Centre(r);
    const int32_t width = r.Width(), height = r.Height();
    // Only the pointer's direction matters, not its distance: the angle is turned back into a
    // point on the outline. With a width of 2000, a centre at x = 1000 and an angle of 0, the
    // handle lands at x = 2000.
    const double a = EllipseAngle(c.x, c.y, p.x, p.y, width / 2, height / 2);
    const IPoint onOutline{TruncateToInt(std::cos(a) * width / 2.0 + c.x),
                           TruncateToInt(std::sin(a) * height / 2.0 + c.y)};
    (handle == 1 ? m_start : m_end) = onOutline;
}

void EEllipse::DrawPieHandleDragXor(ViewMapping* view, plat::gdi::DC* dc, IPoint point, int32_t handle)
{
    // Drawing twice in this mode restores the pixels, so the first call removes the old outline
    // and the last one shows the new. The handles must not change between two drag steps, or the
    // old outline would stay on the screen.
    Draw(view, dc, IRect{}, plat::gdi::rop::NotXorPen);
    MoveHandleTo(view, point, handle);
    Draw(view, dc, IRect{}, plat::gdi::rop::NotXorPen);
}

void EEllipse::MovePieHandle(ViewMapping* view, IPoint point, int32_t handle)
{
    if (!view)
        return;
    MoveHandleTo(view, point, handle);
    // Handles 60 units apart, for example, are joined. The start takes the end's place whichever
    // of the two was dragged.
    if (PointDistance(m_start.x, m_start.y, m_end.x, m_end.y) < 100.0)
        m_start = m_end;
    view->InvalidateArea(Normalized(view->DocRectToClient(GetBoundRect(true))), true);
}

bool EEllipse::ScaleToAnchor(ViewMapping* view, int32_t x, int32_t y)
{
    if (!view)
        return false;
    const IPoint p = view->ClientToDoc({x, y});
    const IRect r = GetBoundRect(false);
    const IPoint c = Centre(r);
    const double anchorDistance = PointDistance(m_dragAnchor.x, m_dragAnchor.y, c.x, c.y);
    // A drag that starts on the centre gives no scale to follow.
    if (anchorDistance == 0.0)
        return false;
    // An anchor 1000 units from the centre and a pointer at 1500 give 1.5, so a 2000 by 1000
    // ellipse becomes 3000 by 1500.
    const double factor = PointDistance(p.x, p.y, c.x, c.y) / anchorDistance;
    if (factor == 1.0)
        return false;
    const double h = r.Height() * factor, w = r.Width() * factor;
    const int32_t left = c.x - TruncateToInt(w / 2), top = c.y - TruncateToInt(h / 2);
    SetBoundRect({left, top, left + TruncateToInt(2 * (w / 2)), top + TruncateToInt(2 * (h / 2))});
    const IPoint nc = Centre(m_bounds);
    auto keepAngle = [&](IPoint handle) {
        // Both radii changed by the same factor about the same centre, so the old handle still
        // yields its angle, which is then placed on the new outline.
        const double a = EllipseAngle(nc.x, nc.y, handle.x, handle.y, w / 2, h / 2);
        return IPoint{nc.x + TruncateToInt(std::cos(a) * w / 2), nc.y + TruncateToInt(std::sin(a) * h / 2)};
    };
    m_start = keepAngle(m_start);
    m_end = keepAngle(m_end);
    return true;
}

void EEllipse::DrawHandleDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t, int32_t, int32_t x2, int32_t y2)
{
    if (!view)
        return;
    DrawResizedXor(view, dc, [&] {
        // The first step of a drag only records the anchor: the pointer then lies on it, the
        // factor is 1 and ScaleToAnchor changes nothing.
        if (m_dragAnchor == IPoint{})
            m_dragAnchor = view->ClientToDoc({x2, y2});
        ScaleToAnchor(view, x2, y2);
    });
}

void EEllipse::MoveHandle(ViewMapping* view, int32_t, int32_t, int32_t x2, int32_t y2)
{
    if (!view)
        return;
    // Taken before the resize, because the area the ellipse leaves must be repainted as well.
    const IRect before = GetBoundRect(true);
    ScaleToAnchor(view, x2, y2);
    InvalidateResize(*view, before);
    // Cleared only after ScaleToAnchor has used it; otherwise the next drag would measure from
    // this one's starting point.
    m_dragAnchor = IPoint{};
}

// ---- Eraser ------------------------------------------------------------------------------

bool EEllipse::EraseInRect(ElemList& replacement, const IRect& rect)
{
    replacement.clear();
    const IRect area = Normalized(rect);
    if (!RectsOverlap(GetBoundRect(false), area))
        return false;
    const bool startIn = InRect(area, m_start), endIn = InRect(area, m_end);
    // True with an empty list tells the caller to remove the element.
    if (startIn && endIn)
        return true;
    if (!startIn && !endIn)
        return false;
    // The change is made on a clone, so this element stays intact until the caller replaces it.
    std::unique_ptr<SElem> whole = Clone();
    auto* ellipse = static_cast<EEllipse*>(whole.get());
    // The erased handle joins the remaining one, which turns the sector into a whole ellipse.
    if (startIn)
        ellipse->m_start = ellipse->m_end;
    else
        ellipse->m_end = ellipse->m_start;
    replacement.push_back(std::move(whole));
    return true;
}

// ---- Path copies and what is built on them ----------------------------------------------------

std::unique_ptr<EPath> EEllipse::CreatePathCopy(int32_t flag, int32_t steps)
{
    std::unique_ptr<EPath> path = EEllipseShape::CreatePathCopy(flag, steps);
    path->Recalc(1);
    return path;
}

std::unique_ptr<EPath> EEllipse::CreateFlatPathCopy(int32_t steps)
{
    std::unique_ptr<EPath> path = CreatePathCopy(0, steps);
    path->SmoothToBeziers(1);
    return path;
}

bool EEllipse::CutAlongSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               std::vector<std::unique_ptr<EPath>>& pieces, PointList& cutPoints)
{
    // The margin gives a horizontal or vertical segment a box with some area for the overlap test.
    const IRect box = Inflated(NormalizedRect(x1, y1, x2, y2), 2);
    if (!RectsOverlap(box, GetBoundRect(false)))
        return false;
    std::unique_ptr<EPath> path = CreatePathCopy(0, 100);
    path->SmoothToBeziers(1);
    // The attributes go onto the temporary path before it is cut, since the pieces are made from
    // that path and not from the ellipse.
    path->CopyAttributesFrom(*this);
    return path->CutAlongSegment(x1, y1, x2, y2, pieces, cutPoints);
}

// ---- Copies -------------------------------------------------------------------------------

std::unique_ptr<SElem> EEllipse::Clone()
{
    const IRect r = GetBoundRect(false);
    auto copy = std::make_unique<EEllipse>(r.left, r.top, r.right, r.bottom);
    CopyToClone(*copy);
    return copy;
}

void EEllipse::CopyFrom(const SElem& other)
{
    const auto* source = dynamic_cast<const EEllipse*>(&other);
    // Another kind of element, or the ellipse itself, leaves everything unchanged.
    if (!source || source == this)
        return;
    auto& from = const_cast<EEllipse&>(*source);
    CopyShapeFrom(from);
    // Unlike the circle, the ellipse also clears the undo text, takes over the pen scaling and
    // comes out unlocked.
    m_undoAction = 0;
    SetScalePenWidth(from.GetScalePenWidth());
    SetLocked(false);
}
