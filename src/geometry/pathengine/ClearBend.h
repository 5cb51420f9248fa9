#pragma once
// A cheap test that settles, without an arc tangent or a square root, most of the engine's
// questions of the form "is the turn at B (VertexAngleD of A, B, C) near 0 or near Pi?".
// Where the path goes on forward at B, the angle itself is had without the lengths. And whether
// two points lie within a distance, without the distance where the answer is sure.

#include "geometry/GeoMath.h"

#include <algorithm>
#include <cmath>

namespace pathengine {

// True when the lines AB and BC meet at an angle whose sine is above `sine` (at most 0.5): the
// sine of the angle between the lines is |AB x BC| / (|AB| |BC|). VertexAngleD at B then lies
// farther than asin(sine), less its rounding, from 0 and from Pi (it is the angle between the
// lines, of at most Pi / 2, or that angle's supplement). False when either length is 0, or
// coordinates are not finite: the caller then measures the angle itself.
inline bool ClearlyBent(double xA, double yA, double xB, double yB, double xC, double yC, double sine)
{
    const double ux = xB - xA, uy = yB - yA, wx = xC - xB, wy = yC - yB;
    // Legs shorter than this leave the rounding of their coordinates too large a share.
    constexpr double ShortestLeg = 1e-3;
    if (!(std::fabs(ux) + std::fabs(uy) >= ShortestLeg && std::fabs(wx) + std::fabs(wy) >= ShortestLeg))
        return false;
    const double cross = ux * wy - uy * wx;
    const double lengths = (ux * ux + uy * uy) * (wx * wx + wy * wy);
    return std::isfinite(lengths) && cross * cross > sine * sine * lengths;
}

// VertexAngleD of A, B and C where the path goes on forward at B (AB . BC clearly positive) and
// neither leg is vertical: then the law-of-cosines test inside it cannot find the interior
// angle, and the answer is the angle between the slopes, worked out as there. That test's
// measure is the cosine term (not negative) plus |AC|^2 - |AB|^2 - |BC|^2, which is twice the
// dot product less the rounding: of the lengths and their squares and sums (a few 1e-16 of the
// squared lengths), and of AC's differences against the legs' (a few 1e-16 of the largest
// coordinate, times |AC|). The margins below are ten times those and more, and the dot
// product stays far above the test's 0.1. false where these conditions do not hold: the caller
// then measures the angle itself.
//
// ForwardTurnTangent gives the tangent whose arc tangent that angle is, under the same conditions.
inline bool ForwardTurnTangent(double xA, double yA, double xB, double yB, double xC, double yC,
                               double& tangent)
{
    if (xA == xB || xB == xC)
        return false;
    const double ux = xB - xA, uy = yB - yA, wx = xC - xB, wy = yC - yB;
    const double dot = ux * wx + uy * wy;
    const double lengths = ux * ux + uy * uy + wx * wx + wy * wy;
    const double largest = std::max({std::fabs(xA), std::fabs(yA), std::fabs(xB), std::fabs(yB), std::fabs(xC),
                                     std::fabs(yC)});
    const double reach = std::fabs(ux) + std::fabs(uy) + std::fabs(wx) + std::fabs(wy);
    if (!(lengths < 1e24 && largest < 1e15 && dot > 0.1 + 1e-13 * lengths + 1e-14 * largest * reach))
        return false;
    const double m1 = (yB - yA) / (xB - xA);
    const double m2 = (yC - yB) / (xC - xB);
    if (m1 * m2 == -1.0)
        return false;
    tangent = (m2 - m1) / (1.0 + m1 * m2);
    return true;
}

inline bool ForwardTurnAngle(double xA, double yA, double xB, double yB, double xC, double yC, double& angle)
{
    double tangent = 0.0;
    if (!ForwardTurnTangent(xA, yA, xB, yB, xC, yC, tangent))
        return false;
    angle = std::atan(tangent);
    return true;
}

// Whether the arc tangent of `tangent` is at most, or above, `limit` in size (0 < limit < 1;
// `tanLimit` its tangent), without the arc tangent where the tangent lies farther than a
// millionth of itself from tan(limit): the arc tangent's own rounding, below 1e-15 of it, cannot
// then take it across the limit.
inline bool TurnWithin(double tangent, double limit, double tanLimit)
{
    const double size = std::fabs(tangent);
    if (size < tanLimit * (1.0 - 1e-6))
        return true;
    if (size > tanLimit * (1.0 + 1e-6))
        return false;
    return std::fabs(std::atan(tangent)) <= limit;
}
inline bool TurnBeyond(double tangent, double limit, double tanLimit)
{
    const double size = std::fabs(tangent);
    if (size > tanLimit * (1.0 + 1e-6))
        return true;
    if (size < tanLimit * (1.0 - 1e-6))
        return false;
    return std::fabs(std::atan(tangent)) > limit;
}

// Whether PointDistanceD of A and B is at most `limit`, told from the squared distance where it
// lies farther than a millionth of the squared limit from it, which the distance's own rounding
// (and the square's, a few 1e-16) cannot bridge; the distance is measured elsewhere, and for a
// limit below 1 or beyond 1e100.
inline bool WithinDistance(double xA, double yA, double xB, double yB, double limit)
{
    if (limit >= 1.0 && limit < 1e100) {
        const double dx = xA - xB, dy = yA - yB;
        const double squared = dx * dx + dy * dy, bound = limit * limit;
        if (squared < bound * (1.0 - 1e-6))
            return true;
        if (squared > bound * (1.0 + 1e-6))
            return false;
    }
    return PointDistanceD(xA, yA, xB, yB) <= limit;
}

} // namespace pathengine
