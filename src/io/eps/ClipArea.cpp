/*
 * Turns clip outlines into straight edges and tells whether a point shows through them and where a
 * line segment crosses them. The constructor flattens each outline, closes its runs and files
 * every edge under the horizontal bands it touches. The queries then search only the bands that
 * their y range covers. All outlines share one edge list under the even-odd rule, so an area
 * covered twice counts as outside. The queries change nothing, and without edges they report no
 * point and no crossing.
 */
#include "io/eps/ClipArea.h"

#include "elements/EPath.h"

#include <algorithm>
#include <cmath>

ClipArea::ClipArea(const std::vector<std::unique_ptr<EPath>>& outlines)
{
    for (const auto& outline : outlines) {
        PointList run;
        int32_t index = 0;
        const auto finish = [&]() {
            if (run.size() >= 2)
                for (std::size_t i = 0; i < run.size(); ++i) {
                    // The modulo joins the last point to the first, so open runs are closed too.
                    // Equal neighbours are dropped and give no edge of zero length.
                    const IPoint a = run[i], b = run[(i + 1) % run.size()];
                    if (a != b)
                        edges_.push_back({double(a.x), double(a.y), double(b.x), double(b.y)});
                }
            run.clear();
        };
        for (int32_t kind : outline->m_kinds) {
            if (kind == PathMoveTo)
                finish();
            outline->FlattenSegment(kind, index, run, 1.0);
        }
        finish();
    }
    if (edges_.empty())
        return;
    bottom_ = top_ = edges_[0].ay;
    for (const Edge& e : edges_) {
        bottom_ = std::min({bottom_, e.ay, e.by});
        top_ = std::max({top_, e.ay, e.by});
    }
    // About the square root of the edge count: 10000 edges give 100 bands.
    const std::size_t count =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::sqrt(double(edges_.size()))), 1, 4096);
    bands_.resize(count);
    // At least 1, so Band never divides by zero when all edges lie at one height.
    height_ = std::max(1.0, (top_ - bottom_) / double(count));
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        const auto [low, high] = std::minmax(edges_[i].ay, edges_[i].by);
        for (std::size_t band = Band(low); band <= Band(high); ++band)
            bands_[band].push_back(static_cast<uint32_t>(i));
    }
}

std::size_t ClipArea::Band(double y) const
{
    const double at = std::floor((y - bottom_) / height_);
    // A y outside the clip falls into the first or last band. bands_ must not be empty, so callers
    // test edges_ first.
    return static_cast<std::size_t>(std::clamp(at, 0.0, double(bands_.size() - 1)));
}

bool ClipArea::Inside(double x, double y) const
{
    if (edges_.empty() || y < bottom_ || y > top_)
        return false;
    bool inside = false;
    for (uint32_t i : bands_[Band(y)]) {
        const Edge& e = edges_[i];
        // Counts an edge only when exactly one end lies above y. A corner at that height is
        // therefore not counted twice, and horizontal edges drop out before the division.
        if ((e.ay > y) != (e.by > y)) {
            const double crossing = e.ax + (y - e.ay) / (e.by - e.ay) * (e.bx - e.ax);
            if (crossing > x)
                inside = !inside;
        }
    }
    return inside;
}

bool ClipArea::Shows(double x, double y, double reach) const
{
    if (Inside(x, y))
        return true;
    if (reach <= 0.0 || edges_.empty() || y + reach < bottom_ || y - reach > top_)
        return false;
    for (std::size_t band = Band(y - reach); band <= Band(y + reach); ++band)
        for (uint32_t i : bands_[band]) {
            const Edge& e = edges_[i];
            const double sx = e.bx - e.ax, sy = e.by - e.ay;
            const double length2 = sx * sx + sy * sy;
            // The nearest point on the edge, held between its ends. For the edge (0,0) to (10,0)
            // and the point (12,1), t is 1.2 and becomes 1, so the distance is about 2.24.
            const double t = length2 > 0.0 ? std::clamp(((x - e.ax) * sx + (y - e.ay) * sy) / length2, 0.0, 1.0) : 0.0;
            if (std::hypot(e.ax + t * sx - x, e.ay + t * sy - y) <= reach)
                return true;
        }
    return false;
}

void ClipArea::Crossings(double x0, double y0, double x1, double y1, double from, double to,
                         std::vector<double>& out) const
{
    if (edges_.empty())
        return;
    const auto [low, high] = std::minmax(y0, y1);
    if (high < bottom_ || low > top_)
        return;
    const auto [left, right] = std::minmax(x0, x1);
    const double rx = x1 - x0, ry = y1 - y0;
    // An edge filed in several bands may append the same crossing more than once, and the values
    // are not sorted.
    for (std::size_t band = Band(low); band <= Band(high); ++band)
        for (uint32_t i : bands_[band]) {
            const Edge& e = edges_[i];
            if (std::max(e.ax, e.bx) < left || std::min(e.ax, e.bx) > right || std::max(e.ay, e.by) < low ||
                std::min(e.ay, e.by) > high)
                continue;
            const double sx = e.bx - e.ax, sy = e.by - e.ay;
            const double denominator = rx * sy - ry * sx;
            if (std::fabs(denominator) < 1e-12)
                continue;
            const double wx = e.ax - x0, wy = e.ay - y0;
            // t runs along the segment and u along the edge. Crossings at the segment's own ends
            // are left out, those at edge ends are kept.
            const double t = (wx * sy - wy * sx) / denominator, u = (wx * ry - wy * rx) / denominator;
            if (t > 0.0 && t < 1.0 && u >= 0.0 && u <= 1.0)
                out.push_back(from + (to - from) * t);
        }
}
