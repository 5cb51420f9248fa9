#pragma once
// How far a point stands from an outline's edges, for the outline itself and for its edge
// grid, which must give the same result from fewer edges.

#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/pathengine/CSuperAray.h"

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

    ClearanceMeasure(double px, double py, const Window& window, double limit, double start)
        : px_(px), py_(py), window_(window), limit_(limit), best_(start)
    {
    }

    const Window& GetWindow() const { return window_; }

    // Takes in the edge from a to b.
    void Take(const CSuperAray& a, const CSuperAray& b)
    {
        const Window& w = window_;
        if ((a.x > w.xhi && b.x > w.xhi) || (a.y > w.yhi && b.y > w.yhi) || (a.x < w.xlo && b.x < w.xlo) ||
            (a.y < w.ylo && b.y < w.ylo))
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
    double px_;
    double py_;
    Window window_;
    double limit_;
    double best_;
    bool tooNear_ = false;
};

} // namespace pathengine
