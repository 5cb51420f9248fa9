#pragma once
// The edges of a node list (node i to node i + 1) binned into a grid of cells, to find the
// edges near a point without walking the whole list. The loop extraction measures the
// clearance of every node of a candidate loop from the outline it was made from, and traced
// outlines hold tens of thousands of edges.

#include "geometry/pathengine/CSuperAray.h"

#include <cstdint>
#include <vector>

namespace pathengine {

class ClearanceMeasure;

class EdgeGrid {
public:
    explicit EdgeGrid(const std::vector<CSuperAray>& nodes);

    // The distance from the point to the outline as DoubleChemin::OutlineClearance measures it
    // (the same edges, the same limits, the same result), looking only at the edges whose
    // boxes meet the square window around the point.
    double OutlineClearance(int32_t px, int32_t py, double r) const;
    // Whether OutlineClearance(px, py, r) answers less than `below` (at most r): only the edges
    // that could make it so are looked for, in the window of the nearer of them.
    bool ClearanceBelow(int32_t px, int32_t py, double r, double below) const;
    // Whether some edge lies nearer to the point than the limit, by the distance of
    // DistancePointToSegmentD: what the smallest distance over every edge would answer.
    bool ComesNearer(double px, double py, double limit) const;
    // The distance from a point anywhere as DoubleChemin::OutlineClearanceD measures it.
    double OutlineClearanceD(double px, double py, double r) const;
    // The result of the measure over every edge, from the edges that could change it.
    double Clearance(ClearanceMeasure measure) const;
    // Whether the point lies inside the outline as DoubleChemin::ContainsPoint answers it (the
    // same crossings counted), from the edges of the cells at its height and right of it.
    int ContainsPoint(int32_t px, int32_t py) const;
    // The same for a point anywhere, as DoubleChemin::ContainsPointD answers it.
    int ContainsPointD(double px, double py) const;

private:
    // The edges are also taken in blocks of consecutive ones: along a traced outline hundreds
    // of short edges pass through the window of one measure, and the box of a block tells
    // at once that none of its edges comes near enough to count.
    static constexpr int BlockEdges = 16;
    struct Box {
        double xlo, ylo, xhi, yhi;
    };

    int Column(double x) const;
    int Row(double y) const;
    // Takes into the measure every edge that could change its result, from the cells of its
    // window, until the point is too near.
    void Measure(ClearanceMeasure& measure) const;

    const std::vector<CSuperAray>& nodes_;
    double minX_ = 0.0, minY_ = 0.0, cell_ = 1.0;
    int columns_ = 0, rows_ = 0;
    std::vector<uint32_t> cellStart_;
    std::vector<int> cellEdges_;
    std::vector<Box> blocks_;
    mutable std::vector<uint32_t> seen_;
    mutable uint32_t stamp_ = 0;
};

} // namespace pathengine
