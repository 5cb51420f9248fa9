// The questions the path operations ask of a path: containment of a point, nesting among other
// paths, distances, measurements, and the running direction a path is given.

#include "elements/EPath.h"
#include "pathops/PathNesting.h"
#include "platform/Checked.h"

#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "tools/elements/CMesureInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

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

// The crossings of a ray from the origin towards growing x by the edges of an outline taken in
// their order, each moved so that the point asked is at the origin: an edge that ends on the ray
// carries the side it came from to the next edge.
struct RayCrossings {
    int count = 0;
    int carriedSide = 1;
    bool onAxis = false;

    void Edge(IPoint a, IPoint b, int32_t rayLength)
    {
        if (a.x < 0 && b.x < 0)
            return;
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
    bool Odd() const { return count % 2 == 1; }
};

// Whether a ray from the point towards growing x crosses the outline an odd number of times.
bool OddCrossings(const PointList& p, int32_t x, int32_t y, int32_t rayLength)
{
    RayCrossings crossings;
    for (std::size_t k = 1; k < p.size(); ++k)
        crossings.Edge({p[k - 1].x - x, p[k - 1].y - y}, {p[k].x - x, p[k].y - y}, rayLength);
    return crossings.Odd();
}

// The edges of a polyline found by the levels they span, to ask OddCrossings of many points:
// the answer of each is that of OddCrossings, from the edges that reach the point's level alone.
// An edge wholly above or below the level never counts, and a run of them only ends the
// outline's stay on the level when one of them reaches the ray's side (OddCrossings passes over
// an edge wholly before the point): that is told by the largest x of the edges between two that
// reach the level.
class EdgesByLevel {
public:
    explicit EdgesByLevel(const PointList& p) : p_(p)
    {
        const std::size_t edges = p.size() > 1 ? p.size() - 1 : 0;
        if (edges == 0)
            return;
        low_ = high_ = p[0].y;
        for (const IPoint q : p) {
            low_ = std::min(low_, q.y);
            high_ = std::max(high_, q.y);
        }
        rows_ = static_cast<int>(std::clamp<std::size_t>(edges / 4, 1, 4096));
        rowHeight_ = (double(high_) - low_ + 1.0) / rows_;
        first_.assign(static_cast<std::size_t>(rows_) + 1, 0);
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<uint32_t> at;
            if (pass == 1) {
                for (std::size_t r = 1; r < first_.size(); ++r)
                    first_[r] += first_[r - 1];
                byRow_.resize(first_.back());
                at.assign(first_.begin(), first_.end() - 1);
            }
            for (uint32_t k = 1; k <= edges; ++k) {
                const int r0 = Row(std::min(p[k - 1].y, p[k].y)), r1 = Row(std::max(p[k - 1].y, p[k].y));
                for (int r = r0; r <= r1; ++r) {
                    if (pass == 0)
                        ++first_[static_cast<std::size_t>(r) + 1];
                    else
                        byRow_[at[static_cast<std::size_t>(r)]++] = k;
                }
            }
        }
        // The largest x of each edge, and of each run of 2^j edges from each edge on.
        reach_.emplace_back(edges + 1, 0);
        for (std::size_t k = 1; k <= edges; ++k)
            reach_[0][k] = std::max(p[k - 1].x, p[k].x);
        for (std::size_t span = 1; span * 2 <= edges; span *= 2) {
            const std::vector<int32_t>& below = reach_.back();
            std::vector<int32_t> next(edges + 1, 0);
            for (std::size_t k = 1; k + span * 2 <= edges + 1; ++k)
                next[k] = std::max(below[k], below[k + span]);
            reach_.push_back(std::move(next));
        }
    }

    bool OddCrossings(int32_t x, int32_t y, int32_t rayLength) const
    {
        if (first_.empty() || y < low_ || y > high_)
            return false;
        const std::size_t r = static_cast<std::size_t>(Row(y));
        RayCrossings crossings;
        uint32_t before = 0;
        for (std::size_t e = first_[r]; e < first_[r + 1]; ++e) {
            const uint32_t k = byRow_[e];
            const IPoint a{p_[k - 1].x - x, p_[k - 1].y - y};
            const IPoint b{p_[k].x - x, p_[k].y - y};
            if ((a.y > 0 && b.y > 0) || (a.y < 0 && b.y < 0))
                continue;
            if (k > before + 1 && Reach(before + 1, k - 1) >= x)
                crossings.onAxis = false;
            before = k;
            crossings.Edge(a, b, rayLength);
        }
        return crossings.Odd();
    }

private:
    int Row(int32_t y) const
    {
        return std::clamp(static_cast<int>((double(y) - low_) / rowHeight_), 0, rows_ - 1);
    }
    // The largest x of the edges from..to (both counted).
    int32_t Reach(uint32_t from, uint32_t to) const
    {
        std::size_t level = 0;
        while ((std::size_t{2} << level) <= std::size_t{to} - from + 1)
            ++level;
        return std::max(reach_[level][from], reach_[level][to + 1 - (std::size_t{1} << level)]);
    }

    const PointList& p_;
    int32_t low_ = 0, high_ = 0;
    int rows_ = 1;
    double rowHeight_ = 1.0;
    std::vector<std::size_t> first_;
    std::vector<uint32_t> byRow_;
    std::vector<std::vector<int32_t>> reach_;
};

// From this many points asked of one outline, its edges are found by level first.
constexpr std::size_t ManyAsked = 16;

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

std::vector<char> epath::PointsInside(EPath& path, const PointList& points)
{
    std::vector<char> inside(points.size(), 0);
    const IRect r = path.GetBoundRect(false);
    std::vector<std::size_t> within;
    for (std::size_t k = 0; k < points.size(); ++k)
        if (IsPointInRectInclusive(points[k].x, points[k].y, r.left, r.top, r.right, r.bottom))
            within.push_back(k);
    if (within.empty())
        return inside;
    const std::unique_ptr<EPath> copy = path.CreatePathCopy(0, 100);
    copy->SimplifyPolyline(30);
    const int32_t ray = r.right - r.left + 1000;
    if (within.size() < ManyAsked) {
        for (const std::size_t k : within)
            inside[k] = OddCrossings(copy->m_points, points[k].x, points[k].y, ray) ? 1 : 0;
        return inside;
    }
    const EdgesByLevel edges(copy->m_points);
    for (const std::size_t k : within)
        inside[k] = edges.OddCrossings(points[k].x, points[k].y, ray) ? 1 : 0;
    return inside;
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
            const double x1 =
                InternalToUnit(p[k + 1].x, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
            const double y1 =
                InternalToUnit(p[k + 1].y, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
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

int Manhattan(IPoint a, IPoint b)
{
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// The thinning of CreateFlatCopy keeps a flattened point 35 units or more from the last one kept.
constexpr int ThinningSpacing = 35;

// The top vertex of CreateFlatCopy's thinned outline and its neighbours, found without flattening
// the whole outline. A line point 70 units or more from the point flattened before it is kept
// whatever came before (the last point kept lies within 35 units of that point), and the
// thinning starts afresh from it. So the outline falls into runs, each from such a point to the
// next, that thin on their own; only the runs that can reach the top (and those that hold its
// neighbours, the first, and the last two) are flattened. Runs of lines and ordinary arcs only: an
// arc's flattened points lie within its larger end radius plus one unit of its centre and end at
// its end point. False where that does not apply; the caller then flattens everything.
class ThinnedTop {
public:
    ThinnedTop(const EPath& path, PointList& scratch)
        : path_(path), scratch_(scratch), lists_(KeptLists()), runs_(lists_.runs), pointIndex_(lists_.pointIndex),
          needed_(lists_.needed), kept_(lists_.kept), keptRun_(lists_.keptRun), firstKept_(lists_.firstKept),
          lastKept_(lists_.lastKept)
    {
    }

    bool Find(IPoint& before, IPoint& vertex, IPoint& after)
    {
        if (!Split())
            return false;
        // A run can hold the top only if it reaches as high as the highest run start, which is
        // kept.
        int highestStart = INT32_MIN;
        for (const Run& run : runs_)
            highestStart = std::max(highestStart, run.startY);
        const std::size_t count = runs_.size();
        needed_.assign(count, 0);
        needed_[0] = 1;
        needed_[count - 2] = 1;
        needed_[count - 1] = 1;
        for (std::size_t r = 0; r < count; ++r)
            if (runs_[r].highest >= highestStart) {
                needed_[r] = 1;
                needed_[r == 0 ? count - 1 : r - 1] = 1;
            }
        // The kept points of the needed runs, in order, with the run each came from.
        kept_.clear();
        keptRun_.clear();
        firstKept_.assign(count, -1);
        lastKept_.assign(count, -1);
        for (std::size_t r = 0; r < count; ++r)
            if (needed_[r])
                Thin(r);
        // The first of the highest kept points.
        int top = -1;
        for (std::size_t k = 0; k < kept_.size(); ++k)
            if (top < 0 || kept_[k].y > kept_[static_cast<std::size_t>(top)].y)
                top = static_cast<int>(k);
        const std::size_t run = keptRun_[static_cast<std::size_t>(top)];
        const int last = lastKept_[count - 1];
        vertex = kept_[static_cast<std::size_t>(top)];
        if (top == 0 || top == last) {
            // The first point or the last: the last run and the one before it are both at hand,
            // so the point kept before the last one is the one before it here.
            before = kept_[static_cast<std::size_t>(last - 1)];
            if (top == last)
                vertex = kept_[0];
            after = lastKept_[0] > 0 ? kept_[1] : runs_[1].start;
            return true;
        }
        before = top > firstKept_[run] ? kept_[static_cast<std::size_t>(top - 1)]
                                       : kept_[static_cast<std::size_t>(lastKept_[run - 1])];
        after = top < lastKept_[run] ? kept_[static_cast<std::size_t>(top + 1)] : runs_[run + 1].start;
        return true;
    }

private:
    struct Run {
        std::size_t firstSegment, endSegment; // [first, end)
        IPoint start;
        int startY, highest;
    };

    // The runs, or false where the outline is not made of lines and ordinary arcs, or has fewer
    // than four runs.
    bool Split()
    {
        const std::vector<int32_t>& kinds = path_.m_kinds;
        const PointList& points = path_.m_points;
        const std::size_t segments = kinds.size();
        if (segments < 4 || kinds[0] != PathMoveTo)
            return false;
        runs_.clear();
        pointIndex_.assign(segments, 0);
        std::size_t i = 0;
        IPoint last{};
        for (std::size_t k = 0; k < segments; ++k) {
            pointIndex_[k] = static_cast<int32_t>(i);
            if (kinds[k] == PathMoveTo || kinds[k] == PathLineTo) {
                if (i >= points.size() || (kinds[k] == PathMoveTo && k > 0))
                    return false;
                const IPoint q = points[i];
                if (k == 0 || Manhattan(q, last) >= 2 * ThinningSpacing) {
                    if (!runs_.empty())
                        runs_.back().endSegment = k;
                    runs_.push_back({k, segments, q, q.y, q.y});
                }
                runs_.back().highest = std::max(runs_.back().highest, q.y);
                last = q;
                i += 1;
            } else if (kinds[k] == PathArc) {
                if (i == 0 || i + 2 >= points.size())
                    return false;
                const IPoint start = points[i - 1], centre = points[i], end = points[i + 2];
                const double ux = double(start.x) - centre.x, uy = double(start.y) - centre.y;
                const double vx = double(end.x) - centre.x, vy = double(end.y) - centre.y;
                const double sx = double(end.x) - start.x, sy = double(end.y) - start.y;
                const double uu = ux * ux + uy * uy, vv = vx * vx + vy * vy, ss = sx * sx + sy * sy;
                // Ordinary: a start radius clearly above 4 units, and clearly not flat (its ends
                // more than 5 units apart on an axis, its chord clearly above |CE| / 100).
                if (!(uu > 17.0) || (std::abs(sx) <= 5.0 && std::abs(sy) <= 5.0) ||
                    !(1e4 * ss > vv * (1.0 + 1e-9)))
                    return false;
                const double reach = std::sqrt(std::max(uu, vv)) * (1.0 + 1e-12) + 2.0;
                const double top = centre.y + reach;
                runs_.back().highest = top >= INT32_MAX
                                           ? INT32_MAX
                                           : std::max(runs_.back().highest, static_cast<int>(std::ceil(top)));
                last = end;
                i += 3;
            } else {
                return false;
            }
        }
        // Four runs or more, so that more than three points are kept.
        return runs_.size() >= 4;
    }

    // Flattens run `r` and thins it from its start.
    void Thin(std::size_t r)
    {
        const Run& run = runs_[r];
        scratch_.clear();
        for (std::size_t k = run.firstSegment; k < run.endSegment; ++k) {
            int32_t index = pointIndex_[k];
            path_.FlattenSegment(path_.m_kinds[k], index, scratch_, 1.0);
        }
        firstKept_[r] = static_cast<int>(kept_.size());
        IPoint lastKept = scratch_[0];
        kept_.push_back(lastKept);
        keptRun_.push_back(r);
        for (std::size_t j = 1; j < scratch_.size(); ++j)
            if (Manhattan(scratch_[j], lastKept) >= ThinningSpacing) {
                lastKept = scratch_[j];
                kept_.push_back(lastKept);
                keptRun_.push_back(r);
            }
        lastKept_[r] = static_cast<int>(kept_.size()) - 1;
    }

    // The search's lists, kept from path to path on the thread (each search fills them afresh).
    struct Lists {
        std::vector<Run> runs;
        std::vector<int32_t> pointIndex;
        std::vector<char> needed;
        PointList kept;
        std::vector<std::size_t> keptRun;
        std::vector<int> firstKept, lastKept;
    };
    // Not inlined, so that the search works on plain references (as FlatCopyPoints).
    [[gnu::noinline]] static Lists& KeptLists()
    {
        thread_local Lists lists;
        return lists;
    }

    const EPath& path_;
    PointList& scratch_;
    Lists& lists_;
    std::vector<Run>& runs_;
    std::vector<int32_t>& pointIndex_;
    std::vector<char>& needed_;
    PointList& kept_;
    std::vector<std::size_t>& keptRun_;
    std::vector<int>& firstKept_;
    std::vector<int>& lastKept_;
};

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
    IPoint before, vertex, after;
    if (!ThinnedTop(*this, p).Find(before, vertex, after)) {
        p.clear();
        int32_t index = 0;
        for (int32_t kind : m_kinds)
            FlattenSegment(kind, index, p, 1.0);
        if (p.empty())
            return;
        std::size_t kept = 0;
        for (std::size_t j = 1; j < p.size(); ++j) {
            const IPoint q = p[j], last = p[kept];
            if (std::abs(q.x - last.x) + std::abs(q.y - last.y) >= ThinningSpacing)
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
        vertex = p[static_cast<std::size_t>(top)];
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
