// Sampling the arcs of a path. Every builder of points (flattening, bounds, screen points,
// hit tests, previews and marks) samples arcs through SampleArc, so that a whole circle stored
// as one arc is the same circle everywhere.

#include "elements/EPath.h"

#include "geometry/ArcMeasures.h"
#include "geometry/Arcs.h"
#include "geometry/GeoMath.h"

#include <cmath>

int32_t EPath::SampleArc(IPoint centre, IPoint start, IPoint end, int32_t direction, double stepsPerRadian,
                         PointList& points)
{
    return SampleMeasuredArc(MeasureArc(centre, start, end), centre, start, end, direction, stepsPerRadian,
                             points);
}
