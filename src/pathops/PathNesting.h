#pragma once
// Which paths of a set lie inside an even number of the others, for many paths at once.

#include "geometry/GeoTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class EPath;

namespace epath {

// EPath::CountNestingPaths of every path of the list against the others (0 for a null
// entry), in one pass that tests only the paths whose bounds hold the start point and thins
// each outline once.
std::vector<int32_t> CountNestingAll(const std::vector<EPath*>& paths);

// For every path of the list, the number of the others it lies inside (EPath::IsInsidePath),
// comparing only the paths whose bounds meet; with `clockwise`, also whether each runs clockwise
// (EPath::IsClockwise, 1 or 0), taken as its points are read for the counts. `settled`, when
// given, hears of each path (its place and count) as soon as its count is known and no path
// still to be counted meets its bounds, while its points were just read: it may then change the
// path's points without changing the counts. Some paths are never settled so.
std::vector<int32_t> CountPathsHolding(const std::vector<EPath*>& paths, std::vector<char>* clockwise = nullptr,
                                       const std::function<void(std::size_t place, int32_t count)>& settled = {});

// EPath::IsPointInside of the path for each point (1 inside), the outline thinned once.
std::vector<char> PointsInside(EPath& path, const PointList& points);

} // namespace epath
