#include "geometry/BezierToArcs.h"

#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/Lines.h"

namespace {

constexpr int kSampleCount = 20;
constexpr int kLast = kSampleCount - 1;

// The middle sample of the window from `first` to `end`, halving toward zero.
int MiddleOf(int first, int end)
{
    return first + 1 + (end - first - 2) / 2;
}

double WindowDeviation(const IPoint* s, int first, int end)
{
    const IPoint& mid = s[MiddleOf(first, end)];
    return DistancePointToLineD(mid.x, mid.y, s[first].x, s[first].y, s[end].x, s[end].y);
}

} // namespace

int BezierToArcs(const IPoint* control, double tolerance, PointList& out)
{
    IPoint s[kSampleCount];
    EvaluateBezierPoints(control, 4, s, kSampleCount);

    int first = 0;
    while (first + 2 <= kLast) {
        // Grow the window while its middle sample stays within the tolerance of its chord.
        int end = first + 2;
        double deviation = WindowDeviation(s, first, end);
        while (deviation < tolerance && end < kLast) {
            const double grown = WindowDeviation(s, first, end + 1);
            if (grown > tolerance)
                break;
            ++end;
            deviation = grown;
        }
        const IPoint& start = s[first];
        const IPoint& mid = s[MiddleOf(first, end)];
        const IPoint& stop = s[end];
        IPoint centre;
        bool noCentre = false;
        CircleCenterFrom3Points(start, mid, stop, centre, noCentre);
        if (noCentre) {
            // Collinear samples: the window is straight, and a line to its end keeps the
            // chain on the curve's samples.
            out.push_back({0, 0});
            out.push_back(stop);
        } else {
            const double cross = (double(mid.x) - start.x) * (double(stop.y) - mid.y) -
                                 (double(mid.y) - start.y) * (double(stop.x) - mid.x);
            out.push_back({1, 1});
            out.push_back(centre);
            out.push_back({cross < 0 ? 1 : 0, 0});
            out.push_back(stop);
        }
        if (end == kLast - 1) {
            out.push_back({0, 0});
            out.push_back(s[kLast]);
        }
        first = end;
    }
    return 1;
}
