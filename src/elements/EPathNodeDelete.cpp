// Deleting the selected nodes of a path: the path is rebuilt without them and each gap is
// bridged by one segment of the kind that began the gap, so curves stay curves and arcs arcs.

#include "elements/EPath.h"
#include "elements/ViewMapping.h"

#include "geometry/EllipsePoints.h"
#include "platform/Checked.h"

#include <algorithm>

void EPath::NodeDeleteSelected(ViewMapping*)
{
    // The selection comes in the order it was made and may hold the start of a closed path
    // twice; the walk below wants each segment once, in path order.
    std::vector<int32_t> selected = m_selectedNodeSegments;
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    auto isSelected = [&](int32_t segment) {
        return std::binary_search(selected.begin(), selected.end(), segment);
    };

    std::vector<int32_t> kinds;
    PointList points;
    bool started = false;
    bool inGap = false;
    int32_t gapKind = PathLineTo;
    int32_t gapStart = 0;
    int32_t start = 0;
    for (int32_t segment = 0; segment < static_cast<int32_t>(m_kinds.size()); ++segment) {
        const int32_t kind = m_kinds[segment];
        const int32_t count = segment == 0 ? 1 : PointsOfKind(kind);
        if (count == 0)
            continue;
        if (isSelected(segment)) {
            if (!inGap) {
                inGap = true;
                gapKind = segment == 0 ? PathMoveTo : kind;
                gapStart = start;
            }
        } else {
            const IPoint end = plat::At(m_points, start + count - 1);
            if (!started) {
                kinds.push_back(PathMoveTo);
                points.push_back(end);
                started = true;
            } else if (inGap) {
                switch (gapKind) {
                case PathBezier:
                    kinds.push_back(PathBezier);
                    points.push_back(plat::At(m_points, gapStart));
                    points.push_back(plat::At(m_points, gapStart + 1));
                    points.push_back(end);
                    break;
                case PathArc: {
                    IPoint centre = plat::At(m_points, gapStart);
                    IPoint direction = plat::At(m_points, gapStart + 1);
                    RefitArcToNewEnd(points.back(), centre, direction.x, plat::At(m_points, gapStart + 2),
                                     end);
                    kinds.push_back(PathArc);
                    points.push_back(centre);
                    points.push_back(direction);
                    points.push_back(end);
                    break;
                }
                default:
                    kinds.push_back(PathLineTo);
                    points.push_back(end);
                    break;
                }
            } else {
                kinds.push_back(segment == 0 ? PathMoveTo : kind);
                for (int32_t k = 0; k < count; ++k)
                    points.push_back(plat::At(m_points, start + k));
            }
            inGap = false;
        }
        start += count;
    }

    if (m_closed != 0) {
        if (kinds.size() == 3 && kinds[1] == PathLineTo && kinds[2] == PathLineTo &&
            points.back() == points.front()) {
            // Only a line there and back is left: keep the single line.
            m_closed = 0;
            kinds.pop_back();
            points.pop_back();
        } else if (!points.empty() && points.back() != points.front()) {
            if (points.size() >= 3) {
                kinds.push_back(PathLineTo);
                points.push_back(points.front());
            } else if (points.size() == 2) {
                if (kinds.size() > 1 && kinds[1] == PathLineTo) {
                    m_closed = 0;
                } else {
                    kinds.push_back(PathLineTo);
                    points.push_back(points.front());
                }
            } else {
                m_closed = 0;
            }
        } else if (points.empty()) {
            m_closed = 0;
        }
    }

    m_kinds = std::move(kinds);
    m_points = std::move(points);
    NodeClearSelection();
    Recalc(0);
}
