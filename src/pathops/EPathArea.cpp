// Area measures of a closed path on a flattened copy: the enclosed area in the display unit
// and the convex hull of the shape comparisons.

#include "elements/EPath.h"

#include "elements/ElementOwner.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "pathops/ReshapeSupport.h"

#include <algorithm>
#include <cmath>

namespace {

// The hull of very long outlines is not worth its time in the shape comparisons.
constexpr std::size_t LargestHullInput = 5000;

} // namespace

// Adds to `perimeter` without clearing it, so the caller sets it to zero first; an open path
// returns 0 and leaves it untouched. The length is summed in document units, the area in the
// square of the display unit.
double EPath::ComputeArea(double& perimeter)
{
    if (m_closed == 0)
        return 0.0;
    const auto flat = CreatePathCopy(1, 0);
    const PointList& p = flat->m_points;
    double sum = 0.0;
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        perimeter += PointDistance(p[k].x, p[k].y, p[k + 1].x, p[k + 1].y);
        const double x0 = InternalToUnit(p[k].x, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
        const double y0 = InternalToUnit(p[k].y, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
        const double x1 = InternalToUnit(p[k + 1].x, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
        const double y1 = InternalToUnit(p[k + 1].y, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
        // Shoelace sum, relying on the flat copy ending at its first point: a square of side 2
        // sums to 8, hence 4. Its sign follows the direction, which the absolute value drops.
        sum += x0 * y1 - x1 * y0;
    }
    return std::abs(sum / 2.0);
}

// Builds the hull as a lower then an upper chain over sorted points. Returns -1 for too many
// points, with `area` not written, else 0.
int32_t EPath::ComputeConvexHull(SDoc* document, double& area, int32_t addToDocument)
{
    const auto flat = CreatePathCopy(1, 0);
    PointList p = flat->m_points;
    if (p.size() > LargestHullInput)
        return -1;
    std::sort(p.begin(), p.end(), [](IPoint a, IPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    auto cross = [](IPoint o, IPoint a, IPoint b) {
        return static_cast<double>(a.x - o.x) * (b.y - o.y) - static_cast<double>(a.y - o.y) * (b.x - o.x);
    };
    PointList hull;
    if (p.size() >= 3) {
        hull.resize(2 * p.size());
        std::size_t k = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            // Drops the last point unless it makes a strict left turn, so points along an edge go
            // too.
            while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
                --k;
            hull[k++] = p[i];
        }
        // `lower` protects the finished lower chain from being popped.
        for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
            while (k >= lower && cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
                --k;
            hull[k++] = p[i];
        }
        hull.resize(k); // closed: the first point again at the end
    }
    auto hullPath = std::make_unique<EPath>();
    hullPath->m_points = hull;
    reshape::SetPolylineKinds(*hullPath);
    hullPath->m_closed = 1;
    double perimeter = 0.0;
    // Three corners and the repeated first make 4; points all on one line leave 3, hence no area.
    area = hull.size() >= 4 ? hullPath->ComputeArea(perimeter) : 0.0;
    if (addToDocument != 0 && document && hull.size() >= 4) {
        hullPath->Recalc(1);
        ElementOwner(document).AddElement(std::move(hullPath), true);
    }
    return 0;
}
