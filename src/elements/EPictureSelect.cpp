// Hit testing, selection and bounds of a group.

#include "elements/EPicture.h"

#include "elements/EPathSupport.h"
#include "elements/ElementWalk.h"

#include "geometry/Rects.h"
#include "platform/gdi/Region.h"
#include "elements/ViewMapping.h"

#include <cstdlib>
#include <span>

namespace {

bool IsEmptyRect(const IRect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// Left and top edges inside, right and bottom edges outside.
bool PointInRect(const IRect& r, IPoint p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// A transparency group this large on the screen is not hit through its outline: the region
// would cost more than it is worth.
constexpr int32_t OutlineHitLimit = 32000;

} // namespace

bool EPicture::OutlineFitsView(ViewMapping* view, int32_t runStart) const
{
    const OutlineStamp& s = m_outlineStamp;
    return s.units == OutlineStamp::Units::Client && s.view == view && s.runStart == runStart &&
           s.generation == m_generation && s.bounds == m_bounds && s.originX == view->originX &&
           s.originY == view->originY && s.clientBottom == view->clientBottom && s.scaleX == view->scaleX &&
           s.scaleY == view->scaleY;
}

bool EPicture::OutlineHolds(int fillMode, int32_t x, int32_t y) const
{
    // Only the pixels about the point count: each outline is cut to a window around it first,
    // so that an outline of many sides, many pixels tall, costs no more than a small one.
    const IRect window = epath::ClientHitWindow(x, y);
    const std::span<const IPoint> points(m_outlinePoints);
    if (m_outlineCounts.size() == 1)
        return plat::gdi::Region::FromPolygonWithin(points, fillMode, window).Contains(x, y);
    // As the poly-polygon region: the outlines are joined with winding fill, alternated otherwise.
    const int join = fillMode == plat::gdi::fill::Winding ? plat::gdi::rgn::Or : plat::gdi::rgn::Xor;
    plat::gdi::Region region;
    std::size_t index = 0;
    for (const int32_t count : m_outlineCounts) {
        if (count < 0 || index + static_cast<std::size_t>(count) > points.size())
            break;
        region.Combine(region,
                       plat::gdi::Region::FromPolygonWithin(points.subspan(index, count), fillMode, window),
                       join);
        index += static_cast<std::size_t>(count);
    }
    return region.Contains(x, y);
}

bool EPicture::HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t)
{
    if (!view)
        return false;
    const IRect bounds = GetBoundRect(false);
    if (!PointInRect(bounds, view->ClientToDoc({x, y})))
        return false;

    for (int32_t i = 0; i < GetChildCount(); ++i) {
        SElem& child = *m_children[static_cast<std::size_t>(i)];
        if (m_groupKind == Plain || child.IsPicture()) {
            if (child.HitTest(view, x, y, 0))
                return true;
            continue;
        }
        // The outline is tested in the client pixels of this view as it maps now: an outline
        // built for another scroll position, zoom, place or run of children is built again.
        const int32_t runStart = i;
        if (OutlineFitsView(view, runStart)) {
            while (i + 1 < GetChildCount() && !m_children[static_cast<std::size_t>(i + 1)]->IsPicture())
                ++i;
        } else {
            BuildCompoundOutline(i, 1.0, nullptr, view);
        }
        const IRect client = view->DocRectToClient(bounds);
        if (std::abs(client.Width()) >= OutlineHitLimit || std::abs(client.Height()) >= OutlineHitLimit)
            continue;
        const int fillMode = m_groupKind == EvenOdd ? plat::gdi::fill::Alternate : plat::gdi::fill::Winding;
        if (OutlineHolds(fillMode, x, y))
            return true;
    }
    return false;
}

// ---- Selection ----------------------------------------------------------------------------------

void EPicture::Select(bool selected)
{
    SElem::Select(selected);
    // A group of a whole page holds members far apart in memory: those ahead are asked for.
    ForEachElementAhead(m_children, [selected](auto& child) { child->Select(selected); });
}

bool EPicture::SelectIfHit(ViewMapping* view, int32_t x, int32_t y, int32_t extra)
{
    Select(false);
    for (auto& child : m_children) {
        if (child->SelectIfHit(view, x, y, extra)) {
            Select(true);
            return true;
        }
    }
    return false;
}

bool EPicture::SelectIfInRect(ViewMapping* view, const IRect& rect)
{
    if (!view)
        return false;
    const IPoint corner1 = view->DocToClient({m_bounds.left, m_bounds.top});
    const IPoint corner2 = view->DocToClient({m_bounds.right, m_bounds.bottom});
    const IRect area = Normalized(rect);
    const bool inside = PointInRect(area, corner1) && PointInRect(area, corner2);
    Select(inside);
    return inside;
}

void EPicture::SelectTree()
{
    if (IsSelected())
        return;
    Select(true);
    SelectLeaves();
}

void EPicture::DeselectTree()
{
    if (!IsSelected())
        return;
    Select(false);
    DeselectLeaves();
}

void EPicture::SelectLeaves()
{
    for (auto& child : m_children) {
        if (child->IsPicture())
            static_cast<EPicture&>(*child).SelectLeaves();
        else
            child->Select(true);
    }
}

void EPicture::DeselectLeaves()
{
    for (auto& child : m_children) {
        if (child->IsPicture())
            static_cast<EPicture&>(*child).DeselectLeaves();
        else
            child->Select(false);
    }
}

// ---- Bounds ---------------------------------------------------------------------------------------

IRect EPicture::GetBoundRect(bool withPen)
{
    if (!withPen)
        return SElem::GetBoundRect(false);

    IRect result;
    bool found = false;
    for (auto& child : m_children) {
        IRect r;
        if (child->IsPicture()) {
            auto& group = static_cast<EPicture&>(*child);
            if (group.m_children.empty())
                continue;
            r = group.GetBoundRect(true);
        } else {
            r = Normalized(child->GetBoundRect(false));
            const int32_t width = child->GetPenWidth();
            if (child->GetPenStyle() == plat::gdi::pen::Solid && width > 0)
                r = {r.left - width, r.top - width, r.right + width, r.bottom + width};
        }
        if (IsEmptyRect(r))
            continue;
        result = found ? UnionRects(result, r) : r;
        found = true;
    }
    return result;
}

IRect EPicture::UnionChildBounds()
{
    IRect result;
    bool found = false;
    ForEachElementAhead(m_children, [&](auto& child) {
        const IRect r = child->IsPicture() ? static_cast<EPicture&>(*child).UnionChildBounds()
                                           : Normalized(child->GetBoundRect(false));
        if (IsEmptyRect(r))
            return;
        result = found ? UnionRects(result, r) : r;
        found = true;
    });
    SetBoundRect(result);
    return result;
}

void EPicture::DrawTrackerOutline(ViewMapping* view, bool boxFlag, plat::gdi::DC* dc)
{
    if (m_groupKind != Plain)
        return;
    for (auto& child : m_children)
        child->DrawTrackerOutline(view, boxFlag, dc);
}
