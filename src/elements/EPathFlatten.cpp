// Turning one segment of a path into points.

#include "elements/EPath.h"

#include "cutting/elements/CutSettings.h"
#include "elements/PrintQualityFlag.h"
#include "geometry/ArcMeasures.h"
#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "platform/Checked.h"

#include <algorithm>

namespace {

// Number of samples of a cubic, start and end included.
int CubicSampleCount(const IPoint* control, double step)
{
    const int steps = PrintQualityFlag != 0
                          ? BezierSegmentCountByTurn(control, 4, CurrentGeometrySettings().CutResolution)
                          : BezierSegmentCount(control, 4, CurrentGeometrySettings().CutResolution, 1.0);
    int count = 2 * steps;
    if (count < 4)
        count = 5;
    count = TruncateToInt(count / step);
    if (count < 4)
        count = 8;
    if (PrintQualityFlag != 0 && count < 25)
        count = 25;
    return count;
}

void AppendCubic(const IPoint* control, double step, PointList& out)
{
    const int count = CubicSampleCount(control, step);
    PointList samples(static_cast<std::size_t>(count));
    EvaluateBezierPoints(control, 4, samples.data(), count);
    out.insert(out.end(), samples.begin() + 1, samples.end());
    // Rounding of the samples never moves the end of a curve.
    out.back() = control[3];
}

} // namespace

int32_t ArcStepsPerRadian(int32_t length, double radius, double step)
{
    // 64 bits: a long arc times a large resolution passes the 32-bit range before the cap.
    int64_t perRadian;
    if (CurrentGeometrySettings().CutResolution < 1)
        perRadian = length / 500;
    else if (radius / 1000.0 > 10.0)
        perRadian = int64_t{length / 2000} * CurrentGeometrySettings().CutResolution;
    else if (radius / 1000.0 > 5.0)
        perRadian = int64_t{length / 1500} * CurrentGeometrySettings().CutResolution;
    else
        perRadian = int64_t{length / 900} * CurrentGeometrySettings().CutResolution;
    perRadian = std::min<int64_t>(perRadian, 1000);
    int32_t steps = TruncateToInt(perRadian / step);
    if (steps < 8)
        steps = 9;
    return steps;
}

void EPath::FlattenSegment(int32_t kind, int32_t& pointIndex, PointList& out, double step) const
{
    if (pointIndex > static_cast<int32_t>(m_points.size()) - 1)
        pointIndex = 0;
    if (kind > PathQuadratic)
        return;
    const int32_t p = pointIndex;

    if (kind < PathBezier) {
        out.push_back(plat::At(m_points, p));
        pointIndex = p + 1;
        return;
    }

    if (kind == PathBezier) {
        const IPoint control[4] = {plat::At(m_points, p - 1), plat::At(m_points, p),
                                   plat::At(m_points, p + 1), plat::At(m_points, p + 2)};
        AppendCubic(control, step, out);
        pointIndex = p + 3;
        return;
    }

    if (kind == PathQuadratic) {
        // The same curve as a cubic: its inner controls lie two thirds of the way from each end
        // toward the quadratic's control point.
        const IPoint start = plat::At(m_points, p - 1);
        const IPoint quad = plat::At(m_points, p);
        const IPoint end = plat::At(m_points, p + 1);
        IPoint control[4] = {start, quad, quad, end};
        ExtendSegment(start.x, start.y, control[1].x, control[1].y,
                      -PointDistance(start.x, start.y, quad.x, quad.y) / 3.0);
        ExtendSegment(end.x, end.y, control[2].x, control[2].y,
                      -PointDistance(quad.x, quad.y, end.x, end.y) / 3.0);
        AppendCubic(control, step, out);
        pointIndex = p + 2;
        return;
    }

    // Arc.
    const IPoint start = plat::At(m_points, p - 1);
    const IPoint centre = plat::At(m_points, p);
    const int direction = plat::At(m_points, p + 1).x;
    const IPoint end = plat::At(m_points, p + 2);
    pointIndex = p + 3;

    const ArcMeasures measures = MeasureArc(centre, start, end);
    const double radius = measures.startRadius;
    const int32_t length = TruncateToInt(ArcLength(measures, direction));
    const int32_t steps = ArcStepsPerRadian(length, radius, step);
    if (radius <= 4.0)
        return;
    // One buffer for every arc flattened on this thread.
    thread_local PointList samples;
    SampleMeasuredArc(measures, centre, start, end, direction, steps, samples);
    if (samples.size() > 1)
        out.insert(out.end(), samples.begin() + 1, samples.end());
}
