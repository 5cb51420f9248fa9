#pragma once
// The extent of a node list in whole document units.

#include "geometry/GeoMath.h"
#include "geometry/GeoTypes.h"
#include "geometry/pathengine/CSuperAray.h"

#include <algorithm>
#include <vector>

namespace pathengine {

// The smallest and largest coordinates of the nodes, each truncated; an empty list gives the
// inverted extremes (left and top the largest value, right and bottom the smallest).
inline IRect TruncatedNodeBounds(const std::vector<CSuperAray>& nodes)
{
    double minX = 2147483647.0;
    double minY = 2147483647.0;
    double maxX = -2147483648.0;
    double maxY = -2147483648.0;
    for (const CSuperAray& node : nodes) {
        minX = std::min(minX, node.x);
        minY = std::min(minY, node.y);
        maxX = std::max(maxX, node.x);
        maxY = std::max(maxY, node.y);
    }
    return IRect{TruncateToInt(minX), TruncateToInt(minY), TruncateToInt(maxX), TruncateToInt(maxY)};
}

} // namespace pathengine
