// DXF entities drawn with curves: ellipses and elliptic arcs, splines of any degree (from their
// control points or through their fit points), multi-line texts and hatches. Curves arrive as
// cubic Bezier segments of the path element.

#include "geometry/Units.h"
#include "io/CDxf.h"
#include "io/DxfCurves.h"

#include "elements/CoordinateLimit.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "geometry/GeoMath.h"
#include "io/CommandFileSupport.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Beyond these a spline or a hatch is taken for damaged and left out.
constexpr std::size_t MaxSplinePoints = 100000;
constexpr int32_t MaxSplineDegree = 11;
constexpr std::size_t MaxHatchLoops = 100000;

// A value that does not parse counts as 0 and the read goes on. The callers' range tests then
// decide what that does: a ratio of 0 drops an ellipse, while a weight of 0 is replaced by 1 in
// AppendBSpline.
double Real(const std::string& value)
{
    double result = 0.0;
    return plat::text::ParseDouble(value, result) ? result : 0.0;
}

// Takes document units, while CDxf::IsDrawable takes inches, hence the division. Both coordinates
// have to pass.
bool Drawable(DPoint p)
{
    return CDxf::IsDrawable(p.x / DocUnitsPerInch) && CDxf::IsDrawable(p.y / DocUnitsPerInch);
}

// Rounding comes last: the curve code keeps its points in double and passes through here as it
// stores them, so errors do not build up from one piece to the next.
IPoint ToUnits(DPoint p)
{
    return {RoundToInt(p.x), RoundToInt(p.y)};
}

} // namespace

namespace dxfcurve {

// Points follow centre + major * cos t + minor * sin t, with t in radians from t0 to t1. The
// direction is free: t1 below t0 runs the curve backwards, and a negative ratio flips the minor
// axis, which mirrors the turn. ParseHatch uses both, the first for clockwise edges and the second
// for mirrored ones.
void AppendEllipse(EPath& path, DPoint centre, DPoint major, double ratio, double t0, double t1, bool move)
{
    const DPoint minor{-major.y * ratio, major.x * ratio};
    const auto at = [&](double t) {
        return DPoint{centre.x + major.x * std::cos(t) + minor.x * std::sin(t),
                      centre.y + major.y * std::cos(t) + minor.y * std::sin(t)};
    };
    const auto tangent = [&](double t) {
        return DPoint{-major.x * std::sin(t) + minor.x * std::cos(t), -major.y * std::sin(t) + minor.y * std::cos(t)};
    };
    // One cubic covers at most a quarter turn. The small allowance keeps rounding from adding a
    // piece: a full turn divided by HalfPi may come out a hair above 4 and must still give 4
    // pieces. The minimum of 1 keeps the division below valid when t0 equals t1.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(t1 - t0) / HalfPi - 1e-9)));
    const double step = (t1 - t0) / pieces;
    // Handle length for a cubic that follows an elliptic arc, as a factor of the derivative in t.
    // For a quarter turn it is 4/3 * tan(22.5 degrees), about 0.5523. When the step is negative k
    // is negative too, so the handles still point along the direction of travel.
    const double k = 4.0 / 3.0 * std::tan(step / 4.0);
    // Without `move` the caller must already have brought the path to the start point, since the
    // first curve begins at whatever point is last in the path. An empty path gets its move in
    // either case, because a curve needs a point to start from.
    if (move || path.m_points.empty()) {
        path.m_kinds.push_back(PathMoveTo);
        path.m_points.push_back(ToUnits(at(t0)));
    }
    for (int i = 0; i < pieces; ++i) {
        // The last piece ends on t1 itself and not on a sum of steps, so its end point carries no
        // accumulated rounding.
        const double a = t0 + i * step, b = i + 1 == pieces ? t1 : a + step;
        const DPoint p0 = at(a), p3 = at(b), d0 = tangent(a), d3 = tangent(b);
        path.m_kinds.push_back(PathBezier);
        path.m_points.push_back(ToUnits({p0.x + k * d0.x, p0.y + k * d0.y}));
        path.m_points.push_back(ToUnits({p3.x - k * d3.x, p3.y - k * d3.y}));
        path.m_points.push_back(ToUnits(p3));
    }
}

namespace {

struct Homogeneous {
    double x = 0.0, y = 0.0, w = 1.0; // x and y already multiplied by w
};

// Weights are blended along with the weighted coordinates, and the division by w is put off to the
// end. Blending points that were already divided would give a different curve as soon as the
// weights differ.
Homogeneous Blend(const Homogeneous& a, const Homogeneous& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.w + (b.w - a.w) * t};
}

// The point of one Bezier segment (homogeneous control points) at t, by de Casteljau.
DPoint BezierPoint(std::vector<Homogeneous> points, double t)
{
    // Each pass replaces the points by blends of neighbours and leaves one fewer in use: 4 points
    // become 3, then 2, then 1, which is the curve point. The vector is taken by value because it
    // is the working storage.
    for (std::size_t level = points.size(); level > 1; --level)
        for (std::size_t i = 0; i + 1 < level; ++i)
            points[i] = Blend(points[i], points[i + 1], t);
    const double w = points[0].w != 0.0 ? points[0].w : 1.0;
    return {points[0].x / w, points[0].y / w};
}

// On an empty path the point becomes the start and no line is drawn, so the first call of a series
// needs no special case.
void LineTo(EPath& path, DPoint p)
{
    if (path.m_points.empty()) {
        path.m_kinds.push_back(PathMoveTo);
    } else {
        path.m_kinds.push_back(PathLineTo);
    }
    path.m_points.push_back(ToUnits(p));
}

// Appends one segment: exactly as a line, a quadratic or a cubic curve when it is one, else
// as cubic pieces through points of the curve with its tangents there.
void AppendSegment(EPath& path, const std::vector<Homogeneous>& segment)
{
    // Equal weights cancel out when the point is divided by w, so a segment whose weights are all
    // 2 is as plain as one whose weights are all 1 and can be stored exactly. Differing weights
    // lead to the approximation below.
    const bool rational = std::any_of(segment.begin(), segment.end(),
                                      [&](const Homogeneous& h) { return std::fabs(h.w - segment[0].w) > 1e-12; });
    const std::size_t degree = segment.size() - 1;
    const auto plain = [&](std::size_t i) { return DPoint{segment[i].x / segment[i].w, segment[i].y / segment[i].w}; };
    // Applies to the first segment of a spline. Later segments carry on from the last point
    // stored, which the previous segment left at their common knot.
    if (path.m_points.empty()) {
        path.m_kinds.push_back(PathMoveTo);
        path.m_points.push_back(ToUnits(BezierPoint(segment, 0.0)));
    }
    // Kinds and points have to stay in step: a move or a line owns one point, a quadratic two and
    // a cubic three. The start of a segment is not repeated, so points are taken from index 1.
    if (!rational && degree == 1) {
        path.m_kinds.push_back(PathLineTo);
        path.m_points.push_back(ToUnits(plain(1)));
        return;
    }
    if (!rational && degree == 2) {
        path.m_kinds.push_back(PathQuadratic);
        path.m_points.push_back(ToUnits(plain(1)));
        path.m_points.push_back(ToUnits(plain(2)));
        return;
    }
    if (!rational && degree == 3) {
        path.m_kinds.push_back(PathBezier);
        for (std::size_t i = 1; i <= 3; ++i)
            path.m_points.push_back(ToUnits(plain(i)));
        return;
    }
    // Rational or higher degree: cubic pieces from points and tangents (within a hundredth of
    // a unit for the conics and curves such files hold).
    constexpr int Pieces = 8;
    constexpr double Step = 1.0 / Pieces, Delta = 1e-6;
    // The derivative is a difference quotient over a tiny interval about t. At t = 0 or 1 the
    // interval is cut to the inside of the segment, so it becomes one-sided, and dividing by b - a
    // and not by a fixed width keeps the result right in both cases.
    const auto tangent = [&](double t) {
        const double a = std::max(0.0, t - Delta), b = std::min(1.0, t + Delta);
        const DPoint pa = BezierPoint(segment, a), pb = BezierPoint(segment, b);
        return DPoint{(pb.x - pa.x) / (b - a), (pb.y - pa.y) / (b - a)};
    };
    // Derivatives are per unit of t while a piece spans 1/8 of it, so each handle is the
    // derivative times 1/8 and then a third, that is 1/24 of it. Neighbouring pieces use the same
    // tangent at their common point, which keeps the joint smooth.
    for (int i = 0; i < Pieces; ++i) {
        const double a = i * Step, b = (i + 1) * Step;
        const DPoint p0 = BezierPoint(segment, a), p3 = BezierPoint(segment, b);
        const DPoint d0 = tangent(a), d3 = tangent(b);
        path.m_kinds.push_back(PathBezier);
        path.m_points.push_back(ToUnits({p0.x + d0.x * Step / 3.0, p0.y + d0.y * Step / 3.0}));
        path.m_points.push_back(ToUnits({p3.x - d3.x * Step / 3.0, p3.y - d3.y * Step / 3.0}));
        path.m_points.push_back(ToUnits(p3));
    }
}

} // namespace

// Splits the curve into Bezier segments by knot insertion and hands each to AppendSegment. The
// knots are a copy because they are rebuilt and extended here. False means that nothing was
// appended, and the callers then turn to the fit points.
bool AppendBSpline(EPath& path, int32_t degree, std::vector<double> knots, const std::vector<DPoint>& controls,
                   const std::vector<double>& weights)
{
    const std::size_t count = controls.size();
    // A spline of degree p needs at least p + 1 control points. The degree is tested as a signed
    // value first, so the casts to an unsigned size below it see nothing negative.
    if (degree < 1 || degree > MaxSplineDegree || count < static_cast<std::size_t>(degree) + 1 ||
        count > MaxSplinePoints)
        return false;
    const std::size_t p = static_cast<std::size_t>(degree);
    // A missing or damaged knot vector is taken as the uniform one that starts and ends on its
    // end points.
    bool knotsUsable = knots.size() == count + p + 1 && std::is_sorted(knots.begin(), knots.end()) &&
                       std::all_of(knots.begin(), knots.end(), [](double k) { return std::isfinite(k); }) &&
                       knots[count] > knots[p];
    // With 5 control points and degree 3 this gives the 9 knots 0 0 0 0 1 2 2 2 2: the ends are
    // repeated so that the curve touches its first and last control points, and the inner knots
    // are one apart.
    if (!knotsUsable) {
        knots.assign(count + p + 1, 0.0);
        for (std::size_t i = 0; i < knots.size(); ++i)
            knots[i] = i <= p ? 0.0 : i >= count ? static_cast<double>(count - p) : static_cast<double>(i - p);
    }
    std::vector<Homogeneous> points(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Weights count when there is one for each control point; a list of another length is
        // ignored as a whole. A weight that is zero, negative or not finite becomes 1, since the
        // points are divided by it later.
        double w = i < weights.size() && weights.size() == count ? weights[i] : 1.0;
        if (!(w > 0.0) || !std::isfinite(w))
            w = 1.0;
        points[i] = {controls[i].x * w, controls[i].y * w, w};
    }
    // Every knot inside the curve's range raised to the degree's multiplicity: the control
    // points between two knots are then the Bezier segment between them.
    const double first = knots[p], last = knots[count];
    std::vector<double> distinct;
    for (double k : knots)
        if (k >= first && k <= last && (distinct.empty() || distinct.back() != k))
            distinct.push_back(k);
    // For the knots 0 0 0 0 1 2 2 2 2 the value 1 occurs once and is inserted twice more, which
    // takes 5 control points to 7. The ends already occur 4 times and are left alone. The curve
    // keeps its shape throughout.
    for (double value : distinct) {
        for (;;) {
            const std::size_t multiplicity =
                static_cast<std::size_t>(std::count(knots.begin(), knots.end(), value));
            if (multiplicity >= p)
                break;
            // Index of the last knot equal to `value`. The upper bound is needed here, as the new
            // copy goes in right behind the existing ones and the choice of affected control
            // points counts from this index.
            const std::size_t k =
                static_cast<std::size_t>(std::upper_bound(knots.begin(), knots.end(), value) - knots.begin()) - 1;
            if (k + 1 >= knots.size() || k < p)
                break;
            std::vector<Homogeneous> inserted(points.size() + 1);
            // Up to index k - p the control points stay, and from k - multiplicity + 1 on they
            // move up by one. Those between become blends. With p = 3, k = 4 and one copy of the
            // value 1 in 0 0 0 0 1 2 2 2 2, points 2 and 3 are blended, both with alpha (1 - 0) /
            // (2 - 0) = 0.5.
            for (std::size_t i = 0; i < inserted.size(); ++i) {
                if (i + p <= k)
                    inserted[i] = points[i];
                else if (i + multiplicity <= k) {
                    const double alpha = (value - knots[i]) / (knots[i + p] - knots[i]);
                    inserted[i] = Blend(points[i - 1], points[i], alpha);
                } else
                    inserted[i] = points[i - 1];
            }
            points = std::move(inserted);
            // Knots and control points grow together, so that there are p + 1 more knots than
            // points. The knot goes in after the blends, which read the old vector.
            knots.insert(knots.begin() + static_cast<std::ptrdiff_t>(k) + 1, value);
        }
    }
    const std::size_t before = path.m_kinds.size();
    // Equal neighbouring knots enclose no curve and are skipped. In the example above the knots
    // have become 0 0 0 0 1 1 1 2 2 2 2, so i = 3 takes points 0 to 3 and i = 6 takes points 3 to
    // 6, sharing point 3 at the joint.
    for (std::size_t i = p; i + 1 < knots.size() && i < points.size(); ++i) {
        if (!(knots[i] < knots[i + 1]) || knots[i] < first || knots[i + 1] > last)
            continue;
        std::vector<Homogeneous> segment(points.begin() + static_cast<std::ptrdiff_t>(i - p),
                                         points.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        AppendSegment(path, segment);
    }
    return path.m_kinds.size() > before;
}

// The curve passes through each fit point, and a zero tangent means that none was given. Both
// tangents point forward along the curve, the end one included, and their length is ignored.
// False, with the path untouched, when fewer than two distinct points remain or there are too
// many.
bool AppendThroughPoints(EPath& path, const std::vector<DPoint>& fit, DPoint startTangent, DPoint endTangent)
{
    std::vector<DPoint> points;
    // Drops points that repeat the one before. Each chord length is a divisor further down, so a
    // repeated point would lead to a division by zero.
    for (const DPoint& p : fit)
        if (points.empty() || std::hypot(p.x - points.back().x, p.y - points.back().y) > 1e-9)
            points.push_back(p);
    const std::size_t n = points.size();
    if (n < 2 || n > MaxSplinePoints)
        return false;
    if (path.m_points.empty()) {
        path.m_kinds.push_back(PathMoveTo);
        path.m_points.push_back(ToUnits(points[0]));
    }
    // Two points give a straight line whatever the tangents say, and the equations below are not
    // needed.
    if (n == 2) {
        LineTo(path, points[1]);
        return true;
    }
    // A cubic spline through the points, parametrised by the chord lengths, with the end
    // tangents the file gives (else estimated), of unit length along the chords.
    std::vector<double> h(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i)
        h[i] = std::hypot(points[i + 1].x - points[i].x, points[i + 1].y - points[i].y);
    // A zero vector stays zero, which is how a tangent missing from the file is still recognised
    // after this step.
    const auto unit = [](DPoint d) {
        const double length = std::hypot(d.x, d.y);
        return length > 0.0 ? DPoint{d.x / length, d.y / length} : DPoint{};
    };
    // Without tangents in the file, each end's direction is estimated from the five chords
    // about it, the chords beyond the ends extended as Akima extends them.
    const auto chord = [&](long k) {
        const long last = static_cast<long>(n) - 2;
        if (k >= 0 && k <= last)
            return DPoint{points[k + 1].x - points[k].x, points[k + 1].y - points[k].y};
        const auto at = [&](long j) {
            return DPoint{points[j + 1].x - points[j].x, points[j + 1].y - points[j].y};
        };
        if (k < 0) {
            const DPoint q0 = at(0), q1 = at(std::min(1L, last));
            const DPoint minus1{2 * q0.x - q1.x, 2 * q0.y - q1.y};
            return k == -1 ? minus1 : DPoint{2 * minus1.x - q0.x, 2 * minus1.y - q0.y};
        }
        const DPoint q0 = at(last), q1 = at(std::max(0L, last - 1));
        const DPoint plus1{2 * q0.x - q1.x, 2 * q0.y - q1.y};
        return k == last + 1 ? plus1 : DPoint{2 * plus1.x - q0.x, 2 * plus1.y - q0.y};
    };
    const auto cross = [](DPoint a, DPoint b) { return std::fabs(a.x * b.y - a.y * b.x); };
    // Weighs the chords on either side of point k by how much the polygon bends beyond them: the
    // side that runs straighter counts for more, and with no bend at all each counts half. For the
    // chords (1, 0) and (0, 1) both bends are 1, so the start direction is (1.5, -0.5) before it
    // is made unit length.
    const auto estimate = [&](long k) {
        const double before = cross(chord(k - 2), chord(k - 1)), after = cross(chord(k), chord(k + 1));
        const double alpha = before + after > 0.0 ? before / (before + after) : 0.5;
        const DPoint a = chord(k - 1), b = chord(k);
        return DPoint{(1 - alpha) * a.x + alpha * b.x, (1 - alpha) * a.y + alpha * b.y};
    };
    DPoint d0 = unit(startTangent), dn = unit(endTangent);
    if (d0.x == 0.0 && d0.y == 0.0)
        d0 = unit(estimate(0));
    if (dn.x == 0.0 && dn.y == 0.0)
        dn = unit(estimate(static_cast<long>(n) - 1));
    // The tridiagonal system of the first derivatives, solved for both coordinates at once.
    std::vector<DPoint> m(n);
    // The end derivatives are fixed by the tangents, so the unknowns are those of the n - 2 inner
    // points. Unit length fits the parameter, which advances by about the distance travelled.
    m[0] = d0;
    m[n - 1] = dn;
    if (n > 2) {
        const std::size_t inner = n - 2;
        std::vector<double> lower(inner), diagonal(inner), upper(inner);
        std::vector<DPoint> right(inner);
        // Row r belongs to point r + 1 and demands that the second derivative be the same on both
        // sides of it. For points at 0, 10 and 20 on a line with end derivatives 1 the row is 10,
        // 40, 10 with 60 on the right; taking off the ends leaves 40 / 40 = 1, the same even
        // speed.
        for (std::size_t r = 0; r < inner; ++r) {
            const std::size_t i = r + 1;
            lower[r] = h[i];
            diagonal[r] = 2.0 * (h[i - 1] + h[i]);
            upper[r] = h[i - 1];
            const DPoint sa{(points[i].x - points[i - 1].x) / h[i - 1], (points[i].y - points[i - 1].y) / h[i - 1]};
            const DPoint sb{(points[i + 1].x - points[i].x) / h[i], (points[i + 1].y - points[i].y) / h[i]};
            right[r] = {3.0 * (h[i] * sa.x + h[i - 1] * sb.x), 3.0 * (h[i] * sa.y + h[i - 1] * sb.y)};
        }
        // Moves the known end derivatives to the right-hand side. With three points there is a
        // single row, and it receives both corrections.
        right[0].x -= lower[0] * d0.x, right[0].y -= lower[0] * d0.y;
        right[inner - 1].x -= upper[inner - 1] * dn.x, right[inner - 1].y -= upper[inner - 1] * dn.y;
        // Elimination without exchanging rows is enough: the diagonal is twice the sum of the two
        // entries beside it, and the chord lengths are above zero, so no divisor here vanishes.
        for (std::size_t r = 1; r < inner; ++r) {
            const double factor = lower[r] / diagonal[r - 1];
            diagonal[r] -= factor * upper[r - 1];
            right[r].x -= factor * right[r - 1].x, right[r].y -= factor * right[r - 1].y;
        }
        // Solves from the last row back. Row r stores m[r + 1] and needs m[r + 2], which the
        // previous turn found; the last row has had its neighbour moved to the right-hand side
        // already.
        for (std::size_t r = inner; r-- > 0;) {
            DPoint value = right[r];
            if (r + 1 < inner)
                value.x -= upper[r] * m[r + 2].x, value.y -= upper[r] * m[r + 2].y;
            m[r + 1] = {value.x / diagonal[r], value.y / diagonal[r]};
        }
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        path.m_kinds.push_back(PathBezier);
        // The derivative is per unit of chord length, so a handle is a third of the chord length
        // times the derivative. Both pieces at a point use the same m, which makes the joint
        // smooth.
        path.m_points.push_back(ToUnits({points[i].x + h[i] * m[i].x / 3.0, points[i].y + h[i] * m[i].y / 3.0}));
        path.m_points.push_back(
            ToUnits({points[i + 1].x - h[i] * m[i + 1].x / 3.0, points[i + 1].y - h[i] * m[i + 1].y / 3.0}));
        path.m_points.push_back(ToUnits(points[i + 1]));
    }
    return true;
}

// Splits a decoded multi-line text at its paragraph codes and strips the formatting. The result
// has at least one line, possibly empty, and ParseMText relies on that when it takes lines.size()
// - 1. The symbols added are UTF-8, so the text has to be UTF-8 by then.
std::vector<std::string> MTextLines(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A bare brace groups formatting and leaves no mark. Braces that belong to the text come
        // with a backslash and are added in the switch below.
        if (c == '{' || c == '}')
            continue;
        if (c == '%' && i + 2 < text.size() && text[i + 1] == '%') {
            const char code = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 2])));
            const char* symbol = code == 'C' ? "\xC3\x98" : code == 'D' ? "\xC2\xB0" : code == 'P' ? "\xC2\xB1"
                                 : code == '%'                                         ? "%"
                                                                                       : nullptr;
            // A pair of percent signs with any other code after it is not consumed: both signs
            // then go into the line as ordinary characters.
            if (symbol) {
                lines.back() += symbol;
                i += 2;
                continue;
            }
        }
        // A backslash as the very last character has no code after it and is kept as text.
        if (c != '\\' || i + 1 >= text.size()) {
            lines.back() += c;
            continue;
        }
        const char code = text[++i];
        switch (code) {
        case 'P':
        case 'N':
        case 'X':
            lines.emplace_back();
            break;
        case '~':
            lines.back() += ' ';
            break;
        case '\\':
        case '{':
        case '}':
            lines.back() += code;
            break;
        case 'L':
        case 'l':
        case 'O':
        case 'o':
        case 'K':
        case 'k':
            // These codes switch a line above, below or through the text on or off. They have no
            // argument and no semicolon, so they must not reach the default case, which would
            // swallow the text up to the next semicolon.
            break;
        case 'S': {
            // A stacked fraction, "1^2;" or "1/2;" or "1#2;", as "1/2".
            const std::size_t end = text.find(';', i + 1);
            std::string stacked = text.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            std::replace(stacked.begin(), stacked.end(), '^', '/');
            std::replace(stacked.begin(), stacked.end(), '#', '/');
            lines.back() += stacked;
            // Stops on the semicolon, which the loop then steps over. Without one the rest of the
            // text is taken as the fraction and the loop ends.
            i = end == std::string::npos ? text.size() : end;
            break;
        }
        default:
            if (std::isalpha(static_cast<unsigned char>(code))) {
                // Font, height, colour, tracking, slant, width, alignment and paragraph codes
                // run to their semicolon.
                const std::size_t end = text.find(';', i + 1);
                // "\H2.5;ABC" leaves "ABC". When the semicolon is missing the rest of the text is
                // dropped, as nothing marks where the argument ends.
                i = end == std::string::npos ? text.size() : end;
            } else {
                lines.back() += code;
            }
        }
    }
    return lines;
}

} // namespace dxfcurve

// ---- Entities ------------------------------------------------------------------------------------

void CDxf::ParseEllipse(EPath& path)
{
    ResetEntityColour();
    DPoint centre, major;
    double ratio = 1.0, start = 0.0, end = TwoPi, extrusion = 1.0;
    while (Next() && m_code != "0") {
        if (NoteColourPair())
            continue;
        if (m_code == "10")
            centre.x = Length();
        else if (m_code == "20")
            centre.y = Length();
        else if (m_code == "11")
            major.x = Length();
        else if (m_code == "21")
            major.y = Length();
        else if (m_code == "40")
            ratio = Real(m_value);
        else if (m_code == "41")
            start = Real(m_value);
        else if (m_code == "42")
            end = Real(m_value);
        else if (m_code == "230")
            extrusion = Real(m_value);
    }
    centre = {centre.x * DocUnitsPerInch, centre.y * DocUnitsPerInch};
    major = {major.x * DocUnitsPerInch, major.y * DocUnitsPerInch};
    // Tested after the loop, so an ellipse that is left out has still been read up to the next "0"
    // pair and the path stays empty. The ratio is tested as "not above 0" because that form also
    // refuses a value that is not a number.
    if (!Drawable(centre) || !Drawable(major) || !(std::hypot(major.x, major.y) > 0.0) || !(ratio > 0.0) ||
        ratio > 1e6 || !std::isfinite(start) || !std::isfinite(end))
        return;
    // Seen from below (extrusion downward), the ellipse turns the other way.
    if (extrusion < 0.0)
        ratio = -ratio;
    while (end <= start)
        end += TwoPi;
    // The default range, 0 to a full turn, counts as whole, and so does one short of it by
    // rounding. A whole ellipse is closed and an arc stays open.
    const bool whole = end - start >= TwoPi - 1e-9;
    if (whole)
        end = start + TwoPi;
    dxfcurve::AppendEllipse(path, centre, major, ratio, start, end, true);
    if (whole) {
        // The end was computed and rounded separately from the start; copying the start makes the
        // outline meet exactly.
        path.m_points.back() = path.m_points.front();
        path.m_closed = 1;
    }
    SetEntityLook(path, -1, false);
}

bool CDxf::ParseSpline(EPath& path)
{
    ResetEntityColour();
    int32_t degree = 3, flags = 0;
    std::vector<double> knots, weights;
    std::vector<DPoint> controls, fit;
    DPoint startTangent, endTangent;
    double x = 0.0, fitX = 0.0;
    bool drawable = true;
    while (Next() && m_code != "0") {
        if (NoteColourPair())
            continue;
        // The lists may grow to one entry above the limit. A spline with too many control points
        // is thereby refused by AppendBSpline, where a list cut at the limit would be drawn as a
        // shorter curve.
        if (m_code == "70")
            flags = ParseWholeToken(m_value);
        else if (m_code == "71")
            degree = ParseWholeToken(m_value);
        else if (m_code == "40" && knots.size() <= MaxSplinePoints)
            knots.push_back(Real(m_value));
        else if (m_code == "41" && weights.size() <= MaxSplinePoints)
            weights.push_back(Real(m_value));
        else if (m_code == "10")
            x = Length();
        else if (m_code == "20" && controls.size() <= MaxSplinePoints) {
            // The x of a point is held until its y arrives, and the y completes the point. One
            // coordinate out of range marks the whole spline, as leaving out a single control
            // point would change its shape.
            drawable = drawable && IsDrawable(x) && IsDrawable(Length());
            controls.push_back({x * DocUnitsPerInch, Length() * DocUnitsPerInch});
        } else if (m_code == "11")
            fitX = Length();
        else if (m_code == "21" && fit.size() <= MaxSplinePoints) {
            drawable = drawable && IsDrawable(fitX) && IsDrawable(Length());
            fit.push_back({fitX * DocUnitsPerInch, Length() * DocUnitsPerInch});
        } else if (m_code == "12")
            startTangent.x = Real(m_value);
        else if (m_code == "22")
            startTangent.y = Real(m_value);
        else if (m_code == "13")
            endTangent.x = Real(m_value);
        else if (m_code == "23")
            endTangent.y = Real(m_value);
    }
    if (!drawable)
        return m_readOk;
    // The degree is lowered when there are too few control points: 3 points with degree 3 are
    // drawn with degree 2. The 7 knots of the file then no longer match the 6 needed, and
    // AppendBSpline puts uniform ones in their place.
    bool made = false;
    if (controls.size() >= 2)
        made = dxfcurve::AppendBSpline(path, std::min(degree, static_cast<int32_t>(controls.size()) - 1), knots,
                                       controls, (flags & 4) ? weights : std::vector<double>{});
    // Fit points are the second choice, for splines without usable control points. A closed one is
    // given its first point again at the end, so that the last piece leads back to the start.
    if (!made && fit.size() >= 2) {
        path.m_kinds.clear(), path.m_points.clear();
        if ((flags & 1) && fit.front() != fit.back())
            fit.push_back(fit.front());
        made = dxfcurve::AppendThroughPoints(path, fit, startTangent, endTangent);
    }
    // An empty path tells the caller that there is nothing to draw. The returned value speaks of
    // the reading alone and may be true here.
    if (!made) {
        path.m_kinds.clear(), path.m_points.clear();
        return m_readOk;
    }
    if ((flags & 1) && path.m_points.size() > 2) {
        const IPoint first = path.m_points.front(), last = path.m_points.back();
        // A total gap of one unit is put down to rounding; anything wider gets a closing line. The
        // subtraction is done in 64 bits because the difference of two 32-bit coordinates may not
        // fit in 32.
        if (std::abs(int64_t{last.x} - first.x) + std::abs(int64_t{last.y} - first.y) > 1) {
            path.m_kinds.push_back(PathLineTo);
            path.m_points.push_back(first);
        }
        path.m_closed = 1;
    }
    SetEntityLook(path, -1, false);
    return m_readOk;
}

void CDxf::ParseMText(EPicture& group)
{
    ResetEntityColour();
    std::string text, style;
    std::vector<std::string> chunks;
    double x = 0.0, y = 0.0, height = 0.0, rotation = 0.0, spacing = 1.0, directionX = 0.0, directionY = 0.0;
    int32_t attachment = 1;
    while (Next() && m_code != "0") {
        if (NoteColourPair())
            continue;
        if (m_code == "1")
            text = m_valueAsWritten;
        else if (m_code == "3")
            chunks.push_back(m_valueAsWritten);
        else if (m_code == "10")
            x = Length();
        else if (m_code == "20")
            y = Length();
        else if (m_code == "40")
            height = Length();
        else if (m_code == "44")
            spacing = Real(m_value);
        else if (m_code == "50")
            rotation = DegreesToRadians(Real(m_value));
        else if (m_code == "11")
            directionX = Real(m_value);
        else if (m_code == "21")
            directionY = Real(m_value);
        else if (m_code == "71")
            attachment = ParseWholeToken(m_value);
        else if (m_code == "7")
            style = m_value;
    }
    // Long texts arrive as chunks in group 3 with the remainder in group 1, so the remainder goes
    // last. They are joined before decoding, since a chunk may end in the middle of an escape or
    // of a character of several bytes.
    std::string whole;
    for (const std::string& chunk : chunks)
        whole += chunk;
    whole += text;
    const std::string decoded = TextValue(whole);
    // A direction vector takes precedence over the rotation angle, in whichever order the file
    // gives them.
    if (directionX != 0.0 || directionY != 0.0)
        rotation = std::atan2(directionY, directionX);
    if (!IsDrawable(x) || !IsDrawable(y) || !IsDrawable(height) || !(height > 0.0) || !std::isfinite(rotation))
        return;
    if (!(spacing > 0.0) || spacing > 10.0)
        spacing = 1.0;
    if (attachment < 1 || attachment > 9)
        attachment = 1;
    const std::vector<std::string> lines = dxfcurve::MTextLines(decoded);
    // Base lines are 5/3 of the capital height apart at spacing 1: capitals 3 high give a pitch of
    // 5. Three such lines make a block of 3 + 2 * 5 = 13, from the top of the first capitals to
    // the last base line.
    const double pitch = height * 5.0 / 3.0 * spacing;
    const double block = height + pitch * static_cast<double>(lines.size() - 1);
    // The base line of the first line, below the attachment point's height.
    const int row = (attachment - 1) / 3, column = (attachment - 1) % 3;
    // With y = 0 and the block of 13 above, the first base line is at -3 for a top attachment, at
    // 3.5 for a middle one and at 10 for a bottom one, which puts the third line's base at 0.
    // Attachment 5 gives row 1 and column 1, the middle in both directions.
    const double firstBase = row == 0 ? y - height : row == 1 ? y + block / 2.0 - height : y + block - height;
    const IPoint anchor{TruncateToInt(x * DocUnitsPerInch), TruncateToInt(y * DocUnitsPerInch)};
    bool outlined = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& words = lines[i];
        // A blank line draws nothing but keeps its place, because the base line is worked out from
        // the index i.
        if (words.find_first_not_of(' ') == std::string::npos)
            continue;
        const double base = firstBase - pitch * static_cast<double>(i);
        ETextLine line;
        bool outlines = false;
        if (!BuildTextLine(line, words, height, {anchor.x, TruncateToInt(base * DocUnitsPerInch)}, style, outlines))
            break;
        if (column > 0) {
            const IRect r = line.GetBoundRect(false);
            const int32_t width = std::abs(r.right - r.left);
            const int32_t shift = column == 1 ? width / 2 : width;
            line.Move(anchor.x, 0, anchor.x - shift, 0);
        }
        SetEntityLook(line, 1, true);
        if (rotation != 0.0)
            line.Rotate(anchor.x, anchor.y, rotation);
        // AddText stands on the left of the "or" on purpose: the other way round, it would be
        // skipped for each line after the first outlined one, and those lines would be lost.
        outlined = AddText(group, line, outlines) || outlined;
    }
    // Counts the text once, however many of its lines came in as outlines.
    if (outlined)
        ++m_outlinedTexts;
}

namespace {

// One boundary of a hatch as its pairs (code and value), read in order and read afterwards.
struct HatchPart {
    int32_t type = 0; // edge type, or 0 for a polyline boundary
    // Codes repeat and their order carries meaning, so the pairs are kept as a list in file order
    // and not in a map. What a code stands for depends on the edge type: 40 is a radius, an axis
    // ratio or a knot.
    std::vector<std::pair<int32_t, double>> pairs;
    std::vector<double> All(int32_t code) const
    {
        std::vector<double> values;
        for (const auto& [c, v] : pairs)
            if (c == code)
                values.push_back(v);
        return values;
    }
    double First(int32_t code, double otherwise = 0.0) const
    {
        for (const auto& [c, v] : pairs)
            if (c == code)
                return v;
        return otherwise;
    }
    // A y completes a point with the latest x before it, so the points come out in file order. An
    // x without a y after it gives none.
    std::vector<DPoint> Points(int32_t xCode, int32_t yCode) const
    {
        std::vector<DPoint> points;
        double x = 0.0;
        for (const auto& [c, v] : pairs) {
            if (c == xCode)
                x = v;
            else if (c == yCode)
                points.push_back({x, v});
        }
        return points;
    }
};

struct HatchLoop {
    bool polyline = false;
    HatchPart polylinePart;
    std::vector<HatchPart> edges;
};

} // namespace

// Works in two steps: the pairs are first collected by boundary, then turned into outlines. The
// conversion waits for the end of the entity because a gradient flag read after the boundaries
// still decides whether they are filled.
void CDxf::ParseHatch(EPicture& group)
{
    ResetEntityColour();
    bool solid = false, inBoundaries = false, boundariesDone = false;
    double extrusion = 1.0;
    std::vector<HatchLoop> loops;
    while (Next() && m_code != "0") {
        if (NoteColourPair())
            continue;
        const int32_t code = ParseWholeToken(m_code);
        // Coordinates also occur before the boundaries, for the elevation, and after them. Outside
        // the boundaries, therefore, just the flags and the extrusion are looked at, and the other
        // pairs are passed over.
        if (!inBoundaries || boundariesDone) {
            if (code == 70 && !inBoundaries)
                solid = ParseWholeToken(m_value) == 1;
            else if (code == 230)
                extrusion = Real(m_value);
            else if (code == 91 && !inBoundaries)
                inBoundaries = true;
            else if (code == 450)
                solid = solid || ParseWholeToken(m_value) == 1; // a gradient fills the shape
            continue;
        }
        if (code == 92) {
            if (loops.size() >= MaxHatchLoops)
                break;
            loops.emplace_back();
            loops.back().polyline = (ParseWholeToken(m_value) & 2) != 0;
            continue;
        }
        if (code == 75 || code == 76 || code == 98 || code == 52 || code == 41 || code == 77 || code == 78 ||
            code == 47 || code == 450) {
            // Ends the boundaries for good. The seed points that come later use codes 10 and 20 as
            // well and would otherwise be added to the last boundary as vertices.
            boundariesDone = true;
            if (code == 450)
                solid = solid || ParseWholeToken(m_value) == 1;
            continue;
        }
        if (loops.empty() || code == 330)
            continue;
        HatchLoop& loop = loops.back();
        const bool numeric = code != 330 && code != 1 && code != 2;
        if (!numeric)
            continue;
        // Codes 10 to 23 are coordinates and are converted to document units here. Code 40 has to
        // stay raw, as it may be a ratio or a knot; where it is a radius, the conversion below
        // scales it.
        const double value = (code >= 10 && code <= 23) ? Length() * DocUnitsPerInch : Real(m_value);
        // The kind of boundary is tested before code 72, because 72 opens a new edge in an edge
        // boundary but is a mere flag in a polyline one.
        if (loop.polyline) {
            loop.polylinePart.pairs.emplace_back(code, value);
        } else if (code == 72) {
            loop.edges.emplace_back();
            loop.edges.back().type = ParseWholeToken(m_value);
        } else if (!loop.edges.empty()) {
            loop.edges.back().pairs.emplace_back(code, value);
        }
    }

    // A downward extrusion shows the shape from behind, so x changes sign. A mirrored shape also
    // turns the other way, which is why bulges change sign and ellipses get a negative ratio
    // further down.
    const double mirror = extrusion < 0.0 ? -1.0 : 1.0;
    const auto place = [&](DPoint p) { return DPoint{p.x * mirror, p.y}; };
    std::vector<std::unique_ptr<EPath>> outlines;
    for (const HatchLoop& loop : loops) {
        auto path = std::make_unique<EPath>();
        path->m_closed = 0;
        bool drawable = true;
        if (loop.polyline) {
            // Vertices (10, 20) each with the bulge (42) that follows them.
            const HatchPart& part = loop.polylinePart;
            std::vector<std::pair<DPoint, double>> vertices;
            double x = 0.0;
            for (const auto& [c, v] : part.pairs) {
                if (c == 10)
                    x = v;
                else if (c == 20)
                    vertices.push_back({place({x, v}), 0.0});
                else if (c == 42 && !vertices.empty())
                    vertices.back().second = v * mirror;
            }
            for (std::size_t i = 0; i < vertices.size(); ++i) {
                const DPoint p = vertices[i].first;
                drawable = drawable && Drawable(p);
                if (i == 0) {
                    path->m_kinds.push_back(PathMoveTo);
                    path->m_points.push_back(ToUnits(p));
                }
                // Each turn adds the segment that leaves vertex i, and the remainder leads the
                // last vertex back to the first: of four vertices, i = 3 goes on to (3 + 1) % 4 =
                // 0.
                const DPoint next = vertices[(i + 1) % vertices.size()].first;
                if (i + 1 == vertices.size() && vertices.size() < 3)
                    break;
                if (vertices[i].second != 0.0)
                    AddBulgeArc(p.x / DocUnitsPerInch, p.y / DocUnitsPerInch, next.x / DocUnitsPerInch,
                                next.y / DocUnitsPerInch, vertices[i].second, *path);
                else {
                    path->m_kinds.push_back(PathLineTo);
                    path->m_points.push_back(ToUnits(next));
                }
            }
        } else {
            for (const HatchPart& edge : loop.edges) {
                const std::vector<DPoint> starts = edge.Points(10, 20), ends = edge.Points(11, 21);
                // Brings the path to the start of the next edge: a move when the path is empty, a
                // line across a gap, nothing when it is already there. The comparison is made on
                // rounded units, so differences lost in rounding add no tiny lines.
                const auto joinTo = [&](DPoint p) {
                    const IPoint at = ToUnits(p);
                    if (path->m_points.empty()) {
                        path->m_kinds.push_back(PathMoveTo);
                        path->m_points.push_back(at);
                    } else if (path->m_points.back() != at) {
                        path->m_kinds.push_back(PathLineTo);
                        path->m_points.push_back(at);
                    }
                };
                if (edge.type == 1 && !starts.empty() && !ends.empty()) {
                    drawable = drawable && Drawable(starts[0]) && Drawable(ends[0]);
                    joinTo(place(starts[0]));
                    path->m_kinds.push_back(PathLineTo);
                    path->m_points.push_back(ToUnits(place(ends[0])));
                } else if ((edge.type == 2 || edge.type == 3) && !starts.empty()) {
                    const DPoint centre = place(starts[0]);
                    const bool counterClockwise = edge.First(73, 1.0) != 0.0;
                    double ratio = 1.0;
                    DPoint major;
                    if (edge.type == 2) {
                        // A circle is treated as an ellipse of ratio 1 whose major axis is its
                        // radius along x. Here the radius gets the unit conversion that was held
                        // back while reading.
                        major = {edge.First(40) * inchesPerUnit * DocUnitsPerInch, 0.0};
                    } else {
                        if (ends.empty())
                            continue;
                        major = ends[0];
                        ratio = edge.First(40, 1.0);
                    }
                    major.x *= mirror;
                    drawable = drawable && Drawable(centre) && Drawable(major) && ratio > 0.0 && ratio < 1e6;
                    if (!drawable)
                        break;
                    // Angles of a clockwise edge are measured clockwise.
                    double a0 = DegreesToRadians(edge.First(50)), a1 = DegreesToRadians(edge.First(51, 360.0));
                    // Angles seen from the centre become ellipse parameters: at ratio 0.5, 45
                    // degrees becomes about 63.4. atan2 answers between minus and plus half a
                    // turn, so an end of 270 degrees comes back as -90, and the loop below lifts
                    // it above the start again.
                    if (edge.type == 3) {
                        a0 = std::atan2(std::sin(a0) / ratio, std::cos(a0));
                        a1 = std::atan2(std::sin(a1) / ratio, std::cos(a1));
                    }
                    while (a1 <= a0)
                        a1 += TwoPi;
                    if (a1 - a0 > TwoPi)
                        a1 = a0 + TwoPi;
                    // For a clockwise edge both parameters are negated, so the end lies below the
                    // start and AppendEllipse runs backwards.
                    double t0 = a0, t1 = a1;
                    if (!counterClockwise)
                        t0 = -a0, t1 = -a1;
                    // Comes after the angle conversion, which needs the positive ratio. For a
                    // circle of radius r the mirrored major axis is (-r, 0), and the negative
                    // ratio keeps the minor axis at (0, r), so x alone is reversed.
                    if (mirror < 0.0)
                        ratio = -ratio;
                    const DPoint minorDirection{-major.y * ratio, major.x * ratio};
                    const DPoint start{centre.x + major.x * std::cos(t0) + minorDirection.x * std::sin(t0),
                                       centre.y + major.y * std::cos(t0) + minorDirection.y * std::sin(t0)};
                    // The start is worked out with AppendEllipse's own formula and joined first,
                    // as the arc is then appended without a move of its own.
                    joinTo(start);
                    dxfcurve::AppendEllipse(*path, centre, major, ratio, t0, t1, false);
                } else if (edge.type == 4) {
                    const int32_t degree = static_cast<int32_t>(edge.First(94, 3));
                    std::vector<DPoint> controls;
                    for (const DPoint& p : starts)
                        controls.push_back(place(p));
                    std::vector<DPoint> fit;
                    for (const DPoint& p : ends)
                        fit.push_back(place(p));
                    // The spline is built in a path of its own: a failed attempt leaves the
                    // boundary as it was, and the start is known before the two are joined.
                    EPath piece;
                    bool made = false;
                    if (controls.size() >= 2)
                        made = dxfcurve::AppendBSpline(
                            piece, std::min(degree, static_cast<int32_t>(controls.size()) - 1), edge.All(40),
                            controls, edge.First(73) != 0.0 ? edge.All(42) : std::vector<double>{});
                    if (!made && fit.size() >= 2)
                        made = dxfcurve::AppendThroughPoints(piece, fit, {}, {});
                    if (!made)
                        continue;
                    joinTo({static_cast<double>(piece.m_points.front().x),
                            static_cast<double>(piece.m_points.front().y)});
                    // The first kind and point of the piece are its move, which joinTo has already
                    // dealt with. A second move would break the boundary into separate contours.
                    path->m_kinds.insert(path->m_kinds.end(), piece.m_kinds.begin() + 1, piece.m_kinds.end());
                    path->m_points.insert(path->m_points.end(), piece.m_points.begin() + 1, piece.m_points.end());
                }
            }
        }
        // Drops this boundary alone; the hatch is still drawn from the others. A path with one
        // kind holds just its starting move.
        if (!drawable || path->m_kinds.size() < 2)
            continue;
        // Makes the closing side a real segment when the edges do not return to the start, so that
        // the outline is complete as well as flagged closed.
        if (path->m_points.back() != path->m_points.front()) {
            path->m_kinds.push_back(PathLineTo);
            path->m_points.push_back(path->m_points.front());
        }
        path->m_closed = 1;
        SetEntityLook(*path, -1, solid);
        path->Recalc(0);
        if (!path->m_deleted)
            outlines.push_back(std::move(path));
    }
    if (outlines.empty())
        return;
    // A single boundary goes into the group directly, without a group of its own around it.
    if (outlines.size() == 1) {
        group.AddChildCopy(*outlines.front(), nullptr);
        return;
    }
    // Several boundaries: their outlines fill as one shape, holes and islands by turns.
    EPicture shape(EPicture::EvenOdd);
    for (const auto& outline : outlines)
        shape.AddChildCopy(*outline, nullptr);
    shape.Recalc(1);
    group.AddChildCopy(shape, nullptr);
}
