// Sampling the arcs of a path. Every builder of points (flattening, bounds, screen points,
// hit tests, previews and marks) samples arcs through SampleArc, so that a whole circle stored
// as one arc is the same circle everywhere.

#include "elements/EPath.h"

#include "geometry/Arcs.h"
#include "geometry/GeoMath.h"

#include <cmath>
#include <numbers>

int32_t EPath::SampleArc(IPoint centre, IPoint start, IPoint end, int32_t direction, double stepsPerRadian,
                         PointList& points)
{
    const double startRadius = PointDistance(centre.x, centre.y, start.x, start.y);
    if (!IsFlatArc(centre, start, end) || !(stepsPerRadian > 0.0) || startRadius == 0.0)
        return ArcToPoints(centre, start, end, direction, stepsPerRadian, points);
    // Ends that meet: the arc is either a sliver (drawn as its two ends) or, when its sweep
    // runs the long way round, a whole circle, which is what its length already counts.
    const double sweep = ArcLength(start, centre, end, direction) / startRadius;
    if (sweep <= std::numbers::pi)
        return ArcToPoints(centre, start, end, direction, stepsPerRadian, points);

    points.clear();
    const double radius = PointDistance(centre.x, centre.y, end.x, end.y);
    const double startAngle = VectorAngle(centre.x, centre.y, start.x, start.y);
    const double sense = direction == 1 ? -1.0 : 1.0;
    auto onCircle = [&](double angle) {
        return IPoint{centre.x + RoundToInt(std::cos(angle) * radius),
                      centre.y + RoundToInt(std::sin(angle) * radius)};
    };
    const double step = 1.0 / stepsPerRadian;
    for (double turned = 0.0; turned < sweep; turned += step)
        points.push_back(onCircle(startAngle + sense * turned));
    points.push_back(onCircle(startAngle + sense * sweep));
    return static_cast<int32_t>(points.size());
}
