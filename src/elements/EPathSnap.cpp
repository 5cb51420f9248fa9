// The node that the two-point segment and three-point arc tools snap to: the nearest node of
// the path, or a new node where the click meets one of its segments.

#include "elements/EPath.h"

#include "elements/EPathSupport.h"
#include "elements/ElementOwner.h"
#include "platform/Checked.h"
#include "elements/ViewMapping.h"

#include <cmath>

namespace {

// Pixels within which a click takes an existing node.
constexpr double NodeSnapPixels = 10.0;
// Pixels around the path's box within which a click counts at all.
constexpr int32_t NearPathPixels = 50;

} // namespace

int32_t EPath::HitSegmentAt(ViewMapping* view, int32_t x, int32_t y, IPoint& node)
{
    if (!view)
        return 0;
    const IRect near =
        epath::Inflate(epath::Normal(view->DocRectToClient(GetBoundRect(false))), NearPathPixels);
    if (!epath::Holds(near, {x, y}))
        return 0;
    node = view->DocToClient(plat::At(m_points, 0));
    double best = 2147483647.0;
    int32_t index = 1;
    for (std::size_t segment = 1; segment < m_kinds.size(); ++segment) {
        const int32_t count = PointsOfKind(m_kinds[segment]);
        if (count == 0)
            continue;
        index += count - 1; // the segment's end
        const IPoint client = view->DocToClient(plat::At(m_points, index));
        const double distance =
            std::hypot(static_cast<double>(client.x - x), static_cast<double>(client.y - y));
        if (distance < best) {
            best = distance;
            node = client;
        }
        index += 1;
    }
    if (best <= NodeSnapPixels)
        return 1;
    // Far from every node: a node is made where the click meets this path's segment.
    SElem* found = m_doc ? ElementOwner(m_doc).FindSegmentAt(view, nullptr, x, y, false)
                         : (HitTestSegment(view, x, y, IRect{}) ? this : nullptr);
    if (found == this) {
        const IPoint at = view->ClientToDoc({x, y});
        SplitAtPoint(view, nullptr, at.x, at.y);
        node = {x, y};
    }
    return 1;
}
