#include "tools/STool.h"

#include "app/AppSettings.h"
#include "colours/PenBrushSettings.h"
#include "document/SDoc.h"
#include "elements/SElem.h"
#include "geometry/Arcs.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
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
SView* CaptureView = nullptr;
int32_t CtrlHeld = 0;
int32_t ShiftHeld = 0;
int32_t ReturnToPointTool = 0;

void CreateXorPen()
{
    if (!XorPen)
        XorPen = plat::gdi::PenRecord{plat::gdi::pen::Dot, 1, 0, plat::gdi::MakeColor(255, 0, 0)};
}

void ReleaseXorPen()
{
    XorPen.reset();
}

STool::STool(int32_t id) : ToolId(id)
{
    // New shapes start with a solid pen and no fill until start-up reads the saved style.
    CurrentPenStyle = 0;
    CurrentBrushStyle = 1;
    CurrentBrushHatch = 0;
    ToolList::Register(this);
}

STool::~STool()
{
    ReleaseXorPen();
    ToolList::Unregister(this);
}

void STool::Deactivate(SView* view, plat::gdi::DC* dc)
{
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
    if (view)
        AnchorPoint = LastPoint = view->ClientToDoc({x, y});
}

void STool::OnLButtonUp(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t)
{
    ReleaseXorPen();
    CaptureView = nullptr;
}

void STool::OnMouseMove(SView* view, plat::gdi::DC*, uint32_t, int32_t x, int32_t y)
{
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
    if (CurrentToolId == 3 || CurrentToolId == 22) {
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
    dc->SetViewportOrg(0, 0);
    dc->SetROP2(plat::gdi::rop::NotXorPen);
}

void DrawXorRect(plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!dc || !XorPen)
        return;
    const plat::gdi::PenRecord previous = dc->SelectPen(*XorPen);
    dc->SetROP2(plat::gdi::rop::NotXorPen);
    const plat::Point outline[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    dc->Polyline(outline);
    dc->SelectPen(previous);
}

void DrawXorLine(plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!dc || !XorPen)
        return;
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
    switch (id) {
    case 5:
    case 28:
    case 31:
        return 2169;
    case 6:
    case 29:
        return 2170;
    case 8:
        return 2171;
    case 20:
    case 41:
        return 2172;
    case 7:
        return 2173;
    case 14:
    case 35:
        return 2174;
    case 0:
    case 2:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 33:
    case 38:
    case 40:
    case 45:
    case 47:
        return 2175;
    case 10:
        return 2176;
    case 9:
        return 2177;
    case 4:
    case 27:
    case 30:
        return 2178;
    case 1:
    case 13:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 34:
    case 36:
    case 37:
    case 39:
    case 54:
        return 2179;
    case 11:
        return 2180;
    case 3:
        return 2181;
    case 12:
        return 2182;
    default:
        return 0;
    }
}

int32_t ToolCursor(int32_t id, int32_t visualTransformMode)
{
    using namespace ToolCursorKind;
    switch (id) {
    case 0:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 18:
    case 19:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 34:
    case 40:
    case 51:
        return Cross;
    case 1:
    case 32:
    case 37:
    case 46:
        return 4822;
    case 2:
        return 4818;
    case 3:
        return IBeam;
    case 12:
        return 4824;
    case 14:
    case 35:
        return 4817;
    case 20:
    case 41:
        return 4814;
    case 22:
        return 4815;
    case 24:
    case 25:
        return 4816;
    case 26:
        return 4825;
    case 50:
        return visualTransformMode == 2 ? 4825 : Default;
    case 36:
        return 4819;
    case 38:
        return 3122;
    case 39:
        return 3132;
    case 42:
        return 4820;
    case 44:
        return 3121;
    case 48:
        return 3125;
    case 52:
        return 3136;
    case 54:
        return 3137;
    case 55:
        return 3133;
    default:
        return Default;
    }
}

int32_t SetCurrentTool(SView* view, plat::gdi::DC* dc, int32_t id, bool notify)
{
    if (view && notify) {
        // A contour still in preview becomes part of the drawing before the tool changes.
        view->RefreshTrackers(true);
        if (SDoc* doc = view->GetDocument())
            doc->RefreshSelection(view);
        if (STool* previous = ToolList::FindTool(CurrentToolId)) {
            if (dc) {
                previous->Deactivate(view, dc);
            } else {
                std::unique_ptr<plat::gdi::DC> own = view->CreateClientDC();
                if (own)
                    view->OnPrepareDC(*own);
                previous->Deactivate(view, own.get());
            }
        }
    }
    if (view && id <= 54) {
        if (const int32_t menu = ToolContextMenu(id))
            view->contextMenuId = menu;
    }
    CurrentToolId = id;
    return id;
}

// ---- Snapping and constraints ------------------------------------------------------------------

bool ToolSnapActive(SView* view)
{
    return SnapGrid != 0 && view && view->showGrid;
}

int32_t ToolGridStep()
{
    return static_cast<int32_t>(GridStep * 10000.0);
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
    if (!ToolSnapActive(view))
        return client;
    return view->DocToClient(SnapDocPoint(view, view->ClientToDoc(client)));
}

IPoint ConstrainToAxis(IPoint q, IPoint p)
{
    if (IsSteeperThanDiagonal(q, p))
        return {q.x, p.y};
    return {p.x, q.y};
}
