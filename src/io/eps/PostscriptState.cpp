/*
 * Builds a subpath as two parallel lists, segment kinds and a flat run of coordinates, and keeps
 * saved graphics states last in, first out. The kind tells how many coordinates a segment takes:
 * two, six, or five for an arc. Each segment stores its end point last, and Close relies on that.
 */
#include "io/eps/PostscriptState.h"

#include "platform/Errors.h"

#include <algorithm>
#include <cmath>

void PostscriptChemin::MoveTo(double x, double y)
{
    // The closed and clip flags outlive a new move; Reset clears them.
    m_kinds.clear();
    m_coords.clear();
    m_kinds.push_back(KindMove);
    m_coords.insert(m_coords.end(), {x, y});
}

void PostscriptChemin::LineTo(double x, double y)
{
    m_kinds.push_back(KindLine);
    m_coords.insert(m_coords.end(), {x, y});
}

void PostscriptChemin::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    m_kinds.push_back(KindCurve);
    m_coords.insert(m_coords.end(), {x1, y1, x2, y2, x3, y3});
}

void PostscriptChemin::Arc(double cx, double cy, double r, double startAngle, double endAngle,
                           int32_t direction)
{
    (void)startAngle; // only the end point is kept
    // At 0 the sine is exactly zero, so centre (10, 20) with radius 5 ends at exactly (15, 20).
    if (endAngle == 360.0)
        endAngle = 0.0;
    const double radians = endAngle * 3.141592653589793 / 180.0;
    m_kinds.push_back(KindArc);
    m_coords.insert(m_coords.end(), {cx, cy, static_cast<double>(direction), cx + r * std::cos(radians),
                                     cy + r * std::sin(radians)});
}

void PostscriptChemin::Close()
{
    if (m_coords.size() < 2)
        throw plat::InvalidArgException("closing a subpath without points");
    const double firstX = m_coords[0];
    const double firstY = m_coords[1];
    const double lastX = m_coords[m_coords.size() - 2];
    const double lastY = m_coords[m_coords.size() - 1];
    // After (0, 0), (10, 0), (10, 10) the distance is 20, so a line back is added; a last point
    // already on the first adds none.
    if (std::fabs(lastX - firstX) + std::fabs(lastY - firstY) > 0.00001)
        LineTo(firstX, firstY);
    m_closed = 1;
}

void PostscriptChemin::Reset()
{
    // Colours, line width and styles stay as they were.
    m_kinds.clear();
    m_coords.clear();
    m_closed = 0;
    m_clip = 0;
}

void PostscriptChemin::Bounds(double& minX, double& minY, double& maxX, double& maxY) const
{
    // Without coordinates the minimum stays above the maximum, which marks an empty box.
    minX = minY = 999999.0;
    maxX = maxY = -999999.0;
    for (std::size_t i = 0; i + 1 < m_coords.size(); i += 2) {
        minX = std::min(minX, m_coords[i]);
        maxX = std::max(maxX, m_coords[i]);
        minY = std::min(minY, m_coords[i + 1]);
        maxY = std::max(maxY, m_coords[i + 1]);
    }
}

void ListeGraphicState::Push(const GraphicState& state)
{
    m_states.push_back(state);
}

void ListeGraphicState::Pop(GraphicState& into)
{
    if (m_states.empty())
        return;
    into = m_states.back();
    m_states.pop_back();
}
