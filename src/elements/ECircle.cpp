#include "elements/ECircle.h"

#include "cutting/NDecoupe.h"
#include "document/SDoc.h"
#include "elements/EEllipseCommon.h"
#include "elements/EEllipseStrings.h"
#include "elements/EPath.h"
#include "elements/SGradient.h"
#include "geometry/Arcs.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/PointTransform.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Region.h"
#include "platform/ui/StringTable.h"
#include "tools/CMesureInfo.h"
#include "view/SView.h"

#include <cmath>
#include <utility>

PLAT_IMPLEMENT_SERIAL(ECircle, 105 | plat::VersionableSchema)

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

// A closed path of one move, an arc about `centre` running clockwise from `from` to `to`, and
// the line back.
std::unique_ptr<EPath> ClosedArcPiece(IPoint from, IPoint centre, IPoint to)
{
    auto piece = std::make_unique<EPath>();
    piece->m_kinds = {PathMoveTo, PathArc, PathLineTo};
    piece->m_points = {from, centre, IPoint{1, 0}, to, from};
    piece->m_closed = 1;
    piece->Recalc(1);
    return piece;
}

} // namespace

// ---- Construction ---------------------------------------------------------------------------

ECircle::ECircle()
{
    m_recordVersion = 6;
    m_closed = 1;
    m_direction = 1;
    ClearBoundRect();
    m_start = m_end = IPoint{};
}

ECircle::ECircle(int32_t left, int32_t top, int32_t right, int32_t bottom) : ECircle()
{
    SetBoundRect({left, top, right, bottom});
    m_start = m_end = {m_bounds.right, (m_bounds.top + m_bounds.bottom) / 2};
}

ECircle::~ECircle() = default;

PointList ECircle::PageOutline(double density)
{
    return ellipse_shape::PageOutline(GetBoundRect(false), m_start, m_end, m_direction, density);
}

PointList ECircle::ViewOutline(SView* view, double density)
{
    if (!view)
        return {};
    return ellipse_shape::ViewOutline(*view, GetBoundRect(false), m_start, m_end, m_direction, density);
}

// ---- Records ----------------------------------------------------------------------------

void ECircle::Serialize(plat::Archive& archive)
{
    EShape::Serialize(archive);
    ellipse_shape::SerializeHandles(archive, *this, m_start, m_end, m_direction, false);
    m_closed = 1;
}

void ECircle::WriteRawStream(plat::File& file, int32_t option)
{
    EShape::WriteRawStream(file, option);
    ellipse_shape::WriteRawHandles(file, m_start, m_end);
}

void ECircle::ReadRawStream(plat::File& file, int32_t& byteCount)
{
    EShape::ReadRawStream(file, byteCount);
    ellipse_shape::ReadRawHandles(file, byteCount, m_start, m_end);
}

// ---- Kinds, measures and output -------------------------------------------------------------

bool ECircle::IsSameKind(const SElem* other) const
{
    return other && const_cast<SElem*>(other)->IsCircle();
}

bool ECircle::IsCircle()
{
    return true;
}

bool ECircle::IsSelected()
{
    return m_selected != 0;
}

void ECircle::CountSegments(int32_t&, int32_t&, int32_t&, int32_t&, int32_t& circles, int32_t&, int32_t&)
{
    circles += 1;
}

void ECircle::SetEngraveDepth(EngraveDepth record)
{
    m_machining.engraveDepth = record.depth;
    m_machining.passes = record.passes;
}

EngraveDepth ECircle::GetEngraveDepth()
{
    return EngraveDepth{m_machining.engraveDepth, m_machining.passes, 0};
}

void ECircle::WritePostScriptPath(CPrn* prn, int32_t option)
{
    std::unique_ptr<EPath> copy = CreatePathCopy(0, 100);
    copy->CopyAttributesFrom(*this);
    copy->WritePostScriptPath(prn, option);
}

void ECircle::WritePostScriptPaint(CPrn* prn, int32_t option)
{
    std::unique_ptr<EPath> copy = CreateFlatPathCopy(100);
    copy->CopyAttributesFrom(*this);
    copy->WritePostScriptPaint(prn, option);
}

void ECircle::AppendToCutJob(int32_t, int32_t, NDecoupe* output, CCutInfo* settings)
{
    if (!output)
        return;
    ellipse_shape::AppendCutPasses(
        *this, settings, [&] { output->OutputCircle(this, m_start.x, m_start.y, m_end.x, m_end.y); });
}

void ECircle::GetDescription(SView* view, std::vector<std::string>& lines)
{
    const IRect r = GetBoundRect(false);
    const IPoint c = Centre(r);
    lines.push_back(plat::ui::LoadString(IDS_CIRCLE_TITLE) + "(" + DescribeLength(view, c.x) + "," +
                    DescribeLength(view, c.y) + "), " + plat::ui::LoadString(IDS_RADIUS) + " (" +
                    DescribeLength(view, (r.right - r.left) / 2) + ")");
    EShape::GetDescription(view, lines);
}

void ECircle::AddMeasureInfo(SView*, std::vector<std::unique_ptr<CMesureInfo>>& measures, int32_t)
{
    const IRect r = GetBoundRect(false);
    const double radius = InternalToUnit((r.right - r.left) / 2.0, DocUnitsPerInch, MeasureUnit);
    auto measure = std::make_unique<CMesureInfo>();
    measure->m_length = 2.0 * Pi * radius;
    measure->m_area = radius * (radius * Pi);
    measures.push_back(std::move(measure));
}

// ---- Hit tests ------------------------------------------------------------------------------

bool ECircle::IsStartPointInside(SElem* other)
{
    return other && other->IsPointInside(m_start.x, m_start.y);
}

bool ECircle::IsPointInside(int32_t x, int32_t y)
{
    const IRect r = GetBoundRect(false);
    const IPoint c = Centre(r);
    return PointDistance(x, y, c.x, c.y) < (r.bottom - r.top) / 2.0;
}

bool ECircle::HitTest(SView* view, int32_t x, int32_t y, int32_t onArea)
{
    if (!SElem::HitTest(view, x, y, onArea))
        return false;
    if (onArea != 0 || IsFilled())
        return ContainsPoint(view, x, y);
    return IsPointNearEllipse({x, y}, view->DocRectToClient(GetBoundRect(false))) != 0;
}

bool ECircle::ContainsPoint(SView* view, int32_t x, int32_t y)
{
    if (!SElem::HitTest(view, x, y, 0))
        return false;
    const IRect client = Normalized(view->DocRectToClient(GetBoundRect(false)));
    return plat::gdi::Region::FromEllipse(client.left, client.top, client.right, client.bottom)
        .Contains(x, y);
}

bool ECircle::HitTestSegment(SView* view, int32_t x, int32_t y, const IRect&)
{
    if (!view)
        return false;
    return IsPointNearEllipse({x, y}, view->DocRectToClient(GetBoundRect(false))) != 0;
}

// ---- Transforms -------------------------------------------------------------------------------

void ECircle::Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    SElem::Move(fromX, fromY, toX, toY);
    const int32_t dx = toX - fromX, dy = toY - fromY;
    m_start = {m_start.x + dx, m_start.y + dy};
    m_end = {m_end.x + dx, m_end.y + dy};
}

void ECircle::ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t scalePen)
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

void ECircle::ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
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

void ECircle::SetBoundRectRaw(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    SElem::SetBoundRectRaw(left, top, right, bottom);
    m_start = m_end = {m_bounds.right, (m_bounds.top + m_bounds.bottom) / 2};
}

void ECircle::Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy)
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
}

void ECircle::Rotate(int32_t centreX, int32_t centreY, double angle)
{
    const IRect r = GetBoundRect(false);
    const IPoint c = Centre(r);
    int32_t x = 0, y = 0;
    RotatePoint(centreX, centreY, c.x, c.y, angle, x, y);
    const int32_t w = r.Width(), h = r.Height();
    const int32_t left = x + (-w) / 2, top = y + (-h) / 2;
    SetBoundRect({left, top, left + w, top + h});
    RotatePoint(centreX, centreY, m_start.x, m_start.y, angle, m_start.x, m_start.y);
    RotatePoint(centreX, centreY, m_end.x, m_end.y, angle, m_end.x, m_end.y);
}

void ECircle::DivideAndOffset(int32_t, int32_t, double) {}

// ---- Resize by dragging ---------------------------------------------------------------------

void ECircle::SetRadiusToPoint(SView* view, int32_t x, int32_t y)
{
    if (!view)
        return;
    const IPoint p = view->ClientToDoc({x, y});
    const IPoint c = Centre(GetBoundRect(false));
    const double radius = PointDistance(c.x, c.y, p.x, p.y);
    const int32_t left = c.x - TruncateToInt(radius), top = c.y - TruncateToInt(radius);
    const int32_t side = TruncateToInt(2.0 * radius);
    SetBoundRect({left, top, left + side, top + side});
    auto keepDirection = [&](IPoint handle) {
        const double a = VectorAngle(c.x, c.y, handle.x, handle.y);
        return IPoint{c.x + TruncateToInt(std::cos(a) * radius), c.y + TruncateToInt(std::sin(a) * radius)};
    };
    m_start = keepDirection(m_start);
    m_end = keepDirection(m_end);
}

void ECircle::DrawHandleDragXor(SView* view, plat::gdi::DC* dc, int32_t, int32_t, int32_t x2, int32_t y2)
{
    if (!view)
        return;
    const IRect savedBounds = m_bounds;
    const IPoint savedStart = m_start, savedEnd = m_end;
    SetRadiusToPoint(view, x2, y2);
    Draw(view, dc, IRect{}, plat::gdi::rop::NotXorPen);
    m_bounds = savedBounds;
    m_start = savedStart;
    m_end = savedEnd;
}

void ECircle::MoveHandle(SView* view, int32_t, int32_t, int32_t x2, int32_t y2)
{
    if (!view)
        return;
    const IRect before = GetBoundRect(false);
    SetRadiusToPoint(view, x2, y2);
    const IRect after = GetBoundRect(true);
    view->InvalidateArea(Inflated(Normalized(view->DocRectToClient(UnionRects(before, after))), 10), true);
}

// ---- Path copies and the scissors -------------------------------------------------------------

std::unique_ptr<EPath> ECircle::CreatePathCopy(int32_t, int32_t steps)
{
    auto path = std::make_unique<EPath>();
    path->m_points = PageOutline(steps);
    path->m_kinds.assign(path->m_points.size(), PathLineTo);
    if (!path->m_kinds.empty())
        path->m_kinds[0] = PathMoveTo;
    path->m_closed = 1;
    return path;
}

std::unique_ptr<EPath> ECircle::CreateFlatPathCopy(int32_t)
{
    constexpr int32_t r = 5000;
    const auto k = TruncateToInt(4.0 * (std::sqrt(2.0) - 1.0) / 3.0 * r);
    auto path = std::make_unique<EPath>();
    path->m_kinds = {PathMoveTo, PathBezier, PathBezier, PathBezier, PathBezier};
    path->m_points = {{0, r},   {k, r},   {r, k},  {r, 0},  {r, -k}, {k, -r}, {0, -r},
                      {-k, -r}, {-r, -k}, {-r, 0}, {-r, k}, {-k, r}, {0, r}};
    path->m_closed = 1;
    path->Recalc(1);
    const IRect b = GetBoundRect(false);
    const double factor = (b.right - b.left) / 2.0 / r;
    path->ResizeToRect(b.left, b.top, b.right, b.bottom, factor, factor, 0);
    return path;
}

bool ECircle::CutAlongSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                              std::vector<std::unique_ptr<EPath>>& pieces, PointList&)
{
    const IRect bounds = GetBoundRect(false);
    if (!RectsOverlap(Inflated(NormalizedRect(x1, y1, x2, y2), 2), bounds))
        return false;
    const IPoint c = Centre(bounds);
    const int32_t radius = (bounds.right - bounds.left) / 2;
    const IPoint start{c.x - radius, c.y};
    DPoint first, second;
    if (ArcLineCrossing(start, c, 1, start, {x1, y1}, {x2, y2}, first, second) != 2)
        return false;
    const IPoint p1{TruncateToInt(first.x), TruncateToInt(first.y)};
    const IPoint p2{TruncateToInt(second.x), TruncateToInt(second.y)};
    // A segment that only touches the circle cuts nothing off.
    if (p1 == p2)
        return false;
    for (auto [from, to] : {std::pair{p1, p2}, std::pair{p2, p1}}) {
        std::unique_ptr<EPath> half = ClosedArcPiece(from, c, to);
        half->CopyAttributesFrom(*this);
        pieces.push_back(std::move(half));
    }
    return true;
}

// ---- Envelope distortion ----------------------------------------------------------------------

void ECircle::DistortSaveState(int32_t curveLines, int32_t, EPicture*)
{
    ellipse_shape::DistortSaveState(*this, curveLines);
}

void ECircle::DistortReplace(SView* view)
{
    ellipse_shape::DistortReplace(*this, view);
}

void ECircle::DistortEnd()
{
    ellipse_shape::DistortEnd(*this);
}

// ---- Copies -------------------------------------------------------------------------------

std::unique_ptr<SElem> ECircle::Clone()
{
    const IRect r = GetBoundRect(false);
    auto copy = std::make_unique<ECircle>(r.left, r.top, r.right, r.bottom);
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

void ECircle::CopyFrom(const SElem& other)
{
    const auto* source = dynamic_cast<const ECircle*>(&other);
    if (!source || source == this)
        return;
    auto& from = const_cast<ECircle&>(*source);
    Select(false);
    m_spare2 = 0;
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
    SetEngraveDepth(from.GetEngraveDepth());
    SetLocked(from.IsLocked());
}
