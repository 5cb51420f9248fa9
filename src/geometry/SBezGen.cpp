#include "geometry/SBezGen.h"

#include "geometry/GeoMath.h"
#include "platform/Checked.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

double FitTolerance = 105.0;
int FitIterations = 8;
double FitFlatScale = 100.0;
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

double Dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y;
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

// de Casteljau's construction on `Degree + 1` control points. The degree is a template
// argument so that the construction unrolls into registers: the fit evaluates every point of
// a run several times per round, and a copy of the control points into a work array at each
// call cost most of the fit's time.
template <int Degree> Vec Evaluate(const Vec* control, double t)
{
    Vec work[Degree + 1];
    for (int i = 0; i <= Degree; ++i)
        work[i] = control[i];
    for (int level = 1; level <= Degree; ++level)
        for (int i = 0; i <= Degree - level; ++i)
            work[i] = work[i] * (1.0 - t) + work[i + 1] * t;
    return work[0];
}

// One fit over a working list: the runs still to fit are kept on an explicit stack rather
// than by recursion, as a long noisy run can split many thousand times.
class Fit {
public:
    Fit(std::vector<Vec>& points, bool forceCurves, std::vector<Vec>& result, std::vector<int32_t>& kinds)
        : points_(points), force_(forceCurves), result_(result), kinds_(kinds), tolerance_(FitTolerance),
          iterations_(FitIterations), flatLimit_(FitFlatScale / 5000.0)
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
        return Solve(0, last, ChordParameters(0, last), startTangent, endTangent);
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
        std::vector<double> u = ChordParameters(first, last);
        Cubic curve = Solve(first, last, u, piece.startTangent, piece.endTangent);
        double deviation = Deviation(first, last, u, curve, split);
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
                std::vector<double> better = Reparametrise(first, last, u, curve);
                curve = Solve(first, last, better, piece.startTangent, piece.endTangent);
                int roundSplit = 0;
                deviation = Deviation(first, last, better, curve, roundSplit);
                if (tolerance_ > deviation) {
                    Write(curve);
                    return false;
                }
                split = roundSplit;
                u = std::move(better);
            }
        }
        return true;
    }

    std::vector<double> ChordParameters(int first, int last) const
    {
        std::vector<double> u(static_cast<size_t>(last - first + 1), 0.0);
        for (int k = 1; k <= last - first; ++k)
            u[k] = u[k - 1] + Length(points_[first + k] - points_[first + k - 1]);
        const double total = u.back();
        if (total != 0.0)
            for (double& value : u)
                if (value != 0.0)
                    value /= total;
        return u;
    }

    // Least-squares distances of the inner control points along the end tangents.
    Cubic Solve(int first, int last, const std::vector<double>& u, Vec t1, Vec t2) const
    {
        const Vec& p0 = points_[first];
        const Vec& p3 = points_[last];
        // t scaled to length b is t * (b / |t|), or t itself when it is zero.
        const double length1 = Length(t1);
        const double length2 = Length(t2);
        const auto scaled = [](Vec v, double vLength, double length) {
            return vLength == 0.0 ? v : v * (length / vLength);
        };
        double c11 = 0.0, c12 = 0.0, c22 = 0.0, x1 = 0.0, x2 = 0.0;
        for (int k = 0; k <= last - first; ++k) {
            const double t = u[k];
            const double s = 1.0 - t;
            const double b0 = s * s * s;
            const double b1 = 3.0 * t * s * s;
            const double b2 = 3.0 * t * t * s;
            const double b3 = t * t * t;
            const Vec a1 = scaled(t1, length1, b1);
            const Vec a2 = scaled(t2, length2, b2);
            const Vec r = points_[first + k] - (p0 * (b0 + b1) + p3 * (b2 + b3));
            c11 += Dot(a1, a1);
            c12 += Dot(a1, a2);
            c22 += Dot(a2, a2);
            x1 += Dot(a1, r);
            x2 += Dot(a2, r);
        }
        double det = c11 * c22 - c12 * c12;
        if (det == 0.0)
            det = c11 * c22 * 1e-11;
        if (det == 0.0)
            det = 1.0;
        double alpha1 = (x1 * c22 - x2 * c12) / det;
        double alpha2 = (c11 * x2 - c12 * x1) / det;
        if (alpha1 < 0.0 || alpha2 < 0.0)
            alpha1 = alpha2 = Length(p3 - p0) / 3.0;
        return {{p0, p0 + ScaledTo(t1, alpha1), p3 + ScaledTo(t2, alpha2), p3}};
    }

    // Largest distance of an interior point from the curve at its parameter; `split` is that
    // point's index, the later one winning a tie.
    double Deviation(int first, int last, const std::vector<double>& u, const Cubic& curve, int& split) const
    {
        double largest = 0.0;
        split = (first + last) / 2;
        for (int i = first + 1; i < last; ++i) {
            const double distance = Length(Evaluate<3>(curve.p, u[i - first]) - points_[i]);
            if (distance >= largest) {
                largest = distance;
                split = i;
            }
        }
        return largest;
    }

    std::vector<double> Reparametrise(int first, int last, const std::vector<double>& u,
                                      const Cubic& curve) const
    {
        Vec first1[3];
        for (int i = 0; i < 3; ++i)
            first1[i] = (curve.p[i + 1] - curve.p[i]) * 3.0;
        Vec second[2];
        for (int i = 0; i < 2; ++i)
            second[i] = (first1[i + 1] - first1[i]) * 2.0;
        std::vector<double> better(u.size());
        for (int k = 0; k <= last - first; ++k) {
            const Vec q = Evaluate<3>(curve.p, u[k]);
            const Vec q1 = Evaluate<2>(first1, u[k]);
            const Vec q2 = Evaluate<1>(second, u[k]);
            const Vec offset = q - points_[first + k];
            double denominator = Dot(q1, q1) + Dot(offset, q2);
            if (denominator == 0.0)
                denominator = 1.0;
            better[k] = u[k] - Dot(offset, q1) / denominator;
        }
        return better;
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
