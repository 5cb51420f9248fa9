/*
 * Cuts a path's sub-paths against the banded edges of a ClipArea and writes what shows back as one
 * path of open pieces. Each segment is split at its edge crossings and each piece judged by its
 * middle, and the pieces that show are chained into stretches while they follow on without a gap.
 * At the next move, or at the end of the path, the finished sub-path goes to the output, copied
 * verbatim if nothing of it was cut. The path itself is replaced only at the very end, so a false
 * return leaves it untouched.
 */
#include "io/eps/ClippedStroke.h"
#include "io/eps/ClipArea.h"

#include "elements/EPath.h"
#include "geometry/GeoMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

struct Point {
    double x = 0.0, y = 0.0;
};

Point Lerp(Point a, Point b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Point CubicAt(const Point (&c)[4], double t)
{
    // The Bernstein weights add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const double u = 1.0 - t;
    return {u * u * u * c[0].x + 3 * u * u * t * c[1].x + 3 * u * t * t * c[2].x + t * t * t * c[3].x,
            u * u * u * c[0].y + 3 * u * u * t * c[1].y + 3 * u * t * t * c[2].y + t * t * t * c[3].y};
}

// The part of the cubic between the parameters, by de Casteljau.
void CubicPart(const Point (&c)[4], double t0, double t1, Point (&out)[4])
{
    // One split gives both halves, which share the point g on the curve at t.
    const auto split = [](const Point (&in)[4], double t, Point (&left)[4], Point (&right)[4]) {
        const Point a = Lerp(in[0], in[1], t), b = Lerp(in[1], in[2], t), d = Lerp(in[2], in[3], t);
        const Point e = Lerp(a, b, t), f = Lerp(b, d, t), g = Lerp(e, f, t);
        left[0] = in[0], left[1] = a, left[2] = e, left[3] = g;
        right[0] = g, right[1] = f, right[2] = d, right[3] = in[3];
    };
    // Guards the division by t1 below; a part that ends at the curve's start shrinks to that
    // point.
    if (t1 <= 0.0) {
        std::fill(std::begin(out), std::end(out), c[0]);
        return;
    }
    Point left[4], right[4];
    split(c, t1, left, right);
    // The first split left only 0..t1, so t0 has to be rescaled to it: for 0.25..0.75 the second
    // split is at 1/3. `right` serves here as scratch for the unwanted front piece.
    split(left, t0 / t1, right, out);
}

IPoint Units(Point p)
{
    return {RoundToInt(p.x), RoundToInt(p.y)};
}

// One sub-path being cut: its stretches inside, as kinds and points of their own.
struct Stretch {
    // Starts with a PathMoveTo whose point is points[0]; joining two stretches relies on this when
    // it skips the first entry of each list.
    std::vector<int32_t> kinds;
    PointList points;
};

} // namespace

bool CutStrokeToClip(EPath& path, const std::vector<std::unique_ptr<EPath>>& clip, double reach)
{
    const ClipArea area(clip);
    // No edges means nothing can be inside, so the path is left alone.
    if (area.Empty())
        return false;
    std::vector<int32_t> kinds;
    PointList points;
    bool any = false;

    // The stretches of the sub-path being read; `open` while the last one reaches the pen.
    std::vector<Stretch> stretches;
    // `cut` is set once the start or any piece of the sub-path is found outside; until then the
    // original segments can be copied without the extra nodes made at the crossings.
    bool open = false, cut = false, startsInside = false;
    std::size_t subStart = 0; // index in the path's kinds of the sub-path's move
    std::size_t subPointStart = 0;
    std::size_t subEnd = 0, subPointEnd = 0;
    Point first, current;
    const auto finishSubpath = [&]() {
        // Nothing was kept: the sub-path lies outside, or is a move with no segment after it.
        if (stretches.empty())
            return;
        any = true;
        if (!cut) {
            // Wholly inside: as it was, closing included.
            kinds.insert(kinds.end(), path.m_kinds.begin() + static_cast<std::ptrdiff_t>(subStart),
                         path.m_kinds.begin() + static_cast<std::ptrdiff_t>(subEnd));
            points.insert(points.end(), path.m_points.begin() + static_cast<std::ptrdiff_t>(subPointStart),
                          path.m_points.begin() + static_cast<std::ptrdiff_t>(subPointEnd));
        } else {
            // A closed sub-path whose start lies inside: the last stretch runs on into the first.
            const bool closed = std::fabs(current.x - first.x) < 0.5 && std::fabs(current.y - first.y) < 0.5;
            // `open` says that the last stretch runs up to the sub-path's end, which is also its
            // start. A square that starts inside, leaves and comes back gives A (start to exit)
            // and B (entry to start); they become B followed by A without A's move, so no break
            // appears at the start point.
            if (closed && startsInside && open && stretches.size() >= 2) {
                Stretch& last = stretches.back();
                last.kinds.insert(last.kinds.end(), stretches.front().kinds.begin() + 1, stretches.front().kinds.end());
                last.points.insert(last.points.end(), stretches.front().points.begin() + 1,
                                   stretches.front().points.end());
                stretches.erase(stretches.begin());
            }
            for (const Stretch& s : stretches) {
                if (s.kinds.size() < 2)
                    continue;
                kinds.insert(kinds.end(), s.kinds.begin(), s.kinds.end());
                points.insert(points.end(), s.points.begin(), s.points.end());
            }
        }
        stretches.clear();
    };

    std::vector<double> cuts;
    std::size_t k = 0;
    for (std::size_t i = 0; i < path.m_kinds.size(); ++i) {
        const int32_t kind = path.m_kinds[i];
        if (kind == PathMoveTo) {
            // The sub-path before this move is finished first, because finishSubpath still reads
            // the old `first`, `current`, `open` and start indexes that are overwritten next. At
            // the path's first move there are no stretches and it returns at once.
            subEnd = i, subPointEnd = k;
            finishSubpath();
            subStart = i, subPointStart = k;
            current = first = {double(path.m_points[k].x), double(path.m_points[k].y)};
            ++k;
            open = false, cut = false;
            startsInside = area.Shows(current.x, current.y, reach);
            if (!startsInside)
                cut = true;
            continue;
        }
        const auto startStretch = [&](Point at) {
            stretches.push_back({{PathMoveTo}, {Units(at)}});
            open = true;
        };
        if (kind == PathLineTo || kind == PathBezier) {
            Point c[4] = {current};
            constexpr int Chords = 32;
            cuts.assign({0.0, 1.0});
            if (kind == PathLineTo) {
                c[3] = {double(path.m_points[k].x), double(path.m_points[k].y)};
                // Control points at the thirds make the cubic run evenly along the line, so a
                // parameter means the same fraction on both: from 0 to 30 they lie at 10 and 20.
                c[1] = Lerp(c[0], c[3], 1.0 / 3.0), c[2] = Lerp(c[0], c[3], 2.0 / 3.0);
                k += 1;
                area.Crossings(c[0].x, c[0].y, c[3].x, c[3].y, 0.0, 1.0, cuts);
            } else {
                for (int j = 0; j < 3; ++j)
                    c[j + 1] = {double(path.m_points[k + j].x), double(path.m_points[k + j].y)};
                k += 3;
                Point previous = c[0];
                // Crossings are looked for on 32 chords and mapped back to the curve's parameter:
                // one halfway along the fifth chord gives 4.5 / 32 = 0.140625. The cut is
                // therefore as exact as the chords follow the curve.
                for (int s = 1; s <= Chords; ++s) {
                    const Point next = CubicAt(c, double(s) / Chords);
                    area.Crossings(previous.x, previous.y, next.x, next.y, double(s - 1) / Chords, double(s) / Chords, cuts);
                    previous = next;
                }
            }
            // Crossings are appended after 0 and 1 in no promised order, and the loop needs
            // neighbours.
            std::sort(cuts.begin(), cuts.end());
            for (std::size_t j = 0; j + 1 < cuts.size(); ++j) {
                const double t0 = cuts[j], t1 = cuts[j + 1];
                // Equal cuts, as where the line passes through a corner shared by two edges, leave
                // an empty interval; skipping it keeps `open` as it was.
                if (t1 - t0 < 1e-9)
                    continue;
                // No edge crossing was found between two neighbouring cuts, so one point in the
                // middle decides for the whole piece.
                const Point middle = kind == PathLineTo ? Lerp(c[0], c[3], (t0 + t1) / 2) : CubicAt(c, (t0 + t1) / 2);
                if (!area.Shows(middle.x, middle.y, reach)) {
                    cut = true;
                    open = false;
                    continue;
                }
                Point part[4];
                CubicPart(c, t0, t1, part);
                if (kind == PathLineTo)
                    part[0] = Lerp(c[0], c[3], t0), part[3] = Lerp(c[0], c[3], t1);
                // While a stretch is open, the piece begins where the previous one ended and only
                // its further points are added.
                if (!open)
                    startStretch(part[0]);
                if (kind == PathLineTo) {
                    stretches.back().kinds.push_back(PathLineTo);
                    stretches.back().points.push_back(Units(part[3]));
                } else {
                    stretches.back().kinds.push_back(PathBezier);
                    for (int m = 1; m < 4; ++m)
                        stretches.back().points.push_back(Units(part[m]));
                }
            }
            current = c[3];
            continue;
        }
        // Another segment (an arc) is kept or dropped whole, by its middle.
        const int used = kind == PathArc ? 3 : kind == PathQuadratic ? 2 : 0;
        if (used == 0 || k + used > path.m_points.size())
            continue;
        PointList run{Units(current)};
        int32_t index = static_cast<int32_t>(k);
        // k is not changed by this call, which gets a copy; it moves on by `used` below, whether
        // the segment is kept or dropped.
        path.FlattenSegment(kind, index, run, 1.0);
        const IPoint middle = run[run.size() / 2];
        const Point end{double(path.m_points[k + used - 1].x), double(path.m_points[k + used - 1].y)};
        if (area.Shows(double(middle.x), double(middle.y), reach)) {
            if (!open)
                startStretch(current);
            // The segment's own points are copied, so nothing is rounded.
            stretches.back().kinds.push_back(kind);
            for (int m = 0; m < used; ++m)
                stretches.back().points.push_back(path.m_points[k + m]);
        } else {
            cut = true;
            open = false;
        }
        k += used;
        current = end;
    }
    // No move follows the last sub-path to finish it, so it is done here.
    subEnd = path.m_kinds.size(), subPointEnd = path.m_points.size();
    finishSubpath();
    if (!any || kinds.size() < 2)
        return false;
    // Unless the result equals the input exactly, the closed mark no longer fits and is cleared. A
    // dropped sub-path is enough for that.
    const bool whole = kinds == path.m_kinds && points == path.m_points;
    path.m_kinds = std::move(kinds);
    path.m_points = std::move(points);
    if (!whole)
        path.m_closed = 0;
    return true;
}
