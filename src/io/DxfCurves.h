#pragma once
// The curve geometry of the DXF reader, in document units: ellipses, B-splines and splines
// through fit points as path segments, and the lines of a multi-line text without its
// formatting codes.

#include "geometry/GeoTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class EPath;

namespace dxfcurve {

// Appends cubic curves along the ellipse centre + major cos t + minor sin t from t0 to t1
// (the minor axis is the major one turned a quarter counter-clockwise and scaled by `ratio`; a
// negative ratio turns the other way), after a move to its start when `move` is set or the
// path is empty.
void AppendEllipse(EPath& path, DPoint centre, DPoint major, double ratio, double t0, double t1, bool move);

// Appends the B-spline of the degree, knots and control points (weights, one a point, make it
// rational; none or the wrong count leave it plain): lines, quadratic and cubic curves exactly,
// rational and higher-degree segments as cubic pieces. A knot vector that does not fit is
// replaced by the uniform one through the end points. False when nothing was appended.
bool AppendBSpline(EPath& path, int32_t degree, std::vector<double> knots, const std::vector<DPoint>& controls,
                   const std::vector<double>& weights);

// Appends the cubic spline through the points (chord-length parameters), with the end
// tangents given (a zero vector: the tangent of the parabola through the three end points).
bool AppendThroughPoints(EPath& path, const std::vector<DPoint>& fit, DPoint startTangent, DPoint endTangent);

// The lines of a multi-line text value (UTF-8): paragraph and column breaks split it, the
// formatting codes are left out, stacked fractions read "a/b" and %%c, %%d, %%p are the
// diameter, degree and plus-minus signs.
std::vector<std::string> MTextLines(const std::string& text);

} // namespace dxfcurve
