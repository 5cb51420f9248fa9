// Changing the kind of one segment under the mouse: a line bent into an arc through the
// click, a line or an arc turned into a cubic, a cubic or an arc straightened. Every
// conversion records the path's earlier state in the document's undo levels before it changes
// anything.

#include "elements/EPath.h"

#include "elements/EPathSupport.h"
#include "elements/ElementOwner.h"
#include "geometry/Arcs.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/SBezGen.h"
#include "platform/Checked.h"
#include "elements/ViewMapping.h"

namespace {

// Undo menu texts.
constexpr uint32_t IDS_UNDO_SEGMENT_TO_ARC = 2641; // line to arc, line to curve
constexpr uint32_t IDS_UNDO_ARC_TO_SEGMENT = 2640; // arc or curve to line, arc to curve

// How far the controls of a line turned into a curve lie inside its ends (document units).
constexpr double CurveControlInset = 100.0;
// Arcs are sampled this finely (steps per radian) for the cubic fitted to them.
constexpr double CurveFitStepsPerRadian = 15.0;

void SaveUndo(EPath& path, uint32_t label)
{
    if (path.m_doc)
        ElementOwner(path.m_doc).SaveUndoState(&path, false, label, true);
}

// Drops the two points after the segment's start index and makes the segment a line to its
// end.
void Straighten(EPath& path, int32_t segment, int32_t start)
{
    path.m_kinds[static_cast<std::size_t>(segment)] = PathLineTo;
    path.m_points.erase(path.m_points.begin() + start, path.m_points.begin() + start + 2);
    path.Recalc(1);
}

} // namespace

int32_t EPath::ConvertSegmentToArc(ViewMapping* view, int32_t x, int32_t y)
{
    if (!view || !HitTestSegment(view, x, y, IRect{}))
        return 0;
    const int32_t segment = m_currentSegment;
    const int32_t i = m_currentPoint;
    if (plat::At(m_kinds, segment) != PathLineTo)
        return 0;
    SaveUndo(*this, IDS_UNDO_SEGMENT_TO_ARC);
    const IPoint start = plat::At(m_points, i - 1);
    const IPoint end = plat::At(m_points, i);
    IPoint through = view->ClientToDoc({x, y});
    IPoint centre;
    bool noCentre = false;
    CircleCenterFrom3Points(start, through, end, centre, noCentre);
    if (noCentre) {
        // A click right on the line: the arc goes through a point moved off it.
        if (FitArcThroughPoint(start, through, end) == 0)
            return 0;
        CircleCenterFrom3Points(start, through, end, centre, noCentre);
        if (noCentre)
            return 0;
    }
    const int32_t direction = IsClockwiseTurn(start.x, start.y, through.x, through.y, end.x, end.y) ? 1 : 0;
    m_kinds[static_cast<std::size_t>(segment)] = PathArc;
    const IPoint inserted[2] = {centre, {direction, 0}};
    m_points.insert(m_points.begin() + i, inserted, inserted + 2);
    Recalc(1);
    return 1;
}

int32_t EPath::ConvertToCurve(ViewMapping* view, int32_t x, int32_t y)
{
    if (!view || !HitTestSegment(view, x, y, IRect{}))
        return 0;
    const int32_t segment = m_currentSegment;
    const int32_t i = m_currentPoint;
    const int32_t kind = plat::At(m_kinds, segment);
    const IPoint start = plat::At(m_points, i - 1);

    if (kind == PathLineTo) {
        SaveUndo(*this, IDS_UNDO_SEGMENT_TO_ARC);
        const IPoint end = plat::At(m_points, i);
        IPoint first = start, second = end;
        ExtendSegment(end.x, end.y, first.x, first.y, -CurveControlInset);
        ExtendSegment(start.x, start.y, second.x, second.y, -CurveControlInset);
        m_kinds[static_cast<std::size_t>(segment)] = PathBezier;
        const IPoint inserted[2] = {first, second};
        m_points.insert(m_points.begin() + i, inserted, inserted + 2);
        Recalc(1);
        return 1;
    }
    if (kind != PathArc)
        return 0;

    SaveUndo(*this, IDS_UNDO_ARC_TO_SEGMENT);
    const IPoint centre = plat::At(m_points, i);
    const int32_t direction = plat::At(m_points, i + 1).x;
    const IPoint end = plat::At(m_points, i + 2);
    const IPoint middle{(start.x + end.x) / 2, (start.y + end.y) / 2};
    IPoint tangent;
    if (!PerpendicularPoint(centre.x, centre.y, end.x, end.y, direction, tangent.x, tangent.y))
        return 0;
    IPoint crossing;
    if (IntersectLines(end.x, end.y, tangent.x, tangent.y, centre.x, centre.y, middle.x, middle.y, crossing.x,
                       crossing.y) != 1)
        return 0;
    PointList samples;
    SampleArc(centre, start, end, direction, CurveFitStepsPerRadian, samples);
    IPoint first, second;
    SBezGen().FitOneBezier(samples, first, second);
    m_points[static_cast<std::size_t>(i)] = first;
    m_points[static_cast<std::size_t>(i + 1)] = second;
    m_kinds[static_cast<std::size_t>(segment)] = PathBezier;
    Recalc(1);
    return 1;
}

int32_t EPath::ConvertArcToSegment(ViewMapping* view, int32_t x, int32_t y)
{
    if (!view || !HitTestSegment(view, x, y, IRect{}))
        return 0;
    if (plat::At(m_kinds, m_currentSegment) != PathArc)
        return 0;
    SaveUndo(*this, IDS_UNDO_ARC_TO_SEGMENT);
    Straighten(*this, m_currentSegment, m_currentPoint);
    return 1;
}

int32_t EPath::ConvertToSegment(ViewMapping* view, int32_t x, int32_t y)
{
    if (!view || !HitTestSegment(view, x, y, IRect{}))
        return 0;
    const int32_t kind = plat::At(m_kinds, m_currentSegment);
    if (kind != PathBezier && kind != PathArc)
        return 0;
    SaveUndo(*this, IDS_UNDO_ARC_TO_SEGMENT);
    Straighten(*this, m_currentSegment, m_currentPoint);
    return 1;
}
