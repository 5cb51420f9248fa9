#pragma once
// One arc measured once, for the callers that both sample an arc and need its length or its
// flatness: the results are those of IsFlatArc, ArcLength and ArcToPoints (geometry/Arcs.h).

#include "geometry/GeoTypes.h"

// What the sampling and the length of one arc share, measured once: the radii |CS| and |CE|,
// the angles of S and E about C, and IsFlatArc.
struct ArcMeasures {
    double startRadius = 0.0;
    double endRadius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    bool flat = false;
};
ArcMeasures MeasureArc(IPoint centre, IPoint start, IPoint end);
// ArcLength and ArcToPoints of the arc that `m` measures, with the same results.
double ArcLength(const ArcMeasures& m, int flag);
int ArcToPoints(const ArcMeasures& m, IPoint centre, IPoint start, IPoint end, int flag, double k,
                PointList& points);
// The samples of the arc that `m` measures, as ArcToPoints gives them, except that an arc whose
// ends meet while its sweep runs the long way round (a whole circle stored as one arc) is
// sampled all the way round instead of as its two ends. Returns the count.
int SampleMeasuredArc(const ArcMeasures& m, IPoint centre, IPoint start, IPoint end, int flag, double k,
                      PointList& points);
