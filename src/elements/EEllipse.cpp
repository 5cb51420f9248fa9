#include "elements/EEllipse.h"

#include "cutting/NDecoupe.h"
#include "document/SDoc.h"
#include "elements/EEllipseCommon.h"
#include "elements/EEllipseStrings.h"
#include "elements/EPath.h"
#include "elements/SGradient.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/PointTransform.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Region.h"
#include "platform/ui/StringTable.h"
#include "view/SView.h"

#include <cmath>

PLAT_IMPLEMENT_SERIAL(EEllipse, 105 | plat::VersionableSchema)

namespace {

IRect Normalized(const IRect& r)
{
    return NormalizedRect(r.left, r.top, r.right, r.bottom);
}

IRect Inflated(const IRect& r, int32_t by)
{
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

IPoint Centre(const IRect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool InRect(const IRect& r, IPoint p)
{
    return IsPointInRectInclusive(p.x, p.y, r.left, r.top, r.right, r.bottom);
}

} // namespace

// ---- Construction ---------------------------------------------------------------------------

EEllipse::EEllipse()
{
    m_recordVersion = 6;
    m_dragAnchor = IPoint{};
    ClearBoundRect();
    m_start = m_end = IPoint{};
    m_closed = 1;
    m_direction = 1;
}

EEllipse::EEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom) : EEllipse()
{
    SetBoundRect({left, top, right, bottom});
    m_start = m_end = {m_bounds.right, (m_bounds.top + m_bounds.bottom) / 2};
}

EEllipse::~EEllipse() = default;

void EEllipse::SetPiePoints(int32_t startX, int32_t startY, int32_t endX, int32_t endY)
{
    m_start = {startX, startY};
    m_end = {endX, endY};
}

PointList EEllipse::PageOutline(double density)
{
    return ellipse_shape::PageOutline(GetBoundRect(false), m_start, m_end, m_direction, density);
}

PointList EEllipse::ViewOutline(SView* view, double density)
{
    if (!view)
        return {};
    return ellipse_shape::ViewOutline(*view, GetBoundRect(false), m_start, m_end, m_direction, density);
}

// ---- Records ----------------------------------------------------------------------------

void EEllipse::Serialize(plat::Archive& archive)
{
    EShape::Serialize(archive);
    ellipse_shape::SerializeHandles(archive, *this, m_start, m_end, m_direction, true);
    m_closed = 1;
}

void EEllipse::WriteRawStream(plat::File& file, int32_t option)
{
    EShape::WriteRawStream(file, option);
    ellipse_shape::WriteRawHandles(file, m_start, m_end);
}

void EEllipse::ReadRawStream(plat::File& file, int32_t& byteCount)
{
    EShape::ReadRawStream(file, byteCount);
    ellipse_shape::ReadRawHandles(file, byteCount, m_start, m_end);
}

// ---- Kinds, measures and output -------------------------------------------------------------

bool EEllipse::IsSameKind(const SElem* other) const
{
    return other && const_cast<SElem*>(other)->IsEllipse();
}

bool EEllipse::IsEllipse()
{
    return true;
}

bool EEllipse::IsSelected()
{
    return m_selected != 0;
}

void EEllipse::CountSegments(int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t& ellipses, int32_t&)
{
    ellipses += 1;
}

void EEllipse::SetEngraveDepth(EngraveDepth record)
{
    m_machining.engraveDepth = record.depth;
    m_machining.passes = record.passes;
}

EngraveDepth EEllipse::GetEngraveDepth()
{
    return EngraveDepth{m_machining.engraveDepth, m_machining.passes, 0};
}

void EEllipse::WritePostScriptPath(CPrn* prn, int32_t option)
{
    std::unique_ptr<EPath> copy = CreatePathCopy(0, 100);
    copy->CopyAttributesFrom(*this);
    copy->WritePostScriptPath(prn, option);
}

void EEllipse::WritePostScriptPaint(CPrn* prn, int32_t option)
{
    std::unique_ptr<EPath> copy = CreateFlatPathCopy(100);
    copy->CopyAttributesFrom(*this);
    copy->WritePostScriptPaint(prn, option);
}

void EEllipse::AppendToCutJob(int32_t, int32_t, NDecoupe* output, CCutInfo* settings)
{
    if (!output)
        return;
    ellipse_shape::AppendCutPasses(
        *this, settings, [&] { output->OutputEllipse(this, m_start.x, m_start.y, m_end.x, m_end.y); });
}

void EEllipse::GetDescription(SView* view, std::vector<std::string>& lines)
{
    const IRect r = GetBoundRect(false);
    const IPoint c = Centre(r);
    lines.push_back(plat::ui::LoadString(IDS_ELLIPSE_TITLE) + "(" + DescribeLength(view, c.x) + "," +
                    DescribeLength(view, c.y) + "), " + plat::ui::LoadString(IDS_HORIZONTAL_RADIUS) + " (" +
                    DescribeLength(view, (r.right - r.left) / 2) + "), " +
                    plat::ui::LoadString(IDS_VERTICAL_RADIUS) + " (" +
                    DescribeLength(view, (r.bottom - r.top) / 2) + ")");
    EShape::GetDescription(view, lines);
}

// ---- Hit tests ------------------------------------------------------------------------------

bool EEllipse::IsStartPointInside(SElem* other)
{
    return other && other->IsPointInside(m_start.x, m_start.y);
}

bool EEllipse::IsPointInside(int32_t x, int32_t y)
{
    const IRect r = GetBoundRect(false);
    const IPoint c = Centre(r);
    const double rx = ((r.right - r.left) / 2) / 10000.0;
    const double ry = ((r.bottom - r.top) / 2) / 10000.0;
    if (rx == 0.0 || ry == 0.0)
        return false;
    const double dx = (x - c.x) / 10000.0 / rx, dy = (y - c.y) / 10000.0 / ry;
    return dx * dx + dy * dy < 1.0;
}

bool EEllipse::HitTest(SView* view, int32_t x, int32_t y, int32_t onArea)
{
    if (!SElem::HitTest(view, x, y, onArea))
        return false;
    if (onArea != 0 || IsFilled())
        return ContainsPoint(view, x, y);
    return IsPointNearEllipse({x, y}, view->DocRectToClient(GetBoundRect(false))) != 0;
}

bool EEllipse::ContainsPoint(SView* view, int32_t x, int32_t y)
{
    if (!SElem::HitTest(view, x, y, 0))
        return false;
    const PointList outline = ViewOutline(view, 20);
    if (outline.size() < 3)
        return false;
    return plat::gdi::Region::FromPolygon(outline, plat::gdi::fill::Alternate).Contains(x, y);
}

bool EEllipse::HitTestSegment(SView* view, int32_t x, int32_t y, const IRect&)
{
    if (!view)
        return false;
    if (IsWhole())
        return IsPointNearEllipse({x, y}, view->DocRectToClient(GetBoundRect(false))) != 0;
    const PointList outline = ViewOutline(view, 20);
    return IsPointNearPolyline({x, y}, outline.data(), static_cast<int>(outline.size()), 3) != 0;
}

// ---- Transforms -------------------------------------------------------------------------------

void EEllipse::Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    SElem::Move(fromX, fromY, toX, toY);
    const int32_t dx = toX - fromX, dy = toY - fromY;
    m_start = {m_start.x + dx, m_start.y + dy};
    m_end = {m_end.x + dx, m_end.y + dy};
}

void EEllipse::ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t scalePen)
{
    auto scale = [factor](int32_t c, int32_t c0) {
        return c0 + TruncateToInt(factor * (static_cast<double>(c) - c0));
    };
    m_start = {scale(m_start.x, centreX), scale(m_start.y, centreY)};
    m_end = {scale(m_end.x, centreX), scale(m_end.y, centreY)};
    SElem::ScaleAbout(centreX, centreY, factor, scalePen);
    if (GetScalePenWidth() && scalePen != 0)
        SetPenWidth(TruncateToInt(std::fabs(factor) * m_pen.width), 0);
}

void EEllipse::ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                            double factorY, int32_t scalePen)
{
    const IRect old = GetBoundRect(false);
    auto map = [&](IPoint p) {
        return IPoint{TruncateToInt(left + (static_cast<double>(p.x) - old.left) * factorX),
                      TruncateToInt(bottom + (static_cast<double>(p.y) - old.bottom) * factorY)};
    };
    m_start = map(m_start);
    m_end = map(m_end);
    SElem::ResizeToRect(left, top, right, bottom, factorX, factorY, scalePen);
    if (GetScalePenWidth() && scalePen != 0)
        SetPenWidth(TruncateToInt((std::fabs(factorX) + std::fabs(factorY)) / 2.0 * m_pen.width), 0);
}

void EEllipse::SetBoundRectRaw(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    SElem::SetBoundRectRaw(left, top, right, bottom);
    m_start = m_end = {m_bounds.right, (m_bounds.top + m_bounds.bottom) / 2};
}

void EEllipse::Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy)
{
    const IRect r = GetBoundRect(false);
    IPoint c = Centre(r);
    MirrorPoint(c.x, c.y, x1, y1, x2, y2);
    const int32_t w = r.Width(), h = r.Height();
    const int32_t left = c.x + (-w) / 2, top = c.y + (-h) / 2;
    SetBoundRect({left + dx, top + dy, left + w + dx, top + h + dy});
    MirrorPoint(m_start.x, m_start.y, x1, y1, x2, y2);
    MirrorPoint(m_end.x, m_end.y, x1, y1, x2, y2);
    m_start = {m_start.x + dx, m_start.y + dy};
    m_end = {m_end.x + dx, m_end.y + dy};
    // The mirror image of a counter-clockwise sector runs clockwise.
    m_direction = m_direction == 0 ? 1 : 0;
}

void EEllipse::DivideAndOffset(int32_t, int32_t, double) {}

// ---- Sector handles -------------------------------------------------------------------------

int32_t EEllipse::HitTestPieHandle(SView* view, int32_t x, int32_t y)
{
    if (!view)
        return 0;
    const int32_t h = ellipse_shape::HandleHalfSize();
    auto onHandle = [&](IPoint handle) {
        const IPoint c = view->DocToClient(handle);
        return x >= c.x - h && x < c.x + h && y >= c.y - h && y < c.y + h;
    };
    if (onHandle(m_start))
        return 1;
    if (onHandle(m_end))
        return 2;
    return 0;
}

void EEllipse::MoveHandleTo(SView* view, IPoint clientPoint, int32_t handle)
{
    if (!view || (handle != 1 && handle != 2))
        return;
    const IPoint p = view->ClientToDoc(clientPoint);
    const IRect r = GetBoundRect(false);
    const IPoint c = Centre(r);
    const int32_t width = r.Width(), height = r.Height();
    const double a = EllipseAngle(c.x, c.y, p.x, p.y, width / 2, height / 2);
    const IPoint onOutline{TruncateToInt(std::cos(a) * width / 2.0 + c.x),
                           TruncateToInt(std::sin(a) * height / 2.0 + c.y)};
    (handle == 1 ? m_start : m_end) = onOutline;
}

void EEllipse::DrawPieHandleDragXor(SView* view, plat::gdi::DC* dc, IPoint point, int32_t handle)
{
    Draw(view, dc, IRect{}, plat::gdi::rop::NotXorPen);
    MoveHandleTo(view, point, handle);
    Draw(view, dc, IRect{}, plat::gdi::rop::NotXorPen);
}

void EEllipse::MovePieHandle(SView* view, IPoint point, int32_t handle)
{
    if (!view)
        return;
    MoveHandleTo(view, point, handle);
    if (PointDistance(m_start.x, m_start.y, m_end.x, m_end.y) < 100.0)
        m_start = m_end;
    view->InvalidateArea(Normalized(view->DocRectToClient(GetBoundRect(true))), true);
}

bool EEllipse::ScaleToAnchor(SView* view, int32_t x, int32_t y)
{
    if (!view)
        return false;
    const IPoint p = view->ClientToDoc({x, y});
    const IRect r = GetBoundRect(false);
    const IPoint c = Centre(r);
    const double anchorDistance = PointDistance(m_dragAnchor.x, m_dragAnchor.y, c.x, c.y);
    // A drag that starts on the centre gives no scale to follow.
    if (anchorDistance == 0.0)
        return false;
    const double factor = PointDistance(p.x, p.y, c.x, c.y) / anchorDistance;
    if (factor == 1.0)
        return false;
    const double h = r.Height() * factor, w = r.Width() * factor;
    const int32_t left = c.x - TruncateToInt(w / 2), top = c.y - TruncateToInt(h / 2);
    SetBoundRect({left, top, left + TruncateToInt(2 * (w / 2)), top + TruncateToInt(2 * (h / 2))});
    const IPoint nc = Centre(m_bounds);
    auto keepAngle = [&](IPoint handle) {
        const double a = EllipseAngle(nc.x, nc.y, handle.x, handle.y, w / 2, h / 2);
        return IPoint{nc.x + TruncateToInt(std::cos(a) * w / 2), nc.y + TruncateToInt(std::sin(a) * h / 2)};
    };
    m_start = keepAngle(m_start);
    m_end = keepAngle(m_end);
    return true;
}

void EEllipse::DrawHandleDragXor(SView* view, plat::gdi::DC* dc, int32_t, int32_t, int32_t x2, int32_t y2)
{
    if (!view)
        return;
    const IRect savedBounds = m_bounds;
    const IPoint savedStart = m_start, savedEnd = m_end;
    if (m_dragAnchor == IPoint{})
        m_dragAnchor = view->ClientToDoc({x2, y2});
    ScaleToAnchor(view, x2, y2);
    Draw(view, dc, IRect{}, plat::gdi::rop::NotXorPen);
    m_bounds = savedBounds;
    m_start = savedStart;
    m_end = savedEnd;
}

void EEllipse::MoveHandle(SView* view, int32_t, int32_t, int32_t x2, int32_t y2)
{
    if (!view)
        return;
    const IRect before = GetBoundRect(true);
    ScaleToAnchor(view, x2, y2);
    const IRect after = GetBoundRect(true);
    const IRect both = UnionRects(before, after);
    view->InvalidateArea(Inflated(Normalized(view->DocRectToClient(both)), 10), true);
    m_dragAnchor = IPoint{};
}

// ---- Eraser ------------------------------------------------------------------------------

bool EEllipse::EraseInRect(ElemList& replacement, const IRect& rect)
{
    replacement.clear();
    const IRect area = Normalized(rect);
    if (!RectsOverlap(GetBoundRect(false), area))
        return false;
    const bool startIn = InRect(area, m_start), endIn = InRect(area, m_end);
    if (startIn && endIn)
        return true;
    if (!startIn && !endIn)
        return false;
    std::unique_ptr<SElem> whole = Clone();
    auto* ellipse = static_cast<EEllipse*>(whole.get());
    if (startIn)
        ellipse->m_start = ellipse->m_end;
    else
        ellipse->m_end = ellipse->m_start;
    replacement.push_back(std::move(whole));
    return true;
}

// ---- Path copies and what is built on them ----------------------------------------------------

std::unique_ptr<EPath> EEllipse::CreatePathCopy(int32_t, int32_t steps)
{
    auto path = std::make_unique<EPath>();
    path->m_points = PageOutline(steps);
    path->m_kinds.assign(path->m_points.size(), PathLineTo);
    if (!path->m_kinds.empty())
        path->m_kinds[0] = PathMoveTo;
    path->m_closed = 1;
    path->Recalc(1);
    return path;
}

std::unique_ptr<EPath> EEllipse::CreateFlatPathCopy(int32_t steps)
{
    std::unique_ptr<EPath> path = CreatePathCopy(0, steps);
    path->SmoothToBeziers(1);
    return path;
}

bool EEllipse::CutAlongSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               std::vector<std::unique_ptr<EPath>>& pieces, PointList& cutPoints)
{
    const IRect box = Inflated(NormalizedRect(x1, y1, x2, y2), 2);
    if (!RectsOverlap(box, GetBoundRect(false)))
        return false;
    std::unique_ptr<EPath> path = CreatePathCopy(0, 100);
    path->SmoothToBeziers(1);
    path->CopyAttributesFrom(*this);
    return path->CutAlongSegment(x1, y1, x2, y2, pieces, cutPoints);
}

// ---- Envelope distortion ----------------------------------------------------------------------

void EEllipse::DistortSaveState(int32_t curveLines, int32_t, EPicture*)
{
    ellipse_shape::DistortSaveState(*this, curveLines);
}

void EEllipse::DistortReplace(SView* view)
{
    ellipse_shape::DistortReplace(*this, view);
}

void EEllipse::DistortEnd()
{
    ellipse_shape::DistortEnd(*this);
}

// ---- Copies -------------------------------------------------------------------------------

std::unique_ptr<SElem> EEllipse::Clone()
{
    const IRect r = GetBoundRect(false);
    auto copy = std::make_unique<EEllipse>(r.left, r.top, r.right, r.bottom);
    copy->Select(false);
    copy->m_spare2 = 0;
    copy->m_undoAction = 0;
    copy->m_undoLevel = 0;
    copy->m_tag2 = m_tag2;
    copy->m_doc = m_doc;
    copy->m_recordVersion = m_recordVersion;
    copy->m_pen = m_pen;
    copy->m_brush = m_brush;
    copy->m_closed = m_closed;
    copy->m_deleted = m_deleted;
    copy->m_start = m_start;
    copy->m_end = m_end;
    copy->m_gradientRect = m_gradientRect;
    copy->m_useGradientRect = m_useGradientRect;
    copy->m_direction = m_direction;
    copy->SetLineCap(GetLineCap());
    copy->SetLineJoin(GetLineJoin());
    copy->SetMiterLimit(GetMiterLimit());
    copy->SetScalePenWidth(GetScalePenWidth());
    copy->m_gradient = m_gradient ? m_gradient->Clone() : nullptr;
    copy->m_gradientFlag = m_gradientFlag;
    copy->SetEngraveDepth(GetEngraveDepth());
    copy->SetLocked(IsLocked());
    return copy;
}

void EEllipse::CopyFrom(const SElem& other)
{
    const auto* source = dynamic_cast<const EEllipse*>(&other);
    if (!source || source == this)
        return;
    auto& from = const_cast<EEllipse&>(*source);
    Select(false);
    m_spare2 = 0;
    m_undoAction = 0;
    m_undoLevel = 0;
    m_doc = from.m_doc;
    m_recordVersion = from.m_recordVersion;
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
    SetScalePenWidth(from.GetScalePenWidth());
    SetEngraveDepth(from.GetEngraveDepth());
    SetLocked(false);
}
