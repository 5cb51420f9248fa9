/*
 * Turns a mouse drag into a new element: the press builds a shape, moves with the left button down
 * rebuild it, and the release hands it to the document or drops it. During the drag the shape
 * belongs to the tool and is drawn with NotXorPen, so drawing it again unchanged takes it off the
 * screen. The round shapes only change their bounding rectangle; the path shapes get a new outline
 * from BuildOutline. AnchorPoint is the fixed end of the drag, in document units.
 */
#include "tools/SToolShapes.h"

#include "document/SDoc.h"
#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "geometry/Arcs.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "view/SView.h"

#include <cstdlib>

namespace {

IRect WholeClient(SView* view)
{
    return view->GetClientRect();
}

// Hands the shape to the document in a new undo level, after clearing the selection.
void HandOver(SView* view, plat::gdi::DC* dc, std::unique_ptr<SElem> shape)
{
    SDoc* doc = view->GetDocument();
    if (!doc)
        return;
    // This has to come before ClearSelection: the marks of the old selection are inverted off the
    // screen while there still is a selection to draw.
    doc->DrawSelectionXor(view, dc, plat::gdi::rop::NotXorPen);
    doc->ClearSelection(view);
    doc->AddElement(std::move(shape), true);
}

int Sign(int32_t value)
{
    return (value > 0) - (value < 0);
}

} // namespace

// ---- Circle and ellipse ------------------------------------------------------------------------

SToolRound::SToolRound(int32_t id) : STool(id) {}

// Defined here because the header only declares SElem, and unique_ptr needs the full type to
// delete it.
SToolRound::~SToolRound() = default;

// Shows and hides alike: one call inverts the pixels, the next restores them. Calls must therefore
// stay paired, also in the scroll hooks, and the shape may change only after it has been drawn
// off.
void SToolRound::DrawShape(SView* view, plat::gdi::DC* dc) const
{
    if (m_shape && view && dc)
        m_shape->Draw(view, dc, WholeClient(view), plat::gdi::rop::NotXorPen);
}

// Needs a shape in m_shape, which both callers check. The old outline must go before the rectangle
// changes, or its pixels would stay on the screen.
void SToolRound::Reshape(SView* view, plat::gdi::DC* dc, IRect rect)
{
    rect = NormalizedRect(rect.left, rect.top, rect.right, rect.bottom);
    DrawShape(view, dc);
    m_shape->SetBoundRectRaw(rect.left, rect.top, rect.right, rect.bottom);
    DrawShape(view, dc);
}

void SToolRound::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (m_shape && view) {
        if (view->ClientToDoc({x, y}) != AnchorPoint) {
            SElem* shape = m_shape.get();
            HandOver(view, dc, std::move(m_shape));
            if (dc) {
                // NotXorPen takes the last drag outline off, then CopyPen paints the element as it
                // stays.
                shape->Draw(view, dc, WholeClient(view), plat::gdi::rop::NotXorPen);
                shape->Draw(view, dc, WholeClient(view), plat::gdi::rop::CopyPen);
            }
        }
        m_shape.reset();
    }
    STool::OnLButtonUp(view, dc, flags, x, y);
}

void SToolCir::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
    if (!view)
        return;
    const IPoint p = SnapClientPoint(view, {x, y});
    const IRect rect = view->ClientRectToDoc({p.x, p.y, p.x, p.y});
    m_shape = std::make_unique<ECircle>(rect.left, rect.top, rect.right, rect.bottom);
    m_shape->Select(true);
    DrawShape(view, dc);
}

void SToolCir::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if ((flags & MouseFlag::LButton) && m_shape && view) {
        const IPoint p = view->ClientToDoc({x, y});
        // The radius is cut to a whole number: with the anchor at (100, 100) and the cursor at
        // (130, 140) it is 50, and the corners are (50, 50) and (150, 150). The cursor itself is
        // not snapped; the two corners are, each by itself.
        const auto r = static_cast<int32_t>(PointDistance(AnchorPoint.x, AnchorPoint.y, p.x, p.y));
        IPoint low{AnchorPoint.x - r, AnchorPoint.y - r};
        IPoint high{AnchorPoint.x + r, AnchorPoint.y + r};
        low = SnapDocPoint(view, low);
        high = SnapDocPoint(view, high);
        Reshape(view, dc, {low.x, low.y, high.x, high.y});
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolEll::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (!view) {
        STool::OnLButtonDown(view, dc, flags, x, y);
        return;
    }
    const IPoint p = SnapClientPoint(view, {x, y});
    STool::OnLButtonDown(view, dc, flags, p.x, p.y);
    const IRect rect = view->ClientRectToDoc({p.x, p.y, p.x + 1, p.y + 1});
    m_shape = std::make_unique<EEllipse>(rect.left, rect.top, rect.right, rect.bottom);
    m_shape->Select(true);
    DrawShape(view, dc);
}

void SToolEll::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if ((flags & MouseFlag::LButton) && m_shape && view) {
        const IPoint client = SnapClientPoint(view, {x, y});
        const IPoint p = view->ClientToDoc(client);
        IRect rect;
        // Control wins over Shift. From anchor (100, 100) to cursor (130, 140), Control keeps the
        // anchor as centre with half axes 30 and 40, giving (70, 60) to (130, 140); Shift makes a
        // circle of radius 50 around it, giving (50, 50) to (150, 150); with neither key the two
        // points are opposite corners.
        if (flags & MouseFlag::Control) {
            const int32_t dx = std::abs(p.x - AnchorPoint.x), dy = std::abs(p.y - AnchorPoint.y);
            rect = {AnchorPoint.x - dx, AnchorPoint.y - dy, AnchorPoint.x + dx, AnchorPoint.y + dy};
        } else if (flags & MouseFlag::Shift) {
            const auto r = static_cast<int32_t>(PointDistance(AnchorPoint.x, AnchorPoint.y, p.x, p.y));
            rect = {AnchorPoint.x - r, AnchorPoint.y - r, AnchorPoint.x + r, AnchorPoint.y + r};
        } else {
            const IPoint a = view->DocToClient(AnchorPoint);
            const IRect client2 = NormalizedRect(a.x, a.y, client.x, client.y);
            rect = view->ClientRectToDoc(client2);
        }
        Reshape(view, dc, rect);
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

// ---- Paths ---------------------------------------------------------------------------------------

SToolPathShape::SToolPathShape(int32_t id) : STool(id) {}

SToolPathShape::~SToolPathShape() = default;

void SToolPathShape::DrawBand(SView* view, plat::gdi::DC* dc) const
{
    if (m_shape && view && dc && m_shape->m_kinds.size() > 1)
        m_shape->DrawShapePreview(view, dc, WholeClient(view), plat::gdi::rop::NotXorPen);
}

// An override must leave a path in m_shape, since OnLButtonDown uses it right afterwards without a
// test.
void SToolPathShape::StartShape(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    const IPoint p = SnapClientPoint(view, {x, y});
    STool::OnLButtonDown(view, dc, flags, p.x, p.y);
    const IRect rect = view->ClientRectToDoc({p.x, p.y, p.x, p.y});
    m_shape = std::make_unique<EPath>(rect.left, rect.top, rect.right, rect.bottom, 1);
}

void SToolPathShape::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    m_shape.reset();
    if (!view) {
        STool::OnLButtonDown(view, dc, flags, x, y);
        return;
    }
    StartShape(view, dc, flags, x, y);
    m_shape->m_closed = 1;
    m_shape->Select(true);
}

void SToolPathShape::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if ((flags & MouseFlag::LButton) && m_shape && view) {
        const IPoint client = SnapClientPoint(view, {x, y});
        std::vector<int32_t> kinds;
        PointList points;
        // The new outline is built into local lists first, so that m_shape still holds the old one
        // when the first DrawBand takes it off the screen.
        BuildOutline(view->ClientToDoc(client), flags, kinds, points);
        DrawBand(view, dc);
        m_shape->SetPolyData(kinds, points);
        DrawBand(view, dc);
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolPathShape::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (m_shape && view) {
        if (view->ClientToDoc({x, y}) != AnchorPoint && m_shape->m_kinds.size() > 1) {
            // m_clockwise is read only after Recalc. An outline that does not run clockwise is
            // turned round, so the document gets these shapes in one direction.
            m_shape->Recalc(0);
            if (m_shape->m_clockwise == 0)
                m_shape->Reverse();
            Finish(view, dc);
        }
        m_shape.reset();
    }
    STool::OnLButtonUp(view, dc, flags, x, y);
}

// The move leaves m_shape null, so the element is reached through the plain pointer taken before
// it; the overrides keep the same order.
void SToolPathShape::Finish(SView* view, plat::gdi::DC* dc)
{
    EPath* shape = m_shape.get();
    HandOver(view, dc, std::move(m_shape));
    shape->Select(true);
}

// ---- Rectangle -----------------------------------------------------------------------------------

IPoint SquareCorner(IPoint anchor, IPoint p)
{
    // The longer side wins and the shorter one is stretched to it, keeping its sign. From (0, 0),
    // a cursor at (10, -30) becomes (30, -30) and one at (-40, 10) becomes (-40, 40). When either
    // difference is 0 there is no quadrant to choose, and the point comes back unchanged.
    const int32_t dx = p.x - anchor.x, dy = p.y - anchor.y;
    if (std::abs(dy) > std::abs(dx)) {
        if (dx != 0)
            p.x = Sign(dx) == Sign(dy) ? anchor.x + dy : anchor.x - dy;
    } else if (dy != 0) {
        p.y = Sign(dx) == Sign(dy) ? anchor.y + dx : anchor.y - dx;
    }
    return p;
}

void SToolRec::StartShape(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    // With snapping on, the corner is snapped in document units and converted back, so STool is
    // told the snapped place and not the raw mouse position.
    if (ToolSnapActive(view)) {
        const IPoint p = SnapDocPoint(view, view->ClientToDoc({x, y}));
        m_shape = std::make_unique<EPath>(p.x, p.y, p.x, p.y);
        const IPoint client = view->DocToClient(p);
        x = client.x;
        y = client.y;
    } else {
        const IRect rect = view->ClientRectToDoc({x, y, x, y});
        m_shape = std::make_unique<EPath>(rect.left, rect.top, rect.right, rect.bottom, 1);
    }
    STool::OnLButtonDown(view, dc, flags, x, y);
    // The outline starts empty; the first move draws it.
    m_shape->m_kinds.clear();
    m_shape->m_points.clear();
}

void SToolRec::BuildOutline(IPoint p, uint32_t flags, std::vector<int32_t>& kinds, PointList& points)
{
    if (flags & MouseFlag::Shift)
        p = SquareCorner(AnchorPoint, p);
    // Sorting makes the outline the same for all four drag directions: anchor (50, 80) and cursor
    // (20, 10) give x from 20 to 50 and y from 10 to 80. The first corner is repeated as the fifth
    // point to close it.
    const int32_t x1 = std::min(AnchorPoint.x, p.x), x2 = std::max(AnchorPoint.x, p.x);
    const int32_t y1 = std::min(AnchorPoint.y, p.y), y2 = std::max(AnchorPoint.y, p.y);
    kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
    points = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
}

void SToolRec::Finish(SView* view, plat::gdi::DC* dc)
{
    EPath* shape = m_shape.get();
    HandOver(view, dc, std::move(m_shape));
    if (dc) {
        shape->Draw(view, dc, WholeClient(view), plat::gdi::rop::NotXorPen);
        shape->Draw(view, dc, WholeClient(view), plat::gdi::rop::CopyPen);
        shape->DrawNodes(view, dc);
    }
}

// ---- Polygon and star ---------------------------------------------------------------------------

void SToolPol::BuildOutline(IPoint p, uint32_t, std::vector<int32_t>& kinds, PointList& points)
{
    CirclePoints(AnchorPoint, p, points, SideCount);
    if (points.empty())
        return;
    // The first point is repeated to close the outline: five points become six, one move and five
    // lines. front() needs at least one point, hence the return above.
    points.push_back(points.front());
    kinds.assign(points.size(), PathLineTo);
    kinds.front() = PathMoveTo;
}

void SToolSta::BuildOutline(IPoint p, uint32_t, std::vector<int32_t>& kinds, PointList& points)
{
    IPoint centre = AnchorPoint;
    if (static_cast<int32_t>(PointDistance(AnchorPoint.x, AnchorPoint.y, p.x, p.y)) == 0) {
        // A star of no size would collapse: it is shown at a fixed offset instead.
        centre = {AnchorPoint.x - 100, AnchorPoint.y - 100};
        p = {p.x + 100, p.y + 100};
    }
    StarPoints(centre, p, points, VertexCount);
    if (points.empty())
        return;
    points.push_back(points.front());
    kinds.assign(points.size(), PathLineTo);
    kinds.front() = PathMoveTo;
}

// The first preview takes the drag band off and the second, after Select, puts the outline back,
// so the star stays visible on release.
void SToolSta::Finish(SView* view, plat::gdi::DC* dc)
{
    EPath* shape = m_shape.get();
    HandOver(view, dc, std::move(m_shape));
    if (dc)
        shape->DrawShapePreview(view, dc, WholeClient(view), plat::gdi::rop::NotXorPen);
    shape->Select(true);
    if (dc)
        shape->DrawShapePreview(view, dc, WholeClient(view), plat::gdi::rop::NotXorPen);
}
