/*
 * Samples integer Bezier curves into points, and measures, splits and intersects them through
 * those samples. EvaluateAt is the shared kernel: it works in doubles and truncates to whole
 * units, so the chords, deviations and crossings found here belong to a polyline close to the
 * curve, not to the exact curve. The counting and planning functions take 20 samples and turn
 * their length and bend into a number of steps. Cutting by a segment runs in a fixed order: sample
 * the curve, intersect each chord, find the crossing's parameter with LocatePointOnBezier, then
 * cut with SplitBezierAt. The one changing state kept between calls is the per-thread table in
 * SampleScales.
 */
#include "geometry/Bezier.h"

#include "geometry/GeoMath.h"
#include "geometry/Lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The nested Bernstein evaluation: one power per sample, and the ratio r kept below 1 by
// working from the nearer end, so every curve costs the same whatever its size. Coordinates
// are truncated toward zero. `knownScale`, when given, is that power worked out before.
IPoint EvaluateAt(const IPoint* control, int degree, const double* weights, double t,
                  const double* knownScale = nullptr)
{
    // Sums weights[k] * control[k] * r^k from the far control point inward, then multiplies by the
    // common power. The far point's own weight is left out because a binomial row ends in 1. For a
    // quadratic at t = 0.5, r is 1 and scale 0.25, which gives (P0 + 2*P1 + P2) / 4.
    double x;
    double y;
    double scale;
    if (t <= 0.5) {
        const double s = 1.0 - t;
        scale = knownScale ? *knownScale : std::pow(s, degree);
        const double r = t / s;
        x = control[degree].x;
        y = control[degree].y;
        for (int k = degree; k >= 1; --k) {
            x = weights[k - 1] * control[k - 1].x + r * x;
            y = weights[k - 1] * control[k - 1].y + r * y;
        }
    } else {
        // The mirror image for the second half, starting from control[0]. Changing over at 0.5
        // keeps the divisor at 0.5 or more, so t = 1 is no division by zero: r is 0 there and the
        // end control point comes out exactly.
        scale = knownScale ? *knownScale : std::pow(t, degree);
        const double r = (1.0 - t) / t;
        x = control[0].x;
        y = control[0].y;
        for (int k = 1; k <= degree; ++k) {
            x = weights[k] * control[k].x + r * x;
            y = weights[k] * control[k].y + r * y;
        }
    }
    return {TruncateToInt(x * scale), TruncateToInt(y * scale)};
}

// The powers EvaluateAt takes at the n samples of a quadratic or a cubic, the same numbers it
// works out itself: they depend only on the sample, and a page of curves samples thousands of
// curves at the same few counts. Null for a count beyond the kept ones.
const double* SampleScales(int n, int degree)
{
    constexpr int KeptCounts = 1024;
    // A count below 2 would divide by zero in the step, and only degrees 2 and 3 have a slot in
    // the table.
    if (n < 2 || n > KeptCounts || (degree != 2 && degree != 3))
        return nullptr;
    // Each thread fills its own tables, so no lock is needed. A filled table is not changed again,
    // and growing the outer vector moves the inner ones together with their buffers, so a pointer
    // returned earlier stays valid on its thread. With all counts in use this comes to about 4 MB
    // per degree and thread.
    thread_local std::vector<std::vector<double>> kept[2];
    std::vector<std::vector<double>>& byCount = kept[degree - 2];
    if (byCount.size() <= static_cast<std::size_t>(n))
        byCount.resize(static_cast<std::size_t>(n) + 1);
    std::vector<double>& scales = byCount[static_cast<std::size_t>(n)];
    if (scales.empty()) {
        const double step = 1.0 / (n - 1);
        scales.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Must stay the same expression, with the same 0.5 test below, as EvaluateBezierPoints
            // and EvaluateAt use. Otherwise a sample close to the middle could get the power meant
            // for the other branch.
            const double t = step * i;
            scales[static_cast<std::size_t>(i)] = t <= 0.5 ? std::pow(1.0 - t, degree) : std::pow(t, degree);
        }
    }
    return scales.data();
}

// The binomial row of the given degree.
std::vector<double> BinomialRow(int degree)
{
    // Each entry follows from the one before it: degree 4 gives 1, 4, 6, 4, 1. Multiplying before
    // dividing keeps the steps in whole numbers. The degree must be 0 or more, as the first entry
    // is written unconditionally.
    std::vector<double> weights(static_cast<size_t>(degree) + 1);
    weights[0] = 1.0;
    for (int k = 0; k < degree; ++k)
        weights[k + 1] = (degree - k) * weights[k] / (k + 1);
    return weights;
}

// The cubic point at t in doubles, by the plain Bernstein sum.
DPoint CubicAt(const IPoint* p, double t)
{
    const double s = 1.0 - t;
    const double b0 = s * s * s;
    const double b1 = 3.0 * t * s * s;
    const double b2 = 3.0 * t * t * s;
    const double b3 = t * t * t;
    return {b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x,
            b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y};
}

double DistanceFromLine(IPoint p, IPoint a, IPoint b)
{
    return DistancePointToLineD(p.x, p.y, a.x, a.y, b.x, b.y);
}

constexpr int kSampleCount = 20;

// 20 samples of the control points divided by 10, as the turn and plan counts measure in
// thousandths of an inch.
void SampleScaledDown(const IPoint* control, int count, IPoint* samples)
{
    // Room for a cubic at most, so count may not exceed 4. The division truncates toward zero: 19
    // becomes 1 and -19 becomes -1.
    IPoint scaled[4];
    for (int i = 0; i < count; ++i)
        scaled[i] = {control[i].x / 10, control[i].y / 10};
    EvaluateBezierPoints(scaled, count, samples, kSampleCount);
}

// Manhattan length of the chords 1-2 .. 18-19: the chord from the first sample is not counted.
double ManhattanLengthFromSecondSample(const IPoint* samples)
{
    double length = 0.0;
    for (int k = 1; k < kSampleCount - 1; ++k)
        length += std::abs(static_cast<double>(samples[k + 1].x) - samples[k].x) +
                  std::abs(static_cast<double>(samples[k + 1].y) - samples[k].y);
    return length;
}

} // namespace

// `samples` needs room for n points. Both ends are copied from the control points rather than
// evaluated; n = 1 writes the start alone and n = 0 writes nothing.
void EvaluateBezierPoints(const IPoint* control, int count, IPoint* samples, int n)
{
    static const double quadratic[] = {1.0, 2.0, 1.0};
    static const double cubic[] = {1.0, 3.0, 3.0, 1.0};
    const int degree = count - 1;
    std::vector<double> otherDegree;
    const double* weights = cubic;
    if (degree == 2) {
        weights = quadratic;
    } else if (degree != 3) {
        otherDegree = BinomialRow(std::max(degree, 0));
        weights = otherDegree.data();
    }
    if (n < 2) {
        if (n == 1)
            samples[0] = control[0];
        return;
    }
    const double step = 1.0 / (n - 1);
    // When this is null, EvaluateAt works out the power itself, with the same result.
    const double* scales = SampleScales(n, degree);
    samples[0] = control[0];
    for (int i = 1; i < n - 1; ++i)
        samples[i] = EvaluateAt(control, degree, weights, step * i, scales ? scales + i : nullptr);
    // Exactly the end control point: step * (n - 1) can fall a hair short of 1 and truncate
    // one unit away from it.
    samples[n - 1] = control[degree];
}

// On entry n is the number of samples to try, on return the number of points kept. That can be one
// more than requested, because the end control point is added when the last kept point differs
// from it. `samples` is cleared first, so `control` must not point into it. Consecutive equal
// points are dropped; above 10 requested samples, points that bend the line too little are dropped
// too.
void EvaluateBezierPointsN(const IPoint* control, int count, PointList& samples, int& n, int limit1,
                           int limit2, int limit3, int divisor1, int divisor2, int divisor3)
{
    const int degree = count - 1;
    const std::vector<double> weights = BinomialRow(degree);
    const int requested = std::max(n, 1);
    const bool thinning = requested > 10;
    // Integer division: a divisor of 3 gives 9. Above 28 the threshold becomes 0, which keeps
    // every distinct point.
    const auto thresholdFor = [](int divisor) { return divisor < 1 ? 23 : 28 / divisor; };

    int threshold = 15;
    int accumulated = 0;
    double last = 0.0;
    samples.clear();
    samples.reserve(static_cast<size_t>(requested) + 1);
    for (int i = 1; i <= requested; ++i) {
        const double t = requested == 1 ? 0.0 : static_cast<double>(i - 1) / (requested - 1);
        const IPoint point = EvaluateAt(control, degree, weights.data(), t);
        // The 1-based place this point would take in the output, which falls behind i as soon as
        // points are dropped.
        const int position = static_cast<int>(samples.size()) + 1;
        if (position >= 2 && point == samples.back())
            continue;
        // From the fourth place on there are at least three kept points, so the two read below
        // exist. The limits are compared with the sample number i, not with the place; from limit3
        // on, the last threshold set stays in force.
        if (thinning && position >= 4 && position < requested) {
            if (i < limit1)
                threshold = thresholdFor(divisor1);
            else if (i < limit2)
                threshold = thresholdFor(divisor2);
            else if (i < limit3)
                threshold = thresholdFor(divisor3);
            // `accumulated` already holds the truncated last deviation, so the newest one counts
            // twice here. With threshold 15, a deviation of 6.5 drops the point and leaves 6; a
            // following 5 makes 11 and drops the next; then 11 + 5 = 16 reaches 15, so the point
            // after that is kept without being measured and both sums restart.
            last = accumulated + last;
            if (threshold <= last) {
                accumulated = 0;
                last = 0.0;
            } else {
                // Measures how far the last kept point lies from the segment joining the one
                // before it to the new point, that is, how much the line bends there.
                const IPoint& before = samples[samples.size() - 2];
                const IPoint& middle = samples.back();
                const double deviation =
                    DistancePointToSegmentD(middle.x, middle.y, before.x, before.y, point.x, point.y);
                last = deviation;
                if (accumulated + deviation < threshold) {
                    accumulated += TruncateToInt(deviation);
                    continue;
                }
                accumulated = 0;
                last = 0.0;
            }
        }
        samples.push_back(point);
    }
    // Thinning may have dropped the final sample, and a request for one sample yields only the
    // start, so the curve's end is made sure of here.
    if (samples.empty() || samples.back() != control[degree])
        samples.push_back(control[degree]);
    n = static_cast<int>(samples.size());
}

// Appends seven points, two cubics sharing the fourth: indices 0 to 3 and 3 to 6. The caller's
// `split` is used as the joint in place of the computed curve point, so the halves meet exactly
// where the caller found the cut.
void SplitBezierAt(double t, const IPoint* control, PointList& out, IPoint split)
{
    // Written as a negation so that a NaN also ends here. Only the four original points are
    // appended then, so a caller that counts on seven must check t first.
    if (!(t > 0.0 && t < 1.0)) {
        out.insert(out.end(), control, control + 4);
        return;
    }
    // de Casteljau on integers: each intermediate point is truncated before it is used again.
    const auto lerp = [t](IPoint a, IPoint b) {
        return IPoint{TruncateToInt(a.x + (static_cast<double>(b.x) - a.x) * t),
                      TruncateToInt(a.y + (static_cast<double>(b.y) - a.y) * t)};
    };
    const IPoint q01 = lerp(control[0], control[1]);
    const IPoint q12 = lerp(control[1], control[2]);
    const IPoint q23 = lerp(control[2], control[3]);
    const IPoint q012 = lerp(q01, q12);
    const IPoint q123 = lerp(q12, q23);
    out.insert(out.end(), {control[0], q01, q012, split, q123, q23, control[3]});
}

// Takes the largest distance of a sample from the line through its two neighbours as the measure
// of bend, and returns 6 to 300 steps.
int BezierSegmentCount(const IPoint* control, int count, int quality, double scale)
{
    const int q = std::max(quality, 1);
    IPoint samples[kSampleCount];
    EvaluateBezierPoints(control, count, samples, kSampleCount);
    const double length = ManhattanLengthFromSecondSample(samples);
    double deviation = 0.0;
    for (int k = 1; k <= 17; ++k)
        deviation = std::max(deviation, DistanceFromLine(samples[k + 1], samples[k], samples[k + 2]));

    // 64-bit counts: a huge curve's count may pass the 32-bit range before it is clamped.
    int64_t steps = deviation > 0.1 ? TruncateToInt(std::floor(deviation * 10.0 / 45.0)) : int64_t{q} + 6;
    // A deviation above 0.1 but below 4.5 floors to 0, and the next test divides by steps.
    if (steps < 1)
        steps = 4;
    // Steps shorter than 15 scaled units are too fine, so the count then comes from the length
    // alone, one per 4 units. Otherwise quality multiplies it by a whole number: 1 up to quality
    // 5, 2 from 6, 3 from 16. With deviation 90, length 6000, scale 1 and quality 6, 20 steps of
    // 300 units become 40.
    if (length / scale / static_cast<double>(steps) < 15.0)
        steps = TruncateToInt(std::floor(length / scale)) / 4;
    else
        steps = steps * ((10 * int64_t{q} + 140) / 100);
    return static_cast<int>(std::clamp<int64_t>(steps, 6, 300));
}

// Judges the bend by the sharpest change of direction between neighbouring chords instead of by
// distance. Lengths here are in the scaled-down units, a tenth of the control points'.
int BezierSegmentCountByTurn(const IPoint* control, int count, int quality)
{
    const int q = std::max(quality, 1);
    IPoint samples[kSampleCount];
    SampleScaledDown(control, count, samples);
    const double length = ManhattanLengthFromSecondSample(samples);
    double turn = 0.0;
    for (int k = 1; k <= 17; ++k) {
        const double a1 = VectorAngleD(samples[k].x, samples[k].y, samples[k + 1].x, samples[k + 1].y);
        const double a2 =
            VectorAngleD(samples[k + 1].x, samples[k + 1].y, samples[k + 2].x, samples[k + 2].y);
        const double difference = std::fabs(a1 - a2);
        // A difference near a full turn is a direction crossing the zero angle, not a turn.
        if (difference < TwoPi - 1.0)
            turn = std::max(turn, difference);
    }
    // Grows with both the turn and the length, so a short curve with a sharp turn can still count
    // as flat.
    const double f = std::fabs(std::sin(turn / 2.0) * length / 20.0);
    if (f <= 0.1)
        return q + 6;
    // For example, quality 10 and f = 2 give 30 * 2 / 3 = 20 steps; if the length is at least 140,
    // the factor 240 / 100 = 2 below makes it 40.
    int64_t steps = TruncateToInt(std::floor((q + 20.0) * f / 3.0));
    if (steps <= 0)
        steps = 4;
    if (length / static_cast<double>(steps) >= 7.0)
        steps = steps * ((10 * int64_t{q} + 140) / 100);
    return static_cast<int>(std::clamp<int64_t>(steps, 5, 300));
}

// Returns the step count and describes up to three stretches of similar bend, each by its end, in
// steps, and a reference value. A curve shorter than five times minimumLengthFactor, in
// scaled-down units, returns -1 and leaves all six outputs at -1.
int BezierFlatteningPlan(const IPoint* control, int count, int& rangeEnd1, int& rangeEnd2, int& rangeEnd3,
                         int& reference1, int& reference2, int& reference3, double minimumLengthFactor)
{
    int* ends[3] = {&rangeEnd1, &rangeEnd2, &rangeEnd3};
    int* references[3] = {&reference1, &reference2, &reference3};
    for (int r = 0; r < 3; ++r)
        *ends[r] = *references[r] = -1;

    IPoint samples[kSampleCount];
    SampleScaledDown(control, count, samples);
    double sum = 0.0;
    for (int k = 1; k < kSampleCount - 1; ++k)
        sum += PointDistance(samples[k].x, samples[k].y, samples[k + 1].x, samples[k + 1].y);
    double deviations[18] = {};
    double largest = 0.0;
    for (int k = 1; k <= 17; ++k) {
        deviations[k] = DistanceFromLine(samples[k + 1], samples[k], samples[k + 2]);
        largest = std::max(largest, deviations[k]);
    }
    if (5.0 * minimumLengthFactor > sum)
        return -1;

    // This is the largest deviation times 20 / 3, floored: a deviation of 3 gives 20.
    const int64_t c = largest > 0.1 ? TruncateToInt(std::floor(20.0 / (3.0 / largest))) : 8;
    const int64_t d = std::max<int64_t>(c, 4);

    // Ranges of like curvature: a deviation within 2 of the open range's reference extends it
    // (and may lower the reference); one further off makes the next range wait, and the value
    // after that opens it. Past the third range other values are ignored.
    int range = 0;
    bool waiting = true;
    for (int k = 1; k <= 17; ++k) {
        // Relates each deviation to the step count. Once c is 4 or more, the largest comes out
        // between about 3 and 3.75, which is the scale the tolerance of 2 below is meant for.
        const double w = deviations[k] * 20.0 / static_cast<double>(d);
        if (waiting) {
            *references[range] = TruncateToInt(w);
            waiting = false;
        }
        int& reference = *references[range];
        // With values 0.5, 0.6, 3.1, 3.2 the first range gets reference 0 and end 2; 3.1 is too
        // far off and closes it, and 3.2 opens the second range with reference 3 and end 4.
        if (std::fabs(w - reference) < 2.0) {
            *ends[range] = k;
            if (w < reference)
                reference = RoundToInt(w);
        } else if (range == 0) {
            // Provisional: the next value overwrites it when it opens the range, so it stands only
            // if the break comes at the last sample.
            reference2 = TruncateToInt(w);
            range = 1;
            waiting = true;
        } else if (range == 1) {
            reference3 = reference2;
            range = 2;
            waiting = true;
        }
    }
    // Converts ends counted in the 20 samples to ends counted in d steps: with d = 40, end 10
    // becomes 20.
    for (int r = 0; r < 3; ++r)
        *ends[r] = static_cast<int>(*ends[r] * d / 20);

    int64_t steps = d + 1;
    if (steps < 8)
        steps = 9;
    // Steps shorter than 4 scaled-down units are not worth drawing, so a small curve gets just 4.
    if (sum / static_cast<double>(steps) < 4.0)
        steps = 4;
    return static_cast<int>(std::min<int64_t>(steps, 300));
}

// Bounds the 20 samples, not the exact curve, so an extreme between two samples can reach slightly
// outside the box. `control` must hold four points.
IRect BezierBoundingRect(const IPoint* control)
{
    IPoint samples[kSampleCount];
    EvaluateBezierPoints(control, 4, samples, kSampleCount);
    IRect box{samples[0].x, samples[0].y, samples[0].x, samples[0].y};
    for (const IPoint& p : samples) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

// Returns the parameter of the tried sample nearest to `point`, to a resolution of 1 / n. The
// start is the first candidate and the loop stops before 1, so the result is 0 or lies strictly
// between 0 and 1. On equal distances the smaller parameter wins.
double LocatePointOnBezier(const IPoint* control, int n, IPoint point)
{
    double bestT = 0.0;
    double best = PointDistance(control[0].x, control[0].y, point.x, point.y);
    if (n <= 0)
        return bestT;
    const double step = 1.0 / n;
    for (double t = 2.0 / n; t < 1.0; t += step) {
        const DPoint exact = CubicAt(control, t);
        const double distance =
            PointDistance(TruncateToInt(exact.x), TruncateToInt(exact.y), point.x, point.y);
        if (distance < best) {
            best = distance;
            bestT = t;
        }
    }
    return bestT;
}

// Appends the curve cut at its crossings with segment a-b as one chain of cubics sharing their
// joints: 3 * cuts + 4 points. Returns 0 and leaves `out` alone when there is no cut.
int SplitBezierAtSegmentCrossings(const IPoint* control, IPoint a, IPoint b, PointList& out)
{
    // The control points' box and the segment's box, each grown by this margin, must meet.
    constexpr int64_t kMargin = 2000;
    int64_t curveMinX = control[0].x, curveMaxX = control[0].x;
    int64_t curveMinY = control[0].y, curveMaxY = control[0].y;
    for (int i = 1; i < 4; ++i) {
        curveMinX = std::min<int64_t>(curveMinX, control[i].x);
        curveMaxX = std::max<int64_t>(curveMaxX, control[i].x);
        curveMinY = std::min<int64_t>(curveMinY, control[i].y);
        curveMaxY = std::max<int64_t>(curveMaxY, control[i].y);
    }
    const int64_t segmentMinX = std::min(a.x, b.x);
    const int64_t segmentMaxX = std::max(a.x, b.x);
    const int64_t segmentMinY = std::min(a.y, b.y);
    const int64_t segmentMaxY = std::max(a.y, b.y);
    // With both boxes grown, they may lie up to 4000 units apart on an axis and still pass. The
    // 64-bit values keep the margins from overflowing near the ends of the int range.
    if (curveMaxX + kMargin < segmentMinX - kMargin || segmentMaxX + kMargin < curveMinX - kMargin ||
        curveMaxY + kMargin < segmentMinY - kMargin || segmentMaxY + kMargin < curveMinY - kMargin)
        return 0;

    constexpr int kCrossingSamples = 99;
    IPoint samples[kCrossingSamples];
    EvaluateBezierPoints(control, 4, samples, kCrossingSamples);
    // Nudged off the integer grid so that the segment never passes exactly through a sample.
    const double ax = a.x + 0.01;
    const double ay = a.y + 0.02;
    const double bx = b.x + 0.03;
    const double by = b.y + 0.04;

    IPoint current[4] = {control[0], control[1], control[2], control[3]};
    PointList pieces;
    // The chords come from the whole curve and are walked from start to end, so each new cut falls
    // in the piece still left over from the previous one.
    for (int k = 0; k + 1 < kCrossingSamples; ++k) {
        double x;
        double y;
        if (SegmentIntersectionD(samples[k].x, samples[k].y, samples[k + 1].x, samples[k + 1].y, ax, ay, bx,
                                 by, x, y) != 1)
            continue;
        const IPoint crossing{TruncateToInt(x), TruncateToInt(y)};
        // Searched on the remaining piece, not on the whole curve: after a cut the piece has its
        // own parameter running from 0 to 1.
        const double t = LocatePointOnBezier(current, kCrossingSamples, crossing);
        // A crossing located at the current piece's start is already a cut: splitting there
        // would make no second half.
        if (!(t > 0.0 && t < 1.0))
            continue;
        PointList halves;
        SplitBezierAt(t, current, halves, crossing);
        // The first cut stores all four points of its first half; later ones skip the first, which
        // is already there as the previous joint. Two cuts thus store 7 points, and the last three
        // of the remainder make 10.
        pieces.insert(pieces.end(), pieces.empty() ? halves.begin() : halves.begin() + 1, halves.begin() + 4);
        // The second half, from the joint on, becomes the piece that later crossings cut.
        std::copy(halves.begin() + 3, halves.end(), current);
    }
    if (pieces.size() < 2)
        return 0;
    out.insert(out.end(), pieces.begin(), pieces.end());
    out.insert(out.end(), current + 1, current + 4);
    return 1;
}

// Truncates the control points, then tests the 19 chords in curve order. Duplicates are not
// removed.
int IntersectBezierCircle(DPoint centre, double radius, const DPoint* control, PointList& out)
{
    IPoint truncated[4];
    for (int i = 0; i < 4; ++i)
        truncated[i] = {TruncateToInt(control[i].x), TruncateToInt(control[i].y)};
    IPoint samples[kSampleCount];
    EvaluateBezierPoints(truncated, 4, samples, kSampleCount);
    for (int k = 0; k + 1 < kSampleCount; ++k)
        SegmentCircleCrossings(
            centre, radius, {static_cast<double>(samples[k].x), static_cast<double>(samples[k].y)},
            {static_cast<double>(samples[k + 1].x), static_cast<double>(samples[k + 1].y)}, out);
    // Counts everything in `out`, including points it held before the call.
    return static_cast<int>(out.size());
}

void SegmentCircleCrossings(DPoint centre, double radius, DPoint a, DPoint b, PointList& out)
{
    // Working relative to the centre puts the circle at the origin, which leaves x^2 + y^2 =
    // radius^2 to solve.
    const DPoint ra{a.x - centre.x, a.y - centre.y};
    const DPoint rb{b.x - centre.x, b.y - centre.y};
    double m = 0.0;
    double k = 0.0;
    const int kind = LineEquationD(ra.x, ra.y, rb.x, rb.y, m, k);
    DPoint candidates[2];
    int candidateCount = 0;
    if (kind == 1) {
        // Kind 1 is the line y = m*x + k. Put into the circle's equation it gives (m^2 + 1)*x^2 +
        // 2*m*k*x + k^2 - radius^2 = 0, and this is its discriminant. The strict test below means
        // a line that only touches the circle adds nothing.
        const double disc = (2.0 * m * k) * (2.0 * m * k) - 4.0 * (m * m + 1.0) * (k * k - radius * radius);
        if (disc > 0.0) {
            const double root = std::sqrt(disc);
            const double x1 = (-2.0 * m * k + root) / (2.0 * (m * m + 1.0));
            const double x2 = (-2.0 * m * k - root) / (2.0 * (m * m + 1.0));
            candidates[candidateCount++] = {x1, m * x1 + k};
            candidates[candidateCount++] = {x2, m * x2 + k};
        }
    } else if (kind == 2 || kind == 3) {
        // Kind 2 is the vertical line x = k, kind 3 the horizontal y = k. For radius 5 and k = 3,
        // w is 16 and the other coordinate is 4 or -4.
        const double w = radius * radius - k * k;
        if (w > 0.0) {
            const double root = std::sqrt(w);
            if (kind == 2) {
                candidates[candidateCount++] = {k, root};
                candidates[candidateCount++] = {k, -root};
            } else {
                candidates[candidateCount++] = {root, k};
                candidates[candidateCount++] = {-root, k};
            }
        }
    }
    // The candidates lie on the infinite line, so those outside the segment are dropped before the
    // rest are moved back by the centre and rounded. They are appended in the order the roots were
    // taken, not in order from a to b.
    for (int i = 0; i < candidateCount; ++i) {
        const DPoint& c = candidates[i];
        if (IsPointOnSegmentD(c.x, c.y, ra.x, ra.y, rb.x, rb.y))
            out.push_back({RoundToInt(c.x + centre.x), RoundToInt(c.y + centre.y)});
    }
}
