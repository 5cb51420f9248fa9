// Round corners: the sharp corners of a path become circular fillets. The path is taken apart
// into a list of segment records; a preparation pass clears away the short pieces crowded
// about each sharp corner and replaces them by straight lines meeting at the corner, a fillet
// pass cuts both sides of each sharp corner back and puts an arc between the cuts, and the
// list is written back. Each contour of a compound path is rounded on its own.

#include "elements/EPath.h"

#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "pathops/ReshapeSupport.h"
#include "platform/Checked.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

using Elem = EPath::PathElem;
using Chain = EPath::ElemChain;
using Iter = Chain::iterator;

// Lower bound for the radius in RoundCorners, so the reach is never below 300 nor the setback
// below 100.
constexpr double SmallestRadius = 200.0;
// Limit on |dx| + |dy| between a piece's ends: a piece from (0,0) to (14,15) measures 29 and
// counts as short, one to (15,15) measures 30 and does not.
constexpr double ShortPiece = 30.0;

IPoint Truncated(const EPath::Point3d& p)
{
    return {TruncateToInt(p.x), TruncateToInt(p.y)};
}

IPoint Rounded(const EPath::Point3d& p)
{
    return {RoundToInt(p.x), RoundToInt(p.y)};
}

EPath::Point3d ToPoint3d(IPoint p)
{
    return {static_cast<double>(p.x), static_cast<double>(p.y), 0.0};
}

EPath::Point3d ToPoint3d(DPoint p)
{
    return {p.x, p.y, 0.0};
}

DPoint ToD(const EPath::Point3d& p)
{
    return {p.x, p.y};
}

const EPath::Point3d& First(const Elem& e)
{
    return e.points.front();
}

const EPath::Point3d& Last(const Elem& e)
{
    return e.points.back();
}

// Exact comparison is enough here, since ends that meet are copies of the same whole-number point
// when BuildChain makes the records.
bool Same(const EPath::Point3d& a, const EPath::Point3d& b)
{
    return a.x == b.x && a.y == b.y;
}

double Manhattan(const EPath::Point3d& a, const EPath::Point3d& b)
{
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
}

int32_t Manhattan(IPoint a, IPoint b)
{
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

Elem MakeLine(const EPath::Point3d& from, const EPath::Point3d& to)
{
    Elem e;
    e.count = 2;
    e.points = {from, to};
    e.kind = PathLineTo;
    e.length = PointDistanceD(from.x, from.y, to.x, to.y);
    return e;
}

// An arc record holds start, centre, flag and end; the flag travels in the x of the third point,
// so that point must never be treated as a position.
int32_t ArcFlag(const Elem& arc)
{
    return TruncateToInt(arc.points[2].x);
}

// Crossing of the tangent at `at` with the line from the centre through the arc's middle: a
// point on the arc's direction at `at`. A half turn has no crossing; a tangent point on the
// arc's side stands in.
IPoint ArcDirectionPoint(const Elem& arc, IPoint at, bool atEnd)
{
    const IPoint centre = Truncated(arc.points[1]);
    const int32_t flag = ArcFlag(arc);
    auto truncated = [](const EPath::Point3d& q) {
        return DPoint{static_cast<double>(TruncateToInt(q.x)), static_cast<double>(TruncateToInt(q.y))};
    };
    double midX = 0.0, midY = 0.0;
    ArcMidPointD(truncated(arc.points[1]), truncated(arc.points[0]), truncated(arc.points[3]), flag, midX,
                 midY);
    double m1 = 0.0, k1 = 0.0, m2 = 0.0, k2 = 0.0;
    // The tangent is the normal to the radius, taken through `at`; the slopes and the returned
    // kinds go together into IntersectLineEquations, which can thus deal with lines that have no
    // finite slope.
    const int tangent = PerpendicularLineEquationD(centre.x, centre.y, at.x, at.y, at.x, at.y, m1, k1);
    const int radial = LineEquationD(centre.x, centre.y, midX, midY, m2, k2);
    // A crossing that falls on `at` itself gives no direction, so it is refused like a missing one
    // and the helper points are used, behind `at` for an arc's end and ahead of it for a start.
    IPoint crossing = at;
    if (IntersectLineEquations(m1, k1, tangent, m2, k2, radial, crossing.x, crossing.y) == 1 &&
        !(crossing == at))
        return crossing;
    return atEnd ? reshape::ArcTangentBehind(centre, at, flag) : reshape::ArcTangentAhead(centre, at, flag);
}

// The corner C with one direction point on each side: A lies back along the incoming piece, B
// forward along the outgoing one.
struct CornerPoints {
    IPoint a, c, b;
};

// Reduces two neighbouring pieces of any kind to three points, so that the angle test need not
// know the kinds. A line gives its far end, a cubic the control point next to the corner, an arc a
// point on its tangent. The corner is taken from the end of `before`; an arc behind it uses its
// own start for the tangent.
CornerPoints CornerOf(const Elem& before, const Elem& after)
{
    CornerPoints k;
    k.c = Rounded(Last(before));
    switch (before.kind) {
    case PathBezier:
        k.a = Rounded(before.points[2]);
        break;
    case PathArc:
        k.a = ArcDirectionPoint(before, k.c, true);
        break;
    default:
        k.a = Rounded(First(before));
        break;
    }
    switch (after.kind) {
    case PathBezier:
        k.b = Rounded(after.points[1]);
        break;
    case PathArc:
        k.b = ArcDirectionPoint(after, Rounded(First(after)), false);
        break;
    default:
        k.b = Rounded(Last(after));
        break;
    }
    return k;
}

// The angle is the turn at C in radians, 0 when the path runs straight on, and its sign does not
// matter. A direction point that falls on C leaves no angle to measure, so such a corner counts as
// not sharp.
bool IsSharp(const CornerPoints& k, double threshold)
{
    if (k.a == k.c || k.c == k.b)
        return false;
    return std::fabs(VertexAngle(k.a.x, k.a.y, k.c.x, k.c.y, k.b.x, k.b.y)) > threshold;
}

// The weaker test for a corner that is taken whatever its angle: the three points only have to
// differ from one another.
bool Distinct(const CornerPoints& k)
{
    return !(k.a == k.c) && !(k.c == k.b) && !(k.a == k.b);
}

// Dropped records stay in the chain until Purge, so every walk has to step over them. The end is
// accepted and handed back, which lets callers start from FirstLive on an empty chain.
Iter NextLive(Chain& chain, Iter it)
{
    if (it == chain.end())
        return it;
    for (++it; it != chain.end() && it->removed == 1; ++it) {
    }
    return it;
}

// Gives no value when nothing live lies before `it`: the chain's begin is a real piece and could
// not serve as the mark for that.
std::optional<Iter> PreviousLive(Chain& chain, Iter it)
{
    while (it != chain.begin()) {
        --it;
        if (it->removed != 1)
            return it;
    }
    return std::nullopt;
}

Iter FirstLive(Chain& chain)
{
    Iter it = chain.begin();
    while (it != chain.end() && it->removed == 1)
        ++it;
    return it;
}

void BezierControls(const Elem& e, IPoint* control)
{
    for (int i = 0; i < 4; ++i)
        control[i] = Truncated(e.points[static_cast<std::size_t>(i)]);
}

// The first crossing of a cubic with a circle, and the curve split there.
bool SplitBezierAtCircle(const Elem& e, DPoint centre, double radius, PointList& parts, IPoint& crossing,
                         double& t)
{
    // The circle is met with the unrounded control points, but the split works on truncated ones.
    // The crossing is therefore located again as a parameter on the truncated curve before that
    // curve is split.
    DPoint control[4];
    for (int i = 0; i < 4; ++i)
        control[i] = ToD(e.points[static_cast<std::size_t>(i)]);
    PointList crossings;
    if (IntersectBezierCircle(centre, radius, control, crossings) == 0)
        return false;
    crossing = crossings.front();
    IPoint integerControl[4];
    BezierControls(e, integerControl);
    t = LocatePointOnBezier(integerControl, 20, crossing);
    SplitBezierAt(t, integerControl, parts, crossing);
    return true;
}

// Leaves the arc as it is, so FilletCorner can also use it merely to ask whether the setback
// circle meets the arc. The second crossing is discarded.
bool FirstArcCrossing(const Elem& arc, DPoint centre, double radius, DPoint& crossing)
{
    DPoint second{};
    return IntersectArcCircle(centre, radius, Truncated(arc.points[1]), Truncated(arc.points[0]),
                              Truncated(arc.points[3]), ArcFlag(arc), crossing, second) > 0;
}

// Drops the run of pieces lying within `reach` of the corner at the end of `at`, cuts the
// first piece that reaches beyond at the circle about the corner and joins it to the corner.
void TrimBeforeCorner(Chain& chain, Iter at, double reach)
{
    // Copied before the walk, because the pieces' end points are rewritten while the corner is
    // still needed for the joining line.
    const EPath::Point3d corner = Last(*at);
    const DPoint c = ToD(corner);
    bool removedAny = false;
    Iter e = at;
    for (;;) {
        bool within = false;
        if (e->kind == PathLineTo) {
            // The margin of 10 keeps a line about as long as the reach out of the run, such as the
            // joining lines put in by these passes. With a reach of 300, a line starting 290 from
            // the corner is dropped and one starting 291 away is kept.
            within = PointDistanceD(First(*e).x, First(*e).y, c.x, c.y) + 10.0 <= reach;
            if (!within) {
                // If nothing was dropped, the first piece already reaches far enough and stays
                // uncut; only a gap left by dropped pieces needs a cut and a joining line.
                if (removedAny) {
                    const IPoint x = IntersectLineCircle(ToD(First(*e)), ToD(Last(*e)), c, reach);
                    if (!(x == Truncated(First(*e)))) {
                        e->points.back() = ToPoint3d(x);
                        // `at` is the first piece visited, so it is already marked as dropped
                        // here. The joining line goes in before it and behind the rest of the run,
                        // which makes it the last live piece ahead of the corner.
                        chain.insert(at, MakeLine(ToPoint3d(x), corner));
                    }
                }
                return;
            }
        } else if (e->kind == PathBezier) {
            PointList parts;
            IPoint x;
            double t = 0.0;
            if (SplitBezierAtCircle(*e, c, reach, parts, x, t)) {
                if (removedAny) {
                    // A split gives seven points: 0 to 3 are the part before the cut and 3 to 6
                    // the part after it, sharing point 3. The side before the corner keeps the
                    // first part.
                    if (parts.size() >= 7) {
                        e->points = {ToPoint3d(parts[0]), ToPoint3d(parts[1]), ToPoint3d(parts[2]),
                                     ToPoint3d(x)};
                    }
                    e->removed = 0;
                    chain.insert(at, MakeLine(Last(*e), corner));
                }
                return;
            }
            // A cubic without a crossing is taken to lie wholly inside the circle and joins the
            // run; the same holds for an arc.
            within = true;
        } else {
            DPoint x{};
            if (FirstArcCrossing(*e, c, reach, x)) {
                if (removedAny) {
                    chain.insert(at, MakeLine(ToPoint3d(x), corner));
                    e->points.back() = ToPoint3d(x);
                    e->removed = 0;
                }
                return;
            }
            within = true;
        }
        if (within) {
            e->removed = 1;
            removedAny = true;
            const auto previous = PreviousLive(chain, e);
            if (!previous)
                return; // the path now begins at the corner
            e = *previous;
        }
    }
}

// What PrepareCorners must know to go on behind a corner.
struct AfterTrim {
    // Set when a line or an arc was the last piece and still fell within the reach; the walk then
    // ends.
    bool ranOffEnd = false;
    // Set when the joining line meets a cut line or arc, not a cubic; it makes the next corner a
    // forced one.
    bool cutLineOrArc = false;
    std::optional<Iter> insertedLine;
};

// The mirror image of TrimBeforeCorner: walks forward from `at`, whose start is the corner, drops
// the pieces within the reach and joins the corner to the cut. The joining line goes in before
// `at`, ahead of the dropped run, and so follows the corner directly.
AfterTrim TrimAfterCorner(Chain& chain, Iter at, double reach)
{
    AfterTrim result;
    const EPath::Point3d corner = First(*at);
    const DPoint c = ToD(corner);
    bool removedAny = false;
    Iter e = at;
    for (;;) {
        if (e->kind == PathLineTo) {
            if (PointDistanceD(Last(*e).x, Last(*e).y, c.x, c.y) + 10.0 > reach) {
                if (removedAny) {
                    const IPoint x = IntersectLineCircle(ToD(First(*e)), ToD(Last(*e)), c, reach);
                    if (!(x == Truncated(Last(*e)))) {
                        e->points.front() = ToPoint3d(x);
                        result.insertedLine = chain.insert(at, MakeLine(corner, ToPoint3d(x)));
                        result.cutLineOrArc = true;
                    }
                }
                return result;
            }
        } else if (e->kind == PathBezier) {
            PointList parts;
            IPoint x;
            double t = 0.0;
            if (SplitBezierAtCircle(*e, c, reach, parts, x, t)) {
                if (removedAny) {
                    if (parts.size() >= 7)
                        e->points = {ToPoint3d(x), ToPoint3d(parts[4]), ToPoint3d(parts[5]),
                                     ToPoint3d(parts[6])};
                    e->removed = 0;
                    result.insertedLine = chain.insert(at, MakeLine(corner, First(*e)));
                }
                return result;
            }
        } else {
            DPoint x{};
            if (FirstArcCrossing(*e, c, reach, x)) {
                // A crossing at the corner itself would give a joining line without length, so
                // nothing is cut then.
                if (removedAny && !(x.x == c.x && x.y == c.y)) {
                    result.insertedLine = chain.insert(at, MakeLine(corner, ToPoint3d(x)));
                    e->points.front() = ToPoint3d(x);
                    e->removed = 0;
                    result.cutLineOrArc = true;
                }
                return result;
            }
        }
        e->removed = 1;
        removedAny = true;
        const Iter next = NextLive(chain, e);
        // The run has used up the contour. A line at the end is made live again so that the
        // contour keeps its last piece. A cubic sets no field of the result; PrepareCorners then
        // finds no live piece behind the corner and stops by itself.
        if (next == chain.end()) {
            if (e->kind == PathLineTo) {
                chain.back().removed = 0;
                result.ranOffEnd = true;
            } else if (e->kind == PathArc) {
                chain.insert(std::prev(chain.end()), MakeLine(corner, First(chain.back())));
                result.ranOffEnd = true;
            }
            return result;
        }
        e = next;
    }
}

// Only the distance between a piece's two ends counts. The gap left by a dropped piece needs no
// repair, because StoreChain lets each piece begin where the one before it ended.
void MarkShortPieces(Elem& before, Elem& after)
{
    const EPath::Point3d corner = Last(before);
    if (Manhattan(corner, First(before)) < ShortPiece)
        before.removed = 1;
    if (Manhattan(Last(after), corner) < ShortPiece)
        after.removed = 1;
}

// With `start`, only the corner at the beginning of that piece is prepared, whatever its angle,
// and nothing happens when no live piece precedes it. Otherwise the live pieces are walked in
// neighbouring pairs. Pieces are only marked here, never erased, so the iterators held across the
// trimming calls stay usable.
void PrepareCorners(Chain& chain, double reach, double threshold, std::optional<Iter> start)
{
    if (start) {
        const auto before = PreviousLive(chain, *start);
        if (!before)
            return;
        TrimBeforeCorner(chain, *before, reach);
        TrimAfterCorner(chain, *start, reach);
        return;
    }
    Iter p = FirstLive(chain);
    if (p == chain.end())
        return;
    Iter n = NextLive(chain, p);
    bool forced = false;
    while (n != chain.end()) {
        const CornerPoints k = CornerOf(*p, *n);
        if ((forced && Distinct(k)) || IsSharp(k, threshold)) {
            const Iter beforeCorner = p;
            TrimBeforeCorner(chain, p, reach);
            const AfterTrim trim = TrimAfterCorner(chain, n, reach);
            if (trim.ranOffEnd)
                return;
            // The joint between a new joining line and the cut line or arc is a corner that
            // trimming itself made. The next round takes it without the angle test, as long as its
            // points are distinct.
            forced = trim.insertedLine && trim.cutLineOrArc;
            // The walk goes on at the far end of what now follows the corner.
            Iter follows = trim.insertedLine ? *trim.insertedLine : n;
            // `n` was dropped with no line in its place, so the walk resumes at the first live
            // piece behind the old corner.
            if (follows->removed == 1)
                follows = NextLive(chain, beforeCorner);
            if (follows == chain.end())
                return;
            p = follows;
            n = NextLive(chain, p);
            continue;
        }
        forced = false;
        // Pieces too short to matter beside a corner that stays are dropped.
        MarkShortPieces(*p, *n);
        // The next pair depends on which pieces were just dropped: if `n` lives it becomes the
        // first of the pair, if only `n` went `p` is paired with the piece after it, and if both
        // went the walk restarts behind them.
        if (n->removed != 1)
            p = n;
        else if (p->removed == 1)
            p = NextLive(chain, n);
        if (p == chain.end())
            return;
        n = NextLive(chain, p);
    }
}

// Erasing invalidates iterators to the dropped records, so this runs between the passes, and
// RoundCorners looks its start piece up again afterwards.
void Purge(Chain& chain)
{
    chain.remove_if([](const Elem& e) { return e.removed == 1; });
}

// Cuts one side of the corner C at the setback: the piece before the corner keeps the part
// up to the cut (`atStart` false), the piece after it the part from the cut. `direction` is the
// side's direction point (A or B). Gives the cut point and the normal through it; false when
// the side cannot be cut, the piece then dropped (a cubic after the corner that does not reach
// the circle stays as it is).
bool CutAtSetback(Elem& e, bool atStart, IPoint c, IPoint direction, double setback, IPoint& cut,
                  int& normalKind, double& m, double& k)
{
    const DPoint cd{static_cast<double>(c.x), static_cast<double>(c.y)};
    bool cutDone = false;
    if (e.kind == PathLineTo) {
        cut = c;
        // The negative length pulls the cut back from C towards the direction point: with a
        // setback of 100, direction (0,0) and C (500,0), the cut is (400,0).
        cutDone = ExtendSegment(direction.x, direction.y, cut.x, cut.y, -setback);
        if (cutDone) {
            (atStart ? e.points.front() : e.points.back()) = ToPoint3d(cut);
            normalKind = PerpendicularLineEquation(direction.x, direction.y, c.x, c.y, cut.x, cut.y, m, k);
        }
    } else if (e.kind == PathBezier) {
        PointList parts;
        double t = 0.0;
        const bool crossed = SplitBezierAtCircle(e, cd, setback, parts, cut, t);
        if (!crossed && atStart)
            return false;
        // For a piece that starts at the corner, a parameter of 0 means that the split would take
        // nothing off it, so it counts as a failed cut.
        cutDone = crossed && parts.size() >= 7 && !(atStart && t == 0.0);
        if (cutDone) {
            if (atStart)
                e.points = {ToPoint3d(cut), ToPoint3d(parts[4]), ToPoint3d(parts[5]), ToPoint3d(parts[6])};
            else
                e.points = {ToPoint3d(parts[0]), ToPoint3d(parts[1]), ToPoint3d(parts[2]), ToPoint3d(cut)};
            // The normal is taken to the straight line from C to the cut, not to the curve's own
            // tangent. Both cuts lie one setback from C, so the crossing of the two normals is
            // equally far from both.
            normalKind = PerpendicularLineEquation(c.x, c.y, cut.x, cut.y, cut.x, cut.y, m, k);
        }
    } else {
        DPoint x{};
        cutDone = FirstArcCrossing(e, cd, setback, x);
        if (cutDone) {
            cut = {RoundToInt(x.x), RoundToInt(x.y)};
            // The end keeps the exact crossing; a start takes the rounded one.
            (atStart ? e.points.front() : e.points.back()) = atStart ? ToPoint3d(cut) : ToPoint3d(x);
            normalKind = PerpendicularLineEquation(c.x, c.y, cut.x, cut.y, cut.x, cut.y, m, k);
        }
    }
    if (!cutDone)
        e.removed = 1;
    return cutDone;
}

// Rounds the corner between `before` and `after`; true when a fillet went in.
bool FilletCorner(Chain& chain, Iter before, Iter after, double setback, double threshold, bool force)
{
    const CornerPoints k = CornerOf(*before, *after);
    const IPoint a = k.a, c = k.c, b = k.b;
    const DPoint cd{static_cast<double>(c.x), static_cast<double>(c.y)};
    // All refusals come before the first cut, because CutAtSetback changes the pieces or marks
    // them as dropped.
    if (!force && !IsSharp(k, threshold))
        return false;
    if (force && (a == c || c == b))
        return false;
    // Measured on what is left of the line. With a setback of 100, a line of 150 cut at its first
    // corner has 50 left and the corner at its other end is refused; a line of 200 has just enough
    // for both.
    if (before->kind == PathLineTo && PointDistance(a.x, a.y, c.x, c.y) < setback)
        return false;
    if (after->kind == PathLineTo && PointDistance(c.x, c.y, b.x, b.y) < setback)
        return false;
    DPoint unused{};
    if (before->kind == PathArc && !FirstArcCrossing(*before, cd, setback, unused))
        return false;
    if (after->kind == PathArc && !FirstArcCrossing(*after, cd, setback, unused))
        return false;
    // Two lines or arcs that lead out and straight back to the same point enclose the whole shape
    // between them, so their corner is left alone.
    if (before->kind != PathBezier && after->kind != PathBezier && Same(First(*before), Last(*after)))
        return false;

    IPoint p1 = c, p2 = c;
    double m1 = 0.0, k1 = 0.0, m2 = 0.0, k2 = 0.0;
    int kind1 = 0, kind2 = 0;
    // The order matters: when the first cut fails the second is not tried, and the piece after the
    // corner stays whole.
    const bool failed = !CutAtSetback(*before, false, c, a, setback, p1, kind1, m1, k1) ||
                        !CutAtSetback(*after, true, c, b, setback, p2, kind2, m2, k2);

    IPoint centre{};
    // For A (0,0), C (500,0), B (500,500) and a setback of 100, the cuts are (400,0) and
    // (500,100), and their normals cross at (400,100), the centre of an arc of radius 100.
    // Parallel normals have no single crossing and give no centre.
    const bool hasCentre =
        !failed && IntersectLineEquations(m1, k1, kind1, m2, k2, kind2, centre.x, centre.y) == 1;
    Elem fillet;
    if (hasCentre && Manhattan(p1, p2) >= 5) {
        fillet.count = 4;
        fillet.kind = PathArc;
        const double flag = IsCounterClockwiseTurn(p1.x, p1.y, centre.x, centre.y, p2.x, p2.y) ? 1.0 : 0.0;
        fillet.points = {ToPoint3d(p1), ToPoint3d(centre), {flag, 0.0, 0.0}, ToPoint3d(p2)};
    } else if (hasCentre) {
        // A near reversal: the cut points are moved apart until a short line can join them.
        IPoint q1 = p1, q2 = p2;
        bool widened = false;
        // Each round moves both points another 10 units back along their sides until |dx| + |dy|
        // between them exceeds 15. If ExtendSegment gives up first, the original cuts are joined
        // instead.
        while (ExtendSegment(a.x, a.y, q1.x, q1.y, -10.0) && ExtendSegment(b.x, b.y, q2.x, q2.y, -10.0)) {
            if (Manhattan(q1, q2) > 15) {
                widened = true;
                break;
            }
        }
        if (widened) {
            before->points.back() = ToPoint3d(q1);
            after->points.front() = ToPoint3d(q2);
            fillet = MakeLine(ToPoint3d(q1), ToPoint3d(q2));
        } else {
            fillet = MakeLine(ToPoint3d(p1), ToPoint3d(p2));
        }
    } else {
        // Without a centre the two direction points are joined by a straight line; this also
        // counts as a fillet put in.
        fillet = MakeLine(ToPoint3d(a), ToPoint3d(b));
    }
    // Placed directly behind `before`, which also suits the closing corner: there the fillet
    // becomes the last piece and ends at the new start of the first one.
    chain.insert(std::next(before), fillet);
    return true;
}

// A given start piece has its corner rounded whatever the angle, and nothing else is touched.
// Otherwise the inner corners come first and then, on a closed contour, the corner between the
// last and the first live piece.
void FilletCorners(Chain& chain, double setback, double threshold, bool closed, std::optional<Iter> start)
{
    if (start) {
        const auto before = PreviousLive(chain, *start);
        if (before)
            FilletCorner(chain, *before, *start, setback, threshold, true);
        return;
    }
    auto walk = [&](bool stopAtFirst) {
        Iter p = FirstLive(chain);
        Iter n = NextLive(chain, p);
        while (n != chain.end()) {
            if (FilletCorner(chain, p, n, setback, threshold, false)) {
                if (stopAtFirst)
                    return true;
            }
            // Stepping to `n` passes over a fillet just inserted between the two, so its own
            // joints are not examined in this walk.
            if (n->removed != 1)
                p = n;
            else if (p->removed == 1)
                p = NextLive(chain, n);
            if (p == chain.end())
                return false;
            n = NextLive(chain, p);
        }
        return false;
    };
    walk(false);
    if (!closed)
        return;
    Iter last = chain.end();
    for (Iter it = chain.begin(); it != chain.end(); ++it)
        if (it->removed != 1)
            last = it;
    const Iter first = FirstLive(chain);
    // A single live piece has no second one to form a closing corner with.
    if (last == chain.end() || first == last)
        return;
    if (FilletCorner(chain, last, first, setback, threshold, false))
        return;
    // Reached when the closing corner took no fillet: the chain is walked once more, up to the
    // first corner that takes one.
    walk(true);
}

// Turns a range of kinds into records that each carry their own start point, which the path itself
// leaves implicit as the end of the previous piece. A move only sets the current point and makes
// no record.
Chain BuildChain(const EPath& path, int32_t firstKind, int32_t endKind, int32_t firstPoint)
{
    Chain chain;
    int32_t p = firstPoint;
    IPoint current{};
    for (int32_t s = firstKind; s < endKind; ++s) {
        const int32_t kind = path.m_kinds[static_cast<std::size_t>(s)];
        Elem e;
        switch (kind) {
        case PathMoveTo:
            current = plat::At(path.m_points, p);
            p += 1;
            continue;
        case PathLineTo: {
            const IPoint end = plat::At(path.m_points, p);
            p += 1;
            // A line without length has no direction and would hide the real corner between its
            // neighbours.
            if (end == current)
                continue;
            e = MakeLine(ToPoint3d(current), ToPoint3d(end));
            current = end;
            break;
        }
        case PathBezier:
        case PathArc: {
            e.count = 4;
            e.kind = static_cast<uint8_t>(kind);
            e.points = {ToPoint3d(current), ToPoint3d(plat::At(path.m_points, p)),
                        ToPoint3d(plat::At(path.m_points, p + 1)), ToPoint3d(plat::At(path.m_points, p + 2))};
            current = plat::At(path.m_points, p + 2);
            if (kind == PathArc)
                e.length = ArcLength(Truncated(e.points[0]), Truncated(e.points[1]), current, ArcFlag(e));
            p += 3;
            break;
        }
        default:
            continue;
        }
        chain.push_back(std::move(e));
    }
    return chain;
}

// Finds the first piece that starts at the point; a point where a piece merely ends is not found.
// The comparison is exact, which works because the chain is built from whole numbers and a joining
// line starts at an unchanged copy of the corner.
std::optional<Iter> FindElemAtPoint(Chain& chain, IPoint at)
{
    for (Iter it = chain.begin(); it != chain.end(); ++it)
        if (First(*it).x == at.x && First(*it).y == at.y)
            return it;
    return std::nullopt;
}

// Writes the live pieces as one contour; false when none is left.
bool StoreChain(const Chain& chain, std::vector<int32_t>& kinds, PointList& points)
{
    bool started = false;
    for (const Elem& e : chain) {
        if (e.removed == 1)
            continue;
        if (!started) {
            kinds.push_back(PathMoveTo);
            points.push_back(Truncated(First(e)));
            started = true;
        }
        if (e.kind == PathLineTo) {
            const IPoint end = Truncated(Last(e));
            // A line cut back to nothing, or one shortened by less than a unit, can end on the
            // point last written and is left out.
            if (end == points.back())
                continue;
            kinds.push_back(PathLineTo);
            points.push_back(end);
        } else if (e.kind == PathBezier) {
            kinds.push_back(PathBezier);
            for (int i = 1; i < 4; ++i)
                points.push_back(Truncated(e.points[static_cast<std::size_t>(i)]));
        } else {
            kinds.push_back(PathArc);
            points.push_back(Truncated(e.points[1]));
            points.push_back({TruncateToInt(e.points[2].x), 0});
            points.push_back(Truncated(e.points[3]));
        }
    }
    return started;
}

} // namespace

// Works on copies of the contours and replaces the path's kinds and points only at the end, so the
// early returns leave the path as it was. If nodes are selected, only the corner at the first of
// them is rounded.
void EPath::RoundCorners(double radius, double angle, int32_t)
{
    // Degrees to radians: an angle of 30 gives about 0.52.
    const double threshold = angle * Pi * 2.0 / 360.0;
    const double r = radius < SmallestRadius ? SmallestRadius : radius;
    // A radius of 500 gives a reach of 600 and a setback of 250. The reach exceeds twice the
    // setback by 100, so a joining line as long as the reach can be cut at both ends.
    const double reach = r + 100.0;
    const double setback = r / 2.0;

    std::optional<IPoint> singleCorner;
    if (!m_selectedNodes.empty())
        singleCorner = plat::At(m_points, m_selectedNodes.front());

    // The contours: ranges of kinds, each from a move up to the next.
    struct Range {
        int32_t firstKind, endKind, firstPoint;
    };
    std::vector<Range> ranges;
    int32_t p = 0;
    for (int32_t s = 0; s < static_cast<int32_t>(m_kinds.size()); ++s) {
        // A new range opens at each move, and also at the very first kind if that is not a move.
        // The kinds move, line, line, move, line give one range of kinds 0 to 2 from point 0 and
        // one of kinds 3 and 4 from point 3.
        if (m_kinds[static_cast<std::size_t>(s)] == PathMoveTo || ranges.empty())
            ranges.push_back({s, s, p});
        ranges.back().endKind = s + 1;
        p += PointsOfKind(m_kinds[static_cast<std::size_t>(s)]);
    }

    std::vector<int32_t> kinds;
    PointList points;
    bool singleFound = false;
    for (const Range& range : ranges) {
        Chain chain = BuildChain(*this, range.firstKind, range.endKind, range.firstPoint);
        bool closed = m_closed != 0;
        // The path's closed mark can only speak for a single contour; with several, each is judged
        // by whether its ends meet, before any piece is changed.
        if (ranges.size() > 1)
            closed = !chain.empty() && Same(First(chain.front()), Last(chain.back()));
        std::optional<Iter> start;
        // Only the first contour with a piece starting at the node is rounded; the others are
        // written back with their corners untouched.
        if (singleCorner && !singleFound) {
            start = FindElemAtPoint(chain, *singleCorner);
            if (start) {
                singleFound = true;
                PrepareCorners(chain, reach, threshold, start);
                Purge(chain);
                start = FindElemAtPoint(chain, *singleCorner);
                if (!start)
                    return; // the corner's piece went: the path stays as it was
                FilletCorners(chain, setback, threshold, closed, start);
            }
        } else if (!singleCorner) {
            PrepareCorners(chain, reach, threshold, std::nullopt);
            Purge(chain);
            FilletCorners(chain, setback, threshold, closed, std::nullopt);
        }
        StoreChain(chain, kinds, points);
    }
    if (singleCorner && !singleFound)
        return;
    // A path of which nothing survives keeps its shape.
    if (points.empty())
        return;
    m_kinds = std::move(kinds);
    m_points = std::move(points);
    // The last point is moved onto the first rather than joined to it by another line. Conversely,
    // a path whose ends now meet is marked as closed, before Recalc runs on the new shape.
    if (m_closed != 0 && !(m_points.back() == m_points.front()))
        m_points.back() = m_points.front();
    if (m_points.back() == m_points.front())
        m_closed = 1;
    Recalc(1);
}
