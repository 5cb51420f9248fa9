#include "geometry/pathengine/CrossingPairSearch.h"

#include "geometry/Lines.h"
#include "geometry/pathengine/DoubleChemin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pathengine {

namespace {

struct SegmentBox {
    double minX, minY, maxX, maxY;
};

bool IsArcGroupId(int32_t id)
{
    return id >= DoubleChemin::ArcIdBase && id < DoubleChemin::CurveIdBase;
}

// For each segment c the first segment it is tested against, and one past the last.
struct TestRange {
    std::vector<int> first;
    std::vector<int> end;
};

TestRange MakeTestRanges(const std::vector<CSuperAray>& nodes)
{
    const int n = static_cast<int>(nodes.size());
    TestRange ranges;
    ranges.first.assign(n > 1 ? n - 1 : 0, 0);
    ranges.end.assign(n > 1 ? n - 1 : 0, 0);
    // sameRun[j]: how many nodes from j on carry node j's id.
    std::vector<int> sameRun(n, 1);
    for (int j = n - 2; j >= 0; --j) {
        if (nodes[j].id == nodes[j + 1].id)
            sameRun[j] = sameRun[j + 1] + 1;
    }
    for (int c = 0; c + 1 < n; ++c) {
        // The last segment touches segment 0 through the closing node.
        const int end = c == 0 ? n - 2 : n - 1;
        int skip = 2;
        if (IsArcGroupId(nodes[c].id) && c + skip < end && nodes[c + skip].id == nodes[c].id) {
            // Segments inside the arc run sharing c's id are not tested against c.
            const int run = sameRun[c + skip];
            skip += std::min(run, end - (c + skip));
            if (skip > 2)
                --skip;
        }
        ranges.first[c] = c + skip;
        ranges.end[c] = end;
    }
    return ranges;
}

std::vector<SegmentBox> MakeBoxes(const std::vector<CSuperAray>& nodes)
{
    std::vector<SegmentBox> boxes;
    if (nodes.size() < 2)
        return boxes;
    boxes.reserve(nodes.size() - 1);
    for (std::size_t c = 0; c + 1 < nodes.size(); ++c) {
        const CSuperAray& a = nodes[c];
        const CSuperAray& b = nodes[c + 1];
        boxes.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    return boxes;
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

} // namespace

std::vector<CrossingPair> FindCrossingPairsByPairs(const std::vector<CSuperAray>& nodes)
{
    std::vector<CrossingPair> pairs;
    const TestRange ranges = MakeTestRanges(nodes);
    const std::vector<SegmentBox> boxes = MakeBoxes(nodes);
    for (int c = 0; c < static_cast<int>(boxes.size()); ++c) {
        for (int k = ranges.first[c]; k < ranges.end[c]; ++k) {
            if (BoxesMeet(boxes[c], boxes[k]) && SegmentsCross(nodes, c, k))
                pairs.emplace_back(c, k);
        }
    }
    return pairs;
}

std::vector<CrossingPair> FindCrossingPairs(const std::vector<CSuperAray>& nodes)
{
    const std::vector<SegmentBox> boxes = MakeBoxes(nodes);
    const int segmentCount = static_cast<int>(boxes.size());
    if (segmentCount < 64)
        return FindCrossingPairsByPairs(nodes);

    double minX = boxes[0].minX, minY = boxes[0].minY, maxX = boxes[0].maxX, maxY = boxes[0].maxY;
    double extentSum = 0.0;
    for (const SegmentBox& box : boxes) {
        minX = std::min(minX, box.minX);
        minY = std::min(minY, box.minY);
        maxX = std::max(maxX, box.maxX);
        maxY = std::max(maxY, box.maxY);
        extentSum += (box.maxX - box.minX) + (box.maxY - box.minY);
    }
    const double width = maxX - minX;
    const double height = maxY - minY;
    if (!std::isfinite(width) || !std::isfinite(height))
        return FindCrossingPairsByPairs(nodes);

    // Cells about as large as a typical segment, but not more cells than a few per segment.
    double cell =
        std::max(extentSum / (2.0 * segmentCount), std::sqrt(width * height / (4.0 * segmentCount)));
    cell = std::max({cell, width / 2048.0, height / 2048.0, 1e-6});
    const int columns = static_cast<int>(width / cell) + 1;
    const int rows = static_cast<int>(height / cell) + 1;
    auto column = [&](double x) { return std::clamp(static_cast<int>((x - minX) / cell), 0, columns - 1); };
    auto row = [&](double y) { return std::clamp(static_cast<int>((y - minY) / cell), 0, rows - 1); };

    // Bin every segment into each cell its box covers (counting pass, then filling pass).
    const std::size_t cellCount = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    std::vector<uint32_t> cellStart(cellCount + 1, 0);
    for (const SegmentBox& box : boxes) {
        for (int r = row(box.minY); r <= row(box.maxY); ++r)
            for (int col = column(box.minX); col <= column(box.maxX); ++col)
                ++cellStart[static_cast<std::size_t>(r) * columns + col + 1];
    }
    for (std::size_t i = 1; i <= cellCount; ++i)
        cellStart[i] += cellStart[i - 1];
    std::vector<int> cellSegments(cellStart[cellCount]);
    std::vector<uint32_t> fill(cellStart.begin(), cellStart.end() - 1);
    for (int s = 0; s < segmentCount; ++s) {
        const SegmentBox& box = boxes[s];
        for (int r = row(box.minY); r <= row(box.maxY); ++r)
            for (int col = column(box.minX); col <= column(box.maxX); ++col)
                cellSegments[fill[static_cast<std::size_t>(r) * columns + col]++] = s;
    }

    const TestRange ranges = MakeTestRanges(nodes);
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
                const SegmentBox& bc = boxes[c];
                const SegmentBox& bk = boxes[k];
                if (!BoxesMeet(bc, bk))
                    continue;
                // Two segments share several cells; only the cell holding the lower corner of
                // the overlap of their boxes tests them.
                const std::size_t owner =
                    static_cast<std::size_t>(row(std::max(bc.minY, bk.minY))) * columns +
                    column(std::max(bc.minX, bk.minX));
                if (owner != cellIndex)
                    continue;
                if (SegmentsCross(nodes, c, k))
                    pairs.emplace_back(c, k);
            }
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

} // namespace pathengine
