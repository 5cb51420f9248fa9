#include "geometry/pathengine/CrossingPairSearch.h"

#include "geometry/Lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pathengine {

namespace {

struct SegmentBox {
    double minX, minY, maxX, maxY;
};

bool IsArcGroupId(int32_t id)
{
    return id >= ArcIdBase && id < CurveIdBase;
}

// For each segment c the first segment it is tested against, and one past the last.
struct TestRange {
    std::vector<int> first;
    std::vector<int> end;
};

// The cells a segment's box covers: columns c0..c1, rows r0..r1.
struct CellSpan {
    int c0, c1, r0, r1;
};

// A segment in the sweep: its box's range along the swept axis and across it.
struct SweepEntry {
    double low, high;
    double acrossLow, acrossHigh;
    int segment;
};

// The search's working lists, kept from one search to the next on the same thread: lettering
// is searched one letter at a time, and allocating them anew for each letter costs as much as
// filling them.
struct SearchLists {
    std::vector<int> sameRun;
    TestRange ranges;
    std::vector<SegmentBox> boxes;
    std::vector<CellSpan> spans;
    std::vector<uint32_t> cellStart;
    std::vector<uint32_t> fill;
    std::vector<int> cellSegments;
    std::vector<SweepEntry> order;
    // The sweep's order a field at a time, for the four-at-a-time scan.
    std::vector<double> lows, acrossLows, acrossHighs;
    std::vector<int32_t> segments;
    std::vector<CrossingPair> found;
};

// Not inlined: the search then works on a plain reference, where the compiler might otherwise
// look the thread's lists up again in its inner loops.
[[gnu::noinline]] SearchLists& Lists()
{
    thread_local SearchLists lists;
    return lists;
}

// A sweep is used while a line across its axis meets this many segments' ranges or fewer, on
// average; past that the grid compares fewer pairs.
constexpr double SweepCoverage = 16.0;

// Lists this long (entries) are let go after the search rather than kept.
constexpr std::size_t KeptListLength = std::size_t{1} << 22;

template <typename T>
void LetGoIfLong(std::vector<T>& list)
{
    if (list.capacity() > KeptListLength)
        std::vector<T>().swap(list);
}

void LetGoLongLists(SearchLists& lists)
{
    LetGoIfLong(lists.sameRun);
    LetGoIfLong(lists.ranges.first);
    LetGoIfLong(lists.ranges.end);
    LetGoIfLong(lists.boxes);
    LetGoIfLong(lists.spans);
    LetGoIfLong(lists.cellStart);
    LetGoIfLong(lists.fill);
    LetGoIfLong(lists.cellSegments);
    LetGoIfLong(lists.order);
    LetGoIfLong(lists.lows);
    LetGoIfLong(lists.acrossLows);
    LetGoIfLong(lists.acrossHighs);
    LetGoIfLong(lists.segments);
    LetGoIfLong(lists.found);
}

// sameRun[j]: how many nodes from j on carry node j's id.
void MakeSameRuns(const std::vector<CSuperAray>& nodes, std::vector<int>& sameRun)
{
    const int n = static_cast<int>(nodes.size());
    sameRun.resize(static_cast<std::size_t>(n));
    if (n == 0)
        return;
    sameRun[n - 1] = 1;
    for (int j = n - 2; j >= 0; --j)
        sameRun[j] = nodes[j].id == nodes[j + 1].id ? sameRun[j + 1] + 1 : 1;
}

// The first segment tested against segment c, whose tests end before `end`: the segments inside
// the arc run sharing c's id are not tested against it.
int FirstTested(const std::vector<CSuperAray>& nodes, const std::vector<int>& sameRun, int c, int end)
{
    int skip = 2;
    if (IsArcGroupId(nodes[c].id) && c + skip < end && nodes[c + skip].id == nodes[c].id) {
        const int run = sameRun[c + skip];
        skip += std::min(run, end - (c + skip));
        if (skip > 2)
            --skip;
    }
    return c + skip;
}

void MakeTestRanges(const std::vector<CSuperAray>& nodes, std::vector<int>& sameRun, TestRange& ranges)
{
    const int n = static_cast<int>(nodes.size());
    ranges.first.assign(n > 1 ? n - 1 : 0, 0);
    ranges.end.assign(n > 1 ? n - 1 : 0, 0);
    MakeSameRuns(nodes, sameRun);
    for (int c = 0; c + 1 < n; ++c) {
        // The last segment touches segment 0 through the closing node.
        const int end = c == 0 ? n - 2 : n - 1;
        ranges.first[c] = FirstTested(nodes, sameRun, c, end);
        ranges.end[c] = end;
    }
}

// The reach of the segments' boxes together, and how far they reach along each axis in all.
struct BoxExtents {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    double extentX = 0.0, extentY = 0.0;
};

BoxExtents MakeBoxes(const std::vector<CSuperAray>& nodes, std::vector<SegmentBox>& boxes)
{
    BoxExtents extents;
    if (nodes.size() < 2) {
        boxes.clear();
        return extents;
    }
    // Every box is written below: the kept list's old boxes need not be cleared first.
    boxes.resize(nodes.size() - 1);
    SegmentBox* box = boxes.data();
    const CSuperAray& first = nodes[0];
    const CSuperAray& second = nodes[1];
    extents.minX = std::min(first.x, second.x);
    extents.minY = std::min(first.y, second.y);
    extents.maxX = std::max(first.x, second.x);
    extents.maxY = std::max(first.y, second.y);
    for (std::size_t c = 0; c + 1 < nodes.size(); ++c) {
        const CSuperAray& a = nodes[c];
        const CSuperAray& b = nodes[c + 1];
        const SegmentBox made{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        box[c] = made;
        extents.minX = std::min(extents.minX, made.minX);
        extents.minY = std::min(extents.minY, made.minY);
        extents.maxX = std::max(extents.maxX, made.maxX);
        extents.maxY = std::max(extents.maxY, made.maxY);
        extents.extentX += made.maxX - made.minX;
        extents.extentY += made.maxY - made.minY;
    }
    return extents;
}

bool BoxesMeet(const SegmentBox& p, const SegmentBox& q)
{
    return !(q.minX > p.maxX || p.minX > q.maxX || q.minY > p.maxY || p.minY > q.maxY);
}

bool SegmentsCross(const std::vector<CSuperAray>& nodes, int c, int k)
{
    double x = 0.0;
    double y = 0.0;
    return SegmentIntersectionD(nodes[c].x, nodes[c].y, nodes[c + 1].x, nodes[c + 1].y, nodes[k].x,
                                nodes[k].y, nodes[k + 1].x, nodes[k + 1].y, x, y) == 1;
}

std::vector<CrossingPair> PairsTestingEveryPair(const std::vector<CSuperAray>& nodes, SearchLists& lists)
{
    std::vector<CrossingPair> pairs;
    MakeTestRanges(nodes, lists.sameRun, lists.ranges);
    const TestRange& ranges = lists.ranges;
    const std::vector<SegmentBox>& boxes = lists.boxes;
    for (int c = 0; c < static_cast<int>(boxes.size()); ++c) {
        for (int k = ranges.first[c]; k < ranges.end[c]; ++k) {
            if (BoxesMeet(boxes[c], boxes[k]) && SegmentsCross(nodes, c, k))
                pairs.emplace_back(c, k);
        }
    }
    return pairs;
}

// The sweep's order: the segments sorted by the low end of their range along the axis, then
// one more entry whose low end lies beyond every segment's range. They are first bucketed by
// that low end, as many buckets as segments: a bucket never comes before that of a lower low
// end, so sorting the buckets' order by insertion only moves segments within their bucket.
template <bool AlongX>
void SortAlongAxis(const std::vector<SegmentBox>& boxes, double lowest, double span, SearchLists& lists)
{
    const std::size_t count = boxes.size();
    std::vector<SweepEntry>& orderList = lists.order;
    if (orderList.size() < count + 1)
        orderList.resize(count + 1);
    std::vector<uint32_t>& bucketList = lists.cellStart;
    bucketList.assign(count + 1, 0);
    double scale = span > 0.0 ? static_cast<double>(count) / span : 0.0;
    if (!std::isfinite(scale))
        scale = 0.0;
    const uint32_t lastBucket = static_cast<uint32_t>(count - 1);
    const double lastPlace = static_cast<double>(lastBucket);
    auto lowOf = [](const SegmentBox& box) { return AlongX ? box.minX : box.minY; };
    auto bucketOf = [&](double low) {
        const double place = (low - lowest) * scale;
        return place < lastPlace ? static_cast<uint32_t>(place) : lastBucket;
    };
    uint32_t* const bucketStart = bucketList.data();
    std::vector<uint32_t>& bucketOfList = lists.fill;
    if (bucketOfList.size() < count)
        bucketOfList.resize(count);
    uint32_t* const bucketOfSegment = bucketOfList.data();
    for (std::size_t s = 0; s < count; ++s) {
        const uint32_t bucket = bucketOf(lowOf(boxes[s]));
        bucketOfSegment[s] = bucket;
        ++bucketStart[bucket + 1];
    }
    for (std::size_t b = 1; b <= count; ++b)
        bucketStart[b] += bucketStart[b - 1];
    // bucketStart[b] moves from the start of bucket b to its end as the bucket fills.
    SweepEntry* const order = orderList.data();
    for (std::size_t s = 0; s < count; ++s) {
        const SegmentBox& box = boxes[s];
        order[bucketStart[bucketOfSegment[s]]++] =
            AlongX ? SweepEntry{box.minX, box.maxX, box.minY, box.maxY, static_cast<int>(s)}
                   : SweepEntry{box.minY, box.maxY, box.minX, box.maxX, static_cast<int>(s)};
    }
    for (std::size_t e = 1; e < count; ++e) {
        if (!(order[e].low < order[e - 1].low))
            continue;
        const SweepEntry moving = order[e];
        std::size_t to = e;
        do {
            order[to] = order[to - 1];
            --to;
        } while (to > 0 && moving.low < order[to - 1].low);
        order[to] = moving;
    }
    order[count] = SweepEntry{HUGE_VAL, HUGE_VAL, 0.0, 0.0, -1};
}

// The box of every segment spans little of the path's extent along one axis: in the order of
// their ranges' low ends along it, each segment's range meets those of the segments after it
// up to the first that starts beyond its high end, and only those are tested across the axis.
// Every pair of meeting boxes is met once, from the first of the two in that order. (The boxes
// hold no NaN here, and the range of each ends no lower than it starts.)
template <bool AlongX>
std::vector<CrossingPair> SearchBySweep(const std::vector<CSuperAray>& nodes, double lowest, double span,
                                        SearchLists& lists)
{
    const int n = static_cast<int>(nodes.size());
    const std::size_t count = lists.boxes.size();
    SortAlongAxis<AlongX>(lists.boxes, lowest, span, lists);
    MakeSameRuns(nodes, lists.sameRun);
    const std::vector<int>& sameRun = lists.sameRun;

    const SweepEntry* const order = lists.order.data();
    std::vector<CrossingPair>& found = lists.found;
    found.clear();
    auto test = [&](int c, int k) {
        const int last = c == 0 ? n - 2 : n - 1;
        if (k >= last || k < FirstTested(nodes, sameRun, c, last))
            return;
        if (SegmentsCross(nodes, c, k))
            found.emplace_back(c, k);
    };
#if defined(__SSE2__)
    // Four entries at a time, without a branch for each: which of them start within the
    // entry's range, which meet it across the axis, and which are no neighbours of it. Most
    // runs end within four entries, and most entries met are neighbours. After the last entry
    // come three more that start, as it does, beyond every range.
    const std::size_t padded = count + 4;
    lists.lows.resize(padded);
    lists.acrossLows.resize(padded);
    lists.acrossHighs.resize(padded);
    lists.segments.resize(padded);
    double* const lows = lists.lows.data();
    double* const acrossLows = lists.acrossLows.data();
    double* const acrossHighs = lists.acrossHighs.data();
    int32_t* const segments = lists.segments.data();
    for (std::size_t e = 0; e <= count; ++e) {
        lows[e] = order[e].low;
        acrossLows[e] = order[e].acrossLow;
        acrossHighs[e] = order[e].acrossHigh;
        segments[e] = order[e].segment;
    }
    for (std::size_t e = count + 1; e < padded; ++e) {
        lows[e] = HUGE_VAL;
        acrossLows[e] = 0.0;
        acrossHighs[e] = 0.0;
        segments[e] = -1;
    }
    auto fourBits = [](__m128d first, __m128d second) {
        return _mm_movemask_pd(first) | _mm_movemask_pd(second) << 2;
    };
    const __m128i one = _mm_set1_epi32(1);
    const __m128i minusOne = _mm_set1_epi32(-1);
    for (std::size_t e = 0; e < count; ++e) {
        const SweepEntry& entry = order[e];
        const __m128d high = _mm_set1_pd(entry.high);
        const __m128d acrossLow = _mm_set1_pd(entry.acrossLow);
        const __m128d acrossHigh = _mm_set1_pd(entry.acrossHigh);
        const __m128i segment = _mm_set1_epi32(entry.segment);
        for (std::size_t from = e + 1;; from += 4) {
            const int along = fourBits(_mm_cmple_pd(_mm_loadu_pd(lows + from), high),
                                       _mm_cmple_pd(_mm_loadu_pd(lows + from + 2), high));
            const int across = fourBits(_mm_cmple_pd(_mm_loadu_pd(acrossLows + from), acrossHigh),
                                        _mm_cmple_pd(_mm_loadu_pd(acrossLows + from + 2), acrossHigh)) &
                               fourBits(_mm_cmple_pd(acrossLow, _mm_loadu_pd(acrossHighs + from)),
                                        _mm_cmple_pd(acrossLow, _mm_loadu_pd(acrossHighs + from + 2)));
            const __m128i apart =
                _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(segments + from)), segment);
            const int notNeighbour = _mm_movemask_ps(_mm_castsi128_ps(
                _mm_or_si128(_mm_cmpgt_epi32(apart, one), _mm_cmplt_epi32(apart, minusOne))));
            for (int meet = along & across & notNeighbour; meet != 0; meet &= meet - 1) {
                const int other = segments[from + static_cast<std::size_t>(__builtin_ctz(meet))];
                test(std::min(other, entry.segment), std::max(other, entry.segment));
            }
            if (along != 0xF)
                break;
        }
    }
#else
    for (std::size_t e = 0; e < count; ++e) {
        const SweepEntry entry = order[e];
        for (const SweepEntry* other = order + e + 1; other->low <= entry.high; ++other) {
            if (other->acrossLow > entry.acrossHigh || entry.acrossLow > other->acrossHigh)
                continue;
            const int c = std::min(other->segment, entry.segment);
            const int k = std::max(other->segment, entry.segment);
            if (k >= c + 2)
                test(c, k);
        }
    }
#endif
    std::sort(found.begin(), found.end());
    return std::vector<CrossingPair>(found.begin(), found.end());
}

std::vector<CrossingPair> SearchGrid(const std::vector<CSuperAray>& nodes, SearchLists& lists)
{
    const BoxExtents extents = MakeBoxes(nodes, lists.boxes);
    const std::vector<SegmentBox>& boxes = lists.boxes;
    const int segmentCount = static_cast<int>(boxes.size());
    if (segmentCount < 64)
        return PairsTestingEveryPair(nodes, lists);

    const double minX = extents.minX, minY = extents.minY;
    const double extentX = extents.extentX;
    const double extentY = extents.extentY;
    const double width = extents.maxX - minX;
    const double height = extents.maxY - minY;
    if (!std::isfinite(width) || !std::isfinite(height))
        return PairsTestingEveryPair(nodes, lists);
    // A box with a NaN low corner orders no way along an axis. Its high corner is NaN too (both
    // come from the segment's first node), and with the extents finite every other coordinate
    // is finite: such a box, and only such a box, makes a sum of the boxes' extents NaN.
    // Neither the sweep nor the grid can place such a box (the grid's cell size would come out
    // NaN): the list is searched pair by pair.
    if (std::isnan(extentX) || std::isnan(extentY))
        return PairsTestingEveryPair(nodes, lists);

    // How many segments' ranges a line across the axis meets, on average: an outline crossed
    // a few times by every such line is searched by a sweep along that axis.
    const double acrossX = width > 0.0 ? extentX / width : HUGE_VAL;
    const double acrossY = height > 0.0 ? extentY / height : HUGE_VAL;
    if (std::min(acrossX, acrossY) <= SweepCoverage)
        return acrossX <= acrossY ? SearchBySweep<true>(nodes, minX, width, lists)
                                  : SearchBySweep<false>(nodes, minY, height, lists);

    double extentSum = 0.0;
    for (const SegmentBox& box : boxes)
        extentSum += (box.maxX - box.minX) + (box.maxY - box.minY);
    // Cells about as large as a typical segment, but not more cells than a few per segment.
    double cell =
        std::max(extentSum / (2.0 * segmentCount), std::sqrt(width * height / (4.0 * segmentCount)));
    cell = std::max({cell, width / 2048.0, height / 2048.0, 1e-6});
    const int columns = static_cast<int>(width / cell) + 1;
    const int rows = static_cast<int>(height / cell) + 1;
    auto column = [&](double x) { return std::clamp(static_cast<int>((x - minX) / cell), 0, columns - 1); };
    auto row = [&](double y) { return std::clamp(static_cast<int>((y - minY) / cell), 0, rows - 1); };

    // The cells of each segment's box, worked out once for both binning passes.
    std::vector<CellSpan>& spans = lists.spans;
    spans.resize(static_cast<std::size_t>(segmentCount));
    for (int s = 0; s < segmentCount; ++s) {
        const SegmentBox& box = boxes[s];
        spans[s] = {column(box.minX), column(box.maxX), row(box.minY), row(box.maxY)};
    }

    // Bin every segment into each cell its box covers (counting pass, then filling pass).
    const std::size_t cellCount = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    std::vector<uint32_t>& cellStart = lists.cellStart;
    cellStart.assign(cellCount + 1, 0);
    for (const CellSpan& span : spans) {
        for (int r = span.r0; r <= span.r1; ++r)
            for (int col = span.c0; col <= span.c1; ++col)
                ++cellStart[static_cast<std::size_t>(r) * columns + col + 1];
    }
    for (std::size_t i = 1; i <= cellCount; ++i)
        cellStart[i] += cellStart[i - 1];
    std::vector<int>& cellSegments = lists.cellSegments;
    cellSegments.resize(cellStart[cellCount]);
    std::vector<uint32_t>& fill = lists.fill;
    fill.assign(cellStart.begin(), cellStart.end() - 1);
    for (int s = 0; s < segmentCount; ++s) {
        const CellSpan& span = spans[s];
        for (int r = span.r0; r <= span.r1; ++r)
            for (int col = span.c0; col <= span.c1; ++col)
                cellSegments[fill[static_cast<std::size_t>(r) * columns + col]++] = s;
    }

    // Two segments share several cells; only the cell holding the lower corner of the overlap of
    // their boxes tests them. Cells grow with the coordinate, so that is the cell of the larger
    // first row and the larger first column of the two.
    auto owner = [&](int c, int k) {
        return static_cast<std::size_t>(std::max(spans[c].r0, spans[k].r0)) * columns +
               std::max(spans[c].c0, spans[k].c0);
    };

    MakeTestRanges(nodes, lists.sameRun, lists.ranges);
    const TestRange& ranges = lists.ranges;
    std::vector<CrossingPair> pairs;
    for (std::size_t cellIndex = 0; cellIndex < cellCount; ++cellIndex) {
        const uint32_t begin = cellStart[cellIndex];
        const uint32_t end = cellStart[cellIndex + 1];
        for (uint32_t p = begin; p < end; ++p) {
            for (uint32_t q = p + 1; q < end; ++q) {
                const int c = std::min(cellSegments[p], cellSegments[q]);
                const int k = std::max(cellSegments[p], cellSegments[q]);
                if (k < ranges.first[c] || k >= ranges.end[c])
                    continue;
                if (!BoxesMeet(boxes[c], boxes[k]))
                    continue;
                if (owner(c, k) != cellIndex)
                    continue;
                if (SegmentsCross(nodes, c, k))
                    pairs.emplace_back(c, k);
            }
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

} // namespace

std::vector<CrossingPair> FindCrossingPairsByPairs(const std::vector<CSuperAray>& nodes)
{
    SearchLists lists;
    MakeBoxes(nodes, lists.boxes);
    return PairsTestingEveryPair(nodes, lists);
}

std::vector<CrossingPair> FindCrossingPairs(const std::vector<CSuperAray>& nodes)
{
    SearchLists& lists = Lists();
    std::vector<CrossingPair> pairs = SearchGrid(nodes, lists);
    LetGoLongLists(lists);
    return pairs;
}

} // namespace pathengine
