// The union of many filled outlines in one sweep: the edges split where they cross, a winding
// count on each side of every edge, the edges between inside and outside chained into outlines.

#include "pathops/SweepUnion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace {

using pathops::SweepRing;
using pathops::SweepRings;

using Wide = __int128;

// An edge as given: from a to b, the winding it adds (+1 when it runs with the inside on its
// left), the element it belongs to.
struct Segment {
    IPoint a, b;
    int wind = 1;
    int owner = 0;
};

bool LexLess(IPoint p, IPoint q)
{
    return p.x < q.x || (p.x == q.x && p.y < q.y);
}

// A number in the order of LexLess.
uint64_t Key(IPoint p)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(p.x) ^ 0x80000000u) << 32) |
           (static_cast<uint32_t>(p.y) ^ 0x80000000u);
}

// The sign of the turn p → q → r: positive to the left.
int Orient(IPoint p, IPoint q, IPoint r)
{
    const int64_t ax = int64_t{q.x} - p.x, ay = int64_t{q.y} - p.y, bx = int64_t{r.x} - p.x, by = int64_t{r.y} - p.y;
    constexpr int64_t Small = int64_t{1} << 30;
    if (std::max({std::abs(ax), std::abs(ay), std::abs(bx), std::abs(by)}) < Small) {
        // Each product below 2^60: exact in 64 bits.
        const int64_t v = ax * by - ay * bx;
        return (v > 0) - (v < 0);
    }
    const Wide v = Wide{int64_t{q.x} - p.x} * (int64_t{r.y} - p.y) - Wide{int64_t{q.y} - p.y} * (int64_t{r.x} - p.x);
    return (v > 0) - (v < 0);
}

// Whether r, on the line p-q, lies strictly between p and q.
bool StrictlyBetween(IPoint p, IPoint q, IPoint r)
{
    if (r == p || r == q)
        return false;
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
}

struct Cut {
    int segment;
    IPoint at;
};

// Whether the segment passes through the unit square round the grid point (edges included).
bool PassesPixel(const Segment& s, IPoint at)
{
    const double left = at.x - 0.5, right = at.x + 0.5, bottom = at.y - 0.5, top = at.y + 0.5;
    const double px = s.a.x, py = s.a.y, dx = static_cast<double>(s.b.x) - s.a.x, dy = static_cast<double>(s.b.y) - s.a.y;
    {
        // The line's distance from the point (times the segment's length) against the square's
        // reach across the line, with room for rounding: most segments are passed over here.
        const double ux = static_cast<double>(at.x) - px, uy = static_cast<double>(at.y) - py;
        const double across = std::abs(dx * uy - dy * ux);
        const double room = 0.5 * (std::abs(dx) + std::abs(dy)) + 1e-12 * (std::abs(dx * uy) + std::abs(dy * ux)) + 1.0;
        if (across > room)
            return false;
    }
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {px - left, right - px, py - bottom, top - py};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// A cell's own part of the plane: from its left and bottom sides, without its right and top ones.
struct Box {
    double left, bottom, right, top;
    bool Holds(double x, double y) const { return left <= x && x < right && bottom <= y && y < top; }
};

// Where the segments meet: points where each must be split, those the box holds. `touch` is set
// when they meet anywhere but at a shared end.
void Meet(const std::vector<Segment>& segments, int i, int j, std::vector<Cut>& cuts, bool& touch, const Box& box)
{
    const Segment& p = segments[static_cast<std::size_t>(i)];
    const Segment& q = segments[static_cast<std::size_t>(j)];
    if (std::max(p.a.x, p.b.x) < std::min(q.a.x, q.b.x) || std::max(q.a.x, q.b.x) < std::min(p.a.x, p.b.x) ||
        std::max(p.a.y, p.b.y) < std::min(q.a.y, q.b.y) || std::max(q.a.y, q.b.y) < std::min(p.a.y, p.b.y))
        return;
    // Segments with an end in common and turning there meet at that end only.
    {
        IPoint shared{}, x{}, y{};
        bool common = true;
        if (p.b == q.a)
            shared = p.b, x = p.a, y = q.b;
        else if (p.a == q.b)
            shared = p.a, x = p.b, y = q.a;
        else if (p.a == q.a)
            shared = p.a, x = p.b, y = q.b;
        else if (p.b == q.b)
            shared = p.b, x = p.a, y = q.a;
        else
            common = false;
        if (common && Orient(shared, x, y) != 0)
            return;
    }
    const int o1 = Orient(p.a, p.b, q.a), o2 = Orient(p.a, p.b, q.b);
    auto push = [&](int segment, IPoint at) {
        if (box.Holds(at.x, at.y))
            cuts.push_back({segment, at});
    };
    if (o1 == 0 && o2 == 0) {
        // On one line: each is split at the other's ends that lie inside it.
        bool any = false;
        for (const IPoint r : {q.a, q.b})
            if (StrictlyBetween(p.a, p.b, r)) {
                push(i, r);
                any = true;
            }
        for (const IPoint r : {p.a, p.b})
            if (StrictlyBetween(q.a, q.b, r)) {
                push(j, r);
                any = true;
            }
        // Two edges with the same ends (a spike's way out and back) meet along all of it.
        if (any || ((p.a == q.a && p.b == q.b) || (p.a == q.b && p.b == q.a)))
            touch = true;
        return;
    }
    if (o1 * o2 > 0)
        return;
    const int o3 = Orient(q.a, q.b, p.a), o4 = Orient(q.a, q.b, p.b);
    if (o3 * o4 > 0)
        return;
    if (o1 == 0 || o2 == 0 || o3 == 0 || o4 == 0) {
        // An end of one on the other.
        if (o1 == 0 && StrictlyBetween(p.a, p.b, q.a)) {
            push(i, q.a);
            touch = true;
        }
        if (o2 == 0 && StrictlyBetween(p.a, p.b, q.b)) {
            push(i, q.b);
            touch = true;
        }
        if (o3 == 0 && StrictlyBetween(q.a, q.b, p.a)) {
            push(j, p.a);
            touch = true;
        }
        if (o4 == 0 && StrictlyBetween(q.a, q.b, p.b)) {
            push(j, p.b);
            touch = true;
        }
        return;
    }
    // A crossing: at the nearest grid point.
    touch = true;
    const long double dx = static_cast<long double>(p.b.x) - p.a.x, dy = static_cast<long double>(p.b.y) - p.a.y;
    const long double ex = static_cast<long double>(q.b.x) - q.a.x, ey = static_cast<long double>(q.b.y) - q.a.y;
    const long double den = dx * ey - dy * ex;
    const long double t = ((static_cast<long double>(q.a.x) - p.a.x) * ey - (static_cast<long double>(q.a.y) - p.a.y) * ex) / den;
    const long double x = p.a.x + t * dx, y = p.a.y + t * dy;
    if (!box.Holds(static_cast<double>(x), static_cast<double>(y)))
        return;
    const IPoint at{static_cast<int32_t>(std::llround(x)), static_cast<int32_t>(std::llround(y))};
    if (at != p.a && at != p.b)
        cuts.push_back({i, at});
    if (at != q.a && at != q.b)
        cuts.push_back({j, at});
}

// Ticks through `cancelled` every few thousand steps.
class CancelCheck {
public:
    explicit CancelCheck(const std::function<bool()>& cancelled) : cancelled_(cancelled) {}
    bool operator()()
    {
        if (!cancelled_ || ++count_ % 4096 != 0)
            return false;
        return stop_ = stop_ || cancelled_();
    }
    bool Stopped() const { return stop_; }

private:
    const std::function<bool()>& cancelled_;
    uint32_t count_ = 0;
    bool stop_ = false;
};

// Square cells in rows and columns from an origin.
struct CellLayout {
    double left = 0.0, bottom = 0.0, size = 1.0;
    int64_t columns = 1, rows = 1;

    int64_t Column(double x) const
    {
        return std::clamp<int64_t>(static_cast<int64_t>(std::floor((x - left) / size)), 0, columns - 1);
    }
    int64_t Row(double y) const
    {
        return std::clamp<int64_t>(static_cast<int64_t>(std::floor((y - bottom) / size)), 0, rows - 1);
    }

    // Every cell the segment passes within `Reach` of: column by column, the rows its stretch
    // in the column spans.
    static constexpr double Reach = 2.0;
    template <typename Each> void Visit(const Segment& s, Each each) const
    {
        IPoint a = s.a, b = s.b;
        if (b.x < a.x)
            std::swap(a, b);
        const double right = left + static_cast<double>(columns) * size, top = bottom + static_cast<double>(rows) * size;
        if (b.x + Reach < left || a.x - Reach > right || std::max(a.y, b.y) + Reach < bottom ||
            std::min(a.y, b.y) - Reach > top)
            return;
        const int64_t c0 = Column(a.x - Reach), c1 = Column(b.x + Reach);
        const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
        for (int64_t c = c0; c <= c1; ++c) {
            double x0 = left + static_cast<double>(c) * size - Reach;
            double x1 = x0 + size + 2.0 * Reach;
            x0 = std::clamp(x0, static_cast<double>(a.x), static_cast<double>(b.x));
            x1 = std::clamp(x1, static_cast<double>(a.x), static_cast<double>(b.x));
            double y0, y1;
            if (dx <= 0.0) {
                y0 = std::min(a.y, b.y);
                y1 = std::max(a.y, b.y);
            } else {
                y0 = a.y + dy * (x0 - a.x) / dx;
                y1 = a.y + dy * (x1 - a.x) / dx;
                if (y1 < y0)
                    std::swap(y0, y1);
            }
            if (y1 + Reach < bottom || y0 - Reach > top)
                continue;
            const int64_t r0 = Row(y0 - Reach), r1 = Row(y1 + Reach);
            for (int64_t r = r0; r <= r1; ++r)
                each(r * columns + c);
        }
    }
};

// The segments listed by cell: each in every cell it passes near.
struct CellLists {
    std::vector<int64_t> starts;
    std::vector<int> entries;

    template <typename Ids> void Fill(const CellLayout& layout, const std::vector<Segment>& segments, const Ids& ids)
    {
        starts.assign(static_cast<std::size_t>(layout.columns * layout.rows + 1), 0);
        for (const int k : ids)
            layout.Visit(segments[static_cast<std::size_t>(k)],
                         [&](int64_t cell) { ++starts[static_cast<std::size_t>(cell + 1)]; });
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        entries.resize(static_cast<std::size_t>(starts.back()));
        std::vector<int64_t> at(starts.begin(), starts.end() - 1);
        for (const int k : ids)
            layout.Visit(segments[static_cast<std::size_t>(k)], [&](int64_t cell) {
                entries[static_cast<std::size_t>(at[static_cast<std::size_t>(cell)]++)] = k;
            });
    }
    const int* Begin(int64_t cell) const { return entries.data() + starts[static_cast<std::size_t>(cell)]; }
    const int* End(int64_t cell) const { return entries.data() + starts[static_cast<std::size_t>(cell) + 1]; }
};

// A cell of so many segments is split again into smaller cells.
constexpr std::size_t CrowdedCell = 48;

// Finds where the segments of a cell meet (pairs with a fresh segment only), and where a
// segment passes through the unit square round such a point (snap rounding: it is split there
// too, so that the pieces made at a rounded crossing cross nothing near it). A crowded cell is
// split into smaller ones.
class CellSearch {
public:
    // `selfMet`, when given, is marked (1) for each owner two of whose segments meet, unless it
    // holds 2 for it (an owner whose outlines may touch).
    CellSearch(const std::vector<Segment>& segments, const std::vector<char>& fresh, std::vector<Cut>& cuts,
               bool& touched, CancelCheck& check, std::vector<char>* selfMet = nullptr)
        : segments_(segments), fresh_(fresh), cuts_(cuts), touched_(touched), check_(check), selfMet_(selfMet)
    {
    }

    // The whole set of segments.
    bool Run()
    {
        std::vector<int> all(segments_.size());
        std::iota(all.begin(), all.end(), 0);
        const CellLayout layout = Layout(all.data(), all.data() + all.size());
        if (std::any_of(fresh_.begin(), fresh_.end(), [](char f) { return f == 0; })) {
            // Only the fresh segments and those passing near them can meet anew.
            std::vector<char> near(static_cast<std::size_t>(layout.columns * layout.rows), 0);
            for (std::size_t k = 0; k < segments_.size(); ++k)
                if (fresh_[k])
                    layout.Visit(segments_[k], [&](int64_t cell) { near[static_cast<std::size_t>(cell)] = 1; });
            all.clear();
            for (std::size_t k = 0; k < segments_.size(); ++k) {
                bool in = fresh_[k] != 0;
                if (!in)
                    layout.Visit(segments_[k], [&](int64_t cell) { in = in || near[static_cast<std::size_t>(cell)]; });
                if (in)
                    all.push_back(static_cast<int>(k));
            }
        }
        return Search(all.data(), all.data() + all.size(), layout, {-1e300, -1e300, 1e300, 1e300}, 0);
    }

private:
    CellLayout Layout(const int* begin, const int* end) const
    {
        double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300, extent = 0.0;
        for (const int* k = begin; k < end; ++k) {
            const Segment& s = segments_[static_cast<std::size_t>(*k)];
            left = std::min<double>(left, std::min(s.a.x, s.b.x));
            right = std::max<double>(right, std::max(s.a.x, s.b.x));
            bottom = std::min<double>(bottom, std::min(s.a.y, s.b.y));
            top = std::max<double>(top, std::max(s.a.y, s.b.y));
            extent += std::max(std::abs(static_cast<double>(s.b.x) - s.a.x), std::abs(static_cast<double>(s.b.y) - s.a.y));
        }
        const auto n = static_cast<double>(end - begin);
        const double w = right - left + 1.0, h = top - bottom + 1.0;
        CellLayout layout;
        layout.size = std::max({extent / n, std::sqrt(w * h / n), std::max(w, h) / 2048.0, 1.0});
        layout.left = left;
        layout.bottom = bottom;
        layout.columns = static_cast<int64_t>(w / layout.size) + 1;
        layout.rows = static_cast<int64_t>(h / layout.size) + 1;
        return layout;
    }

    // The cells of the layout, which covers `bounds` (its outer cells reach their sides).
    bool Search(const int* begin, const int* end, const CellLayout& layout, const Box& bounds, int depth)
    {
        CellLists lists;
        lists.Fill(layout, segments_, std::vector<int>(begin, end));
        for (int64_t cell = 0; cell < layout.columns * layout.rows; ++cell) {
            const int* b = lists.Begin(cell);
            const int* e = lists.End(cell);
            if (e - b < 2)
                continue;
            const int64_t column = cell % layout.columns, row = cell / layout.columns;
            const double x0 = layout.left + static_cast<double>(column) * layout.size;
            const double y0 = layout.bottom + static_cast<double>(row) * layout.size;
            const Box own{column == 0 ? bounds.left : x0, row == 0 ? bounds.bottom : y0,
                          column + 1 == layout.columns ? bounds.right
                                                       : layout.left + static_cast<double>(column + 1) * layout.size,
                          row + 1 == layout.rows ? bounds.top
                                                 : layout.bottom + static_cast<double>(row + 1) * layout.size};
            if (static_cast<std::size_t>(e - b) > CrowdedCell && depth < 12 && layout.size > 8.0) {
                // Smaller cells over this one.
                CellLayout inner;
                const auto k = std::clamp<int64_t>(
                    static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(e - b) / 16.0))), 2, 32);
                inner.left = x0;
                inner.bottom = y0;
                inner.size = layout.size / static_cast<double>(k);
                inner.columns = inner.rows = k;
                if (!Search(b, e, inner, own, depth + 1))
                    return false;
                continue;
            }
            const std::size_t first = cuts_.size();
            if (std::none_of(b, e, [&](int k) { return fresh_[static_cast<std::size_t>(k)] != 0; }))
                continue;
            // The cell's segments by their left ends: each pair whose spans in x overlap is met
            // once, those whose spans in y do not overlap passed over.
            spans_.clear();
            for (const int* i = b; i < e; ++i) {
                const Segment& seg = segments_[static_cast<std::size_t>(*i)];
                spans_.push_back({std::min(seg.a.x, seg.b.x), std::max(seg.a.x, seg.b.x), std::min(seg.a.y, seg.b.y),
                                  std::max(seg.a.y, seg.b.y), *i, fresh_[static_cast<std::size_t>(*i)] != 0});
            }
            std::sort(spans_.begin(), spans_.end(), [](const Span& l, const Span& r) { return l.left < r.left; });
            const Span* spans = spans_.data();
            const std::size_t count = spans_.size();
            for (std::size_t i = 0; i < count; ++i) {
                const Span si = spans[i];
                for (std::size_t j = i + 1; j < count && spans[j].left <= si.right; ++j) {
                    const Span& sj = spans[j];
                    if (sj.bottom > si.top || sj.top < si.bottom || !(si.fresh || sj.fresh))
                        continue;
                    // Where they meet lies where their spans overlap: a pair is met only in the
                    // cells that hold some of that (with a unit to spare), not in every cell both
                    // pass through.
                    if (std::min(si.right, sj.right) + 1.0 < own.left || std::max(si.left, sj.left) - 1.0 >= own.right ||
                        std::min(si.top, sj.top) + 1.0 < own.bottom || std::max(si.bottom, sj.bottom) - 1.0 >= own.top)
                        continue;
                    if (!selfMet_) {
                        Meet(segments_, si.id, sj.id, cuts_, touched_, own);
                        continue;
                    }
                    bool met = false;
                    const std::size_t before = cuts_.size();
                    Meet(segments_, si.id, sj.id, cuts_, met, own);
                    const int owner = segments_[static_cast<std::size_t>(si.id)].owner;
                    if ((met || cuts_.size() > before) && owner == segments_[static_cast<std::size_t>(sj.id)].owner &&
                        (*selfMet_)[static_cast<std::size_t>(owner)] == 0)
                        (*selfMet_)[static_cast<std::size_t>(owner)] = 1;
                    touched_ = touched_ || met;
                }
            }
            // The segments of the cell through the squares round the points found here (those
            // whose span in x and y comes within one of the point).
            hot_.clear();
            for (std::size_t c = first; c < cuts_.size(); ++c)
                hot_.push_back(cuts_[c].at);
            std::sort(hot_.begin(), hot_.end(), [](IPoint p, IPoint q) { return Key(p) < Key(q); });
            hot_.erase(std::unique(hot_.begin(), hot_.end()), hot_.end());
            for (const IPoint at : hot_) {
                for (std::size_t i = 0; i < count && spans[i].left <= at.x + 1; ++i) {
                    const Span& si = spans[i];
                    if (si.right < at.x - 1 || si.top < at.y - 1 || si.bottom > at.y + 1)
                        continue;
                    const Segment& seg = segments_[static_cast<std::size_t>(si.id)];
                    if (seg.a != at && seg.b != at && PassesPixel(seg, at))
                        cuts_.push_back({si.id, at});
                }
            }
            if (check_())
                return false;
        }
        return true;
    }

    const std::vector<Segment>& segments_;
    const std::vector<char>& fresh_;
    std::vector<Cut>& cuts_;
    bool& touched_;
    CancelCheck& check_;
    std::vector<char>* selfMet_;
    PointList hot_;
    struct Span {
        int32_t left, right, bottom, top;
        int id;
        bool fresh;
    };
    std::vector<Span> spans_;
};

// Splits the segments wherever they cross or touch, until none do (or the rounds run out).
// `touched` tells whether any met but at shared ends. Only pairs with a segment made in the
// round before are looked at again.
// `selfMet`, when given, is marked for each owner two of whose segments as given meet: the
// search then stops after its first round when any owner is marked.
bool SplitUntilClean(std::vector<Segment>& segments, bool& touched, CancelCheck& check,
                     std::vector<char>* selfMet = nullptr)
{
    touched = false;
    std::vector<char> fresh(segments.size(), 1);
    std::vector<Cut> cuts;
    for (int round = 0; round < 24; ++round) {
        cuts.clear();
        if (!CellSearch(segments, fresh, cuts, touched, check, round == 0 ? selfMet : nullptr).Run())
            return false;
        if (round == 0 && selfMet && std::find(selfMet->begin(), selfMet->end(), 1) != selfMet->end())
            return true;
        if (cuts.empty())
            return true;
        std::sort(cuts.begin(), cuts.end(), [](const Cut& l, const Cut& r) {
            return l.segment < r.segment || (l.segment == r.segment && LexLess(l.at, r.at));
        });
        cuts.erase(std::unique(cuts.begin(), cuts.end(),
                               [](const Cut& l, const Cut& r) { return l.segment == r.segment && l.at == r.at; }),
                   cuts.end());
        std::vector<Segment> next;
        std::vector<char> nextFresh;
        next.reserve(segments.size() + 2 * cuts.size());
        nextFresh.reserve(next.capacity());
        std::size_t c = 0;
        std::vector<IPoint> along;
        for (std::size_t k = 0; k < segments.size(); ++k) {
            const Segment& s = segments[k];
            if (c >= cuts.size() || cuts[c].segment != static_cast<int>(k)) {
                next.push_back(s);
                nextFresh.push_back(0);
                continue;
            }
            along.clear();
            for (; c < cuts.size() && cuts[c].segment == static_cast<int>(k); ++c)
                along.push_back(cuts[c].at);
            const double dx = static_cast<double>(s.b.x) - s.a.x, dy = static_cast<double>(s.b.y) - s.a.y;
            std::sort(along.begin(), along.end(), [&](IPoint l, IPoint r) {
                return (l.x - s.a.x) * dx + (l.y - s.a.y) * dy < (r.x - s.a.x) * dx + (r.y - s.a.y) * dy;
            });
            IPoint from = s.a;
            for (const IPoint at : along) {
                if (at != from)
                    next.push_back({from, at, s.wind, s.owner}), nextFresh.push_back(1);
                from = at;
            }
            if (from != s.b)
                next.push_back({from, s.b, s.wind, s.owner}), nextFresh.push_back(1);
        }
        segments.swap(next);
        fresh.swap(nextFresh);
    }
    return true;
}

// An edge of the arrangement: from its lower end (in x, then y) to its upper one, the winding
// it adds above it, the first element it came from.
struct Edge {
    IPoint l, r;
    int wind = 0;
    int owner = 0;
};

// The segments as edges, those lying on one another merged with their windings summed; edges
// that add no winding are left out.
std::vector<Edge> Merged(const std::vector<Segment>& segments)
{
    std::vector<Edge> edges;
    edges.reserve(segments.size());
    for (const Segment& s : segments) {
        if (s.a == s.b)
            continue;
        if (LexLess(s.a, s.b))
            edges.push_back({s.a, s.b, s.wind, s.owner});
        else
            edges.push_back({s.b, s.a, -s.wind, s.owner});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) {
        const uint64_t a = Key(p.l), b = Key(q.l);
        return a != b ? a < b : Key(p.r) < Key(q.r);
    });
    std::size_t out = 0;
    for (std::size_t k = 0; k < edges.size();) {
        Edge e = edges[k];
        std::size_t m = k + 1;
        for (; m < edges.size() && edges[m].l == e.l && edges[m].r == e.r; ++m) {
            e.wind += edges[m].wind;
            e.owner = std::min(e.owner, edges[m].owner);
        }
        k = m;
        // An edge of no winding still joins the regions on its two sides to their owners.
        edges[out++] = e;
    }
    edges.resize(out);
    return edges;
}

// Whether edge a lies below edge b where both span the sweep line (x, then y: an upright edge
// leans a little to the right). Edges of the arrangement do not cross.
struct BelowOrder {
    const std::vector<Edge>* edges;
    bool operator()(int i, int j) const
    {
        if (i == j)
            return false;
        const Edge& a = (*edges)[static_cast<std::size_t>(i)];
        const Edge& b = (*edges)[static_cast<std::size_t>(j)];
        int o;
        if (a.l == b.l) {
            o = Orient(a.l, a.r, b.r);
            if (o != 0)
                return o > 0;
        } else if (LexLess(a.l, b.l)) {
            o = Orient(a.l, a.r, b.l);
            if (o == 0)
                o = Orient(a.l, a.r, b.r);
            if (o != 0)
                return o > 0;
        } else {
            o = Orient(b.l, b.r, a.l);
            if (o == 0)
                o = Orient(b.l, b.r, a.r);
            if (o != 0)
                return o < 0;
        }
        return i < j;
    }
};

int Root(std::vector<int>& parents, int k)
{
    while (parents[static_cast<std::size_t>(k)] != k) {
        int& up = parents[static_cast<std::size_t>(k)];
        up = parents[static_cast<std::size_t>(up)];
        k = up;
    }
    return k;
}

void Join(std::vector<int>& parents, int a, int b)
{
    a = Root(parents, a);
    b = Root(parents, b);
    if (a != b)
        parents[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
}

// With two kinds of elements, a cutter's edges add CutterWind and a subject's 1: a winding w
// covers w % CutterWind subjects and w / CutterWind cutters.
constexpr int CutterWind = 1 << 16;

enum class Rule { NonZero, Positive, Difference, Intersection };

bool Filled(Rule rule, int wind)
{
    switch (rule) {
    case Rule::NonZero:
        return wind != 0;
    case Rule::Positive:
        return wind > 0;
    case Rule::Difference:
        return wind > 0 && wind < CutterWind;
    case Rule::Intersection:
        return wind > CutterWind && wind % CutterWind != 0;
    }
    return false;
}

// A directed edge of the result: the inside on its left.
struct Boundary {
    IPoint from, to;
    int region;
    int owner;
};

// The sweep: the winding below and above every edge, the connected regions of the inside, and
// the edges between inside and outside, turned to have the inside on their left.
bool Sweep(const std::vector<Edge>& edges, Rule rule, std::vector<Boundary>& boundaries, std::vector<int>& regionOwner,
           CancelCheck& check)
{
    const std::size_t n = edges.size();
    std::vector<int> above(n, 0), below(n, 0), parents(n);
    std::iota(parents.begin(), parents.end(), 0);
    std::vector<int> byEnd(n);
    std::iota(byEnd.begin(), byEnd.end(), 0);
    {
        std::vector<std::pair<uint64_t, int>> keyed(n);
        for (std::size_t k = 0; k < n; ++k)
            keyed[k] = {Key(edges[k].r), static_cast<int>(k)};
        std::sort(keyed.begin(), keyed.end());
        for (std::size_t k = 0; k < n; ++k)
            byEnd[k] = keyed[k].second;
    }
    // The edges the sweep line crosses, from the lowest up: few beside the edges of a page,
    // kept in one array.
    const BelowOrder below_order{&edges};
    std::vector<int> active;
    std::size_t s = 0, e = 0;
    std::vector<int> starting;
    while (s < n || e < n) {
        if (check())
            return false;
        IPoint v;
        if (s < n && (e >= n || !LexLess(edges[static_cast<std::size_t>(byEnd[e])].r, edges[s].l)))
            v = edges[s].l;
        else
            v = edges[static_cast<std::size_t>(byEnd[e])].r;
        if (e < n && LexLess(edges[static_cast<std::size_t>(byEnd[e])].r, v))
            v = edges[static_cast<std::size_t>(byEnd[e])].r;
        // The edges ending here leave. They lie next to one another in the active list; the
        // edges below and above them meet here, and where no edge starts here the region
        // between those goes on past the point.
        std::size_t ending = 0;
        const std::size_t firstEnd = e;
        for (; e < n && edges[static_cast<std::size_t>(byEnd[e])].r == v; ++e)
            ++ending;
        int under = -1, over = -1;
        std::size_t at = 0, gap = 0;
        if (ending > 0) {
            const int k = byEnd[firstEnd];
            auto found = std::lower_bound(active.begin(), active.end(), k, below_order);
            if (found == active.end() || *found != k)
                found = std::find(active.begin(), active.end(), k);
            std::size_t lo = static_cast<std::size_t>(found - active.begin()), hi = lo;
            auto endsHere = [&](std::size_t m) { return edges[static_cast<std::size_t>(active[m])].r == v; };
            while (lo > 0 && endsHere(lo - 1))
                --lo;
            while (hi + 1 < active.size() && endsHere(hi + 1))
                ++hi;
            if (hi - lo + 1 == ending) {
                under = lo > 0 ? active[lo - 1] : -1;
                over = hi + 1 < active.size() ? active[hi + 1] : -1;
                // Taken out below, or overwritten by the edges starting here.
                gap = ending;
            } else {
                // Not side by side (an arrangement left unclean): each taken out where it is.
                for (std::size_t m = firstEnd; m < e; ++m) {
                    auto it = std::find(active.begin(), active.end(), byEnd[m]);
                    if (it != active.end())
                        active.erase(it);
                }
            }
            at = lo;
        }
        const bool anyStarting = s < n && edges[s].l == v;
        if (ending > 0 && !anyStarting && under >= 0 && over >= 0 && Filled(rule, above[static_cast<std::size_t>(under)]))
            Join(parents, under, over);
        auto close = [&](std::size_t from, std::size_t count) {
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(from),
                         active.begin() + static_cast<std::ptrdiff_t>(from + count));
        };
        if (!anyStarting) {
            if (gap > 0)
                close(at, gap);
            continue;
        }
        // The edges starting here, from the lowest up.
        starting.clear();
        for (; s < n && edges[s].l == v; ++s)
            starting.push_back(static_cast<int>(s));
        std::sort(starting.begin(), starting.end(), below_order);
        // The list as if the ending edges were out: the slots [at, at + gap) are free.
        if (ending == 0 || at > active.size() - gap ||
            (at > 0 && !below_order(active[at - 1], starting.front())) ||
            (at + gap < active.size() && !below_order(starting.back(), active[at + gap]))) {
            if (gap > 0)
                close(at, gap);
            gap = 0;
            at = static_cast<std::size_t>(std::lower_bound(active.begin(), active.end(), starting.front(), below_order) -
                                          active.begin());
        }
        // The starting edges in the free slots, the rest inserted or the slots left over closed.
        const std::size_t reused = std::min(gap, starting.size());
        std::copy(starting.begin(), starting.begin() + static_cast<std::ptrdiff_t>(reused),
                  active.begin() + static_cast<std::ptrdiff_t>(at));
        if (reused < gap)
            close(at + reused, gap - reused);
        else
            active.insert(active.begin() + static_cast<std::ptrdiff_t>(at + reused),
                          starting.begin() + static_cast<std::ptrdiff_t>(reused), starting.end());
        for (std::size_t m = 0; m < starting.size(); ++m) {
            const int k = starting[m];
            int windBelow = 0;
            if (at + m > 0) {
                const int p = active[at + m - 1];
                windBelow = above[static_cast<std::size_t>(p)];
                if (Filled(rule, windBelow))
                    Join(parents, p, k);
            }
            below[static_cast<std::size_t>(k)] = windBelow;
            above[static_cast<std::size_t>(k)] = windBelow + edges[static_cast<std::size_t>(k)].wind;
        }
        // The region above the highest new edge reaches the edge above it.
        const std::size_t next = at + starting.size();
        if (next < active.size() && Filled(rule, above[static_cast<std::size_t>(starting.back())]))
            Join(parents, starting.back(), active[next]);
    }
    // Each region's owner: the first element of any edge bounding or crossing it.
    std::vector<int> owner(n, INT32_MAX);
    for (std::size_t k = 0; k < n; ++k) {
        if (!Filled(rule, below[k]) && !Filled(rule, above[k]))
            continue;
        const auto root = static_cast<std::size_t>(Root(parents, static_cast<int>(k)));
        owner[root] = std::min(owner[root], edges[k].owner);
    }
    std::vector<int> number(n, -1);
    regionOwner.clear();
    for (std::size_t k = 0; k < n; ++k) {
        const bool inBelow = Filled(rule, below[k]), inAbove = Filled(rule, above[k]);
        if (inBelow == inAbove)
            continue;
        const auto root = static_cast<std::size_t>(Root(parents, static_cast<int>(k)));
        if (number[root] < 0) {
            number[root] = static_cast<int>(regionOwner.size());
            regionOwner.push_back(owner[root]);
        }
        const Edge& edge = edges[k];
        if (inAbove)
            boundaries.push_back({edge.l, edge.r, number[root], edge.owner});
        else
            boundaries.push_back({edge.r, edge.l, number[root], edge.owner});
    }
    return true;
}

struct PointHash {
    std::size_t operator()(IPoint p) const
    {
        return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) ^
                                     static_cast<uint32_t>(p.y));
    }
};

// Which of the directions d1, d2 comes first turning clockwise from `from` (none equals it).
bool ClockwiseBefore(IPoint from, IPoint d1, IPoint d2)
{
    // The clockwise angle from `from`, compared by half-turns and then by the turn between.
    auto half = [&](IPoint d) {
        const Wide c = Wide{from.x} * d.y - Wide{from.y} * d.x; // > 0: d is anticlockwise of from
        const Wide dot = Wide{from.x} * d.x + Wide{from.y} * d.y;
        // Clockwise angles in (0, pi] get 0, those in (pi, 2 pi) get 1.
        if (c < 0)
            return 0;
        if (c == 0)
            return dot < 0 ? 0 : 1;
        return 1;
    };
    const int h1 = half(d1), h2 = half(d2);
    if (h1 != h2)
        return h1 < h2;
    const Wide c = Wide{d1.x} * d2.y - Wide{d1.y} * d2.x;
    return c < 0; // d2 clockwise of d1: d1 comes first
}

// The boundary edges chained into closed outlines: at a point where several meet, each inside
// corner is kept with the outline round it, so that outlines touching at a point come apart;
// an outline that passes through a point twice is split there into two.
void Chain(const std::vector<Boundary>& boundaries, std::vector<PointList>& loops, std::vector<int>& loopRegion,
           std::vector<int>& loopSource, std::vector<char>& loopOnly)
{
    const std::size_t n = boundaries.size();
    std::vector<int> byFrom(n);
    std::iota(byFrom.begin(), byFrom.end(), 0);
    std::sort(byFrom.begin(), byFrom.end(), [&](int p, int q) {
        const IPoint a = boundaries[static_cast<std::size_t>(p)].from, b = boundaries[static_cast<std::size_t>(q)].from;
        return a != b ? LexLess(a, b) : p < q;
    });
    // For each edge, the edge that follows it.
    std::vector<int> next(n, -1);
    std::vector<char> taken(n, 0);
    // Whether more than one edge leaves the edge's start: only there can a walk come back.
    std::vector<char> branching(n, 0);
    auto firstFrom = [&](IPoint v) {
        return std::lower_bound(byFrom.begin(), byFrom.end(), v, [&](int k, IPoint p) {
            return LexLess(boundaries[static_cast<std::size_t>(k)].from, p);
        });
    };
    for (std::size_t k = 0; k < n; ++k) {
        const Boundary& in = boundaries[k];
        auto first = firstFrom(in.to);
        auto last = first;
        while (last != byFrom.end() && boundaries[static_cast<std::size_t>(*last)].from == in.to)
            ++last;
        if (last - first == 1) {
            next[k] = *first;
            continue;
        }
        for (auto it = first; it != last; ++it)
            branching[static_cast<std::size_t>(*it)] = 1;
        const IPoint back{in.from.x - in.to.x, in.from.y - in.to.y};
        int best = -1;
        IPoint bestDirection{};
        for (auto it = first; it != last; ++it) {
            const Boundary& out = boundaries[static_cast<std::size_t>(*it)];
            const IPoint d{out.to.x - out.from.x, out.to.y - out.from.y};
            if (best < 0 || ClockwiseBefore(back, d, bestDirection)) {
                best = *it;
                bestDirection = d;
            }
        }
        next[k] = best;
    }
    // Each outgoing edge should follow one incoming edge; where the choice clashed (an
    // arrangement left unclean), the clash is resolved by taking any free edge.
    std::vector<char> followed(n, 0);
    for (std::size_t k = 0; k < n; ++k)
        if (next[k] >= 0) {
            if (followed[static_cast<std::size_t>(next[k])])
                next[k] = -1;
            else
                followed[static_cast<std::size_t>(next[k])] = 1;
        }
    for (std::size_t k = 0; k < n; ++k) {
        if (next[k] >= 0)
            continue;
        auto first = firstFrom(boundaries[k].to);
        for (auto it = first; it != byFrom.end() && boundaries[static_cast<std::size_t>(*it)].from == boundaries[k].to; ++it)
            if (!followed[static_cast<std::size_t>(*it)]) {
                next[k] = *it;
                followed[static_cast<std::size_t>(*it)] = 1;
                break;
            }
    }
    std::unordered_map<IPoint, std::size_t, PointHash> seen;
    PointList walk;
    std::vector<int> walkOwner;
    std::vector<char> walkBranching;
    auto lowest = [&](std::size_t from) {
        const auto range = std::minmax_element(walkOwner.begin() + static_cast<std::ptrdiff_t>(from), walkOwner.end());
        loopOnly.push_back(static_cast<char>(*range.first == *range.second));
        return *range.first;
    };
    for (std::size_t start = 0; start < n; ++start) {
        if (taken[start])
            continue;
        walk.clear();
        walkOwner.clear();
        walkBranching.clear();
        seen.clear();
        int k = static_cast<int>(start);
        const int region = boundaries[start].region;
        while (k >= 0 && !taken[static_cast<std::size_t>(k)]) {
            taken[static_cast<std::size_t>(k)] = 1;
            const IPoint p = boundaries[static_cast<std::size_t>(k)].from;
            // A point met again closes a loop of its own.
            const bool branches = branching[static_cast<std::size_t>(k)] != 0;
            auto found = branches ? seen.find(p) : seen.end();
            if (found != seen.end()) {
                const std::size_t at = found->second;
                PointList loop(walk.begin() + static_cast<std::ptrdiff_t>(at), walk.end());
                loopSource.push_back(lowest(at));
                for (std::size_t m = at + 1; m < walk.size(); ++m)
                    if (walkBranching[m])
                        seen.erase(walk[m]);
                walkBranching.resize(at + 1);
                walk.resize(at + 1);
                walkOwner.resize(at + 1);
                walkOwner[at] = boundaries[static_cast<std::size_t>(k)].owner;
                loops.push_back(std::move(loop));
                loopRegion.push_back(region);
            } else {
                if (branches)
                    seen.emplace(p, walk.size());
                walkBranching.push_back(static_cast<char>(branches));
                walk.push_back(p);
                walkOwner.push_back(boundaries[static_cast<std::size_t>(k)].owner);
            }
            k = next[static_cast<std::size_t>(k)];
        }
        if (walk.size() >= 3) {
            loopSource.push_back(lowest(0));
            loops.push_back(std::move(walk));
            loopRegion.push_back(region);
        }
        walk = PointList();
    }
}

// Drops the points of a closed loop where it goes straight on.
void DropStraightPoints(PointList& loop)
{
    bool changed = true;
    while (changed && loop.size() >= 3) {
        changed = false;
        PointList kept;
        kept.reserve(loop.size());
        const std::size_t n = loop.size();
        for (std::size_t k = 0; k < n; ++k) {
            const IPoint prev = kept.empty() ? loop[(k + n - 1) % n] : kept.back();
            const IPoint next = loop[(k + 1) % n];
            const IPoint p = loop[k];
            const bool straight = Orient(prev, p, next) == 0 &&
                                  (int64_t{p.x} - prev.x) * (int64_t{next.x} - p.x) +
                                          (int64_t{p.y} - prev.y) * (int64_t{next.y} - p.y) >
                                      0;
            if (straight)
                changed = true;
            else
                kept.push_back(p);
        }
        loop.swap(kept);
    }
}

double TwiceArea(const PointList& loop)
{
    double twice = 0.0;
    for (std::size_t k = 0; k < loop.size(); ++k) {
        const IPoint a = loop[k], b = loop[(k + 1) % loop.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice;
}

void AddRing(const PointList& ring, int owner, std::vector<Segment>& segments, int wind = 1)
{
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k) {
        const IPoint a = ring[k], b = ring[(k + 1) % n];
        if (a != b)
            segments.push_back({a, b, wind, owner});
    }
}

// The outlines of the region the segments fill by the rule: the inside on their left
// (anticlockwise round outer outlines), each with its region, the region's lowest owner and the
// lowest owner of its own edges.
struct Loops {
    std::vector<PointList> points;
    std::vector<int> owner, region, source;
    std::vector<char> only;
};

// With `selfMet` given, nothing is resolved when an owner's own segments meet (they are marked
// there, and `loops` stays empty).
bool Resolve(std::vector<Segment>& segments, Rule rule, Loops& loops, CancelCheck& check,
             std::vector<char>* selfMet = nullptr)
{
    bool touched = false;
    if (!SplitUntilClean(segments, touched, check, selfMet))
        return false;
    if (selfMet && std::find(selfMet->begin(), selfMet->end(), 1) != selfMet->end())
        return true;
    const std::vector<Edge> edges = Merged(segments);
    std::vector<Boundary> boundaries;
    std::vector<int> regionOwner;
    if (!Sweep(edges, rule, boundaries, regionOwner, check))
        return false;
    std::vector<PointList> chained;
    std::vector<int> chainedRegion, chainedSource;
    std::vector<char> chainedOnly;
    Chain(boundaries, chained, chainedRegion, chainedSource, chainedOnly);
    for (std::size_t k = 0; k < chained.size(); ++k) {
        DropStraightPoints(chained[k]);
        if (chained[k].size() < 3 || TwiceArea(chained[k]) == 0.0)
            continue;
        loops.points.push_back(std::move(chained[k]));
        loops.region.push_back(chainedRegion[k]);
        loops.source.push_back(chainedSource[k]);
        loops.only.push_back(chainedOnly[k]);
        loops.owner.push_back(regionOwner[static_cast<std::size_t>(chainedRegion[k])]);
    }
    return true;
}

// Whether the outline passes through one of its points twice.
bool RepeatsAPoint(const PointList& ring)
{
    std::vector<uint64_t> keys(ring.size());
    std::transform(ring.begin(), ring.end(), keys.begin(), Key);
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

// The loops as the program's outlines: outer ones clockwise.
void GiveRings(Loops& loops, std::vector<SweepRing>& result)
{
    result.reserve(result.size() + loops.points.size());
    for (std::size_t k = 0; k < loops.points.size(); ++k) {
        SweepRing ring;
        ring.outer = TwiceArea(loops.points[k]) > 0.0;
        std::reverse(loops.points[k].begin(), loops.points[k].end());
        ring.points = std::move(loops.points[k]);
        ring.owner = loops.owner[k];
        ring.region = loops.region[k];
        ring.source = loops.source[k];
        ring.onlySource = loops.only[k] != 0;
        result.push_back(std::move(ring));
    }
}

} // namespace

namespace pathops {

bool FillTogether(const SweepRings& rings, const std::vector<int>& owners, std::vector<SweepRing>& result,
                  const std::function<bool()>& cancelled)
{
    result.clear();
    CancelCheck check(cancelled);
    std::vector<Segment> segments;
    for (std::size_t k = 0; k < rings.size(); ++k)
        AddRing(rings[k], k < owners.size() ? owners[k] : 0, segments);
    Loops loops;
    if (!Resolve(segments, Rule::NonZero, loops, check))
        return false;
    GiveRings(loops, result);
    return !check.Stopped();
}

bool UniteFilled(const std::vector<SweepRings>& elements, std::vector<SweepRing>& result,
                 const std::function<bool()>& cancelled, Combine combine, const std::vector<char>& cutters)
{
    result.clear();
    CancelCheck check(cancelled);
    const Rule rule = combine == Combine::Difference     ? Rule::Difference
                      : combine == Combine::Intersection ? Rule::Intersection
                                                         : Rule::Positive;
    auto windOf = [&](std::size_t e) {
        return combine != Combine::Union && e < cutters.size() && cutters[e] ? CutterWind : 1;
    };
    // Each element adds a winding of 1 inside it and 0 outside: an outline alone, turned
    // anticlockwise, unless it crosses or touches itself; otherwise the element's fill is
    // resolved by itself first into outlines with the inside on their left. Whether an outline
    // crosses itself is found in the search of the whole: when one does, the search begins again
    // with its element resolved.
    std::vector<char> resolved(elements.size(), 0), selfMet(elements.size(), 0);
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::vector<Segment> all;
        for (std::size_t e = 0; e < elements.size(); ++e) {
            const SweepRings& rings = elements[e];
            const int owner = static_cast<int>(e);
            if (rings.size() == 1 && !selfMet[e] && !RepeatsAPoint(rings.front())) {
                PointList ring = rings.front();
                if (TwiceArea(ring) < 0.0)
                    std::reverse(ring.begin(), ring.end());
                AddRing(ring, owner, all, windOf(e));
                continue;
            }
            resolved[e] = 1;
            std::vector<Segment> segments;
            for (const PointList& ring : rings)
                AddRing(ring, owner, segments);
            Loops loops;
            if (!Resolve(segments, Rule::NonZero, loops, check))
                return false;
            for (const PointList& loop : loops.points)
                AddRing(loop, owner, all, windOf(e));
        }
        // The outlines of a resolved element may touch one another.
        for (std::size_t e = 0; e < elements.size(); ++e)
            selfMet[e] = resolved[e] ? 2 : 0;
        Loops loops;
        if (!Resolve(all, rule, loops, check, &selfMet))
            return false;
        if (std::find(selfMet.begin(), selfMet.end(), 1) == selfMet.end()) {
            GiveRings(loops, result);
            return !check.Stopped();
        }
        for (char& mark : selfMet)
            if (mark == 2)
                mark = 0;
    }
    return false;
}

} // namespace pathops
