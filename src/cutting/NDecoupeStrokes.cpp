// Polylines of the single-stroke cutting fonts, and the number of points a stroke curve takes.

#include "cutting/NDecoupe.h"

#include "cutting/elements/CutSettings.h"
#include "geometry/GeoMath.h"

#include <cmath>
#include <numbers>

// n is the index of the last point, not a count, so n + 1 points are read: n = 3 draws points 0 to
// 3, then a fourth line back to point 0.
void NDecoupe::OutputClosedPolyline(const IPoint* points, int n)
{
    if (!points || n < 0)
        return;
    MoveTo(points[0].x, points[0].y);
    for (int i = 1; i <= n; ++i)
        LineTo(points[i].x, points[i].y);
    LineTo(points[0].x, points[0].y);
}

void NDecoupe::OutputPolyline(const IPoint* points, int n)
{
    if (!points || n < 0)
        return;
    MoveTo(points[0].x, points[0].y);
    for (int i = 1; i <= n; ++i)
        LineTo(points[i].x, points[i].y);
}

// The runs lie end to end in points and index never restarts between them: lengths 3 and 2 put the
// moves at points 0 and 3.
int NDecoupe::OutputPolylineRuns(const IPoint* points, const int* runLengths, int runCount)
{
    if (!points || !runLengths)
        return 1;
    int index = 0;
    for (int run = 0; run < runCount; ++run) {
        for (int k = 0; k < runLengths[run]; ++k, ++index) {
            if (k == 0)
                MoveTo(points[index].x, points[index].y);
            else
                LineTo(points[index].x, points[index].y);
        }
    }
    return 1;
}

// Draws nothing: it returns a point count worked out from the curve's length and sharpest turn, or
// q + 6 when the input is unusable or the curve is nearly straight.
int NDecoupe::OutputFittedPolyline(const IPoint* control, int count)
{
    if (CurrentGeometrySettings().CutResolution < 1)
        EditGeometrySettings().CutResolution = 1;
    const int q = CurrentGeometrySettings().CutResolution;
    if (!control || count < 2 || count > 4)
        return q + 6;
    IPoint reduced[4];
    for (int i = 0; i < count; ++i)
        reduced[i] = {control[i].x / 10, control[i].y / 10};
    IPoint s[20];
    EvaluateBezier(reduced, count, s, 20);
    double chords = 0.0;
    for (int k = 1; k < 19; ++k)
        chords += std::abs(s[k + 1].x - s[k].x) + std::abs(s[k + 1].y - s[k].y);
    double sharpest = 0.0;
    for (int k = 1; k <= 17; ++k) {
        const double a1 = VectorAngleD(s[k].x, s[k].y, s[k + 1].x, s[k + 1].y);
        const double a2 = VectorAngleD(s[k + 1].x, s[k + 1].y, s[k + 2].x, s[k + 2].y);
        const double change = std::fabs(a2 - a1);
        // A change this close to a full turn comes from the angle wrapping round, not from a
        // corner.
        if (change >= 2 * std::numbers::pi - 1)
            continue;
        sharpest = std::max(sharpest, change);
    }
    const double d = std::fabs(std::sin(sharpest / 2) * chords / 20);
    if (!(d > 0.1))
        return q + 6;
    int f = static_cast<int>((q + (language == "M16" ? 6 : 20)) / (13 / d));
    if (f < 1)
        f = 4;
    // Integer division makes the factor a step: 1 for q up to 5, 2 from 6 to 15.
    if (chords / f >= 7)
        f = f * (((q + 4) * 10 + 100) / 100);
    return std::clamp(f, 5, 300);
}
