#pragma once
// Ellipses and elliptic arcs as point lists, nearness tests for segments, polylines, curves and
// ellipse outlines, distances to segments and three-point arcs, direction and corner tests,
// arc refits while a node is dragged, and point-list cleaning. They work in whatever integer
// space the caller gives: document units (y up) or client pixels (y down). A rectangle's top
// and bottom are simply its first and second y values.
//
// Direction flag of an arc: 1 means the angle decreases from the start to the end (clockwise
// with y upward); any other value that it increases. Conversions to integers truncate toward
// zero.

#include "geometry/GeoTypes.h"

// Appends the outline of the ellipse inscribed in `rect`, from the start point's angle to the
// end point's, a point every 1/density radian, then the end point. When start and end differ
// the list is closed into a pie slice by the integer centre and the start point itself; when
// they are equal it is the whole ellipse. A rectangle less than 5 units wide or high (right
// below left counts) gives its closed 5-point outline. Returns the number of points appended.
int EllipseToPoints(IRect rect, IPoint start, IPoint end, int flag, double density, PointList& points);

// Appends exactly n points along the elliptic arc of `rect` from start to end, both ends
// included (a full turn when they lie at the same angle); the closed 5-point outline for a
// rectangle less than 5 units wide or high.
void ArcFromRectToPoints(IRect rect, IPoint start, IPoint end, int flag, PointList& points, int n);

// 0 when P is not near the segment A-B; 1 when near and strictly nearer A; 2 when near and
// nearer B or equally near. Near: the two distances to the ends exceed the segment's length
// by less than the tolerance.
int IsPointNearSegment(IPoint p, IPoint a, IPoint b, int tolerance);
// 1 when P is near a segment between consecutive points.
int IsPointNearPolyline(IPoint p, const IPoint* points, int count, int tolerance);
int IsPointNearPointArray(const PointList& points, IPoint p, int tolerance);
// 1 when P is near the cubic sampled at 20 points.
int IsPointNearBezier(IPoint p, const IPoint* control, int tolerance);
// 1 when P is within 3 of the whole outline of the ellipse inscribed in `rect`.
int IsPointNearEllipse(IPoint p, IRect rect);

// Distance from P to the segment A-B; beyond the ends, the nearer end's distance truncated to a
// whole unit.
double DistanceToSegment(IPoint p, IPoint a, IPoint b);
// 1 when P lies between the segment's ends in x and in y, within the tolerance.
int IsWithinSegmentBox(IPoint p, IPoint a, IPoint b, int tolerance);
// Smallest distance from P to the arc from A through M to B sampled at 10 points.
double DistanceToThreePointArc(IPoint p, IPoint a, IPoint m, IPoint b);

// 1 when the segment from `from` to `to` is more vertical than 45 degrees (strictly).
int IsSteeperThanDiagonal(IPoint from, IPoint to);
// 1 when the directions of A1-A2 and B1-B2 are opposite within pi/7.
int AreSegmentsOpposed(IPoint a1, IPoint a2, IPoint b1, IPoint b2);
// 1 when the corner departs from a straight line by more than 18 degrees; the difference of
// the two directions seen from the corner goes to `angleDifference`.
int IsSharpCorner(IPoint previous, IPoint corner, IPoint next, double& angleDifference);

// The arc from S keeps passing through its old mid-point and now ends at N. Nothing changes
// when N equals S or when S, the mid-point and N admit no circle.
void RefitArcToNewEnd(IPoint start, IPoint& centre, int& flag, IPoint end, IPoint newEnd);
// The arc to E keeps passing through its old mid-point and now starts at N.
void RefitArcToNewStart(IPoint newStart, IPoint start, IPoint& centre, int& flag, IPoint end);
// 1 and the arc from P1 through P2 to P3; 0, nothing written, when none exists.
int ArcThroughThreePoints(IPoint& centre, int& flag, IPoint p1, IPoint p2, IPoint p3);

// Removes each point equal to the one before it, then releases spare capacity.
void RemoveDuplicatePoints(PointList& points);
// Removes each point whose |dx| + |dy| to the last point kept is below the tolerance.
void RemoveClosePoints(PointList& points, int tolerance);

void SwapInt(int& a, int& b);
void ExchangeInt(int& a, int& b);
void SwapReal(double& a, double& b);
