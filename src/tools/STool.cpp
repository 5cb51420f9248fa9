/*
 * Keeps the rubber-band state shared by the mouse tools and supplies their default event handling,
 * inverting drawing helpers, tool switching and grid snapping. A press stores the anchor and
 * creates the pen, a move updates LastPoint, and a release drops the pen and the captured view.
 * AnchorPoint and LastPoint are in document units and are mapped to client pixels when a rectangle
 * is drawn, so a scroll does not detach them from the drawing. SetCurrentTool finds the outgoing
 * tool through the list in which the constructor registers it.
 */
#include "tools/STool.h"

#include "elements/EPicture.h"

#include "elements/CTemplate.h"

#include "colours/elements/PenBrushSettings.h"
#include "document/SDoc.h"
#include "elements/SElem.h"
#include "generated/ToolIds.h"
#include "geometry/Arcs.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "settings/ModelSettings.h"
#include "tools/CurrentTool.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include <cmath>
#include <cstdlib>
#include <vector>

std::optional<plat::gdi::PenRecord> XorPen;
IPoint AnchorPoint;
IPoint LastPoint;
IPoint DownClientPoint;
ViewLink CaptureView;
int32_t ReturnToPointTool = 0;

// The pen also acts as a switch: DrawXorRect, DrawXorLine and DrawXorArc return at once while it
// is empty.
void CreateXorPen()
{
    if (!XorPen)
        XorPen = plat::gdi::PenRecord{plat::gdi::pen::Dot, 1, 0, plat::gdi::MakeColor(255, 0, 0)};
}

void ReleaseXorPen()
{
    XorPen.reset();
}

// The pen and brush values belong to the shared settings, not to the tool, so constructing a tool
// after the saved style has been read would overwrite that style.
STool::STool(int32_t id) : ToolId(id)
{
    // New shapes start with a solid pen and no fill until start-up reads the saved style.
    EditSettings().currentPenStyle = 0;
    EditSettings().CurrentBrushStyle = 1;
    EditSettings().CurrentBrushHatch = 0;
    ToolList::Register(this, id);
}

// The pen is shared, so destroying one tool also takes it from a gesture in progress in another.
STool::~STool()
{
    ReleaseXorPen();
    ToolList::Unregister(this);
}

void STool::Deactivate(SView* view, plat::gdi::DC* dc)
{
    // An inverting pass removes outlines that are on screen but would add them where none are, so
    // it must not run with the construction display off.
    if (!view || !dc || !view->showConstruction)
        return;
    if (SDoc* doc = view->GetDocument()) {
        doc->DrawAllXor(view, dc, plat::gdi::rop::NotXorPen);
        doc->DrawSelectionXor(view, dc, plat::gdi::rop::NotXorPen);
    }
}

void STool::OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    OnLButtonDown(view, dc, flags, x, y);
}

void STool::OnLButtonDown(SView* view, plat::gdi::DC*, uint32_t, int32_t x, int32_t y)
{
    CaptureView = view;
    CreateXorPen();
    DownClientPoint = {x, y};
    // Both points start equal, so the first MoveXorRectTo has a rectangle of no size to erase.
    if (view)
        AnchorPoint = LastPoint = view->ClientToDoc({x, y});
}

void STool::OnLButtonUp(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t)
{
    // The helpers draw nothing after this, so a tool with feedback on screen must erase it before
    // calling this default.
    ReleaseXorPen();
    CaptureView = nullptr;
}

void STool::OnMouseMove(SView* view, plat::gdi::DC*, uint32_t, int32_t x, int32_t y)
{
    // MoveXorRectTo needs the old LastPoint to erase the previous rectangle, so a tool must call
    // it before this default.
    if (view)
        LastPoint = view->ClientToDoc({x, y});
    lastClientPoint = {x, y};
}

void STool::OnChar(SView*, plat::gdi::DC*, uint32_t, uint32_t, uint32_t)
{
    CreateXorPen();
}

void STool::OnKeyDown(SView*, plat::gdi::DC*, uint32_t, uint32_t, uint32_t)
{
    CreateXorPen();
}

void STool::OnKeyUp(SView*, plat::gdi::DC*, uint32_t, uint32_t, uint32_t)
{
    // For other tools a released key changes nothing here, so letting go of one in the middle of a
    // drag leaves the pen and the captured view in place.
    if (CurrentToolId == tool::Text || CurrentToolId == tool::BitmapTakeColour) {
        ReleaseXorPen();
        CaptureView = nullptr;
    }
}

// ---- Drawing helpers -------------------------------------------------------------------------

void PrepareXorDC(SView* view, plat::gdi::DC* dc)
{
    if (!dc)
        return;
    if (view)
        view->OnPrepareDC(*dc);
    // Set after OnPrepareDC, so that an origin or drawing mode chosen there does not replace
    // these.
    dc->SetViewportOrg(0, 0);
    dc->SetROP2(plat::gdi::rop::NotXorPen);
}

void DrawXorRect(plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!dc || !XorPen)
        return;
    const plat::gdi::PenRecord previous = dc->SelectPen(*XorPen);
    dc->SetROP2(plat::gdi::rop::NotXorPen);
    // The first corner is repeated because a polyline does not close itself.
    const plat::Point outline[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    dc->Polyline(outline);
    dc->SelectPen(previous);
}

void DrawXorLine(plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!dc || !XorPen)
        return;
    // The drawing mode is not set here: the context must already invert, as after PrepareXorDC, if
    // a second call is to erase the line.
    const plat::gdi::PenRecord previous = dc->SelectPen(*XorPen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    dc->SelectPen(previous);
}

void DrawXorArc(SView*, plat::gdi::DC* dc, IPoint p1, IPoint p2, IPoint p3)
{
    if (!dc || !XorPen)
        return;
    const plat::gdi::PenRecord previous = dc->SelectPen(*XorPen);
    IPoint centre;
    bool noCentre = false;
    CircleCenterFrom3Points(p1, p2, p3, centre, noCentre);
    if (noCentre) {
        dc->MoveTo(p1.x, p1.y);
        dc->LineTo(p3.x, p3.y);
    } else {
        // Cut to a whole number: 1.9 becomes 1, the box is 2 wide and nothing is drawn, while 2
        // gives a box of 4 and an arc.
        const auto radius = static_cast<int32_t>(PointDistance(centre.x, centre.y, p1.x, p1.y));
        const int32_t left = centre.x - radius, top = centre.y - radius;
        const int32_t right = centre.x + radius, bottom = centre.y + radius;
        if (right - left > 2 && bottom - top > 2) {
            // The system draws counter-clockwise from the start to the end.
            if (IsClockwiseTurn(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y))
                dc->Arc(left, top, right, bottom, p1.x, p1.y, p3.x, p3.y);
            else
                dc->Arc(left, top, right, bottom, p3.x, p3.y, p1.x, p1.y);
        }
    }
    dc->SelectPen(previous);
}

void MoveXorRectTo(SView* view, plat::gdi::DC* dc, int32_t x, int32_t y)
{
    const IPoint a = view->DocToClient(AnchorPoint);
    const IPoint l = view->DocToClient(LastPoint);
    DrawXorRect(dc, a.x, a.y, l.x, l.y);
    DrawXorRect(dc, a.x, a.y, x, y);
}

// Needs the pen, so it belongs before the release handling. Without a pen the rectangle is still
// returned, but the outline is not erased.
IRect EraseXorRect(SView* view, plat::gdi::DC* dc)
{
    const IPoint a = view->DocToClient(AnchorPoint);
    const IPoint l = view->DocToClient(LastPoint);
    DrawXorRect(dc, a.x, a.y, l.x, l.y);
    return NormalizedRect(a.x, a.y, l.x, l.y);
}

// ---- Current tool, menus and cursors -----------------------------------------------------------

int32_t ToolContextMenu(int32_t id)
{
    // Tools left out, such as Tangent or Spacing, give 0, and SetCurrentTool then leaves the view
    // with the menu of an earlier tool.
    switch (id) {
    case tool::Arc:
    case tool::ArcFrom:
    case tool::ThreePointArc:
        return 2169;
    case tool::Bezier:
    case tool::BezierFrom:
        return 2170;
    case tool::Circle:
        return 2171;
    case tool::Colour:
    case tool::Gradient:
        return 2172;
    case tool::Ellipse:
        return 2173;
    case tool::Eraser:
    case tool::EraseByColour:
        return 2174;
    case tool::Break:
    case tool::Point:
    case tool::Snap:
    case tool::Unsnap:
    case tool::MoveStart:
    case tool::BreakSegment:
    case tool::VerticalHorizontal:
    case tool::Distortion:
    case tool::Scissors:
    case tool::RoundCorner:
    case tool::Arrow:
    case tool::ClosedScissors:
        return 2175;
    case tool::Polygon:
        return 2176;
    case tool::Rectangle:
        return 2177;
    case tool::Segment:
    case tool::SegmentFrom:
    case tool::TwoSegments:
        return 2178;
    case tool::Selection:
    case tool::Measure:
    case tool::BitmapColour:
    case tool::BitmapTakeColour:
    case tool::BitmapFill:
    case tool::BitmapTransparency:
    case tool::BitmapModifyColour:
    case tool::BitmapFlip:
    case tool::PathToCircle:
    case tool::Merge:
    case tool::BitmapRegion:
    case tool::LookupTable:
    case tool::RegistrationMarks:
        return 2179;
    case tool::Star:
        return 2180;
    case tool::Text:
        return 2181;
    case tool::Zoom:
        return 2182;
    default:
        return 0;
    }
}

// The mode matters to VisualTransform alone: 2 gives the cursor that BitmapFlip also uses, other
// values the default one.
int32_t ToolCursor(int32_t id, int32_t visualTransformMode)
{
    switch (id) {
    case tool::Break:
    case tool::Segment:
    case tool::Arc:
    case tool::Bezier:
    case tool::Ellipse:
    case tool::Circle:
    case tool::Rectangle:
    case tool::Polygon:
    case tool::Star:
    case tool::BreakSegment:
    case tool::VerticalHorizontal:
    case tool::SegmentFrom:
    case tool::ArcFrom:
    case tool::BezierFrom:
    case tool::TwoSegments:
    case tool::ThreePointArc:
    case tool::PathToCircle:
    case tool::RoundCorner:
    case tool::Tangent:
        return ToolCursorKind::Cross;
    case tool::Selection:
    case tool::Spacing:
    case tool::BitmapRegion:
    case tool::Justify:
        return 4822;
    case tool::Point:
        return 4818;
    case tool::Text:
        return ToolCursorKind::IBeam;
    case tool::Zoom:
        return 4824;
    case tool::Eraser:
    case tool::EraseByColour:
        return 4817;
    case tool::Colour:
    case tool::Gradient:
        return 4814;
    case tool::BitmapTakeColour:
        return 4815;
    case tool::BitmapTransparency:
    case tool::BitmapModifyColour:
        return 4816;
    case tool::BitmapFlip:
        return 4825;
    case tool::VisualTransform:
        return visualTransformMode == 2 ? 4825 : ToolCursorKind::Default;
    case tool::Merge:
        return 4819;
    case tool::Scissors:
        return 3122;
    case tool::LookupTable:
        return 3132;
    case tool::BlackAndWhite:
        return 4820;
    case tool::Dimension:
        return 3121;
    case tool::CopyProperties:
        return 3125;
    case tool::VisualCorrection:
        return 3136;
    case tool::RegistrationMarks:
        return 3137;
    case tool::Shadow:
        return 3133;
    default:
        return ToolCursorKind::Default;
    }
}

int32_t SetCurrentTool(SView* view, plat::gdi::DC* dc, int32_t id, bool notify)
{
    // Must come before CurrentToolId changes, because the outgoing tool is looked up by that
    // number. With notify false nothing is finished or deactivated.
    if (view && notify) {
        // A contour still in preview becomes part of the drawing before the tool changes.
        view->RefreshTrackers(true);
        if (SDoc* doc = view->GetDocument())
            doc->RefreshSelection(view);
        if (STool* previous = ToolList::FindTool(CurrentToolId)) {
            if (dc) {
                previous->Deactivate(view, dc);
            } else {
                // A caller without a context gets a temporary one, released when this block ends.
                // If none can be made the tool receives null, on which STool::Deactivate returns
                // without drawing.
                std::unique_ptr<plat::gdi::DC> own = view->CreateClientDC();
                if (own)
                    view->OnPrepareDC(*own);
                previous->Deactivate(view, own.get());
            }
        }
    }
    // Numbers above 54 leave the menu as it is, just as a result of 0 does.
    if (view && id <= 54) {
        if (const int32_t menu = ToolContextMenu(id))
            view->contextMenuId = menu;
    }
    CurrentToolId = id;
    if (view)
        CurrentToolView = view;
    return id;
}

// ---- Snapping and constraints ------------------------------------------------------------------

bool ToolSnapActive(SView* view)
{
    // The null test here lets the snapping functions below accept a null view and return the point
    // unchanged.
    return CurrentSettings().snapGrid != 0 && view && view->showGrid;
}

int32_t ToolGridStep()
{
    // The fraction is cut off after scaling to document units: a setting of 0.25 gives 2500.
    return static_cast<int32_t>(CurrentSettings().gridStep * 10000.0);
}

IPoint SnapDocPoint(SView* view, IPoint doc)
{
    if (!ToolSnapActive(view))
        return doc;
    IPoint snapped;
    SnapToGrid(doc.x, doc.y, ToolGridStep(), snapped.x, snapped.y);
    return snapped;
}

IPoint SnapClientPoint(SView* view, IPoint client)
{
    // Tested first because the round trip through document units could shift an unsnapped point by
    // rounding.
    if (!ToolSnapActive(view))
        return client;
    return view->DocToClient(SnapDocPoint(view, view->ClientToDoc(client)));
}

IPoint ConstrainToAxis(IPoint q, IPoint p)
{
    // With q at (0, 0), p at (30, 100) gives (0, 100), while p at (100, 30) gives (100, 0).
    if (IsSteeperThanDiagonal(q, p))
        return {q.x, p.y};
    return {p.x, q.y};
}

bool DocumentHolds(const SDoc& doc, const SElem* element)
{
    if (!element)
        return false;
    // Breadth first over the groups' children and the placeholders' content.
    std::vector<const SElem*> pending;
    for (const auto& owned : doc.elements)
        pending.push_back(owned.get());
    while (!pending.empty()) {
        // Taking from the back visits a group's children before the elements still waiting. The
        // order does not affect the answer, and the explicit list handles nested groups without
        // recursion.
        const SElem* candidate = pending.back();
        pending.pop_back();
        if (candidate == element)
            return true;
        // A null entry fails both casts and is passed over.
        if (const auto* group = dynamic_cast<const EPicture*>(candidate))
            for (const auto& child : group->m_children)
                pending.push_back(child.get());
        if (const auto* placeholder = dynamic_cast<const CTemplate*>(candidate); placeholder && placeholder->m_content)
            pending.push_back(placeholder->m_content.get());
    }
    return false;
}
