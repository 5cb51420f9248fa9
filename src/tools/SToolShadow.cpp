// The interactive shadow tool: preview, moves, page setters and the final insertion.

#include "tools/SToolShadow.h"

#include "document/SDoc.h"
#include "elements/CommandProgress.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "pathops/GroupedWeld.h"
#include "tools/CurrentTool.h"
#include "tools/ToolList.h"
#include "tools/ToolWindowHost.h"
#include "view/LongCommand.h"
#include "view/SView.h"

#include <cmath>

namespace gdi = plat::gdi;

namespace {

constexpr uint32_t IDS_UNDO_SHADOW = 2628; // "&Annule   Ombrage\tCtrl+Z"
constexpr int32_t RepaintMargin = 1000;    // document units around the preview
constexpr int32_t SmallStep = 1000;
constexpr int32_t LargeStep = 5000;
constexpr int32_t PreviewDrawOption = 13;

// Offsets are measured between centres made here, so both ends of a measurement must come through
// this function. Integer division drops the half unit: edges 0 and 5 give 2.
IPoint CentreOf(const IRect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Grows the rectangle passed in by the bounds of each path. An empty list gives that rectangle
// back unchanged.
IRect BoundsOf(const SToolShadow::PathList& list, IRect into)
{
    for (const auto& path : list)
        into = UnionRects(into, path->GetBoundRect(false));
    return into;
}

// Clone hands back an SElem, so ownership is released from one unique_ptr and taken up at once by
// another. The static_cast relies on a cloned path being an EPath.
std::unique_ptr<EPath> CopyOf(EPath& path)
{
    std::unique_ptr<SElem> copy = path.Clone();
    return std::unique_ptr<EPath>(static_cast<EPath*>(copy.release()));
}

// Pen and brush are set apart: with fill false the path keeps the brush it has, which Commit
// relies on when it repaints the outline of a shape already filled.
void PaintSolid(EPath& path, gdi::Color colour, bool fill)
{
    path.m_pen.color = colour;
    path.m_pen.style = gdi::pen::Solid;
    if (fill)
        path.m_brush = {gdi::brush::Solid, colour, 0};
}

// A super path is refused even when it also answers yes to IsPath, so the last test has to stay
// outside the list of accepted kinds.
bool Eligible(SElem& element)
{
    return element.IsSelected() && element.m_deleted == 0 &&
           (element.IsTextLine() || element.IsPath() || element.IsCircle() || element.IsEllipse() ||
            element.IsPicture()) &&
           !element.IsSuperPath();
}

} // namespace

SToolShadow::SToolShadow(int32_t id) : STool(id) {}

SToolShadow::~SToolShadow()
{
    Clear();
}

// Drops the paths and the links to the view and the document, but keeps the colour, type,
// orientation, offset and page, so the next preview starts with the user's last settings. With
// m_view null the mouse and key handlers fall back to the base tool.
void SToolShadow::Clear()
{
    m_outerShapes.clear();
    m_innerShapes.clear();
    m_outerOutlines.clear();
    m_innerOutlines.clear();
    m_welded = 0;
    m_anchor = nullptr;
    m_view = nullptr;
    m_previewBounds = {};
    m_homeBounds = {};
}

// ---- Preview ----------------------------------------------------------------------------------------

void SToolShadow::Start(SView* view)
{
    auto dc = view->CreateClientDC();
    BuildPreview(view, dc.get(), 0);
}

// Collects the outlines of the selected elements, welds copies of them into shapes and moves only
// the shapes by the offset. The outlines stay at the home place, because Commit builds the final
// shadow from both sets.
void SToolShadow::BuildPreview(SView* view, gdi::DC* dc, int32_t)
{
    Clear();
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    int64_t looked = 0;
    const auto listed = static_cast<int64_t>(doc->elements.size());
    for (auto& owned : doc->elements) {
        // A cancelled command builds no preview.
        if (CommandProgress::Step(looked++, listed)) {
            Clear();
            return;
        }
        SElem& element = *owned;
        if (!Eligible(element))
            continue;
        // The count of outlines before this element tells further down whether it gave any.
        const std::size_t before = m_outerOutlines.size() + m_innerOutlines.size();
        if (element.IsPicture()) {
            SElem::ElemList collected;
            static_cast<EPicture&>(element).CollectOutputPaths(collected);
            PathList paths;
            // Each path leaves the collected list before the vector takes it, so it never has two
            // owners. Items that are not paths are freed with the list.
            for (auto& item : collected)
                if (auto* path = dynamic_cast<EPath*>(item.get())) {
                    item.release();
                    paths.emplace_back(path);
                }
            // Only the outermost paths of a picture count: one lying inside another is skipped, so
            // a picture adds a silhouette without holes.
            for (std::size_t i = 0; i < paths.size(); ++i) {
                bool inside = false;
                for (std::size_t j = 0; j < paths.size() && !inside; ++j)
                    inside = i != j && paths[i]->IsInsidePath(*paths[j]);
                if (inside)
                    continue;
                EPath& path = *paths[i];
                path.Recalc(0);
                if (path.m_clockwise)
                    path.Reverse();
                // Reverse changes the order of the points, so the values derived from them are
                // computed again before the copy is taken.
                path.Recalc(0);
                m_outerOutlines.push_back(CopyOf(path));
            }
        } else if (element.IsTextLine()) {
            auto& line = static_cast<ETextLine&>(element);
            for (const CCaractere& c : line.m_chars) {
                if (!line.IsDrawableCharacter(c))
                    continue;
                PathList outlines;
                line.GetCharacterPaths(dc, outlines, 1, c, 5, 1);
                // Direction sorts the closed outlines of a character: clockwise ones are outer,
                // the others are holes. For a letter O the ring's outside goes to one list and its
                // counter to the other.
                for (auto& outline : outlines) {
                    if (outline->m_closed == 0)
                        continue;
                    PaintSolid(*outline, m_colour, false);
                    outline->Recalc(0);
                    (outline->IsClockwise() ? m_outerOutlines : m_innerOutlines)
                        .push_back(std::move(outline));
                }
            }
        } else if (element.IsPath()) {
            auto& path = static_cast<EPath&>(element);
            if (path.m_closed == 0)
                continue;
            std::unique_ptr<EPath> copy = CopyOf(path);
            // With m_orientation 0 every closed path is an outer outline. Otherwise an
            // anticlockwise one is taken as a hole, so the same path can change list when the flag
            // changes.
            const bool hole = m_orientation != 0 && !copy->IsClockwise();
            (hole ? m_innerOutlines : m_outerOutlines).push_back(std::move(copy));
        } else {
            // Circles and ellipses come here. They are turned into a flat path, brought to
            // clockwise like the other outer outlines, and skipped when no path can be made.
            std::unique_ptr<EPath> flat = element.CreateFlatPathCopy(100);
            if (!flat)
                continue;
            flat->CopyAttributesFrom(element);
            flat->Recalc(0);
            if (!flat->IsClockwise())
                flat->Reverse();
            m_outerOutlines.push_back(std::move(flat));
        }
        if (m_outerOutlines.size() + m_innerOutlines.size() == before)
            continue;
        // The anchor is the first element that gave an outline, not simply the first one selected.
        // Commit inserts the shadow before it in the list. It is a plain pointer to an element the
        // document owns.
        if (!m_anchor)
            m_anchor = &element;
    }
    // The preview covers every outline taken, measured once they are all taken.
    if (!m_outerOutlines.empty() || !m_innerOutlines.empty())
        m_previewBounds =
            UnionRects(BoundsOf(m_outerOutlines, m_previewBounds), BoundsOf(m_innerOutlines, {}));

    // The weld works on copies, so the outlines taken stay whole for Commit whatever it does with
    // its input.
    PathList outlinesOut = [&] {
        PathList copies;
        for (auto& p : m_outerOutlines)
            copies.push_back(CopyOf(*p));
        return copies;
    }();
    PathList holesIn;
    for (auto& p : m_innerOutlines)
        holesIn.push_back(CopyOf(*p));
    if (!m_outerOutlines.empty() &&
        pathops::WeldInGroups(nullptr, outlinesOut, holesIn, m_outerShapes, m_innerShapes) != 0) {
        // The sizes are noted before the weld is appended. With 3 outer outlines and a weld of 1
        // shape, m_weldOuterFrom is 3 and the list ends with 4 entries, so Commit can tell the two
        // parts apart.
        m_weldOuterFrom = m_outerOutlines.size();
        m_weldInnerFrom = m_innerOutlines.size();
        m_welded = 1;
        for (auto& p : m_outerShapes)
            m_outerOutlines.push_back(CopyOf(*p));
        for (auto& p : m_innerShapes)
            m_innerOutlines.push_back(CopyOf(*p));
    } else {
        // Without a weld, the shapes are plain copies of the outlines. The lists are emptied first
        // so that nothing from an unsuccessful weld is mixed in.
        m_outerShapes.clear();
        m_innerShapes.clear();
        for (auto& p : m_outerOutlines)
            m_outerShapes.push_back(CopyOf(*p));
        for (auto& p : m_innerOutlines)
            m_innerShapes.push_back(CopyOf(*p));
    }
    // Leaving here keeps m_view null, as Clear set it, so the tool holds no preview and its
    // handlers pass everything to the base tool.
    if (m_outerShapes.empty() && m_innerShapes.empty())
        return;
    m_view = view;
    // The effect sheet opens on its shadow page (its frame created when needed).
    m_page = ToolWindowHost::Get().OpenShadowPage();
    ShowValuesInPage();
    // The home bounds are kept before the shapes move. From here on the offset is the distance
    // between the centres of the home and preview bounds.
    m_homeBounds = m_previewBounds;
    for (auto& p : m_outerShapes)
        p->Move(0, 0, m_dx, m_dy);
    for (auto& p : m_innerShapes)
        p->Move(0, 0, m_dx, m_dy);
    // Only the outer shapes are filled with the shadow colour; the inner ones keep their own
    // brush.
    for (auto& p : m_outerShapes)
        PaintSolid(*p, m_colour, true);
    m_previewBounds = {m_previewBounds.left + m_dx, m_previewBounds.top + m_dy, m_previewBounds.right + m_dx,
                       m_previewBounds.bottom + m_dy};
    doc->InvalidateArea(view, m_previewBounds);
}

void SToolShadow::DrawPreview(SView* view, gdi::DC* dc)
{
    if (!view || !dc || (m_outerShapes.empty() && m_innerShapes.empty()))
        return;
    const IRect client = view->GetClientRect();
    // The outer shapes are drawn first so that the inner ones come out on top of them.
    for (auto& p : m_outerShapes)
        p->Draw(view, dc, client, PreviewDrawOption);
    for (auto& p : m_innerShapes)
        p->Draw(view, dc, client, PreviewDrawOption);
}

// Moves both lists by the vector between the two points, so holes stay in place within their
// shapes. The bounds are then measured again from the shapes rather than shifted.
void SToolShadow::MoveShapes(IPoint from, IPoint to)
{
    IRect bounds;
    for (auto* list : {&m_outerShapes, &m_innerShapes})
        for (auto& p : *list) {
            p->Move(from.x, from.y, to.x, to.y);
            bounds = UnionRects(bounds, p->GetBoundRect(false));
        }
    m_previewBounds = bounds;
}

void SToolShadow::RepaintAround(SView* view, const IRect& bounds)
{
    if (view)
        view->InvalidateArea(view->DocRectToClient(Inflated(bounds, RepaintMargin)), true);
}

// The first repaint covers the old place and the second the new one, since MoveShapes replaces
// m_previewBounds in between.
void SToolShadow::MoveWithRepaint(SView* view, IPoint from, IPoint to)
{
    RepaintAround(view, m_previewBounds);
    MoveShapes(from, to);
    RepaintAround(view, m_previewBounds);
}

void SToolShadow::MoveToOffset(SView* view)
{
    // The target is counted from the home centre, not from the present place, so repeated settings
    // do not add up. With home (20000, 10000) and offset (5000, 5000) the preview's centre goes to
    // (25000, 15000) wherever it was.
    const IPoint home = CentreOf(m_homeBounds);
    MoveWithRepaint(view, CentreOf(m_previewBounds), {home.x + m_dx, home.y + m_dy});
}

// The reverse of MoveToOffset: after a drag or an arrow key the shapes have already moved, and the
// offset is read back from them and shown in the page.
void SToolShadow::OffsetFromMove()
{
    const IPoint now = CentreOf(m_previewBounds);
    const IPoint home = CentreOf(m_homeBounds);
    m_dx = now.x - home.x;
    m_dy = now.y - home.y;
    ShowValuesInPage();
}

// ---- Page setters -------------------------------------------------------------------------------------

void SToolShadow::SetKind(int32_t type)
{
    // A value other than the two built types becomes TypeNone. The preview is not rebuilt, because
    // the type only matters at Commit.
    m_shadowType = (type == TypeDrop || type == TypeBackground) ? type : TypeNone;
}

void SToolShadow::SetColor(gdi::Color colour)
{
    // The colour is kept even without a preview; the next one is painted with it.
    m_colour = colour;
    if (!m_view || m_outerShapes.empty())
        return;
    for (auto& p : m_outerShapes)
        PaintSolid(*p, colour, true);
    RepaintAround(m_view, m_previewBounds);
}

void SToolShadow::SetOrientationFlag(int32_t value)
{
    // An unchanged value must not start a rebuild, which would weld the whole selection again.
    if (value == m_orientation)
        return;
    m_orientation = value;
    // BuildPreview clears m_view at its start, so the view has to reach it as an argument.
    if (m_view)
        BuildPreview(m_view, nullptr, 0);
}

void SToolShadow::SetOffsets(double x, double y)
{
    // Without a preview there are no home bounds to count from, so the values are ignored and the
    // old offset stays.
    if (!m_view || m_outerShapes.empty())
        return;
    m_dx = TruncateToInt(UnitToInternal(x, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit));
    m_dy = TruncateToInt(UnitToInternal(y, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit));
    MoveToOffset(m_view);
}

// Keeps the shadow's present direction and changes only its length. From the offset (3000, 4000),
// a distance of 10000 units gives about (6000, 8000).
void SToolShadow::SetDistance(double distance)
{
    if (!m_view || m_outerShapes.empty())
        return;
    const int32_t d =
        TruncateToInt(UnitToInternal(distance, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit));
    // Less than one document unit puts the shadow exactly over the home place.
    if (d < 1) {
        m_dx = m_dy = 0;
    } else {
        const IPoint home = CentreOf(m_homeBounds);
        const IPoint now = CentreOf(m_previewBounds);
        const double angle = QuadrantAngle(home.x, home.y, now.x, now.y);
        // A negative result from QuadrantAngle is taken as direction 0, along the x axis.
        const double radians = angle < 0 ? 0.0 : DegreesToRadians(RadiansToDegrees(angle));
        m_dx = TruncateToInt(d * std::cos(radians));
        m_dy = TruncateToInt(d * std::sin(radians));
    }
    MoveToOffset(m_view);
}

// Turns the offset to the given angle and keeps its length: (5000, 5000) at angle 0 becomes (7071,
// 0). A zero offset stays zero, whatever the angle.
void SToolShadow::SetDepth(double angle)
{
    // A change made in the page with no preview tries to start the tool on the active view. That
    // may yield nothing, so the state is tested again afterwards.
    if (m_outerShapes.empty())
        StartFromActiveView();
    if (!m_view || m_outerShapes.empty())
        return;
    const IPoint home = CentreOf(m_homeBounds);
    const IPoint now = CentreOf(m_previewBounds);
    const double distance = PointDistance(home.x, home.y, now.x, now.y);
    const double radians = DegreesToRadians(angle);
    m_dx = TruncateToInt(distance * std::cos(radians));
    m_dy = TruncateToInt(distance * std::sin(radians));
    MoveToOffset(m_view);
}

void SToolShadow::StartFromActiveView()
{
    if (SView* view = GetActiveView())
        view->OnToolsShadow();
}

ShadowPageValues SToolShadow::PageValues() const
{
    ShadowPageValues values;
    values.colour = m_colour;
    values.shadowType = m_shadowType;
    values.offsetX = InternalToUnit(m_dx, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
    values.offsetY = InternalToUnit(m_dy, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
    const double distance = PointDistance(0, 0, m_dx, m_dy);
    values.distance = InternalToUnit(distance, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
    // A zero offset has no direction and shows 0. Otherwise the fraction of a degree is dropped,
    // so 59.7 shows as 59.
    values.angle = distance == 0.0 ? 0.0 : std::trunc(RadiansToDegrees(QuadrantAngle(0, 0, m_dx, m_dy)));
    values.orientation = m_orientation;
    return values;
}

void SToolShadow::ShowValuesInPage()
{
    // The page is unknown until a first preview has opened it.
    if (m_page)
        ToolWindowHost::Get().ShowShadowPageValues(m_page, PageValues());
}

// ---- Mouse and keys -----------------------------------------------------------------------------------

void SToolShadow::DrawFrame(SView* view, gdi::DC* dc)
{
    if (!view || !dc)
        return;
    const IRect r = view->DocRectToClient(m_previewBounds);
    // Conversion to client coordinates can swap top and bottom, so the corners are put in order
    // before drawing.
    const IRect n = NormalizedRect(r.left, r.top, r.right, r.bottom);
    const gdi::PenRecord previousPen = dc->SelectPen({gdi::pen::Dash, 1, 0, 0x000080});
    const gdi::BrushRecord previousBrush = dc->SelectBrush({gdi::brush::Null, 0, 0});
    dc->Rectangle(n.left, n.top, n.right, n.bottom);
    // The caller's pen and brush go back, as the context is shared with other drawing.
    dc->SelectPen(previousPen);
    dc->SelectBrush(previousBrush);
}

void SToolShadow::OnLButtonDown(SView* view, gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    // A press in a view other than the one holding the preview gets the base behaviour only.
    if (view != m_view || !view) {
        STool::OnLButtonDown(view, dc, flags, x, y);
        return;
    }
    m_dragging = 0;
    STool::OnLButtonDown(view, dc, flags, x, y);
    for (auto* list : {&m_outerShapes, &m_innerShapes}) {
        // The shapes themselves are tested, not the frame around them; the first one hit starts
        // the drag.
        for (auto& p : *list)
            if (p->HitTest(view, x, y, 0)) {
                m_dragging = 1;
                DrawFrame(view, dc);
                // The frame will travel with m_previewBounds while the shapes stay put, so their
                // place is kept here for the repaint at release.
                m_dragStartBounds = m_previewBounds;
                return;
            }
    }
}

void SToolShadow::OnMouseMove(SView* view, gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (view != m_view || !view || !m_dragging) {
        STool::OnMouseMove(view, dc, flags, x, y);
        return;
    }
    // Shift holds the drag to the axis with the larger movement. From an anchor at (100, 100), the
    // pointer at (130, 110) is read as (130, 100); equal distances count as horizontal.
    if (flags & MouseFlag::Shift) {
        const IPoint anchor = view->DocToClient(AnchorPoint);
        if (std::abs(y - anchor.y) > std::abs(x - anchor.x))
            x = anchor.x;
        else
            y = anchor.y;
    }
    const IPoint doc = view->ClientToDoc({x, y});
    // The step since the last event has to be taken before the base call below, which brings
    // LastPoint up to date.
    const IPoint delta{doc.x - LastPoint.x, doc.y - LastPoint.y};
    // The frame is drawn at its old bounds before they change and then at the new ones, so the
    // calls come in pairs through the whole drag.
    DrawFrame(view, dc);
    STool::OnMouseMove(view, dc, flags, x, y);
    m_previewBounds = {m_previewBounds.left + delta.x, m_previewBounds.top + delta.y,
                       m_previewBounds.right + delta.x, m_previewBounds.bottom + delta.y};
    DrawFrame(view, dc);
}

void SToolShadow::OnLButtonUp(SView* view, gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (view == m_view && view && m_dragging) {
        // The shapes still lie where the drag began, so that place is repainted first. They then
        // make the whole move at once, from AnchorPoint to LastPoint, which keeps the Shift
        // constraint of the last mouse move.
        RepaintAround(view, m_dragStartBounds);
        DrawFrame(view, dc);
        MoveShapes(AnchorPoint, LastPoint);
        RepaintAround(view, m_previewBounds);
        OffsetFromMove();
    }
    m_dragging = 0;
    STool::OnLButtonUp(view, dc, flags, x, y);
}

void SToolShadow::Cancel(SView* view, gdi::DC* dc)
{
    // Clear empties the bounds, so they are copied first for the repaint.
    const IRect bounds = m_previewBounds;
    Clear();
    RepaintAround(view, bounds);
    SetCurrentTool(view, dc, SelectionToolId, true);
    if (SDoc* doc = view ? view->GetDocument() : nullptr) {
        doc->RefreshSelection(view);
        doc->DrawTrackerXor(dc);
    }
}

void SToolShadow::OnKeyDown(SView* view, gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData)
{
    if (view && view == m_view) {
        const int32_t step = ShiftHeld ? LargeStep : SmallStep;
        IPoint by{0, 0};
        switch (key) {
        // Commit clears the preview when it ends, so the arrow step below finds no movement and no
        // shapes.
        case ToolKey::Return:
            // A long build of the shadow can be cancelled.
            RunLongCommand(*view, [&] { Commit(view, dc); });
            break;
        case ToolKey::Shift:
            ShiftHeld = 1;
            break;
        case ToolKey::Escape:
            Cancel(view, dc);
            break;
        case ToolKey::Left:
            by = {-step, 0};
            break;
        // Document y grows upwards, so Up adds to y and Down takes from it.
        case ToolKey::Up:
            by = {0, step};
            break;
        case ToolKey::Right:
            by = {step, 0};
            break;
        case ToolKey::Down:
            by = {0, -step};
            break;
        default:
            break;
        }
        if ((by.x != 0 || by.y != 0) && !m_outerShapes.empty()) {
            // The vector from (0, 0) makes this a relative move; the new offset is then read back
            // from the bounds.
            MoveWithRepaint(view, {0, 0}, by);
            OffsetFromMove();
        }
    }
    STool::OnKeyDown(view, dc, key, repeat, keyData);
}

void SToolShadow::OnKeyUp(SView* view, gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData)
{
    if (view && view == m_view && key == ToolKey::Shift)
        ShiftHeld = 0;
    STool::OnKeyUp(view, dc, key, repeat, keyData);
}

void SToolShadow::Deactivate(SView* view, gdi::DC* dc)
{
    if (view && view == m_view) {
        const IRect r = view->DocRectToClient(m_previewBounds);
        const IRect n = NormalizedRect(r.left, r.top, r.right, r.bottom);
        // This area is in client coordinates, with a margin of 4 on each side for what is drawn
        // just outside the bounds.
        view->InvalidateArea({n.left - 4, n.top - 4, n.right + 4, n.bottom + 4}, true);
        Clear();
    }
    STool::Deactivate(view, dc);
}

// ---- Commit -------------------------------------------------------------------------------------------

void SToolShadow::Commit(SView* view, gdi::DC* dc)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    // Only the view that holds the preview can turn it into elements.
    if (!doc || view != m_view)
        return;
    doc->HideTracker(view);
    bool built = true;
    // TypeNone calls no builder: the shapes of the preview are inserted as they stand.
    if (m_shadowType == TypeDrop)
        built =
            doc->BuildDropShadow(view, m_outerOutlines, m_innerOutlines, m_outerShapes, m_innerShapes) != 0;
    else if (m_shadowType == TypeBackground) {
        // The outlines taken fill together what their weld fills: the weld alone is welded with
        // the shadow (a third of the nodes of a page of lettering, none of the letters' own
        // crossings; and outlines drawn anticlockwise, solids here, would take back from the
        // weld what they cover).
        if (m_welded) {
            // Everything before the noted position is an outline taken, and what remains is the
            // weld. With m_weldOuterFrom 3 and 4 entries, the last one stays.
            m_outerOutlines.erase(m_outerOutlines.begin(),
                                  m_outerOutlines.begin() + static_cast<std::ptrdiff_t>(m_weldOuterFrom));
            m_innerOutlines.erase(m_innerOutlines.begin(),
                                  m_innerOutlines.begin() + static_cast<std::ptrdiff_t>(m_weldInnerFrom));
            // The positions no longer fit the shortened lists, so the flag is dropped to keep them
            // from being used again.
            m_welded = 0;
        }
        built = doc->BuildDropShadowWithBackground(view, m_outerOutlines, m_innerOutlines, m_outerShapes,
                                                   m_innerShapes) != 0;
    }
    // A build that gives 0 ends like Escape, before any shape is inserted by the code below.
    if (!built) {
        Cancel(view, dc);
        return;
    }
    bool first = true;
    // In front of the anchor: its place in the list is found once (the list keeps it as the
    // shapes go in before it).
    SDoc::Position place{};
    auto insert = [&](PathList& list, bool inner) {
        for (auto& shape : list) {
            const bool closed = shape->m_closed != 0;
            if (m_shadowType != TypeNone && !closed)
                continue; // open shapes of the built types are dropped
            if (first) {
                // The undo state is saved just before the first shape goes in, and once for both
                // lists. When every shape is dropped there is no undo step and the document is not
                // marked modified.
                doc->SaveUndoState(m_anchor, false, IDS_UNDO_SHADOW, true);
                place = doc->FindPosition(m_anchor);
                first = false;
            }
            // Inner shapes are filled white, except for TypeDrop, where they take the shadow
            // colour. The outer shapes of TypeNone keep the brush the preview gave them.
            const bool whiteHole = inner && m_shadowType != TypeDrop;
            if (m_shadowType != TypeNone || inner)
                shape->m_brush = {gdi::brush::Solid, whiteHole ? 0xFFFFFFu : m_colour, 0};
            // Only the pen is set here, so the outline has the shadow colour even around a white
            // hole.
            PaintSolid(*shape, m_colour, false);
            shape->m_doc = doc;
            shape->Select(true);
            shape->Recalc(0);
            // The document takes the shape over, so everything it needs is set before this call.
            // Later shapes use the same place and follow in list order.
            doc->InsertElementBefore(place, std::move(shape), false);
        }
        // What is left are emptied pointers and the open shapes that were passed over.
        list.clear();
    };
    // The outer shapes go in before the inner ones, the same order in which the preview draws
    // them.
    insert(m_outerShapes, false);
    insert(m_innerShapes, true);
    // The new shapes were selected one by one, so the kinds present in the selection are worked
    // out again over the whole list.
    doc->RecomputeSelectionKinds(doc->elements);
    if (!first)
        doc->SetModified(true);
    // The preview is dropped before the tool changes, so a Deactivate that follows finds no bound
    // view and leaves the inserted shapes alone.
    Clear();
    SetCurrentTool(view, dc, SelectionToolId, true);
    doc->RefreshSelection(view);
    doc->DrawTrackerXor(dc);
}

void SToolShadow::ForgetDocument(const SDoc& doc)
{
    // The anchor points at an element of the document without owning it, so it must not be kept
    // once that document is gone.
    ForgetHeld(doc, m_anchor);
}
