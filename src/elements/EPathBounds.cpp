// Bounds, extreme vertex and orientation of a path.

#include "elements/EPath.h"

#include "geometry/ArcMeasures.h"
#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/GeoMath.h"
#include "platform/Checked.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// In 64 bits: two far points of a path that a transform carried apart must not wrap.
int64_t Manhattan(IPoint a, IPoint b)
{
    return std::abs(int64_t{a.x} - b.x) + std::abs(int64_t{a.y} - b.y);
}

// plat::At with its range check inline: the walks read a point or more at every segment. An index
// out of range goes to plat::At, which throws.
inline const IPoint& PointAt(const PointList& points, std::ptrdiff_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= points.size()) [[unlikely]]
        return plat::At(points, index);
    return points[static_cast<std::size_t>(index)];
}

bool TurnsClockwise(IPoint previous, IPoint vertex, IPoint next)
{
    return TurnSign(previous.x, previous.y, vertex.x, vertex.y, next.x, next.y) < 0;
}

constexpr int BoundsSampleCount = 20;
constexpr double BoundsArcStepsPerRadian = 10.0;

// One walk of Recalc: the running extent and the search for the top-most outline vertex, whose
// neighbours decide the orientation.
class OutlineWalk {
public:
    OutlineWalk(const PointList& points, bool findVertex, bool closed)
        : points_(points), findVertex_(findVertex), closed_(closed)
    {
        if (points.size() >= 2)
            wrap_ = points[1];
    }

    void Extend(IPoint p)
    {
        ExtendX(p.x);
        minY_ = std::min(minY_, p.y);
        maxY_ = std::max(maxY_, p.y);
    }
    // A point merged into its predecessor still widens the bounds, all but upward.
    void ExtendMerged(IPoint p)
    {
        ExtendX(p.x);
        minY_ = std::min(minY_, p.y);
    }

    // The point of a move or a line at index `index`.
    void FeedNode(int32_t index)
    {
        const IPoint q = PointAt(points_, index);
        Extend(q);
        if (index > 0)
            SetWrap(q);
        if (nextPending_) {
            next_ = q;
            nextPending_ = false;
        }
        if (q.y >= vertexY_) {
            if (findVertex_) {
                const int32_t count = static_cast<int32_t>(points_.size());
                // A path of one point is its own neighbour.
                previous_ = PointAt(points_, index == 0 ? std::max(count - 2, 0) : index - 1);
                vertex_ = q;
                if (index == count - 1) {
                    next_ = closed_ ? wrap_ : PointAt(points_, 0);
                } else {
                    next_ = PointAt(points_, index + 1);
                    nextPending_ = true;
                }
            }
            vertexY_ = q.y;
            vertexTakenY_ = q.y;
        }
    }

    // The points of the lines from segment `k` on (point `i`) while they only widen the extent:
    // with the point after the wrap known, no vertex waiting for its next point, each below the
    // vertex and, when close points are merged, not close to the point before it. Moves `k` and
    // `i` past them; FeedNode takes the first that does more.
    void FeedLines(const std::vector<int32_t>& kinds, std::size_t& k, int32_t& i, bool removeClosePoints)
    {
        if (!wrapFound_ || nextPending_ || i <= 0)
            return;
        const std::size_t kindCount = kinds.size(), count = points_.size();
        int32_t minX = minX_, minY = minY_, maxX = maxX_, maxY = maxY_;
        std::size_t segment = k, index = static_cast<std::size_t>(i);
        while (segment < kindCount && kinds[segment] == PathLineTo && index < count) {
            const IPoint q = points_[index];
            if (q.y >= vertexY_ || (removeClosePoints && Manhattan(q, points_[index - 1]) < 4))
                break;
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
            ++segment;
            ++index;
        }
        minX_ = minX, minY_ = minY, maxX_ = maxX, maxY_ = maxY;
        k = segment;
        i = static_cast<int32_t>(index);
    }

    // The samples of a curve or an arc, the first of which is its start.
    void FeedSamples(const PointList& samples)
    {
        if (samples.size() >= 2) {
            SetWrap(samples[1]);
            if (nextPending_) {
                next_ = samples[1];
                nextPending_ = false;
            }
        }
        const std::size_t last = samples.size() - 1;
        for (std::size_t k = 0; k < samples.size(); ++k) {
            const IPoint q = samples[k];
            Extend(q);
            if (q.y >= vertexY_) {
                if (findVertex_ && k > 0) {
                    previous_ = samples[k - 1];
                    vertex_ = q;
                    if (k < last)
                        next_ = samples[k + 1];
                    else
                        nextPending_ = true;
                }
                if (findVertex_ && k > 0)
                    vertexTakenY_ = q.y;
                vertexY_ = q.y;
            }
        }
    }

    // Whether the turn at the vertex can be trusted; completes a pending next point.
    bool SettleVertex()
    {
        if (nextPending_)
            next_ = wrap_;
        return !(previous_ == vertex_ || vertex_ == next_ || vertex_.y < previous_.y || vertex_.y < next_.y);
    }

    IRect Bounds() const
    {
        IRect r{minX_, minY_, maxX_, maxY_};
        if (r.left == r.right)
            r.right = r.left + 1;
        if (r.top == r.bottom)
            r.bottom = r.top + 1;
        return r;
    }

    // Whether an arc's samples may be left out here (see Recalc): the point after the wrap is
    // known and no vertex waits for its next point.
    bool MaySkip() const { return wrapFound_ && !nextPending_; }
    // Whether the vertex lies at the greatest height met (a curve's first sample raises the
    // height without becoming the vertex).
    bool VertexAtTop() const { return vertexTakenY_ == vertexY_; }
    // The height of the vertex when it was taken.
    int32_t VertexTakenY() const { return vertexTakenY_; }

    IPoint previous_, vertex_, next_;

private:
    void ExtendX(int32_t x)
    {
        minX_ = std::min(minX_, x);
        maxX_ = std::max(maxX_, x);
    }
    void SetWrap(IPoint p)
    {
        if (!wrapFound_) {
            wrap_ = p;
            wrapFound_ = true;
        }
    }

    const PointList& points_;
    bool findVertex_;
    bool closed_;
    int32_t minX_ = INT_MAX, minY_ = INT_MAX, maxX_ = INT_MIN, maxY_ = INT_MIN;
    int32_t vertexY_ = INT_MIN;
    bool nextPending_ = false;
    IPoint wrap_;
    bool wrapFound_ = false;
    int32_t vertexTakenY_ = INT_MIN;
};

// What the walk needs to know to leave out the samples of arcs that can change nothing: an arc's
// samples lie within its larger end radius plus one unit of its centre (they are rounded circle
// points at |CE|, or its two ends). Where that square lies inside the box of the nodes (the
// points of moves and lines and the arcs' ends, which every walk takes into the bounds) and below
// the highest move or line point, the samples neither widen the bounds nor become the vertex.
// Only for paths where Recalc drops nothing, so that a walk can be made again unchanged.
struct ArcSkipping {
    bool enabled = false;
    double left = 0.0, top = 0.0, right = 0.0, highestNode = 0.0;

    ArcSkipping(const std::vector<int32_t>& kinds, const PointList& points, bool removeClosePoints)
    {
        const std::size_t count = points.size();
        bool anyArc = false;
        int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, highest = INT64_MIN;
        auto extend = [&](IPoint p) {
            minX = std::min<int64_t>(minX, p.x);
            maxX = std::max<int64_t>(maxX, p.x);
            minY = std::min<int64_t>(minY, p.y);
        };
        std::size_t i = 0;
        for (const int32_t kind : kinds) {
            switch (kind) {
            case PathMoveTo:
            case PathLineTo:
                if (i >= count || (i > 0 && removeClosePoints && Manhattan(points[i], points[i - 1]) < 4))
                    return;
                extend(points[i]);
                highest = std::max<int64_t>(highest, points[i].y);
                i += 1;
                break;
            case PathBezier:
                if (i == 0 || i + 2 >= count ||
                    Manhattan(points[i], points[i - 1]) + Manhattan(points[i + 1], points[i]) +
                            Manhattan(points[i + 2], points[i + 1]) ==
                        0)
                    return;
                i += 3;
                break;
            case PathArc:
                if (i == 0 || i + 2 >= count || points[i - 1] == points[i] || points[i] == points[i + 2])
                    return;
                extend(points[i + 2]);
                anyArc = true;
                i += 3;
                break;
            case PathQuadratic:
                if (i == 0 || i + 1 >= count ||
                    Manhattan(points[i], points[i - 1]) + Manhattan(points[i + 1], points[i]) == 0)
                    return;
                i += 2;
                break;
            default:
                break;
            }
        }
        if (!anyArc || highest == INT64_MIN)
            return;
        enabled = true;
        left = static_cast<double>(minX);
        top = static_cast<double>(minY);
        right = static_cast<double>(maxX);
        highestNode = static_cast<double>(highest);
    }

    // Whether the samples of the arc from `start` about `centre` to `end` can change nothing.
    bool Skips(IPoint start, IPoint centre, IPoint end) const
    {
        const double ux = static_cast<double>(start.x) - centre.x,
                     uy = static_cast<double>(start.y) - centre.y;
        const double vx = static_cast<double>(end.x) - centre.x, vy = static_cast<double>(end.y) - centre.y;
        const double reach = std::sqrt(std::max(ux * ux + uy * uy, vx * vx + vy * vy)) * (1.0 + 1e-12) + 2.0;
        const double cx = centre.x, cy = centre.y;
        return cx - reach >= left && cx + reach <= right && cy - reach >= top && cy + reach < highestNode;
    }
};

// The orientation Recalc falls back on, that of a copy flattened at step 1 (Flatten), its repeated
// points dropped (NormalizePolyline) and turned at its top vertex (PolylineOrientation), found
// without flattening the whole path. The top is the last of the highest flattened points: a line
// point, or a point of an arc that reaches as high as the highest line point (an arc's flattened
// points lie within its larger end radius plus one unit of its centre, or at its end). The turn
// takes the points on either side of the run of equal points the top belongs to, or for a top in
// the first or the last run the points PolylineOrientation wraps round to; only the arcs those
// lie on are flattened. A cubic's flattened points lie within its control points and end on its
// end point, so one that reaches no higher than the highest line or cubic end point is left
// unflattened as such an arc is. For paths of
// moves, lines, arcs and cubics whose points the segments use up as FlattenSegment reads them; no
// answer for any other (the caller then flattens a copy).
class FlattenedTop {
public:
    explicit FlattenedTop(const EPath& path) : path_(path) {}

    std::optional<int32_t> Orientation()
    {
        if (!Split())
            return std::nullopt;
        const std::size_t count = kinds_.size();
        int32_t top = INT_MIN;
        // A cubic's flattened points end on its end point.
        for (std::size_t s = 0; s < count; ++s)
            if (!IsCurve(s) || kinds_[s] == PathBezier)
                top = std::max(top, lines_[s].y);
        const double lineTop = top;
        for (std::size_t s = 0; s < count; ++s)
            if (IsCurve(s) && reach_[s] >= lineTop)
                for (IPoint p : Points(s))
                    top = std::max(top, p.y);
        // The last point at the top; arcs left unflattened lie below it.
        Position vertex{};
        for (std::size_t s = count; s-- > 0;) {
            if (IsCurve(s) && !flattened_[s])
                continue;
            const std::size_t size = Count(s);
            std::size_t o = size;
            while (o-- > 0 && At({s, o}).y != top) {
            }
            if (o < size) {
                vertex = {s, o};
                break;
            }
        }
        const IPoint v = At(vertex);
        Position start = vertex, end = vertex;
        for (Position p = start; Previous(p) && At(p) == v;)
            start = p;
        for (Position p = end; Next(p) && At(p) == v;)
            end = p;
        Position before = start, after = end;
        const bool first = !Previous(before);
        const bool last = !Next(after);
        IPoint previous, next;
        if (last) {
            // The last run: the point before it, and the point after the first run (or the first).
            if (first)
                return 0;
            Position second{0, 0};
            NextDifferent(second);
            if (second == start)
                return 0;
            previous = At(before);
            next = path_.m_closed != 0 ? At(second) : At(Position{0, 0});
        } else if (first) {
            // The first run: the point before the last run.
            Position final{count - 1, 0};
            while (Count(final.segment) == 0)
                --final.segment;
            final.offset = Count(final.segment) - 1;
            const IPoint w = At(final);
            Position p = final;
            while (Previous(p) && At(p) == w) {
            }
            if (p == end)
                return 0;
            previous = At(p);
            next = At(after);
        } else {
            previous = At(before);
            next = At(after);
        }
        return TurnsClockwise(previous, v, next) ? 1 : 0;
    }

private:
    struct Position {
        std::size_t segment;
        std::size_t offset;
        bool operator==(const Position& other) const
        {
            return segment == other.segment && offset == other.offset;
        }
    };

    // The segments as FlattenSegment reads them, each with the index of its first point; false
    // where the kinds and points do not match up exactly.
    bool Split()
    {
        const std::vector<int32_t>& kinds = path_.m_kinds;
        const PointList& points = path_.m_points;
        const std::size_t size = points.size();
        std::size_t index = 0;
        for (const int32_t kind : kinds) {
            if (index >= size)
                return false;
            if (kind > PathQuadratic)
                continue;
            if (kind < PathBezier) {
                kinds_.push_back(kind);
                first_.push_back(static_cast<int32_t>(index));
                lines_.push_back(points[index]);
                reach_.push_back(0.0);
                index += 1;
            } else if (kind == PathArc) {
                if (index == 0 || index + 2 >= size)
                    return false;
                const IPoint start = points[index - 1], centre = points[index], end = points[index + 2];
                const double ux = static_cast<double>(start.x) - centre.x,
                             uy = static_cast<double>(start.y) - centre.y;
                const double vx = static_cast<double>(end.x) - centre.x,
                             vy = static_cast<double>(end.y) - centre.y;
                const double radius =
                    std::sqrt(std::max(ux * ux + uy * uy, vx * vx + vy * vy)) * (1.0 + 1e-12);
                kinds_.push_back(kind);
                first_.push_back(static_cast<int32_t>(index));
                lines_.push_back(IPoint{});
                reach_.push_back(std::max(static_cast<double>(end.y), centre.y + radius + 2.0));
                index += 3;
            } else if (kind == PathBezier) {
                if (index == 0 || index + 2 >= size)
                    return false;
                int32_t top = points[index - 1].y;
                for (std::size_t c = index; c < index + 3; ++c)
                    top = std::max(top, points[c].y);
                kinds_.push_back(kind);
                first_.push_back(static_cast<int32_t>(index));
                lines_.push_back(points[index + 2]);
                reach_.push_back(top);
                index += 3;
            } else {
                return false;
            }
        }
        if (index != size || kinds_.empty() || kinds_[0] >= PathBezier)
            return false;
        arcPoints_.resize(kinds_.size());
        flattened_.assign(kinds_.size(), 0);
        return true;
    }

    // Arcs and cubics: the segments of many flattened points.
    bool IsCurve(std::size_t s) const { return kinds_[s] == PathArc || kinds_[s] == PathBezier; }

    // The flattened points of arc `s`, flattened at the first call.
    const PointList& Points(std::size_t s)
    {
        if (!flattened_[s]) {
            flattened_[s] = 1;
            int32_t index = first_[s];
            path_.FlattenSegment(kinds_[s], index, arcPoints_[s], 1.0);
        }
        return arcPoints_[s];
    }
    std::size_t Count(std::size_t s) { return IsCurve(s) ? Points(s).size() : 1; }
    IPoint At(Position p) { return IsCurve(p.segment) ? Points(p.segment)[p.offset] : lines_[p.segment]; }

    // The flattened point before (after) `p`; false, leaving `p`, at the first (last).
    bool Previous(Position& p)
    {
        if (p.offset > 0) {
            --p.offset;
            return true;
        }
        for (std::size_t s = p.segment; s-- > 0;)
            if (const std::size_t size = Count(s); size > 0) {
                p = {s, size - 1};
                return true;
            }
        return false;
    }
    bool Next(Position& p)
    {
        if (p.offset + 1 < Count(p.segment)) {
            ++p.offset;
            return true;
        }
        for (std::size_t s = p.segment + 1; s < kinds_.size(); ++s)
            if (Count(s) > 0) {
                p = {s, 0};
                return true;
            }
        return false;
    }
    // Moves `p` on to the first point after it that differs from it.
    void NextDifferent(Position& p)
    {
        const IPoint v = At(p);
        while (Next(p) && At(p) == v) {
        }
    }

    const EPath& path_;
    std::vector<int32_t> kinds_, first_;
    // For a line its point, for a cubic its end point.
    PointList lines_;
    // For an arc or a cubic, the highest any of its flattened points can lie.
    std::vector<double> reach_;
    std::vector<PointList> arcPoints_;
    std::vector<char> flattened_;
};

} // namespace

void EPath::Recalc(int32_t removeClosePoints)
{
    m_clockwise = 0;
    bool fallback = false;
    const bool findVertex = m_kinds.size() > 2;

    if (m_kinds.empty() || m_points.empty() || m_kinds[0] != PathMoveTo) {
        m_deleted = 1;
        SetBoundRect({0, 0, 3, 3});
        return;
    }

    // Arcs far inside the outline, the most of a contour's, are not sampled where that changes
    // nothing (ArcSkipping). Should a curve's first sample have risen above the vertex (which
    // then stays where it was, possibly on a left-out sample), the walk is made again with every
    // sample; unless the vertex lies as high as the highest move or line point, above every
    // left-out sample: those can then neither take its place nor follow it as the vertex.
    const ArcSkipping skipping(m_kinds, m_points, removeClosePoints != 0);
    std::optional<OutlineWalk> walking;
    auto startWalk = [&]() -> OutlineWalk& {
        OutlineWalk& walk = walking.emplace(m_points, findVertex, m_closed != 0);
        if (findVertex) {
            walk.previous_ = m_extremePrevious;
            walk.vertex_ = m_extremeVertex;
            walk.next_ = m_extremeNext;
        }
        return walk;
    };

    // Removes `count` points ending just before `index` together with segment `segment`: the
    // segment's end then takes the place of its start.
    auto dropSegment = [this](std::size_t segment, int32_t firstPoint, int32_t count) {
        m_points.erase(m_points.begin() + firstPoint, m_points.begin() + firstPoint + count);
        m_kinds.erase(m_kinds.begin() + static_cast<std::ptrdiff_t>(segment));
    };

    PointList samples;
    // One walk over the segments; true when it left out the samples of an arc.
    auto walkSegments = [&](OutlineWalk& walk, bool skipArcs) {
        bool skipped = false;
        int32_t i = 0;
        std::size_t k = 0;
        while (k < m_kinds.size()) {
            walk.FeedLines(m_kinds, k, i, removeClosePoints != 0);
            if (k >= m_kinds.size())
                break;
            const int32_t kind = m_kinds[k];
            switch (kind) {
            case PathMoveTo:
            case PathLineTo: {
                const IPoint q = PointAt(m_points, i);
                if (i > 0 && removeClosePoints && Manhattan(q, PointAt(m_points, i - 1)) < 4) {
                    walk.ExtendMerged(q);
                    dropSegment(k, i - 1, 1);
                    fallback = true;
                    continue;
                }
                walk.FeedNode(i);
                i += 1;
                break;
            }
            case PathBezier: {
                const IPoint control[4] = {PointAt(m_points, i - 1), PointAt(m_points, i),
                                           PointAt(m_points, i + 1), PointAt(m_points, i + 2)};
                if (Manhattan(control[1], control[0]) + Manhattan(control[2], control[1]) +
                        Manhattan(control[3], control[2]) ==
                    0) {
                    dropSegment(k, i - 1, 3);
                    continue;
                }
                if (Manhattan(control[1], control[0]) < 4 || control[0] == control[1] ||
                    control[2] == control[3])
                    fallback = true;
                samples.assign(BoundsSampleCount, IPoint{});
                EvaluateBezierPoints(control, 4, samples.data(), BoundsSampleCount);
                walk.FeedSamples(samples);
                i += 3;
                break;
            }
            case PathArc: {
                const IPoint start = PointAt(m_points, i - 1);
                const IPoint centre = PointAt(m_points, i);
                const int direction = PointAt(m_points, i + 1).x;
                const IPoint end = PointAt(m_points, i + 2);
                if (start == centre || centre == end) {
                    dropSegment(k, i - 1, 3);
                    continue;
                }
                if (skipArcs && walk.MaySkip() && skipping.Skips(start, centre, end)) {
                    skipped = true;
                    walk.Extend(end);
                    i += 3;
                    break;
                }
                const ArcMeasures measures = MeasureArc(centre, start, end);
                SampleMeasuredArc(measures, centre, start, end, direction, BoundsArcStepsPerRadian, samples);
                // The closing sample at the end angle is left out of the vertex search, which meets
                // it again as the next segment's start; a sliver arc gives only its two ends.
                if (samples.size() > 1 && !(measures.flat && samples.size() == 2))
                    samples.pop_back();
                walk.FeedSamples(samples);
                // No later segment feeds the end point itself, so it widens the bounds here: an arc's
                // extent reaches both its ends.
                walk.Extend(end);
                i += 3;
                break;
            }
            case PathQuadratic: {
                const IPoint control[3] = {PointAt(m_points, i - 1), PointAt(m_points, i),
                                           PointAt(m_points, i + 1)};
                if (Manhattan(control[1], control[0]) + Manhattan(control[2], control[1]) == 0) {
                    dropSegment(k, i - 1, 2);
                    continue;
                }
                if (Manhattan(control[1], control[0]) < 4)
                    fallback = true;
                samples.assign(BoundsSampleCount, IPoint{});
                EvaluateBezierPoints(control, 3, samples.data(), BoundsSampleCount);
                walk.FeedSamples(samples);
                i += 2;
                break;
            }
            default:
                break;
            }
            ++k;
        }
        return skipped;
    };
    OutlineWalk* walk = &startWalk();
    if (walkSegments(*walk, findVertex && skipping.enabled) && !walk->VertexAtTop() &&
        !(walk->VertexTakenY() >= skipping.highestNode)) {
        fallback = false;
        walk = &startWalk();
        walkSegments(*walk, false);
    }

    const IRect bounds = walk->Bounds();
    if (findVertex) {
        if (!walk->SettleVertex())
            fallback = true;
        m_extremePrevious = walk->previous_;
        m_extremeVertex = walk->vertex_;
        m_extremeNext = walk->next_;
        if (!fallback) {
            m_clockwise = TurnsClockwise(m_extremePrevious, m_extremeVertex, m_extremeNext) ? 1 : 0;
        } else if (const std::optional<int32_t> turn = FlattenedTop(*this).Orientation()) {
            // Curves and tiny steps make the turn at a single vertex unreliable: judge the
            // flattened outline instead.
            m_clockwise = *turn;
        } else {
            auto flat = std::unique_ptr<EPath>(static_cast<EPath*>(Clone().release()));
            flat->Flatten(1.0);
            flat->NormalizePolyline();
            m_clockwise = flat->PolylineOrientation();
        }
    }

    if ((int64_t{bounds.right} - bounds.left < 5 && int64_t{bounds.bottom} - bounds.top < 5) ||
        m_kinds.size() < 2)
        m_deleted = 1;
    SetBoundRect(bounds);
}

bool EPath::IsPolyline() const
{
    // By blocks of kinds compared without a branch each, which the compiler does several at a
    // time: a long run of lines is read at the speed of memory, and a curve early in a long path
    // still ends the walk within a block.
    constexpr std::size_t Block = 16;
    const std::size_t size = m_kinds.size();
    const int32_t* kinds = m_kinds.data();
    std::size_t k = 1;
    for (; k + Block <= size; k += Block) {
        int32_t differs = 0;
        for (std::size_t j = 0; j < Block; ++j)
            differs |= kinds[k + j] ^ PathLineTo;
        if (differs != 0)
            return false;
    }
    for (; k < size; ++k)
        if (kinds[k] != PathLineTo)
            return false;
    return true;
}

void EPath::NormalizePolyline()
{
    if (!IsPolyline())
        return;
    m_points.erase(std::unique(m_points.begin(), m_points.end()), m_points.end());
    m_kinds.assign(m_points.size(), PathLineTo);
    if (!m_kinds.empty())
        m_kinds[0] = PathMoveTo;
}

int32_t EPath::PolylineOrientation()
{
    if (!IsPolyline())
        return 0;
    const bool findVertex = m_kinds.size() > 2;
    const int32_t count = static_cast<int32_t>(m_points.size());
    int32_t largestY = INT_MIN;
    bool found = false;
    int32_t i = 0;
    for (std::size_t k = 0; k < m_kinds.size() && i < count; ++k) {
        if (m_kinds[k] != PathMoveTo && m_kinds[k] != PathLineTo)
            continue;
        const IPoint q = m_points[i];
        if (q.y >= largestY) {
            if (findVertex) {
                m_extremePrevious = PointAt(m_points, i == 0 ? count - 2 : i - 1);
                m_extremeVertex = q;
                if (i == count - 1)
                    m_extremeNext = PointAt(m_points, m_closed != 0 ? 1 : 0);
                else
                    m_extremeNext = m_points[i + 1];
                found = true;
            }
            largestY = q.y;
        }
        ++i;
    }
    return found && TurnsClockwise(m_extremePrevious, m_extremeVertex, m_extremeNext) ? 1 : 0;
}

void EPath::ComputeOrientation()
{
    m_clockwise = 0;
    if (m_points.empty())
        return;
    IRect r{m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y};
    for (std::size_t i = 0; i < m_points.size(); i += 3) {
        r.left = std::min(r.left, m_points[i].x);
        r.right = std::max(r.right, m_points[i].x);
        r.top = std::min(r.top, m_points[i].y);
        r.bottom = std::max(r.bottom, m_points[i].y);
    }
    if (r.right == r.left)
        r.right = r.left + 1;
    if (r.bottom == r.top)
        r.bottom = r.top + 1;
    SetBoundRect(r);
}
