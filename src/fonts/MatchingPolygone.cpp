#include "fonts/MatchingPolygone.h"

#include "elements/EPath.h"
#include "fonts/CListeFontFile.h"
#include "fonts/ListeFonte.h"
#include "fonts/SignaturePath.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>

const std::string MatchingPolygone::SampleSet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";

namespace {

// Units of a perimeter of 30 inches: the size at which path areas are compared.
constexpr double StandardPerimeter = 300000.0;
constexpr double ShortestComparedLength = 100.0;
constexpr double AreaToleranceShare = 0.18;
// The largest side of a normalised letter: one inch.
constexpr double LetterSide = 10000.0;
constexpr double MinimumLetterScale = 0.02;

// A reference outline longer than a turning representation holds keeps evenly spread points.
void KeepAtMost(PointList& points, std::size_t limit)
{
    if (points.size() <= limit)
        return;
    PointList kept;
    kept.reserve(limit);
    const double step = static_cast<double>(points.size() - 1) / static_cast<double>(limit - 1);
    for (std::size_t k = 0; k < limit; ++k)
        kept.push_back(points[std::min(points.size() - 1, static_cast<std::size_t>(k * step + 0.5))]);
    points = std::move(kept);
}

// A closed outline turns left at its extreme vertex; an open one ends left of its start.
void OrientForMatching(EPath& path)
{
    if (path.m_points.size() < 2)
        return;
    if (path.m_closed != 0) {
        if (path.PolylineOrientation() == 1)
            path.Reverse();
    } else if (path.m_points.back().x > path.m_points.front().x) {
        path.Reverse();
    }
}

bool IsSingleSegment(const EPath& path)
{
    return path.m_kinds.size() == 2 && path.m_kinds[1] == PathLineTo;
}

} // namespace

double UnwrapAngle(double a, double previous)
{
    while (a - previous < -Pi)
        a += 2.0 * Pi;
    while (a - previous >= Pi)
        a -= 2.0 * Pi;
    return a;
}

int32_t FloorLog2(int32_t n)
{
    int32_t halvings = 0;
    for (auto value = static_cast<uint32_t>(n); value != 0; value >>= 1)
        ++halvings;
    return halvings - 1;
}

MatchingPolygone::MatchingPolygone()
    : events_(EventCapacity + 1), twoPi_(2.0 * Pi), candidate_(std::make_unique<turnrep>()),
      rotatedCandidate_(std::make_unique<turnrep>()), rotatedReference_(std::make_unique<turnrep>())
{
}

MatchingPolygone::~MatchingPolygone() = default;

// ---- turning representations -----------------------------------------------------------------

void MatchingPolygone::BuildTurnRep(const PointList& points, int32_t first, int32_t count, turnrep& rep) const
{
    rep.legCount = count;
    double previous = 0.0;
    double total = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        const IPoint a = points[static_cast<std::size_t>(first + i)];
        const IPoint b = points[static_cast<std::size_t>(first + (i + 1 < count ? i + 1 : 0))];
        const double dx = static_cast<double>(b.x) - a.x;
        const double dy = static_cast<double>(b.y) - a.y;
        const double angle = UnwrapAngle(std::atan2(dy, dx), previous);
        previous = angle;
        const double length = std::sqrt(dx * dx + dy * dy);
        total += length;
        rep.legs[static_cast<std::size_t>(i)].angle = angle;
        rep.legs[static_cast<std::size_t>(i)].length = length;
    }
    rep.totalLength = total;
    double running = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        // An outline of no length has every leg at the start.
        rep.legs[static_cast<std::size_t>(i)].start = total > 0.0 ? running / total : 0.0;
        running += rep.legs[static_cast<std::size_t>(i)].length;
    }
}

// The first two laps, where the sweep spends its time, are read without a division.
inline double MatchingPolygone::LegAngle(const turnrep& rep, int32_t i) const
{
    const int32_t n = rep.legCount;
    if (i < n)
        return rep.legs[static_cast<std::size_t>(i)].angle;
    if (i < 2 * n)
        return rep.legs[static_cast<std::size_t>(i - n)].angle + twoPi_;
    return rep.legs[static_cast<std::size_t>(i % n)].angle + twoPi_ * (i / n);
}

inline double MatchingPolygone::LegStart(const turnrep& rep, int32_t i) const
{
    const int32_t n = rep.legCount;
    if (n <= 0)
        return 999999999.0;
    if (i < n)
        return rep.legs[static_cast<std::size_t>(i)].start;
    if (i < 2 * n)
        return rep.legs[static_cast<std::size_t>(i - n)].start + 1.0;
    return rep.legs[static_cast<std::size_t>(i % n)].start + (i / n);
}

inline double MatchingPolygone::LegLength(const turnrep& rep, int32_t i) const
{
    const int32_t n = rep.legCount;
    return rep.legs[static_cast<std::size_t>(i < n ? i : i < 2 * n ? i - n : i % n)].length;
}

void MatchingPolygone::RotateTurnRep(const turnrep& rep, int32_t k, turnrep& out) const
{
    const int32_t n = rep.legCount;
    out.legCount = n;
    out.totalLength = rep.totalLength;
    double running = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        Leg& leg = out.legs[static_cast<std::size_t>(i)];
        leg.angle = LegAngle(rep, k + i);
        leg.length = LegLength(rep, k + i);
        leg.start = rep.totalLength > 0.0 ? running / rep.totalLength : 0.0;
        running += leg.length;
    }
}

// ---- the sweep over the shifts --------------------------------------------------------------

void MatchingPolygone::InitialValues(const turnrep& f, const turnrep& g, double& h, double& slope,
                                     double& alpha) const
{
    const double firstGap = LegAngle(g, 0) - LegAngle(f, 0);
    slope = LegStart(f, 1) <= LegStart(g, 1) ? -(firstGap * firstGap) : 0.0;
    h = 0.0;
    alpha = 0.0;
    double position = 0.0;
    int32_t fi = 1;
    int32_t gi = 1;
    for (int32_t step = 0; step < f.legCount + g.legCount - 1; ++step) {
        const double delta = LegAngle(g, gi - 1) - LegAngle(f, fi - 1);
        if (LegStart(g, gi) >= LegStart(f, fi)) {
            const double width = LegStart(f, fi) - position;
            alpha += delta * width;
            h += delta * delta * width;
            if (LegStart(g, gi) < LegStart(f, fi + 1)) {
                const double d = LegAngle(f, fi) - LegAngle(g, gi - 1);
                slope += d * d;
            }
            position = LegStart(f, fi);
            ++fi;
        } else {
            const double width = LegStart(g, gi) - position;
            alpha += delta * width;
            h += delta * delta * width;
            if (LegStart(f, fi) <= LegStart(g, gi + 1)) {
                const double d = LegAngle(g, gi) - LegAngle(f, fi - 1);
                slope -= d * d;
            }
            position = LegStart(g, gi);
            ++gi;
        }
    }
}

void MatchingPolygone::ExactValuesAt(const turnrep& f, const turnrep& g, int32_t fi, int32_t gi, double& h,
                                     double& slope)
{
    RotateTurnRep(f, fi, *rotatedCandidate_);
    RotateTurnRep(g, gi, *rotatedReference_);
    double unusedAlpha = 0.0;
    InitialValues(*rotatedCandidate_, *rotatedReference_, h, slope, unusedAlpha);
}

int32_t MatchingPolygone::ResyncPeriod(const turnrep& f, const turnrep& g)
{
    const int64_t divisor =
        static_cast<int64_t>(std::min(f.legCount, g.legCount)) * static_cast<int64_t>(FloorLog2(g.legCount));
    if (divisor == 0)
        return 0;
    return static_cast<int32_t>(static_cast<int64_t>(f.legCount) * g.legCount / divisor);
}

void MatchingPolygone::AddEvent(const turnrep& f, const turnrep& g, int32_t fi, int32_t gi)
{
    const double t = LegStart(f, fi) - LegStart(g, gi);
    if (t > 1.0 || eventCount_ >= EventCapacity)
        return;
    int32_t at = ++eventCount_;
    while (at > 1 && t < events_[static_cast<std::size_t>(at / 2)].t) {
        events_[static_cast<std::size_t>(at)] = events_[static_cast<std::size_t>(at / 2)];
        at /= 2;
    }
    events_[static_cast<std::size_t>(at)] = ShiftEvent{t, fi, gi};
}

namespace {

// An event's shift as an integer of the same order: every queued shift is above zero (an event
// is queued only where the candidate vertex lies past the reference vertex, and followers only
// later), and positive doubles are ordered as their bit patterns are. Integer comparisons
// shorten the walk down the queue, whose every step waits for the one before.
inline int64_t OrderOf(const MatchingPolygone::ShiftEvent& event)
{
    return std::bit_cast<int64_t>(event.t);
}

} // namespace

void MatchingPolygone::SinkFromTop(const ShiftEvent& moving)
{
    // The emptied top goes down along the smaller children to the bottom, then the moving event
    // rises into place: a queued event is mostly later than nearly all the others, so this
    // compares once per level instead of twice.
    // Where both children exist the smaller is chosen without a branch, which the processor
    // could not foretell. Two levels are taken at a time while all four grandchildren exist:
    // their shifts are read together with the children's, so that the walk waits for memory
    // once per two levels. The choices are the same, child by child.
    ShiftEvent* heap = events_.data();
    const int32_t count = eventCount_;
    int32_t at = 1;
    while (4 * at + 3 <= count) {
        const ShiftEvent* children = heap + 2 * at;
        const ShiftEvent* grandchildren = heap + 4 * at;
        const int64_t c0 = OrderOf(children[0]), c1 = OrderOf(children[1]);
        const int64_t g0 = OrderOf(grandchildren[0]), g1 = OrderOf(grandchildren[1]);
        const int64_t g2 = OrderOf(grandchildren[2]), g3 = OrderOf(grandchildren[3]);
        const int32_t right = c1 < c0 ? 1 : 0;
        const int32_t child = 2 * at + right;
        // The pair under the chosen child, picked by a mask: a branch here is a coin toss.
        const int64_t mask = -static_cast<int64_t>(right);
        const int64_t left = g0 ^ ((g0 ^ g2) & mask);
        const int64_t other = g1 ^ ((g1 ^ g3) & mask);
        const int32_t grandchild = 2 * child + (other < left ? 1 : 0);
        heap[at] = heap[child];
        heap[child] = heap[grandchild];
        at = grandchild;
    }
    while (2 * at < count) {
        int32_t child = 2 * at;
        child += OrderOf(heap[child + 1]) < OrderOf(heap[child]) ? 1 : 0;
        heap[at] = heap[child];
        at = child;
    }
    if (2 * at == count) {
        heap[at] = heap[2 * at];
        at *= 2;
    }
    const int64_t order = OrderOf(moving);
    while (at > 1 && order < OrderOf(heap[at / 2])) {
        heap[at] = heap[at / 2];
        at /= 2;
    }
    heap[at] = moving;
}

MatchingPolygone::ShiftEvent MatchingPolygone::NextEvent()
{
    const ShiftEvent top = events_[1];
    const ShiftEvent moving = events_[static_cast<std::size_t>(eventCount_)];
    --eventCount_;
    if (eventCount_ > 0)
        SinkFromTop(moving);
    return top;
}

void MatchingPolygone::ReplaceNextEvent(const turnrep& f, const turnrep& g, int32_t fi, int32_t gi)
{
    const double t = LegStart(f, fi) - LegStart(g, gi);
    if (t > 1.0) {
        NextEvent();
        return;
    }
    SinkFromTop(ShiftEvent{t, fi, gi});
}

void MatchingPolygone::InitEvents(const turnrep& f, const turnrep& g)
{
    eventCount_ = 0;
    int32_t fi = 1;
    for (int32_t gi = 1; gi <= g.legCount; ++gi) {
        while (LegStart(f, fi) <= LegStart(g, gi))
            ++fi;
        AddEvent(f, g, fi, gi);
    }
}

double MatchingPolygone::SweepMinimum(const turnrep& f, const turnrep& g, double h, double slope,
                                      double alpha, int32_t period)
{
    double best = h - alpha * alpha;
    double previousT = 0.0;
    int32_t countdown = period;
    while (eventCount_ > 0) {
        // The event's follower for the same reference vertex takes its place in the queue in
        // one pass, rather than a removal and an insertion.
        const ShiftEvent e = events_[1];
        h += (e.t - previousT) * slope;
        const double theta = alpha - twoPi_ * e.t;
        const double value = h - theta * theta;
        if (value < best)
            best = value;
        slope +=
            2.0 * (LegAngle(f, e.fi - 1) - LegAngle(f, e.fi)) * (LegAngle(g, e.gi - 1) - LegAngle(g, e.gi));
        const double gap = e.t - previousT;
        previousT = e.t;
        ReplaceNextEvent(f, g, e.fi + 1, e.gi);
        if (period == 0)
            continue;
        bool resync = eventCount_ == 0;
        if (!resync) {
            --countdown;
            resync = countdown <= 0 && gap > 0.001 && events_[1].t - e.t > 0.001;
        }
        if (resync) {
            ExactValuesAt(f, g, e.fi, e.gi, h, slope);
            countdown = period;
        }
    }
    return best;
}

// ---- comparisons ------------------------------------------------------------------------------

double MatchingPolygone::CompareReferencePath(int32_t r, const PointList& points, int32_t first,
                                              int32_t count)
{
    if (count > MaxLetterPoints || count > MaxLegs)
        return TooManyPoints;
    if (r < 0 || static_cast<std::size_t>(r) >= references_.size() || first < 0 || count < 0 ||
        static_cast<int64_t>(first) + count > static_cast<int64_t>(points.size()))
        return TooShort;
    const turnrep& reference = *references_[static_cast<std::size_t>(r)];
    BuildTurnRep(points, first, count, *candidate_);
    if (candidate_->totalLength < ShortestComparedLength || reference.legCount == 0)
        return TooShort;
    double h = 0.0, slope = 0.0, alpha = 0.0;
    InitialValues(*candidate_, reference, h, slope, alpha);
    InitEvents(*candidate_, reference);
    const int32_t period = ResyncPeriod(*candidate_, reference);
    const double m = SweepMinimum(*candidate_, reference, h, slope, alpha, period);
    return m == 0.0 ? 0.0 : std::sqrt(std::abs(m));
}

double MatchingPolygone::MatchLetter(const PointList& points, const std::vector<int32_t>& pointsPerPath,
                                     int32_t pathCount, const std::vector<uint8_t>& kinds)
{
    const std::size_t paths =
        std::min({static_cast<std::size_t>(std::max(pathCount, 0)), pointsPerPath.size(), kinds.size()});
    used_.assign(std::max(paths, referencePaths.size()), 0);
    double total = 0.0;
    for (std::size_t r = 0; r < references_.size(); ++r) {
        double best = NoPathOfItsKind;
        std::size_t chosen = 0;
        int32_t first = 0;
        for (std::size_t i = 0; i < paths; ++i) {
            if (kinds[i] == referenceKinds_[r] && used_[i] != 1) {
                const double d =
                    CompareReferencePath(static_cast<int32_t>(r), points, first, pointsPerPath[i]);
                if (d < best) {
                    best = d;
                    chosen = i;
                }
            }
            first += pointsPerPath[i];
        }
        if (best == NoPathOfItsKind)
            return NoPathOfItsKind;
        total += best;
        used_[chosen] = 1;
    }
    return pathCount > 0 ? total / pathCount : NoPathOfItsKind;
}

// ---- the reference letter ----------------------------------------------------------------------

std::unique_ptr<EPath> MatchingPolygone::PreparedCopy(const EPath& path)
{
    auto copy = std::make_unique<EPath>();
    copy->CopyPathData(path);
    copy->Flatten(1.0);
    OrientForMatching(*copy);
    return copy;
}

double MatchingPolygone::Perimeter(const PointList& points)
{
    double perimeter = 0.0;
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        perimeter += PointDistance(points[k].x, points[k].y, points[k + 1].x, points[k + 1].y);
    return perimeter;
}

int32_t MatchingPolygone::AreaAtStandardPerimeter(const EPath& path, double perimeter, bool& closed)
{
    EPath scaled;
    scaled.CopyFrom(path);
    scaled.Recalc(0);
    closed = scaled.TestClosed() != 0;
    const IRect bounds = scaled.GetBoundRect(false);
    scaled.ScaleAbout(std::min(bounds.left, bounds.right), std::min(bounds.top, bounds.bottom),
                      StandardPerimeter / perimeter, 0);
    const int unit = CurrentGeometrySettings().MeasureUnit;
    EditGeometrySettings().MeasureUnit = 1; // inches
    double unusedPerimeter = 0.0;
    const double area = scaled.ComputeArea(unusedPerimeter);
    EditGeometrySettings().MeasureUnit = unit;
    return static_cast<int32_t>(area * 10000.0);
}

void MatchingPolygone::SetReferencePath()
{
    referenceAreaTotal = -1;
    referenceKinds_.clear();
    areaCheck = true;
    std::vector<EPath*> paths;
    for (auto& path : referencePaths)
        paths.push_back(path.get());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!IsSingleSegment(*paths[i]))
            paths[i]->CloseIfNearlyClosed();
        referenceKinds_.push_back(
            static_cast<uint8_t>(paths[i]->CountNestingPaths(paths, static_cast<int32_t>(i))));
    }
    references_.resize(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!references_[i])
            references_[i] = std::make_unique<turnrep>();
        const std::unique_ptr<EPath> copy = PreparedCopy(*paths[i]);
        PointList points = copy->m_points;
        KeepAtMost(points, static_cast<std::size_t>(MaxLegs));
        BuildTurnRep(points, 0, static_cast<int32_t>(points.size()), *references_[i]);
        const double perimeter = Perimeter(copy->m_points);
        if (perimeter > ShortestComparedLength) {
            bool closed = true;
            referenceAreaTotal += AreaAtStandardPerimeter(*paths[i], perimeter, closed);
            if (!closed)
                areaCheck = false;
        }
    }
    used_.assign(paths.size(), 0);
    areaTolerance = referenceAreaTotal * AreaToleranceShare;
}

void MatchingPolygone::NormaliseLetterPaths(std::vector<std::unique_ptr<EPath>>& paths)
{
    IRect area{};
    double largestSide = 0.0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const IRect b = paths[i]->GetBoundRect(false);
        const IRect bounds{std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
                           std::max(b.top, b.bottom)};
        area = i == 0 ? bounds
                      : IRect{std::min(area.left, bounds.left), std::min(area.top, bounds.top),
                              std::max(area.right, bounds.right), std::max(area.bottom, bounds.bottom)};
        largestSide = std::max({largestSide, static_cast<double>(bounds.right - bounds.left),
                                static_cast<double>(bounds.bottom - bounds.top)});
    }
    double scale = largestSide > 0.0 ? LetterSide / largestSide : MinimumLetterScale;
    if (scale < MinimumLetterScale)
        scale = MinimumLetterScale;
    for (auto& path : paths) {
        // A selection without width or height grows path after path.
        if ((area.right - area.left) * scale < 0.2 || (area.bottom - area.top) * scale < 0.02)
            scale *= 2.0;
        path->ScaleAbout(area.left, area.top, scale, 0);
        path->Recalc(0);
        const IRect scaled = path->GetBoundRect(false);
        if (std::abs(scaled.bottom - scaled.top) > 100 && std::abs(scaled.right - scaled.left) > 100)
            path->ReducePolylinePoints(10, true);
    }
}

bool MatchingPolygone::SignatureOfLetter(std::vector<std::unique_ptr<EPath>>& paths,
                                         std::vector<SignaturePath>& out)
{
    out.clear();
    std::vector<EPath*> all;
    for (auto& path : paths)
        all.push_back(path.get());
    std::size_t total = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!IsSingleSegment(*all[i]))
            all[i]->CloseIfNearlyClosed();
        SignaturePath stored;
        stored.kind = static_cast<uint8_t>(all[i]->CountNestingPaths(all, static_cast<int32_t>(i)));
        const std::unique_ptr<EPath> copy = PreparedCopy(*all[i]);
        const PointList& points = copy->m_points;
        if (points.size() > static_cast<std::size_t>(MaxPathPoints))
            return false;
        const double perimeter = Perimeter(points);
        bool closed = true;
        stored.area =
            perimeter > ShortestComparedLength ? AreaAtStandardPerimeter(*all[i], perimeter, closed) : -10000;
        IRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (const IPoint& p : points) {
            if (p.x < INT16_MIN || p.x > INT16_MAX || p.y < INT16_MIN || p.y > INT16_MAX)
                return false;
            stored.points.push_back({static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)});
            box.left = std::min(box.left, p.x);
            box.top = std::min(box.top, p.y);
            box.right = std::max(box.right, p.x);
            box.bottom = std::max(box.bottom, p.y);
        }
        if (!points.empty())
            stored.box = {static_cast<int16_t>(box.left), static_cast<int16_t>(box.top),
                          static_cast<int16_t>(box.right), static_cast<int16_t>(box.bottom)};
        total += points.size();
        out.push_back(std::move(stored));
    }
    return total < static_cast<std::size_t>(MaxLetterPoints + 1);
}

// ---- letters of the library -------------------------------------------------------------------

bool MatchingPolygone::LoadLetter(const CListeFontFile& library, int32_t entry, int32_t expectedPaths,
                                  char character, PointList& points, std::vector<int32_t>& pointsPerPath,
                                  std::vector<uint8_t>& kinds, bool checkArea)
{
    points.clear();
    pointsPerPath.clear();
    kinds.clear();
    const std::size_t letter = SampleSet.find(character);
    if (letter == std::string::npos || character == '\0')
        return false;
    int64_t at = static_cast<int64_t>(entry) + 64;
    int16_t descriptionLength = 0;
    if (!library.ReadAt(at, &descriptionLength, 2))
        return false;
    at += 2 + descriptionLength + 4 * static_cast<int64_t>(letter);
    int32_t relative = 0;
    if (!library.ReadAt(at, &relative, 4))
        return false;
    at += 4 + static_cast<int64_t>(relative);
    int16_t pathCount = 0;
    if (!library.ReadAt(at, &pathCount, 2))
        return false;
    at += 2;
    if (expectedPaths != -1 && expectedPaths != pathCount)
        return false;
    if (pathCount < 0)
        return false;
    int64_t areaSum = 0;
    int64_t total = 0;
    for (int16_t p = 0; p < pathCount; ++p) {
        uint8_t kind = 0;
        int32_t area = 0;
        int16_t count = 0;
        if (!library.ReadAt(at, &kind, 1) || !library.ReadAt(at + 1, &area, 4) ||
            !library.ReadAt(at + 13, &count, 2))
            return false;
        at += 15;
        kinds.push_back(kind);
        areaSum += area;
        pointsPerPath.push_back(count);
        if (count > MaxPathPoints || count < 0)
            return false;
        total += count;
    }
    if (checkArea && static_cast<double>(std::llabs(referenceAreaTotal - areaSum)) > areaTolerance)
        return false;
    if (total == 0 || total > MaxLetterPoints)
        return false;
    std::vector<int16_t> buffer(static_cast<std::size_t>(2 * total));
    if (!library.ReadAt(at, buffer.data(), 4 * total))
        return false;
    points.reserve(static_cast<std::size_t>(total));
    for (std::size_t k = 0; k < buffer.size(); k += 2)
        points.push_back(IPoint{buffer[k], buffer[k + 1]});
    return true;
}

bool MatchingPolygone::ScanLibrary(int32_t pathCount, char character, std::vector<ListeFonte>& candidates,
                                   const CListeFontFile& library, FontScanProgress* progress)
{
    std::vector<std::string> names;
    library.GetFontNames(names);
    if (progress)
        progress->BeginScan(static_cast<int32_t>(names.size()));
    PointList points;
    std::vector<int32_t> counts;
    std::vector<uint8_t> kinds;
    auto score = [&](int32_t entry, double& distance) {
        if (!LoadLetter(library, entry, pathCount, character, points, counts, kinds, areaCheck) ||
            points.empty())
            return false;
        distance = MatchLetter(points, counts, pathCount, kinds);
        return true;
    };
    if (candidates.size() > 1) {
        // Every candidate left by the searches before is scored again with the new letter.
        std::vector<ListeFonte> refined;
        for (const ListeFonte& candidate : candidates) {
            if (progress)
                progress->StepScan();
            double distance = 0.0;
            if (!score(candidate.entry, distance))
                continue;
            ListeFonte kept = candidate;
            kept.score = (distance + candidate.score) / 2.0;
            refined.push_back(kept);
        }
        candidates = std::move(refined);
    } else {
        // Each font keeps its own entry's name: an entry without a name is passed over rather
        // than given the name of the next one.
        for (const CListeFontFile::Entry& entry : library.entries) {
            if (entry.name.empty())
                continue;
            if (progress)
                progress->StepScan();
            double distance = 0.0;
            if (!score(entry.offset, distance))
                continue;
            ListeFonte found;
            found.fontName = entry.name;
            found.entry = entry.offset;
            found.score = distance;
            candidates.push_back(found);
        }
    }
    if (progress)
        progress->EndScan();
    return true;
}
