#pragma once
// Covering a cubic Bezier curve with circular arcs through its samples, each arc's middle
// sample staying within a tolerance of its chord.

#include "geometry/GeoTypes.h"

// Appends records for the curve P0..P3 (the first record starts at P0, which is not written):
//   line: (0, 0), end point;
//   arc:  (1, 1), centre, (flag, 0), end point; flag 1 clockwise, 0 counter-clockwise.
// Every record ends on a sample of the curve and the last one ends on P3. Returns 1.
int BezierToArcs(const IPoint* control, double tolerance, PointList& out);
