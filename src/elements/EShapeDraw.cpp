// How every shape draws: the screen and printing pens and brushes, the gradient fill clipped
// to the outline, the antialiased drawing of the shape's outline, lines clipped to a
// rectangle, and the inverting markers of node editing.

#include "elements/EShape.h"
#include "elements/SGradient.h"

#include "elements/DocumentHost.h"
#include "elements/ViewMapping.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/Errors.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Graphics.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Colours hold blue in the high byte and red in the low one, so 0x800000 is half blue and 0x80
// half red.
constexpr plat::gdi::Color OutlineDraftClockwise = 0x800000; // dark blue
constexpr plat::gdi::Color OutlineDraftOther = 0x80;         // dark red

plat::gdi::Color OutlineDraftColour(int32_t colourSelector)
{
    return colourSelector == 1 ? OutlineDraftClockwise : OutlineDraftOther;
}

// The pen width on the device: a thin pen stays one pixel, a pen just over one pixel becomes
// two, so that a wide pen never looks thinner than its neighbours at the same zoom.
int32_t DevicePenWidth(double deviceWidth)
{
    // Both callers use a width of 1 for anything up to one pixel and do not come here with it.
    // From there 1.3 gives 2, 2.9 is cut to 2 and 3.0 gives 3.
    if (deviceWidth < 2.0)
        return 2;
    return TruncateToInt(deviceWidth);
}

uint32_t GeometricStyle(uint32_t lineStyle, int32_t join, int32_t cap)
{
    // Line style, join, cap and the geometric flag occupy separate bits of one style word, so they
    // can be joined with OR.
    return static_cast<uint32_t>(join) | lineStyle | plat::gdi::pen::Geometric | static_cast<uint32_t>(cap);
}

bool InShortRange(IPoint p)
{
    // The limits of a signed 16-bit coordinate. DrawPolylineClipped hands segments within them to
    // the device uncut.
    return p.x >= -32768 && p.x <= 32767 && p.y >= -32768 && p.y <= 32767;
}

bool InClientRect(const IRect& r, IPoint p)
{
    // The right and bottom edges lie outside here, whereas ClipSegmentToRect counts points on its
    // edges as inside.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Draws one run of client points, each segment cut to the client area.
void DrawRunClipped(plat::gdi::DC& dc, const IRect& client, const IPoint* points, std::size_t count)
{
    // Starting at 1 makes runs of no points or one point draw nothing. Each segment sets its own
    // start position, so a skipped one leaves no line joining its neighbours.
    for (std::size_t i = 1; i < count; ++i) {
        const IPoint a = points[i - 1], b = points[i];
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        const int crossings = IntersectSegmentRect(a.x, a.y, b.x, b.y, client.left, client.top, client.right,
                                                   client.bottom, x1, y1, x2, y2);
        const bool aInside = InClientRect(client, a), bInside = InClientRect(client, b);
        // No crossing means the segment lies wholly inside, and is drawn whole, or wholly outside,
        // and is left out.
        if (crossings == 0) {
            if (aInside && bInside) {
                dc.MoveTo(a.x, a.y);
                dc.LineTo(b.x, b.y);
            }
        } else if (crossings == 1) {
            // With a client area of 0,0,100,100, a segment from (50,50) to (150,50) crosses at
            // (100,50) and is drawn from there back to (50,50). If neither end is inside, nothing
            // is drawn.
            if (aInside || bInside) {
                const IPoint inside = bInside ? b : a;
                dc.MoveTo(x1, y1);
                dc.LineTo(inside.x, inside.y);
            }
        } else {
            dc.MoveTo(x1, y1);
            dc.LineTo(x2, y2);
        }
    }
}

int32_t MarkerHalfSize()
{
    // Half of the tolerance, but never below 2: tolerances 3 and 5 both give 2, and 9 gives 4.
    return CurrentSettings().pointTolerance < 4 ? 2 : CurrentSettings().pointTolerance / 2;
}

} // namespace

// ---- Pens and brushes ---------------------------------------------------------------------

void EShape::SelectPenBrush(ViewMapping* view, plat::gdi::DC* dc, int32_t colourSelector)
{
    if (!dc)
        return;
    // This changes the shape's stored records, not local copies, so its earlier pen and brush are
    // gone after the first drawing. The brush becomes solid white further down, outside draft
    // mode.
    if (m_whiteMask != 0) {
        m_pen.style = plat::gdi::pen::Null;
        m_brush.style = plat::gdi::brush::Null;
        m_brush.color = 0xFFFFFF;
        m_pen.color = 0xFFFFFF;
    }
    const bool printing = dc->IsPrinting();

    uint32_t style = m_pen.style;
    plat::gdi::Color colour = m_pen.color;
    // The scale is document units per pixel, so a pen 300 wide at scale 100 is 3 pixels. Without a
    // view, or with a zero scale, the width falls back to one pixel and nothing is divided by
    // zero.
    const double scale = view ? view->scaleX : 0.0;
    const double deviceWidth = scale != 0.0 ? m_pen.width / scale : 1.0;
    if (style > plat::gdi::pen::InsideFrame)
        style = plat::gdi::pen::Null;
    // Dashed and dotted pens stay one pixel wide at every zoom.
    const bool widthFollowsZoom = style == plat::gdi::pen::Solid || style == plat::gdi::pen::InsideFrame;
    int32_t width = (widthFollowsZoom && deviceWidth > 1.0) ? DevicePenWidth(deviceWidth) : 1;

    // Draft mode gives even shapes without a pen a thin solid outline. It is left out when
    // printing.
    if (CurrentSettings().WireFrameMode && !printing) {
        width = 1;
        style = plat::gdi::pen::Solid;
        colour = OutlineDraftColour(colourSelector);
    }
    // An open path without a pen would not show at all.
    if (IsPath() && m_closed == 0 && m_pen.style == plat::gdi::pen::Null) {
        // The condition reads the stored style, not the local one, so such a path is black in
        // draft mode too, in place of the draft colour set just above.
        width = 1;
        style = plat::gdi::pen::Solid;
        colour = 0;
    }

    dc->SetMiterLimit(GetMiterLimit());
    const plat::gdi::PenRecord pen{GeometricStyle(style, GetLineJoin(), GetLineCap()), width, 0, colour};

    plat::gdi::BrushRecord brush;
    if (CurrentSettings().WireFrameMode && !printing) {
        brush = plat::gdi::stock::NullBrush();
    } else {
        if (m_whiteMask != 0)
            m_brush.style = plat::gdi::brush::Solid;
        brush = m_brush;
    }

    // The device's former objects are kept in members. A second selection before ReleasePenBrush
    // would overwrite them, and the device could not be put back as it was.
    m_previousPen = dc->SelectPen(pen);
    m_previousBrush = dc->SelectBrush(brush);
    m_penBrushSelected = true;
}

void EShape::CreatePenBrush(plat::gdi::DC* dc, double printScale)
{
    if (!dc)
        return;
    const bool printing = dc->IsPrinting();
    // A printScale of 2500 means 2.5 document units per device unit, so a pen 10 wide comes out 4
    // device units wide.
    const double unitsPerDevice = printScale / 1000.0;
    const double deviceWidth = unitsPerDevice != 0.0 ? m_pen.width / unitsPerDevice : 1.0;
    // Draft mode thins the pen on a printer as well, while the brush below is dropped only when
    // the target is not a printer.
    int32_t width = (deviceWidth <= 1.0 || CurrentSettings().WireFrameMode) ? 1 : DevicePenWidth(deviceWidth);

    uint32_t style = m_pen.style;
    plat::gdi::Color penColour = m_pen.color;
    plat::gdi::Color brushColour = m_brush.color;
    // Dashed and dotted pens come out black and one device unit wide; a null pen keeps its null
    // style and stays invisible.
    if (style != plat::gdi::pen::Solid && style != plat::gdi::pen::InsideFrame) {
        width = 1;
        penColour = 0;
    }
    if (printing) {
        // Only the local colours are converted, so the shape keeps its own for the screen.
        penColour = DocumentHost::Get().PrintColour(penColour);
        brushColour = DocumentHost::Get().PrintColour(brushColour);
    }

    dc->SetMiterLimit(GetMiterLimit());
    const plat::gdi::PenRecord pen{
        GeometricStyle(style & plat::gdi::pen::StyleMask, GetLineJoin(), GetLineCap()), width, 0, penColour};
    plat::gdi::BrushRecord brush{m_brush.style, brushColour, m_brush.hatch};
    if (CurrentSettings().WireFrameMode && !printing)
        brush = plat::gdi::stock::NullBrush();

    m_previousPen = dc->SelectPen(pen);
    m_previousBrush = dc->SelectBrush(brush);
    m_penBrushSelected = true;
}

void EShape::ReleasePenBrush(plat::gdi::DC* dc)
{
    // The flag makes a release without a selection, or a second release, do nothing instead of
    // selecting stale objects.
    if (!dc || !m_penBrushSelected)
        return;
    dc->SelectPen(m_previousPen);
    dc->SelectBrush(m_previousBrush);
    m_penBrushSelected = false;
}

// ---- Gradient clipped to the outline ------------------------------------------------------

namespace {

// The gradient bracket is opened and closed under the same condition, so that an outline
// drawn into the bracket is never left unfinished.
bool GradientBracketWanted(int32_t gradientFlag, int32_t closed, const plat::gdi::DC& dc)
{
    // Closed state, gradient flag and draft mode must not change between the opening and closing
    // calls, or one of them would return early and leave the path or the saved device state open.
    return gradientFlag == 1 && closed != 0 && (!CurrentSettings().WireFrameMode || dc.IsPrinting());
}

} // namespace

void EShape::BeginGradientPath(plat::gdi::DC* dc)
{
    if (!dc || !GradientBracketWanted(m_gradientFlag, m_closed, *dc))
        return;
    // The state is saved before the path begins, so that the later restore also brings back the
    // caller's clip. The number sits in a single member, so brackets on one shape cannot be
    // nested.
    m_savedDcState = dc->SaveDC();
    dc->BeginPath();
}

void EShape::FillGradientClip(plat::gdi::DC* dc, ViewMapping* view)
{
    if (!dc || !GradientBracketWanted(m_gradientFlag, m_closed, *dc))
        return;
    // A shape inside a group spans the rectangle the group gave it, so that its gradient continues
    // into its neighbours. Otherwise its own bounds without the pen are used.
    IRect area = m_useGradientRect != 0 ? m_gradientRect : GetBoundRect(false);
    if (view)
        area = view->DocRectToClient(area);
    // Mapping may swap the edges when an axis is turned over, hence the normalizing. Without a
    // view the rectangle stays in document units.
    FillGradientClipRect(dc, NormalizedRect(area.left, area.top, area.right, area.bottom), view);
}

void EShape::FillGradientClipRect(plat::gdi::DC* dc, const IRect& clientRect, ViewMapping* view,
                                  const int32_t* resolution)
{
    if (!dc || !GradientBracketWanted(m_gradientFlag, m_closed, *dc))
        return;
    // The path must be ended before it can become the clip. Combining with And keeps the gradient
    // within the clip the caller had set.
    dc->EndPath();
    dc->SelectClipPath(plat::gdi::rgn::And);
    if (m_gradient)
        m_gradient->Draw(view, dc, clientRect, resolution);
    // Runs even without a gradient object, since the opening call saved the state in any case. It
    // removes the outline from the clip again.
    dc->RestoreDC(m_savedDcState);
}

// ---- Antialiased drawing --------------------------------------------------------------------

void EShape::DrawAntialiased(ViewMapping* view, plat::gdi::DC* dc, int32_t colourSelector,
                             plat::gdi::Graphics& graphics, const plat::gdi::GraphicsPath& path,
                             const plat::gdi::GraphicsRegion* clip, const plat::gdi::Matrix& worldTransform)
{
    namespace gdi = plat::gdi;
    (void)dc;
    graphics.SetTransform(worldTransform);

    // The width stays in document units, unlike in SelectPenBrush, because the world transform
    // scales the pen along with the path.
    double width = m_pen.width;
    if (view && view->scaleX == 0.0)
        width = 1.0;
    width = std::max(width, 1.0);
    uint32_t style = m_pen.style;
    gdi::Color colour = m_pen.color;
    if (CurrentSettings().WireFrameMode) {
        width = 1.0;
        style = gdi::pen::Solid;
        colour = OutlineDraftColour(colourSelector);
    }
    // However far the view is zoomed out, an outline stays at least one device pixel wide.
    const double pixelsPerUnit =
        std::sqrt(std::fabs(static_cast<double>(worldTransform.M11()) * worldTransform.M22() -
                            static_cast<double>(worldTransform.M12()) * worldTransform.M21()));
    // The root of the determinant is the mean scale. Factors of 0.01 on both axes give 0.01, hence
    // a least width of 100 units. A transform that flattens everything gives 0 and is kept out of
    // the division.
    if (pixelsPerUnit > 0.0)
        width = std::max(width, 1.0 / pixelsPerUnit);

    gdi::Pen outline(gdi::ArgbFromColor(colour), static_cast<float>(width));
    // The cast relies on the dash styles having the same numbers in both enumerations.
    if (style >= gdi::pen::Dash && style <= gdi::pen::DashDotDot)
        outline.SetDashStyle(static_cast<gdi::DashStyle>(style));
    gdi::LineCap cap = gdi::LineCap::Round;
    // These are the cap bits that GeometricStyle merges into a device pen, translated for the
    // antialiased pen. Values not listed give round caps, and joins below follow the same pattern.
    switch (GetLineCap()) {
    case 0x100:
        cap = gdi::LineCap::Square;
        break;
    case 0x200:
        cap = gdi::LineCap::Flat;
        break;
    default:
        break;
    }
    outline.SetLineCap(cap, cap, gdi::DashCap::Flat);
    switch (GetLineJoin()) {
    case 0x1000:
        outline.SetLineJoin(gdi::LineJoin::Bevel);
        break;
    case 0x2000:
        outline.SetLineJoin(gdi::LineJoin::Miter);
        break;
    default:
        outline.SetLineJoin(gdi::LineJoin::Round);
        break;
    }
    outline.SetMiterLimit(GetMiterLimit());

    if (CurrentSettings().AntialiasFlag)
        graphics.SetAntialias(true);
    if (clip && !CurrentSettings().WireFrameMode)
        graphics.IntersectClip(*clip);
    // The null style is numbered above DashDotDot, so a shape without a pen gets no outline.
    if (style <= gdi::pen::DashDotDot)
        graphics.DrawPath(outline, path);
    // The fill goes on after the outline and covers the half of a wide pen that lies inside the
    // shape. Hatches and gradients are not painted here.
    if (!CurrentSettings().WireFrameMode && m_closed != 0 && m_brush.style == gdi::brush::Solid)
        graphics.FillPath(gdi::SolidBrush(gdi::ArgbFromColor(m_brush.color)), path);
}

// ---- Clipped lines --------------------------------------------------------------------------

int32_t EShape::ClipSegmentToRect(const IRect& rect, IPoint& a, IPoint& b)
{
    const IRect r = NormalizedRect(rect.left, rect.top, rect.right, rect.bottom);
    auto inside = [&r](IPoint p) {
        return IsPointInRectInclusive(p.x, p.y, r.left, r.top, r.right, r.bottom);
    };
    const bool aInside = inside(a), bInside = inside(b);
    if (aInside && bInside)
        return 1;
    // Both ends beyond the same edge cannot meet the rectangle. Diagonal misses pass this test and
    // are caught later, when no crossing is found.
    if ((a.x < r.left && b.x < r.left) || (a.x > r.right && b.x > r.right) || (a.y < r.top && b.y < r.top) ||
        (a.y > r.bottom && b.y > r.bottom))
        return 0;

    // Crossings of the segment with the edges, in the order top, right, bottom, left, with the
    // position along the segment.
    struct Crossing {
        double t;
        IPoint p;
    };
    std::vector<Crossing> crossings;
    const double ax = a.x, ay = a.y, dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    // A segment parallel to an edge yields no crossing with it, which also avoids dividing by
    // zero. The coordinate on the edge is exact and only the other one is truncated.
    auto horizontal = [&](int32_t y) {
        if (dy == 0.0)
            return;
        const double t = (y - ay) / dy;
        const double x = ax + t * dx;
        if (t >= 0.0 && t <= 1.0 && x >= r.left && x <= r.right)
            crossings.push_back({t, {TruncateToInt(x), y}});
    };
    auto vertical = [&](int32_t x) {
        if (dx == 0.0)
            return;
        const double t = (x - ax) / dx;
        const double y = ay + t * dy;
        if (t >= 0.0 && t <= 1.0 && y >= r.top && y <= r.bottom)
            crossings.push_back({t, {x, TruncateToInt(y)}});
    };
    horizontal(r.top);
    vertical(r.right);
    horizontal(r.bottom);
    vertical(r.left);
    if (crossings.empty())
        return 0;

    // Only the outer end is replaced; the inner one keeps its exact coordinates.
    if (aInside || bInside) {
        (aInside ? b : a) = crossings.front().p;
        return 2;
    }
    // Crossings are listed by edge, not by position, so the smallest and largest t keep the
    // direction from a to b. For 0,0,100,100 and (-50,50) to (150,50), the right edge gives t =
    // 0.75 and the left 0.25, so a becomes (0,50) and b (100,50).
    const auto [first, last] = std::minmax_element(
        crossings.begin(), crossings.end(), [](const Crossing& x, const Crossing& y) { return x.t < y.t; });
    // The segment touches just one point, such as a corner, which counts as a miss and leaves both
    // ends unchanged.
    if (first->t == last->t)
        return 0;
    a = first->p;
    b = last->p;
    return 3;
}

void EShape::DrawPolylineClipped(const PointList& points, plat::gdi::DC* dc, const IRect& clip)
{
    if (!dc || points.size() < 2)
        return;
    dc->MoveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const IPoint from = points[i - 1], to = points[i];
        // Segments within 16 bits are left to the device to clip. One from (0,0) to (40000,0) is
        // cut to the clip rectangle first.
        if (InShortRange(from) && InShortRange(to)) {
            dc->LineTo(to.x, to.y);
            continue;
        }
        IPoint a = from, b = to;
        if (ClipSegmentToRect(clip, a, b) != 0) {
            dc->MoveTo(a.x, a.y);
            dc->LineTo(b.x, b.y);
        }
        // LineTo starts at the current position, so it has to be moved to the uncut end, or the
        // next segment would begin at the clipped point.
        dc->MoveTo(to.x, to.y);
    }
}

void EShape::DrawPolyPolylineClipped(ViewMapping* view, plat::gdi::DC* dc, const PointList& points,
                                     const std::vector<int32_t>& counts)
{
    if (!view || !dc)
        return;
    const IRect client = view->GetClientRect();
    std::size_t first = 0;
    for (int32_t count : counts) {
        // The sign is tested first because a negative count would turn into a huge unsigned value.
        // Runs ahead of a bad one have already been drawn when this throws.
        if (count < 0 || first + static_cast<std::size_t>(count) > points.size())
            throw plat::InvalidArgException("polyline run beyond its points");
        if (count > 1)
            DrawRunClipped(*dc, client, points.data() + first, static_cast<std::size_t>(count));
        // Runs too short to draw still use up their points: counts 3, 1, 4 start at 0, 3 and 4 and
        // need 8 points.
        first += static_cast<std::size_t>(count);
    }
}

void EShape::DrawRectClipped(ViewMapping* view, plat::gdi::DC* dc, const IRect& rect)
{
    if (!view || !dc)
        return;
    PointList outline;
    // The rectangle goes through the same segment clipping as other outlines, so a side outside
    // the client area is left out and not drawn along its border.
    RectToPolyline(rect.left, rect.top, rect.right, rect.bottom, outline);
    DrawRunClipped(*dc, view->GetClientRect(), outline.data(), outline.size());
}

// ---- Node markers -----------------------------------------------------------------------

void EShape::DrawNodeMarker(ViewMapping* view, plat::gdi::DC* dc, IPoint point)
{
    if (!view || !dc)
        return;
    const int32_t h = MarkerHalfSize();
    const IPoint c = view->DocToClient(point);
    // With a black pen this mode inverts what lies beneath, so a second drawing erases the marker
    // only if point, view and tolerance are unchanged.
    const int oldRop = dc->SetROP2(plat::gdi::rop::NotXorPen);
    const plat::gdi::PenRecord oldPen = dc->SelectPen(plat::gdi::stock::BlackPen());
    dc->Rectangle(c.x - h, c.y - h, c.x + h, c.y + h);
    dc->SelectPen(oldPen);
    dc->SetROP2(oldRop);
}

void EShape::DrawNodeMarkerRound(ViewMapping* view, plat::gdi::DC* dc, IPoint point)
{
    if (!view || !dc)
        return;
    const int32_t h = MarkerHalfSize();
    const IPoint c = view->DocToClient(point);
    // Skips markers whose client position lies beyond the view's limit. The erasing call meets the
    // same test, so drawing and erasing stay paired while the view is unchanged.
    if (std::fabs(static_cast<double>(c.x)) > view->coordinateLimit ||
        std::fabs(static_cast<double>(c.y)) > view->coordinateLimit)
        return;
    const int oldRop = dc->SetROP2(plat::gdi::rop::NotXorPen);
    const plat::gdi::PenRecord oldPen = dc->SelectPen(plat::gdi::stock::BlackPen());
    dc->Ellipse(c.x - h, c.y - h, c.x + h, c.y + h);
    dc->SelectPen(oldPen);
    dc->SetROP2(oldRop);
}
