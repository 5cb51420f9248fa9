#include "geometry/SBezGen.h"

#include "geometry/GeoMath.h"
#include "platform/Checked.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <vector>

double BezierAngleLimit = Pi / 10.0;
double BezierSegmentLength = 100.0;

namespace {

using Vec = SBezGen::SPointStruct;

Vec operator+(Vec a, Vec b)
{
    return {a.x + b.x, a.y + b.y};
}

Vec operator-(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y};
}

Vec operator*(Vec a, double f)
{
    return {a.x * f, a.y * f};
}

Vec operator-(Vec a)
{
    return {-a.x, -a.y};
}

double Length(Vec a)
{
    return std::sqrt(a.x * a.x + a.y * a.y);
}

// A zero vector stays zero.
Vec Normalised(Vec v)
{
    const double length = Length(v);
    return length == 0.0 ? v : v * (1.0 / length);
}

Vec ScaledTo(Vec v, double length)
{
    const double current = Length(v);
    return current == 0.0 ? v : v * (length / current);
}

struct Cubic {
    Vec p[4];
};

// The arithmetic of the fit on one point (T = double) or on two neighbouring points at once
// (T = Pair, one point in each lane). Each lane goes through the same operations in the same
// order as a lone double, and is rounded on its own, so both forms give the same bits.
using Pair = double __attribute__((vector_size(16)));

// A value in every lane (a sum with zero would turn -0 into +0).
template <typename T> inline T Splat(double value)
{
    if constexpr (std::is_same_v<T, double>)
        return value;
    else
        return Pair{value, value};
}

// One step of de Casteljau's construction: the blend of two neighbours by (1 - t) and t.
template <typename T> [[gnu::always_inline]] inline T Blend(T a, T b, T s, T t)
{
    return a * s + b * t;
}

// de Casteljau's construction on `Degree + 1` control points (degree 1 to 3), written out so
// that it stays in registers.
template <int Degree, typename T> [[gnu::always_inline]] inline T Evaluate(const double* c, T t)
{
    const T s = 1.0 - t;
    const T c0 = Splat<T>(c[0]), c1 = Splat<T>(c[1]);
    if constexpr (Degree == 1) {
        return Blend(c0, c1, s, t);
    } else if constexpr (Degree == 2) {
        const T c2 = Splat<T>(c[2]);
        return Blend(Blend(c0, c1, s, t), Blend(c1, c2, s, t), s, t);
    } else {
        static_assert(Degree == 3);
        const T c2 = Splat<T>(c[2]), c3 = Splat<T>(c[3]);
        const T b01 = Blend(c0, c1, s, t), b12 = Blend(c1, c2, s, t), b23 = Blend(c2, c3, s, t);
        return Blend(Blend(b01, b12, s, t), Blend(b12, b23, s, t), s, t);
    }
}

template <int Degree, typename T>
[[gnu::always_inline]] inline void Evaluate(const double* cx, const double* cy, T t, T& x, T& y)
{
    x = Evaluate<Degree>(cx, t);
    y = Evaluate<Degree>(cy, t);
}

// The terms a point at parameter t adds to the least-squares sums.
template <typename T> struct SumTerms {
    T c11, c12, c22, x1, x2;
};

// The end points and tangents of a run as the sums need them: t scaled to length b is
// t * (b / |t|), or t itself when it is zero.
struct RunEnds {
    Vec p0, p3, t1, t2;
    double length1, length2;
};

template <typename T> [[gnu::always_inline]] inline SumTerms<T> TermsAt(const RunEnds& ends, T t, T px, T py)
{
    const T s = 1.0 - t;
    const T b0 = s * s * s;
    const T b1 = 3.0 * t * s * s;
    const T b2 = 3.0 * t * t * s;
    const T b3 = t * t * t;
    T a1x, a1y, a2x, a2y;
    if (ends.length1 == 0.0) {
        a1x = Splat<T>(ends.t1.x);
        a1y = Splat<T>(ends.t1.y);
    } else {
        const T f = b1 / ends.length1;
        a1x = ends.t1.x * f;
        a1y = ends.t1.y * f;
    }
    if (ends.length2 == 0.0) {
        a2x = Splat<T>(ends.t2.x);
        a2y = Splat<T>(ends.t2.y);
    } else {
        const T f = b2 / ends.length2;
        a2x = ends.t2.x * f;
        a2y = ends.t2.y * f;
    }
    const T w0 = b0 + b1;
    const T w3 = b2 + b3;
    const T rx = px - (ends.p0.x * w0 + ends.p3.x * w3);
    const T ry = py - (ends.p0.y * w0 + ends.p3.y * w3);
    return {a1x * a1x + a1y * a1y, a1x * a2x + a1y * a2y, a2x * a2x + a2y * a2y, a1x * rx + a1y * ry,
            a2x * rx + a2y * ry};
}

// The sums, added point after point in order.
struct Sums {
    double c11 = 0.0, c12 = 0.0, c22 = 0.0, x1 = 0.0, x2 = 0.0;

    void Add(const SumTerms<double>& terms)
    {
        c11 += terms.c11;
        c12 += terms.c12;
        c22 += terms.c22;
        x1 += terms.x1;
        x2 += terms.x2;
    }
    void Add(const SumTerms<Pair>& terms)
    {
        for (int lane = 0; lane < 2; ++lane) {
            c11 += terms.c11[lane];
            c12 += terms.c12[lane];
            c22 += terms.c22[lane];
            x1 += terms.x1[lane];
            x2 += terms.x2[lane];
        }
    }
};

// A Newton step of parameter t toward the point's nearest point of the curve, from the curve's
// point q there and its first and second derivatives (d1x/d1y: 3 points, d2x/d2y: 2).
template <typename T>
[[gnu::always_inline]] inline T NewtonStep(const double* d1x, const double* d1y, const double* d2x,
                                           const double* d2y, T t, T qx, T qy, T px, T py)
{
    T q1x, q1y, q2x, q2y;
    Evaluate<2>(d1x, d1y, t, q1x, q1y);
    Evaluate<1>(d2x, d2y, t, q2x, q2y);
    const T ox = qx - px;
    const T oy = qy - py;
    T denominator = (q1x * q1x + q1y * q1y) + (ox * q2x + oy * q2y);
    if constexpr (std::is_same_v<T, double>) {
        if (denominator == 0.0)
            denominator = 1.0;
    } else {
        denominator = denominator == 0.0 ? Splat<T>(1.0) : denominator;
    }
    return t - (ox * q1x + oy * q1y) / denominator;
}

// One fit over a working list: the runs still to fit are kept on an explicit stack rather
// than by recursion, as a long noisy run can split many thousand times.
class Fit {
public:
    Fit(std::vector<Vec>& points, bool forceCurves, std::vector<Vec>& result, std::vector<int32_t>& kinds)
        : points_(points), force_(forceCurves), result_(result), kinds_(kinds),
          tolerance_(CurrentGeometrySettings().FitTolerance),
          iterations_(CurrentGeometrySettings().FitIterations),
          flatLimit_(CurrentGeometrySettings().FitFlatScale / 5000.0)
    {
    }

    // Fits the whole working list with the given end tangents.
    void Run(Vec startTangent, Vec endTangent)
    {
        std::vector<Piece> pending{{0, static_cast<int>(points_.size()) - 1, startTangent, endTangent}};
        while (!pending.empty()) {
            const Piece piece = pending.back();
            pending.pop_back();
            int split = 0;
            if (!FitPiece(piece, split))
                continue;
            const Vec joint = JointTangent(split);
            // The first part goes on top of the stack so that its segments come first.
            pending.push_back({split, piece.last, -joint, piece.endTangent});
            pending.push_back({piece.first, split, piece.startTangent, joint});
        }
    }

    // The inner control points of a single curve over the whole list.
    Cubic OneCurve(Vec startTangent, Vec endTangent)
    {
        const int last = static_cast<int>(points_.size()) - 1;
        ChordParameters(0, last, u_);
        return Solve(0, last, u_, Ends(0, last, startTangent, endTangent));
    }

private:
    struct Piece {
        int first;
        int last;
        Vec startTangent;
        Vec endTangent;
    };

    // Fits one run; false when it was written, true when it must be split at `split`.
    bool FitPiece(const Piece& piece, int& split)
    {
        const int first = piece.first;
        const int last = piece.last;
        const Vec& p0 = points_[first];
        const Vec& p3 = points_[last];
        if (last == first + 1) {
            const double third = Length(p3 - p0) / 3.0;
            Write({p0, p0 + ScaledTo(piece.startTangent, third), p3 + ScaledTo(piece.endTangent, third), p3});
            return false;
        }
        const RunEnds ends = Ends(first, last, piece.startTangent, piece.endTangent);
        ChordParameters(first, last, u_);
        Cubic curve = Solve(first, last, u_, ends);
        double deviation = Deviation(first, last, u_, curve, split);
        if (last - first < 3 && !force_) {
            for (int i = first + 1; i <= last; ++i)
                WriteLine(points_[i]);
            return false;
        }
        if (tolerance_ > deviation) {
            Write(curve);
            return false;
        }
        // The Newton rounds are tried only for a curve already fairly close: the tolerance
        // squared is compared with a plain distance.
        if (deviation < tolerance_ * tolerance_) {
            for (int round = 0; round < iterations_; ++round) {
                curve = ReparametriseAndSolve(first, last, curve, ends);
                int roundSplit = 0;
                deviation = Deviation(first, last, better_, curve, roundSplit);
                if (tolerance_ > deviation) {
                    Write(curve);
                    return false;
                }
                split = roundSplit;
                u_.swap(better_);
            }
        }
        return true;
    }

    RunEnds Ends(int first, int last, Vec t1, Vec t2) const
    {
        return {points_[first], points_[last], t1, t2, Length(t1), Length(t2)};
    }

    void ChordParameters(int first, int last, std::vector<double>& u) const
    {
        u.assign(static_cast<size_t>(last - first + 1), 0.0);
        for (int k = 1; k <= last - first; ++k)
            u[k] = u[k - 1] + Length(points_[first + k] - points_[first + k - 1]);
        const double total = u.back();
        if (total != 0.0)
            for (double& value : u)
                if (value != 0.0)
                    value /= total;
    }

    // Points i and i + 1, x in one pair and y in the other.
    void LoadPair(int i, Pair& x, Pair& y) const
    {
        x = Pair{points_[i].x, points_[i + 1].x};
        y = Pair{points_[i].y, points_[i + 1].y};
    }

    static Pair LoadPair(const double* values) { return Pair{values[0], values[1]}; }

    // The distances of the inner control points along the end tangents, from the sums.
    static Cubic Solved(const Sums& sums, const RunEnds& ends)
    {
        double det = sums.c11 * sums.c22 - sums.c12 * sums.c12;
        if (det == 0.0)
            det = sums.c11 * sums.c22 * 1e-11;
        if (det == 0.0)
            det = 1.0;
        double alpha1 = (sums.x1 * sums.c22 - sums.x2 * sums.c12) / det;
        double alpha2 = (sums.c11 * sums.x2 - sums.c12 * sums.x1) / det;
        if (alpha1 < 0.0 || alpha2 < 0.0)
            alpha1 = alpha2 = Length(ends.p3 - ends.p0) / 3.0;
        return {{ends.p0, ends.p0 + ScaledTo(ends.t1, alpha1), ends.p3 + ScaledTo(ends.t2, alpha2), ends.p3}};
    }

    // Least-squares distances of the inner control points along the end tangents.
    Cubic Solve(int first, int last, const std::vector<double>& u, const RunEnds& ends) const
    {
        const int count = last - first + 1;
        Sums sums;
        int k = 0;
        for (; k + 1 < count; k += 2) {
            Pair px, py;
            LoadPair(first + k, px, py);
            sums.Add(TermsAt(ends, LoadPair(&u[k]), px, py));
        }
        for (; k < count; ++k)
            sums.Add(TermsAt(ends, u[k], points_[first + k].x, points_[first + k].y));
        return Solved(sums, ends);
    }

    // Largest distance of an interior point from the curve at its parameter; `split` is that
    // point's index, the later one winning a tie. The points of the curve are kept for the
    // Newton round that may follow.
    double Deviation(int first, int last, const std::vector<double>& u, const Cubic& curve, int& split)
    {
        const double cx[4] = {curve.p[0].x, curve.p[1].x, curve.p[2].x, curve.p[3].x};
        const double cy[4] = {curve.p[0].y, curve.p[1].y, curve.p[2].y, curve.p[3].y};
        const int n = last - first;
        curveX_.resize(u.size());
        curveY_.resize(u.size());
        square_.resize(u.size());
        // The largest square, lane by lane; a square that is not a number is passed over.
        Pair largestPair = Splat<Pair>(0.0);
        int k = 1;
        for (; k + 1 < n; k += 2) {
            Pair qx, qy, px, py;
            Evaluate<3>(cx, cy, LoadPair(&u[k]), qx, qy);
            LoadPair(first + k, px, py);
            const Pair dx = qx - px;
            const Pair dy = qy - py;
            const Pair square = dx * dx + dy * dy;
            largestPair = square >= largestPair ? square : largestPair;
            for (int lane = 0; lane < 2; ++lane) {
                curveX_[k + lane] = qx[lane];
                curveY_[k + lane] = qy[lane];
                square_[k + lane] = square[lane];
            }
        }
        double largestSquare = largestPair[1] >= largestPair[0] ? largestPair[1] : largestPair[0];
        for (; k < n; ++k) {
            double qx, qy;
            Evaluate<3>(cx, cy, u[k], qx, qy);
            curveX_[k] = qx;
            curveY_[k] = qy;
            const double dx = qx - points_[first + k].x;
            const double dy = qy - points_[first + k].y;
            const double square = dx * dx + dy * dy;
            square_[k] = square;
            if (square >= largestSquare)
                largestSquare = square;
        }
        // The square root rises with its argument, so the largest distance is the root of the
        // largest square. The split is the last point whose rounded root equals it: its
        // square is at most a few units in the last place below the largest square, so only
        // such squares have their roots taken.
        const double largest = std::sqrt(largestSquare);
        const double near = largestSquare * (1.0 - 1e-14);
        for (k = n - 1; k >= 1; --k)
            if (square_[k] >= near && std::sqrt(square_[k]) == largest) {
                split = first + k;
                return largest;
            }
        // No interior point, or none whose distance is a number.
        split = (first + last) / 2;
        return 0.0;
    }

    // One Newton step on every parameter of u_ toward its point's nearest point of the curve
    // (into better_), then the curve fitted on the new parameters. The interior points of the
    // curve at u_ are those the deviation just measured. The steps and the fit are two loops:
    // each has a long chain of divisions, and apart they run many points at a time.
    Cubic ReparametriseAndSolve(int first, int last, const Cubic& curve, const RunEnds& ends)
    {
        const double cx[4] = {curve.p[0].x, curve.p[1].x, curve.p[2].x, curve.p[3].x};
        const double cy[4] = {curve.p[0].y, curve.p[1].y, curve.p[2].y, curve.p[3].y};
        double d1x[3], d1y[3], d2x[2], d2y[2];
        for (int i = 0; i < 3; ++i) {
            d1x[i] = (cx[i + 1] - cx[i]) * 3.0;
            d1y[i] = (cy[i + 1] - cy[i]) * 3.0;
        }
        for (int i = 0; i < 2; ++i) {
            d2x[i] = (d1x[i + 1] - d1x[i]) * 2.0;
            d2y[i] = (d1y[i + 1] - d1y[i]) * 2.0;
        }
        const int n = last - first;
        better_.resize(u_.size());
        // The end points, whose points of the curve the deviation does not measure.
        for (const int k : {0, n}) {
            double qx, qy;
            Evaluate<3>(cx, cy, u_[k], qx, qy);
            better_[k] =
                NewtonStep(d1x, d1y, d2x, d2y, u_[k], qx, qy, points_[first + k].x, points_[first + k].y);
        }
        int k = 1;
        for (; k + 1 < n; k += 2) {
            Pair px, py;
            LoadPair(first + k, px, py);
            const Pair t = NewtonStep(d1x, d1y, d2x, d2y, LoadPair(&u_[k]), LoadPair(&curveX_[k]),
                                      LoadPair(&curveY_[k]), px, py);
            better_[k] = t[0];
            better_[k + 1] = t[1];
        }
        for (; k < n; ++k)
            better_[k] = NewtonStep(d1x, d1y, d2x, d2y, u_[k], curveX_[k], curveY_[k], points_[first + k].x,
                                    points_[first + k].y);
        return Solve(first, last, better_, ends);
    }

    // Normalised average of the directions on both sides of the split point, pointing back
    // toward the start of the run. A point sitting exactly between its neighbours' reversal
    // has no direction; its successor is nudged off until it has one.
    Vec JointTangent(int split)
    {
        const auto tangent = [this, split] {
            const Vec before = points_[split - 1] - points_[split];
            const Vec after = points_[split] - points_[split + 1];
            return Normalised((before + after) * 0.5);
        };
        Vec joint = tangent();
        if (joint.x == 0.0 && joint.y == 0.0) {
            points_[split + 1].x += 0.01;
            points_[split + 1].y += 0.02;
            joint = tangent();
        }
        return joint;
    }

    void Write(const Cubic& curve)
    {
        if (!force_ && std::fabs(curve.p[1].x - curve.p[0].x) < flatLimit_ &&
            std::fabs(curve.p[1].y - curve.p[0].y) < flatLimit_ &&
            std::fabs(curve.p[2].x - curve.p[3].x) < flatLimit_ &&
            std::fabs(curve.p[2].y - curve.p[3].y) < flatLimit_) {
            WriteLine(curve.p[3]);
            return;
        }
        kinds_.push_back(1);
        result_.push_back(curve.p[1]);
        result_.push_back(curve.p[2]);
        result_.push_back(curve.p[3]);
    }

    void WriteLine(Vec end)
    {
        kinds_.push_back(0);
        result_.push_back(end);
    }

    std::vector<Vec>& points_;
    const bool force_;
    std::vector<Vec>& result_;
    std::vector<int32_t>& kinds_;
    const double tolerance_;
    const int iterations_;
    const double flatLimit_;
    // Work lists of the run being fitted, kept from run to run: its parameters, the Newton
    // step's new ones, and the points of the curve at the parameters.
    std::vector<double> u_;
    std::vector<double> better_;
    std::vector<double> curveX_;
    std::vector<double> curveY_;
    std::vector<double> square_;
};

std::vector<Vec> ToWorking(const PointList& points)
{
    std::vector<Vec> working;
    working.reserve(points.size());
    for (const IPoint& p : points)
        working.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    return working;
}

// Removes repeated points from the caller's list, then points of the working list that
// nearly coincide with the one before them (never the first or the last).
std::vector<Vec> PrepareWorking(PointList& points)
{
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::vector<Vec> working = ToWorking(points);
    for (size_t i = 1; i + 1 < working.size(); ++i) {
        const Vec d = working[i] - working[i - 1];
        if (std::fabs(d.x) + std::fabs(d.y) < 0.0001)
            working.erase(working.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return working;
}

void StoreResult(const std::vector<Vec>& fitted, PointList& result)
{
    result.clear();
    result.reserve(fitted.size());
    for (const Vec& p : fitted)
        result.push_back({TruncateToInt(p.x), TruncateToInt(p.y)});
}

// The core fit: tangents from the data unless given ones replace them.
void CoreFit(std::vector<Vec>& working, bool forceCurves, const Vec* givenStart, const Vec* givenEnd,
             std::vector<Vec>& fitted, std::vector<int32_t>& kinds)
{
    const size_t n = working.size();
    if (n < 2) {
        fitted = working;
        return;
    }
    Vec startTangent = Normalised(working[1] - working[0]);
    Vec endTangent = Normalised(working[n - 2] - working[n - 1]);
    if (givenStart && givenEnd) {
        startTangent = Normalised(*givenStart);
        endTangent = Normalised(*givenEnd);
    }
    Fit(working, forceCurves, fitted, kinds).Run(startTangent, endTangent);
}

} // namespace

SBezGen::~SBezGen() = default;

void SBezGen::FitCurve(PointList& points, PointList& result, std::vector<int32_t>& kinds, int forceCurves)
{
    std::vector<Vec> working = PrepareWorking(points);
    std::vector<Vec> fitted;
    if (working.size() > 2)
        CoreFit(working, forceCurves != 0, nullptr, nullptr, fitted, kinds);
    else
        fitted = working;
    StoreResult(fitted, result);
}

void SBezGen::FitCurveWithTangents(PointList& points, PointList& result, std::vector<int32_t>& kinds,
                                   int forceCurves, int useTangents, double startTangentX,
                                   double startTangentY, double endTangentX, double endTangentY)
{
    std::vector<Vec> working = PrepareWorking(points);
    const Vec givenStart{startTangentX, startTangentY};
    const Vec givenEnd{endTangentX, endTangentY};
    std::vector<Vec> fitted;
    CoreFit(working, forceCurves != 0, useTangents ? &givenStart : nullptr, useTangents ? &givenEnd : nullptr,
            fitted, kinds);
    StoreResult(fitted, result);
}

void SBezGen::FitOneBezier(const PointList& points, IPoint& control1, IPoint& control2)
{
    std::vector<Vec> working = ToWorking(points);
    const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(working.size()) - 1;
    const Vec startTangent = Normalised(plat::At(working, 1) - plat::At(working, 0));
    const Vec endTangent = Normalised(plat::At(working, last - 1) - plat::At(working, last));
    std::vector<Vec> unused;
    std::vector<int32_t> unusedKinds;
    const Cubic curve = Fit(working, false, unused, unusedKinds).OneCurve(startTangent, endTangent);
    control1 = {TruncateToInt(curve.p[1].x), TruncateToInt(curve.p[1].y)};
    control2 = {TruncateToInt(curve.p[2].x), TruncateToInt(curve.p[2].y)};
}
