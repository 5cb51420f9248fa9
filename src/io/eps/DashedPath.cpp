/*
 * Walks a dash pattern along a path by length and keeps the drawn parts as sub-paths. Each line or
 * cubic is measured in small steps, then consumed piece by piece, each piece ending where the
 * pattern's current stretch or the segment runs out. Both the Pattern's position and the `open`
 * flag carry over from one segment to the next, so a dash can turn a corner unbroken; a move
 * resets both. The output is built apart from the path, which is still being read, and swapped in
 * at the end.
 */
#include "io/eps/DashedPath.h"

#include "elements/EPath.h"
#include "geometry/GeoMath.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

struct Point {
    double x = 0.0, y = 0.0;
};

Point Lerp(Point a, Point b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

IPoint Units(Point p)
{
    return {RoundToInt(p.x), RoundToInt(p.y)};
}

// The part of the cubic between the parameters, by de Casteljau.
void CubicPart(const Point (&c)[4], double t0, double t1, Point (&out)[4])
{
    // Repeated interpolation at t yields the control points of both halves; g ends one and starts
    // the other.
    const auto split = [](const Point (&in)[4], double t, Point (&left)[4], Point (&right)[4]) {
        const Point a = Lerp(in[0], in[1], t), b = Lerp(in[1], in[2], t), d = Lerp(in[2], in[3], t);
        const Point e = Lerp(a, b, t), f = Lerp(b, d, t), g = Lerp(e, f, t);
        left[0] = in[0], left[1] = a, left[2] = e, left[3] = g;
        right[0] = g, right[1] = f, right[2] = d, right[3] = in[3];
    };
    Point left[4], right[4];
    split(c, t1, left, right);
    // Without this, t1 = 0 would divide by zero below.
    if (t1 <= 0.0) {
        std::fill(std::begin(out), std::end(out), c[0]);
        return;
    }
    // `left` covers 0..t1 only, so t0 is taken relative to it: 0.5..0.8 splits at 0.625.
    split(left, t0 / t1, right, out);
}

// Walks the pattern along the path: which stretch is drawn, how much of it is left.
class Pattern {
public:
    // Needs a pattern with a positive sum: fmod by a zero period gives no usable offset. A
    // negative offset is brought into the period from behind, so -1 in a period of 6 becomes 5.
    // The pattern is kept by pointer and must outlive this object.
    Pattern(const std::vector<double>& lengths, double offset) : lengths_(&lengths)
    {
        const double period = std::accumulate(lengths_->begin(), lengths_->end(), 0.0);
        offset = std::fmod(offset, period);
        if (offset < 0.0)
            offset += period;
        left_ = (*lengths_)[0];
        // Spends the offset entry by entry: 5 into {4, 2} uses up the 4, then 1 of the 2, and
        // leaves a skipped stretch with 1 to go.
        while (offset > 0.0) {
            const double step = std::min(offset, left_);
            Advance(step);
            offset -= step;
        }
    }
    bool Drawn() const { return index_ % 2 == 0; }
    double Left() const { return left_; }
    void Advance(double distance)
    {
        // The tolerance keeps a rounding remainder from becoming a tiny dash of its own. Adding
        // the next length to what is left, instead of replacing it, carries any small error on so
        // that it does not build up along the path.
        left_ -= distance;
        while (left_ <= 1e-9) {
            index_ = (index_ + 1) % lengths_->size();
            // An odd count repeats with drawn and skipped stretches exchanged.
            if (index_ == 0 && lengths_->size() % 2 == 1)
                swapped_ = !swapped_;
            left_ += (*lengths_)[index_];
        }
    }
    // Whether ink is laid down here, which for an odd count differs from Drawn() in every second
    // round: {3} draws 3 and skips 3, and {4, 2, 1} draws 4, skips 2, draws 1, then skips 4, draws
    // 2, skips 1.
    bool On() const { return Drawn() != swapped_; }

private:
    // A pointer and not a reference, since a reference member would rule out the assignment that
    // restarts the walk at each move.
    const std::vector<double>* lengths_;
    std::size_t index_ = 0;
    double left_ = 0.0;
    bool swapped_ = false;
};

} // namespace

void CutIntoDashes(EPath& path, const std::vector<double>& pattern, double offset)
{
    // Negative or non-finite values leave the path unchanged too. The positive sum is also what
    // lets Advance end, as its loop needs lengths that add up to something.
    if (pattern.empty() || !std::all_of(pattern.begin(), pattern.end(), [](double v) { return v >= 0.0 && std::isfinite(v); }) ||
        !(std::accumulate(pattern.begin(), pattern.end(), 0.0) > 0.0) || !std::isfinite(offset))
        return;
    std::vector<int32_t> kinds;
    PointList points;
    bool open = false; // a dash is being drawn into the output
    const auto lineTo = [&](Point p) {
        kinds.push_back(PathLineTo);
        points.push_back(Units(p));
    };
    const auto moveTo = [&](Point p) {
        kinds.push_back(PathMoveTo);
        points.push_back(Units(p));
        open = true;
    };
    Pattern walk(pattern, offset);
    Point current;
    std::size_t k = 0;
    for (int32_t kind : path.m_kinds) {
        if (kind == PathMoveTo) {
            current = {double(path.m_points[k].x), double(path.m_points[k].y)};
            ++k;
            // Each sub-path starts the pattern afresh.
            walk = Pattern(pattern, offset);
            open = false;
            continue;
        }
        if (kind == PathLineTo || kind == PathBezier) {
            Point c[4] = {current};
            if (kind == PathLineTo) {
                const Point end{double(path.m_points[k].x), double(path.m_points[k].y)};
                // With the control points at the thirds a line runs at even speed, so lines and
                // curves share the measuring and cutting below.
                c[1] = Lerp(current, end, 1.0 / 3.0), c[2] = Lerp(current, end, 2.0 / 3.0), c[3] = end;
                k += 1;
            } else {
                for (int i = 0; i < 3; ++i)
                    c[i + 1] = {double(path.m_points[k + i].x), double(path.m_points[k + i].y)};
                k += 3;
            }
            // The curve's length along fine steps, to find where the pattern cuts it.
            constexpr int Steps = 64;
            // cumulative[s] is the length from the segment's start to parameter s / 64, measured
            // along straight chords.
            double cumulative[Steps + 1] = {0.0};
            Point previous = c[0];
            for (int s = 1; s <= Steps; ++s) {
                const double t = double(s) / Steps, u = 1.0 - t;
                const Point p{u * u * u * c[0].x + 3 * u * u * t * c[1].x + 3 * u * t * t * c[2].x + t * t * t * c[3].x,
                              u * u * u * c[0].y + 3 * u * u * t * c[1].y + 3 * u * t * t * c[2].y + t * t * t * c[3].y};
                cumulative[s] = cumulative[s - 1] + std::hypot(p.x - previous.x, p.y - previous.y);
                previous = p;
            }
            const double length = cumulative[Steps];
            const auto parameterAt = [&](double distance) {
                if (distance >= length)
                    return 1.0;
                const double* at = std::upper_bound(std::begin(cumulative), std::end(cumulative), distance);
                const int s = std::max(1, static_cast<int>(at - std::begin(cumulative)));
                const double span = cumulative[s] - cumulative[s - 1];
                const double within = span > 0.0 ? (distance - cumulative[s - 1]) / span : 0.0;
                return (s - 1 + within) / Steps;
            };
            double done = 0.0;
            // A segment of no length is passed over and leaves the pattern and any open dash as
            // they were.
            while (done < length - 1e-9) {
                // Stops at whichever comes first: a line of 10 with {4, 2} gives 0..4 drawn, 4..6
                // skipped and 6..10 drawn.
                const double step = std::min(walk.Left(), length - done);
                const double t0 = parameterAt(done), t1 = parameterAt(done + step);
                if (walk.On()) {
                    Point part[4];
                    CubicPart(c, t0, t1, part);
                    // A dash still open from the previous segment goes on without a new move,
                    // which keeps the corner joined.
                    if (!open)
                        moveTo(part[0]);
                    if (kind == PathLineTo) {
                        lineTo(part[3]);
                    } else {
                        kinds.push_back(PathBezier);
                        for (int i = 1; i < 4; ++i)
                            points.push_back(Units(part[i]));
                    }
                } else {
                    open = false;
                }
                walk.Advance(step);
                done += step;
                // Ends the dash as soon as its stretch is used up, even at the segment's very end;
                // otherwise an arc that follows would be attached to it.
                if (!walk.On())
                    open = false;
            }
            current = c[3];
            continue;
        }
        // A segment the pattern does not cut (an arc) is kept whole.
        const int used = kind == PathArc ? 3 : kind == PathQuadratic ? 2 : 0;
        // The walk is not advanced over such a segment, so the pattern resumes after it at the
        // place it had reached before.
        if (!open)
            moveTo(current);
        kinds.push_back(kind);
        for (int i = 0; i < used; ++i)
            points.push_back(path.m_points[k + i]);
        if (used > 0)
            current = {double(path.m_points[k + used - 1].x), double(path.m_points[k + used - 1].y)};
        k += used;
    }
    if (kinds.size() < 2)
        return;
    path.m_kinds = std::move(kinds);
    path.m_points = std::move(points);
    // The dashes are separate open pieces, so the closed mark must not survive.
    path.m_closed = 0;
}
