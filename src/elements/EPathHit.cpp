// Whether a click hits a path, decided in client pixels of the view that received it: the
// segment flattener in client pixels, the outline and inside tests, and the start-point
// containment questions.

#include "elements/EPath.h"

#include "elements/EPathSupport.h"
#include "elements/ViewMapping.h"
#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "platform/Checked.h"
#include "platform/gdi/Region.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Pixels within which a click hits an outline.
constexpr int32_t OutlineTolerance = 3;
// A client bounding box this large cannot be turned into a region.
constexpr int32_t LargestRegionExtent = 32000;

} // namespace

// The box reaches 64 pixels to each side of the click: (100, 50) gives left 36, top -14, right
// 164, bottom 114. The sums are done in 64 bits, and the clamp to half the int32_t range keeps the
// box's width and height within 32 bits too, even for an extreme click.
IRect epath::ClientHitWindow(int32_t x, int32_t y)
{
    constexpr int64_t margin = 64;
    auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
    };
    return {clamp(x - margin), clamp(y - margin), clamp(x + margin), clamp(y + margin)};
}

// Appends one segment in client pixels and moves pointIndex past the points it used. The result is
// 0 as soon as one appended point lies beyond the view's coordinateLimit, otherwise 1. Curves read
// their start from the point before pointIndex and don't append it, since the segment before has
// already done so.
int32_t EPath::SegmentToDevicePoints(ViewMapping* view, int32_t kind, int32_t& pointIndex, PointList& out,
                                     const IRect& clip) const
{
    int32_t within = 1;
    const double limit = view->coordinateLimit;
    auto append = [&](IPoint client) {
        out.push_back(client);
        if (std::abs(static_cast<double>(client.x)) > limit ||
            std::abs(static_cast<double>(client.y)) > limit)
            within = 0;
    };

    if (pointIndex > static_cast<int32_t>(m_points.size()) - 1)
        pointIndex = 0;
    if (kind > PathArc || kind < 0)
        return 1;
    const int32_t p = pointIndex;
    // An all-zero clip means no clipping, not an empty area.
    const bool noClip = epath::IsAllZero(clip);

    if (kind == PathMoveTo || kind == PathLineTo) {
        append(view->DocToClient(plat::At(m_points, p)));
        pointIndex = p + 1;
        return within;
    }

    if (kind == PathBezier) {
        const IPoint control[4] = {plat::At(m_points, p - 1), plat::At(m_points, p),
                                   plat::At(m_points, p + 1), plat::At(m_points, p + 2)};
        pointIndex = p + 3;
        IPoint client[4];
        for (int i = 0; i < 4; ++i)
            client[i] = view->DocToClient(control[i]);
        // A cubic never leaves the hull of its four control points, so a box around them that
        // misses the clip proves the curve misses it too.
        const IRect box = epath::Inflate(epath::Unite(epath::Inflate(epath::Span(client[0], client[1]), 2),
                                                      epath::Inflate(epath::Span(client[2], client[3]), 2)),
                                         20);
        // A curve out of sight shrinks to its end point, which keeps the outline joined to the
        // next segment.
        if (!noClip && !epath::Meets(box, clip)) {
            append(client[3]);
            return within;
        }
        // One sample for every five pixels of the control polygon: sides of 50, 50 and 50 give 150
        // / 5 = 30 samples, of which 29 are appended.
        int32_t count = (epath::Manhattan(client[0], client[1]) + epath::Manhattan(client[1], client[2]) +
                         epath::Manhattan(client[2], client[3])) /
                        5;
        count = std::clamp(count, 5, 60);
        PointList samples(static_cast<std::size_t>(count));
        EvaluateBezierPoints(control, 4, samples.data(), count);
        for (int32_t i = 1; i < count; ++i)
            append(view->DocToClient(samples[static_cast<std::size_t>(i)]));
        // Puts the exact mapped end in place of the last sample, so that rounding leaves no gap
        // before the next segment.
        out.back() = client[3];
        return within;
    }

    // Arc.
    const IPoint start = plat::At(m_points, p - 1);
    const IPoint centre = plat::At(m_points, p);
    // The middle point of an arc's three is no position: its x carries the direction.
    const int32_t direction = plat::At(m_points, p + 1).x;
    const IPoint end = plat::At(m_points, p + 2);
    pointIndex = p + 3;
    // A cheap upper bound of the radius gives the arc's box without sampling it.
    const int32_t reach = epath::Manhattan(start, centre);
    const IRect square = epath::Normal(view->DocRectToClient(
        {centre.x - reach - 2, centre.y - reach - 20, centre.x + reach + 2, centre.y + reach + 20}));
    const bool meets = !noClip && epath::Meets(square, clip);
    double stepsPerRadian = 0.0;
    // An arc in view gets steps by its size on screen, one clipped away a coarse 5 per radian.
    // With a reach of 2 or less and no meeting clip, stepsPerRadian stays 0 and nothing is
    // appended, though pointIndex has already moved on.
    if (meets || (noClip && reach > 2)) {
        const int32_t length = TruncateToInt(ArcLength(start, centre, end, direction));
        // Subtracting two mapped positions cancels the view's offset and leaves the arc length in
        // pixels.
        const int32_t pixels = std::abs(view->DocToClientX(0) - view->DocToClientX(length));
        stepsPerRadian = std::clamp(pixels, 5, 60);
    } else if (!noClip && reach > 2) {
        stepsPerRadian = 5.0;
    }
    if (stepsPerRadian > 0.0) {
        PointList samples;
        SampleArc(centre, start, end, direction, stepsPerRadian, samples);
        for (std::size_t i = 1; i < samples.size(); ++i)
            append(view->DocToClient(samples[i]));
    }
    return within;
}

bool EPath::HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t)
{
    if (!SElem::HitTest(view, x, y, 0))
        return false;
    // A miss here falls through to the outline test, so a click up to 3 pixels outside a filled
    // path still hits, as does one on the edge of a path too large for a region.
    if (IsFilled() && !CurrentSettings().WireFrameMode && ContainsClientPoint(view, x, y) != 0)
        return true;
    PointList outline;
    epath::ClientOutline(*this, view, outline);
    return IsPointNearPolyline({x, y}, outline.data(), static_cast<int>(outline.size()), OutlineTolerance) !=
           0;
}

int32_t EPath::ContainsClientPoint(ViewMapping* view, int32_t x, int32_t y)
{
    if (!SElem::HitTest(view, x, y, 0))
        return 0;
    // Checked before the outline is built; at 32000 pixels or more in either direction the answer
    // is 0, even for a click well inside.
    const IRect client = epath::Normal(view->DocRectToClient(m_bounds));
    if (client.Width() >= LargestRegionExtent || client.Height() >= LargestRegionExtent)
        return 0;
    PointList outline;
    epath::ClientOutline(*this, view, outline);
    if (outline.size() < 3)
        return 0;
    // The outline closes itself: an open path counts by the polygon of its points.
    const plat::gdi::Region region =
        plat::gdi::Region::FromPolygonWithin(outline, plat::gdi::fill::Winding, epath::ClientHitWindow(x, y));
    return region.Contains(x, y) ? 1 : 0;
}

bool EPath::ContainsPoint(ViewMapping* view, int32_t x, int32_t y)
{
    return ContainsClientPoint(view, x, y) != 0;
}

// Unlike HitTest, the inside branch has no fallback to the outline: a click just outside the edge
// of a filled path doesn't select it. A nonzero forceInside applies the inside test to unfilled
// paths and in wireframe mode as well.
bool EPath::SelectIfHit(ViewMapping* view, int32_t x, int32_t y, int32_t forceInside)
{
    if ((IsFilled() && !CurrentSettings().WireFrameMode) || forceInside != 0) {
        if (ContainsClientPoint(view, x, y) == 0)
            return false;
        Select(true);
        return true;
    }
    // The outline branch doesn't go through SElem::HitTest, so the lock and a null view are
    // checked here, before ClientOutline uses the view.
    if (IsLocked() || !view)
        return false;
    PointList outline;
    epath::ClientOutline(*this, view, outline);
    if (IsPointNearPolyline({x, y}, outline.data(), static_cast<int>(outline.size()), OutlineTolerance) == 0)
        return false;
    Select(true);
    return true;
}

// Only the first point is tested, in document coordinates, so a path that starts inside and then
// leaves still counts. The path must have at least one point.
bool EPath::IsStartPointInside(SElem* other)
{
    if (!other)
        return false;
    const IPoint start = plat::At(m_points, 0);
    return other->IsPointInside(start.x, start.y);
}

// A null other gives false through IsStartPointInside.
bool EPath::IsStartInside(EPath* other)
{
    return IsStartPointInside(other);
}
