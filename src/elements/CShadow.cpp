// The drop-shadow element: construction, selection, geometry, the attributes it forwards to its
// source, and copies.

#include "elements/CShadow.h"

#include "settings/ModelSettings.h"
#include "elements/DocumentHost.h"

#include "elements/CLignesCotes.h"
#include "elements/CoordinateLimit.h"
#include "elements/EBitmap.h"
#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "elements/RenderingFlag.h"
#include "elements/SGradient.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/ui/StringTable.h"
#include "elements/ViewMapping.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint32_t IDS_SHADOW_TITLE = 2551;     // "Ombrage"
constexpr uint32_t IDS_SHADOW_COLOUR = 2837;    // "Couleur de l'ombrage :"
constexpr uint32_t IDS_SHADOW_ANGLE = 2690;     // "Angle :"
constexpr int32_t ConversionSteps = 100;        // flat path of a rotated or slanted ellipse
constexpr int32_t NotXorPen = 10;               // R2_NOTXORPEN
constexpr int32_t NodeEditRepaintMargin = 1000; // client pixels around a node edit

IPoint CentreOf(const IRect& r)
{
    // Integer division truncates toward zero, so edges -5 and 2 give -1, not -2.
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace

PLAT_IMPLEMENT_SERIAL(CShadow, 105 | plat::VersionableSchema)

plat::gdi::Color ComplementColour(plat::gdi::Color colour)
{
    // The mask clears the top byte that the inversion sets: 0x7D7D7D becomes 0x828282. Applying
    // the function twice gives the 24-bit colour back.
    return (~colour) & 0xFFFFFFu;
}

// ---- Construction ---------------------------------------------------------------------------------

CShadow::CShadow() = default;

CShadow::CShadow(SElem* source, int32_t dx, int32_t dy, plat::gdi::Color colour)
{
    // The scales are set before the test for a source, so they are 1.0 here even when the offset
    // and colour keep their defaults.
    m_viewScaleX = 1.0;
    m_viewScaleY = 1.0;
    if (!source)
        return;
    m_dx = dx;
    m_dy = dy;
    m_shadowColour = colour;
    m_source = source->Clone();
    // The rectangles are worked out directly instead of through Recalc: the copy is not
    // recalculated and the offset is taken as given, without being held inside the drawable range.
    if (m_source) {
        const IRect s = SourceBounds();
        m_shadowRect = NormalizedRect(s.left + m_dx, s.top + m_dy, s.right + m_dx, s.bottom + m_dy);
        SetBoundRect(UnionRects(s, m_shadowRect));
    }
}

CShadow::~CShadow()
{
    // The pictures are released explicitly, each only when allocated, since either may be absent.
    DropSilhouette();
    if (plat::imaging::IsAllocated(m_background))
        plat::imaging::FreeBitmap(m_background);
}

bool CShadow::IsSupportedSource(SElem& element)
{
    // A dimension line has to be named separately because SourceCodeOf reports CodeOther for it.
    // Shadows, templates and the other excluded kinds fail both tests.
    return SourceCodeOf(element) != CodeOther || element.IsLignesCotes();
}

int32_t CShadow::SourceCodeOf(SElem& element)
{
    // A class may answer more than one question; the first that holds decides.
    if (element.IsShadow() || element.IsSuperPath() || element.IsTemplate() || element.IsRegistre() ||
        element.IsPointDrille() || element.IsLignesCotes())
        return CodeOther;
    // Circle is asked before ellipse, so an element that answers yes to both is coded as a circle.
    if (element.IsCircle())
        return CodeCircle;
    if (element.IsEllipse())
        return CodeEllipse;
    if (element.IsPath())
        return CodePath;
    if (element.IsBitmap())
        return CodeBitmap;
    if (element.IsTextLine())
        return CodeTextLine;
    if (element.IsPicture())
        return CodeGroup;
    return CodeOther;
}

std::unique_ptr<SElem> CShadow::MakeSourceOfCode(int32_t code)
{
    // CodeDimension is accepted here although SourceCodeOf does not return it. The caller must be
    // ready for null.
    switch (code) {
    case CodeBitmap:
        return std::make_unique<EBitmap>();
    case CodeTextLine:
        return std::make_unique<ETextLine>();
    case CodePath:
        return std::make_unique<EPath>();
    case CodeCircle:
        return std::make_unique<ECircle>();
    case CodeEllipse:
        return std::make_unique<EEllipse>();
    case CodeGroup:
        return std::make_unique<EPicture>();
    case CodeDimension:
        return std::make_unique<CLignesCotes>();
    default:
        return nullptr;
    }
}

void CShadow::SetSource(std::unique_ptr<SElem> source)
{
    m_source = std::move(source);
    // The silhouette pictures the old source, so it goes before the recalculation. With a null
    // source Recalc returns at once, and the shadow rectangle and bounds keep their former values.
    DropSilhouette();
    Recalc(0);
}

std::unique_ptr<SElem> CShadow::ReleaseSource()
{
    // The silhouette goes with the source it shows. The rectangles are left alone, so they still
    // describe the element given away until a new source is set.
    DropSilhouette();
    return std::move(m_source);
}

void CShadow::SetOffset(int32_t dx, int32_t dy)
{
    if (dx == m_dx && dy == m_dy)
        return;
    m_dx = dx;
    m_dy = dy;
    // Recalc may shorten the new offset to keep the shadow drawable, so m_dx and m_dy can differ
    // afterwards from the values passed in. The silhouette is kept, since the shape is the same.
    Recalc(0);
}

void CShadow::SetShadowColour(plat::gdi::Color colour)
{
    if (colour == m_shadowColour)
        return;
    m_shadowColour = colour;
    // The silhouette holds the old tint and must be made anew; the geometry does not depend on the
    // colour, so no recalculation follows.
    DropSilhouette();
}

void CShadow::DropSilhouette()
{
    // The test lets callers drop the silhouette without knowing whether a drawing has made one.
    if (plat::imaging::IsAllocated(m_silhouette))
        plat::imaging::FreeBitmap(m_silhouette);
}

IRect CShadow::SourceBounds()
{
    if (!m_source)
        return {};
    const IRect r = m_source->GetBoundRect(false);
    // Normalising guarantees left <= right and top <= bottom in the sense the offset limits in
    // Recalc depend on: the low edge is passed before the high one.
    return NormalizedRect(r.left, r.top, r.right, r.bottom);
}

IPoint CShadow::SourceCentre()
{
    return CentreOf(SourceBounds());
}

IPoint CShadow::ShadowCentre() const
{
    return CentreOf(m_shadowRect);
}

double CShadow::GetAngle()
{
    // The angle is derived from the two centres and not stored, so it follows an offset change
    // only after Recalc has renewed the shadow rectangle.
    const IPoint c = SourceCentre();
    const IPoint t = ShadowCentre();
    return RadiansToDegrees(QuadrantAngle(c.x, c.y, t.x, t.y));
}

void CShadow::SetSourceGradient(const SGradient& gradient)
{
    if (!m_source || m_source->IsBitmap())
        return;
    // A source that is not an EShape is left unchanged without notice. The shape receives its own
    // clone, so the caller keeps its gradient.
    if (auto* shape = dynamic_cast<EShape*>(m_source.get())) {
        shape->m_gradient = gradient.Clone();
        shape->m_gradientFlag = 1;
    }
}

// ---- Kind and selection -------------------------------------------------------------------------

bool CShadow::IsShadow()
{
    return true;
}

bool CShadow::IsPointInside(int32_t, int32_t)
{
    // Hits on a shadow are decided by HitTest, which SelectIfHit calls.
    return false;
}

void CShadow::Select(bool selected)
{
    // The two selection flags together carry the state: both set means the whole element, the
    // shadow's flag without the source's means the shadow part alone. Move reads them that way.
    if (m_source)
        m_source->Select(selected);
    SElem::Select(selected);
}

void CShadow::Deselect()
{
    Select(false);
}

bool CShadow::SelectIfHit(ViewMapping* view, int32_t x, int32_t y, int32_t extra)
{
    // Clearing first means that a miss leaves the shadow and its source unselected.
    Select(false);
    if (!HitTest(view, x, y, extra))
        return false;
    // Only a hit on the source itself selects it: a click on the displaced copy takes the
    // shadow part alone.
    m_source->SelectIfHit(view, x, y, extra);
    // The base method is called on purpose: this class's Select would also select the source and
    // undo the distinction made just above.
    SElem::Select(true);
    return true;
}

bool CShadow::SelectIfInRect(ViewMapping* view, const IRect& rect)
{
    if (!m_source || !view)
        return false;
    // A selection rectangle may be dragged in any direction, so its corners are put in order
    // before the tests.
    const IRect area = NormalizedRect(rect.left, rect.top, rect.right, rect.bottom);
    // Two opposite corners suffice for an upright rectangle, and it does not matter which of them
    // the view maps to the top. Points on the edge count as inside.
    auto encloses = [&](const IRect& doc) {
        const IPoint a = view->DocToClient({doc.left, doc.top});
        const IPoint b = view->DocToClient({doc.right, doc.bottom});
        return IsPointInRectInclusive(a.x, a.y, area.left, area.top, area.right, area.bottom) &&
               IsPointInRectInclusive(b.x, b.y, area.left, area.top, area.right, area.bottom);
    };
    const IRect source = SourceBounds();
    // The source is tested before the displaced copy, so a rectangle that holds both selects the
    // whole element and not just the shadow part.
    if (encloses(GetBoundRect(false)) || encloses(source)) {
        Select(true);
        return true;
    }
    // Only the displaced copy is left to test; enclosing it alone selects the shadow part and
    // clears the source's flag.
    const IRect moved{source.left + m_dx, source.top + m_dy, source.right + m_dx, source.bottom + m_dy};
    if (encloses(moved)) {
        SElem::Select(true);
        m_source->Select(false);
        return true;
    }
    Select(false);
    return false;
}

// ---- Geometry -------------------------------------------------------------------------------------

void CShadow::Recalc(int32_t flag)
{
    if (!m_source)
        return;
    // The source must be brought up to date first, because the limits, the shadow rectangle and
    // the bounds are all computed from its new extent.
    m_source->Recalc(flag);
    const IRect s = SourceBounds();
    // The shadow stays where the program draws: a source grown by its recalculation (a text
    // built on a line near the end of the range) takes the offset back as far as it must.
    const auto held = [](int32_t low, int32_t high, int32_t offset) {
        // The sum is formed in 64 bits so that it cannot overflow. With the high edge 300 below
        // the limit, an offset of 1000 becomes 300; if the edge is already past the limit, the
        // offset becomes 0 and does not turn negative.
        if (int64_t{high} + offset > CoordinateLimit)
            offset = static_cast<int32_t>(std::max<int64_t>(int64_t{CoordinateLimit} - high, 0));
        // The mirror case at the low end: an edge 200 above the negative limit turns an offset of
        // -500 into -200.
        if (int64_t{low} + offset < -int64_t{CoordinateLimit})
            offset = static_cast<int32_t>(std::min<int64_t>(-int64_t{CoordinateLimit} - low, 0));
        return offset;
    };
    // The shortened offset replaces the stored one, so a source that shrinks later does not get
    // its former offset back.
    m_dx = held(s.left, s.right, m_dx);
    m_dy = held(s.top, s.bottom, m_dy);
    m_shadowRect = NormalizedRect(s.left + m_dx, s.top + m_dy, s.right + m_dx, s.bottom + m_dy);
    // The bounds cover source and shadow together. The silhouette is not touched here, so a caller
    // that changes the source's shape has to drop it itself.
    SetBoundRect(UnionRects(s, m_shadowRect));
}

void CShadow::Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    if (!m_source)
        return;
    // The shadow moves by itself only if it is selected, its source is not, and no rendering is
    // running; otherwise both parts travel together.
    const bool shadowPartAlone = m_selected != 0 && !m_source->IsSelected() && !RenderingInProgress;
    if (!shadowPartAlone) {
        // Moving the source is enough to take the shadow along: Recalc rebuilds the shadow
        // rectangle from the new bounds and the same offset.
        m_source->Move(fromX, fromY, toX, toY);
        Recalc(0);
        return;
    }
    // The source stays put and the displacement goes into the offset.
    m_dx += toX - fromX;
    m_dy += toY - fromY;
    if (DocumentHost::Get().ShadowPlacementShown()) {
        const IPoint c = SourceCentre();
        const IPoint t = ShadowCentre();
        // The shadow rectangle is still the old one at this point, so the displacement is added by
        // hand: a centre at 500 dragged from 100 to 130 is shown at 530. The displayed values come
        // before Recalc holds the offset in range.
        const int32_t tx = t.x + (toX - fromX);
        const int32_t ty = t.y + (toY - fromY);
        DocumentHost::Get().ShowShadowPlacement(RadiansToDegrees(QuadrantAngle(c.x, c.y, tx, ty)),
                                                PointDistance(c.x, c.y, tx, ty));
    }
    Recalc(0);
}

void CShadow::ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t flag)
{
    if (!m_source)
        return;
    DropSilhouette();
    m_source->ScaleAbout(centreX, centreY, factor, flag);
    // The offset is a difference between positions, so it takes the factor but not the centre. The
    // result is cut to a whole number: 1001 at factor 0.5 gives 500.
    m_dx = TruncateToInt(m_dx * factor);
    m_dy = TruncateToInt(m_dy * factor);
    Recalc(0);
}

void CShadow::ResizeToRect(int32_t left, int32_t top, int32_t, int32_t, double factorX, double factorY,
                           int32_t flag)
{
    if (!m_source)
        return;
    DropSilhouette();
    // Both rectangles must be read before the source is resized, because they give the source's
    // place inside the old overall bounds.
    const IRect b = GetBoundRect(false);
    const IRect s = SourceBounds();
    // The target rectangle is for source and shadow together, so the source gets its proportional
    // share of it. With dx = -1000 the source starts 1000 to the right of the bounds; at factor
    // 0.5 and left = 200 it goes to 700, and the halved offset of -500 puts the shadow at 200. The
    // right and bottom edges follow from the factors, not from the arguments.
    m_source->ResizeToRect(left + TruncateToInt((s.left - b.left) * factorX),
                           top + TruncateToInt((s.top - b.top) * factorY),
                           left + TruncateToInt((s.right - b.left) * factorX),
                           top + TruncateToInt((s.bottom - b.top) * factorY), factorX, factorY, flag);
    m_dx = TruncateToInt(m_dx * factorX);
    m_dy = TruncateToInt(m_dy * factorY);
    Recalc(0);
}

void CShadow::Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy)
{
    if (!m_source)
        return;
    DropSilhouette();
    // The offset is not mirrored, so the shadow still falls to the same side of the source.
    m_source->Mirror(x1, y1, x2, y2, dx, dy);
    Recalc(0);
}

void CShadow::ConvertSourceToPath()
{
    // The caller must have checked that there is a source. If no path can be made, the source
    // stays as it is and the caller transforms it unconverted.
    std::unique_ptr<EPath> path = m_source->CreateFlatPathCopy(ConversionSteps);
    if (!path)
        return;
    path->CopyAttributesFrom(*m_source);
    if (auto* shape = dynamic_cast<EShape*>(m_source.get())) {
        // The gradient rectangle and its flag are carried over separately, and only from a source
        // that is an EShape.
        path->m_gradientRect = shape->m_gradientRect;
        path->m_useGradientRect = shape->m_useGradientRect;
    }
    // The selection must survive the exchange, since Move decides by the source's flag which part
    // to displace.
    path->Select(m_source->IsSelected());
    // This comes last because it destroys the old source, from which the steps above still read.
    m_source = std::move(path);
}

void CShadow::Rotate(int32_t centreX, int32_t centreY, double angle)
{
    if (!m_source)
        return;
    DropSilhouette();
    // Rotation leaves a circle a circle, so it keeps its kind; another ellipse becomes a path
    // before it is turned.
    if (m_source->IsEllipse() && !m_source->IsCircle())
        ConvertSourceToPath();
    // The offset is not rotated, so the shadow keeps its direction while the source turns.
    m_source->Rotate(centreX, centreY, angle);
    Recalc(0);
}

void CShadow::Slant(int32_t centreX, int32_t centreY, double slant, int32_t, int32_t)
{
    if (!m_source)
        return;
    DropSilhouette();
    // Slanting deforms a circle too, so here both kinds are converted.
    if (m_source->IsEllipse() || m_source->IsCircle())
        ConvertSourceToPath();
    // The last two arguments received are ignored; the source is given -1 for both.
    m_source->Slant(centreX, centreY, slant, -1, -1);
    Recalc(0);
}

// ---- Forwarded attributes ---------------------------------------------------------------------------

void CShadow::SetMiterLimit(float limit)
{
    // Like the other forwarding setters, this does nothing when there is no source.
    if (m_source)
        m_source->SetMiterLimit(limit);
}

float CShadow::GetMiterLimit()
{
    // The getter also repairs: a value below 0 or above 25000 is overwritten with 1.0, while 0 and
    // 25000 themselves are kept.
    if (m_miterLimit < 0.0f || m_miterLimit > 25000.0f)
        m_miterLimit = 1.0f;
    return m_miterLimit;
}

void CShadow::SetLineCap(int32_t cap)
{
    if (m_source)
        m_source->SetLineCap(cap);
}

int32_t CShadow::GetLineCap()
{
    // Without a source the base class answers, so callers need no test of their own.
    return m_source ? m_source->GetLineCap() : SElem::GetLineCap();
}

void CShadow::SetLineJoin(int32_t join)
{
    if (m_source)
        m_source->SetLineJoin(join);
}

int32_t CShadow::GetLineJoin()
{
    return m_source ? m_source->GetLineJoin() : SElem::GetLineJoin();
}

plat::ClassInfo& CShadow::SetSchema(uint32_t schema)
{
    // The schema is set on the shadow in any case and then on the source as well; the class
    // information returned is the source's when there is one.
    plat::ClassInfo& own = SElem::SetSchema(schema);
    return m_source ? m_source->SetSchema(schema) : own;
}

void CShadow::SetPenColor(plat::gdi::Color colour, int32_t flag)
{
    if (m_source)
        m_source->SetPenColor(colour, flag);
}

void CShadow::SetPenStyle(uint32_t style, int32_t flag)
{
    if (m_source)
        m_source->SetPenStyle(style, flag);
}

void CShadow::SetPenWidth(int32_t width, int32_t flag)
{
    if (m_source)
        m_source->SetPenWidth(width, flag);
}

void CShadow::SetBrushColor(plat::gdi::Color colour, int32_t flag)
{
    if (m_source)
        m_source->SetBrushColor(colour, flag);
}

void CShadow::SetBrushStyle(uint32_t style, int32_t flag)
{
    if (m_source)
        m_source->SetBrushStyle(style, flag);
}

void CShadow::SetBrushHatch(int32_t hatch, int32_t flag)
{
    if (m_source)
        m_source->SetBrushHatch(hatch, flag);
}

uint32_t CShadow::GetPenStyle()
{
    // Without a source the style is 0, not the base class's value.
    return m_source ? m_source->GetPenStyle() : 0;
}

uint32_t CShadow::GetBrushStyle()
{
    return m_source ? m_source->GetBrushStyle() : 0;
}

bool CShadow::IsPenNull()
{
    // A shadow without a source answers false here and in IsBrushNull, so neither is reported as
    // null.
    return m_source && m_source->IsPenNull();
}

bool CShadow::IsBrushNull()
{
    return m_source && m_source->IsBrushNull();
}

plat::gdi::Color CShadow::GetPenColor()
{
    return m_source ? m_source->GetPenColor() : SElem::GetPenColor();
}

plat::gdi::Color CShadow::GetBrushColor()
{
    return m_source ? m_source->GetBrushColor() : SElem::GetBrushColor();
}

int32_t CShadow::GetPenWidth()
{
    return m_source ? m_source->GetPenWidth() : SElem::GetPenWidth();
}

void CShadow::RebuildSegments()
{
    if (m_source)
        m_source->RebuildSegments();
}

void CShadow::AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings)
{
    // The shadow is a picture effect: the cut job gets the source alone.
    if (m_source)
        m_source->AppendToCutJob(context1, context2, output, settings);
}

bool CShadow::RenderToBitmap(plat::imaging::Bitmap& bitmap, plat::gdi::Color colour, const IRect& placement,
                             const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter,
                             ViewMapping* view)
{
    // The source alone is rendered; without one the answer is false and the bitmap is untouched.
    return m_source &&
           m_source->RenderToBitmap(bitmap, colour, placement, bitmapRect, marginX, marginY, filter, view);
}

int32_t CShadow::SelectNodesInRect(ViewMapping* view, const IRect& rect)
{
    return m_source ? m_source->SelectNodesInRect(view, rect) : 0;
}

bool CShadow::HitTestNode(ViewMapping* view, int32_t x, int32_t y, int32_t extra)
{
    return m_source && m_source->HitTestNode(view, x, y, extra);
}

void CShadow::DrawNodeDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y)
{
    if (m_source)
        m_source->DrawNodeDragXor(view, dc, x, y);
}

void CShadow::ClosePath()
{
    if (m_source)
        m_source->ClosePath();
}

void CShadow::DrawHandleDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2,
                                int32_t y2)
{
    if (m_source)
        m_source->DrawHandleDragXor(view, dc, x1, y1, x2, y2);
}

void CShadow::DrawTrackerOutline(ViewMapping* view, bool, plat::gdi::DC* dc)
{
    // The source always rebuilds its tracker cache.
    if (m_source)
        m_source->DrawTrackerOutline(view, false, dc);
}

void CShadow::DrawXorOutline(ViewMapping* view, plat::gdi::DC* dc, int32_t)
{
    // The raster operation passed in is ignored. With NotXorPen, drawing the same outline a second
    // time restores the pixels, which is how a drag outline is removed.
    if (m_source)
        m_source->DrawXorOutline(view, dc, NotXorPen);
}

// ---- Node operations ------------------------------------------------------------------------------

void CShadow::NodeSelectInRect(ViewMapping*, const IRect&, bool) {}
// This group of node methods is empty for a shadow. Node work reaches the source through
// SelectNodesInRect, HitTestNode and MoveSelectedNodes instead.
void CShadow::NodeDrawSelection(ViewMapping*, plat::gdi::DC*) {}
bool CShadow::NodeHitTest(ViewMapping*, int32_t, int32_t)
{
    return false;
}
void CShadow::NodeClearSelection() {}
void CShadow::NodeDrawDragXor(ViewMapping*, int32_t, int32_t, plat::gdi::DC*) {}
void CShadow::NodeDeleteSelected(ViewMapping*) {}
void CShadow::NodeMoveSelected(ViewMapping*, int32_t, int32_t) {}
void CShadow::WritePostScriptPath(PostScriptOutput*, int32_t) {}
void CShadow::WritePostScriptPaint(PostScriptOutput*, int32_t) {}

void CShadow::MoveSelectedNodes(ViewMapping* view, int32_t x, int32_t y)
{
    if (!m_source || !view)
        return;
    // The old area must be taken before the edit, or traces of the former shape would stay on
    // screen. The margin is in client pixels, so it is added after the conversion from document
    // units.
    const IRect before = Inflated(view->DocRectToClient(GetBoundRect(false)), NodeEditRepaintMargin);
    m_source->MoveSelectedNodes(view, x, y);
    // The edit changes the shape, so the silhouette is dropped and the bounds are renewed before
    // the new area is read for the repaint.
    DropSilhouette();
    Recalc(0);
    view->InvalidateArea(UnionRects(before, view->DocRectToClient(GetBoundRect(false))), true);
}

void CShadow::MoveHandle(ViewMapping* view, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!m_source || !view)
        return;
    // Same sequence as MoveSelectedNodes: old area, edit, silhouette, recalculation, then a
    // repaint of old and new area together.
    const IRect before = Inflated(view->DocRectToClient(GetBoundRect(false)), NodeEditRepaintMargin);
    m_source->MoveHandle(view, x1, y1, x2, y2);
    DropSilhouette();
    Recalc(0);
    view->InvalidateArea(UnionRects(before, view->DocRectToClient(GetBoundRect(false))), true);
}

// ---- Copies -----------------------------------------------------------------------------------------

void CShadow::TakeShadowState(const CShadow& other)
{
    TakeShapeState(other);
    m_gradientRect = other.m_gradientRect;
    m_useGradientRect = other.m_useGradientRect;
    m_recordVersion = other.m_recordVersion;
    // The tag is reset, not copied from the other shadow.
    m_tag = 0;
    m_dx = other.m_dx;
    m_dy = other.m_dy;
    m_shadowColour = other.m_shadowColour;
    m_shadowRect = other.m_shadowRect;
    m_viewScaleX = other.m_viewScaleX;
    m_viewScaleY = other.m_viewScaleY;
    // Each shadow owns its source, so the copy gets a clone; sharing the element would let an edit
    // of one change the other.
    m_source = other.m_source ? other.m_source->Clone() : nullptr;
    // This shadow's own pictures are released before the other's silhouette is copied in. The
    // background belongs to a single drawing and is therefore not copied.
    DropSilhouette();
    if (plat::imaging::IsAllocated(m_background))
        plat::imaging::FreeBitmap(m_background);
    if (plat::imaging::IsAllocated(other.m_silhouette))
        plat::imaging::CopyBitmap(m_silhouette, other.m_silhouette);
    // A copy starts unselected, and this also clears the flag of the cloned source.
    Select(false);
}

std::unique_ptr<SElem> CShadow::Clone()
{
    auto copy = std::make_unique<CShadow>();
    copy->TakeShadowState(*this);
    // The recalculation reaches the cloned source too and renews the copy's rectangles from it.
    copy->Recalc(0);
    return copy;
}

void CShadow::CopyFrom(const SElem& other)
{
    const auto* shadow = dynamic_cast<const CShadow*>(&other);
    // Another kind of element is ignored. Copying a shadow onto itself must be stopped, because
    // its silhouette would be freed before it could be copied.
    if (!shadow || shadow == this)
        return;
    TakeShadowState(*shadow);
    Recalc(0);
}

// ---- Information panel ----------------------------------------------------------------------------

void CShadow::GetDescription(ViewMapping* view, std::vector<std::string>& lines)
{
    lines.push_back(plat::ui::LoadString(static_cast<int>(IDS_SHADOW_TITLE)));
    SElem::GetDescription(view, lines);
    lines.push_back(plat::ui::LoadString(static_cast<int>(IDS_SHADOW_COLOUR)) +
                    DocumentHost::Get().ColourName(m_shadowColour));
    // The angle is computed on each call from the current rectangles and shown with the number of
    // decimals from the settings.
    lines.push_back(plat::ui::LoadString(static_cast<int>(IDS_SHADOW_ANGLE)) + " " +
                    FormatNumber(GetAngle(), CurrentSettings().displayPrecision));
}
