#pragma once
// A cheap test that settles, without an arc tangent or a square root, most of the engine's
// questions of the form "is the turn at B (VertexAngleD of A, B, C) near 0 or near Pi?".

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

} // namespace pathengine
