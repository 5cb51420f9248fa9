#pragma once
// Which paths of a set lie inside an even number of the others, for many paths at once.

#include "geometry/GeoTypes.h"

#include <cstdint>
#include <vector>

class EPath;

namespace epath {

// EPath::CountNestingPaths of every path of the list against the others (0 for a null
// entry), in one pass that tests only the paths whose bounds hold the start point and thins
// each outline once.
std::vector<int32_t> CountNestingAll(const std::vector<EPath*>& paths);

// For every path of the list, the number of the others it lies inside (EPath::IsInsidePath),
// comparing only the paths whose bounds meet; with `clockwise`, also whether each runs clockwise
// (EPath::IsClockwise, 1 or 0), taken as its points are read for the counts.
std::vector<int32_t> CountPathsHolding(const std::vector<EPath*>& paths, std::vector<char>* clockwise = nullptr);

// EPath::IsPointInside of the path for each point (1 inside), the outline thinned once.
std::vector<char> PointsInside(EPath& path, const PointList& points);

} // namespace epath
