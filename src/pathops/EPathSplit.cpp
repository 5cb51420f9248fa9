// Adding a node to a path by cutting its current segment in two where the user pointed, or at
// the middle of a line, so that the path keeps its shape.

#include "elements/EPath.h"

#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "platform/Checked.h"
#include "elements/ViewMapping.h"

#include <cmath>

// Cuts the segment named by m_currentSegment in two by inserting one entry into m_kinds and that
// kind's points into m_points. m_currentPoint must index the segment's first own point and be at
// least 1, since the segment starts at the point before it. Both arrays have to grow together,
// because point positions are derived from the kinds. Neither method moves the two current
// indices, which afterwards name the first half.
void EPath::SplitAtPoint(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y)
{
    const int32_t segment = m_currentSegment;
    const int32_t p = m_currentPoint;
    const int32_t kind = plat::At(m_kinds, segment);
    const IPoint start = plat::At(m_points, p - 1);
    IPoint node{x, y};
    if (kind == PathLineTo) {
        const IPoint end = plat::At(m_points, p);
        double slope = 0.0, intercept = 0.0;
        switch (LineEquation(start.x, start.y, end.x, end.y, slope, intercept)) {
        case 1:
            // The coordinate on the longer axis is kept and the other computed, which limits
            // rounding error: from (0,0) to (10,100), a pointer at (8,50) gives the node (5,50).
            if (std::abs(end.y - start.y) > std::abs(end.x - start.x))
                node.x = TruncateToInt((node.y - intercept) / slope);
            else
                node.y = TruncateToInt(slope * node.x + intercept);
            break;
        case 2:
            node.x = TruncateToInt(intercept);
            break;
        case 3:
            node.y = TruncateToInt(intercept);
            break;
        default:
            node = end;
            break;
        }
        m_kinds.insert(m_kinds.begin() + segment, PathLineTo);
        // Inserted ahead of the old end point, which thereby becomes the end of the second half.
        m_points.insert(m_points.begin() + p, node);
    } else if (kind == PathBezier) {
        const IPoint c1 = plat::At(m_points, p), c2 = plat::At(m_points, p + 1),
                     end = plat::At(m_points, p + 2);
        EPath single;
        single.m_kinds = {PathMoveTo, PathBezier};
        single.m_points = {start, c1, c2, end};
        // The curve is flattened on its own so that lengths along it can be summed.
        const auto flat = single.CreatePathCopy(1, 0);
        const PointList& f = flat->m_points;
        double total = 0.0, along = 0.0, best = 1e8;
        for (std::size_t i = 1; i < f.size(); ++i) {
            const double distance = DistanceToSegment(node, f[i - 1], f[i]);
            if (distance < best) {
                best = distance;
                // Length up to the nearest piece plus the distance from that piece's start to the
                // pointer; on a tie the earlier piece stays.
                along = total + PointDistance(f[i - 1].x, f[i - 1].y, node.x, node.y);
            }
            total += PointDistance(f[i - 1].x, f[i - 1].y, f[i].x, f[i].y);
        }
        double t = (total != 0.0 && along != 0.0) ? along / total : 0.0;
        // With no usable length, t comes from the pointer's place along the wider axis of the
        // chord, or is 0.5 when both ends coincide.
        if (t == 0.0) {
            const double dx = std::abs(start.x - end.x), dy = std::abs(start.y - end.y);
            if (dy <= dx && dx != 0.0)
                t = std::abs(node.x - start.x) / dx;
            else if (dy != 0.0)
                t = std::abs(node.y - start.y) / dy;
            else
                t = 0.5;
        }
        auto lerp = [t](IPoint a, IPoint b) {
            return IPoint{TruncateToInt(a.x + t * (b.x - a.x)), TruncateToInt(a.y + t * (b.y - a.y))};
        };
        // De Casteljau's construction: with t = 0.5, (0,0) (0,100) (100,100) (100,0) gives a
        // (0,50), ab (25,75), bc (75,75) and c (100,50).
        const IPoint a = lerp(start, c1), b = lerp(c1, c2), c = lerp(c2, end);
        const IPoint ab = lerp(a, b), bc = lerp(b, c);
        m_points[static_cast<std::size_t>(p)] = a;
        m_points[static_cast<std::size_t>(p + 1)] = ab;
        // The pointer itself becomes the joint, not the computed point between ab and bc.
        m_points[static_cast<std::size_t>(p + 2)] = node;
        const IPoint after[3] = {bc, c, end};
        m_points.insert(m_points.begin() + p + 3, after, after + 3);
        m_kinds.insert(m_kinds.begin() + segment + 1, PathBezier);
    } else if (kind == PathArc) {
        const IPoint centre = plat::At(m_points, p), direction = plat::At(m_points, p + 1);
        if (view) {
            const IPoint k = view->DocToClient(centre), q = view->DocToClient(node),
                         s = view->DocToClient(start);
            const double vx = q.x - k.x, vy = q.y - k.y;
            const double length = std::hypot(vx, vy);
            const double radius = std::hypot(s.x - k.x, s.y - k.y);
            // Pulls the node onto the circle through the start: radius 100 and a pointer offset of
            // (30,40) give (60,80). A pointer on the centre has no direction and stays put.
            if (length > 0.0 && radius > 0.0)
                node = view->ClientToDoc(
                    {k.x + RoundToInt(radius * vx / length), k.y + RoundToInt(radius * vy / length)});
        }
        m_kinds.insert(m_kinds.begin() + segment, PathArc);
        // Both halves repeat the centre and direction; the old three points remain behind as the
        // second arc.
        const IPoint inserted[3] = {centre, direction, node};
        m_points.insert(m_points.begin() + p, inserted, inserted + 3);
    } else {
        return;
    }
    if (dc && view && kind != PathBezier)
        DrawNodeMarker(view, dc, node);
}

void EPath::SplitAtMidpoint(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y)
{
    const int32_t kind = plat::At(m_kinds, m_currentSegment);
    // Only a curve uses x and y here.
    if (kind == PathBezier) {
        SplitAtPoint(view, dc, x, y);
        return;
    }
    if (kind != PathLineTo)
        return; // an arc keeps no midpoint node
    const IPoint start = plat::At(m_points, m_currentPoint - 1);
    const IPoint end = plat::At(m_points, m_currentPoint);
    // Integer division drops the half towards zero: 3 and 8 give 5.
    const IPoint node{(start.x + end.x) / 2, (start.y + end.y) / 2};
    m_kinds.insert(m_kinds.begin() + m_currentSegment, PathLineTo);
    m_points.insert(m_points.begin() + m_currentPoint, node);
    if (dc && view)
        DrawNodeMarker(view, dc, node);
}
