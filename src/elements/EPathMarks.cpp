// Where a path starts and which way it runs: a small circle on the start and a chevron on the
// first segment while the view shows path directions, and circles on both ends of a selected
// open path. All marks use the device's pen, brush and raster operation, so that on the
// inverting screen context a mark drawn twice disappears.

#include "elements/EPath.h"

#include "elements/EPathSupport.h"
#include "geometry/Bezier.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "platform/Checked.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"

#include <cmath>

namespace {

// Arcs of the direction mark, in samples per radian.
constexpr double MarkArcStepsPerRadian = 5.0;
// Length in pixels of the chevron's wings, back from its tip and to each side.
constexpr int32_t ChevronPixels = 5;
// How far a far point of the chevron's cross line lies (document units).
constexpr int32_t FarAway = 10000;

} // namespace

void EPath::DrawNodes(ViewMapping* view, plat::gdi::DC* dc)
{
    if (!view || !dc || !view->showPathDirections || m_points.size() <= 1)
        return;
    const IPoint c = view->DocToClient(m_points[0]);
    const IRect mark{c.x - 2, c.y - 2, c.x + 2, c.y + 2};
    if (!epath::Meets(mark, view->GetClientRect()))
        return;
    dc->Ellipse(mark);
    if (m_kinds.size() <= 1)
        return;
    switch (m_kinds[1]) {
    case PathLineTo:
        DrawNodeMark(view, dc, plat::At(m_points, 0), plat::At(m_points, 1));
        break;
    case PathBezier: {
        const IPoint control[4] = {plat::At(m_points, 0), plat::At(m_points, 1), plat::At(m_points, 2),
                                   plat::At(m_points, 3)};
        IPoint samples[10];
        EvaluateBezierPoints(control, 4, samples, 10);
        DrawNodeMark(view, dc, samples[5], samples[6]);
        break;
    }
    case PathArc: {
        PointList samples;
        SampleArc(plat::At(m_points, 1), plat::At(m_points, 0), plat::At(m_points, 3),
                  plat::At(m_points, 2).x, MarkArcStepsPerRadian, samples);
        const std::size_t n = samples.size();
        const std::size_t g = n / 2;
        if (g + 1 < n)
            DrawNodeMark(view, dc, samples[g], samples[g + 1]);
        else if (n > 1)
            DrawNodeMark(view, dc, samples[n - 2], samples[n - 1]);
        break;
    }
    default:
        break;
    }
}

void EPath::DrawNodeMark(ViewMapping* view, plat::gdi::DC* dc, IPoint a, IPoint b)
{
    if (!view || !dc)
        return;
    const IPoint tip{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const int32_t wing = std::abs(view->ClientToDocX(0) - view->ClientToDocX(ChevronPixels));
    IPoint back = tip;
    if (!ExtendSegment(a.x, a.y, back.x, back.y, -wing)) {
        // A short segment: the chevron keeps its size and reaches back beyond the start.
        ExtendSegment(tip.x, tip.y, a.x, a.y, wing + 100.0);
        back = tip;
        ExtendSegment(a.x, a.y, back.x, back.y, -wing);
    }
    double slope = 0.0, intercept = 0.0;
    IPoint across;
    switch (PerpendicularLineEquationD(a.x, a.y, b.x, b.y, back.x, back.y, slope, intercept)) {
    case 1:
        across = {back.x + FarAway, TruncateToInt((back.x + FarAway) * slope + intercept)};
        break;
    case 2:
        across = {back.x, back.y + FarAway};
        break;
    default:
        across = {back.x + FarAway, back.y};
        break;
    }
    IPoint wing1 = back, wing2 = back;
    ExtendSegment(across.x, across.y, wing1.x, wing1.y, wing);
    ExtendSegment(across.x, across.y, wing2.x, wing2.y, -wing);
    const IPoint clientTip = view->DocToClient(tip);
    dc->MoveTo(view->DocToClient(wing1));
    dc->LineTo(clientTip);
    dc->MoveTo(view->DocToClient(wing2));
    dc->LineTo(clientTip);
}

void EPath::DrawOpenEnds(ViewMapping* view, plat::gdi::DC* dc)
{
    if (!view || !dc || m_points.empty())
        return;
    const IPoint start = view->DocToClient(m_points.front());
    const IPoint end = view->DocToClient(m_points.back());
    const IRect client = view->GetClientRect();
    if (!epath::Holds(client, start) && !epath::Holds(client, end))
        return;
    dc->Ellipse(start.x - 5, start.y - 5, start.x + 5, start.y + 5);
    if (end != start)
        dc->Ellipse(end.x - 3, end.y - 3, end.x + 3, end.y + 3);
}
