#pragma once
// How far a point stands from an outline's edges, for the outline itself and for its edge
// grid, which must give the same result from fewer edges.

#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/pathengine/CSuperAray.h"

#include <algorithm>
#include <cstdint>

namespace pathengine {

// Whether an edge, its ends (x0, y0) and (x1, y1) taken from a point, crosses the ray from the
// point to the right, half-open (a node on the ray's line counts as below it): what the inside
// test of an outline and of its edge grid count.
inline bool CrossesRayRight(double x0, double y0, double x1, double y1)
{
    if (!((y0 > 0 && y1 <= 0) || (y1 > 0 && y0 <= 0)))
        return false;
    const double c = x0 * y1 - x1 * y0;
    const double e = y1 - y0;
    return (c > 0 && e > 0) || (c < 0 && e < 0);
}

// The clearance of a point from edges taken in one at a time, in any order: 0 once an edge
// comes nearer than the limit, otherwise the smallest distance met, at most the start value.
// Edges wholly beyond one side of the window around the point are passed over.
class ClearanceMeasure {
public:
    struct Window {
        double xlo, xhi, ylo, yhi;
    };

    // The window of whole units around a point on the unit grid: the clearance truncated,
    // plus a margin of 600 units.
    static Window AroundPoint(int32_t px, int32_t py, double r)
    {
        const int64_t w = static_cast<int64_t>(TruncateToInt(r)) + 600;
        return {static_cast<double>(px - w), static_cast<double>(px + w), static_cast<double>(py - w),
                static_cast<double>(py + w)};
    }

    // The measure of a point anywhere, not only on the unit grid: the window of whole units
    // around it (its corners truncated), a limit 2 units under 0.85 of the clearance, and no
    // start value to speak of.
    static ClearanceMeasure AroundPointD(double px, double py, double r)
    {
        const double w = static_cast<double>(TruncateToInt(r)) + 600.0;
        const auto truncated = [](double v) { return static_cast<double>(TruncateToInt(v)); };
        return ClearanceMeasure(px, py,
                                {truncated(px - w), truncated(px + w), truncated(py - w), truncated(py + w)},
                                0.85 * r - 2.0, 2147483647.0);
    }

    // The measure of AroundPointD for a caller that tells apart only the clearances from
    // `lowest` up to `highest`: an edge nearer than `lowest` answers 0 at once, and no edge
    // farther than `highest` is measured (the answer is then `highest`). Within the two, the
    // answer is AroundPointD's.
    static ClearanceMeasure BetweenD(double px, double py, double r, double lowest, double highest)
    {
        ClearanceMeasure measure = AroundPointD(px, py, r);
        measure.limit_ = std::max(measure.limit_, lowest);
        measure.best_ = std::min(measure.best_, highest);
        return measure;
    }

    ClearanceMeasure(double px, double py, const Window& window, double limit, double start)
        : px_(px), py_(py), window_(window), limit_(limit), best_(start)
    {
    }

    const Window& GetWindow() const { return window_; }

    // Whether an edge lying within the box (its ends' smallest and largest coordinates) could
    // change the result: the box does not lie wholly beyond one side of the window, and it does
    // not lie farther from the point than the smallest distance met. The distance of a point
    // from an edge takes the foot of its perpendicular as on the edge up to 5 units past either
    // end, so the box is first widened by FootReach.
    bool Reaches(double xlo, double ylo, double xhi, double yhi) const
    {
        const Window& w = window_;
        if (xlo > w.xhi || ylo > w.yhi || xhi < w.xlo || yhi < w.ylo)
            return false;
        // Nested rather than over a list: the same first largest value, in fewer instructions
        // (the measures take every edge of their windows through here).
        const double dx = std::max(std::max(xlo - FootReach - px_, px_ - xhi - FootReach), 0.0);
        const double dy = std::max(std::max(ylo - FootReach - py_, py_ - yhi - FootReach), 0.0);
        return !(dx * dx + dy * dy > best_ * best_);
    }

    // How far the box lies from the point, squared: what orders the boxes a measure looks into
    // (the nearer first).
    double SquaredDistanceTo(double xlo, double ylo, double xhi, double yhi) const
    {
        const double dx = std::max(std::max(xlo - px_, px_ - xhi), 0.0);
        const double dy = std::max(std::max(ylo - py_, py_ - yhi), 0.0);
        return dx * dx + dy * dy;
    }

    // Takes in the edge from a to b.
    void Take(const CSuperAray& a, const CSuperAray& b)
    {
        if (!Reaches(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)))
            return;
        const double dist = DistancePointToSegmentD(px_, py_, a.x, a.y, b.x, b.y);
        if (dist < best_) {
            if (dist < limit_)
                tooNear_ = true;
            else
                best_ = dist;
        }
    }

    // Once the point is too near, no further edge changes the result.
    bool TooNear() const { return tooNear_; }
    double Result() const { return tooNear_ ? 0.0 : best_; }

private:
    // How far past an edge's box its measured foot may lie (IsPointOnSegmentD's 5 units), with
    // a unit to spare for rounding.
    static constexpr double FootReach = 6.0;

    double px_;
    double py_;
    Window window_;
    double limit_;
    double best_;
    bool tooNear_ = false;
};

} // namespace pathengine
