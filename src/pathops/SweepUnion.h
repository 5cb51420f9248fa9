#pragma once
// The union of many filled outlines in one sweep over all their edges. Each element is a set of
// closed outlines filled by its own nonzero rule; a point lies inside the union when it lies
// inside any element. The edges are split wherever they cross or touch by snap rounding (each
// crossing rounded to the integer grid, every edge routed through the grid points whose unit
// squares it passes, so that no two pieces cross; a long side of a bar thinner than a pixel is
// brought back to its line through a grid point beside it a little way past its last rounded
// crossing), a sweep over the split edges counts the winding on each side of every edge, and
// the edges with the union's inside on one side only are chained into outer outlines and holes
// that never cross: outlines that touch at a point are split there. Cost O((n + k) log n) for n
// edges and k crossings.

#include "geometry/GeoTypes.h"

#include <functional>
#include <vector>

namespace pathops {

// The closed outlines of one element (the closing point not repeated).
using SweepRings = std::vector<PointList>;

struct SweepRing {
    // The closing point is not repeated. Outer outlines run clockwise (y up), holes
    // counter-clockwise.
    PointList points;
    bool outer = false;
    // The first element (the lowest index) of the connected region the outline bounds.
    int owner = 0;
    // The connected region the outline bounds: an outer outline and its holes share it.
    int region = 0;
    // The first element (the lowest index) that gave an edge of the outline itself.
    int source = 0;
    // Whether every edge of the outline came from that element.
    bool onlySource = false;
};

// What UniteFilled keeps of elements of two kinds, each element's kind given by a mark (0 the
// first kind, the subjects; 1 the second, the cutters).
enum class Combine {
    Union,        // what any element fills
    Difference,   // what a subject fills and no cutter does
    Intersection, // what a subject and a cutter both fill
};

// The union of the elements' fills. `cancelled`, when given, is asked now and then; when it
// answers true the union stops and returns false with `result` left empty. With `combine` and
// the elements' kinds in `cutters` (missing marks count as 0), the fill of the subjects less or
// within that of the cutters instead; fewer than 2^15 cutters and 2^16 subjects may cover any
// one point.
bool UniteFilled(const std::vector<SweepRings>& elements, std::vector<SweepRing>& result,
                 const std::function<bool()>& cancelled = {}, Combine combine = Combine::Union,
                 const std::vector<char>& cutters = {});

// The fill of the outlines all together by the nonzero rule (holes running the other way take
// back what no other outline covers); `owners` gives each outline the number its edges stand
// for in the rings' owner and source.
bool FillTogether(const SweepRings& rings, const std::vector<int>& owners, std::vector<SweepRing>& result,
                  const std::function<bool()>& cancelled = {});

} // namespace pathops
