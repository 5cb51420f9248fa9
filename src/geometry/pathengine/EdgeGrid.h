#pragma once
// The edges of a node list (node i to node i + 1) binned into a grid of cells, to find the
// edges near a point without walking the whole list. The loop extraction measures the
// clearance of every node of a candidate loop from the outline it was made from, and traced
// outlines hold tens of thousands of edges.

#include "geometry/pathengine/CSuperAray.h"

#include <cstdint>
#include <vector>

namespace pathengine {

class EdgeGrid {
public:
    explicit EdgeGrid(const std::vector<CSuperAray>& nodes);

    // The distance from the point to the outline as DoubleChemin::OutlineClearance measures it
    // (the same edges, the same limits, the same result), looking only at the edges whose
    // boxes meet the square window around the point.
    double OutlineClearance(int32_t px, int32_t py, double r) const;
    // Whether the point lies inside the outline as DoubleChemin::ContainsPoint answers it (the
    // same crossings counted), from the edges of the cells at its height and right of it.
    int ContainsPoint(int32_t px, int32_t py) const;

private:
    int Column(double x) const;
    int Row(double y) const;

    const std::vector<CSuperAray>& nodes_;
    double minX_ = 0.0, minY_ = 0.0, cell_ = 1.0;
    int columns_ = 0, rows_ = 0;
    std::vector<uint32_t> cellStart_;
    std::vector<int> cellEdges_;
    mutable std::vector<uint32_t> seen_;
    mutable uint32_t stamp_ = 0;
};

} // namespace pathengine
