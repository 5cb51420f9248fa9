// The knife start of a closed path: the path starts on the segment whose direction comes
// nearest a given angle (the cutting output asks for 180 degrees), reversed when the opposite
// direction fits at least as well, and a line is entered a short way before its end so that
// the knife's first move runs along it.

#include "elements/EPath.h"

#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "pathops/ReshapeSupport.h"
#include "platform/Checked.h"

#include <cmath>

namespace {

// Lines this short never carry the start.
constexpr double ShortestStartLine = 50.0;
constexpr double LeadIn = 200.0;

} // namespace

// Returns -1 for a path that is not closed, otherwise the index of the chosen segment as it stood
// before the line was split and the start moved. After a reversal the index refers to the reversed
// path.
int32_t EPath::OrientStartPoint(double angle, bool allowReverse)
{
    if (TestClosed() == 0)
        return -1;
    m_closed = 1;
    // The fraction of the angle is dropped here: 180 gives 0, and 90.5 gives 270.
    const double opposite = static_cast<double>((static_cast<int32_t>(angle) + 180) % 360);

    // The opposite starts out worse than the target, so a path that offers no candidate is not
    // reversed.
    double bestTarget = 9999.0;
    double bestOpposite = 99999.0;
    int32_t bestIndex = 0;
    bool bestIsLine = false;
    int32_t bestEnd = 0;
    IPoint current{};
    int32_t p = 0;
    auto consider = [&](double direction, int32_t index, bool isLine, int32_t end) {
        const double toTarget = AngleDifferenceDegrees(direction, angle);
        // The strict test keeps the earliest of equally good segments.
        if (toTarget < bestTarget) {
            bestTarget = toTarget;
            bestIndex = index;
            bestIsLine = isLine;
            bestEnd = end;
        }
        // Only the difference is kept for the opposite direction, because the pass after a
        // reversal finds the segment and its indices anew.
        const double toOpposite = AngleDifferenceDegrees(direction, opposite);
        if (toOpposite < bestOpposite)
            bestOpposite = toOpposite;
    };
    for (int32_t s = 0; s < static_cast<int32_t>(m_kinds.size()); ++s) {
        const int32_t kind = m_kinds[static_cast<std::size_t>(s)];
        switch (kind) {
        case PathMoveTo:
            current = plat::At(m_points, p);
            break;
        case PathLineTo: {
            const IPoint end = plat::At(m_points, p);
            // A line of exactly 50 is passed over too, but the current point still moves on to its
            // end.
            if (PointDistance(current.x, current.y, end.x, end.y) > ShortestStartLine)
                consider(RadiansToDegrees(VectorAngle(current.x, current.y, end.x, end.y)), s, true, p);
            current = end;
            break;
        }
        case PathBezier: {
            const IPoint control2 = plat::At(m_points, p + 1);
            // A cubic is judged by the direction from its start to its second control point, not
            // by its tangent at the start.
            consider(RadiansToDegrees(VectorAngle(current.x, current.y, control2.x, control2.y)), s, false,
                     p + 2);
            current = plat::At(m_points, p + 2);
            break;
        }
        case PathArc: {
            const IPoint centre = plat::At(m_points, p);
            const int32_t flag = plat::At(m_points, p + 1).x;
            // The line from the point behind the arc's start to the start itself gives the
            // direction of travel there.
            const IPoint behind = reshape::ArcTangentBehind(centre, current, flag);
            consider(RadiansToDegrees(VectorAngle(behind.x, behind.y, current.x, current.y)), s, false,
                     p + 2);
            current = plat::At(m_points, p + 2);
            break;
        }
        case PathQuadratic:
            // A quadratic is never offered as a start; it only moves the current point on.
            current = plat::At(m_points, p + 1);
            break;
        default:
            break;
        }
        p += PointsOfKind(kind);
    }

    // With angle 180, a segment running at 10 is 170 off the target but 10 off the opposite, so
    // the path is reversed. Passing false limits this to one reversal.
    if (bestOpposite <= bestTarget && allowReverse) {
        Reverse();
        return OrientStartPoint(angle, false);
    }
    if (bestIsLine && bestEnd >= 1) {
        const IPoint start = plat::At(m_points, bestEnd - 1);
        const IPoint end = plat::At(m_points, bestEnd);
        const double length = PointDistance(start.x, start.y, end.x, end.y);
        // A line of 500 is entered 200 before its end, one of 120 at its middle, 60 before it.
        const double leadIn = length > LeadIn ? LeadIn : length / 2.0;
        if (leadIn > 0.0) {
            IPoint entry = end;
            ExtendSegment(start.x, start.y, entry.x, entry.y, -leadIn);
            // The new point and the new kind split the line in two, so the piece from the entry to
            // the old end has index bestIndex + 1 and becomes the start.
            m_points.insert(m_points.begin() + bestEnd, entry);
            m_kinds.insert(m_kinds.begin() + bestIndex, PathLineTo);
            MoveStartTo(bestIndex + 1);
        }
    } else if (!bestIsLine) {
        MoveStartTo(bestIndex);
    }
    return bestIndex;
}
