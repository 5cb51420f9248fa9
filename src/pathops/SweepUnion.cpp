// The union of many filled outlines in one sweep: the edges split where they cross, a winding
// count on each side of every edge, the edges between inside and outside chained into outlines.

#include "pathops/SweepUnion.h"

#include "pathops/WorkMemory.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>

namespace {

using pathops::SweepRing;
using pathops::SweepRings;

using Wide = __int128;

template <typename T> using Work = pathops::work::Array<T>;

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

// Working arrays kept from one union to the next on a thread (a large drawing's contour makes
// thousands of small unions): a buffer takes an emptied array from its thread's pool and gives it
// back at the end of its scope; a large one is freed instead.
template <typename T> class Pool {
public:
    Work<T> Take()
    {
        if (free_.empty())
            return {};
        Work<T> v = std::move(free_.back());
        free_.pop_back();
        v.clear();
        return v;
    }
    void Give(Work<T>&& v)
    {
        constexpr std::size_t Largest = std::size_t{1} << 16;
        if (v.capacity() <= Largest && free_.size() < 24)
            free_.push_back(std::move(v));
    }

private:
    std::vector<Work<T>> free_;
};

template <typename T> class Buffer {
public:
    Buffer() : items_(PoolOf().Take()) {}
    ~Buffer() { PoolOf().Give(std::move(items_)); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    Work<T>& operator*() { return items_; }

private:
    static Pool<T>& PoolOf()
    {
        thread_local Pool<T> pool;
        return pool;
    }
    Work<T> items_;
};

// A key and what it stands for.
struct Keyed {
    uint64_t key;
    uint32_t index;
};

// SortByKey's radix sort in `Passes` digits of `width` bits, each key packed first (its x and y
// taken from their least values, x above y's `yBits`).
template <int Passes> void RadixPasses(Work<Keyed>& items, uint32_t xLow, uint32_t yLow, int yBits, int width)
{
    const uint64_t digitMask = (uint64_t{1} << width) - 1;
    const std::size_t buckets = std::size_t{1} << width;
    Buffer<uint32_t> countsBuffer;
    Work<uint32_t>& counts = *countsBuffer;
    counts.assign(static_cast<std::size_t>(Passes) * buckets, 0);
    uint32_t* const count = counts.data();
    for (Keyed& item : items) {
        const auto x = static_cast<uint32_t>(item.key >> 32), y = static_cast<uint32_t>(item.key);
        const uint64_t key = (static_cast<uint64_t>(x - xLow) << yBits) | (y - yLow);
        item.key = key;
#pragma GCC unroll 6
        for (int d = 0; d < Passes; ++d)
            ++count[static_cast<std::size_t>(d) * buckets + ((key >> (d * width)) & digitMask)];
    }
    Buffer<Keyed> otherBuffer;
    Work<Keyed>& other = *otherBuffer;
    other.resize(items.size());
    Work<Keyed>* from = &items;
    Work<Keyed>* to = &other;
    for (int d = 0; d < Passes; ++d) {
        uint32_t* const digits = count + static_cast<std::size_t>(d) * buckets;
        const int shift = d * width;
        // A digit all the keys share leaves the order as it is.
        if (digits[(items.front().key >> shift) & digitMask] == items.size())
            continue;
        uint32_t at = 0;
        for (std::size_t v = 0; v < buckets; ++v) {
            const uint32_t c = digits[v];
            digits[v] = at;
            at += c;
        }
        Keyed* const out = to->data();
        for (const Keyed& item : *from)
            out[digits[(item.key >> shift) & digitMask]++] = item;
        std::swap(from, to);
    }
    if (from != &items)
        items.swap(other);
}

// Sorts by key, ties in the order of their indices (for items given in the order of their
// indices; few go through a comparison sort). A radix sort of digits of 11 bits or fewer over the
// bits that vary: each key's two halves (x and y) taken from their least values, packed one after
// the other, and unpacked at the end unless `keys` says only the order is wanted (the keys are
// then left packed, in the same order).
enum class Keys { Kept, Packed };
void SortByKey(Work<Keyed>& items, Keys keys = Keys::Kept)
{
    if (items.size() < 512) {
        // The indices tell ties apart.
        std::sort(items.begin(), items.end(),
                  [](const Keyed& l, const Keyed& r) { return l.key < r.key || (l.key == r.key && l.index < r.index); });
        return;
    }
    uint32_t xLow = UINT32_MAX, xHigh = 0, yLow = UINT32_MAX, yHigh = 0;
    for (const Keyed& item : items) {
        const auto x = static_cast<uint32_t>(item.key >> 32), y = static_cast<uint32_t>(item.key);
        xLow = std::min(xLow, x);
        xHigh = std::max(xHigh, x);
        yLow = std::min(yLow, y);
        yHigh = std::max(yHigh, y);
    }
    const int yBits = std::bit_width(yHigh - yLow), bits = std::bit_width(xHigh - xLow) + yBits;
    if (bits == 0)
        return;
    // Fewer passes beat fewer buckets, down to a few hundred items.
    constexpr int Widest = 11;
    const int passes = (bits + Widest - 1) / Widest, width = (bits + passes - 1) / passes;
    switch (passes) {
    case 1:
        RadixPasses<1>(items, xLow, yLow, yBits, width);
        break;
    case 2:
        RadixPasses<2>(items, xLow, yLow, yBits, width);
        break;
    case 3:
        RadixPasses<3>(items, xLow, yLow, yBits, width);
        break;
    case 4:
        RadixPasses<4>(items, xLow, yLow, yBits, width);
        break;
    case 5:
        RadixPasses<5>(items, xLow, yLow, yBits, width);
        break;
    default:
        RadixPasses<6>(items, xLow, yLow, yBits, width);
        break;
    }
    if (keys == Keys::Packed)
        return;
    const uint64_t yMask = yBits == 0 ? 0 : (uint64_t{1} << yBits) - 1;
    for (Keyed& item : items)
        item.key = (static_cast<uint64_t>(xLow + static_cast<uint32_t>(item.key >> yBits)) << 32) |
                   (yLow + static_cast<uint32_t>(item.key & yMask));
}

// std::floor and std::ceil, cheaper where the number is below 2^52 (there a whole number is
// exact in 64 bits), the same everywhere.
[[gnu::always_inline]] inline double Floor(double v)
{
    if (!(std::abs(v) < 0x1p52))
        return std::floor(v);
    const auto whole = static_cast<double>(static_cast<int64_t>(v));
    return whole > v ? whole - 1.0 : whole;
}
[[gnu::always_inline]] inline double Ceil(double v)
{
    if (!(std::abs(v) < 0x1p52))
        return std::ceil(v);
    const auto whole = static_cast<double>(static_cast<int64_t>(v));
    return whole < v ? whole + 1.0 : whole;
}

// The sign of the turn p → q → r: positive to the left.
[[gnu::always_inline]] inline int Orient(IPoint p, IPoint q, IPoint r)
{
    const int64_t ax = int64_t{q.x} - p.x, ay = int64_t{q.y} - p.y, bx = int64_t{r.x} - p.x, by = int64_t{r.y} - p.y;
    // Each product of two differences of 32-bit numbers is exact in 128 bits (one multiplication each).
    const Wide v = Wide{ax} * by - Wide{ay} * bx;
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

// Whether the segment passes through the grid point's pixel: the unit square round it with its
// left and bottom sides, without its right and top ones, so that each point of the plane lies in
// one pixel (a segment through a corner that four pixels share passes two of them, one after the
// other along it, never the two beside: its pieces through them do not zigzag). Exact.
// A segment in floating point: its start and its run to the end (both exact).
struct Line {
    double ax, ay, dx, dy;
    explicit Line(const Segment& s)
        : ax(s.a.x), ay(s.a.y), dx(static_cast<double>(s.b.x) - s.a.x), dy(static_cast<double>(s.b.y) - s.a.y)
    {
    }
};

// Whether the segment's line passes plainly off the grid point's pixel: its distance from the
// point (times the segment's length) against the square's reach across the line, with room for
// rounding. Most segments near a point are passed over here.
[[gnu::always_inline]] inline bool PlainlyOffPixel(const Line& line, IPoint at)
{
    const double ux = static_cast<double>(at.x) - line.ax, uy = static_cast<double>(at.y) - line.ay;
    const double across = std::abs(line.dx * uy - line.dy * ux);
    const double room = 0.5 * (std::abs(line.dx) + std::abs(line.dy)) +
                        1e-12 * (std::abs(line.dx * uy) + std::abs(line.dy * ux)) + 1.0;
    return across > room;
}

// PassesPixel for a segment whose line does not pass plainly off the pixel.
bool PassesPixelExactly(const Segment& s, IPoint at)
{
    // In doubled coordinates: the square's sides on odd numbers.
    const int64_t ax = 2 * int64_t{s.a.x}, ay = 2 * int64_t{s.a.y}, bx = 2 * int64_t{s.b.x}, by = 2 * int64_t{s.b.y};
    const int64_t left = 2 * int64_t{at.x} - 1, right = left + 2, bottom = 2 * int64_t{at.y} - 1, top = bottom + 2;
    if (std::max(ax, bx) < left || std::min(ax, bx) > right || std::max(ay, by) < bottom || std::min(ay, by) > top)
        return false;
    // Below 2^29 each product stays below 2^62: exact in 64 bits.
    constexpr int32_t Small = int32_t{1} << 29;
    const bool small = std::max({std::abs(s.a.x), std::abs(s.a.y), std::abs(s.b.x), std::abs(s.b.y), std::abs(at.x),
                                 std::abs(at.y)}) < Small - 1;
    auto side = [&](int64_t cx, int64_t cy) {
        if (small) {
            const int64_t v = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
            return (v > 0) - (v < 0);
        }
        const Wide v = Wide{bx - ax} * (cy - ay) - Wide{by - ay} * (cx - ax);
        return (v > 0) - (v < 0);
    };
    // The corners: bottom left, bottom right, top right, top left.
    const int sides[4] = {side(left, bottom), side(right, bottom), side(right, top), side(left, top)};
    int above = 0, below = 0, through = -1;
    for (int k = 0; k < 4; ++k) {
        if (sides[k] > 0)
            ++above;
        else if (sides[k] < 0)
            ++below;
        else
            through = k;
    }
    if (above == 4 || below == 4)
        return false;
    // Through one corner only (a segment's ends, on the grid, never lie on a side): the pixel
    // holds its bottom left corner alone.
    if (through >= 0 && (above == 3 || below == 3))
        return through == 0;
    return true;
}

// PassesPixelExactly for the segment of `line`: where its line passes plainly through the inside of
// the square (with PlainlyOffPixel's room for rounding), the exact test could only find whether
// the segment's bounds reach the point, and that is asked alone.
[[gnu::always_inline]] inline bool PassesPixelNear(const Line& line, const Segment& s, IPoint at)
{
    const double ux = static_cast<double>(at.x) - line.ax, uy = static_cast<double>(at.y) - line.ay;
    const double across = std::abs(line.dx * uy - line.dy * ux);
    const double room = 1e-12 * (std::abs(line.dx * uy) + std::abs(line.dy * ux)) + 1.0;
    if (across + room < 0.5 * (std::abs(line.dx) + std::abs(line.dy)))
        return std::min(s.a.x, s.b.x) <= at.x && at.x <= std::max(s.a.x, s.b.x) && std::min(s.a.y, s.b.y) <= at.y &&
               at.y <= std::max(s.a.y, s.b.y);
    return PassesPixelExactly(s, at);
}

// A segment made ready for the pixel tests of many grid points within a unit of its bounds: the
// square's reach across its line, widened and narrowed by a bound on the rounding of any such
// point's distance (PlainlyOffPixel's room, taken at the farthest point).
class PixelProbe {
public:
    explicit PixelProbe(const Segment& s) : segment_(s), line_(s)
    {
        const double w = std::abs(line_.dx), h = std::abs(line_.dy);
        const double reach = 0.5 * (w + h), room = 1e-12 * (w * (h + 1.0) + h * (w + 1.0)) + 1.0;
        off_ = reach + room;
        through_ = reach - room;
    }
    // PassesPixel for a point within a unit of the segment's bounds.
    [[gnu::always_inline]] bool Passes(IPoint at) const
    {
        const double ux = static_cast<double>(at.x) - line_.ax, uy = static_cast<double>(at.y) - line_.ay;
        const double across = std::abs(line_.dx * uy - line_.dy * ux);
        if (across > off_)
            return false;
        const Segment& s = segment_;
        if (across < through_)
            return std::min(s.a.x, s.b.x) <= at.x && at.x <= std::max(s.a.x, s.b.x) && std::min(s.a.y, s.b.y) <= at.y &&
                   at.y <= std::max(s.a.y, s.b.y);
        return PassesPixelExactly(s, at);
    }

private:
    const Segment& segment_;
    Line line_;
    double off_, through_;
};

bool PassesPixel(const Segment& s, IPoint at)
{
    const Line line(s);
    return !PlainlyOffPixel(line, at) && PassesPixelNear(line, s, at);
}

// A stretch of a segment, from (x0, y0) to (x1, y1).
struct Stretch {
    double x0, y0, x1, y1;
};

// Whether the stretch lies plainly on one side of p's line (floating point, with room for
// rounding): then nothing of it meets p.
[[gnu::always_inline]] inline bool PlainlyApart(const Line& p, const Stretch& q)
{
    constexpr double Error = 1e-14;
    // The sides of the stretch's ends, each a difference of two products.
    const double a0 = p.dx * (q.y0 - p.ay), b0 = p.dy * (q.x0 - p.ax);
    const double a1 = p.dx * (q.y1 - p.ay), b1 = p.dy * (q.x1 - p.ax);
    const double s0 = a0 - b0, s1 = a1 - b1;
    const double e0 = Error * (std::abs(a0) + std::abs(b0)), e1 = Error * (std::abs(a1) + std::abs(b1));
    return (s0 > e0 && s1 > e1) || (s0 < -e0 && s1 < -e1);
}

// The grid point whose pixel holds num / den (den > 0): the number rounded, halves upwards.
int32_t RoundedRatio(Wide num, Wide den)
{
    const Wide twice = 2 * num + den, under = 2 * den;
    Wide q = twice / under;
    if (twice % under != 0 && twice < 0)
        --q;
    return static_cast<int32_t>(q);
}

// Where two segments that cross properly cross, rounded to the grid point whose pixel holds it.
// Exact, and the same whichever is given first.
IPoint RoundedCrossing(const Segment& p, const Segment& q)
{
    const int64_t dx = int64_t{p.b.x} - p.a.x, dy = int64_t{p.b.y} - p.a.y;
    const int64_t ex = int64_t{q.b.x} - q.a.x, ey = int64_t{q.b.y} - q.a.y;
    const int64_t fx = int64_t{q.a.x} - p.a.x, fy = int64_t{q.a.y} - p.a.y;
    Wide den = Wide{dx} * ey - Wide{dy} * ex;
    Wide num = Wide{fx} * ey - Wide{fy} * ex;
    if (den < 0) {
        den = -den;
        num = -num;
    }
    // The point a + t d with t = num / den.
    return {RoundedRatio(Wide{p.a.x} * den + num * dx, den), RoundedRatio(Wide{p.a.y} * den + num * dy, den)};
}

// A cell's own part of the plane: from its left and bottom sides, without its right and top ones.
struct Box {
    double left, bottom, right, top;
    bool Holds(double x, double y) const { return left <= x && x < right && bottom <= y && y < top; }
};

// Where the segments meet: the points where one or both must be split, those the box holds (each
// segment through such a point's pixel is routed through it, these two among them). `touch` is
// set when they meet anywhere but at a shared end.
void Meet(const Work<Segment>& segments, int i, int j, Work<IPoint>& points, bool& touch, const Box& box)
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
    // Where they cross, rounded, when floating point gives it for certain (else `quick` stays
    // false and the exact rounding is done).
    bool quick = false;
    IPoint rounded{};
    // Whether floating point shows for certain that they cross properly, each through the
    // other's inside (the exact side tests would find the same).
    bool proper = false;
    {
        // Segments plainly apart, or meeting plainly outside the box, in floating point first: a
        // pair is met in every cell both pass near, and this is most of them.
        const double dx = static_cast<double>(p.b.x) - p.a.x, dy = static_cast<double>(p.b.y) - p.a.y;
        const double ex = static_cast<double>(q.b.x) - q.a.x, ey = static_cast<double>(q.b.y) - q.a.y;
        const double den = dx * ey - dy * ex;
        const double fx = static_cast<double>(q.a.x) - p.a.x, fy = static_cast<double>(q.a.y) - p.a.y;
        const double nt = fx * ey - fy * ex, nu = fx * dy - fy * dx;
        // Bounds on the rounding errors of the products' differences.
        constexpr double Error = 1e-14;
        const double bt = Error * (std::abs(fx * ey) + std::abs(fy * ex)), bu = Error * (std::abs(fx * dy) + std::abs(fy * dx));
        const double bd = Error * (std::abs(dx * ey) + std::abs(dy * ex));
        if (std::abs(den) > 2.0 * bd && bd > 0.0) {
            const double sign = den > 0.0 ? 1.0 : -1.0;
            // Where they would cross lies before or past an end of one of them.
            if (nt * sign < -bt || (nt - den) * sign > bt + bd || nu * sign < -bu || (nu - den) * sign > bu + bd)
                return;
            proper = nt * sign > bt && (den - nt) * sign > bt + bd && nu * sign > bu && (den - nu) * sign > bu + bd;
            // How far the point below may lie from where they cross: the error of the parameter
            // along p, and that of the products and sums that give the point from it.
            const double reach = (bt + bd) / std::abs(den) * (std::abs(dx) + std::abs(dy)) +
                                 1e-13 * (std::abs(static_cast<double>(p.a.x)) + std::abs(static_cast<double>(p.a.y)) +
                                          std::abs(dx) + std::abs(dy) + 1.0);
            if (reach < 0.25) {
                const double t = nt / den;
                const double x = p.a.x + t * dx, y = p.a.y + t * dy;
                // What the segments leave in the box (a rounded crossing, or an end of one on the
                // other) lies within half a unit and the reach of that point.
                const double slack = 0.5 + reach;
                if (x + slack < box.left || x - slack >= box.right || y + slack < box.bottom || y - slack >= box.top)
                    return;
                // The grid point whose pixel holds the crossing (halves upwards), where the
                // point lies plainly inside a pixel.
                const double hx = Floor(x + 0.5), hy = Floor(y + 0.5);
                const double ox = x + 0.5 - hx, oy = y + 0.5 - hy;
                if (ox > reach && ox < 1.0 - reach && oy > reach && oy < 1.0 - reach) {
                    quick = true;
                    rounded = {static_cast<int32_t>(hx), static_cast<int32_t>(hy)};
                }
            }
        }
    }
    if (proper) {
        touch = true;
        const IPoint at = quick ? rounded : RoundedCrossing(p, q);
        if (box.Holds(at.x, at.y) && ((at != p.a && at != p.b) || (at != q.a && at != q.b)))
            points.push_back(at);
        return;
    }
    const int o1 = Orient(p.a, p.b, q.a), o2 = Orient(p.a, p.b, q.b);
    auto push = [&](IPoint at) {
        if (box.Holds(at.x, at.y))
            points.push_back(at);
    };
    if (o1 == 0 && o2 == 0) {
        // On one line: each is split at the other's ends that lie inside it.
        bool any = false;
        for (const IPoint r : {q.a, q.b})
            if (StrictlyBetween(p.a, p.b, r)) {
                push(r);
                any = true;
            }
        for (const IPoint r : {p.a, p.b})
            if (StrictlyBetween(q.a, q.b, r)) {
                push(r);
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
            push(q.a);
            touch = true;
        }
        if (o2 == 0 && StrictlyBetween(p.a, p.b, q.b)) {
            push(q.b);
            touch = true;
        }
        if (o3 == 0 && StrictlyBetween(q.a, q.b, p.a)) {
            push(p.a);
            touch = true;
        }
        if (o4 == 0 && StrictlyBetween(q.a, q.b, p.b)) {
            push(p.b);
            touch = true;
        }
        return;
    }
    // A crossing: at the grid point whose pixel holds it, found in the cell that holds that point.
    touch = true;
    const IPoint at = quick ? rounded : RoundedCrossing(p, q);
    if (!box.Holds(at.x, at.y))
        return;
    if ((at != p.a && at != p.b) || (at != q.a && at != q.b))
        points.push_back(at);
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
        return std::clamp<int64_t>(static_cast<int64_t>(Floor((x - left) / size)), 0, columns - 1);
    }
    int64_t Row(double y) const
    {
        return std::clamp<int64_t>(static_cast<int64_t>(Floor((y - bottom) / size)), 0, rows - 1);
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
        // Products in place of quotients: what they round differently lies far within the reach.
        const double slope = dx > 0.0 ? dy / dx : 0.0, perCell = 1.0 / size;
        const auto row = [&](double y) {
            return std::clamp<int64_t>(static_cast<int64_t>(Floor((y - bottom) * perCell)), 0, rows - 1);
        };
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
                y0 = a.y + slope * (x0 - a.x);
                y1 = a.y + slope * (x1 - a.x);
                if (y1 < y0)
                    std::swap(y0, y1);
            }
            if (y1 + Reach < bottom || y0 - Reach > top)
                continue;
            const int64_t r0 = row(y0 - Reach), r1 = row(y1 + Reach);
            for (int64_t r = r0; r <= r1; ++r)
                each(r * columns + c);
        }
    }
};

// The segments listed by cell: each in every cell it passes near.
struct CellLists {
    Buffer<int64_t> startsBuffer;
    Buffer<int> entriesBuffer;
    Work<int64_t>& starts = *startsBuffer;
    Work<int>& entries = *entriesBuffer;

    void Fill(const CellLayout& layout, const Work<Segment>& segments, const int* begin, const int* end)
    {
        // Each cell a segment passes, noted once (a layout has fewer than 2^32 cells): the cells'
        // lists counted, then the segments put in their places.
        struct Visit {
            uint32_t cell;
            int id;
        };
        Buffer<Visit> visitsBuffer;
        Work<Visit>& visits = *visitsBuffer;
        visits.reserve(static_cast<std::size_t>(end - begin) * 2);
        starts.assign(static_cast<std::size_t>(layout.columns * layout.rows + 1), 0);
        for (const int* id = begin; id < end; ++id)
            layout.Visit(segments[static_cast<std::size_t>(*id)], [&, k = *id](int64_t cell) {
                ++starts[static_cast<std::size_t>(cell + 1)];
                visits.push_back({static_cast<uint32_t>(cell), k});
            });
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        entries.resize(static_cast<std::size_t>(starts.back()));
        // Each list filled from its start, which is then where the next list starts.
        for (const Visit& visit : visits)
            entries[static_cast<std::size_t>(starts[visit.cell]++)] = visit.id;
        std::copy_backward(starts.begin(), starts.end() - 1, starts.end());
        starts.front() = 0;
    }
    const int* Begin(int64_t cell) const { return entries.data() + starts[static_cast<std::size_t>(cell)]; }
    const int* End(int64_t cell) const { return entries.data() + starts[static_cast<std::size_t>(cell) + 1]; }
};

// A cell of so many segments is split again into smaller cells.
constexpr std::size_t CrowdedCell = 128;
// So few segments are searched in one cell, never split: the pairs of a few long segments crossing
// all over it cost less than the cells they would pass through.
constexpr std::size_t FewSegments = 256;

// Whether the segment t, through the pixel of h, passes it on the given side of s's line (exact side
// tests, and where t crosses that line, its crossing plainly off the pixel along t; false when
// unsure).
bool PassesPixelOnSide(const Segment& s, const Segment& t, IPoint h, int side)
{
    const int sa = Orient(s.a, s.b, t.a), sb = Orient(s.a, s.b, t.b);
    if (sa == side && sb == side)
        return true;
    if (sa != side && sb != side)
        return false;
    const double dx = static_cast<double>(s.b.x) - s.a.x, dy = static_cast<double>(s.b.y) - s.a.y;
    // How far an end lies across s's line (times its length), 0 on it; unsure (NaN) within the
    // rounding's reach of 0.
    const auto across = [&](IPoint p, int exactSide) {
        if (exactSide == 0)
            return 0.0;
        const double u = dx * (static_cast<double>(p.y) - s.a.y), v = dy * (static_cast<double>(p.x) - s.a.x);
        const double value = u - v;
        return std::abs(value) > 1e-12 * (std::abs(u) + std::abs(v)) ? value : std::nan("");
    };
    const double ca = across(t.a, sa), cb = across(t.b, sb);
    if (std::isnan(ca) || std::isnan(cb) || ca == cb)
        return false;
    // Places along t from a (0) to b (1): where it crosses s's line, where h's pixel lies.
    const double crossing = ca / (ca - cb);
    const double tx = static_cast<double>(t.b.x) - t.a.x, ty = static_cast<double>(t.b.y) - t.a.y;
    const double length = tx * tx + ty * ty;
    const double place = ((static_cast<double>(h.x) - t.a.x) * tx + (static_cast<double>(h.y) - t.a.y) * ty) / length;
    const double reach = 0.5 * (std::abs(tx) + std::abs(ty)) / length + 1e-9;
    return sa == side ? crossing > place + reach + 1e-9 : crossing < place - reach - 1e-9;
}

// Whether the segment is long beside a pixel: a needless cut near one of its ends turns the
// piece beyond by up to a unit there, which over such a length moves much area.
bool LongSegment(const Segment& s)
{
    const double dx = static_cast<double>(s.b.x) - s.a.x, dy = static_cast<double>(s.b.y) - s.a.y;
    return dx * dx + dy * dy >= 4096.0;
}

// A leaf cell of the search, kept for the rounding's second step: its own part of the plane and
// the segments listed in it (kept by the search).
struct Leaf {
    Box own;
    const int* begin;
    const int* end;
};

// Finds where the segments of a cell meet, and where a segment passes through the unit square
// round such a point (snap rounding: it is routed through that point too, so that the pieces
// made at a rounded crossing cross nothing near it). A crowded cell is split into smaller ones.
// Every point found in a cell lies in its own part, and every segment through the pixel round it
// passes within a unit of it: all are listed in that cell.
class CellSearch {
public:
    // `selfMet`, when given, is marked (1) for each owner two of whose segments meet, unless it
    // holds 2 for it (an owner whose outlines may touch). Each leaf cell of two segments or
    // more is kept in `leaves`, its segments listed in the search's own lists (which last as
    // long as the search). The cuts of segments through a point's pixel that may do without
    // it (SortOut) go to `passing`, or to `partnered` where they may do without it only with the
    // others that lie across them there; the others to `cuts`.
    CellSearch(const Work<Segment>& segments, Work<Cut>& cuts, CancelCheck& check,
               std::vector<char>* selfMet, Work<Leaf>& leaves, Work<Cut>& passing, Work<Cut>& partnered)
        : segments_(segments), cuts_(cuts), check_(check), selfMet_(selfMet), leaves_(leaves), passing_(passing),
          partnered_(partnered)
    {
        alongAnother_.assign(segments_.size(), 0);
        if (!selfMet_)
            return;
        // The owners that may still be marked: once none is left, nothing more is looked for.
        // Each is counted once (marked 3 while counting).
        std::vector<char>& marks = *selfMet_;
        for (const Segment& s : segments_)
            if (char& mark = marks[static_cast<std::size_t>(s.owner)]; mark == 0) {
                mark = 3;
                ++unmarked_;
            }
        for (const Segment& s : segments_)
            if (char& mark = marks[static_cast<std::size_t>(s.owner)]; mark == 3)
                mark = 0;
    }

    // The whole set of segments.
    bool Run()
    {
        Buffer<int> allBuffer;
        Work<int>& all = *allBuffer;
        all.resize(segments_.size());
        std::iota(all.begin(), all.end(), 0);
        const CellLayout layout = Layout(all.data(), all.data() + all.size());
        return Search(all.data(), all.data() + all.size(), layout, {-1e300, -1e300, 1e300, 1e300}, 0);
    }

    // After Run: the segments that pass a hot pixel nearly along another (MarkAlongOneAnother).
    const Work<char>& AlongOneAnother() const { return alongAnother_; }

    // After Run: the points of `returns`, each on or beside its segment's line, made hot as the
    // points where segments meet are (every other segment through the pixel routed through the
    // point, or left to skip it), each routed into its own segment.
    void RouteThroughReturns(Work<Cut>& returns)
    {
        if (returns.empty())
            return;
        std::sort(returns.begin(), returns.end(), [](const Cut& l, const Cut& r) {
            return LexLess(l.at, r.at) || (l.at == r.at && l.segment < r.segment);
        });
        const std::size_t passingBefore = passing_.size(), partneredBefore = partnered_.size();
        const std::size_t cutsBefore = cuts_.size();
        for (const Leaf& leaf : leaves_) {
            auto from = std::lower_bound(returns.begin(), returns.end(), leaf.own.left,
                                         [](const Cut& c, double x) { return c.at.x < x; });
            hot_.clear();
            for (; from != returns.end() && from->at.x < leaf.own.right; ++from)
                if (leaf.own.Holds(from->at.x, from->at.y) && (hot_.empty() || hot_.back() != from->at))
                    hot_.push_back(from->at);
            if (hot_.empty())
                continue;
            if (hot_.size() * static_cast<std::size_t>(leaf.end - leaf.begin) > 2048) {
                RouteThroughMany(leaf.begin, leaf.end);
                SortOut(gridPoints_.data(), gridPoints_.size(), false);
                continue;
            }
            for (std::size_t q = 0; q < hot_.size(); ++q) {
                const IPoint at = hot_[q];
                for (const int* k = leaf.begin; k < leaf.end; ++k) {
                    const Segment& seg = segments_[static_cast<std::size_t>(*k)];
                    if (std::max(seg.a.x, seg.b.x) < at.x - 1 || std::min(seg.a.x, seg.b.x) > at.x + 1 ||
                        std::max(seg.a.y, seg.b.y) < at.y - 1 || std::min(seg.a.y, seg.b.y) > at.y + 1)
                        continue;
                    if (seg.a == at || seg.b == at)
                        passages_.push_back({*k, static_cast<uint32_t>(q), true});
                    else if (PassesPixel(seg, at))
                        passages_.push_back({*k, static_cast<uint32_t>(q), false});
                }
            }
            SortOut(hot_.data(), hot_.size(), false);
        }
        // Each point's own segment goes through it (it is there for that), whatever the others do.
        const auto own = [&](const Cut& cut) {
            const auto at = std::lower_bound(returns.begin(), returns.end(), cut, [](const Cut& l, const Cut& r) {
                return LexLess(l.at, r.at) || (l.at == r.at && l.segment < r.segment);
            });
            return at != returns.end() && at->at == cut.at && at->segment == cut.segment;
        };
        const auto dropOwn = [&](Work<Cut>& list, std::size_t before) {
            list.erase(std::remove_if(list.begin() + static_cast<std::ptrdiff_t>(before), list.end(), own), list.end());
        };
        dropOwn(passing_, passingBefore);
        dropOwn(partnered_, partneredBefore);
        dropOwn(cuts_, cutsBefore);
        for (const Cut& cut : returns)
            cuts_.push_back(cut);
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
        // A segment's length, or room for about six segments a cell where they are short.
        layout.size = std::max({extent / n, std::sqrt(w * h / n) * 2.5, std::max(w, h) / 2048.0, 1.0});
        if (end - begin <= static_cast<std::ptrdiff_t>(FewSegments))
            layout.size = std::max(w, h) + 1.0; // few segments: one cell
        layout.left = left;
        layout.bottom = bottom;
        layout.columns = static_cast<int64_t>(w / layout.size) + 1;
        layout.rows = static_cast<int64_t>(h / layout.size) + 1;
        return layout;
    }

    // The cells of the layout, which covers `bounds` (its outer cells reach their sides).
    bool Search(const int* begin, const int* end, const CellLayout& layout, const Box& bounds, int depth)
    {
        lists_.push_back(std::make_unique<CellLists>());
        CellLists& lists = *lists_.back();
        lists.Fill(layout, segments_, begin, end);
        const bool few = depth == 0 && end - begin <= static_cast<std::ptrdiff_t>(FewSegments);
        if (depth == 0) {
            // Room for a leaf in each cell of two segments or more (few cells are split).
            std::size_t crowded = 0;
            for (int64_t cell = 0; cell < layout.columns * layout.rows; ++cell)
                crowded += lists.End(cell) - lists.Begin(cell) >= 2;
            leaves_.reserve(leaves_.size() + crowded);
        }
        for (int64_t cell = 0; cell < layout.columns * layout.rows; ++cell) {
            if (selfFound_ && unmarked_ == 0)
                return true;
            const int* b = lists.Begin(cell);
            const int* e = lists.End(cell);
            // The segments of a cell lie anywhere in the list: those of the cell after the next
            // are asked for from memory while this one is searched.
            if (cell + 2 < layout.columns * layout.rows)
                for (const int* i = lists.Begin(cell + 2); i < lists.End(cell + 2); ++i)
                    __builtin_prefetch(&segments_[static_cast<std::size_t>(*i)]);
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
            // The cell's segments by their left ends: each pair whose spans in x overlap is met
            // once, those whose spans in y do not overlap passed over.
            // Each span is that of the segment's stretch within a unit and a half of the cell's own
            // part: all it can meet or pass near there.
            spans_.clear();
            stretches_.clear();
            spans_.reserve(static_cast<std::size_t>(e - b));
            stretches_.reserve(static_cast<std::size_t>(e - b));
            for (const int* i = b; i < e; ++i) {
                Span span{0, 0, 0, 0, *i, static_cast<uint32_t>(stretches_.size())};
                Stretch stretch;
                if (ClippedSpan(segments_[static_cast<std::size_t>(*i)], own, span, stretch)) {
                    spans_.push_back(span);
                    stretches_.push_back(stretch);
                }
            }
            std::sort(spans_.begin(), spans_.end(), [](const Span& l, const Span& r) { return l.left < r.left; });
            if (!few && spans_.size() > CrowdedCell && depth < 12 && layout.size > 8.0 && ManyPairs()) {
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
            leaves_.push_back({own, b, e});
            hot_.clear();
            const Span* spans = spans_.data();
            const std::size_t count = spans_.size();
            lines_.clear();
            near_.clear();
            lines_.reserve(count);
            near_.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                lines_.emplace_back(segments_[static_cast<std::size_t>(spans[i].id)]);
                near_.push_back(stretches_[spans[i].stretch]);
            }
            // Where two meet lies where their spans overlap: a pair is met only in the cells that
            // hold some of that (with a unit to spare), not in every cell both pass through. In
            // whole numbers for the spans: a span ending left of `leftmost` (below `lowest`), or
            // starting from `rightmost` (`highest`), leaves every pair it is in to other cells.
            const auto whole = [](double side) {
                return static_cast<int64_t>(std::clamp(Ceil(side), -0x1p40, 0x1p40));
            };
            const int64_t leftmost = whole(own.left) - 1, rightmost = whole(own.right) + 1;
            const int64_t lowest = whole(own.bottom) - 1, highest = whole(own.top) + 1;
            for (std::size_t i = 0; i < count; ++i) {
                const Span si = spans[i];
                if (si.right < leftmost || si.top < lowest || si.left >= rightmost || si.bottom >= highest)
                    continue;
                for (std::size_t j = i + 1; j < count && spans[j].left <= si.right; ++j) {
                    const Span& sj = spans[j];
                    // The spans come by their left ends: the rest start from `rightmost` too.
                    if (sj.left >= rightmost)
                        break;
                    if (sj.bottom > si.top || sj.top < si.bottom)
                        continue;
                    if (sj.right < leftmost || sj.top < lowest || sj.bottom >= highest)
                        continue;
                    const int owner = segments_[static_cast<std::size_t>(si.id)].owner;
                    // Once an owner meets itself only the others that may are looked for.
                    if (selfFound_ && (owner != segments_[static_cast<std::size_t>(sj.id)].owner ||
                                       (*selfMet_)[static_cast<std::size_t>(owner)] != 0))
                        continue;
                    // One's stretch near the cell plainly on one side of the other's line: nothing
                    // of theirs lies here (where they cross elsewhere, the cell there finds it).
                    if (PlainlyApart(lines_[i], near_[j]))
                        continue;
                    if (!selfMet_) {
                        bool met = false;
                        Meet(segments_, si.id, sj.id, hot_, met, own);
                        continue;
                    }
                    const bool same = owner == segments_[static_cast<std::size_t>(sj.id)].owner;
                    bool met = false;
                    const std::size_t before = hot_.size();
                    Meet(segments_, si.id, sj.id, hot_, met, own);
                    if ((met || hot_.size() > before) && same && (*selfMet_)[static_cast<std::size_t>(owner)] == 0) {
                        (*selfMet_)[static_cast<std::size_t>(owner)] = 1;
                        selfFound_ = true;
                        --unmarked_;
                    }
                }
                if (selfFound_ && unmarked_ == 0)
                    return true;
            }
            if (selfFound_) {
                // Nothing is split this time: the owners that meet themselves are resolved first.
                if (check_())
                    return false;
                continue;
            }
            // The segments of the cell through the squares round the points found here (those
            // whose span in x and y comes within one of the point).
            std::sort(hot_.begin(), hot_.end(), [](IPoint p, IPoint q) { return LexLess(p, q); });
            hot_.erase(std::unique(hot_.begin(), hot_.end()), hot_.end());
            if (hot_.size() * count > 2048) {
                RouteThroughMany(b, e);
                SortOut(gridPoints_.data(), gridPoints_.size());
            } else {
                for (std::size_t q = 0; q < hot_.size(); ++q) {
                    const IPoint at = hot_[q];
                    for (std::size_t i = 0; i < count && spans[i].left <= at.x + 1; ++i) {
                        const Span& si = spans[i];
                        if (si.right < at.x - 1 || si.top < at.y - 1 || si.bottom > at.y + 1)
                            continue;
                        const Segment& seg = segments_[static_cast<std::size_t>(si.id)];
                        if (seg.a == at || seg.b == at)
                            passages_.push_back({si.id, static_cast<uint32_t>(q), true});
                        else if (!PlainlyOffPixel(lines_[i], at) && PassesPixelNear(lines_[i], seg, at))
                            passages_.push_back({si.id, static_cast<uint32_t>(q), false});
                    }
                }
                SortOut(hot_.data(), hot_.size());
            }
            if (check_())
                return false;
        }
        return true;
    }

    // The segments through the squares round the many points of `hot_`: the points in a grid of
    // their own, each segment looking only at those in the squares of that grid it passes near.
    void RouteThroughMany(const int* b, const int* e)
    {
        int32_t left = hot_.front().x, right = left, bottom = hot_.front().y, top = bottom;
        for (const IPoint p : hot_) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        const double w = static_cast<double>(right) - left + 1.0, h = static_cast<double>(top) - bottom + 1.0;
        CellLayout grid;
        grid.left = left;
        grid.bottom = bottom;
        grid.size = std::max({std::sqrt(w * h / static_cast<double>(hot_.size())) * 2.0, 4.0, std::max(w, h) / 256.0});
        grid.columns = static_cast<int64_t>(w / grid.size) + 1;
        grid.rows = static_cast<int64_t>(h / grid.size) + 1;
        gridStarts_.assign(static_cast<std::size_t>(grid.columns * grid.rows + 1), 0);
        auto bucket = [&](IPoint p) {
            return static_cast<std::size_t>(grid.Row(p.y) * grid.columns + grid.Column(p.x));
        };
        for (const IPoint p : hot_)
            ++gridStarts_[bucket(p) + 1];
        std::partial_sum(gridStarts_.begin(), gridStarts_.end(), gridStarts_.begin());
        gridPoints_.resize(hot_.size());
        {
            gridAt_.assign(gridStarts_.begin(), gridStarts_.end() - 1);
            for (const IPoint p : hot_)
                gridPoints_[gridAt_[bucket(p)]++] = p;
        }
        for (const int* k = b; k < e; ++k) {
            const Segment& seg = segments_[static_cast<std::size_t>(*k)];
            const PixelProbe probe(seg);
            // A pixel the segment passes lies within a unit of its bounds.
            const int32_t x0 = std::min(seg.a.x, seg.b.x) - 1, x1 = std::max(seg.a.x, seg.b.x) + 1;
            const int32_t y0 = std::min(seg.a.y, seg.b.y) - 1, y1 = std::max(seg.a.y, seg.b.y) + 1;
            grid.Visit(seg, [&](int64_t cell) {
                const auto c = static_cast<std::size_t>(cell);
                for (uint32_t m = gridStarts_[c]; m < gridStarts_[c + 1]; ++m) {
                    const IPoint at = gridPoints_[m];
                    if (at.x < x0 || at.x > x1 || at.y < y0 || at.y > y1)
                        continue;
                    if (seg.a == at || seg.b == at)
                        passages_.push_back({*k, m, true});
                    else if (probe.Passes(at))
                        passages_.push_back({*k, m, false});
                }
            });
        }
    }

    // The cuts of `passages_` (segments through the pixels of `points`), point by point: to
    // `passing_` those of segments that pass the point on one side and have every other segment
    // through its pixel or ending at it on that side there (PassesPixelOnSide: then the segment
    // meets none of them in the pixel), where few pass it; to `partnered_` those of long segments
    // whose others there lie on that side or plainly across, each of those across long and
    // skipping the point too (they cross one another outside the pixel, at a point of their own);
    // to `cuts_` the others. `crossings` false: the points bring segments back to their lines
    // (RouteThroughReturns), where no two segments met. Marks the segments that pass a point
    // along another (MarkAlongOneAnother).
    void SortOut(const IPoint* points, std::size_t count, bool crossings = true)
    {
        passStarts_.assign(count + 1, 0);
        for (const Passage& p : passages_)
            ++passStarts_[p.point + 1];
        std::partial_sum(passStarts_.begin(), passStarts_.end(), passStarts_.begin());
        passSorted_.resize(passages_.size());
        passAt_.assign(passStarts_.begin(), passStarts_.end() - 1);
        for (const Passage& p : passages_)
            passSorted_[passAt_[p.point]++] = p;
        passages_.clear();
        constexpr std::ptrdiff_t Crowded = 6;
        for (std::size_t q = 0; q < count; ++q) {
            const IPoint at = points[q];
            const Passage* first = passSorted_.data() + passStarts_[q];
            const Passage* last = passSorted_.data() + passStarts_[q + 1];
            MarkAlongOneAnother(first, last);
            // Two through the pixel and none ending at the point: the two that met there (a
            // point that brings a segment back to its line is no meeting).
            const bool pair = crossings && last - first == 2 && !first[0].ends && !first[1].ends;
            // Each segment that passes the point on one side skips it alone when every other
            // segment there lies on the point's side of it; or with the others that lie
            // across it there, when each of those skips it too (then none of them is drawn to
            // the point, and what is drawn to it lies on its side of them all).
            const auto n = static_cast<std::size_t>(last - first);
            const bool few = !pair && last - first <= Crowded;
            int sides[Crowded] = {};
            bool skips[Crowded] = {}, alone[Crowded] = {};
            for (std::size_t i = 0; few && i < n; ++i)
                if (!first[i].ends) {
                    const Segment& s = segments_[static_cast<std::size_t>(first[i].segment)];
                    sides[i] = Orient(s.a, s.b, at);
                    skips[i] = alone[i] = sides[i] != 0;
                }
            bool across[Crowded][Crowded] = {};
            for (std::size_t i = 0; few && i < n; ++i)
                for (std::size_t j = 0; skips[i] && j < n; ++j) {
                    const Segment& s = segments_[static_cast<std::size_t>(first[i].segment)];
                    const Segment& t = segments_[static_cast<std::size_t>(first[j].segment)];
                    if (j == i || PassesPixelOnSide(s, t, at, sides[i]))
                        continue;
                    alone[i] = false;
                    if (LongSegment(s) && LongSegment(t) && !first[j].ends && PassesPixelOnSide(s, t, at, -sides[i]))
                        across[i][j] = true;
                    else
                        skips[i] = false;
                }
            for (bool changed = few; changed;) {
                changed = false;
                for (std::size_t i = 0; i < n; ++i)
                    for (std::size_t j = 0; skips[i] && j < n; ++j)
                        if (across[i][j] && !skips[j])
                            skips[i] = false, changed = true;
            }
            for (std::size_t i = 0; i < n; ++i)
                if (!first[i].ends)
                    (!few || !skips[i] ? cuts_ : alone[i] ? passing_ : partnered_).push_back({first[i].segment, at});
        }
    }

    // A segment through the pixel of the point of that index, or ending at the point.
    struct Passage {
        int segment;
        uint32_t point;
        bool ends;
    };

    // Marks the segments through the pixel (or ending at its point) where more than two pass, or
    // where one runs nearly along another: the sides of bars thinner than a pixel crossing there
    // (both sides of one through the pixel of its crossing with another's), or a side and the
    // bar that lies along it. Two edges crossing alone there are left unmarked.
    void MarkAlongOneAnother(const Passage* first, const Passage* last)
    {
        const auto n = last - first;
        if (n < 2)
            return;
        if (n > 2) {
            for (const Passage* p = first; p < last; ++p)
                alongAnother_[static_cast<std::size_t>(p->segment)] = 1;
            return;
        }
        for (const Passage* p = first; p < last; ++p)
            for (const Passage* r = p + 1; r < last; ++r) {
                const Segment& s = segments_[static_cast<std::size_t>(p->segment)];
                const Segment& t = segments_[static_cast<std::size_t>(r->segment)];
                const double sx = static_cast<double>(s.b.x) - s.a.x, sy = static_cast<double>(s.b.y) - s.a.y;
                const double tx = static_cast<double>(t.b.x) - t.a.x, ty = static_cast<double>(t.b.y) - t.a.y;
                const double cross = sx * ty - sy * tx;
                // Less than a quarter of a degree apart.
                if (cross * cross * 65536.0 <= (sx * sx + sy * sy) * (tx * tx + ty * ty)) {
                    alongAnother_[static_cast<std::size_t>(p->segment)] = 1;
                    alongAnother_[static_cast<std::size_t>(r->segment)] = 1;
                }
            }
    }

    struct Span {
        int32_t left, right, bottom, top;
        int id;
        // The place of the segment's stretch near the cell in `stretches_`.
        uint32_t stretch;
    };

    // Whether the spans (sorted by their left ends) overlap in many more pairs than there are
    // spans: a cell worth splitting (segments along a curve overlap their neighbours only).
    bool ManyPairs() const
    {
        const std::size_t count = spans_.size(), most = 32 * count;
        std::size_t pairs = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Span& si = spans_[i];
            for (std::size_t j = i + 1; j < count && spans_[j].left <= si.right; ++j)
                pairs += spans_[j].bottom <= si.top && spans_[j].top >= si.bottom;
            if (pairs > most)
                return true;
        }
        return false;
    }

    // The bounds of the segment's stretch within 1.5 of the box (a unit to spare round them),
    // false when it passes farther off.
    static bool ClippedSpan(const Segment& s, const Box& own, Span& span, Stretch& stretch)
    {
        span.left = std::min(s.a.x, s.b.x);
        span.right = std::max(s.a.x, s.b.x);
        span.bottom = std::min(s.a.y, s.b.y);
        span.top = std::max(s.a.y, s.b.y);
        constexpr double Near = 1.5;
        const double left = own.left - Near, right = own.right + Near, bottom = own.bottom - Near, top = own.top + Near;
        stretch = {static_cast<double>(s.a.x), static_cast<double>(s.a.y), static_cast<double>(s.b.x),
                   static_cast<double>(s.b.y)};
        if (span.left >= left && span.right <= right && span.bottom >= bottom && span.top <= top)
            return true;
        const double px = s.a.x, py = s.a.y, dx = static_cast<double>(s.b.x) - s.a.x, dy = static_cast<double>(s.b.y) - s.a.y;
        double t0 = 0.0, t1 = 1.0;
        // The part of the segment on the inner side of each of the box's sides in turn.
        const auto within = [&](double p, double q) {
            if (p == 0.0)
                return q >= 0.0;
            const double t = q / p;
            if (p < 0.0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            return t0 <= t1;
        };
        if (!within(-dx, px - left) || !within(dx, right - px) || !within(-dy, py - bottom) || !within(dy, top - py))
            return false;
        const double x0 = px + t0 * dx, x1 = px + t1 * dx, y0 = py + t0 * dy, y1 = py + t1 * dy;
        stretch = {x0, y0, x1, y1};
        auto clampTo = [](double v, int32_t lo, int32_t hi) {
            return static_cast<int32_t>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
        };
        const int32_t l = span.left, r = span.right, bo = span.bottom, to = span.top;
        span.left = clampTo(Floor(std::min(x0, x1)) - 1.0, l, r);
        span.right = clampTo(Ceil(std::max(x0, x1)) + 1.0, l, r);
        span.bottom = clampTo(Floor(std::min(y0, y1)) - 1.0, bo, to);
        span.top = clampTo(Ceil(std::max(y0, y1)) + 1.0, bo, to);
        return true;
    }

    const Work<Segment>& segments_;
    Work<Cut>& cuts_;
    CancelCheck& check_;
    std::vector<char>* selfMet_;
    Work<Leaf>& leaves_;
    Work<Cut>& passing_;
    Work<Cut>& partnered_;
    Buffer<char> alongAnotherBuffer_;
    Work<char>& alongAnother_ = *alongAnotherBuffer_;
    // The search's working arrays come from the thread's pools (a contour's thousands of small
    // unions each search once or twice).
    Buffer<Passage> passagesBuffer_, passSortedBuffer_;
    Buffer<uint32_t> passStartsBuffer_, passAtBuffer_, gridStartsBuffer_, gridAtBuffer_;
    Buffer<IPoint> hotBuffer_, gridPointsBuffer_;
    Buffer<Span> spansBuffer_;
    Buffer<Line> linesBuffer_;
    Buffer<Stretch> stretchesBuffer_, nearBuffer_;
    Work<Passage>& passages_ = *passagesBuffer_;
    Work<uint32_t>& passStarts_ = *passStartsBuffer_;
    Work<uint32_t>& passAt_ = *passAtBuffer_;
    Work<Passage>& passSorted_ = *passSortedBuffer_;
    std::vector<std::unique_ptr<CellLists>> lists_;
    bool selfFound_ = false;
    // How many owners may still be marked in `selfMet_`.
    std::size_t unmarked_ = 0;
    Work<IPoint>& hot_ = *hotBuffer_;
    Work<IPoint>& gridPoints_ = *gridPointsBuffer_;
    Work<uint32_t>& gridStarts_ = *gridStartsBuffer_;
    Work<uint32_t>& gridAt_ = *gridAtBuffer_;
    Work<Span>& spans_ = *spansBuffer_;
    // The lines of the spans' segments and their stretches near the cell, in the spans' order.
    Work<Line>& lines_ = *linesBuffer_;
    Work<Stretch>& stretches_ = *stretchesBuffer_;
    Work<Stretch>& near_ = *nearBuffer_;
};

// A point on a segment's way, by its place along the segment (ties by key).
struct Along {
    double distance;
    uint64_t key;
    IPoint at;
};

// The points given, in order along the segment from a to b.
void SortAlong(Work<Along>& along)
{
    const auto before = [](const Along& l, const Along& r) {
        return l.distance < r.distance || (l.distance == r.distance && l.key < r.key);
    };
    // Often found in order already (the cuts of a segment come cell by cell along it).
    if (!std::is_sorted(along.begin(), along.end(), before))
        std::sort(along.begin(), along.end(), before);
}

Along AlongOf(const Segment& s, IPoint p)
{
    const double dx = static_cast<double>(s.b.x) - s.a.x, dy = static_cast<double>(s.b.y) - s.a.y;
    return {(static_cast<double>(p.x) - s.a.x) * dx + (static_cast<double>(p.y) - s.a.y) * dy, Key(p), p};
}

// Whether the end v, whose pixel the rounded segment passes, stays where it was beside the
// segment: strictly on the segment's side of each of its rounded pieces near v (those whose
// place along the segment, widened by a pixel's reach, comes to v's). Then v lies outside the
// slivers between the segment and its pieces, an edge from v cannot come to cross the pieces
// (it would have to cross the segment, pass a hot pixel or end inside a sliver), and the segment
// need not be routed through v. `route` holds the segment's cut points, in order along it.
bool StaysBeside(const Segment& s, const Work<Along>& route, IPoint v)
{
    const int side = Orient(s.a, s.b, v);
    if (side == 0)
        return false;
    const double dx = static_cast<double>(s.b.x) - s.a.x, dy = static_cast<double>(s.b.y) - s.a.y;
    // A unit's reach along the segment, twice what a pixel's half can reach, for rounding's sake.
    const double reach = std::abs(dx) + std::abs(dy);
    const double place = AlongOf(s, v).distance;
    IPoint from = s.a;
    double fromPlace = 0.0;
    for (std::size_t k = 0; k <= route.size(); ++k) {
        const IPoint to = k < route.size() ? route[k].at : s.b;
        const double toPlace = k < route.size() ? route[k].distance : dx * dx + dy * dy;
        if (to == from)
            continue;
        if (std::min(fromPlace, toPlace) - reach <= place && place <= std::max(fromPlace, toPlace) + reach &&
            Orient(from, to, v) != side)
            return false;
        from = to;
        fromPlace = toPlace;
    }
    return true;
}

// The ends that a rounded segment (one with a cut) passes near are hot too, unless the end stays
// beside each of the segment's pieces as it was beside the segment (StaysBeside): every segment
// through the square round such an end is routed through it, and a segment given new cuts so is
// looked at again with its new pieces, until no segment gets a new cut. An end that only
// unrounded segments pass near stays out: those segments keep their place, and the edges from
// the end cannot come to cross them (what an edge's rounded pieces sweep lies within half a unit
// of it). So the two sides of a bar thinner than a pixel, routed through a crossing, are not
// both routed through its end as well, which would fold the bar from there to its end.
void RouteThroughEnds(const Work<Segment>& segments, const Work<Leaf>& leaves, Work<Cut>& cuts)
{
    Buffer<char> roundedBuffer, freshBuffer, nextBuffer;
    Buffer<uint32_t> endsAtBuffer;
    Work<char>& rounded = *roundedBuffer;
    rounded.assign(segments.size(), 0);
    for (const Cut& cut : cuts)
        rounded[static_cast<std::size_t>(cut.segment)] = 1;
    Work<char>& fresh = *freshBuffer;
    Work<char>& next = *nextBuffer;
    fresh.assign(rounded.begin(), rounded.end());
    next.assign(segments.size(), 0);
    // The ends made hot so far, by key: each lies in the own part of one leaf.
    Buffer<uint64_t> hotEndsBuffer;
    Work<uint64_t>& hotEnds = *hotEndsBuffer;
    Buffer<IPoint> endsBuffer, foundBuffer;
    Work<IPoint>& ends = *endsBuffer;
    Work<IPoint>& found = *foundBuffer;
    // Each segment's cuts as the round began (counted into place), made when first asked for.
    Buffer<uint32_t> cutStartsBuffer;
    Buffer<IPoint> cutPointsBuffer;
    Buffer<Along> routeBuffer;
    Work<uint32_t>& cutStarts = *cutStartsBuffer;
    Work<IPoint>& cutPoints = *cutPointsBuffer;
    Work<Along>& route = *routeBuffer;
    bool cutsListed = false;
    auto listCuts = [&] {
        cutStarts.assign(segments.size() + 1, 0);
        for (const Cut& cut : cuts)
            ++cutStarts[static_cast<std::size_t>(cut.segment) + 1];
        std::partial_sum(cutStarts.begin(), cutStarts.end(), cutStarts.begin());
        cutPoints.resize(cuts.size());
        Work<uint32_t>& at = *endsAtBuffer;
        at.assign(cutStarts.begin(), cutStarts.end() - 1);
        for (const Cut& cut : cuts)
            cutPoints[at[static_cast<std::size_t>(cut.segment)]++] = cut.at;
        cutsListed = true;
    };
    // Whether the segment must be routed through the end v its pixel holds.
    auto needs = [&](int k, IPoint v) {
        if (!cutsListed)
            listCuts();
        const Segment& s = segments[static_cast<std::size_t>(k)];
        route.clear();
        for (uint32_t m = cutStarts[static_cast<std::size_t>(k)]; m < cutStarts[static_cast<std::size_t>(k) + 1]; ++m)
            route.push_back(AlongOf(s, cutPoints[m]));
        SortAlong(route);
        return !StaysBeside(s, route, v);
    };
    for (bool more = true; more;) {
        more = false;
        cutsListed = false;
        for (const Leaf& leaf : leaves) {
            const int* b = leaf.begin;
            const int* e = leaf.end;
            if (std::none_of(b, e, [&](int k) { return fresh[static_cast<std::size_t>(k)] != 0; }))
                continue;
            ends.clear();
            for (const int* k = b; k < e; ++k) {
                const Segment& s = segments[static_cast<std::size_t>(*k)];
                for (const IPoint p : {s.a, s.b})
                    if (leaf.own.Holds(p.x, p.y))
                        ends.push_back(p);
            }
            if (ends.empty())
                continue;
            std::sort(ends.begin(), ends.end(), [](IPoint p, IPoint q) { return LexLess(p, q); });
            ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
            auto passes = [](const Segment& s, IPoint v) {
                return std::min(s.a.x, s.b.x) <= v.x + 1 && std::max(s.a.x, s.b.x) >= v.x - 1 &&
                       std::min(s.a.y, s.b.y) <= v.y + 1 && std::max(s.a.y, s.b.y) >= v.y - 1 && s.a != v && s.b != v &&
                       PassesPixel(s, v);
            };
            // The ends the newly rounded segments pass near, not yet hot.
            found.clear();
            for (const int* k = b; k < e; ++k) {
                if (!fresh[static_cast<std::size_t>(*k)])
                    continue;
                const Segment& s = segments[static_cast<std::size_t>(*k)];
                const int32_t from = std::min(s.a.x, s.b.x) - 1, to = std::max(s.a.x, s.b.x) + 1;
                const int32_t low = std::min(s.a.y, s.b.y) - 1, high = std::max(s.a.y, s.b.y) + 1;
                // Made ready at the first end within reach (most segments have none).
                std::optional<PixelProbe> probe;
                auto v = std::lower_bound(ends.begin(), ends.end(), from, [](IPoint p, int32_t x) { return p.x < x; });
                for (; v != ends.end() && v->x <= to; ++v) {
                    if (v->y < low || v->y > high || s.a == *v || s.b == *v)
                        continue;
                    if (!probe)
                        probe.emplace(s);
                    if (probe->Passes(*v) && needs(*k, *v))
                        found.push_back(*v);
                }
            }
            if (found.empty())
                continue;
            std::sort(found.begin(), found.end(), [](IPoint p, IPoint q) { return LexLess(p, q); });
            found.erase(std::unique(found.begin(), found.end()), found.end());
            for (const IPoint v : found) {
                const uint64_t key = Key(v);
                const auto at = std::lower_bound(hotEnds.begin(), hotEnds.end(), key);
                if (at != hotEnds.end() && *at == key)
                    continue;
                hotEnds.insert(at, key);
                for (const int* k = b; k < e; ++k) {
                    const Segment& s = segments[static_cast<std::size_t>(*k)];
                    if (!passes(s, v))
                        continue;
                    cuts.push_back({*k, v});
                    // Its new piece may come to the ends it passed before: it is looked at again.
                    rounded[static_cast<std::size_t>(*k)] = 1;
                    next[static_cast<std::size_t>(*k)] = 1;
                    more = true;
                }
            }
        }
        fresh.swap(next);
        std::fill(next.begin(), next.end(), 0);
    }
}

// The cuts of segments through the pixel of a point where others meet that the segment can do
// without: where a bar thinner than a pixel passes such a point, both its sides would be routed
// through it and the bar folded from there to its next point. A segment need not go through the
// point when it meets nothing in that pixel, every other segment through the pixel passes it on
// the point's side of the segment (the cell search gives those cuts apart), and the point stays
// strictly beside the segment's other pieces near it (StaysBeside): the pieces drawn to the point
// then stay on that side.
class NeedlessCuts {
public:
    // Moves out of `cuts` those of `passing` and `partnered` (when given) that are not needed
    // (the others go into it), then back into it those dropped before that are needed with the
    // cuts as they are now. A cut of `partnered` skips its point with the segments that lie
    // across it in the pixel, and is needed whenever another's cut there that might have been
    // skipped is kept. True when any came back.
    bool Settle(const Work<Segment>& segments, Work<Cut>& cuts, const Work<Cut>* passing,
                const Work<Cut>* partnered = nullptr)
    {
        // Only the segments with cuts that may be dropped, or were, are looked at.
        mark_.assign(segments.size(), 0);
        bool any = false;
        const Work<Cut>* const lists[] = {passing, partnered, &dropped_, &droppedPartnered_};
        for (const Work<Cut>* list : lists)
            if (list)
                for (const Cut& cut : *list)
                    mark_[static_cast<std::size_t>(cut.segment)] = 1, any = true;
        if (!any)
            return false;
        Gather(segments, cuts, passing, partnered);
        const auto beside = [&](std::size_t c) {
            const Cut& cut = all_[c].cut;
            const Segment& s = segments[static_cast<std::size_t>(cut.segment)];
            return StaysBesideNear(s, c);
        };
        candidates_.clear();
        if (passing)
            for (std::size_t c = 0; c < all_.size(); ++c)
                if (all_[c].kept && !all_[c].required && beside(c))
                    candidates_.push_back(static_cast<uint32_t>(c));
        for (const uint32_t c : candidates_)
            all_[c].kept = false;
        start_.resize(all_.size());
        for (std::size_t c = 0; c < all_.size(); ++c)
            start_[c] = all_[c].kept;
        // Each dropped cut looked at again with the others as they end: one needed comes back,
        // which changes its segment's pieces, so all are looked at again. Where a cut skipped
        // with partners made the next cut along its segment come back (the piece drawn past it
        // to a point further off its line), it is kept after all and the drops are settled again
        // from the start, for a few rounds.
        bool back = false;
        for (int round = 0;; ++round) {
            for (bool more = true; more;) {
                more = false;
                for (std::size_t c = 0; c < all_.size(); ++c)
                    if (!all_[c].kept && !beside(c)) {
                        all_[c].kept = true;
                        more = back = true;
                    }
                // A cut skipped with partners comes back when one of them is kept at its point.
                if (!more && KeepPartnered())
                    more = back = true;
            }
            if (round == SettleRounds || !KeepPartneredBesideReturned())
                break;
            for (std::size_t c = 0; c < all_.size(); ++c)
                all_[c].kept = start_[c] != 0;
        }
        dropped_.clear();
        droppedPartnered_.clear();
        for (const Entry& e : all_)
            (e.kept ? cuts : e.partnered ? droppedPartnered_ : dropped_).push_back(e.cut);
        return back;
    }

private:
    static constexpr std::size_t Crowded = 16;
    // Settlings again from the start with skips kept that made a neighbouring cut come back.
    static constexpr int SettleRounds = 4;
    struct Entry {
        Cut cut;
        double distance; // the cut's place along its segment (AlongOf)
        bool kept;
        bool required;
        // Skipped only with the others through the pixel that lie across it there.
        bool partnered = false;
        // Among those that may be skipped, or were.
        bool optional = false;
    };
    // A cut as gathered, in its segment's slots: its place along the segment, its point, and
    // whether it is kept (1), required (2), skipped with partners (4) and
    // among those that may be skipped (8). Left unset when made: every slot is written.
    struct Placed {
        Placed() {}
        Placed(double d, IPoint p, uint32_t f) : distance(d), at(p), flags(f) {}
        double distance;
        IPoint at;
        uint32_t flags;
    };

    // Keeps each dropped cut skipped with partners at a point where a cut of another segment
    // that could be skipped is kept: the partner it skipped with may be that one. True when any
    // came back.
    bool KeepPartnered()
    {
        held_.clear();
        bool anyPartnered = false;
        for (const Entry& e : all_) {
            if (e.kept && e.optional)
                held_.push_back({Key(e.cut.at), e.cut.segment});
            anyPartnered |= e.partnered && !e.kept;
        }
        if (!anyPartnered)
            return false;
        std::sort(held_.begin(), held_.end());
        bool back = false;
        for (Entry& e : all_) {
            if (!e.partnered || e.kept)
                continue;
            const uint64_t key = Key(e.cut.at);
            for (auto h = std::lower_bound(held_.begin(), held_.end(), std::pair<uint64_t, int>{key, INT_MIN});
                 h != held_.end() && h->first == key; ++h)
                if (h->second != e.cut.segment) {
                    e.kept = back = true;
                    break;
                }
        }
        return back;
    }

    // Marks to be kept from the start each dropped cut skipped with partners that lies next,
    // along its segment with only dropped cuts between, to a cut that was dropped at the start
    // and came back (its own partners come back with it at their point). True when any was
    // marked.
    bool KeepPartneredBesideReturned()
    {
        bool marked = false;
        for (std::size_t c = 0; c < all_.size(); ++c) {
            if (!all_[c].kept || start_[c] || all_[c].partnered)
                continue;
            const int segment = all_[c].cut.segment;
            for (std::size_t k = c; k > 0 && all_[k - 1].cut.segment == segment && !all_[k - 1].kept; --k)
                if (all_[k - 1].partnered)
                    start_[k - 1] = 1, marked = true;
            for (std::size_t k = c + 1; k < all_.size() && all_[k].cut.segment == segment && !all_[k].kept; ++k)
                if (all_[k].partnered)
                    start_[k] = 1, marked = true;
        }
        return marked;
    }

    // The cuts of the marked segments (taken out of `cuts`), kept and dropped, once, each
    // segment's in order along it (those of `passing` kept, not required).
    void Gather(const Work<Segment>& segments, Work<Cut>& cuts, const Work<Cut>* passing, const Work<Cut>* partnered)
    {
        starts_.assign(segments.size() + 1, 0);
        for (const Cut& cut : cuts)
            if (mark_[static_cast<std::size_t>(cut.segment)])
                ++starts_[static_cast<std::size_t>(cut.segment) + 1];
        const auto count = [&](const Work<Cut>& list) {
            for (const Cut& cut : list)
                ++starts_[static_cast<std::size_t>(cut.segment) + 1];
        };
        count(dropped_);
        count(droppedPartnered_);
        if (passing)
            count(*passing);
        if (partnered)
            count(*partnered);
        std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
        sorted_.resize(starts_.back());
        at_.assign(starts_.begin(), starts_.end() - 1);
        const auto place = [&](const Cut& cut, bool isKept, bool isRequired, bool isPartnered = false) {
            const Segment& s = segments[static_cast<std::size_t>(cut.segment)];
            sorted_[at_[static_cast<std::size_t>(cut.segment)]++] =
                Placed(AlongOf(s, cut.at).distance, cut.at,
                       (isKept ? 1u : 0u) | (isRequired ? 2u : 0u) | (isPartnered ? 4u : 0u) | (isRequired ? 0u : 8u));
        };
        std::size_t kept = 0;
        for (std::size_t k = 0; k < cuts.size(); ++k) {
            const Cut cut = cuts[k];
            if (mark_[static_cast<std::size_t>(cut.segment)])
                place(cut, true, true);
            else
                cuts[kept++] = cut;
        }
        cuts.resize(kept);
        for (const Cut& cut : dropped_)
            place(cut, false, false);
        for (const Cut& cut : droppedPartnered_)
            place(cut, false, false, true);
        if (passing)
            for (const Cut& cut : *passing)
                place(cut, true, false);
        if (partnered)
            for (const Cut& cut : *partnered)
                place(cut, true, false, true);
        // Each segment's in order along it, ties by key: cuts at one point merge, so the order
        // of equal ones does not matter.
        all_.clear();
        all_.reserve(sorted_.size());
        for (std::size_t k = 0; k < segments.size(); ++k) {
            const auto begin = sorted_.begin() + starts_[k], end = sorted_.begin() + starts_[k + 1];
            if (begin == end)
                continue;
            const auto before = [](const Placed& l, const Placed& r) {
                return l.distance < r.distance || (l.distance == r.distance && Key(l.at) < Key(r.at));
            };
            if (!std::is_sorted(begin, end, before))
                std::sort(begin, end, before);
            for (auto e = begin; e != end;) {
                const IPoint at = e->at;
                uint32_t flags = e->flags;
                const double distance = e->distance;
                for (++e; e != end && e->at == at; ++e)
                    flags |= e->flags;
                all_.push_back({{static_cast<int>(k), at}, distance, (flags & 1u) != 0, (flags & 2u) != 0,
                                (flags & 4u) != 0, (flags & 8u) != 0});
            }
        }
    }

    // StaysBeside for the cut's point against the segment's pieces through its other kept cuts
    // near it (within StaysBeside's reach), and the one beyond on each side (or its ends).
    bool StaysBesideNear(const Segment& s, std::size_t c)
    {
        const Cut& cut = all_[c].cut;
        const double dx = static_cast<double>(s.b.x) - s.a.x, dy = static_cast<double>(s.b.y) - s.a.y;
        const double reach = std::abs(dx) + std::abs(dy), place = all_[c].distance;
        // Where the segment has many cuts so near (the middle of many rays) it keeps this one
        // too: the tests would cost the square of their number.
        std::size_t first = c;
        while (first > 0 && all_[first - 1].cut.segment == cut.segment &&
               !(all_[first - 1].kept && all_[first - 1].distance < place - reach))
            if (c - --first > Crowded)
                return false;
        std::size_t last = c + 1;
        while (last < all_.size() && all_[last].cut.segment == cut.segment &&
               !(all_[last].kept && all_[last].distance > place + reach))
            if (++last - c > Crowded)
                return false;
        const bool fromStart = first == 0 || all_[first - 1].cut.segment != cut.segment;
        const bool toEnd = last == all_.size() || all_[last].cut.segment != cut.segment;
        IPoint from = fromStart ? s.a : all_[first - 1].cut.at;
        double fromPlace = fromStart ? 0.0 : all_[first - 1].distance;
        const int side = Orient(s.a, s.b, cut.at);
        for (std::size_t k = first; k <= last; ++k) {
            if (k < last && (k == c || !all_[k].kept))
                continue;
            const bool end = k == last;
            const IPoint to = end ? (toEnd ? s.b : all_[last].cut.at) : all_[k].cut.at;
            const double toPlace = end ? (toEnd ? dx * dx + dy * dy : all_[last].distance) : all_[k].distance;
            if (to == from)
                continue;
            if (std::min(fromPlace, toPlace) - reach <= place && place <= std::max(fromPlace, toPlace) + reach &&
                Orient(from, to, cut.at) != side)
                return false;
            from = to;
            fromPlace = toPlace;
        }
        return true;
    }

    Work<Entry> all_;
    Work<Placed> sorted_;
    Work<uint32_t> starts_, at_, candidates_;
    Work<char> mark_, start_;
    Work<Cut> dropped_, droppedPartnered_;
    Work<std::pair<uint64_t, int>> held_;
};

// Where a long segment is routed through a point off its line and runs on far from there, its
// piece beyond turns about the next point and carries the offset (up to half a unit or more)
// along the whole of its length: a bar thinner than a pixel, its sides rounded at a crossing
// near one end, gains or loses a third of its width from there to its other end. A grid point
// within a small fraction of a unit of the segment's line, a little way along from the rounded
// point, brings it back to its line there, and the offset is carried that little way only.
// How far past the rounded point the search starts, over how many columns (or rows) of the grid
// along the segment's main direction it looks, and the stretch shorter than which the offset is
// carried too short a way to be worth a point.
constexpr int64_t ReturnStart = 32;
constexpr int64_t ReturnSearch = 256;
constexpr int64_t ReturnAlong = 1024;

// The grid point nearest the segment's line among those over the columns (rows where the segment
// is steep) from `from` to `to` of its main direction; false when none is nearer than `within`
// times the offset across that direction that the nearest grid points have, in units (exact).
bool NearestToLine(const Segment& s, int64_t from, int64_t to, double within, IPoint& found)
{
    const bool alongX = std::abs(int64_t{s.b.x} - s.a.x) >= std::abs(int64_t{s.b.y} - s.a.y);
    int64_t du = alongX ? int64_t{s.b.x} - s.a.x : int64_t{s.b.y} - s.a.y;
    int64_t dv = alongX ? int64_t{s.b.y} - s.a.y : int64_t{s.b.x} - s.a.x;
    if (du < 0)
        du = -du, dv = -dv;
    const int64_t au = alongX ? s.a.x : s.a.y, av = alongX ? s.a.y : s.a.x;
    const int64_t step = to >= from ? 1 : -1;
    // The line's v over column u is av + q + r / du, 0 <= r < du; from one column to the next
    // r moves by dv (|dv| <= du), carried into q.
    const Wide num = Wide{from - au} * dv;
    Wide q = num / du, r = num % du;
    if (r < 0)
        r += du, --q;
    int64_t whole = static_cast<int64_t>(q), rest = static_cast<int64_t>(r);
    int64_t best = -1, bestU = 0, bestV = 0;
    for (int64_t u = from;; u += step) {
        // The nearer of the grid points below and above the line in this column.
        const int64_t off = std::min(rest, du - rest);
        if (best < 0 || off < best) {
            best = off;
            bestU = u;
            bestV = av + whole + (2 * rest >= du ? 1 : 0);
            // Within a thousandth of a unit: nearer changes nothing worth the search.
            if (off * 1024 < du)
                break;
        }
        if (u == to)
            break;
        rest += step * dv;
        if (rest >= du)
            rest -= du, ++whole;
        else if (rest < 0)
            rest += du, --whole;
    }
    if (best < 0 || static_cast<double>(best) >= within * static_cast<double>(du))
        return false;
    found = alongX ? IPoint{static_cast<int32_t>(bestU), static_cast<int32_t>(bestV)}
                   : IPoint{static_cast<int32_t>(bestV), static_cast<int32_t>(bestU)};
    return true;
}

// The points that bring long segments back to their lines past their rounded points (any of the
// cuts the search found, skipped later or not), each with its segment: those of the segments
// marked in `alongAnother`, the sides of bars thinner than a pixel among them.
void ReturnsToLine(const Work<Segment>& segments, const Work<Cut>* const lists[3], const Work<char>& alongAnother,
                   Work<Cut>& returns)
{
    // Each segment's cuts nearest its ends, by their places along it.
    struct Outermost {
        double first = 0.0, last = 0.0;
        IPoint atFirst{}, atLast{};
        bool any = false;
    };
    Buffer<Outermost> outermostBuffer;
    Work<Outermost>& outermost = *outermostBuffer;
    outermost.assign(segments.size(), Outermost{});
    for (int l = 0; l < 3; ++l)
        for (const Cut& cut : *lists[l]) {
            const Segment& s = segments[static_cast<std::size_t>(cut.segment)];
            Outermost& o = outermost[static_cast<std::size_t>(cut.segment)];
            const double place = AlongOf(s, cut.at).distance;
            if (!o.any || place < o.first)
                o.first = place, o.atFirst = cut.at;
            if (!o.any || place > o.last)
                o.last = place, o.atLast = cut.at;
            o.any = true;
        }
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const Outermost& o = outermost[k];
        if (!o.any || !alongAnother[k])
            continue;
        const Segment& s = segments[k];
        const bool alongX = std::abs(int64_t{s.b.x} - s.a.x) >= std::abs(int64_t{s.b.y} - s.a.y);
        const auto main = [&](IPoint p) { return int64_t{alongX ? p.x : p.y}; };
        // Too short for a point past a rounded one to change much.
        if (std::abs(main(s.b) - main(s.a)) < ReturnAlong)
            continue;
        const double dx = static_cast<double>(s.b.x) - s.a.x, dy = static_cast<double>(s.b.y) - s.a.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        // The stretches from each end to the nearest cut only, where long enough for the piece
        // to carry its offset far: a thin bar's sides are rounded at crossings near one point and
        // run on from there to their ends, while the stretches between two cuts, which a drawing
        // of long crossing edges has by the thousand, would each cost a hot point for little.
        const double across = length / std::abs(static_cast<double>(main(s.b) - main(s.a)));
        const auto give = [&](IPoint cut, IPoint end) {
            const int64_t toward = main(end) > main(cut) ? 1 : -1;
            const int64_t span = (main(end) - main(cut)) * toward;
            if (span < ReturnAlong)
                return;
            // How far the cut lies off the line, in units.
            const double ux = static_cast<double>(cut.x) - s.a.x, uy = static_cast<double>(cut.y) - s.a.y;
            const double off = std::abs(dx * uy - dy * ux) / length;
            const int64_t start = main(cut) + toward * ReturnStart;
            IPoint found{};
            if (off > 0.0 && NearestToLine(s, start, start + toward * ReturnSearch, off * across / 4.0, found))
                returns.push_back({static_cast<int>(k), found});
        };
        give(o.atFirst, s.a);
        give(o.atLast, s.b);
    }
}

// Splits the segments wherever they cross or touch, by snap rounding: every crossing is rounded
// to the nearest grid point, and each segment is routed, in order along it, through every such
// point whose unit square it passes through (and through the ends its rounding brings it near);
// the pieces then cross nowhere but at their ends, or lie on one another.
// `selfMet`, when given, is marked for each owner two of whose segments as given meet: nothing
// is split when any owner is marked.
bool SnapRound(Work<Segment>& segments, CancelCheck& check, std::vector<char>* selfMet = nullptr)
{
    Buffer<Cut> cutsBuffer, passingBuffer, partneredBuffer;
    Buffer<Leaf> leavesBuffer;
    Work<Cut>& cuts = *cutsBuffer;
    Work<Cut>& passing = *passingBuffer;
    Work<Cut>& partnered = *partneredBuffer;
    Work<Leaf>& leaves = *leavesBuffer;
    CellSearch search(segments, cuts, check, selfMet, leaves, passing, partnered);
    if (!search.Run())
        return false;
    if (selfMet && std::find(selfMet->begin(), selfMet->end(), 1) != selfMet->end())
        return true;
    if (cuts.empty() && passing.empty() && partnered.empty())
        return true;
    {
        Buffer<Cut> returnsBuffer;
        Work<Cut>& returns = *returnsBuffer;
        const Work<Cut>* const lists[3] = {&cuts, &passing, &partnered};
        ReturnsToLine(segments, lists, search.AlongOneAnother(), returns);
        search.RouteThroughReturns(returns);
    }
    NeedlessCuts needless;
    needless.Settle(segments, cuts, &passing, &partnered);
    // The ends the pieces pass near, until no dropped cut is needed with the cuts they add.
    for (;;) {
        const std::size_t before = cuts.size();
        RouteThroughEnds(segments, leaves, cuts);
        if (cuts.size() == before || !needless.Settle(segments, cuts, nullptr))
            break;
    }
    // The cuts by segment (counted into place), then each segment's in order along it.
    Buffer<uint32_t> startsBuffer, atBuffer;
    Work<uint32_t>& starts = *startsBuffer;
    starts.assign(segments.size() + 1, 0);
    for (const Cut& cut : cuts)
        ++starts[static_cast<std::size_t>(cut.segment) + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    Buffer<IPoint> pointsBuffer;
    Work<IPoint>& points = *pointsBuffer;
    points.resize(cuts.size());
    {
        Work<uint32_t>& at = *atBuffer;
        at.assign(starts.begin(), starts.end() - 1);
        for (const Cut& cut : cuts)
            points[at[static_cast<std::size_t>(cut.segment)]++] = cut.at;
    }
    Work<Segment> next;
    next.reserve(segments.size() + cuts.size());
    Work<Along> along;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const Segment& s = segments[k];
        if (starts[k] == starts[k + 1]) {
            next.push_back(s);
            continue;
        }
        along.clear();
        for (uint32_t m = starts[k]; m < starts[k + 1]; ++m)
            along.push_back(AlongOf(s, points[m]));
        SortAlong(along);
        IPoint from = s.a;
        for (const Along& point : along) {
            const IPoint at = point.at;
            if (at != from)
                next.push_back({from, at, s.wind, s.owner});
            from = at;
        }
        if (from != s.b)
            next.push_back({from, s.b, s.wind, s.owner});
    }
    segments.swap(next);
    if (check())
        return false;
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
Work<Edge> Merged(const Work<Segment>& segments)
{
    Work<Edge> sorted;
    {
        // By left end, then (among the few from one point) by right end.
        Buffer<Keyed> keyedBuffer;
        Work<Keyed>& keyed = *keyedBuffer;
        keyed.reserve(segments.size());
        for (std::size_t k = 0; k < segments.size(); ++k) {
            const Segment& s = segments[k];
            if (s.a != s.b)
                keyed.push_back({Key(LexLess(s.a, s.b) ? s.a : s.b), static_cast<uint32_t>(k)});
        }
        SortByKey(keyed, Keys::Packed);
        sorted.resize(keyed.size());
        for (std::size_t k = 0; k < keyed.size(); ++k) {
            // The segments ahead asked for from memory (read in the order of their keys).
            if (k + 16 < keyed.size())
                __builtin_prefetch(&segments[keyed[k + 16].index]);
            const Segment& s = segments[keyed[k].index];
            sorted[k] = LexLess(s.a, s.b) ? Edge{s.a, s.b, s.wind, s.owner} : Edge{s.b, s.a, -s.wind, s.owner};
        }
        for (std::size_t k = 0; k < sorted.size();) {
            std::size_t m = k + 1;
            while (m < sorted.size() && sorted[m].l == sorted[k].l)
                ++m;
            if (m - k > 1)
                std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(k), sorted.begin() + static_cast<std::ptrdiff_t>(m),
                          [](const Edge& p, const Edge& q) { return LexLess(p.r, q.r); });
            k = m;
        }
    }
    Work<Edge>& edges = sorted;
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
    return sorted;
}

// Whether edge a lies below edge b where both span the sweep line (x, then y: an upright edge
// leans a little to the right). Edges of the arrangement do not cross.
struct BelowOrder {
    const Work<Edge>* edges;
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

int Root(Work<int>& parents, int k)
{
    while (parents[static_cast<std::size_t>(k)] != k) {
        int& up = parents[static_cast<std::size_t>(k)];
        up = parents[static_cast<std::size_t>(up)];
        k = up;
    }
    return k;
}

void Join(Work<int>& parents, int a, int b)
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

[[gnu::always_inline]] inline bool Filled(Rule rule, int wind)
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

// std::partition_point over the list, as an index: the same halvings, each step's choice made
// without a branch (the answers of a sweep's order tests cannot be foretold).
template <typename Pred> std::size_t PartitionPoint(const Work<int>& list, Pred pred)
{
    const int* const items = list.data();
    std::size_t first = 0, length = list.size();
    while (length > 0) {
        const std::size_t half = length >> 1;
        const bool before = pred(items[first + half]);
        first = before ? first + half + 1 : first;
        length = before ? length - half - 1 : half;
    }
    return first;
}

// A directed edge of the result: the inside on its left.
struct Boundary {
    IPoint from, to;
    int region;
    int owner;
};

// The sweep: the winding below and above every edge, the connected regions of the inside, and
// the edges between inside and outside, turned to have the inside on their left.
// `byFrom` gets the boundaries in the order of their starts (ties in their own order).
bool Sweep(const Work<Edge>& edges, Rule rule, Work<Boundary>& boundaries, Work<int>& byFrom, Work<int>& regionOwner,
           CancelCheck& check)
{
    const std::size_t n = edges.size();
    boundaries.clear();
    Buffer<int> aboveBuffer, belowBuffer, parentsBuffer, byEndBuffer, activeBuffer, startingBuffer, ownerBuffer,
        numberBuffer;
    Work<int>& above = *aboveBuffer;
    Work<int>& below = *belowBuffer;
    Work<int>& parents = *parentsBuffer;
    Work<int>& byEnd = *byEndBuffer;
    above.assign(n, 0);
    below.assign(n, 0);
    parents.resize(n);
    std::iota(parents.begin(), parents.end(), 0);
    byEnd.resize(n);
    {
        Buffer<Keyed> keyedBuffer;
        Work<Keyed>& keyed = *keyedBuffer;
        keyed.resize(n);
        for (std::size_t k = 0; k < n; ++k)
            keyed[k] = {Key(edges[k].r), static_cast<uint32_t>(k)};
        SortByKey(keyed, Keys::Packed);
        for (std::size_t k = 0; k < n; ++k)
            byEnd[k] = static_cast<int>(keyed[k].index);
    }
    // The edges the sweep line crosses, from the lowest up: few beside the edges of a page,
    // kept in one array.
    const BelowOrder below_order{&edges};
    Work<int>& active = *activeBuffer;
    std::size_t s = 0, e = 0;
    Work<int>& starting = *startingBuffer;
    while (s < n || e < n) {
        if (check())
            return false;
        // The edges ending ahead, read in the order of their right ends, asked for from memory.
        if (e + 8 < n)
            __builtin_prefetch(&edges[static_cast<std::size_t>(byEnd[e + 8])]);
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
        // Whether the edge below the ending ones is known to pass below the point (the search
        // by the point found them, and that edge answered so).
        bool underPassesBelow = false;
        if (ending > 0) {
            const int k = byEnd[firstEnd];
            auto endsHere = [&](std::size_t m) { return edges[static_cast<std::size_t>(active[m])].r == v; };
            // The edges ending here begin above the last edge that passes below the point: found
            // by the point alone where they lie side by side and k among them.
            std::size_t lo = PartitionPoint(active, [&](int m) {
                const Edge& a = edges[static_cast<std::size_t>(m)];
                return Orient(a.l, a.r, v) > 0;
            });
            std::size_t hi = lo;
            bool found = lo < active.size() && endsHere(lo);
            if (found) {
                while (hi + 1 < active.size() && endsHere(hi + 1))
                    ++hi;
                found = std::find(active.begin() + static_cast<std::ptrdiff_t>(lo),
                                  active.begin() + static_cast<std::ptrdiff_t>(hi + 1), k) !=
                        active.begin() + static_cast<std::ptrdiff_t>(hi + 1);
            }
            if (!found) {
                auto at = std::lower_bound(active.begin(), active.end(), k, below_order);
                if (at == active.end() || *at != k)
                    at = std::find(active.begin(), active.end(), k);
                lo = hi = static_cast<std::size_t>(at - active.begin());
                while (lo > 0 && endsHere(lo - 1))
                    --lo;
                while (hi + 1 < active.size() && endsHere(hi + 1))
                    ++hi;
            }
            if (hi - lo + 1 == ending) {
                under = lo > 0 ? active[lo - 1] : -1;
                over = hi + 1 < active.size() ? active[hi + 1] : -1;
                // Taken out below, or overwritten by the edges starting here.
                gap = ending;
                underPassesBelow = found;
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
        // The list as if the ending edges were out: the slots [at, at + gap) are free. An edge
        // that passes below the point lies below every edge starting there, and one that passes
        // above it above them (the order's answer, asked only where that is not known).
        auto passesAbove = [&](int m) {
            const Edge& a = edges[static_cast<std::size_t>(m)];
            return Orient(a.l, a.r, v) < 0;
        };
        if (ending == 0 || at > active.size() - gap ||
            (at > 0 && !underPassesBelow && !below_order(active[at - 1], starting.front())) ||
            (at + gap < active.size() && !passesAbove(active[at + gap]) &&
             !below_order(starting.back(), active[at + gap]))) {
            if (gap > 0)
                close(at, gap);
            gap = 0;
            // Below the lowest starting edge: the edges the point lies above (an edge through
            // the point, in an arrangement left unclean, compared as the order compares).
            const int lowest = starting.front();
            at = PartitionPoint(active, [&](int m) {
                const Edge& a = edges[static_cast<std::size_t>(m)];
                const int o = Orient(a.l, a.r, v);
                return o != 0 ? o > 0 : below_order(m, lowest);
            });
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
    // Which sides of each edge the rule fills: 1 below, 2 above (the windings are no longer
    // needed: their array holds these).
    Work<int>& sides = below;
    for (std::size_t k = 0; k < n; ++k)
        sides[k] = (Filled(rule, below[k]) ? 1 : 0) | (Filled(rule, above[k]) ? 2 : 0);
    auto between = [&](std::size_t k) { return sides[k] == 1 || sides[k] == 2; };
    // Each region's owner: the first element of any edge bounding or crossing it.
    Work<int>& owner = *ownerBuffer;
    owner.assign(n, INT32_MAX);
    for (std::size_t k = 0; k < n; ++k) {
        if (sides[k] == 0)
            continue;
        const auto root = static_cast<std::size_t>(Root(parents, static_cast<int>(k)));
        owner[root] = std::min(owner[root], edges[k].owner);
    }
    Work<int>& number = *numberBuffer;
    number.assign(n, -1);
    regionOwner.clear();
    std::size_t boundaryCount = 0;
    for (std::size_t k = 0; k < n; ++k)
        boundaryCount += between(k);
    boundaries.reserve(boundaries.size() + boundaryCount);
    for (std::size_t k = 0; k < n; ++k) {
        if (!between(k))
            continue;
        const bool inAbove = sides[k] == 2;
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
    // The boundaries by their starts, ties in their order: those from their edge's left end come
    // in the edges' order, those from its right end in the order of the edges' right ends; the
    // two merged. The regions' numbers are no longer needed: their array holds each edge's
    // boundary.
    Work<int>& boundaryOf = *numberBuffer;
    boundaryOf.assign(n, -1);
    for (std::size_t k = 0, b = 0; k < n; ++k)
        if (between(k))
            boundaryOf[k] = static_cast<int>(b++);
    byFrom.clear();
    byFrom.reserve(boundaries.size());
    std::size_t left = 0, right = 0;
    auto nextLeft = [&]() {
        while (left < n && sides[left] != 2)
            ++left;
    };
    auto nextRight = [&]() {
        while (right < n && sides[static_cast<std::size_t>(byEnd[right])] != 1)
            ++right;
    };
    nextLeft();
    nextRight();
    while (left < n || right < n) {
        bool takeLeft = right >= n;
        if (left < n && right < n) {
            const int l = boundaryOf[left], r = boundaryOf[static_cast<std::size_t>(byEnd[right])];
            const uint64_t lk = Key(edges[left].l), rk = Key(edges[static_cast<std::size_t>(byEnd[right])].r);
            takeLeft = lk < rk || (lk == rk && l < r);
        }
        if (takeLeft) {
            byFrom.push_back(boundaryOf[left++]);
            nextLeft();
        } else {
            byFrom.push_back(boundaryOf[static_cast<std::size_t>(byEnd[right++])]);
            nextRight();
        }
    }
    return true;
}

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
// `byFrom`: the boundaries in the order of their starts, ties in their own order.
void Chain(const Work<Boundary>& boundaries, const Work<int>& byFrom, std::vector<PointList>& loops,
           Work<int>& loopRegion, Work<int>& loopSource, Work<char>& loopOnly)
{
    const std::size_t n = boundaries.size();
    Buffer<int> nextBuffer, walkOwnerBuffer;
    Buffer<char> takenBuffer, branchingBuffer, followedBuffer, walkBranchingBuffer;
    Buffer<uint32_t> vertexOfBuffer, walkVertexBuffer;
    Buffer<std::size_t> seenAtBuffer;
    // For each edge, the edge that follows it.
    Work<int>& next = *nextBuffer;
    next.assign(n, -1);
    Work<char>& taken = *takenBuffer;
    taken.assign(n, 0);
    // Whether more than one edge leaves the edge's start: only there can a walk come back.
    Work<char>& branching = *branchingBuffer;
    branching.assign(n, 0);
    // The starts' keys in the order of byFrom: the edges from a point found by its key.
    Buffer<uint64_t> fromKeysBuffer;
    Work<uint64_t>& fromKeys = *fromKeysBuffer;
    fromKeys.resize(n);
    for (std::size_t m = 0; m < n; ++m)
        fromKeys[m] = Key(boundaries[static_cast<std::size_t>(byFrom[m])].from);
    auto firstFrom = [&](uint64_t key) {
        return byFrom.begin() + (std::lower_bound(fromKeys.begin(), fromKeys.end(), key) - fromKeys.begin());
    };
    auto fromAt = [&](Work<int>::const_iterator it) { return fromKeys[static_cast<std::size_t>(it - byFrom.begin())]; };
    for (std::size_t k = 0; k < n; ++k) {
        const Boundary& in = boundaries[k];
        const uint64_t to = Key(in.to);
        auto first = firstFrom(to);
        auto last = first;
        while (last != byFrom.end() && fromAt(last) == to)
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
    Work<char>& followed = *followedBuffer;
    followed.assign(n, 0);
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
        const uint64_t to = Key(boundaries[k].to);
        for (auto it = firstFrom(to); it != byFrom.end() && fromAt(it) == to; ++it)
            if (!followed[static_cast<std::size_t>(*it)]) {
                next[k] = *it;
                followed[static_cast<std::size_t>(*it)] = 1;
                break;
            }
    }
    // Each edge's start as a number: the place of the first edge from that point in byFrom. Where
    // a walk has been at a point (where several edges leave), by that number.
    Work<uint32_t>& vertexOf = *vertexOfBuffer;
    vertexOf.resize(n);
    for (std::size_t m = 0, first = 0; m < n; ++m) {
        if (boundaries[static_cast<std::size_t>(byFrom[m])].from != boundaries[static_cast<std::size_t>(byFrom[first])].from)
            first = m;
        vertexOf[static_cast<std::size_t>(byFrom[m])] = static_cast<uint32_t>(first);
    }
    constexpr std::size_t Unseen = SIZE_MAX;
    Work<std::size_t>& seenAt = *seenAtBuffer;
    seenAt.assign(n, Unseen);
    PointList walk;
    Work<int>& walkOwner = *walkOwnerBuffer;
    Work<char>& walkBranching = *walkBranchingBuffer;
    Work<uint32_t>& walkVertex = *walkVertexBuffer;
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
        walkVertex.clear();
        int k = static_cast<int>(start);
        const int region = boundaries[start].region;
        while (k >= 0 && !taken[static_cast<std::size_t>(k)]) {
            taken[static_cast<std::size_t>(k)] = 1;
            const IPoint p = boundaries[static_cast<std::size_t>(k)].from;
            // A point met again closes a loop of its own.
            const bool branches = branching[static_cast<std::size_t>(k)] != 0;
            const uint32_t vertex = vertexOf[static_cast<std::size_t>(k)];
            if (branches && seenAt[vertex] != Unseen) {
                const std::size_t at = seenAt[vertex];
                PointList loop(walk.begin() + static_cast<std::ptrdiff_t>(at), walk.end());
                loopSource.push_back(lowest(at));
                for (std::size_t m = at + 1; m < walk.size(); ++m)
                    if (walkBranching[m])
                        seenAt[walkVertex[m]] = Unseen;
                walkBranching.resize(at + 1);
                walkVertex.resize(at + 1);
                walk.resize(at + 1);
                walkOwner.resize(at + 1);
                walkOwner[at] = boundaries[static_cast<std::size_t>(k)].owner;
                loops.push_back(std::move(loop));
                loopRegion.push_back(region);
            } else {
                if (branches)
                    seenAt[vertex] = walk.size();
                walkBranching.push_back(static_cast<char>(branches));
                walkVertex.push_back(vertex);
                walk.push_back(p);
                walkOwner.push_back(boundaries[static_cast<std::size_t>(k)].owner);
            }
            k = next[static_cast<std::size_t>(k)];
        }
        for (std::size_t m = 0; m < walk.size(); ++m)
            if (walkBranching[m])
                seenAt[walkVertex[m]] = Unseen;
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
        // The points kept are written over the front of the loop (never past the point looked
        // at); the first point as it was is the last one's next.
        const std::size_t n = loop.size();
        const IPoint first = loop.front();
        std::size_t kept = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const IPoint prev = kept == 0 ? loop[(k + n - 1) % n] : loop[kept - 1];
            const IPoint next = k + 1 < n ? loop[k + 1] : first;
            const IPoint p = loop[k];
            const bool straight = Orient(prev, p, next) == 0 &&
                                  (int64_t{p.x} - prev.x) * (int64_t{next.x} - p.x) +
                                          (int64_t{p.y} - prev.y) * (int64_t{next.y} - p.y) >
                                      0;
            if (straight)
                changed = true;
            else
                loop[kept++] = p;
        }
        loop.resize(kept);
    }
}

// The sign of the loop's area, positive anticlockwise: exact, each point taken from the first
// (far from the origin the products of the coordinates themselves round in floating point, and
// a small loop's area is lost in their rounding).
int AreaSign(const PointList& loop)
{
    if (loop.size() < 3)
        return 0;
    const IPoint o = loop.front();
    Wide twice = 0;
    int64_t ax = int64_t{loop[1].x} - o.x, ay = int64_t{loop[1].y} - o.y;
    for (std::size_t k = 2; k < loop.size(); ++k) {
        const int64_t bx = int64_t{loop[k].x} - o.x, by = int64_t{loop[k].y} - o.y;
        twice += Wide{ax} * by - Wide{bx} * ay;
        ax = bx;
        ay = by;
    }
    return (twice > 0) - (twice < 0);
}

void AddRing(const PointList& ring, int owner, Work<Segment>& segments, int wind = 1)
{
    if (ring.empty())
        return;
    IPoint a = ring.back();
    for (const IPoint b : ring) {
        if (a != b)
            segments.push_back({a, b, wind, owner});
        a = b;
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
// The outlines of the region segments already split by SnapRound fill.
bool ResolveRounded(const Work<Segment>& segments, Rule rule, Loops& loops, CancelCheck& check)
{
    const Work<Edge> edges = Merged(segments);
    Work<Boundary> boundaries;
    Work<int> byFrom, regionOwner;
    if (!Sweep(edges, rule, boundaries, byFrom, regionOwner, check))
        return false;
    std::vector<PointList> chained;
    Work<int> chainedRegion, chainedSource;
    Work<char> chainedOnly;
    Chain(boundaries, byFrom, chained, chainedRegion, chainedSource, chainedOnly);
    for (std::size_t k = 0; k < chained.size(); ++k) {
        DropStraightPoints(chained[k]);
        if (chained[k].size() < 3 || AreaSign(chained[k]) == 0)
            continue;
        loops.points.push_back(std::move(chained[k]));
        loops.region.push_back(chainedRegion[k]);
        loops.source.push_back(chainedSource[k]);
        loops.only.push_back(chainedOnly[k]);
        loops.owner.push_back(regionOwner[static_cast<std::size_t>(chainedRegion[k])]);
    }
    return true;
}

bool Resolve(Work<Segment>& segments, Rule rule, Loops& loops, CancelCheck& check,
             std::vector<char>* selfMet = nullptr)
{
    if (!SnapRound(segments, check, selfMet))
        return false;
    if (selfMet && std::find(selfMet->begin(), selfMet->end(), 1) != selfMet->end())
        return true;
    return ResolveRounded(segments, rule, loops, check);
}

// Whether the outline passes through one of its points twice.
bool RepeatsAPoint(const PointList& ring)
{
    Buffer<Keyed> keysBuffer;
    Work<Keyed>& keys = *keysBuffer;
    keys.resize(ring.size());
    for (std::size_t k = 0; k < ring.size(); ++k)
        keys[k] = {Key(ring[k]), static_cast<uint32_t>(k)};
    SortByKey(keys);
    return std::adjacent_find(keys.begin(), keys.end(), [](const Keyed& l, const Keyed& r) { return l.key == r.key; }) !=
           keys.end();
}

// The loops as the program's outlines: outer ones clockwise.
void GiveRings(Loops& loops, std::vector<SweepRing>& result)
{
    result.reserve(result.size() + loops.points.size());
    for (std::size_t k = 0; k < loops.points.size(); ++k) {
        SweepRing ring;
        ring.outer = AreaSign(loops.points[k]) > 0;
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
    const work::WorkScope job;
    CancelCheck check(cancelled);
    Work<Segment> segments;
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
    const work::WorkScope job;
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
    // One element is united with nothing but itself: its outlines are resolved into loops, and
    // the loops rounded again as pieces of the whole would be. Where that rounding splits
    // nothing, the loops already are the outlines of what they fill; otherwise what the split
    // loops fill is found.
    if (combine == Combine::Union && elements.size() == 1) {
        Work<Segment> segments;
        for (const PointList& ring : elements.front())
            AddRing(ring, 0, segments);
        Loops loops;
        if (!Resolve(segments, Rule::NonZero, loops, check))
            return false;
        Work<Segment> again;
        for (const PointList& loop : loops.points)
            AddRing(loop, 0, again);
        const std::size_t pieces = again.size();
        // The loops may touch one another.
        std::vector<char> touching(1, 2);
        if (!SnapRound(again, check, &touching))
            return false;
        if (again.size() != pieces) {
            loops = Loops{};
            if (!ResolveRounded(again, rule, loops, check))
                return false;
        }
        GiveRings(loops, result);
        return !check.Stopped();
    }
    std::vector<char> resolved(elements.size(), 0), selfMet(elements.size(), 0);
    std::size_t points = 0;
    for (const SweepRings& rings : elements)
        for (const PointList& ring : rings)
            points += ring.size();
    for (int attempt = 0; attempt < 2; ++attempt) {
        Work<Segment> all;
        all.reserve(points);
        for (std::size_t e = 0; e < elements.size(); ++e) {
            const SweepRings& rings = elements[e];
            const int owner = static_cast<int>(e);
            if (rings.size() == 1 && !selfMet[e] && !RepeatsAPoint(rings.front())) {
                const PointList& ring = rings.front();
                const std::size_t first = all.size();
                AddRing(ring, owner, all, windOf(e));
                if (AreaSign(ring) < 0)
                    for (std::size_t k = first; k < all.size(); ++k)
                        std::swap(all[k].a, all[k].b);
                continue;
            }
            resolved[e] = 1;
            Work<Segment> segments;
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
