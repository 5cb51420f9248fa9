/*
 * Adds turned copies of the selection on Enter, steered by a construction that is drawn over the
 * page in NOT-XOR. Drags and typed values change the centre, radius and angle through Redraw,
 * which erases with the old values and draws with the new. OnKeyDown clones the selection, turns
 * the clones by Angle and moves Angle on by Step. A second identical drawing is what erases the
 * first, so while the construction is shown its values may change only between two DrawPreview
 * calls.
 */
#include "tools/SToolCopyRotate.h"

#include "document/SDoc.h"
#include "elements/SElem.h"
#include "geometry/GeoMath.h"
#include "geometry/PointTransform.h"
#include "geometry/Rects.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "tools/SDlgGetReal.h"
#include "view/SView.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

namespace {

constexpr int IDS_ANGLE_PROMPT = 2685;  // "Entrez la valeur de l'angle en degrés."
constexpr int IDS_RADIUS_PROMPT = 2686; // "Entrez la longueur du rayon."

// Half the side of the squares that mark and pick the centre, the radius point and the handle.
constexpr int32_t HandleHalf = 1000;
constexpr double FullTurn = 2.0 * std::numbers::pi;

// The pick square is in document units and includes its edges: for a mark at (0, 0) the point
// (1000, -1000) hits and (1001, 0) misses.
bool Near(IPoint point, IPoint mark)
{
    return std::abs(point.x - mark.x) <= HandleHalf && std::abs(point.y - mark.y) <= HandleHalf;
}

// The marker circle of a point: the square of the handle on screen, at least 4 pixels wide.
void DrawMarker(SView* view, plat::gdi::DC* dc, IPoint point)
{
    const IRect client = view->DocRectToClient(
        {point.x - HandleHalf, point.y + HandleHalf, point.x + HandleHalf, point.y - HandleHalf});
    IRect r = NormalizedRect(client.left, client.top, client.right, client.bottom);
    // Each axis is widened by itself, so the mark stays visible when zoomed far out: a width of 0
    // becomes 4, 3 becomes 7, and 4 stays.
    if (r.right - r.left < 4) {
        r.left -= 2;
        r.right += 2;
    }
    if (r.bottom - r.top < 4) {
        r.top -= 2;
        r.bottom += 2;
    }
    dc->Ellipse(r.left, r.top, r.right, r.bottom);
}

// A typed value from the one-number prompt, rounded for showing to 3 decimals.
std::optional<double> AskValue(int prompt, double value)
{
    RoundToDecimals(value, 3);
    SDlgGetReal dialog(plat::ui::LoadString(prompt), value);
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return std::nullopt;
    return dialog.GetValue();
}

} // namespace

// Worked out anew on each call, never stored. With the centre at (0, 0), the radius point at
// (40000, 0) and a quarter turn, the handle is at (0, 40000).
IPoint SToolCopyRotate::AngleHandle() const
{
    IPoint handle;
    RotatePoint(Centre.x, Centre.y, RadiusPoint.x, RadiusPoint.y, Angle, handle.x, handle.y);
    return handle;
}

// The minimum is taken on both axes because the bounds may come with their edges in either order.
// A corner at (50000, 20000) puts the centre at (10000, 20000). Nothing is drawn here;
// PreviewShown only tells Deactivate that there is something to erase.
void SToolCopyRotate::PlaceAround(const IRect& bounds)
{
    RadiusPoint = {std::min(bounds.left, bounds.right), std::min(bounds.top, bounds.bottom)};
    Centre = {RadiusPoint.x - 40000, RadiusPoint.y};
    Angle = Step = DegreesToRadians(45.0);
    Radius = 40000.0;
    PreviewShown = 1;
}

void SToolCopyRotate::DrawPreview(SView* view, plat::gdi::DC* dc, int mixMode)
{
    if (!view || !dc)
        return;
    const int previousMode = dc->SetROP2(mixMode);
    const plat::gdi::BrushRecord previousBrush = dc->SelectBrush(plat::gdi::stock::NullBrush());
    const plat::gdi::PenRecord previousPen =
        dc->SelectPen({plat::gdi::pen::Dash, 1, 0, plat::gdi::MakeColor(0, 0, 128)});

    // The frame is read from the current selection on each call, so the selection bounds must be
    // the same when drawing and when erasing.
    if (SDoc* doc = view->GetDocument()) {
        const IRect client = view->DocRectToClient(doc->GetSelectionBounds(false, 0, false));
        const IRect frame = NormalizedRect(client.left, client.top, client.right, client.bottom);
        dc->Rectangle(frame.left, frame.top, frame.right, frame.bottom);
    }
    const IPoint centre = view->DocToClient(Centre);
    const IPoint radiusPoint = view->DocToClient(RadiusPoint);
    const IPoint handle = view->DocToClient(AngleHandle());
    dc->MoveTo(centre.x, centre.y);
    dc->LineTo(radiusPoint.x, radiusPoint.y);
    dc->MoveTo(centre.x, centre.y);
    dc->LineTo(handle.x, handle.y);

    dc->SelectPen({plat::gdi::pen::Solid, 1, 0, plat::gdi::MakeColor(128, 0, 0)});
    DrawMarker(view, dc, Centre);
    // The arc has a quarter of the radius, 10000 for a radius of 40000, and at least 1 so that its
    // box is never empty. At exactly one full turn its start and end would coincide, so it is left
    // out.
    if (Angle != FullTurn) {
        int32_t q = static_cast<int32_t>(Radius / 4.0);
        if (q == 0)
            q = 1;
        const IRect box = view->DocRectToClient({Centre.x - q, Centre.y + q, Centre.x + q, Centre.y - q});
        IPoint end;
        RotatePoint(Centre.x, Centre.y, Centre.x + q, Centre.y, Angle, end.x, end.y);
        const IPoint from = view->DocToClient({Centre.x + q, Centre.y});
        const IPoint to = view->DocToClient(end);
        dc->Arc(box.left, box.top, box.right, box.bottom, from.x, from.y, to.x, to.y);
    }
    DrawMarker(view, dc, RadiusPoint);
    DrawMarker(view, dc, AngleHandle());

    dc->SelectPen(previousPen);
    dc->SelectBrush(previousBrush);
    dc->SetROP2(previousMode);
}

// Both drawings must go to the same context, so one made here lives until the second is done. The
// change runs even when there is nothing to draw on.
template <class Change> void SToolCopyRotate::Redraw(SView* view, plat::gdi::DC* dc, Change change)
{
    std::unique_ptr<plat::gdi::DC> own;
    if (!dc && view) {
        own = view->CreateClientDC();
        dc = own.get();
    }
    DrawPreview(view, dc, plat::gdi::rop::NotXorPen);
    change();
    DrawPreview(view, dc, plat::gdi::rop::NotXorPen);
}

void SToolCopyRotate::Deactivate(SView* view, plat::gdi::DC* dc)
{
    // Once erased here the construction is off the screen: the command's update must not draw
    // it back.
    if (PreviewShown)
        DrawPreview(view, dc, plat::gdi::rop::NotXorPen);
    PreviewShown = 0;
}

void SToolCopyRotate::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (view) {
        const IPoint point = view->ClientToDoc({x, y});
        // The angle handle is tested first and wins where the two squares overlap.
        AngleDrag = Near(point, AngleHandle()) ? 1 : 0;
        if (!AngleDrag)
            CentreDrag = Near(point, Centre) ? 1 : 0;
    }
    STool::OnLButtonDown(view, dc, flags, x, y);
}

void SToolCopyRotate::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnMouseMove(view, dc, flags, x, y);
    if (!(flags & MouseFlag::LButton) || (!AngleDrag && !CentreDrag))
        return;
    // Read after the base call. AnchorPoint is moved up to LastPoint below, so each event applies
    // only the motion since the previous one.
    const IPoint motion{LastPoint.x - AnchorPoint.x, LastPoint.y - AnchorPoint.y};
    Redraw(view, dc, [&] {
        if (AngleDrag) {
            const IPoint handle = AngleHandle();
            Angle = Step = VectorAngle(Centre.x, Centre.y, handle.x + motion.x, handle.y + motion.y);
        } else {
            // The centre slides along the radius line and never passes the radius point.
            if (Centre.x + motion.x <= RadiusPoint.x)
                Centre.x += motion.x;
            Radius = std::abs(RadiusPoint.x - Centre.x);
        }
        AnchorPoint = LastPoint;
    });
}

void SToolCopyRotate::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    AngleDrag = CentreDrag = 0;
    STool::OnLButtonUp(view, dc, flags, x, y);
}

void SToolCopyRotate::OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (view) {
        const IPoint point = view->ClientToDoc({x, y});
        if (Near(point, AngleHandle())) {
            if (const auto degrees = AskValue(IDS_ANGLE_PROMPT, Angle * 180.0 / std::numbers::pi))
                Redraw(view, dc, [&] { Angle = Step = DegreesToRadians(*degrees); });
        } else if (Near(point, Centre)) {
            if (const auto length = AskValue(IDS_RADIUS_PROMPT, view->ToDisplayUnits(Radius)))
                Redraw(view, dc, [&] {
                    Radius = view->FromDisplayUnits(*length);
                    // The radius point stays and the centre moves: with the radius point at x
                    // 50000, a radius of 20000 puts the centre at 30000.
                    Centre.x = static_cast<int32_t>(RadiusPoint.x - Radius);
                });
        }
    }
    // The second press of a double click can also begin a drag, tested against the construction as
    // the typed value left it.
    OnLButtonDown(view, dc, flags, x, y);
}

void SToolCopyRotate::OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat,
                                uint32_t keyData)
{
    STool::OnKeyDown(view, dc, key, repeat, keyData);
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (key != ToolKey::Return || !doc)
        return;
    plat::ui::WaitCursor wait;
    std::unique_ptr<plat::gdi::DC> own;
    if (!dc) {
        own = view->CreateClientDC();
        dc = own.get();
    }
    IRect area;
    dc->GetClipBox(area);
    area = NormalizedRect(area.left, area.top, area.right, area.bottom);
    DrawPreview(view, dc, plat::gdi::rop::NotXorPen);

    SDoc::ElemList collected;
    // Each round clones the original selection and turns it by the whole Angle, not the previous
    // copy by one step: 45, 90, 135 degrees for a repeat of 3.
    for (uint32_t copy = 0; copy < repeat; ++copy) {
        SDoc::ElemList clones;
        doc->CloneSelectionResetUndo(clones);
        SDoc::DeselectList(clones);
        doc->RotateList(clones, Centre.x, Centre.y, Angle);
        doc->DrawCopiesPreview(nullptr, nullptr, view, dc, area, clones, plat::gdi::rop::CopyPen);
        for (auto& clone : clones)
            collected.push_back(std::move(clone));
        // Angle ends one step past the last copy, so the handle shows where the next Enter will
        // start. A sum of 395 degrees wraps to 35.
        Angle += Step;
        while (Angle > FullTurn)
            Angle -= FullTurn;
    }
    if (!collected.empty())
        doc->AddElements(std::move(collected), true);
    DrawPreview(view, dc, plat::gdi::rop::NotXorPen);
}
