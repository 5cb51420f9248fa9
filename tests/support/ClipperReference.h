#pragma once
// The independent reference for the path operations' tests: Clipper1 (Debian's
// libpolyclipping), linked to the test executables only. Paths are flattened by the program's
// own flattening (what the cutter gets), then measured, united and offset by Clipper.

#include "elements/EPath.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace clipref {

using ClipperLib::Path;
using ClipperLib::Paths;

// Every sub-path of the path as the program flattens it (one polygon each, closing point not
// repeated).
Paths Flattened(const EPath& path);

// Every sub-path of the path with its curves sampled finely here (chords of 20 units at
// most, well within a unit of the curve), independently of the program's flattening: the
// shape itself, for the reference. Arcs are left to the program.
Paths FinelyFlattened(const EPath& path);

Paths Flattened(const std::vector<std::unique_ptr<EPath>>& paths);

double Area(const Paths& paths);

// The length of the outlines.
double Perimeter(const Paths& paths);

// The region the outlines enclose: nonzero winding (inputs with holes running the other way),
// or even-odd (the weld's results, whose outlines do not cross).
Paths Region(const Paths& paths, ClipperLib::PolyFillType fill);

Paths Boolean(const Paths& a, const Paths& b, ClipperLib::ClipType type);

// What outlines that may cross themselves fill together: each outline's own nonzero region,
// then the union of those regions.
Paths EachFilledUnited(const std::vector<std::unique_ptr<EPath>>& outlines);

// The area that `actual` covers outside `expected`, and the area of `expected` it leaves out.
struct AreaErrors {
    double outside = 0.0;
    double missing = 0.0;
    double expected = 0.0;
};

AreaErrors Compare(const Paths& actualRegion, const Paths& expectedRegion);

// The same from the areas alone: what one region has more than the other counts as drawn outside
// or left out. For outlines of very many nodes that share nearly every edge, whose differences
// take the reference library minutes (it joins each shared edge by a search of the outline).
AreaErrors CompareAreas(const Paths& actualRegion, const Paths& expectedRegion);

// Whether two crossing edges reach more than 2 units (0.0002 inch) across each other, each
// end of each edge that far from the other's line: edges that run along one another, or end
// on one another, within the integer grid's rounding are the same cut line.
bool Deep(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c,
          const ClipperLib::IntPoint& d);

// Pairs of edges of the outlines that cross properly (not at shared end points, not along a
// shared line): outlines meant to be cut must never do so.
std::size_t CrossingPairs(const Paths& paths);

// The pairs of edges of the outlines, of one outline or of two, that cross each other: each
// passes from one side of the other's line to the other, neither ending on the other. Exact in
// whole numbers, without any allowance (CrossingPairs allows for the grid's rounding).
std::size_t ExactCrossingPairs(const Paths& outlines);

// The distance from the point to the nearest edge of the outlines.
double DistanceToOutlines(const Paths& paths, double x, double y);

// Whether the point lies inside the region or within `tolerance` of its boundary.
bool InsideOrNear(const Paths& region, double x, double y, double tolerance);

// Clipper's offset of the region: `delta` positive grows it.
Paths Offset(const Paths& region, double delta, ClipperLib::JoinType join, double miterLimit,
             double arcTolerance);

} // namespace clipref
