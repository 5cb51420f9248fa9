// Smoothing of traced outlines: repeated neighbour averaging that finds the corners on its
// first pass and, when asked, puts them back where they were and thins the points around
// them, so that straight edges meet in sharp vertices. Small outlines keep their
// axis-parallel runs and are smoothed only between them.

#include "elements/EPath.h"

#include "geometry/GeoMath.h"
#include "pathops/ReshapeSupport.h"
#include "platform/Checked.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int32_t QuarterInch = 2500;
constexpr double CornerDegrees = 50.0;

struct Corner {
    int32_t index = 0;
    int32_t angle = 0;
    IPoint unsmoothed;
};

// Index into the points that never leaves them: a closed outline wraps round (its last point
// repeats its first), an open one stops at its ends.
IPoint SafePoint(const PointList& p, bool closed, int64_t index)
{
    const int64_t count = static_cast<int64_t>(p.size());
    if (closed && count > 1) {
        const int64_t ring = count - 1;
        index %= ring;
        if (index < 0)
            index += ring;
    } else {
        index = std::clamp<int64_t>(index, 0, count - 1);
    }
    return p[static_cast<std::size_t>(index)];
}

void RemoveRange(PointList& p, int64_t from, int64_t count)
{
    from = std::clamp<int64_t>(from, 0, static_cast<int64_t>(p.size()));
    const int64_t to = std::clamp<int64_t>(from + count, from, static_cast<int64_t>(p.size()));
    p.erase(p.begin() + from, p.begin() + to);
}

// A whole number brought into the int32 range the way TruncateToInt saturates.
inline int32_t Saturated(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The points of an outline while runs of them are taken out from its front to its back, as
// RemoveRange would: a gap follows the place last worked on, so that taking points out there
// moves only the points between the old and the new place, not every point after it.
class PointsWithGap {
public:
    explicit PointsWithGap(PointList&& points) : points_(std::move(points)) {}

    int64_t Size() const { return static_cast<int64_t>(points_.size()) - (gapEnd_ - gapStart_); }
    void Set(int64_t index, IPoint point) { points_[Slot(index)] = point; }
    void Remove(int64_t from, int64_t count)
    {
        const int64_t size = Size();
        from = std::clamp<int64_t>(from, 0, size);
        const int64_t to = std::clamp<int64_t>(from + count, from, size);
        MoveGapTo(from);
        gapEnd_ += to - from;
    }
    PointList Take() &&
    {
        MoveGapTo(Size());
        points_.resize(static_cast<std::size_t>(gapStart_));
        return std::move(points_);
    }

private:
    std::size_t Slot(int64_t index) const
    {
        return static_cast<std::size_t>(index < gapStart_ ? index : index + (gapEnd_ - gapStart_));
    }
    void MoveGapTo(int64_t at)
    {
        const auto begin = points_.begin();
        if (at < gapStart_) {
            std::move_backward(begin + at, begin + gapStart_, begin + gapEnd_);
            gapEnd_ -= gapStart_ - at;
        } else if (at > gapStart_) {
            std::move(begin + gapEnd_, begin + gapEnd_ + (at - gapStart_), begin + gapStart_);
            gapEnd_ += at - gapStart_;
        }
        gapStart_ = at;
    }

    PointList points_;
    int64_t gapStart_ = 0;
    int64_t gapEnd_ = 0;
};

// Half the point and a quarter of each neighbour mean; the y quarter is taken in integers.
// The x coordinate is the truncation of sum / 4 + p.x / 2, both halves exact in a double, so
// it is the truncation of the exact (sum + 2 p.x) / 4, which integer division gives; the y
// coordinate likewise of (2 quarter + p.y) / 2. Inline, so that the divisions by a fixed
// window become multiplications.
inline IPoint SmoothedFromSums(IPoint p, int32_t bx, int32_t by, int32_t ax, int32_t ay, int32_t window,
                               IPoint& meanBefore, IPoint& meanAfter)
{
    meanBefore = {bx / window, by / window};
    meanAfter = {ax / window, ay / window};
    const int64_t quarterY = (static_cast<int64_t>(meanBefore.y) + meanAfter.y) / 4;
    return {Saturated((static_cast<int64_t>(meanBefore.x) + meanAfter.x + 2 * static_cast<int64_t>(p.x)) / 4),
            Saturated((2 * quarterY + p.y) / 2)};
}

// True when the turn from the mean before a point through it to the mean after it is surely
// not above the corner angle, without the trigonometry of VertexAngle: both moves not long,
// pointing the same way (positive dot product), and the tangent of the angle between them
// (cross over dot) below tan 50 degrees with a margin far above the rounding of either
// computation. VertexAngle then answers that same angle: with neither move vertical its slope
// formula gives cross over dot, and its law-of-cosines test is far from zero when the dot
// product is that large; with one of them vertical it measures the other's slope against the
// vertical, and its test reads either 0 or four times the dot product, which for moves below
// 2^20 each way lies far from its threshold of 0.1 whichever it is. Two vertical moves are no
// turn to VertexAngle at all. Every other point goes to VertexAngle.
inline bool SurelyNoCorner(IPoint before, IPoint here, IPoint after)
{
    // Just below tan^2(50 degrees) = 1.42027662546...
    constexpr double TanSquaredBelowCorner = 1.4202766;
    constexpr int64_t Long = int64_t{1} << 24, LongBesideVertical = int64_t{1} << 20;
    const int64_t ux = here.x - static_cast<int64_t>(before.x), uy = here.y - static_cast<int64_t>(before.y);
    const int64_t vx = after.x - static_cast<int64_t>(here.x), vy = after.y - static_cast<int64_t>(here.y);
    if (ux == 0 && vx == 0)
        return true;
    const int64_t longest = std::max(std::max(std::abs(ux), std::abs(uy)), std::max(std::abs(vx), std::abs(vy)));
    if (longest >= ((ux == 0 || vx == 0) ? LongBesideVertical : Long))
        return false;
    // Exact: each product is below 2^48.
    const int64_t dot = ux * vx + uy * vy;
    const int64_t cross = ux * vy - uy * vx;
    if (dot <= 0)
        return false;
    const double d = static_cast<double>(dot), c = static_cast<double>(cross);
    return c * c < d * d * TanSquaredBelowCorner;
}

IPoint SmoothedPoint(const EPath& path, int32_t j, int32_t window, IPoint& meanBefore, IPoint& meanAfter)
{
    int32_t bx, by, ax, ay;
    path.NeighbourSums(j, window, bx, by, ax, ay);
    return SmoothedFromSums(path.m_points[static_cast<std::size_t>(j)], bx, by, ax, ay, window, meanBefore,
                            meanAfter);
}

// One smoothing pass over every point into `out` (as long as the points). Inside the outline,
// where no neighbour wraps, the neighbour sums slide from point to point instead of being
// summed again; the sums are the same integers. The points near either end, whose neighbours
// wrap, are done apart, so that the inside loop has no test of where it is.
template <int32_t window, typename Visit> void SmoothPass(const EPath& path, PointList& out, Visit&& visit)
{
    const PointList& p = path.m_points;
    const int32_t last = static_cast<int32_t>(p.size()) - 1;
    const auto wrapping = [&](int32_t j) {
        IPoint before, after;
        out[static_cast<std::size_t>(j)] = SmoothedPoint(path, j, window, before, after);
        visit(j, before, after);
    };
    // The inside points: window < j < last - window.
    const int32_t insideBegin = window + 1;
    const int32_t insideEnd = std::max(insideBegin, last - window);
    for (int32_t j = 0; j <= last && j < insideBegin; ++j)
        wrapping(j);
    if (insideBegin < insideEnd) {
        int64_t bx = 0, by = 0, ax = 0, ay = 0;
        for (int32_t k = 1; k <= window; ++k) {
            const IPoint b = p[static_cast<std::size_t>(insideBegin - k)];
            const IPoint a = p[static_cast<std::size_t>(insideBegin + k)];
            bx += b.x;
            by += b.y;
            ax += a.x;
            ay += a.y;
        }
        for (int32_t j = insideBegin;;) {
            IPoint before, after;
            out[static_cast<std::size_t>(j)] = SmoothedFromSums(
                p[static_cast<std::size_t>(j)], static_cast<int32_t>(bx), static_cast<int32_t>(by),
                static_cast<int32_t>(ax), static_cast<int32_t>(ay), window, before, after);
            visit(j, before, after);
            if (++j == insideEnd)
                break;
            const IPoint enter = p[static_cast<std::size_t>(j - 1)];
            const IPoint leave = p[static_cast<std::size_t>(j - 1 - window)];
            const IPoint here = p[static_cast<std::size_t>(j)];
            const IPoint ahead = p[static_cast<std::size_t>(j + window)];
            bx += enter.x - static_cast<int64_t>(leave.x);
            by += enter.y - static_cast<int64_t>(leave.y);
            ax += ahead.x - static_cast<int64_t>(here.x);
            ay += ahead.y - static_cast<int64_t>(here.y);
        }
    }
    for (int32_t j = std::max(insideBegin, insideEnd); j <= last; ++j)
        wrapping(j);
}

// Collapses the trailing run of corner candidates to its sharpest member.
void CollapseRun(std::vector<Corner>& corners, int32_t runLength, const Corner& best)
{
    if (runLength <= 0 || corners.empty())
        return;
    const std::size_t members =
        std::min<std::size_t>(static_cast<std::size_t>(runLength) + 1, corners.size());
    corners.resize(corners.size() - members + 1);
    corners.back() = best;
}

// Consecutive points from `start` whose coordinate equals the point's before them; the point
// before the first is the one before the closing point.
int32_t SameCoordinateRun(const PointList& p, int32_t start, int32_t IPoint::*coordinate)
{
    const int32_t count = static_cast<int32_t>(p.size());
    if (count < 4)
        return 0;
    int32_t run = 0;
    for (int32_t i = start; i < count; ++i) {
        const IPoint before = p[static_cast<std::size_t>(i == 0 ? count - 2 : i - 1)];
        if (p[static_cast<std::size_t>(i)].*coordinate != before.*coordinate)
            break;
        ++run;
    }
    return run;
}

} // namespace

int32_t EPath::CountSameXRun(int32_t start) const
{
    return SameCoordinateRun(m_points, start, &IPoint::x);
}

int32_t EPath::CountSameYRun(int32_t start) const
{
    return SameCoordinateRun(m_points, start, &IPoint::y);
}

void EPath::NeighbourSums(int32_t j, int32_t window, int32_t& beforeX, int32_t& beforeY, int32_t& afterX,
                          int32_t& afterY) const
{
    const PointList& p = m_points;
    const bool closed = m_closed != 0;
    int64_t last = static_cast<int64_t>(p.size()) - 1;
    const int64_t w = window;
    int64_t bx = 0, by = 0, ax = 0, ay = 0;
    auto addBefore = [&](int64_t index) {
        const IPoint q = SafePoint(p, closed, index);
        bx += q.x;
        by += q.y;
    };
    auto addAfter = [&](int64_t index) {
        const IPoint q = SafePoint(p, closed, index);
        ax += q.x;
        ay += q.y;
    };
    if ((closed || j >= w) && last - j >= w) {
        if (last < 2 * w)
            last /= 2;
        if (w < j && j < last - w) {
            // Every neighbour lies inside the list: no wrapping needed.
            for (int64_t k = 1; k <= w; ++k) {
                const IPoint& b = p[static_cast<std::size_t>(j - k)];
                const IPoint& a = p[static_cast<std::size_t>(j + k)];
                bx += b.x;
                by += b.y;
                ax += a.x;
                ay += a.y;
            }
        } else {
            int64_t taken = 0;
            for (int64_t i = (j == 0 ? static_cast<int64_t>(p.size()) - 1 : j - 1); i > 0 && taken < w;
                 --i, ++taken)
                addBefore(i);
            for (int64_t fill = 1; taken < w; ++taken, ++fill)
                addBefore(closed ? last - fill : 0);
            taken = 0;
            for (int64_t i = j + 1; i < last && taken < w; ++i, ++taken)
                addAfter(i);
            for (int64_t fill = 1; taken < w; ++taken, ++fill)
                addAfter(closed ? fill : last - 1);
        }
    } else {
        if (j < w) {
            if (last - w < 1 || last <= j + w) {
                const IPoint q = SafePoint(p, closed, j);
                bx = ax = w * q.x;
                by = ay = w * q.y;
            } else {
                for (int64_t k = 0; k < w; ++k)
                    addAfter(j + k);
                for (int64_t i = j; i >= 1; --i)
                    addBefore(i);
                for (int64_t k = 0; k < w - j; ++k)
                    addBefore(last - k);
            }
        }
        if (last - j < w) {
            ax = ay = 0;
            int64_t added = 0;
            for (int64_t i = j; i <= last && added < w; ++i, ++added)
                addAfter(i);
            for (int64_t i = 0; added < w; ++i, ++added)
                addAfter(i);
            if (j >= w) {
                bx = by = 0;
                for (int64_t i = j - w; i < j; ++i)
                    addBefore(i);
            }
        }
    }
    beforeX = static_cast<int32_t>(bx);
    beforeY = static_cast<int32_t>(by);
    afterX = static_cast<int32_t>(ax);
    afterY = static_cast<int32_t>(ay);
}

bool EPath::RemovePrecedingPoints(int32_t count, int32_t index)
{
    const int32_t lastIndex = static_cast<int32_t>(m_points.size()) - 1;
    if (count > lastIndex)
        return false;
    if (index - count > 0) {
        RemoveRange(m_points, index - count, count);
        return true;
    }
    if (m_closed == 0)
        return true;
    // Wrap round: the outline then starts at the old point `index`.
    RemoveRange(m_points, 0, index);
    m_points.pop_back();
    RemoveRange(m_points, static_cast<int64_t>(m_points.size()) - (count - index), count - index);
    if (!m_points.empty())
        m_points.push_back(m_points.front());
    return true;
}

void EPath::SmoothRange(int32_t first, int32_t last)
{
    const int32_t count = static_cast<int32_t>(m_points.size());
    if (count <= 5)
        return;
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    // Every point of the range is smoothed from the points as they were before the range, so
    // the new ones wait aside until the range is done.
    if (first <= last) {
        thread_local PointList smoothed;
        smoothed.clear();
        IPoint before, after;
        for (int32_t j = first; j <= last; ++j)
            smoothed.push_back(SmoothedPoint(*this, j, 3, before, after));
        std::copy(smoothed.begin(), smoothed.end(), m_points.begin() + first);
    }
    if (last != count - 1)
        m_points.back() = m_points.front();
}

void EPath::SmoothBetweenStraightRuns()
{
    const int32_t last = static_cast<int32_t>(m_points.size()) - 1;
    int32_t b = 1, c = 1;
    while (b < last) {
        const int32_t runX = CountSameXRun(b), runY = CountSameYRun(b);
        if (runX > 5 || runY > 5) {
            if (b - c > 4)
                SmoothRange(c, b);
            b += std::max(runX, runY) - 1;
            c = b;
        } else {
            ++b;
        }
    }
    if (b - c > 4)
        SmoothRange(c, b);
}

void EPath::SmoothKeepingCorners(int32_t passes, bool keepCorners)
{
    const int32_t width = m_bounds.right - m_bounds.left;
    const int32_t height = m_bounds.bottom - m_bounds.top;
    if (keepCorners && (height < QuarterInch || width < QuarterInch)) {
        SmoothBetweenStraightRuns();
        return;
    }
    const int32_t last = static_cast<int32_t>(m_points.size()) - 1;
    int32_t passCount = 8;
    if (width > 30000 && height > 30000)
        passCount = passes;
    if (last < 2000)
        passCount = passes + 1;
    if (last <= 22)
        return;

    auto work = std::make_unique<EPath>();
    work->m_closed = m_closed;
    work->m_points = m_points;
    std::vector<Corner> corners;
    int32_t runLength = 0;
    Corner runBest;
    for (int32_t pass = 0; pass <= passCount; ++pass) {
        if (pass == 1 && corners.size() == 1)
            passCount += 4;
        if (pass != 0) {
            SmoothPass<3>(*this, work->m_points, [](int32_t, IPoint, IPoint) {});
        } else {
            // The first pass also finds the corners.
            SmoothPass<5>(*this, work->m_points, [&](int32_t j, IPoint before, IPoint after) {
                const IPoint here = m_points[static_cast<std::size_t>(j)];
                if (SurelyNoCorner(before, here, after))
                    return;
                const double angle =
                    std::fabs(VertexAngle(before.x, before.y, here.x, here.y, after.x, after.y)) * 180.0 / Pi;
                if (angle <= CornerDegrees)
                    return;
                const Corner candidate{j, TruncateToInt(angle), here};
                if (!corners.empty() && corners.back().index == j - 1) {
                    ++runLength;
                    if (candidate.angle > runBest.angle)
                        runBest = candidate;
                } else {
                    CollapseRun(corners, runLength, runBest);
                    runLength = 0;
                    runBest = candidate;
                }
                corners.push_back(candidate);
            });
            CollapseRun(corners, runLength, runBest);
            runLength = 0;
        }
        if (pass < passCount) {
            // Every point of the work copy is written again by the next pass.
            work->m_points.back() = m_points.front();
            m_points.swap(work->m_points);
        }
    }
    if (!keepCorners)
        return;

    int32_t gap = 8, runThreshold = 16;
    if (height < QuarterInch) {
        gap = 2;
        runThreshold = 4;
    }
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        if (corners[i + 1].index - corners[i].index < gap - 1)
            corners.erase(corners.begin() +
                          static_cast<std::ptrdiff_t>(corners[i].angle > corners[i + 1].angle ? i + 1 : i));
    }

    PointList& w = work->m_points;
    int32_t offset = 0;
    std::size_t firstToVisit = 0;
    bool crowdedStart = false;
    int32_t crowdedRemoval = 0;
    if (!corners.empty() && corners[0].index <= gap) {
        if (corners.back().index - corners[0].index > runThreshold) {
            w[static_cast<std::size_t>(corners[0].index)] = corners[0].unsmoothed;
            if (m_closed != 0) {
                work->RemovePrecedingPoints(gap, corners[0].index);
                offset = corners[0].index;
            }
            firstToVisit = 1;
        }
        const int32_t distance =
            corners.size() > 1 ? corners[1].index - corners[0].index : last - corners[0].index;
        if (distance > runThreshold) {
            RemoveRange(w, 1, gap);
            offset += gap;
        } else {
            crowdedStart = true;
        }
    }
    PointsWithGap thinned(std::move(w));
    for (std::size_t k = firstToVisit; k < corners.size(); ++k) {
        int32_t position = corners[k].index - offset;
        const int32_t previousGap = k == 0 ? position : corners[k].index - corners[k - 1].index;
        const int32_t nextGap =
            k + 1 < corners.size() ? corners[k + 1].index - corners[k].index : last - corners[k].index;
        const int32_t workLast = static_cast<int32_t>(thinned.Size()) - 1;
        if (!(position > gap && position + gap < workLast))
            continue;
        thinned.Set(position, corners[k].unsmoothed);
        int32_t removeBefore = gap;
        if (previousGap <= runThreshold) {
            removeBefore = (k == 0 && position == gap + 1) ? gap : previousGap / 2;
            if (previousGap % 2 != 0)
                ++removeBefore;
            if (crowdedStart && k == 1)
                crowdedRemoval = previousGap % 2 != 0 ? removeBefore - 2 : removeBefore - 1;
        }
        removeBefore = std::min(removeBefore, position);
        thinned.Remove(position - removeBefore, removeBefore);
        position -= removeBefore;
        offset += removeBefore;
        const int32_t removeAfter = nextGap > runThreshold ? gap : std::max(nextGap / 2 - 1, 0);
        thinned.Remove(position + 1, removeAfter);
        offset += removeAfter;
    }
    if (crowdedStart && crowdedRemoval > 0)
        thinned.Remove(1, crowdedRemoval);
    w = std::move(thinned).Take();
    if (m_closed != 0 && !w.empty())
        w.push_back(w.front());
    m_points = std::move(w);
    reshape::SetPolylineKinds(*this);
}
