#include "geometry/pathengine/EdgeGrid.h"

#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/pathengine/ClearanceMeasure.h"

#include <algorithm>
#include <cmath>

namespace pathengine {

EdgeGrid::EdgeGrid(const std::vector<CSuperAray>& nodes) : nodes_(nodes)
{
    const int edgeCount = static_cast<int>(nodes.size()) - 1;
    if (edgeCount < 1)
        return;
    double maxX = nodes[0].x, maxY = nodes[0].y;
    minX_ = nodes[0].x;
    minY_ = nodes[0].y;
    double extentSum = 0.0;
    for (int i = 0; i < edgeCount; ++i) {
        const CSuperAray& a = nodes[i];
        const CSuperAray& b = nodes[i + 1];
        minX_ = std::min({minX_, a.x, b.x});
        minY_ = std::min({minY_, a.y, b.y});
        maxX = std::max({maxX, a.x, b.x});
        maxY = std::max({maxY, a.y, b.y});
        extentSum += std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
    }
    const double width = maxX - minX_;
    const double height = maxY - minY_;
    if (!std::isfinite(width) || !std::isfinite(height))
        return; // no cells: every query walks all edges
    cell_ = std::max({extentSum / edgeCount, std::sqrt(width * height / (4.0 * edgeCount)), width / 2048.0,
                      height / 2048.0, 1.0});
    columns_ = static_cast<int>(width / cell_) + 1;
    rows_ = static_cast<int>(height / cell_) + 1;

    const std::size_t cellCount = static_cast<std::size_t>(columns_) * rows_;
    cellStart_.assign(cellCount + 1, 0);
    // The cells of each edge's box, found once for the count and the filling: on a short
    // outline the divisions are most of the grid's cost.
    struct CellRange {
        int row0, row1, column0, column1;
    };
    std::vector<CellRange> ranges(static_cast<std::size_t>(edgeCount));
    for (int edge = 0; edge < edgeCount; ++edge) {
        const CSuperAray& a = nodes[edge];
        const CSuperAray& b = nodes[edge + 1];
        CellRange& range = ranges[static_cast<std::size_t>(edge)];
        range = {Row(std::min(a.y, b.y)), Row(std::max(a.y, b.y)), Column(std::min(a.x, b.x)),
                 Column(std::max(a.x, b.x))};
        for (int r = range.row0; r <= range.row1; ++r)
            for (int c = range.column0; c <= range.column1; ++c)
                ++cellStart_[static_cast<std::size_t>(r) * columns_ + c];
    }
    // Each cell's count becomes the end of its edges; the edges, placed from the last back,
    // move it to their start and keep their order in the cell.
    for (std::size_t i = 1; i < cellCount; ++i)
        cellStart_[i] += cellStart_[i - 1];
    cellStart_[cellCount] = cellCount > 0 ? cellStart_[cellCount - 1] : 0;
    cellEdges_.resize(cellStart_[cellCount]);
    for (int edge = edgeCount - 1; edge >= 0; --edge) {
        const CellRange& range = ranges[static_cast<std::size_t>(edge)];
        for (int r = range.row0; r <= range.row1; ++r)
            for (int c = range.column0; c <= range.column1; ++c)
                cellEdges_[--cellStart_[static_cast<std::size_t>(r) * columns_ + c]] = edge;
    }
    seen_.assign(static_cast<std::size_t>(edgeCount), 0);
    blocks_.reserve(static_cast<std::size_t>(edgeCount / BlockEdges + 1));
    for (int first = 0; first < edgeCount; first += BlockEdges) {
        Box box{nodes[first].x, nodes[first].y, nodes[first].x, nodes[first].y};
        for (int i = first + 1; i <= std::min(first + BlockEdges, edgeCount); ++i) {
            box.xlo = std::min(box.xlo, nodes[i].x);
            box.ylo = std::min(box.ylo, nodes[i].y);
            box.xhi = std::max(box.xhi, nodes[i].x);
            box.yhi = std::max(box.yhi, nodes[i].y);
        }
        blocks_.push_back(box);
    }
}

int EdgeGrid::Column(double x) const
{
    return std::clamp(static_cast<int>((x - minX_) / cell_), 0, columns_ - 1);
}

int EdgeGrid::Row(double y) const
{
    return std::clamp(static_cast<int>((y - minY_) / cell_), 0, rows_ - 1);
}

double EdgeGrid::OutlineClearance(int32_t px, int32_t py, double r) const
{
    ClearanceMeasure measure(px, py, ClearanceMeasure::AroundPoint(px, py, r), 0.85 * r, r);
    Measure(measure);
    return measure.Result();
}

double EdgeGrid::OutlineClearanceD(double px, double py, double r) const
{
    ClearanceMeasure measure = ClearanceMeasure::AroundPointD(px, py, r);
    Measure(measure);
    return measure.Result();
}

double EdgeGrid::Clearance(ClearanceMeasure measure) const
{
    Measure(measure);
    return measure.Result();
}

bool EdgeGrid::ClearanceBelow(int32_t px, int32_t py, double r, double below) const
{
    // The clearance answers less than `below` when an edge comes nearer than the measure's
    // limit (it then answers 0) or nearer than `below` (it answers the nearest): when some edge
    // comes nearer than the larger of the two. Such an edge has its box within that distance
    // and the foot's reach of the point.
    const double limit = 0.85 * r;
    const double nearest = std::max(limit, below);
    const double w = nearest + 8.0;
    ClearanceMeasure measure(px, py, {px - w, px + w, py - w, py + w}, limit, nearest);
    Measure(measure);
    return measure.TooNear() || measure.Result() < below;
}

bool EdgeGrid::ComesNearer(double px, double py, double limit) const
{
    // Every edge measured nearer than the limit has its box within the limit and the foot's
    // reach of the point: the window holds them all. The first one found answers.
    const double w = limit + 8.0;
    ClearanceMeasure measure(px, py, {px - w, px + w, py - w, py + w}, limit, limit);
    Measure(measure);
    return measure.TooNear();
}

void EdgeGrid::Measure(ClearanceMeasure& measure) const
{
    // The measure does not depend on the order of the edges, so the cells may give them in any.
    auto take = [&](int edge) { measure.Take(nodes_[edge], nodes_[edge + 1]); };

    const int edgeCount = static_cast<int>(nodes_.size()) - 1;
    if (columns_ == 0) {
        for (int edge = 0; edge < edgeCount && !measure.TooNear(); ++edge)
            take(edge);
        return;
    }
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    const ClearanceMeasure::Window& window = measure.GetWindow();
    const int c0 = Column(window.xlo), c1 = Column(window.xhi), r0 = Row(window.ylo), r1 = Row(window.yhi);
    for (int row = r0; row <= r1 && !measure.TooNear(); ++row) {
        for (int column = c0; column <= c1 && !measure.TooNear(); ++column) {
            const std::size_t cell = static_cast<std::size_t>(row) * columns_ + column;
            const uint32_t end = cellStart_[cell + 1];
            for (uint32_t k = cellStart_[cell]; k < end && !measure.TooNear(); ++k) {
                const int edge = cellEdges_[k];
                // A cell lists its edges in order, so the edges of a block that cannot count
                // follow one another.
                const int block = edge / BlockEdges;
                const Box& box = blocks_[static_cast<std::size_t>(block)];
                if (!measure.Reaches(box.xlo, box.ylo, box.xhi, box.yhi)) {
                    while (k + 1 < end && cellEdges_[k + 1] / BlockEdges == block)
                        ++k;
                    continue;
                }
                if (seen_[edge] == stamp_)
                    continue;
                seen_[edge] = stamp_;
                take(edge);
            }
        }
    }
}

int EdgeGrid::ContainsPoint(int32_t x, int32_t y) const
{
    return ContainsPointD(x, y);
}

int EdgeGrid::ContainsPointD(double px, double py) const
{
    int crossings = 0;
    // An edge crossing the point's line to its right reaches the point's row, and a column
    // at or right of the point's.
    auto take = [&](int edge) {
        if (CrossesRayRight(nodes_[edge].x - px, nodes_[edge].y - py, nodes_[edge + 1].x - px,
                            nodes_[edge + 1].y - py))
            ++crossings;
    };
    const int edgeCount = static_cast<int>(nodes_.size()) - 1;
    if (columns_ == 0) {
        for (int edge = 0; edge < edgeCount; ++edge)
            take(edge);
        return crossings % 2 == 1 ? 1 : 0;
    }
    if (py < minY_ || py > minY_ + rows_ * cell_)
        return 0;
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    const int row = Row(py);
    for (int column = Column(px); column < columns_; ++column) {
        const std::size_t cell = static_cast<std::size_t>(row) * columns_ + column;
        for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
            const int edge = cellEdges_[k];
            if (seen_[edge] == stamp_)
                continue;
            seen_[edge] = stamp_;
            take(edge);
        }
    }
    return crossings % 2 == 1 ? 1 : 0;
}

} // namespace pathengine
