// The questions the path operations ask of a path: containment of a point, nesting among other
// paths, distances, measurements, and the running direction a path is given.

#include "elements/EPath.h"
#include "pathops/PathNesting.h"
#include "platform/Checked.h"

#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "tools/CMesureInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double FarDistance = 2147483647.0;

// The path as one chain of straight edges, every segment flattened at step 1.0.
PointList FlatPoints(const EPath& path)
{
    PointList points;
    int32_t index = 0;
    for (int32_t kind : path.m_kinds)
        path.FlattenSegment(kind, index, points, 1.0);
    return points;
}

} // namespace

bool EPath::ContainsPoint(int32_t x, int32_t y)
{
    const IRect bounds = GetBoundRect(false);
    const double rayEnd = static_cast<double>(y) + bounds.bottom + 23600.0;
    const PointList p = FlatPoints(*this);
    int count = 0;
    bool haveLast = false;
    int32_t lastX = 0, lastY = 0, firstX = 0, firstY = 0;
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        double cx = 0.0, cy = 0.0;
        if (SegmentIntersectionD(p[k].x, p[k].y, p[k + 1].x, p[k + 1].y, x, y, x, rayEnd, cx, cy) != 1)
            continue;
        // Where the ray passes through a vertex, both edges meeting there report it; the last
        // edge of a closed outline meets the first at the start point.
        if (haveLast && cx == lastX && cy == lastY)
            continue;
        if (haveLast && k + 2 == p.size() && m_closed != 0 && cx == firstX && cy == firstY &&
            p[k + 1] == p[0])
            continue;
        ++count;
        lastX = TruncateToInt(cx);
        lastY = TruncateToInt(cy);
        if (!haveLast) {
            firstX = lastX;
            firstY = lastY;
        }
        haveLast = true;
    }
    return count % 2 == 1;
}

namespace {

// Whether a ray from the point towards growing x crosses the outline an odd number of times.
bool OddCrossings(const PointList& p, int32_t x, int32_t y, int32_t rayLength)
{
    int count = 0;
    int carriedSide = 1;
    bool onAxis = false;
    for (std::size_t k = 1; k < p.size(); ++k) {
        const IPoint a{p[k - 1].x - x, p[k - 1].y - y};
        const IPoint b{p[k].x - x, p[k].y - y};
        if (a.x < 0 && b.x < 0)
            continue;
        const int startSide = onAxis ? carriedSide : (a.y >= 0 ? 1 : -1);
        const int endSide = b.y >= 0 ? 1 : -1;
        onAxis = b.y == 0;
        if (startSide != endSide) {
            int32_t cx = 0, cy = 0;
            if (SegmentIntersection(a.x, a.y, b.x, b.y, 0, 0, rayLength, 0, cx, cy) == 1)
                ++count;
        }
        carriedSide = endSide;
    }
    return count % 2 == 1;
}

} // namespace

bool EPath::IsPointInside(int32_t x, int32_t y)
{
    const IRect r = GetBoundRect(false);
    if (!IsPointInRectInclusive(x, y, r.left, r.top, r.right, r.bottom))
        return false;
    const std::unique_ptr<EPath> copy = CreatePathCopy(0, 100);
    copy->SimplifyPolyline(30);
    return OddCrossings(copy->m_points, x, y, r.right - r.left + 1000);
}

int32_t EPath::CountNestingPaths(std::vector<EPath*>& paths, int32_t skip)
{
    int count = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(paths.size()); ++i) {
        if (i == skip || !paths[static_cast<std::size_t>(i)])
            continue;
        EPath copy;
        copy.CopyPathData(*paths[static_cast<std::size_t>(i)]);
        if (IsStartInside(&copy))
            ++count;
    }
    return count % 2 == 0 ? 1 : 0;
}

std::vector<int32_t> epath::CountNestingAll(const std::vector<EPath*>& paths)
{
    const std::size_t n = paths.size();
    std::vector<IRect> bounds(n);
    for (std::size_t i = 0; i < n; ++i)
        if (paths[i])
            bounds[i] = NormalizedRect(paths[i]->m_bounds.left, paths[i]->m_bounds.top,
                                       paths[i]->m_bounds.right, paths[i]->m_bounds.bottom);
    // Each outline is simplified once, when a start first falls within its bounds.
    std::vector<std::unique_ptr<EPath>> outlines(n);
    std::vector<int32_t> answers(n, 0);
    // The starts are taken from left to right; the bounds that have begun at or before a
    // start's x and not ended before it are the only ones that can hold it.
    std::vector<std::size_t> byLeft, byStart;
    byLeft.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (paths[i])
            byLeft.push_back(i);
    byStart = byLeft;
    std::sort(byLeft.begin(), byLeft.end(),
              [&](std::size_t a, std::size_t b) { return bounds[a].left < bounds[b].left; });
    std::sort(byStart.begin(), byStart.end(), [&](std::size_t a, std::size_t b) {
        return plat::At(paths[a]->m_points, 0).x < plat::At(paths[b]->m_points, 0).x;
    });
    std::vector<std::size_t> open;
    std::size_t nextBegun = 0;
    for (const std::size_t i : byStart) {
        const IPoint start = plat::At(paths[i]->m_points, 0);
        while (nextBegun < byLeft.size() && bounds[byLeft[nextBegun]].left <= start.x)
            open.push_back(byLeft[nextBegun++]);
        open.erase(std::remove_if(open.begin(), open.end(),
                                  [&](std::size_t j) { return bounds[j].right < start.x; }),
                   open.end());
        int count = 0;
        for (const std::size_t j : open) {
            const IRect& r = bounds[j];
            if (j == i || !IsPointInRectInclusive(start.x, start.y, r.left, r.top, r.right, r.bottom))
                continue;
            if (!outlines[j]) {
                outlines[j] = paths[j]->CreatePathCopy(0, 100);
                outlines[j]->SimplifyPolyline(30);
            }
            count += OddCrossings(outlines[j]->m_points, start.x, start.y, r.right - r.left + 1000) ? 1 : 0;
        }
        answers[i] = count % 2 == 0 ? 1 : 0;
    }
    return answers;
}

int32_t EPath::IsOutsideAllPaths(std::vector<EPath*>& paths, int32_t skip)
{
    int count = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(paths.size()); ++i) {
        EPath* other = paths[static_cast<std::size_t>(i)];
        if (i == skip || !other || !other->IsPath())
            continue;
        EPath copy;
        copy.CopyPathData(*other);
        if (IsStartInside(&copy))
            ++count;
    }
    return count == 0 ? 1 : 0;
}

double EPath::GetDistanceToPoint(int32_t x, int32_t y, double d)
{
    const double margin = std::trunc(d) + 600.0;
    const double left = x - margin, right = x + margin, low = y - margin, high = y + margin;
    double best = FarDistance;
    const PointList& p = m_points;
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        const IPoint a = p[k], b = p[k + 1];
        if ((a.x > right && b.x > right) || (a.y > high && b.y > high) || (a.x < left && b.x < left) ||
            (a.y < low && b.y < low))
            continue;
        const double distance = DistancePointToSegmentD(x, y, a.x, a.y, b.x, b.y);
        if (k == 0 || distance < best) {
            best = distance;
            if (k > 0 && best < 0.75 * d)
                return best;
        }
    }
    return best;
}

double EPath::GetMinSegmentDistance(EPath& other, int32_t limit, int32_t first, int32_t end)
{
    double best = 0.0;
    bool firstPair = true;
    const PointList& mine = m_points;
    const PointList& theirs = other.m_points;
    for (std::size_t i = 0; i + 1 < theirs.size(); ++i) {
        for (int32_t j = std::max(first, 0); j < end && static_cast<std::size_t>(j) + 1 < mine.size(); ++j) {
            const double distance =
                SegmentDistance(theirs[i].x, theirs[i].y, theirs[i + 1].x, theirs[i + 1].y, mine[j].x,
                                mine[j].y, mine[j + 1].x, mine[j + 1].y);
            if (firstPair || distance < best)
                best = distance;
            firstPair = false;
            if (limit - 10 > best)
                return 0.0;
        }
    }
    return best;
}

void EPath::AppendMeasurement(std::vector<std::unique_ptr<CMesureInfo>>& records)
{
    const PointList p = FlatPoints(*this);
    double length = 0.0, sum = 0.0;
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
        length += PointDistance(p[k].x, p[k].y, p[k + 1].x, p[k + 1].y);
        if (m_closed != 0) {
            const double x0 = InternalToUnit(p[k].x, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
            const double y0 = InternalToUnit(p[k].y, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
            const double x1 = InternalToUnit(p[k + 1].x, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
            const double y1 = InternalToUnit(p[k + 1].y, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
            sum += x0 * y1 - x1 * y0;
        }
    }
    auto record = std::make_unique<CMesureInfo>();
    record->m_length = InternalToUnit(length, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
    record->m_area = std::abs(sum / 2.0);
    if (p.size() == 3) {
        const double turn = TurnAngle(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
        record->m_angle = (Pi - turn) * 360.0 / (2.0 * Pi);
    }
    records.push_back(std::move(record));
}

namespace {

// The points CreateFlatCopy judges the direction on, kept from path to path on the thread. Not
// inlined, so that the search works on a plain reference.
[[gnu::noinline]] PointList& FlatCopyPoints()
{
    thread_local PointList points;
    return points;
}

} // namespace

void EPath::CreateFlatCopy(int32_t clockwise)
{
    m_requestedDirection = clockwise;
    if (m_points.empty())
        return;
    if (m_closed == 0) {
        const bool reverse =
            clockwise != 0 ? m_points.front().x > m_points.back().x : m_points.front().x <= m_points.back().x;
        if (reverse)
            Reverse();
        m_clockwise = clockwise != 0 ? 1 : 0;
        return;
    }
    // The outline flattened and thinned to 35 units, as CreatePathCopy and SimplifyPolyline make
    // it, in a list that keeps its storage from path to path.
    PointList& p = FlatCopyPoints();
    p.clear();
    // Reading the bounds normalises them, as taking them for a flat copy did.
    GetBoundRect(false);
    int32_t index = 0;
    for (int32_t kind : m_kinds)
        FlattenSegment(kind, index, p, 1.0);
    if (p.empty())
        return;
    std::size_t kept = 0;
    for (std::size_t j = 1; j < p.size(); ++j) {
        const IPoint q = p[j], last = p[kept];
        if (std::abs(q.x - last.x) + std::abs(q.y - last.y) >= 35)
            p[++kept] = q;
    }
    p.resize(kept + 1);
    // Three points or fewer (a single one would get a stub of one more) tell no direction.
    const int count = static_cast<int>(p.size());
    if (count - 1 <= 2)
        return;
    int top = 0;
    for (int i = 1; i < count; ++i)
        if (p[static_cast<std::size_t>(i)].y > p[static_cast<std::size_t>(top)].y)
            top = i;
    IPoint before, vertex = p[static_cast<std::size_t>(top)], after;
    if (top == 0) {
        before = p[static_cast<std::size_t>(count - 2)];
        after = p[1];
    } else if (top == count - 1) {
        before = p[static_cast<std::size_t>(count - 2)];
        vertex = p[0];
        after = p[1];
    } else {
        before = p[static_cast<std::size_t>(top - 1)];
        after = p[static_cast<std::size_t>(top + 1)];
    }
    const int turn = TurnSign(before.x, before.y, vertex.x, vertex.y, after.x, after.y);
    if (clockwise != 0) {
        if (turn > 0)
            Reverse();
        m_clockwise = 1;
    } else {
        if (turn < 0)
            Reverse();
        m_clockwise = 0;
    }
}
