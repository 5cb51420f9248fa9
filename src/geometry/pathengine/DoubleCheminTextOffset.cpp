// The line that text follows along a closed path: one miter-joined offset node per corner of
// the outline, outside or inside, keeping the ids that tell curves and straight runs apart.

#include "geometry/pathengine/DoubleChemin.h"

#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/PointTransform.h"
#include "platform/Checked.h"

#include <cmath>

namespace {

IPoint Truncated(const CSuperAray& node)
{
    return IPoint{TruncateToInt(node.x), TruncateToInt(node.y)};
}

// The side of the offset: an angle (pi/2 or 3pi/2) with the matching left flag.
struct Side {
    double angle = 0.0;
    int left = 0;

    void Turn()
    {
        angle += Pi;
        if (angle >= TwoPi)
            angle -= TwoPi;
        left = left ? 0 : 1;
    }
};

// The offset point of the corner B between A and C: where the line parallel to AB at distance d
// on the current side meets the corner's bisector. P keeps its value when nothing is built.
void CornerOffsetPoint(IPoint a, IPoint b, IPoint c, double d, const Side& side, IPoint& p)
{
    if (a != b) {
        IPoint u = b;
        SetSegmentLength(a.x, a.y, u.x, u.y, d);
        const int32_t ux = u.x - a.x;
        const int32_t uy = u.y - a.y;
        const IPoint l1 = side.left ? IPoint{a.x - uy, a.y + ux} : IPoint{a.x + uy, a.y - ux};
        IPoint v = a;
        SetSegmentLength(b.x, b.y, v.x, v.y, d);
        const int32_t vx = v.x - b.x;
        const int32_t vy = v.y - b.y;
        const IPoint l2 = side.left ? IPoint{b.x + vy, b.y - vx} : IPoint{b.x - vy, b.y + vx};
        double m1 = 0.0, k1 = 0.0, m2 = 0.0, k2 = 0.0;
        const int kind1 = LineEquationD(l1.x, l1.y, l2.x, l2.y, m1, k1);
        const int kind2 = BisectorLineEquation(a.x, a.y, b.x, b.y, c.x, c.y, m2, k2);
        IntersectLineEquations(m1, k1, kind1, m2, k2, kind2, p.x, p.y);
    } else if (b != c) {
        IPoint u = c;
        SetSegmentLength(b.x, b.y, u.x, u.y, d);
        RotatePoint(b.x, b.y, u.x, u.y, side.angle, p.x, p.y);
    }
}

// The miter point of the start corner (node n - 2, node 0, node 1) and its mirror through
// node 0. When no crossing is found the point stays and its mirror is taken from it.
void StartCornerPoints(const DoubleChemin::NodeList& nodes, double d, const Side& side, IPoint& p, IPoint& q)
{
    const int n = static_cast<int>(nodes.size());
    const IPoint a = Truncated(plat::At(nodes, n - 2));
    const IPoint b = Truncated(nodes[0]);
    const IPoint c = Truncated(plat::At(nodes, 1));
    IPoint x = p;
    IPoint y;
    if (ConstructArcControlPoint(a.x, a.y, b.x, b.y, c.x, c.y, x.x, x.y, y.x, y.y, side.angle, d)) {
        p = x;
        q = y;
    } else {
        q = IPoint{2 * b.x - p.x, 2 * b.y - p.y};
    }
}

// The turning angle at a joint that decides whether the offset node starts a new id: taken
// from the curves' inner control points where curves meet.
double JointTurn(const CSuperAray& before, const CSuperAray& corner, const CSuperAray& after)
{
    const int32_t a = before.id;
    const int32_t b = corner.id;
    const int32_t c = after.id;
    const IPoint pa = Truncated(before);
    const IPoint pb = Truncated(corner);
    const IPoint pc = Truncated(after);
    const IPoint beforeControl = before.sourcePoints[2];
    const IPoint afterControl = after.sourcePoints[1];
    auto turn = [](IPoint x, IPoint y, IPoint z) {
        return std::fabs(VertexAngle(x.x, x.y, y.x, y.y, z.x, z.y));
    };
    constexpr int32_t arc = DoubleChemin::ArcIdBase;
    constexpr int32_t curve = DoubleChemin::CurveIdBase;
    if (a < arc && b < arc && c < arc)
        return 0.0;
    if (a >= curve && b >= curve && c >= curve)
        return turn(beforeControl, pb, afterControl);
    if (a <= arc && b >= curve && c >= curve)
        return turn(pa, pb, afterControl);
    if (a >= curve && b >= curve && c <= arc)
        return turn(beforeControl, pb, pc);
    if (a <= arc && b <= arc && c >= curve)
        return turn(pa, pb, afterControl);
    return turn(pa, pb, pc);
}

} // namespace

int DoubleChemin::BuildTextOffset(DoubleChemin& source, double d, int outward)
{
    clockwise = source.clockwise;
    distance = d;
    CopySegmentRecords(source);
    nextNodeId = source.nextNodeId + 1;
    if (source.nodes.size() < 3)
        return 0;

    Side side;
    source.GetOutwardAngle(side.left);
    side.angle = side.left ? HalfPi : Pi + HalfPi;
    if (outward == 0)
        side.Turn();

    // First guess: the point at d from the last distinct node toward node 0, turned to the side.
    IPoint p;
    IPoint q;
    {
        const int n = static_cast<int>(source.nodes.size());
        const IPoint before = Truncated(source.nodes[n - 2]);
        IPoint toward = Truncated(source.nodes[0]);
        SetSegmentLength(before.x, before.y, toward.x, toward.y, d);
        RotatePoint(before.x, before.y, toward.x, toward.y, side.angle, p.x, p.y);
        q = p;
    }
    StartCornerPoints(source.nodes, d, side, p, q);
    if (outward != 0 && p.y < TruncateToInt(source.nodes[0].y)) {
        // Node 0 is a topmost node: the outside lies above it.
        side.Turn();
        StartCornerPoints(source.nodes, d, side, p, q);
    }

    if (outward == 0) {
        double unusedX = 0.0, unusedY = 0.0;
        // The start must leave room for the whole distance: a start clear at half of it, near
        // a corner, fails the clearance test below and would turn the offset outside.
        if (!source.FindInwardStart(d, side.angle, unusedX, unusedY))
            return 0;
        StartCornerPoints(source.nodes, d, side, p, q);
        if (!source.ContainsPoint(p.x, p.y) || source.OutlineClearance(p.x, p.y, d) - d <= -500.0) {
            side.Turn();
            p = q;
        }
    }

    CSuperAray first;
    first.x = p.x;
    first.y = p.y;
    first.id = nextNodeId++;
    nodes.push_back(first);

    const NodeList& src = source.nodes;
    const int n = static_cast<int>(src.size());
    const IPoint closing = Truncated(src[n - 1]);
    bool hasPending = false;
    IPoint pending;
    IPoint lastP = p;
    CSuperAray record;
    for (int i = 1; i <= n - 2; ++i) {
        const CSuperAray& before = src[i - 1];
        const CSuperAray& corner = src[i];
        const CSuperAray& after = src[i + 1];
        const IPoint a = Truncated(before);
        const IPoint b = Truncated(corner);
        const IPoint c = Truncated(after);
        lastP = p;
        CornerOffsetPoint(a, b, c, d, side, p);

        const bool sameRun = before.id == corner.id && corner.id == after.id;
        const double turn = sameRun ? 0.0 : JointTurn(before, corner, after);
        record = CSuperAray();
        record.curveMark = corner.curveMark;
        record.previousId = corner.previousId;
        record.sourcePoints = corner.sourcePoints;
        if (p == closing)
            continue;

        // A smooth corner keeps its source id; a real corner starts a new one.
        auto cornerId = [&]() { return (sameRun || turn < 0.42) ? corner.id : nextNodeId++; };
        if (AreSegmentsOpposed(a, b, lastP, p)) {
            // The offset runs back against its source edge: only the last such point survives.
            pending = p;
            hasPending = true;
            continue;
        }
        if (hasPending) {
            CSuperAray node(record);
            node.x = pending.x;
            node.y = pending.y;
            node.id = cornerId();
            nodes.push_back(node);
            hasPending = false;
        }
        CSuperAray node(record);
        node.x = p.x;
        node.y = p.y;
        node.id = cornerId();
        nodes.push_back(node);
    }

    // The closing corner, back at node 0.
    lastP = p;
    StartCornerPoints(src, d, side, p, q);
    if (hasPending) {
        CSuperAray node(record);
        node.x = pending.x;
        node.y = pending.y;
        node.id = nextNodeId++;
        nodes.push_back(node);
    }
    if (!AreSegmentsOpposed(Truncated(src[n - 2]), Truncated(src[0]), lastP, p)) {
        CSuperAray node(record);
        node.x = p.x;
        node.y = p.y;
        const bool plainClose = src[n - 2].id < ArcIdBase && src[0].id < ArcIdBase && src[1].id < ArcIdBase;
        node.id = plainClose ? src[n - 1].id : nextNodeId++;
        nodes.push_back(node);
    }
    return 1;
}
