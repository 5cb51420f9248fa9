// Bridges between two closed paths along a line drawn across both.

#include "geometry/pathengine/DoubleChemin.h"

#include "geometry/Lines.h"
#include "platform/Checked.h"

#include <algorithm>

// Cuts a node list where a drawn line crosses it, and links two lists into one that runs through
// the first, across to the second and back. JoinAtCrossings starts each list at the place
// FindFirstCrossing gives, so the line's crossings need to be inserted in both beforehand. Both
// paths stay rotated after the join.
int DoubleChemin::InsertLineCrossings(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    int inserted = 0;
    int i = 0;
    while (i < static_cast<int>(nodes.size()) - 1) {
        const CSuperAray& a = nodes[i];
        const CSuperAray& b = nodes[i + 1];
        const double minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
        const double minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
        // Strict comparisons: a line that only touches the segment's box still goes on to the
        // intersection test.
        if ((x1 > maxX && x2 > maxX) || (x1 < minX && x2 < minX) || (y1 > maxY && y2 > maxY) ||
            (y1 < minY && y2 < minY)) {
            ++i;
            continue;
        }
        double x = 0.0, y = 0.0;
        // A collinear stretch along the line (code 2) is no crossing.
        if (SegmentIntersectionD(a.x, a.y, b.x, b.y, x1, y1, x2, y2, x, y) == 1) {
            CSuperAray crossing(a);
            crossing.x = x;
            crossing.y = y;
            crossing.crossing = 1;
            crossing.id = nextNodeId++;
            nodes.insert(nodes.begin() + i + 1, crossing);
            nodes[i + 1].visited = 0;
            ++inserted;
            // Goes on from the old b: with a at 4, the crossing sits at 5 and b at 6. Testing the
            // piece from 5 to 6 could find the same point again.
            i += 2;
        } else {
            ++i;
        }
    }
    return inserted;
}

DoubleChemin DoubleChemin::JoinAtCrossings(DoubleChemin& other)
{
    RotateStart(FindFirstCrossing());
    other.RotateStart(other.FindFirstCrossing());

    DoubleChemin joined;
    joined.nodes = nodes;
    if (!other.nodes.empty()) {
        CSuperAray across(other.nodes[0]);
        across.id = nextNodeId++;
        joined.nodes.push_back(across);
        joined.nodes.insert(joined.nodes.end(), other.nodes.begin() + 1, other.nodes.end());
    }
    // Closes the joined list where it began: lists of 4 and 3 nodes give 4 + 3 + 1 = 8.
    if (!nodes.empty()) {
        CSuperAray back(nodes[0]);
        back.id = nextNodeId++;
        joined.nodes.push_back(back);
    }
    return DoubleChemin(joined);
}
