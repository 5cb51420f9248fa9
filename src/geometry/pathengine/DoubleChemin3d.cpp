// The node lists of 3-D pictures: a shape extruded toward a vanishing point, the part it shares
// with its moved copy, and the shape turned about three axes and seen in perspective.

#include "geometry/pathengine/DoubleChemin.h"

#include "geometry/GeoMath.h"
#include "geometry/Rects.h"

#include <algorithm>
#include <cmath>

namespace {

// The rotation about Z, then Y, then X (right-handed) of a point in the z = 0 plane, seen in
// perspective from the viewing distance.
struct Projection {
    // The sines and cosines are taken once, so one Projection serves a whole node list. The angles
    // are in radians, as std::sin and std::cos expect.
    double sa, ca, sb, cb, sg, cg, distance;

    Projection(double angleX, double angleY, double angleZ, double viewingDistance)
        : sa(std::sin(angleX)), ca(std::cos(angleX)), sb(std::sin(angleY)), cb(std::cos(angleY)),
          sg(std::sin(angleZ)), cg(std::cos(angleZ)), distance(viewingDistance)
    {
    }

    DPoint Apply(double m, double o) const
    {
        const double x3 = cb * (cg * m - sg * o);
        const double y3 = (sa * sb * cg + ca * sg) * m + (ca * cg - sa * sb * sg) * o;
        const double z3 = (sa * sg - ca * sb * cg) * m + (sa * cg + ca * sb * sg) * o;
        // Scales by distance / (z3 + distance): with distance 1000, a point at z3 = 1000 with x3 =
        // 200 lands at x = 100. Where the divisor is 0 there is no image, and the point is
        // returned as it was given.
        if (z3 + distance != 0.0)
            return DPoint{distance * x3 / (z3 + distance), distance * y3 / (z3 + distance)};
        return DPoint{m, o};
    }
};

double Clamp01(double depth)
{
    return std::clamp(depth, 0.0, 1.0);
}

int32_t ToIntOrMinimum(double v)
{
    // The negated test also catches NaN, which fails both comparisons. Converting a value outside
    // the range to int32_t would be undefined behaviour, so it becomes INT32_MIN, even when it is
    // too large.
    if (!(v >= -2147483648.0 && v < 2147483648.0))
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

} // namespace

// Takes the normal from the first corner's two edges and compares it with the direction to the
// eye. The order of the corners decides which side counts as the front, and corners between the
// second and the last are not looked at.
bool DoubleChemin::IsFaceVisible(const Face& face, double eyeX, double eyeY, double eyeZ)
{
    if (face.size() < 2)
        return true;
    const Point3d& q0 = face.front();
    const Point3d& q1 = face[1];
    const Point3d& qn = face.back();
    double ux = q1.x - q0.x, uy = q1.y - q0.y, uz = q1.z - q0.z;
    double wx = qn.x - q0.x, wy = qn.y - q0.y, wz = qn.z - q0.z;
    const double uLength = std::sqrt(ux * ux + uy * uy + uz * uz);
    const double wLength = std::sqrt(wx * wx + wy * wy + wz * wz);
    // A zero-length edge or a wall without height counts as visible.
    if (uLength == 0.0 || wLength == 0.0)
        return true;
    ux /= uLength, uy /= uLength, uz /= uLength;
    wx /= wLength, wy /= wLength, wz /= wLength;
    double nx = 0.0, ny = 0.0, nz = 0.0;
    CrossProduct3(ux, uy, uz, wx, wy, wz, nx, ny, nz);
    double ex = eyeX - q0.x, ey = eyeY - q0.y, ez = eyeZ - q0.z;
    const double eLength = std::sqrt(ex * ex + ey * ey + ez * ez);
    if (eLength == 0.0)
        return true;
    ex /= eLength, ey /= eLength, ez /= eLength;
    const double nLength = std::sqrt(nx * nx + ny * ny + nz * nz);
    // c is the cosine of the angle between the normal and the eye direction. Parallel edges give a
    // zero normal and so 0 / 0; the NaN fails both comparisons below, and the face counts as
    // visible.
    const double c = DotProduct3(ex, ey, ez, nx, ny, nz) / (1.0 * nLength);
    return !(c < 0.0 || c > 1.0);
}

// Builds one outline by taking the original edge where the wall faces the eye and the far edge
// elsewhere, then splits it where it crosses itself. The bounds must be up to date, since the
// eye's height comes from their centre. New ids are drawn from idsAfterLoad, so the call changes
// this engine.
void DoubleChemin::PerspectiveSilhouette(const EngineSink& appendPath, int32_t vanishingX, int32_t vanishingY,
                                         double depth)
{
    depth = Clamp01(depth);
    // Summed in 64 bits, because two large int32_t bounds could overflow.
    const int32_t centreX = static_cast<int32_t>((static_cast<int64_t>(bounds.left) + bounds.right) / 2);
    const int32_t centreY = static_cast<int32_t>((static_cast<int64_t>(bounds.top) + bounds.bottom) / 2);
    const double eyeDistance = PointDistance(vanishingX, vanishingY, centreX, centreY);
    const double height = eyeDistance * depth;
    // With the vanishing point at the centre, the walls have no height and all count as visible,
    // whatever eyeZ is.
    const double eyeZ = eyeDistance == 0.0 ? 10.0 : eyeDistance;

    DoubleChemin result;
    auto appendIfMoved = [&result](const CSuperAray& node) {
        // Neighbouring walls share a corner, so an unchanged position is not added twice.
        if (result.nodes.empty() || result.nodes.back().x != node.x || result.nodes.back().y != node.y)
            result.nodes.push_back(node);
    };
    const int count = static_cast<int>(nodes.size());
    for (int i = 1; i < count; ++i) {
        const CSuperAray& p = nodes[i - 1];
        const CSuperAray& q = nodes[i];
        const Face wall{{p.x, p.y, height}, {q.x, q.y, height}, {q.x, q.y, 0.0}, {p.x, p.y, 0.0}};

        // The far edge, moved toward the vanishing point by the depth.
        CSuperAray farP(p);
        // For example, x = 100 with the vanishing point at 500 and depth 0.25 moves to 200.
        farP.x = p.x + (vanishingX - p.x) * depth;
        farP.y = p.y + (vanishingY - p.y) * depth;
        farP.id = idsAfterLoad++;
        CSuperAray farQ(q);
        farQ.x = q.x + (vanishingX - q.x) * depth;
        farQ.y = q.y + (vanishingY - q.y) * depth;
        farQ.curveMark = 1;
        // An arc node keeps its group id, so the moved nodes still belong to one arc.
        if (q.id < ArcIdBase)
            farQ.id = idsAfterLoad++;

        // Where visibility changes between two walls, the list steps from a near corner to its far
        // image or back, which adds the connecting edge.
        if (IsFaceVisible(wall, vanishingX, vanishingY, eyeZ)) {
            appendIfMoved(p);
            appendIfMoved(q);
        } else {
            appendIfMoved(farP);
            appendIfMoved(farQ);
        }
    }

    // The closing node takes its id from nextNodeId, so the counter must first pass the ids given
    // out above.
    result.nextNodeId = idsAfterLoad;
    result.CloseNodeList();
    // RotateStart leaves out node 0 because the closing node repeats it, so the list has to be
    // closed first. The new start is the topmost node, the leftmost one among equals.
    result.RotateStart(result.FindTopmostNode());
    // The increment steps over the id that the closing node may have used.
    result.idsAfterLoad = idsAfterLoad++;

    std::vector<DoubleChemin> loops;
    if (result.SplitAtSelfCrossingsToEngines(loops) == 0) {
        result.ComputeBounds();
        result.silhouetteMark = 1;
        appendPath(result);
        return;
    }
    for (DoubleChemin& loop : loops) {
        // Set before the call, as the sink may move the list away.
        loop.silhouetteMark = 1;
        appendPath(loop);
    }
}

DoubleChemin DoubleChemin::MovedTowardVanishingPoint(int32_t vanishingX, int32_t vanishingY,
                                                     double depth) const
{
    depth = Clamp01(depth);
    DoubleChemin moved;
    // The last node is left out as the repeat of the first, and CloseNodeList puts it back after
    // the move. An open list would lose its end point. The signed comparison keeps an empty list
    // from wrapping round.
    for (int i = 0; i + 1 < static_cast<int>(nodes.size()); ++i) {
        CSuperAray node(nodes[i]);
        node.x += (vanishingX - node.x) * depth;
        node.y += (vanishingY - node.y) * depth;
        node.curveMark = 1;
        moved.nodes.push_back(node);
    }
    moved.CloseNodeList();
    moved.ComputeBounds();
    return moved;
}

void DoubleChemin::ProjectPicture3d(const EngineSink& appendPath, int32_t centreX, int32_t centreY,
                                    double angleX, double angleY, double angleZ, double viewingDistance) const
{
    const Projection projection(angleX, angleY, angleZ, viewingDistance);
    DoubleChemin projected;
    projected.nodes.reserve(nodes.size());
    for (const CSuperAray& node : nodes) {
        // The rotation is about the origin, so the centre is subtracted here and added back
        // afterwards.
        const DPoint image = projection.Apply(node.x - centreX, node.y - centreY);
        CSuperAray moved(node);
        moved.x = centreX + image.x;
        moved.y = centreY + image.y;
        projected.nodes.push_back(moved);
    }
    // Only the nodes are filled in; bounds and id counters still hold a new engine's values.
    appendPath(projected);
}

IRect RotatedRectBounds3d(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t centreX,
                          int32_t centreY, double angleX, double angleY, double angleZ,
                          double viewingDistance)
{
    PointList outline;
    RectToPolyline(left, top, right, bottom, outline);
    const Projection projection(angleX, angleY, angleZ, viewingDistance);
    // Starting from the rectangle itself makes the result cover the unturned shape as well as its
    // image.
    IRect result{left, top, right, bottom};
    for (IPoint point : outline) {
        const DPoint image =
            projection.Apply(static_cast<double>(point.x) - centreX, static_cast<double>(point.y) - centreY);
        const int32_t x = ToIntOrMinimum(centreX + image.x);
        const int32_t y = ToIntOrMinimum(centreY + image.y);
        result.left = std::min(result.left, x);
        result.top = std::min(result.top, y);
        result.right = std::max(result.right, x);
        result.bottom = std::max(result.bottom, y);
    }
    return result;
}
