#pragma once
// The part of a segment inside a rectangle (Liang-Barsky), for drawing that walks only what a
// surface or a view can show.

#include <algorithm>

namespace plat::gdi {

// The stretch of the segment from (ax, ay) to (bx, by) inside the rectangle of the given
// smaller and larger corners, as parameters t0 <= t1 along it (0 at a, 1 at b); false when
// the segment misses the rectangle.
inline bool ClipSegment(double ax, double ay, double bx, double by, double minX, double minY, double maxX,
                        double maxY, double& t0, double& t1)
{
    t0 = 0.0;
    t1 = 1.0;
    const double dx = bx - ax, dy = by - ay;
    auto limit = [&](double p, double q) {
        if (p == 0.0)
            return q >= 0.0;
        const double t = q / p;
        if (p < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    return limit(-dx, ax - minX) && limit(dx, maxX - ax) && limit(-dy, ay - minY) && limit(dy, maxY - ay);
}

} // namespace plat::gdi
