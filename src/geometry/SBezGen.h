#pragma once
// Fitting a chain of cubic Bezier curves and straight segments to a run of digitised points,
// within a distance tolerance (least-squares cubic with fixed end tangents, Newton
// reparametrisation, split at the point of largest deviation).

#include "geometry/GeoTypes.h"
#include "geometry/GeometrySettings.h"

#include <cstdint>
#include <vector>

// The fitting settings in force (CurrentGeometrySettings(): FitTolerance, FitIterations,
// FitFlatScale) are read at the start of every fit. A job that needs other values for one fit
// sets them for the time of that fit through ScopedGeometrySettings, on the same thread.
// Edited with the settings above and kept for the session; no fit reads them.
extern double BezierAngleLimit;    // pi / 10 at start-up
extern double BezierSegmentLength; // 100.0 at start-up

// One fitter per job, made on the stack; it keeps nothing between calls.
//
// Result of a fit: `result` is replaced by the fitted points and one kind per segment is
// appended to `kinds`:
//   kind 0, a straight segment: its end point;
//   kind 1, a cubic: first control point, second control point, end point.
// The chain starts at the first input point, which is not written. Coordinates are truncated
// toward zero.
class SBezGen {
public:
    struct SPointStruct {
        double x = 0.0;
        double y = 0.0;
    };

    SBezGen() = default;
    virtual ~SBezGen();

    // Fits `points`, from which every point equal to the one before it is first removed (the
    // caller's list is changed in place). With `forceCurves` set every piece is a cubic.
    //
    // Beware: when two points or fewer remain, `result` holds those points themselves, the
    // start point included, and no kind is written, unlike the normal output. Callers test
    // for an empty kind list (or fewer than three input points) before reading segments.
    void FitCurve(PointList& points, PointList& result, std::vector<int32_t>& kinds, int forceCurves);

    // As FitCurve, but always runs the fit, so two points give one segment; with `useTangents`
    // set, the given tangents replace those of the data. The start tangent points from the
    // first point into the run, the end tangent from the last point back into the run.
    void FitCurveWithTangents(PointList& points, PointList& result, std::vector<int32_t>& kinds,
                              int forceCurves, int useTangents, double startTangentX, double startTangentY,
                              double endTangentX, double endTangentY);

    // The inner control points of one cubic fitted from the first to the last of `points` (no
    // tolerance test, no split). Needs at least two points: fewer raise
    // plat::InvalidArgException.
    void FitOneBezier(const PointList& points, IPoint& control1, IPoint& control2);
};
