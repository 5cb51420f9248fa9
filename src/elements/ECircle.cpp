/*
 * Gives the circle its own measures, hit tests, rotation, drag resize and conversion to paths.
 * Nearly all of it starts from the bounding rectangle kept by the base class and takes the centre
 * and half the width or height from there, while m_start and m_end hold the two handles. Rotate
 * and SetRadiusToPoint read the old centre first, then write the bounds, then both handles, so
 * bounds and handles have to be changed together. The drag preview and MoveHandle share
 * SetRadiusToPoint and so compute the same radius. Cutting and flattening build separate EPath
 * objects from the bounds.
 */
#include "elements/ECircle.h"
#include "elements/SGradient.h"

#include "elements/CutOutput.h"
#include "elements/EEllipseCommon.h"
#include "elements/EEllipseStrings.h"
#include "elements/EPath.h"
#include "geometry/Arcs.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/PointTransform.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Region.h"
#include "platform/ui/StringTable.h"
#include "tools/elements/CMesureInfo.h"
#include "elements/ViewMapping.h"

#include <cmath>
#include <utility>

PLAT_IMPLEMENT_SERIAL(ECircle, 105 | plat::VersionableSchema)

using ellipse_shape::Centre;

namespace {

// A closed path of one move, an arc about `centre` running clockwise from `from` to `to`, and
// the line back.
std::unique_ptr<EPath> ClosedArcPiece(IPoint from, IPoint centre, IPoint to)
{
    auto piece = std::make_unique<EPath>();
    piece->m_kinds = {PathMoveTo, PathArc, PathLineTo};
    // The arc takes three of the five points: its centre, a direction pair and its end. {1, 0}
    // selects clockwise. The move and the line take one point each, so kinds and points have to be
    // changed together.
    piece->m_points = {from, centre, IPoint{1, 0}, to, from};
    piece->m_closed = 1;
    piece->Recalc(1);
    return piece;
}

} // namespace

// ---- Construction ---------------------------------------------------------------------------

ECircle::ECircle() = default;

ECircle::ECircle(int32_t left, int32_t top, int32_t right, int32_t bottom) : ECircle()
{
    PlaceInBounds({left, top, right, bottom});
}

ECircle::~ECircle() = default;

// ---- Kinds, measures and output -------------------------------------------------------------

bool ECircle::IsSameKind(const SElem* other) const
{
    return other && const_cast<SElem*>(other)->IsCircle();
}

bool ECircle::IsCircle()
{
    return true;
}

void ECircle::CountSegments(int32_t&, int32_t&, int32_t&, int32_t&, int32_t& circles, int32_t&, int32_t&)
{
    circles += 1;
}

void ECircle::AppendToCutJob(int32_t, int32_t, CutOutput* output, CCutInfo* settings)
{
    if (!output)
        return;
    // The lambda emits a single circle with its two handles; AppendCutPasses gets it as a callback
    // together with the cut settings.
    ellipse_shape::AppendCutPasses(
        *this, settings, [&] { output->OutputCircle(this, m_start.x, m_start.y, m_end.x, m_end.y); });
}

void ECircle::GetDescription(ViewMapping* view, std::vector<std::string>& lines)
{
    const IRect r = GetBoundRect(false);
    const IPoint c = Centre(r);
    // The radius is half the width in whole document units, so a width of 2001 is described as
    // 1000.
    lines.push_back(plat::ui::LoadString(IDS_CIRCLE_TITLE) + "(" + DescribeLength(view, c.x) + "," +
                    DescribeLength(view, c.y) + "), " + plat::ui::LoadString(IDS_RADIUS) + " (" +
                    DescribeLength(view, (r.right - r.left) / 2) + ")");
    EShape::GetDescription(view, lines);
}

void ECircle::AddMeasureInfo(ViewMapping*, std::vector<std::unique_ptr<CMesureInfo>>& measures, int32_t)
{
    const IRect r = GetBoundRect(false);
    // The radius is converted before it is squared, which makes the area come out in square
    // display units. Dividing by 2.0 keeps the half unit of an odd width.
    const double radius =
        InternalToUnit((r.right - r.left) / 2.0, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
    auto measure = std::make_unique<CMesureInfo>();
    measure->m_length = 2.0 * Pi * radius;
    measure->m_area = radius * (radius * Pi);
    measures.push_back(std::move(measure));
}

// ---- Hit tests ------------------------------------------------------------------------------

bool ECircle::IsPointInside(int32_t x, int32_t y)
{
    const IRect r = GetBoundRect(false);
    const IPoint c = Centre(r);
    // Works in document units and takes the radius from the height. The comparison is strict: with
    // a height of 1000, a point exactly 500 from the centre is outside.
    return PointDistance(x, y, c.x, c.y) < (r.bottom - r.top) / 2.0;
}

bool ECircle::ContainsPoint(ViewMapping* view, int32_t x, int32_t y)
{
    if (!SElem::HitTest(view, x, y, 0))
        return false;
    // x and y are client pixels, so the bounds are brought to pixels too. Normalising puts left
    // below right and top below bottom, which the extents below rely on.
    const IRect client = Normalized(view->DocRectToClient(GetBoundRect(false)));
    // The region of a circle far larger than any view would cost its whole height in pixels;
    // the circle's equation at the pixel's centre answers alike but on the outline's pixels.
    constexpr int64_t largestRegionExtent = 32000;
    // Widened to 64 bits because the difference of two far apart 32-bit coordinates can overflow.
    const int64_t width = int64_t{client.right} - client.left, height = int64_t{client.bottom} - client.top;
    if (width > largestRegionExtent || height > largestRegionExtent) {
        // Scales the offset from the centre so that the outline lies at distance 1. For a client
        // box from 0 to 40000, pixel 39999 gives (39999.5 - 20000) / 20000 = 0.999975, still
        // inside when dy is near 0.
        const double dx = (x + 0.5 - (double(client.left) + client.right) / 2.0) / (width / 2.0);
        const double dy = (y + 0.5 - (double(client.top) + client.bottom) / 2.0) / (height / 2.0);
        return dx * dx + dy * dy < 1.0;
    }
    return plat::gdi::Region::FromEllipse(client.left, client.top, client.right, client.bottom)
        .Contains(x, y);
}

bool ECircle::HitTestSegment(ViewMapping* view, int32_t x, int32_t y, const IRect&)
{
    if (!view)
        return false;
    // Tests nearness to the outline, in client pixels; the inside is ContainsPoint's matter.
    return IsPointNearEllipse({x, y}, view->DocRectToClient(GetBoundRect(false))) != 0;
}

// ---- Transforms -------------------------------------------------------------------------------

void ECircle::Rotate(int32_t centreX, int32_t centreY, double angle)
{
    if (m_gradient)
        m_gradient->Rotate(-angle * 180.0 / Pi);
    const IRect r = GetBoundRect(false);
    const IPoint c = Centre(r);
    int32_t x = 0, y = 0;
    // The box itself is not turned. Its centre moves around the pivot and a box of the same width
    // and height is laid around the new place, so the size does not drift over repeated rotations.
    RotatePoint(centreX, centreY, c.x, c.y, angle, x, y);
    const int32_t w = r.Width(), h = r.Height();
    // Division truncates toward zero: with w = 5 the left edge is x - 2 and the right edge x + 3.
    const int32_t left = x + (-w) / 2, top = y + (-h) / 2;
    SetBoundRect({left, top, left + w, top + h});
    RotatePoint(centreX, centreY, m_start.x, m_start.y, angle, m_start.x, m_start.y);
    RotatePoint(centreX, centreY, m_end.x, m_end.y, angle, m_end.x, m_end.y);
}

// ---- Resize by dragging ---------------------------------------------------------------------

void ECircle::SetRadiusToPoint(ViewMapping* view, int32_t x, int32_t y)
{
    if (!view)
        return;
    const IPoint p = view->ClientToDoc({x, y});
    const IPoint c = Centre(GetBoundRect(false));
    const double radius = PointDistance(c.x, c.y, p.x, p.y);
    // Offset and side are truncated separately. A radius of 10.6 puts the left edge at c.x - 10
    // with a side of 21, so the right edge is at c.x + 11.
    const int32_t left = c.x - TruncateToInt(radius), top = c.y - TruncateToInt(radius);
    const int32_t side = TruncateToInt(2.0 * radius);
    SetBoundRect({left, top, left + side, top + side});
    // Moves a handle along its own direction from the centre onto the new radius. It uses the
    // centre taken before the resize, because the one derived from the new bounds may differ by
    // rounding.
    auto keepDirection = [&](IPoint handle) {
        const double a = VectorAngle(c.x, c.y, handle.x, handle.y);
        return IPoint{c.x + TruncateToInt(std::cos(a) * radius), c.y + TruncateToInt(std::sin(a) * radius)};
    };
    m_start = keepDirection(m_start);
    m_end = keepDirection(m_end);
}

void ECircle::DrawHandleDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t, int32_t, int32_t x2, int32_t y2)
{
    if (!view)
        return;
    // The press point is not used: the new radius depends on the current pointer position alone,
    // as in MoveHandle.
    DrawResizedXor(view, dc, [&] { SetRadiusToPoint(view, x2, y2); });
}

void ECircle::MoveHandle(ViewMapping* view, int32_t, int32_t, int32_t x2, int32_t y2)
{
    if (!view)
        return;
    // Taken before the resize, since the old area has to be repainted as well as the new one.
    const IRect before = GetBoundRect(false);
    SetRadiusToPoint(view, x2, y2);
    InvalidateResize(*view, before);
}

// ---- Path copies and the scissors -------------------------------------------------------------

std::unique_ptr<EPath> ECircle::CreateFlatPathCopy(int32_t)
{
    constexpr int32_t r = 5000;
    // The control distance that makes a cubic Bezier follow a quarter circle, about 0.5523 of the
    // radius: 2761 for r = 5000. Working at this size keeps the loss from whole coordinates small.
    const auto k = TruncateToInt(4.0 * (std::sqrt(2.0) - 1.0) / 3.0 * r);
    auto path = std::make_unique<EPath>();
    path->m_kinds = {PathMoveTo, PathBezier, PathBezier, PathBezier, PathBezier};
    // One start point and three per curve make 13; the last repeats the first to close the
    // outline.
    path->m_points = {{0, r},   {k, r},   {r, k},  {r, 0},  {r, -k}, {k, -r}, {0, -r},
                      {-k, -r}, {-r, -k}, {-r, 0}, {-r, k}, {-k, r}, {0, r}};
    path->m_closed = 1;
    path->Recalc(1);
    const IRect b = GetBoundRect(false);
    // Scale from the template's radius to the circle's: bounds 2000 wide give 1000 / 5000 = 0.2.
    const double factor = (b.right - b.left) / 2.0 / r;
    path->ResizeToRect(b.left, b.top, b.right, b.bottom, factor, factor, 0);
    return path;
}

bool ECircle::CutAlongSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                              std::vector<std::unique_ptr<EPath>>& pieces, PointList&)
{
    const IRect bounds = GetBoundRect(false);
    // Widening by 2 gives a horizontal or vertical segment, whose box has no height or width, an
    // area to overlap with.
    if (!RectsOverlap(Inflated(NormalizedRect(x1, y1, x2, y2), 2), bounds))
        return false;
    const IPoint c = Centre(bounds);
    const int32_t radius = (bounds.right - bounds.left) / 2;
    const IPoint start{c.x - radius, c.y};
    DPoint first, second;
    // The same point as start and end, the leftmost one, describes the full circumference.
    // Anything but two crossings means the segment does not pass through, and nothing is added to
    // the pieces.
    if (ArcLineCrossing(start, c, 1, start, {x1, y1}, {x2, y2}, first, second) != 2)
        return false;
    const IPoint p1{TruncateToInt(first.x), TruncateToInt(first.y)};
    const IPoint p2{TruncateToInt(second.x), TruncateToInt(second.y)};
    // A segment that only touches the circle cuts nothing off.
    if (p1 == p2)
        return false;
    // Both halves run clockwise, one from p1 to p2 and the other from p2 to p1, so together they
    // cover the circumference once and share the chord.
    for (auto [from, to] : {std::pair{p1, p2}, std::pair{p2, p1}}) {
        std::unique_ptr<EPath> half = ClosedArcPiece(from, c, to);
        half->CopyAttributesFrom(*this);
        pieces.push_back(std::move(half));
    }
    return true;
}

// ---- Copies -------------------------------------------------------------------------------

std::unique_ptr<SElem> ECircle::Clone()
{
    const IRect r = GetBoundRect(false);
    auto copy = std::make_unique<ECircle>(r.left, r.top, r.right, r.bottom);
    // The constructor has set the bounds; the remaining state is left to CopyToClone.
    CopyToClone(*copy);
    return copy;
}

void ECircle::CopyFrom(const SElem& other)
{
    const auto* source = dynamic_cast<const ECircle*>(&other);
    // An element that is no circle, or the circle itself, leaves everything unchanged.
    if (!source || source == this)
        return;
    auto& from = const_cast<ECircle&>(*source);
    CopyShapeFrom(from);
    SetLocked(from.IsLocked());
}
