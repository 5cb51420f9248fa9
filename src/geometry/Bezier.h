#pragma once
// Cubic (and quadratic) Bezier segments held as integer control points in document units:
// even samples for drawing, hit tests and bounds, thinned samples for the cutter, the number
// of straight steps a segment needs when it is flattened, the split at a parameter and the
// crossings with a segment or a circle. Parameters t run from 0 at the first control point to
// 1 at the last. Sample coordinates are truncated toward zero, never rounded.

#include "geometry/GeoTypes.h"

// n samples (n >= 2) at t = 0, 1/(n - 1), ..., 1 of the curve of 3 or 4 control points,
// written to samples[0 .. n - 1]. The first and last samples are the end control points.
void EvaluateBezierPoints(const IPoint* control, int count, IPoint* samples, int n);

// Samples of the curve of `count` (>= 2) control points thinned for the cutter. `n` asks for
// that many samples and comes back as the number of points kept; `samples` is replaced by the
// kept points. Consecutive kept points always differ and the last one is the last control
// point (appended when thinning dropped it, so up to n + 1 points). With more than 10 samples,
// a sample whose accumulated deviation from the chord stays below a threshold is dropped; the
// threshold is 28 / divisor1 below sample index limit1, 28 / divisor2 below limit2 and
// 28 / divisor3 below limit3 (23 for a divisor below 1), and 15 to start with.
void EvaluateBezierPointsN(const IPoint* control, int count, PointList& samples, int& n, int limit1,
                           int limit2, int limit3, int divisor1, int divisor2, int divisor3);

// Appends the two cubics of P0..P3 split at t, sharing the caller's point `split` (where the
// caller located t): P0, Q01, Q012, split, Q123, Q23, P3. For t outside (0, 1) appends
// P0..P3 unchanged.
void SplitBezierAt(double t, const IPoint* control, PointList& out, IPoint split);

// Number of straight steps (6..300) that flattening a cubic takes; grows with the curve's
// length and its deviation from its chords, and with the quality (at least 1). Callers pass a
// scale of 1.0.
int BezierSegmentCount(const IPoint* control, int count, int quality, double scale);

// Number of steps (5..300) from the sharpest turn between samples; quality + 6 for a nearly
// straight curve.
int BezierSegmentCountByTurn(const IPoint* control, int count, int quality);

// Number of steps (4..300) of a cubic, with its samples cut into up to three ranges of like
// curvature: the step index where each range ends and the reference deviation of each range
// (-1 for a range that never opened). -1 and all outputs -1 when the curve is shorter than
// five times `minimumLengthFactor`.
int BezierFlatteningPlan(const IPoint* control, int count, int& rangeEnd1, int& rangeEnd2, int& rangeEnd3,
                         int& reference1, int& reference2, int& reference3, double minimumLengthFactor);

// Smallest and largest x and y of 20 samples: left = smallest x, top = smallest y,
// right = largest x, bottom = largest y.
IRect BezierBoundingRect(const IPoint* control);

// Parameter of the sample (among t = 0, 2/n, 3/n, ... below 1) nearest to `point`; 0 when no
// sample is strictly nearer than P0.
double LocatePointOnBezier(const IPoint* control, int n, IPoint point);

// Cuts P0..P3 at every crossing with the segment A-B. Returns 1 and appends a start point
// followed by three points per cubic piece; returns 0, `out` untouched, when nothing was cut.
int SplitBezierAtSegmentCrossings(const IPoint* control, IPoint a, IPoint b, PointList& out);

// Appends the crossings of the curve (control points truncated to integers) with the circle,
// found on 20 samples; returns the list's new size.
int IntersectBezierCircle(DPoint centre, double radius, const DPoint* control, PointList& out);

// Appends the crossings of the segment A-B with the circle, rounded to integers; a tangent or
// a segment of two equal points adds nothing.
void SegmentCircleCrossings(DPoint centre, double radius, DPoint a, DPoint b, PointList& out);
