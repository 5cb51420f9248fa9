#pragma once
// A polygon of a clipper by square cells of its edges, for the segment questions asked of many
// segments: the same crossings as the clipper's ClipSegment gives when the polygon is its only
// one, from the edges whose box meets the segment's box and the runs along its line they
// belong to. A segment whose box covers more cells than the polygon has edges asks them all.

#include "geometry/ClipPoly.h"
#include "geometry/GeoTypes.h"

#include <cstdint>
#include <vector>

class ClipPolyGrid {
public:
    // `mode` as the clipper's own (ClipPoly's constructor). The polygon stays as it is while
    // the grid is used.
    ClipPolyGrid(const ClipPoly::Polygon* polygon, int mode);

    // The crossings clipper.ClipSegment(xStart, yStart, xEnd, yEnd) gives, in `out`.
    void ClipSegment(int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd, std::vector<IPoint>& out);

private:
    // The edges whose cell box meets the segment's box, each once, in their order; false when
    // every edge is to be asked.
    bool NearEdges(int64_t left, int64_t top, int64_t right, int64_t bottom);
    int64_t Cell(int64_t v, int64_t origin, int64_t cells) const;

    const ClipPoly::Polygon* polygon_;
    int mode_;
    // Every edge asked: a boundary all on one line, coordinates too far out for the box test to
    // be exact, or too few edges to be worth the cells.
    bool whole_ = true;
    int64_t left_ = 0;
    int64_t top_ = 0;
    int64_t cellSize_ = 1;
    int64_t across_ = 0;
    int64_t down_ = 0;
    // Each cell's edges from starts_[cell] to starts_[cell + 1], cells row by row.
    std::vector<uint32_t> starts_;
    std::vector<uint32_t> edges_;
    std::vector<uint32_t> near_;
    // The pass in which an edge, or a run along the segment's line by its first edge, was last
    // taken.
    std::vector<uint32_t> seen_;
    uint32_t pass_ = 0;
};
