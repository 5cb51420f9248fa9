// Copies of a polyline with every point where it meets a clip polygon inserted, so that each
// piece of the copy lies wholly inside or wholly outside the polygon.

#include "elements/EPath.h"

#include "geometry/ClipPoly.h"
#include "geometry/GeoMath.h"
#include "pathops/PolygonCrossings.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int16_t ClipId = 1;

// What a copy makes of its output: a whole path, or only its points for a caller that reads
// nothing else.
enum class CopyMakes { Path, PointsOnly };

// The walk shared by the copies: `clip(start, end)` gives the segment's ends and crossings as
// ClipPoly::ClipSegment does, `onBoundary(point)` whether a point lies on the polygon's boundary.
// A path output is given its kinds and the subject's attributes, and is recalculated.
template <typename Clip, typename OnBoundary>
int32_t CopyAlong(EPath& subject, Clip clip, OnBoundary onBoundary, EPath& output,
                  std::vector<int32_t>& crossings, CopyMakes makes = CopyMakes::Path)
{
    const PointList& s = subject.m_points;
    if (!s.empty())
        output.m_points.push_back(s[0]);
    auto append = [&](IPoint p, bool record) {
        if (record)
            crossings.push_back(static_cast<int32_t>(output.m_points.size()));
        output.m_points.push_back(p);
    };
    output.m_points.reserve(s.size());
    std::vector<IPoint> between;
    for (std::size_t j = 0; j + 1 < s.size(); ++j) {
        const IPoint start = s[j], end = s[j + 1];
        const std::vector<IPoint>& found = clip(start, end);
        if (found.empty()) {
            output.m_points.push_back(end);
            continue;
        }
        // The clipper sorts the points by x and y, and truncates its crossings: a crossing
        // can sort past an end of the segment. The points between the ends are put in their
        // order along the segment, the end last, so that no point of the subject is lost.
        between.clear();
        for (IPoint p : found)
            if (p != start && p != end)
                between.push_back(p);
        const double dx = static_cast<double>(end.x) - start.x, dy = static_cast<double>(end.y) - start.y;
        auto along = [&](IPoint p) { return (p.x - start.x) * dx + (p.y - start.y) * dy; };
        // A segment holds a few crossings: they are put in order in place, each after those
        // before it that it does not precede (as a stable sort would, without its buffer).
        for (std::size_t n = 1; n < between.size(); ++n) {
            const IPoint p = between[n];
            std::size_t at = n;
            for (; at > 0 && along(p) < along(between[at - 1]); --at)
                between[at] = between[at - 1];
            between[at] = p;
        }
        for (IPoint p : between)
            append(p, true);
        append(end, onBoundary(end));
    }
    if (makes == CopyMakes::Path && output.m_points.size() >= 2) {
        output.m_kinds.push_back(PathMoveTo);
        output.m_kinds.insert(output.m_kinds.end(), output.m_points.size() - 1, PathLineTo);
        output.CopyAttributesFrom(subject);
        // Points are kept however close: the crossing list holds indices into them.
        output.Recalc(0);
    }
    return crossings.empty() ? 0 : 1;
}

// Within this reach every product the clipper forms of two coordinate differences is exact
// in doubles, and the integer test below agrees with it.
constexpr int32_t TouchReach = int32_t{1} << 24;
// Pairs of segments near each other tried at most, beyond which the grid's walk is cheaper.
constexpr std::size_t TouchPairs = 4096;

// Ordered boxes, inclusive: boxes that only touch meet.
bool Meet(const IRect& a, const IRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

IRect BoxOf(IPoint a, IPoint b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

IRect Union(const IRect& a, const IRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The box of points, of which there is at least one.
IRect BoxOfPoints(const PointList& points)
{
    IRect box = BoxOf(points.front(), points.front());
    for (const IPoint p : points)
        box = Union(box, BoxOf(p, p));
    return box;
}

int64_t Turn(IPoint a, IPoint b, IPoint c)
{
    return (int64_t{b.x} - a.x) * (int64_t{c.y} - a.y) - (int64_t{b.y} - a.y) * (int64_t{c.x} - a.x);
}

int Sign(int64_t v)
{
    return (v > 0) - (v < 0);
}

// Whether the closed segments ab and cd share a point.
bool SegmentsTouch(IPoint a, IPoint b, IPoint c, IPoint d)
{
    const int abc = Sign(Turn(a, b, c)), abd = Sign(Turn(a, b, d));
    const int cda = Sign(Turn(c, d, a)), cdb = Sign(Turn(c, d, b));
    if (abc * abd < 0 && cda * cdb < 0)
        return true;
    const auto within = [](IPoint p, IPoint q, IPoint r) { return Meet(BoxOf(p, q), BoxOf(r, r)); };
    return (abc == 0 && within(a, b, c)) || (abd == 0 && within(a, b, d)) || (cda == 0 && within(c, d, a)) ||
           (cdb == 0 && within(c, d, b));
}

// A boundary segment whose box meets the subject's, with that box.
struct NearSegment {
    IPoint a, b;
    IRect box;
};

// True when no segment of the subject meets any of `count` boundary segments (`eachEdge(visit)`
// calls `visit(a, b)` with the ends of each in turn), not even at one point: the walk then finds
// no crossing, and no end on the boundary. False when one does, and when the answer would cost
// more than the walk (or the coordinates reach beyond the exact products).
// `knownBox`, when given, is the box of the subject's points.
template <typename EachEdge>
bool MissesSegments(const PointList& subject, std::size_t count, EachEdge eachEdge,
                    const std::optional<IRect>& knownBox = std::nullopt)
{
    if (subject.size() < 2 || count == 0)
        return false;
    const auto inReach = [](IPoint p) {
        return p.x >= -TouchReach && p.x <= TouchReach && p.y >= -TouchReach && p.y <= TouchReach;
    };
    // Every point is within reach when the corners of their box are.
    const IRect subjectBox = knownBox ? *knownBox : BoxOfPoints(subject);
    if (!inReach({subjectBox.left, subjectBox.top}) || !inReach({subjectBox.right, subjectBox.bottom}))
        return false;
    IRect boundaryBox{};
    // The boundary segments near the subject, in a list each thread keeps: the question is asked
    // of many small pairs.
    thread_local std::vector<NearSegment> near;
    near.clear();
    bool first = true, allInReach = true;
    eachEdge([&](IPoint a, IPoint b) {
        if (!inReach(a) || !inReach(b)) {
            allInReach = false;
            return false;
        }
        const IRect box = BoxOf(a, b);
        boundaryBox = first ? box : Union(boundaryBox, box);
        first = false;
        if (Meet(box, subjectBox))
            near.push_back({a, b, box});
        return true;
    });
    if (!allInReach)
        return false;
    std::size_t pairs = 0;
    for (std::size_t j = 0; j + 1 < subject.size(); ++j) {
        const IPoint a = subject[j], b = subject[j + 1];
        const IRect box = BoxOf(a, b);
        if (!Meet(box, boundaryBox))
            continue;
        pairs += near.size();
        if (pairs > TouchPairs)
            return false;
        for (const NearSegment& segment : near) {
            if (!Meet(box, segment.box))
                continue;
            if (SegmentsTouch(a, b, segment.a, segment.b))
                return false;
        }
    }
    return true;
}

bool MissesBoundary(const PointList& subject, const ClipPoly::Polygon& polygon)
{
    return MissesSegments(subject, polygon.edges.size(), [&](auto visit) {
        for (const ClipPoly::Edge& e : polygon.edges)
            if (!visit(IPoint{e.x0, e.y0}, IPoint{e.x1, e.y1}))
                return;
    });
}

// The walk against the polygon held in `clipper` under ClipId: each segment asks only the
// edges near it, each point the edges through its height. A subject that comes nowhere near
// the boundary is copied as it is, without the grid, unless the caller knows they meet
// (`lookForMiss` false): the grid's walk gives the same copy.
int32_t CopyAlongClip(EPath& subject, ClipPoly& clipper, int32_t mode, EPath& output,
                      std::vector<int32_t>& crossings, CopyMakes makes = CopyMakes::Path,
                      bool lookForMiss = true)
{
    const ClipPoly::Polygon* polygon = clipper.FindPolygon(ClipId);
    if (lookForMiss && polygon && MissesBoundary(subject.m_points, *polygon)) {
        const std::vector<IPoint> none;
        return CopyAlong(
            subject, [&](IPoint, IPoint) -> const std::vector<IPoint>& { return none; },
            [](IPoint) { return false; }, output, crossings, makes);
    }
    ClipPolyGrid grid(polygon, mode);
    // The rows are made at the first point asked about: a subject that meets no edge asks none.
    std::optional<ClipPolyRows> rows;
    std::vector<IPoint> found;
    return CopyAlong(
        subject,
        [&](IPoint start, IPoint end) -> const std::vector<IPoint>& {
            grid.ClipSegment(start.x, start.y, end.x, end.y, found);
            return found;
        },
        [&](IPoint p) {
            if (!rows)
                rows.emplace(clipper, polygon);
            return rows->IsPointOnBoundary(p.x, p.y);
        },
        output, crossings, makes);
}

// The clip polygon of a path's points under ClipId, each point moved by a little more than the
// one before.
void AddClipPolygon(ClipPoly& clipper, const EPath& clip)
{
    // The clipper keeps its own edges: the moved points are lists each thread keeps, a copy
    // being made for each of many small pairs.
    thread_local std::vector<double> xs, ys;
    // Sized once and filled through their data: each reach of a list a thread keeps goes through
    // the thread's storage.
    const std::size_t count = clip.m_points.size();
    xs.resize(count);
    ys.resize(count);
    double* x = xs.data();
    double* y = ys.data();
    double e = 0.001;
    for (std::size_t k = 0; k < count; ++k) {
        x[k] = clip.m_points[k].x + e;
        y[k] = clip.m_points[k].y + e;
        e += 0.0001;
    }
    clipper.AddPolygon(x, y, static_cast<int>(count), ClipId, 1);
}

} // namespace

bool pathops::CrossingCopyFindsNothing(const EPath& subject, const EPath& clip)
{
    if (!subject.IsPolyline() || !clip.IsPolyline())
        return true;
    // With fewer than two points the clipper holds no polygon, and meets nothing.
    if (clip.m_points.size() < 2)
        return true;
    // The clipper moves each point by less than a unit plus a ten-thousandth of a unit for each
    // point before it, then truncates: a subject that keeps clear of the box of the clip's points
    // grown by that much meets nothing.
    std::optional<IRect> subjectBox;
    if (!subject.m_points.empty()) {
        const IRect s = BoxOfPoints(subject.m_points), c = BoxOfPoints(clip.m_points);
        const int64_t reach = 2 + static_cast<int64_t>(0.0001 * static_cast<double>(clip.m_points.size()));
        if (int64_t{s.right} < int64_t{c.left} - reach || int64_t{c.right} + reach < int64_t{s.left} ||
            int64_t{s.bottom} < int64_t{c.top} - reach || int64_t{c.bottom} + reach < int64_t{s.top})
            return true;
        subjectBox = s;
    }
    // The clipper's edges join its points in turn, round to the first, and an edge that takes
    // in the next points on its line stays on the segments it replaces: a subject that meets
    // none of those segments meets no edge. The points are moved as the clipper moves them, in
    // turn.
    const PointList& points = clip.m_points;
    return MissesSegments(subject.m_points, points.size(), [&](auto visit) {
        double e = 0.001;
        const auto moved = [&](IPoint p) {
            const IPoint q{TruncateToInt(p.x + e), TruncateToInt(p.y + e)};
            e += 0.0001;
            return q;
        };
        const IPoint start = moved(points.front());
        IPoint from = start;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const IPoint to = moved(points[i]);
            if (!visit(from, to))
                return;
            from = to;
        }
        visit(from, start);
    }, subjectBox);
}

int32_t EPath::CopyWithCrossings(EPath& clip, EPath& output, std::vector<int32_t>& crossings, int32_t mode)
{
    if (!IsPolyline() || !clip.IsPolyline())
        return 0;
    crossings.clear();
    ClipPoly clipper(mode);
    AddClipPolygon(clipper, clip);
    const int32_t crossed = CopyAlongClip(*this, clipper, mode, output, crossings);
    clipper.RemovePolygon(ClipId);
    return crossed;
}

int32_t pathops::CopyPointsWithCrossings(EPath& subject, const EPath& clip, EPath& output,
                                         std::vector<int32_t>& crossings, int32_t mode,
                                         CrossingsExpected expected)
{
    if (!subject.IsPolyline() || !clip.IsPolyline())
        return 0;
    crossings.clear();
    // A subject that misses the clip is known before the clipper takes the clip's polygon.
    if (expected == CrossingsExpected::Maybe && CrossingCopyFindsNothing(subject, clip))
        return 0;
    ClipPoly clipper(mode);
    AddClipPolygon(clipper, clip);
    return CopyAlongClip(subject, clipper, mode, output, crossings, CopyMakes::PointsOnly, false);
}

int32_t EPath::CopyWithPolygonCrossings(int32_t count, const double* xs, const double* ys, EPath& output,
                                        std::vector<int32_t>& crossings, int32_t mode)
{
    crossings.clear();
    ClipPoly clipper(mode);
    if (count > 0 && xs && ys)
        clipper.AddPolygon(xs, ys, count, ClipId, 1);
    const int32_t crossed = CopyAlongClip(*this, clipper, mode, output, crossings);
    clipper.RemovePolygon(ClipId);
    return crossed;
}

pathops::CrossingPolygon::CrossingPolygon(int32_t count, const double* xs, const double* ys, int32_t mode)
    : clipper_(std::make_unique<ClipPoly>(mode))
{
    if (count > 0 && xs && ys)
        clipper_->AddPolygon(xs, ys, count, ClipId, 1);
    rows_ = std::make_unique<ClipPolyRows>(*clipper_, clipper_->FindPolygon(ClipId));
}

pathops::CrossingPolygon::~CrossingPolygon() = default;

int32_t pathops::CrossingPolygon::CopyPointsWithCrossings(EPath& subject, EPath& output,
                                                          std::vector<int32_t>& crossings)
{
    crossings.clear();
    // A level segment is clipped by the edges through its height, unless one runs along it.
    return CopyAlong(
        subject,
        [&](IPoint start, IPoint end) -> const std::vector<IPoint>& {
            if (start.y == end.y && rows_->ClipLevelSegment(start.x, end.x, start.y, found_))
                return found_;
            clipper_->ClipSegment(start.x, start.y, end.x, end.y);
            return clipper_->Crossings();
        },
        [&](IPoint p) { return rows_->IsPointOnBoundary(p.x, p.y); }, output, crossings,
        CopyMakes::PointsOnly);
}
