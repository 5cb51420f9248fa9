#pragma once
// Small helpers shared by the path's drawing, hit-testing, preview and output sources:
// rectangle tests in the Windows sense (right and bottom edges outside), owned path copies and
// the whole path walked segment by segment.

#include "elements/EPath.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

namespace epath {

// Keeps of a polyline's points each one at least `tolerance` (Manhattan) from the point kept
// before it; a lone point left gets a stub, and the answer is then true.
inline bool ThinPoints(PointList& points, int32_t tolerance)
{
    if (points.empty())
        return false;
    const int32_t secondY = points.size() >= 2 ? points[1].y : points[0].y;
    std::size_t kept = 0;
    for (std::size_t j = 1; j < points.size(); ++j) {
        const IPoint p = points[j], before = points[kept];
        if (std::abs(p.x - before.x) + std::abs(p.y - before.y) >= tolerance)
            points[++kept] = p;
    }
    points.resize(kept + 1);
    if (points.size() != 1)
        return false;
    points.push_back({points[0].x + 100, secondY + 100});
    return true;
}

// The place of the highest point, the leftmost of the highest.
inline int32_t TopmostIndex(const PointList& points)
{
    int32_t best = 0;
    int32_t top = INT_MIN;
    int32_t left = INT_MAX;
    for (int32_t i = 0; i < static_cast<int32_t>(points.size()); ++i) {
        const IPoint p = points[static_cast<std::size_t>(i)];
        if (p.y > top) {
            best = i;
            top = p.y;
            left = p.x;
        } else if (p.y == top && p.x < left) {
            best = i;
            left = p.x;
        }
    }
    return best;
}

inline IRect Normal(const IRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

inline IRect Inflate(const IRect& r, int32_t dx, int32_t dy)
{
    return {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}

inline IRect Inflate(const IRect& r, int32_t by)
{
    return Inflate(r, by, by);
}

// The client window a containment test at (x, y) builds its region in: the pixels around the
// click. Only they decide whether the click is inside, so the test costs the same however far
// the outline reaches.
IRect ClientHitWindow(int32_t x, int32_t y);

// Normalised rectangle spanned by two points.
inline IRect Span(IPoint a, IPoint b)
{
    return Normal({a.x, a.y, b.x, b.y});
}

inline IRect Unite(const IRect& a, const IRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

inline bool IsAllZero(const IRect& r)
{
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

// No area once normalised.
inline bool IsEmptyRect(const IRect& r)
{
    const IRect n = Normal(r);
    return n.left >= n.right || n.top >= n.bottom;
}

// Two normalised rectangles share some area; an empty one meets nothing.
inline bool Meets(const IRect& a, const IRect& b)
{
    if (IsEmptyRect(a) || IsEmptyRect(b))
        return false;
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Left and top edges inside, right and bottom outside.
inline bool Holds(const IRect& r, IPoint p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

inline int32_t Manhattan(IPoint a, IPoint b)
{
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

inline std::unique_ptr<EPath> ClonePath(EPath& path)
{
    return std::unique_ptr<EPath>(static_cast<EPath*>(path.Clone().release()));
}

// The whole path in client pixels (no clip); false when a point passed the view's limit.
inline bool ClientOutline(const EPath& path, ViewMapping* view, PointList& out)
{
    bool within = true;
    int32_t index = 0;
    for (int32_t kind : path.m_kinds)
        if (path.SegmentToDevicePoints(view, kind, index, out, IRect{}) == 0)
            within = false;
    return within;
}

// The whole path flattened in document units at the step.
inline PointList FlatPoints(const EPath& path, double step)
{
    PointList out;
    int32_t index = 0;
    for (int32_t kind : path.m_kinds)
        path.FlattenSegment(kind, index, out, step);
    return out;
}

// A segment found under the mouse: its index in the kinds and the index of its first point.
struct SegmentHit {
    int32_t segment = 0;
    int32_t firstPoint = 0;
};

// The first segment of the path near the click (client pixels of the view): lines and arcs
// within `lineTolerance`, Beziers within `curveTolerance`. With a non-empty `curveArea` (client
// pixels, normalised) a Bezier counts only where the box of its control points meets the area.
std::optional<SegmentHit> FindSegmentNear(const EPath& path, ViewMapping& view, IPoint click, int32_t lineTolerance,
                                          int32_t curveTolerance, const IRect& curveArea);

} // namespace epath
