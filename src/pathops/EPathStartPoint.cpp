// Where a path begins and whether it is closed: snapping nearly meeting ends shut, the topmost
// vertex, and moving the start of a closed path to another segment.

#include "elements/EPath.h"
#include "elements/EPathSupport.h"

#include "platform/Checked.h"

#include <climits>
#include <cstdlib>

void EPath::SnapEndToStart()
{
    if (m_points.empty())
        return;
    const IPoint first = m_points.front();
    IPoint& last = m_points.back();
    if (std::abs(first.x - last.x) + std::abs(first.y - last.y) <= 4) {
        last = first;
        m_closed = 1;
    }
}

int32_t EPath::FindExtremePointIndex() const
{
    return epath::TopmostIndex(m_points);
}

void EPath::MoveStartTo(int32_t segment)
{
    const int32_t kindCount = static_cast<int32_t>(m_kinds.size());
    if (m_closed == 0 || segment < 1 || segment > kindCount - 1)
        return;
    int32_t p = 0;
    for (int32_t s = 0; s < segment; ++s)
        p += PointsOfKind(m_kinds[static_cast<std::size_t>(s)]);
    // The same kinds and points, the first at the new start: each array as long as before.
    std::vector<int32_t> kinds;
    kinds.reserve(m_kinds.size());
    kinds.push_back(PathMoveTo);
    PointList points;
    points.reserve(m_points.size());
    points.push_back(plat::At(m_points, p - 1));
    int32_t q = p;
    for (int32_t s = segment; s < kindCount; ++s) {
        const int32_t kind = m_kinds[static_cast<std::size_t>(s)];
        kinds.push_back(kind);
        for (int32_t n = 0; n < PointsOfKind(kind); ++n)
            points.push_back(plat::At(m_points, q++));
    }
    q = 1;
    for (int32_t s = 1; s < segment; ++s) {
        const int32_t kind = m_kinds[static_cast<std::size_t>(s)];
        kinds.push_back(kind);
        for (int32_t n = 0; n < PointsOfKind(kind); ++n)
            points.push_back(plat::At(m_points, q++));
    }
    m_kinds = std::move(kinds);
    m_points = std::move(points);
}
