/*
 * Keeps the geometry common to the ellipse and the circle as a bounding rectangle, two handles and
 * a direction, and does the storing, hit testing, transforming and copying on that state.
 * Rectangle and handles have to change together, so the transforms update both, and a rectangle
 * placed afresh puts both handles on one point, which stands for the whole ellipse. Outlines are
 * computed on demand from this state through the ellipse_shape functions. PostScript output and
 * envelope distortion go through a path copy made from the page outline, with the pen and other
 * attributes copied on separately.
 */
#include "elements/EEllipseShape.h"

#include "elements/EEllipseCommon.h"
#include "elements/EPath.h"
#include "elements/ElementOwner.h"
#include "elements/SGradient.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/PointTransform.h"
#include "elements/ViewMapping.h"

#include <algorithm>
#include <cmath>

using ellipse_shape::Centre;

// ---- Construction ---------------------------------------------------------------------------

EEllipseShape::EEllipseShape()
{
    m_recordVersion = 6;
    m_closed = 1;
    ClearBoundRect();
}

EEllipseShape::~EEllipseShape() = default;

void EEllipseShape::PlaceInBounds(const IRect& rect)
{
    // The bounds go first because the handle position is computed from m_bounds.
    SetBoundRect(rect);
    m_start = m_end = ellipse_shape::RightmostPoint(m_bounds);
}

PointList EEllipseShape::PageOutline(double density)
{
    return ellipse_shape::PageOutline(GetBoundRect(false), m_start, m_end, m_direction, density);
}

PointList EEllipseShape::ViewOutline(ViewMapping* view, double density)
{
    if (!view)
        return {};
    return ellipse_shape::ViewOutline(*view, GetBoundRect(false), m_start, m_end, m_direction, density);
}

// ---- Records ----------------------------------------------------------------------------

void EEllipseShape::Serialize(plat::Archive& archive)
{
    EShape::Serialize(archive);
    // Only the ellipse's record repeats the white-mask flag before its handles.
    ellipse_shape::SerializeHandles(archive, *this, m_start, m_end, m_direction, !IsCircle());
    // Set after the record has been handled, so the flag is 1 on return whatever the base part
    // left in it.
    m_closed = 1;
}

void EEllipseShape::WriteRawStream(plat::File& file, int32_t option)
{
    EShape::WriteRawStream(file, option);
    ellipse_shape::WriteRawHandles(file, m_start, m_end);
}

void EEllipseShape::ReadRawStream(plat::File& file, int32_t& byteCount)
{
    // The handles follow the shape's part, in the order WriteRawStream writes them; byteCount runs
    // through both reads.
    EShape::ReadRawStream(file, byteCount);
    ellipse_shape::ReadRawHandles(file, byteCount, m_start, m_end);
}

// ---- Kinds and output ---------------------------------------------------------------------

bool EEllipseShape::IsSelected()
{
    return m_selected != 0;
}

void EEllipseShape::SetEngraveDepth(EngraveDepth record)
{
    // Only the depth and the passes are kept. GetEngraveDepth fills the third member with 0, so a
    // value given there does not survive a round trip.
    m_machining.engraveDepth = record.depth;
    m_machining.passes = record.passes;
}

EngraveDepth EEllipseShape::GetEngraveDepth()
{
    return EngraveDepth{m_machining.engraveDepth, m_machining.passes, 0};
}

void EEllipseShape::WritePostScriptPath(PostScriptOutput* prn, int32_t option)
{
    // CreatePathCopy yields geometry only, so the attributes must be copied before the path is
    // written. The temporary path is freed on return.
    std::unique_ptr<EPath> copy = CreatePathCopy(0, 100);
    copy->CopyAttributesFrom(*this);
    copy->WritePostScriptPath(prn, option);
}

void EEllipseShape::WritePostScriptPaint(PostScriptOutput* prn, int32_t option)
{
    std::unique_ptr<EPath> copy = CreateFlatPathCopy(100);
    copy->CopyAttributesFrom(*this);
    copy->WritePostScriptPaint(prn, option);
}

// ---- Hit tests ------------------------------------------------------------------------------

bool EEllipseShape::IsStartPointInside(SElem* other)
{
    // Only the start handle is tested; a null element counts as not containing it.
    return other && other->IsPointInside(m_start.x, m_start.y);
}

bool EEllipseShape::HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t onArea)
{
    if (!SElem::HitTest(view, x, y, onArea))
        return false;
    // A filled shape, or a caller asking for the area, is hit anywhere inside. Otherwise the point
    // must lie near the ellipse inscribed in the bounds, compared in client pixels.
    if (onArea != 0 || IsFilled())
        return ContainsPoint(view, x, y);
    return IsPointNearEllipse({x, y}, view->DocRectToClient(GetBoundRect(false))) != 0;
}

// ---- Transforms -------------------------------------------------------------------------------

void EEllipseShape::Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    // Only the difference of the two points matters: moving from (10, 10) to (15, 7) takes a
    // handle at (100, 50) to (105, 47).
    SElem::Move(fromX, fromY, toX, toY);
    const int32_t dx = toX - fromX, dy = toY - fromY;
    m_start = {m_start.x + dx, m_start.y + dy};
    m_end = {m_end.x + dx, m_end.y + dy};
}

void EEllipseShape::ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t scalePen)
{
    // The distance from the centre is scaled and truncated, then added back. With centre 10 and
    // factor 1.5, coordinate 15 becomes 10 + 7 = 17.
    auto scale = [factor](int32_t c, int32_t c0) {
        return c0 + TruncateToInt(factor * (static_cast<double>(c) - c0));
    };
    m_start = {scale(m_start.x, centreX), scale(m_start.y, centreY)};
    m_end = {scale(m_end.x, centreX), scale(m_end.y, centreY)};
    SElem::ScaleAbout(centreX, centreY, factor, scalePen);
    // The absolute factor keeps the pen width from turning negative when the factor is negative.
    if (GetScalePenWidth() && scalePen != 0)
        SetPenWidth(TruncateToInt(std::fabs(factor) * m_pen.width), 0);
}

void EEllipseShape::ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                                 double factorY, int32_t scalePen)
{
    // Read before the base call changes the bounds, since the handles are mapped relative to the
    // old rectangle.
    const IRect old = GetBoundRect(false);
    // X is measured from the left edge and y from the bottom edge. With old bottom 100, new bottom
    // 300 and factorY 2, a handle at y 40 lands at 300 - 120 = 180.
    auto map = [&](IPoint p) {
        return IPoint{TruncateToInt(left + (static_cast<double>(p.x) - old.left) * factorX),
                      TruncateToInt(bottom + (static_cast<double>(p.y) - old.bottom) * factorY)};
    };
    m_start = map(m_start);
    m_end = map(m_end);
    SElem::ResizeToRect(left, top, right, bottom, factorX, factorY, scalePen);
    // The pen has one width, so it takes the mean of both factors: 2 and 1 turn width 10 into 15.
    if (GetScalePenWidth() && scalePen != 0)
        SetPenWidth(TruncateToInt((std::fabs(factorX) + std::fabs(factorY)) / 2.0 * m_pen.width), 0);
}

void EEllipseShape::SetBoundRectRaw(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    SElem::SetBoundRectRaw(left, top, right, bottom);
    // Setting raw bounds discards any sector, so a caller that needs one must set the handles
    // afterwards.
    m_start = m_end = ellipse_shape::RightmostPoint(m_bounds);
}

void EEllipseShape::Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy)
{
    // Only the centre is mirrored; the rectangle is rebuilt around it with its old width and
    // height, so it stays upright even for a slanted axis.
    const IRect r = GetBoundRect(false);
    IPoint c = Centre(r);
    MirrorPoint(c.x, c.y, x1, y1, x2, y2);
    const int32_t w = r.Width(), h = r.Height();
    // Integer division drops the half: width 5 gives left = c.x - 2 and right = c.x + 3, so the
    // size is kept exactly.
    const int32_t left = c.x + (-w) / 2, top = c.y + (-h) / 2;
    SetBoundRect({left + dx, top + dy, left + w + dx, top + h + dy});
    // The handles are reflected in the same axis and then shifted by the same dx and dy as the
    // bounds.
    MirrorPoint(m_start.x, m_start.y, x1, y1, x2, y2);
    MirrorPoint(m_end.x, m_end.y, x1, y1, x2, y2);
    m_start = {m_start.x + dx, m_start.y + dy};
    m_end = {m_end.x + dx, m_end.y + dy};
    if (m_gradient)
        m_gradient->Mirror(dx, dy);
}

void EEllipseShape::DivideAndOffset(int32_t, int32_t, double) {}

// ---- Path copies ------------------------------------------------------------------------------

std::unique_ptr<EPath> EEllipseShape::CreatePathCopy(int32_t, int32_t steps)
{
    // The first parameter is ignored and steps serves as the outline density. Points and kinds
    // must stay equally long: four points give one move followed by three lines, and an empty
    // outline gives no kinds.
    auto path = std::make_unique<EPath>();
    path->m_points = PageOutline(steps);
    path->m_kinds.assign(path->m_points.size(), PathLineTo);
    if (!path->m_kinds.empty())
        path->m_kinds[0] = PathMoveTo;
    path->m_closed = 1;
    return path;
}

// ---- Envelope distortion ----------------------------------------------------------------------
// The envelope tool works on a path copy of the shape: the shape is saved, the distorted copy
// takes its place as a new path, or the saved state comes back.

void EEllipseShape::DistortSaveState(int32_t curveLines, int32_t, EPicture*)
{
    // The clone is taken while the shape is still intact, because DistortEnd restores from it.
    m_distortStart.push_back(Clone());
    std::unique_ptr<EPath> path = CreatePathCopy(0, 100);
    path->CopyAttributesFrom(*this);
    if (curveLines != 0)
        path->SmoothToBeziers(1);
    path->Select(true);
    path->SetBoundRect(GetBoundRect(false));
    path->Recalc(1);
    // Two equal copies are stored at the same index: one to be distorted, the other as the
    // reference that DistortApply maps from.
    m_distorted.push_back(path->Clone());
    m_distortReference.push_back(path->Clone());
    // Must come last, as the path took its bounds from the shape just above; DistortEnd sets them
    // again from the saved clone.
    ClearBoundRect();
}

void EEllipseShape::DistortReplace(ViewMapping* view)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    // The path joins the undo level the distortion opened, so that one undo takes back both the
    // path and the shape's removal.
    if (doc && !m_distorted.empty() && m_distorted.front())
        ElementOwner(doc).AddElement(m_distorted.front()->Clone(), false);
    m_deleted = 1;
    DistortClearStates(true);
}

void EEllipseShape::DistortApply(const DistortionEnvelope* envelope, int32_t)
{
    if (!envelope)
        return;
    // Works on index pairs, so the shorter list sets the limit; null entries and those that are
    // not paths are skipped.
    const std::size_t pairs = std::min(m_distorted.size(), m_distortReference.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        auto* distorted = dynamic_cast<EPath*>(m_distorted[i].get());
        auto* reference = dynamic_cast<EPath*>(m_distortReference[i].get());
        if (distorted && reference)
            distorted->MapFromReference(*reference, *envelope);
    }
}

void EEllipseShape::DistortEnd()
{
    for (const auto& saved : m_distortStart) {
        if (!saved)
            continue;
        CopyFrom(*saved);
        // The bounds are restored explicitly because DistortSaveState cleared them.
        SetBoundRect(saved->GetBoundRect(false));
    }
    DistortClearStates(true);
}

// ---- Copies -------------------------------------------------------------------------------

void EEllipseShape::CopyToClone(EEllipseShape& copy)
{
    // The copy starts unselected and outside any undo level. The bounds are not assigned here,
    // unlike in CopyShapeFrom.
    copy.Select(false);
    copy.m_textEditFlag = 0;
    copy.m_undoAction = 0;
    copy.m_undoLevel = 0;
    copy.m_tag2 = m_tag2;
    copy.m_doc = m_doc;
    copy.m_recordVersion = m_recordVersion;
    copy.m_pen = m_pen;
    copy.m_brush = m_brush;
    copy.m_closed = m_closed;
    copy.m_deleted = m_deleted;
    copy.m_start = m_start;
    copy.m_end = m_end;
    copy.m_gradientRect = m_gradientRect;
    copy.m_useGradientRect = m_useGradientRect;
    copy.m_direction = m_direction;
    copy.SetLineCap(GetLineCap());
    copy.SetLineJoin(GetLineJoin());
    copy.SetMiterLimit(GetMiterLimit());
    copy.SetScalePenWidth(GetScalePenWidth());
    // The gradient is cloned so that each shape owns its own; without one the copy's pointer
    // becomes null.
    copy.m_gradient = m_gradient ? m_gradient->Clone() : nullptr;
    copy.m_gradientFlag = m_gradientFlag;
    copy.SetEngraveDepth(GetEngraveDepth());
    copy.SetLocked(IsLocked());
}

void EEllipseShape::CopyShapeFrom(EEllipseShape& from)
{
    Select(false);
    m_textEditFlag = 0;
    m_undoLevel = 0;
    m_doc = from.m_doc;
    m_recordVersion = from.m_recordVersion;
    // The bounds are set before the handles, so the handles taken from the source are the final
    // ones.
    SetBoundRect(from.GetBoundRect(false));
    m_deleted = from.m_deleted;
    m_closed = from.m_closed;
    m_pen = from.m_pen;
    m_brush = from.m_brush;
    m_start = from.m_start;
    m_end = from.m_end;
    m_direction = from.m_direction;
    SetLineCap(from.GetLineCap());
    SetLineJoin(from.GetLineJoin());
    SetMiterLimit(from.GetMiterLimit());
    m_gradientRect = from.m_gradientRect;
    m_useGradientRect = from.m_useGradientRect;
    m_gradient = from.m_gradient ? from.m_gradient->Clone() : nullptr;
    m_gradientFlag = from.m_gradientFlag;
    SetEngraveDepth(from.GetEngraveDepth());
}
