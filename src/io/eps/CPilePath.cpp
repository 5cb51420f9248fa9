// Path construction operators. The current point stays in user space so that relative
// operators add user-space offsets; what the subpath records is already mapped through the
// current matrix.

#include "io/eps/CPile.h"

#include "elements/EPath.h"

namespace {

constexpr std::size_t MaxSpareSubpaths = 64;

} // namespace

void CPile::MapPoint(double x, double y, double& outX, double& outY) const
{
    outX = m_matrix.a * x + m_matrix.c * y + m_matrix.tx;
    outY = m_matrix.b * x + m_matrix.d * y + m_matrix.ty;
}

// The two operands on top become the current point (or move it, when relative).
void CPile::TakePoint(bool relative)
{
    const double x = TopDouble(1);
    const double y = TopDouble(0);
    Pop();
    Pop();
    m_currentX = relative ? m_currentX + x : x;
    m_currentY = relative ? m_currentY + y : y;
}

void CPile::LineToCurrentPoint()
{
    double x, y;
    MapPoint(m_currentX, m_currentY, x, y);
    m_current.LineTo(x, y);
}

void CPile::PendCurrent()
{
    PostscriptChemin& pended = m_pending.m_paths.emplace_back();
    if (!m_spareSubpaths.empty()) {
        pended.m_coords.swap(m_spareSubpaths.back().m_coords);
        pended.m_kinds.swap(m_spareSubpaths.back().m_kinds);
        m_spareSubpaths.pop_back();
    }
    pended = m_current;
}

bool CPile::MoveTo()
{
    if (!m_current.m_coords.empty()) {
        PendCurrent();
        m_current.Reset();
    }
    if (StackSize() < 2)
        return true;
    TakePoint(false);
    double x, y;
    MapPoint(m_currentX, m_currentY, x, y);
    m_current.MoveTo(x, y);
    return true;
}

bool CPile::RLineTo()
{
    if (StackSize() < 2)
        return Trace("ERROR rlineto\n");
    TakePoint(true);
    LineToCurrentPoint();
    return true;
}

bool CPile::LineTo()
{
    if (StackSize() < 2) {
        Trace("Error Pile Lineto\n");
        return true;
    }
    TakePoint(false);
    LineToCurrentPoint();
    return true;
}

namespace {

// Pops the user-space points (top last) and appends the cubic through their images; the
// current point becomes the last one.
void AppendCurve(CPile& pile, const double (&points)[6], int pops)
{
    for (int i = 0; i < pops; ++i)
        pile.Pop();
    double mapped[6];
    for (int i = 0; i < 6; i += 2)
        pile.MapPoint(points[i], points[i + 1], mapped[i], mapped[i + 1]);
    pile.m_currentX = points[4];
    pile.m_currentY = points[5];
    pile.m_current.CurveTo(mapped[0], mapped[1], mapped[2], mapped[3], mapped[4], mapped[5]);
}

} // namespace

bool CPile::CurveTo()
{
    if (StackSize() < 6)
        return Trace("ERROR Pile curveto\n");
    const double p[6] = {TopDouble(5), TopDouble(4), TopDouble(3), TopDouble(2), TopDouble(1), TopDouble(0)};
    AppendCurve(*this, p, 6);
    return true;
}

bool CPile::RCurveTo()
{
    if (StackSize() < 6)
        return Trace("ERROR Pile curveto\n");
    const double x = m_currentX;
    const double y = m_currentY;
    const double p[6] = {x + TopDouble(5), y + TopDouble(4), x + TopDouble(3),
                         y + TopDouble(2), x + TopDouble(1), y + TopDouble(0)};
    AppendCurve(*this, p, 6);
    return true;
}

bool CPile::CurveToY()
{
    if (StackSize() < 4)
        return Trace("ERROR Pile curvetoy\n");
    const double x3 = TopDouble(1);
    const double y3 = TopDouble(0);
    const double p[6] = {TopDouble(3), TopDouble(2), x3, y3, x3, y3};
    AppendCurve(*this, p, 4);
    return true;
}

bool CPile::CurveToV()
{
    if (StackSize() < 4)
        return Trace("ERROR Pile curvetov\n");
    const double p[6] = {m_currentX, m_currentY, TopDouble(3), TopDouble(2), TopDouble(1), TopDouble(0)};
    AppendCurve(*this, p, 4);
    return true;
}

bool CPile::ClosePath()
{
    if (m_current.m_kinds.size() > 1)
        m_current.Close();
    return true;
}

bool CPile::NewPath()
{
    m_current.Reset();
    for (PostscriptChemin& path : m_pending.m_paths) {
        // A few are enough for the fills of several subpaths that follow each other; more would
        // only hold memory that a restored state's subpaths brought.
        if (m_spareSubpaths.size() >= MaxSpareSubpaths)
            break;
        PostscriptChemin& spare = m_spareSubpaths.emplace_back();
        spare.m_coords.swap(path.m_coords);
        spare.m_kinds.swap(path.m_kinds);
    }
    m_pending.m_paths.clear();
    m_workPath->m_kinds.clear();
    m_workPath->m_points.clear();
    return true;
}
