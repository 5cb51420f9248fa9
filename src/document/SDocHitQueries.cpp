// Hit queries of the tools that start or reshape a segment on an existing path.

#include "document/SDoc.h"
#include "elements/ViewMapping.h"

#include "elements/EPath.h"
#include "geometry/GeoMath.h"

#include <limits>

// Both queries walk the elements from the top of the page down and return a pointer the list still
// owns, or null. The first stops at the topmost hit and marks the document modified, converted or
// not; the second goes through the whole list to compare distances.
SElem* SDoc::FindSegmentAt(ViewMapping* view, plat::gdi::DC*, int32_t x, int32_t y, bool makeArc)
{
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem& element = **it;
        if (element.m_deleted || !element.HitTestSegment(view, x, y, IRect{}))
            continue;
        SetModified(true);
        if (makeArc)
            ConvertSegmentToArcIn(view, &element, x, y);
        return &element;
    }
    return nullptr;
}

SElem* SDoc::FindNearestPoint(ViewMapping* view, int32_t x, int32_t y)
{
    constexpr int32_t far = std::numeric_limits<int32_t>::max();
    IPoint best{far, far};
    SElem* nearest = nullptr;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem& element = **it;
        auto* path = dynamic_cast<EPath*>(&element);
        // Locked paths are passed over here, though FindSegmentAt does not test for the lock.
        if (element.m_deleted || !path || element.IsLocked())
            continue;
        IPoint node;
        if (!path->HitSegmentAt(view, x, y, node))
            continue;
        // Strictly less, so a tie keeps the upper element: with two nodes both 5 away, the one met
        // first stays.
        if (PointDistance(node.x, node.y, x, y) < PointDistance(best.x, best.y, x, y)) {
            best = node;
            nearest = &element;
        }
    }
    return nearest;
}
