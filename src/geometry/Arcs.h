#pragma once
// Circular arcs and circles. An arc is a start point S, a centre C, an end point E and a
// direction flag: 1 means the arc runs clockwise from S to E (its angle decreases, with y
// upward), any other value counter-clockwise. The two ends need not be exactly equidistant
// from the centre; each function says which end gives its radius. An arc whose start equals
// its end sweeps a full turn, but is flat for the point-list functions (drawn as its two ends).

#include "geometry/GeoTypes.h"

// 0 for 1, and 1 for any other value: the flag of the same arc run the other way.
int ReverseArcDirection(int flag);

// The ends lie within 5 units of each other on both axes, or the chord is shorter than a
// hundredth of the radius |CE|.
bool IsFlatArc(IPoint centre, IPoint start, IPoint end);

// Radius |CS| times the sweep (a full turn when start equals end).
double ArcLength(IPoint start, IPoint centre, IPoint end, int flag);

// Whether the angle x lies on the arc from angle a to angle b. Only flags 0 and 1 are arcs;
// any other flag gives false.
bool AngleInArcRange(double a, double b, double x, int flag);

// Returns the radius |CS| and writes two angles low <= high < low + 2*pi bounding the arc:
// (angle of E, angle of S) for flag 1, (angle of S, angle of E) otherwise.
double ArcAnglesD(DPoint centre, DPoint start, DPoint end, int flag, double& low, double& high);

// Replaces `points` by the arc from S to E stepped every 1/k radian at radius |CE|, the last
// point on the circle at E's angle (not E itself); a flat arc, or a k that is not positive,
// gives S and E. Returns the count.
int ArcToPoints(IPoint centre, IPoint start, IPoint end, int flag, double k, PointList& points);

// Appends n points evenly spaced along the arc, through its mid point (any non-zero flag
// counts as clockwise here); a flat arc gives S n - 1 times and then E.
void ArcCenterToPoints(IPoint centre, IPoint start, IPoint end, int flag, PointList& points, int n);

// The points ArcCenterToPoints appends for n, all but the last, written to `points` (room for
// n - 1); returns their count. The round joins of a contour end where the next segment starts,
// so they never take the arc's last point.
int ArcCenterToPointsWithoutEnd(IPoint centre, IPoint start, IPoint end, int flag, int n, IPoint* points);

// The sine and cosine of the step between an arc's sampled points, within a few 1e-16 of
// std::sin and std::cos: the sampled points are worked out exactly wherever a coordinate lies
// within a far wider margin of rounding the other way.
void StepSineCosine(double step, double& sine, double& cosine);

// Appends n points evenly spaced on the arc from P1 through P2 to P3; P1 and P3 when the three
// points have no circle.
void ArcThrough3PointsToPoints(IPoint p1, IPoint p2, IPoint p3, PointList& points, int n);

// Smallest and largest x and y of the 10 points of ArcCenterToPoints: left = smallest x,
// top = smallest y, right = largest x, bottom = largest y.
IRect ArcBoundingRect(IPoint centre, IPoint start, IPoint end, int flag);

// The point halfway along the sweep at radius |CE|, coordinates rounded to whole units.
// Returns 1.
int ArcMidPoint(IPoint centre, IPoint start, IPoint end, int flag, double& x, double& y);
// The same point computed by rotation, without rounding.
void ArcMidPointD(DPoint centre, DPoint start, DPoint end, int flag, double& x, double& y);

// Mid point of the arc from P1 through P2 to P3; 0 when no precise centre exists.
int ArcMidPointThrough3(IPoint p1, IPoint p2, IPoint p3, IPoint& mid);

// 1 and the centre of the circle through A, B and C; 0 when they are collinear. When A equals
// B the centre is the middle of A and C; when C equals A or B, the middle of A and B.
int CircleCenterFrom3PointsD(DPoint a, DPoint b, DPoint c, DPoint& centre);
// The centre rounded to whole units. `noCentre` is set when there is none (the centre is then
// (0, 0)), or when it lies outside the 32-bit range (nearly collinear points; the centre is
// then held at the range's limits).
void CircleCenterFrom3Points(IPoint a, IPoint b, IPoint c, IPoint& centre, bool& noCentre);
// 1 and the centre truncated toward zero, or 0 when there is none.
int CircleCenterTruncated(IPoint a, IPoint b, IPoint c, IPoint& centre);

// Moves M along the perpendicular to A-B, 50 units further at each of five trials, until a
// precise circle through A, M and B exists: 1 when it did, 0 and M unchanged otherwise.
int FitArcThroughPoint(IPoint a, IPoint& m, IPoint b);

// Appends n points at radius |CR| from R's angle, 2*pi/n apart counter-clockwise. Returns n.
int CirclePoints(IPoint centre, IPoint onCircle, PointList& out, int n);

// Appends a star outline of `length` points (length / 2 tips on the circle through R, then the
// inner points between them); nothing below 8 points.
void StarPoints(IPoint centre, IPoint onCircle, PointList& out, int length);

// Moves E back along the arc towards S by `length`: 1 when moved, 0 when the radius is 0 or
// the arc is not longer than `length`.
int ShortenArc(IPoint start, IPoint centre, IPoint& end, int flag, double length);

// The crossings (0 to 2) of the arc with the segment A-B, the first met along the arc first.
int ArcLineCrossing(IPoint start, IPoint centre, int flag, IPoint end, IPoint a, IPoint b, DPoint& first,
                    DPoint& second);

// Of the two crossings of the infinite line AB with the circle, the one nearer to the segment
// AB, rounded. A line that misses the circle is taken at its nearest approach.
IPoint IntersectLineCircle(DPoint a, DPoint b, DPoint centre, double radius);

// 2 and the crossings of two circles (tangent circles give the same point twice), or 0 when
// they do not meet or share their centre.
int CircleCircleCrossings(DPoint centre1, double radius1, DPoint centre2, double radius2, DPoint& p1,
                          DPoint& p2);

// The crossings of a circle with the arc's circle (radius |centre start|) that lie on the arc:
// 0, 1 or 2; a sole crossing is always in p1.
int IntersectArcCircle(DPoint circleCentre, double radius, IPoint arcCentre, IPoint arcStart, IPoint arcEnd,
                       int flag, DPoint& p1, DPoint& p2);
