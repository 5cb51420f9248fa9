// Offsets of a closed node list: the engine behind contours, double lines and colour overlap.

#include "geometry/pathengine/DoubleChemin.h"

#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/PointTransform.h"
#include "geometry/pathengine/ClearBend.h"
#include "geometry/pathengine/EdgeGrid.h"
#include "geometry/pathengine/Manhattan.h"
#include "platform/Checked.h"
#include "platform/Errors.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

using pathengine::Manhattan;

// How far, in working units, the mitre of a bend inside a smooth run may stand out from a round
// offset before the bend is rounded.
constexpr double SmoothBendExcess = 20.0;

// tan(0.01) and tan(0.1), to well within the millionth the turn tests leave to the arc tangent.
constexpr double TanHundredth = 0.010000333346667207;
constexpr double TanTenth = 0.10033467208545055;

DPoint At(const CSuperAray& node)
{
    return DPoint{node.x, node.y};
}
IPoint Truncated(DPoint p)
{
    return IPoint{TruncateToInt(p.x), TruncateToInt(p.y)};
}
IPoint Truncated(const CSuperAray& node)
{
    return IPoint{TruncateToInt(node.x), TruncateToInt(node.y)};
}

void PlaceNode(CSuperAray& node, DPoint p)
{
    node.x = p.x;
    node.y = p.y;
}

void InsertNode(DoubleChemin::NodeList& nodes, int index, const CSuperAray& node)
{
    nodes.insert(nodes.begin() + index, node);
    nodes[index].visited = 0;
}

void RemoveNode(DoubleChemin::NodeList& nodes, int index)
{
    plat::At(nodes, index);
    nodes.erase(nodes.begin() + index);
}

// The foot of the perpendicular from P on the line AB; false when A equals B.
bool PerpendicularFoot(DPoint a, DPoint b, DPoint p, DPoint& foot)
{
    double m1 = 0.0, k1 = 0.0, m2 = 0.0, k2 = 0.0;
    const int line = LineEquationD(a.x, a.y, b.x, b.y, m1, k1);
    if (line == 0)
        return false;
    const int perpendicular = PerpendicularLineEquationD(a.x, a.y, b.x, b.y, p.x, p.y, m2, k2);
    return IntersectLineEquationsD(m1, k1, line, m2, k2, perpendicular, foot.x, foot.y) == 1;
}

// How many points a round join is sampled at, its end included.
constexpr int JoinSampleCount = 15;

// How far the chords of a round join may lie inside its circle once filled in.
constexpr double JoinChordDepth = 1.0;

// How far along the other segment a crossing on the chord of a round join may lie from the
// crossing on its circle before the join is filled in.
constexpr double CrossingSlack = 4.0;

// How far the nodes of a round join may lie off its circle: its samples are rounded to whole
// units about its rounded centre.
constexpr double JoinRounding = 3.0;

// Whether VertexAngle of the three points lies within 0.01 of Pi (the path doubling back at
// B). A forward turn (ForwardTurnTangent) gives an angle between slopes, at most Pi / 2: not
// doubling back, known without measuring.
bool DoublesBack(IPoint a, IPoint b, IPoint c)
{
    double tangent = 0.0;
    if (pathengine::ForwardTurnTangent(a.x, a.y, b.x, b.y, c.x, c.y, tangent))
        return false;
    return std::fabs(VertexAngle(a.x, a.y, b.x, b.y, c.x, c.y) - Pi) < 0.01;
}

} // namespace

bool DoubleChemin::FillRoundJoins(const IndexPairList& crossings, NodeList& unfilled)
{
    // The circle of the round arc whose node k is, when node k - 1 lies on it too: the piece
    // from k - 1 to k is then one of the arc's chords.
    auto chordOfArc = [&](std::size_t k, double& cx, double& cy, double& radius) {
        if (k == 0 || k >= nodes.size())
            return false;
        const CSuperAray& b = nodes[k];
        if (b.id < ArcIdBase || b.id >= CurveIdBase)
            return false;
        cx = b.sourcePoints[1].x;
        cy = b.sourcePoints[1].y;
        radius = std::hypot(b.sourcePoints[0].x - cx, b.sourcePoints[0].y - cy);
        return radius > 2.0 * JoinChordDepth &&
               std::fabs(std::hypot(nodes[k - 1].x - cx, nodes[k - 1].y - cy) - radius) <= JoinRounding &&
               std::fabs(std::hypot(b.x - cx, b.y - cy) - radius) <= JoinRounding;
    };
    // The arcs one of whose chords another segment crosses at so small an angle that the
    // crossing may lie more than CrossingSlack along from the one on the circle are filled in
    // whole: the crossing on the circle may lie beside a neighbouring chord.
    std::vector<int32_t> crossedArcs;
    double cx = 0.0, cy = 0.0, radius = 0.0;
    for (const auto& pair : crossings)
        for (const int chord : {pair.first, pair.second}) {
            const std::size_t k = static_cast<std::size_t>(chord) + 1;
            if (chord < 0 || !chordOfArc(k, cx, cy, radius))
                continue;
            const std::size_t other =
                static_cast<std::size_t>(chord == pair.first ? pair.second : pair.first);
            const double ux = nodes[k].x - nodes[k - 1].x, uy = nodes[k].y - nodes[k - 1].y;
            const double vx = nodes[other + 1].x - nodes[other].x, vy = nodes[other + 1].y - nodes[other].y;
            const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
            // The chord's depth inside the circle, and the sine of the angle the segments meet at.
            const double depth = radius - std::sqrt(std::max(0.0, radius * radius - lu * lu / 4.0));
            const double sine = lu > 0.0 && lv > 0.0 ? std::fabs(ux * vy - uy * vx) / (lu * lv) : 0.0;
            if (depth > JoinChordDepth && depth > CrossingSlack * sine)
                crossedArcs.push_back(nodes[k].id);
        }
    if (crossedArcs.empty())
        return false;
    std::sort(crossedArcs.begin(), crossedArcs.end());
    crossedArcs.erase(std::unique(crossedArcs.begin(), crossedArcs.end()), crossedArcs.end());

    NodeList& filled = unfilled;
    filled.clear();
    filled.reserve(nodes.size() + 16 * crossedArcs.size());
    bool any = false;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const CSuperAray& b = nodes[k];
        if (std::binary_search(crossedArcs.begin(), crossedArcs.end(), b.id) &&
            chordOfArc(k, cx, cy, radius)) {
            const CSuperAray& a = nodes[k - 1];
            const double ax = a.x - cx, ay = a.y - cy, bx = b.x - cx, by = b.y - cy;
            const double ra = std::hypot(ax, ay), rb = std::hypot(bx, by);
            const double chordSweep = 2.0 * std::acos(1.0 - JoinChordDepth / radius);
            const double turn = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
            const int pieces = static_cast<int>(std::min(1000.0, std::ceil(std::fabs(turn) / chordSweep)));
            const double from = std::atan2(ay, ax);
            for (int j = 1; j < pieces; ++j) {
                const double t = static_cast<double>(j) / pieces;
                const double angle = from + turn * t, r = ra + (rb - ra) * t;
                CSuperAray node(b);
                node.x = cx + r * std::cos(angle);
                node.y = cy + r * std::sin(angle);
                node.curveMark = FilledJoinMark;
                filled.push_back(node);
                any = true;
            }
        }
        filled.push_back(b);
    }
    if (!any) {
        filled.clear();
        return false;
    }
    nodes.swap(filled);
    return true;
}

void DoubleChemin::DropFilledJoinNodes()
{
    const std::size_t count = nodes.size();
    auto filledIn = [&](std::size_t i) {
        return nodes[i].crossing == 0 && nodes[i].curveMark == FilledJoinMark;
    };
    std::size_t kept = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (filledIn(k)) {
            // Kept where it parts two crossing nodes.
            std::size_t next = k + 1;
            while (next < count && filledIn(next))
                ++next;
            if (kept == 0 || nodes[kept - 1].crossing == 0 || next == count || nodes[next].crossing == 0)
                continue;
        }
        if (kept != k)
            nodes[kept] = nodes[k];
        ++kept;
    }
    nodes.resize(kept);
}

void DoubleChemin::AppendSpacedJoinNodes(const IPoint* points, std::size_t count, int64_t spacing, int32_t id,
                                         const std::array<IPoint, 4>& source, DoubleChemin& out) const
{
    if (count == 0)
        return;
    // A join node carries the join's own segment as its source; it is built in its place.
    const int32_t previousId = nodes.empty() ? -1 : nodes.back().id;
    IPoint lastPoint = points[0];
    for (std::size_t k = 1; k < count; ++k) {
        if (Manhattan(points[k], lastPoint) > spacing) {
            CSuperAray& node = out.nodes.emplace_back();
            node.x = points[k].x;
            node.y = points[k].y;
            node.id = id;
            node.previousId = previousId;
            node.sourcePoints = source;
            lastPoint = points[k];
        }
    }
}

void DoubleChemin::ChamferSharpCorners(double chamferDistance, int side)
{
    if (nodes.empty())
        throw plat::InvalidArgException("chamfer of an empty node list");
    distance = chamferDistance;
    const int32_t savedNextId = nextNodeId;

    // The corner test and the cut, shared by the inner corners and the closing corner.
    struct Corner {
        IPoint prev, cur, next;
        double difference = 0.0;
        bool straight = false;
        bool hasCutBefore = false, hasCutAfter = false;
        IPoint cutBefore, cutAfter;
    };
    auto examine = [](IPoint prev, IPoint cur, IPoint next) {
        Corner corner;
        corner.prev = prev;
        corner.cur = cur;
        corner.next = next;
        IsSharpCorner(prev, cur, next, corner.difference);
        corner.straight = corner.difference >= 0.9 * Pi && corner.difference <= 1.1 * Pi;
        if (corner.straight)
            return corner;
        // Cut points 30 units into each arm that is long enough to hold one.
        if (Manhattan(prev, cur) > 50) {
            corner.cutBefore = cur;
            corner.hasCutBefore =
                ExtendSegment(prev.x, prev.y, corner.cutBefore.x, corner.cutBefore.y, -30.0);
        }
        if (Manhattan(next, cur) > 50) {
            corner.cutAfter = cur;
            corner.hasCutAfter = ExtendSegment(next.x, next.y, corner.cutAfter.x, corner.cutAfter.y, -30.0);
        }
        return corner;
    };
    auto isCut = [side](const Corner& corner) {
        const int turn = IsCounterClockwiseTurn(corner.prev.x, corner.prev.y, corner.cur.x, corner.cur.y,
                                                corner.next.x, corner.next.y)
                             ? 1
                             : 0;
        // Spikes whose arms are less than about 36 degrees apart are cut on either side.
        return turn == side || corner.difference > TwoPi - 0.628 || corner.difference < 0.629;
    };

    int cur = 1;
    while (cur < static_cast<int>(nodes.size()) - 1) {
        const int prev = cur - 1;
        const int next = cur + 1;
        const Corner corner = examine(Truncated(nodes[prev]), Truncated(nodes[cur]), Truncated(nodes[next]));
        if (corner.straight) {
            ++cur;
            continue;
        }
        int inserted = 0;
        if (corner.hasCutAfter) {
            CSuperAray cut(nodes[next]);
            PlaceNode(cut,
                      DPoint{static_cast<double>(corner.cutAfter.x), static_cast<double>(corner.cutAfter.y)});
            cut.id = nextNodeId++;
            InsertNode(nodes, next, cut);
            ++inserted;
        }
        int cornerIndex = cur;
        if (corner.hasCutBefore) {
            CSuperAray cut(nodes[cur]);
            PlaceNode(cut, DPoint{static_cast<double>(corner.cutBefore.x),
                                  static_cast<double>(corner.cutBefore.y)});
            cut.id = nextNodeId++;
            InsertNode(nodes, cur, cut);
            ++inserted;
            cornerIndex = cur + 1;
        }
        if (isCut(corner)) {
            nodes[cornerIndex - 1].id = nextNodeId++;
            nodes[cornerIndex + 1].id = nextNodeId++;
            if (Manhattan(nodes[cornerIndex - 1], nodes[cornerIndex + 1]) > 10.0)
                RemoveNode(nodes, cornerIndex);
            else
                RemoveNode(nodes, cornerIndex - 1);
        }
        cur += 1 + inserted;
    }

    // The closing corner, at node 0 between the last distinct node and node 1.
    const int count = static_cast<int>(nodes.size());
    if (count - 1 > 2) {
        const Corner corner = examine(Truncated(nodes[count - 2]), Truncated(nodes[0]), Truncated(nodes[1]));
        if (!corner.straight) {
            if (corner.hasCutAfter) {
                CSuperAray cut(nodes[1]);
                PlaceNode(cut, DPoint{static_cast<double>(corner.cutAfter.x),
                                      static_cast<double>(corner.cutAfter.y)});
                cut.id = nextNodeId++;
                InsertNode(nodes, 1, cut);
            }
            if (corner.hasCutBefore) {
                const int closing = static_cast<int>(nodes.size()) - 1;
                CSuperAray cut(nodes[closing]);
                PlaceNode(cut, DPoint{static_cast<double>(corner.cutBefore.x),
                                      static_cast<double>(corner.cutBefore.y)});
                cut.id = nextNodeId++;
                InsertNode(nodes, closing, cut);
            }
            if (isCut(corner)) {
                const int last = static_cast<int>(nodes.size()) - 1;
                nodes[1].id = nextNodeId++;
                nodes[last - 1].id = nextNodeId++;
                if (Manhattan(nodes[1], nodes[last - 1]) > 10.0) {
                    RemoveNode(nodes, 0);
                    nodes.back() = nodes.front();
                }
            }
        }
    }
    nextNodeId = savedNextId;
}

DPoint DoubleChemin::OuterStartPoint(double offsetDistance)
{
    const CSuperAray& last = plat::At(nodes, static_cast<int>(nodes.size()) - 2);
    const CSuperAray& n0 = nodes[0];
    const CSuperAray& n1 = plat::At(nodes, 1);
    int flag = 0;
    const double inward = GetOutwardAngle(flag) + Pi;

    DPoint fallback{n0.x, n0.y};
    SetSegmentLengthD(last.x, last.y, fallback.x, fallback.y, offsetDistance);
    DPoint c;
    RotatePointD(last.x, last.y, fallback.x, fallback.y, inward, c.x, c.y);
    DPoint reflected{2.0 * n0.x - c.x, 2.0 * n0.y - c.y};
    DPoint built;
    DPoint builtReflected;
    if (ConstructArcControlPointD(last.x, last.y, n0.x, n0.y, n1.x, n1.y, built.x, built.y, builtReflected.x,
                                  builtReflected.y, inward, offsetDistance)) {
        c = built;
        reflected = builtReflected;
    }
    // Node 0 is the topmost node: the outside lies above it.
    const DPoint point = c.y < n0.y ? reflected : c;
    // The construction works on the corner's edges at their length: beside an edge of a unit or
    // two (the end of a thin bar) it can miss the mitre point by far. The mitre point lies at the
    // distance from both edges' lines, on their outer side; it is then taken from their normals.
    const int left = clockwise == 0 ? 0 : 1;
    auto normal = [&](const CSuperAray& from, const CSuperAray& to, DPoint& n) {
        const double dx = to.x - from.x, dy = to.y - from.y;
        const double length = std::hypot(dx, dy);
        if (!(length > 0.0))
            return false;
        n = left == 1 ? DPoint{-dy / length, dx / length} : DPoint{dy / length, -dx / length};
        return true;
    };
    DPoint u, w;
    if (!normal(last, n0, u) || !normal(n0, n1, w))
        return point;
    auto off = [&](const DPoint& n) {
        return std::fabs((point.x - n0.x) * n.x + (point.y - n0.y) * n.y - offsetDistance);
    };
    const double sum = 1.0 + u.x * w.x + u.y * w.y;
    if ((off(u) <= 1.0 && off(w) <= 1.0) || !(sum > 0.01))
        return point;
    return DPoint{n0.x + offsetDistance * (u.x + w.x) / sum, n0.y + offsetDistance * (u.y + w.y) / sum};
}

void DoubleChemin::BuildOffset(int side, DoubleChemin& out, int offsetDistance, int mode, double miterExtra,
                               int joinStyle)
{
    if (offsetDistance < 0.001)
        return;
    distance = offsetDistance;
    if (nodes.empty())
        return;
    const int joinFlag = mode == 2 ? 1 : 0;

    // For a clockwise list the outside lies on the left of the direction of travel.
    const int left = ((side != 0 && clockwise == 1) || (side == 0 && clockwise == 0)) ? 0 : 1;

    DPoint start;
    // An inner offset started at a hollow corner's mitre point closes its start corner as an
    // outer offset does.
    bool startAtCorner = side == 0;
    if (side == 0) {
        start = OuterStartPoint(offsetDistance);
    } else {
        int flag = 0;
        double angle = GetOutwardAngle(flag) + Pi;
        if (!FindInwardStart(offsetDistance, angle, start.x, start.y)) {
            angle += Pi;
            const bool roomy = 2.0 * offsetDistance < std::abs(bounds.bottom - bounds.top) ||
                               2.0 * offsetDistance < std::abs(bounds.right - bounds.left);
            if (!roomy || !FindInwardStart(offsetDistance, angle, start.x, start.y)) {
                if (!FindJoinStart(offsetDistance, left, offsetDistance + TruncateToInt(miterExtra), joinFlag == 1,
                                   start))
                    return;
                startAtCorner = true;
            }
        }
    }
    CSuperAray first(nodes[0]);
    PlaceNode(first, start);
    // Two nodes per source node, and room for some joins.
    out.nodes.reserve(out.nodes.size() + 3 * nodes.size());
    out.nodes.push_back(first);

    DPoint pS, pE;
    const int count = static_cast<int>(nodes.size());
    for (int i = 1; i < count; ++i) {
        const CSuperAray& p = nodes[i - 1];
        const CSuperAray& q = nodes[i];
        const double dx = q.x - p.x;
        const double dy = q.y - p.y;
        DPoint v = left == 1 ? DPoint{-dy, dx} : DPoint{dy, -dx};
        const double length = std::hypot(v.x, v.y);
        // ExtendSegmentD from the origin by offsetDistance - floor(length), on the length known.
        const double extension = offsetDistance - std::floor(length);
        if (length != 0.0 && !(length + extension < 0.0)) {
            const double ratio = (length + extension) / length;
            v = DPoint{static_cast<double>(RoundToInt(v.x * ratio)),
                       static_cast<double>(RoundToInt(v.y * ratio))};
        }
        DPoint cS{p.x + v.x, p.y + v.y};
        const DPoint cE{q.x + v.x, q.y + v.y};

        int brk = 0;
        int extra = TruncateToInt(miterExtra);
        int turn = 0;
        bool inner = false;
        int allowance = 100;
        int skipJoin = 0;
        if (i > 1) {
            pE = At(out.nodes.back());
            const CSuperAray& a = nodes[i - 2];
            brk = (joinFlag && q.id != p.id) ? 1 : 0;
            turn = TurnSignD(a.x, a.y, p.x, p.y, q.x, q.y);
            inner = left == 1 ? turn > 0 : turn < 1;
            // Only whether the turn is within 0.01 or 0.1 of straight (or of doubling back) is
            // asked: a turn whose lines meet at a sine above 0.2 is neither. A forward turn is
            // asked of the tangent of its angle.
            double k = 1.0, tangent = 0.0;
            bool forward = false;
            if (!pathengine::ClearlyBent(a.x, a.y, p.x, p.y, q.x, q.y, 0.2)) {
                forward = pathengine::ForwardTurnTangent(a.x, a.y, p.x, p.y, q.x, q.y, tangent);
                if (!forward)
                    k = VertexAngleD(a.x, a.y, p.x, p.y, q.x, q.y);
            }
            const bool straight =
                forward ? pathengine::TurnWithin(tangent, 0.01, TanHundredth) : std::fabs(k) <= 0.01;
            bool plain = false;
            if (straight) {
                inner = false;
                allowance = 0;
                plain = true;
            } else if (inner) {
                double x = 0.0, y = 0.0;
                if (SegmentIntersectionD(pS.x, pS.y, pE.x, pE.y, cS.x, cS.y, cE.x, cE.y, x, y) == 0) {
                    inner = false;
                    const bool bent =
                        forward ? pathengine::TurnBeyond(tangent, 0.1, TanTenth) : std::fabs(k) > 0.1;
                    allowance = bent ? 100 : 0;
                    plain = true;
                }
            }
            skipJoin = plain ? 1 : (inner ? 1 : 0);
            // Round corners: a bend inside a smooth run whose mitre would stand out from the
            // round offset by more than a trace is rounded as a corner between runs is; gentle
            // bends keep their mitre, which is the round offset within that trace.
            // Cut corners likewise: a bend inside a smooth run whose mitre would stand out beyond
            // the cut at the distance and the limit by more than that trace is cut as a corner
            // between runs is (its limit is then the corner's, not one distance larger).
            if (brk == 0 && !inner && q.id == p.id) {
                const double ux = p.x - a.x, uy = p.y - a.y, wx = q.x - p.x, wy = q.y - p.y;
                const double bend = std::atan2(std::fabs(ux * wy - uy * wx), ux * wx + uy * wy);
                if (bend < Pi - 0.01) {
                    const double mitre = offsetDistance / std::cos(bend / 2.0);
                    if (joinFlag && mitre - offsetDistance > SmoothBendExcess)
                        brk = 1;
                    else if (!joinFlag && mitre > offsetDistance + extra + SmoothBendExcess)
                        extra -= offsetDistance;
                }
            }
        }

        const int leftOut = JoinOffsetSegment(brk, turn, allowance, skipJoin, i, extra, offsetDistance, p, pS,
                                              pE, cS, cE, out, joinStyle);
        if (inner)
            TrimInnerCorner(i, leftOut, pS, pE, cS, cE, out);
        pS = cS;
        pE = cE;

        // The outline doubling back on itself at its last-but-one node drops that node.
        const int outCount = static_cast<int>(out.nodes.size());
        if (outCount > 3) {
            const IPoint a = Truncated(out.nodes[outCount - 3]);
            const IPoint b = Truncated(out.nodes[outCount - 2]);
            const IPoint c = Truncated(out.nodes[outCount - 1]);
            if (!pathengine::ClearlyBent(a.x, a.y, b.x, b.y, c.x, c.y, 0.05) && DoublesBack(a, b, c))
                RemoveNode(out.nodes, outCount - 2);
        }
    }

    int last = static_cast<int>(out.nodes.size()) - 1;
    if (last >= 2 && Manhattan(out.nodes[last - 1], out.nodes[0]) < 30.0) {
        RemoveNode(out.nodes, last - 1);
        --last;
    }
    PlaceNode(out.nodes.back(), start);

    last = static_cast<int>(out.nodes.size()) - 1;
    // The start corner follows the rule of every other corner: its mitre point (the start) is
    // kept up to the distance and the limit from node 0 (inside a smooth run, as at the run's
    // other bends, up to a trace beyond the cut or the round), and cut or rounded beyond.
    const bool startInRun = nodes.size() > 1 && nodes[1].id == nodes[0].id;
    const double startLimit = startInRun ? offsetDistance + (joinFlag ? 0 : TruncateToInt(miterExtra)) + SmoothBendExcess
                                         : offsetDistance + TruncateToInt(miterExtra);
    if (startAtCorner && last > 1 && PointDistanceD(out.nodes[0].x, out.nodes[0].y, nodes[0].x, nodes[0].y) > startLimit)
        CloseOffsetGap(out, offsetDistance, joinFlag, joinStyle, miterExtra);
    if (last > 1 && static_cast<int>(out.nodes.size()) > 2 &&
        PointDistanceD(out.nodes[0].x, out.nodes[0].y, out.nodes[1].x, out.nodes[1].y) < 30.0)
        RemoveNode(out.nodes, 1);
}

int DoubleChemin::FindJoinStart(double offsetDistance, int left, double mitreLimit, bool round, DPoint& start)
{
    const int count = static_cast<int>(nodes.size());
    if (count < 4)
        return 0;
    const double d = offsetDistance;
    // A hollow corner whose join is cut or rounded: its bisector, the angle from the bisector
    // to either edge's offset, and its mitre point's distance from the corner.
    struct Join {
        int node;
        double bx, by, half, mitre;
    };
    std::vector<Join> joins;
    // The grid only passes over the trials that are plainly too near the outline; a trial it
    // keeps is measured as the start finder measures its trials.
    std::optional<pathengine::EdgeGrid> grid;
    auto clear = [&](double tx, double ty) {
        if (!grid)
            grid.emplace(nodes);
        if (grid->OutlineClearance(static_cast<int32_t>(std::lround(tx)), static_cast<int32_t>(std::lround(ty)),
                                   d) < d - 3.0)
            return false;
        return grid->OutlineClearanceD(tx, ty, d) - d > -2.0 && grid->ContainsPointD(tx, ty) != 0;
    };
    auto take = [&](const Join& join) {
        const CSuperAray& v = nodes[join.node];
        start = DPoint{v.x + join.mitre * join.bx, v.y + join.mitre * join.by};
        RotateStart(join.node);
        return 1;
    };
    // First the middle of every join, the point of the join nearest to the corner's far side.
    for (int c = 0; c + 1 < count; ++c) {
        const CSuperAray& a = nodes[c == 0 ? count - 2 : c - 1];
        const CSuperAray& v = nodes[c];
        const CSuperAray& q = nodes[c + 1];
        const double ux = v.x - a.x, uy = v.y - a.y, wx = q.x - v.x, wy = q.y - v.y;
        const double lu = std::hypot(ux, uy), lw = std::hypot(wx, wy);
        if (lu == 0.0 || lw == 0.0)
            continue;
        // The offsets of the two edges leave a gap, to be joined, at a hollow corner only.
        const double cross = ux * wy - uy * wx;
        if (left == 1 ? cross >= 0.0 : cross <= 0.0)
            continue;
        const double sign = left == 1 ? 1.0 : -1.0;
        const double n1x = -sign * uy / lu, n1y = sign * ux / lu;
        const double n2x = -sign * wy / lw, n2y = sign * wx / lw;
        const double sum = std::hypot(n1x + n2x, n1y + n2y);
        // An edge doubling back: its mitre point lies too far to build on.
        if (sum < 0.2)
            continue;
        const double mitre = 2.0 * d / sum;
        // A mitre that is kept lies on the edges' offsets, where the start finder has tried.
        if (mitre <= mitreLimit + (q.id == v.id ? SmoothBendExcess : 0.0))
            continue;
        const Join join{c, (n1x + n2x) / sum, (n1y + n2y) / sum, std::acos(std::min(1.0, sum / 2.0)), mitre};
        if (clear(v.x + d * join.bx, v.y + d * join.by))
            return take(join);
        joins.push_back(join);
    }
    // Then points along each join, about 25 units apart: on the arc at the distance from the
    // corner, or on the cut at the distance from it.
    for (const Join& join : joins) {
        const CSuperAray& v = nodes[join.node];
        const double reach = round ? d * join.half : d * std::tan(join.half / 2.0);
        const int steps = std::min(200, static_cast<int>(reach / 25.0));
        for (int k = 1; k <= steps; ++k)
            for (const double side : {1.0, -1.0}) {
                double tx = 0.0, ty = 0.0;
                if (round) {
                    const double turn = side * join.half * k / (steps + 1);
                    const double c = std::cos(turn), s = std::sin(turn);
                    tx = v.x + d * (join.bx * c - join.by * s);
                    ty = v.y + d * (join.bx * s + join.by * c);
                } else {
                    const double along = side * reach * k / (steps + 1);
                    tx = v.x + d * join.bx - along * join.by;
                    ty = v.y + d * join.by + along * join.bx;
                }
                if (clear(tx, ty))
                    return take(join);
            }
    }
    return 0;
}

int DoubleChemin::JoinOffsetSegment(int brk, int turn, int allowance, int skipJoin, int i, int extra,
                                    int offsetDistance, const CSuperAray& p, DPoint pS, DPoint& pE,
                                    DPoint& cS, DPoint cE, DoubleChemin& out, int joinStyle)
{
    const CSuperAray& q = nodes[i];
    if (i > 1 && skipJoin == 0 && Manhattan(cS, pE) > 100.0) {
        DPoint x;
        if (IntersectLinesD(pS.x, pS.y, pE.x, pE.y, cS.x, cS.y, cE.x, cE.y, x.x, x.y) == 1) {
            // Inside a smooth run the miter may reach one distance further.
            const double limit = offsetDistance + extra + (q.id == p.id && brk == 0 ? offsetDistance : 0);
            if (pathengine::WithinDistance(x.x, x.y, p.x, p.y, limit)) {
                cS = x;
            } else {
                DPoint y;
                if (IntersectLinesD(pE.x, pE.y, cS.x, cS.y, p.x, p.y, x.x, x.y, y.x, y.y) == 1) {
                    if (brk == 0) {
                        // The miter cut flat, perpendicular to P-X at the distance from P.
                        const double va = PointDistanceD(y.x, y.y, x.x, x.y);
                        const double vb = PointDistanceD(pE.x, pE.y, x.x, x.y);
                        const double vc = PointDistanceD(y.x, y.y, p.x, p.y);
                        const double s = va == 0.0 ? 0.0 : (offsetDistance - vc) * vb / va;
                        ExtendSegmentD(pS.x, pS.y, pE.x, pE.y, s);
                        PlaceNode(out.nodes.back(), pE);
                        ExtendSegmentD(cE.x, cE.y, cS.x, cS.y, s);
                    } else if (joinStyle == 0) {
                        const IPoint centre = Truncated(DPoint{p.x, p.y});
                        const IPoint from = Truncated(pE);
                        const IPoint to = Truncated(cS);
                        const int32_t direction = turn < 0 ? 1 : 0;
                        // The join's points but its end, where the next segment starts.
                        IPoint arc[JoinSampleCount - 1];
                        const int count =
                            ArcCenterToPointsWithoutEnd(centre, from, to, direction, JoinSampleCount, arc);
                        const bool centreBetween = IsWithinSegmentBox(centre, from, to, 15) != 0;
                        // One message for the join, however many of its inner points stray.
                        if (centreBetween && count > 1) {
                            const double radius = PointDistance(centre.x, centre.y, from.x, from.y);
                            if (std::any_of(arc + 1, arc + count, [&](IPoint point) {
                                    return PointDistance(point.x, point.y, centre.x, centre.y) >
                                           radius + 50.0;
                                }))
                                plat::ui::ShowMessage("Erreur");
                        }
                        // The join's nodes carry its centre and direction, so that the stored
                        // contour draws the arc the way it was built: the short way round.
                        AppendSpacedJoinNodes(arc, static_cast<std::size_t>(count), 30, nextArcId,
                                              {from, centre, IPoint{direction, 0}, to}, out);
                        ++nextArcId;
                    } else {
                        const IPoint control[4] = {
                            Truncated(pE), Truncated(DPoint{(pE.x + x.x) / 2.0, (pE.y + x.y) / 2.0}),
                            Truncated(DPoint{(x.x + cS.x) / 2.0, (x.y + cS.y) / 2.0}), Truncated(cS)};
                        IPoint samples[20];
                        EvaluateBezierPoints(control, 4, samples, 20);
                        AppendSpacedJoinNodes(samples, 20, 30, nextCurveId,
                                              {control[0], control[1], control[2], control[3]}, out);
                        ++nextCurveId;
                    }
                }
            }
        } else if (VertexAngleD(pS.x, pS.y, pE.x, pE.y, cE.x, cE.y) > 0.5) {
            // Parallel offset lines: both ends are pushed out by the distance.
            ExtendSegmentD(pS.x, pS.y, pE.x, pE.y, offsetDistance);
            PlaceNode(out.nodes.back(), pE);
            ExtendSegmentD(cE.x, cE.y, cS.x, cS.y, offsetDistance);
        }
    }

    // The segment's nodes are copies of its source nodes, built in their places; a new run
    // draws fresh ids, the start's first even when the start is left out.
    const bool newRun = q.id != p.id;
    int leftOut = 0;
    const int32_t startId = newRun ? nextNodeId++ : p.id;
    if (i > 1) {
        if (Manhattan(cS, pE) <= 30.0 || allowance <= 0) {
            leftOut = 1;
        } else {
            CSuperAray& startNode = out.nodes.emplace_back(p);
            PlaceNode(startNode, cS);
            startNode.id = startId;
        }
    }
    CSuperAray& endNode = out.nodes.emplace_back(q);
    PlaceNode(endNode, cE);
    if (newRun)
        endNode.id = nextNodeId++;
    return leftOut;
}

void DoubleChemin::TrimInnerCorner(int i, int leftOut, DPoint pS, DPoint pE, DPoint cS, DPoint cE,
                                   DoubleChemin& out)
{
    if (Manhattan(cS, pE) <= 6.0)
        return;
    DPoint x;
    if (SegmentIntersectionD(pS.x, pS.y, pE.x, pE.y, cS.x, cS.y, cE.x, cE.y, x.x, x.y) != 1)
        return;
    const bool sameRun = nodes[i].id == nodes[i - 1].id;
    const int n = static_cast<int>(out.nodes.size());
    if (leftOut == 0 && n - 1 > 1) {
        // The previous end and this start meet at the crossing: one node is enough.
        PlaceNode(out.nodes[n - 2], x);
        PlaceNode(out.nodes[n - 3], x);
        if (!sameRun)
            out.nodes[n - 3].id = nextNodeId++;
        RemoveNode(out.nodes, n - 2);
    } else {
        CSuperAray& previousEnd = plat::At(out.nodes, n - 2);
        PlaceNode(previousEnd, x);
        if (!sameRun)
            previousEnd.id = nextNodeId++;
    }
}

void DoubleChemin::CloseOffsetGap(DoubleChemin& out, int offsetDistance, int joinFlag, int joinStyle,
                                  double miterExtra)
{
    const DPoint n0 = At(nodes[0]);
    const int last = static_cast<int>(out.nodes.size()) - 1;
    const DPoint l1 = At(out.nodes[last]);
    const DPoint l2 = At(out.nodes[last - 1]);
    const DPoint start = l1;

    if (joinFlag == 0) {
        // The start corner cut flat at the distance from node 0.
        DPoint m{(n0.x + start.x) / 2.0, (n0.y + start.y) / 2.0};
        ExtendSegmentD(n0.x, n0.y, m.x, m.y, offsetDistance - PointDistanceD(m.x, m.y, n0.x, n0.y));
        double cutM = 0.0, cutK = 0.0;
        const int cutKind = PerpendicularLineEquationD(start.x, start.y, m.x, m.y, m.x, m.y, cutM, cutK);
        double m1 = 0.0, k1 = 0.0;
        const int kind1 = LineEquationD(l1.x, l1.y, l2.x, l2.y, m1, k1);
        DPoint crossing;
        bool ok = false;
        // A cut shortens the corner: on the offset of the last edge it lies about as far from
        // node 0 as the start does, or nearer. Far beyond (the last piece is a short stretch
        // nearly parallel to the cut, their crossing far off) the start corner is left as it
        // is: it stands out by a few units only. The margin is the gap below which a corner
        // gets no join.
        const double startReach = PointDistanceD(n0.x, n0.y, start.x, start.y) + 100.0;
        if (IntersectLineEquationsD(m1, k1, kind1, cutM, cutK, cutKind, crossing.x, crossing.y) == 1) {
            if (PointDistanceD(n0.x, n0.y, crossing.x, crossing.y) > startReach)
                return;
            PlaceNode(out.nodes[last], crossing);
            ok = PointDistanceD(n0.x, n0.y, out.nodes[0].x, out.nodes[0].y) <= offsetDistance + miterExtra;
        }
        if (!ok) {
            double m2 = 0.0, k2 = 0.0;
            const int kind2 =
                LineEquationD(out.nodes[0].x, out.nodes[0].y, out.nodes[1].x, out.nodes[1].y, m2, k2);
            if (IntersectLineEquationsD(m2, k2, kind2, cutM, cutK, cutKind, crossing.x, crossing.y) == 1 &&
                PointDistanceD(n0.x, n0.y, crossing.x, crossing.y) <= startReach)
                PlaceNode(out.nodes[0], crossing);
        }
    } else {
        const DPoint s0 = At(out.nodes[0]);
        DPoint t1, t2;
        if (!PerpendicularFoot(At(out.nodes[0]), At(out.nodes[1]), n0, t1) ||
            !PerpendicularFoot(l1, l2, n0, t2))
            return;
        PlaceNode(out.nodes[last], t2);
        const IPoint from = Truncated(t2);
        const IPoint to = Truncated(t1);
        if (joinStyle == 0) {
            const CSuperAray& beforeStart = nodes[nodes.size() - 2];
            const int direction =
                TurnSignD(beforeStart.x, beforeStart.y, n0.x, n0.y, nodes[1].x, nodes[1].y) < 0 ? 1 : 0;
            PointList arc;
            ArcCenterToPoints(Truncated(n0), from, to, direction, arc, 15);
            if (!arc.empty())
                AppendSpacedJoinNodes(arc.data(), arc.size(), 60, nextArcId,
                                      {from, Truncated(n0), IPoint{direction, 0}, to}, out);
            ++nextArcId;
        } else {
            const IPoint control[4] = {from, Truncated(DPoint{(t2.x + s0.x) / 2.0, (t2.y + s0.y) / 2.0}),
                                       Truncated(DPoint{(s0.x + t1.x) / 2.0, (s0.y + t1.y) / 2.0}), to};
            IPoint samples[15];
            EvaluateBezierPoints(control, 4, samples, 15);
            AppendSpacedJoinNodes(samples, 15, 60, nextCurveId,
                                  {control[0], control[1], control[2], control[3]}, out);
            ++nextCurveId;
        }
        PlaceNode(out.nodes[0], DPoint{static_cast<double>(to.x), static_cast<double>(to.y)});
    }
    out.nodes.push_back(out.nodes[0]);
}

void DoubleChemin::StaggerNodes()
{
    const int count = static_cast<int>(nodes.size());
    if (count < 2)
        return;
    const bool closed = nodes.back().x == nodes.front().x && nodes.back().y == nodes.front().y;
    for (int k = 0; k < count; ++k)
        nodes[k].y -= 0.0002 + 0.0001 * k;
    if (count > 2 && closed) {
        nodes[0].x = nodes.back().x;
        nodes[0].y = nodes.back().y;
    }
}

void DoubleChemin::SetOrientationFromStart()
{
    clockwise = 1;
    const int count = static_cast<int>(nodes.size());
    if (count >= 2) {
        const CSuperAray& before = nodes[count - 2];
        clockwise = TurnSignD(before.x, before.y, nodes[0].x, nodes[0].y, nodes[1].x, nodes[1].y) < 0 ? 1 : 0;
    }
}
