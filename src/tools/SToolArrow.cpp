/*
 * Draws a block arrow by dragging, reshapes it by its corner handles and turns it into a closed
 * path of the document. The shape is held as steps from corner to corner, beside a saved copy from
 * which each move of a fresh drag starts again. A press either grabs a handle or begins a new
 * arrow, and the moves after it follow that choice through SelectedHandle. A change of the visible
 * shape stands between two DrawOutline calls, the first erasing the old outline and the second
 * drawing the new one.
 */
#include "tools/SToolArrow.h"

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/PointTransform.h"
#include "platform/ui/WaitCursor.h"
#include "view/SView.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Summed up, the steps give P0 (0, 0), P1 (0, 2500), P2 (10000, 2500), P3 (10000, 7500) and the
// tip P4 (15000, 0). P5, P6 and P7 are P3, P2 and P1 with y negated, so P0 is the middle of the
// back edge and P0 to P4 the axis.
constexpr SToolArrow::Steps DefaultSteps = {{
    {0, 0},
    {0, 2500},
    {10000, 0},
    {0, 5000},
    {5000, -7500},
    {-5000, -7500},
    {0, 5000},
    {-10000, 0},
}};

constexpr int32_t HandleHalf = 3;

int32_t Truncate(double value)
{
    return static_cast<int32_t>(std::trunc(value));
}

// The point of the line (kind, m, k) that the pointer q stands for: the coordinate that varies
// faster along the line is taken from q.
IPoint ProjectOntoLine(int kind, double m, double k, IPoint q)
{
    // Kind 1 is y = m * x + k, kind 2 the vertical x = k, kind 3 the horizontal y = k; other kinds
    // give q back unchanged. With m = 2, k = 100 and q = (0, 500), y is kept and x becomes (500 -
    // 100) / 2 = 200. Dividing only when |m| exceeds 1 also rules out a zero slope.
    switch (kind) {
    case 1:
        if (std::fabs(m) > 1.0)
            return {Truncate((q.y - k) / m), q.y};
        return {q.x, Truncate(m * q.x + k)};
    case 2:
        return {Truncate(k), q.y};
    case 3:
        return {q.x, Truncate(k)};
    default:
        return q;
    }
}

IPoint ProjectOntoLineThrough(IPoint a, IPoint b, IPoint q)
{
    double m = 0.0, k = 0.0;
    const int kind = LineEquation(a.x, a.y, b.x, b.y, m, k);
    return ProjectOntoLine(kind, m, k, q);
}

} // namespace

SToolArrow::SToolArrow(int32_t id) : STool(id)
{
    ResetShape(1);
}

IPoint SToolArrow::GetPoint(int32_t i) const
{
    IPoint p{0, 0};
    for (int32_t s = 0; s <= i && s < CornerCount; ++s) {
        p.x += m_steps[static_cast<std::size_t>(s)].x;
        p.y += m_steps[static_cast<std::size_t>(s)].y;
    }
    return p;
}

std::array<IPoint, SToolArrow::CornerCount> SToolArrow::Corners() const
{
    std::array<IPoint, CornerCount> corners{};
    for (int32_t i = 0; i < CornerCount; ++i)
        corners[static_cast<std::size_t>(i)] = GetPoint(i);
    return corners;
}

void SToolArrow::ResetShape(int32_t hide)
{
    m_steps = m_saved = DefaultSteps;
    if (hide)
        OutlineHidden = 1;
}

void SToolArrow::RestoreSaved()
{
    m_steps = m_saved;
}

// Moving step 0 shifts the whole arrow, since each corner is a sum that starts with it. Both
// copies move together; otherwise RestoreSaved would throw the arrow back to its old place.
void SToolArrow::MoveOrigin(IPoint oldPoint, IPoint newPoint)
{
    for (Steps* steps : {&m_steps, &m_saved}) {
        (*steps)[0].x += newPoint.x - oldPoint.x;
        (*steps)[0].y += newPoint.y - oldPoint.y;
    }
}

void SToolArrow::ScaleTo(IPoint p)
{
    const IPoint origin = GetPoint(0);
    const IPoint savedOrigin = m_saved[0];
    const IPoint tip = GetPoint(4);
    double divisor = PointDistance(savedOrigin.x, savedOrigin.y, tip.x, tip.y);
    if (divisor == 0.0)
        divisor = 1.0;
    // For an arrow 15000 long and a pointer 7500 from P0 the factor is 0.5, and step (10000, 0)
    // becomes (5000, 0). With p on P0 the factor is 0 and the arrow shrinks to a point.
    const double factor = PointDistance(origin.x, origin.y, p.x, p.y) / divisor;
    for (std::size_t i = 1; i < m_steps.size(); ++i)
        m_steps[i] = {Truncate(m_steps[i].x * factor), Truncate(m_steps[i].y * factor)};
}

void SToolArrow::TurnTo(IPoint p)
{
    const auto corners = Corners();
    const IPoint origin = corners[0];
    const double angle = VectorAngle(origin.x, origin.y, p.x, p.y) -
                         VectorAngle(origin.x, origin.y, corners[4].x, corners[4].y);
    IPoint previous = origin;
    // Each corner is turned from its unturned position and the steps are taken between the
    // results, so rounding in one corner does not add up in the next.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        IPoint turned;
        RotatePoint(origin.x, origin.y, corners[i].x, corners[i].y, angle, turned.x, turned.y);
        m_steps[i] = {turned.x - previous.x, turned.y - previous.y};
        previous = turned;
    }
}

bool SToolArrow::HitHandle(SView* view, int32_t x, int32_t y)
{
    SelectedHandle = -1;
    // The shape of a hidden outline is the invisible default arrow or one already handed
    // over: its corners are not there to be grabbed.
    if (!view || OutlineHidden)
        return false;
    // The squares are half open: a corner at x = 100 takes 97 to 102. Where squares overlap the
    // lowest index wins.
    for (int32_t i = 0; i < CornerCount; ++i) {
        const IPoint c = view->DocToClient(GetPoint(i));
        if (x >= c.x - HandleHalf && x < c.x + HandleHalf && y >= c.y - HandleHalf && y < c.y + HandleHalf) {
            SelectedHandle = i;
            return true;
        }
    }
    return false;
}

void SToolArrow::SetCorner(int32_t i, IPoint p)
{
    const IPoint previous = i > 0 ? GetPoint(i - 1) : IPoint{0, 0};
    m_steps[static_cast<std::size_t>(i)] = {p.x - previous.x, p.y - previous.y};
}

// The axis is read from the steps as they stand, so P4 must be back at the tip before this is
// called.
IPoint SToolArrow::MirrorAcrossAxis(IPoint p) const
{
    const IPoint origin = GetPoint(0);
    const IPoint tip = GetPoint(4);
    MirrorPoint(p.x, p.y, origin.x, origin.y, tip.x, tip.y);
    return p;
}

// SetCorner drags the later corners along, so the cases below must put back those that should
// stay, and in the order given.
void SToolArrow::MoveHandle(int32_t handle, IPoint q)
{
    const IPoint origin = GetPoint(0);
    const IPoint tip = GetPoint(4);
    auto backEdgePoint = [&] {
        double m = 0.0, k = 0.0;
        const int kind =
            PerpendicularLineEquation(origin.x, origin.y, tip.x, tip.y, origin.x, origin.y, m, k);
        return ProjectOntoLine(kind, m, k, q);
    };
    switch (handle) {
    case 0:
        MoveOrigin(origin, q);
        return;
    case 1:
        // In the default arrow, q = (300, 4000) gives P1 = (0, 4000), and P2 and P3 move by the
        // same 1500. P4 is put back, then P5 goes to (10000, -9000) and carries P6 and P7 to y =
        // -4000, which keeps both sides alike.
        SetCorner(1, backEdgePoint());
        SetCorner(4, tip);
        SetCorner(5, MirrorAcrossAxis(GetPoint(3)));
        break;
    case 2: {
        const IPoint barb = GetPoint(3);
        SetCorner(2, ProjectOntoLineThrough(GetPoint(1), GetPoint(2), q));
        // Puts P3 back and P4 to P7 with it, so that only P2 slides along its edge. P6 then
        // follows as its mirror image, and P7, dragged by P6, is put back too.
        SetCorner(3, barb);
        SetCorner(6, MirrorAcrossAxis(GetPoint(2)));
        SetCorner(7, MirrorAcrossAxis(GetPoint(1)));
        break;
    }
    case 3:
        SetCorner(3, q);
        SetCorner(4, tip);
        SetCorner(5, MirrorAcrossAxis(GetPoint(3)));
        SetCorner(6, MirrorAcrossAxis(GetPoint(2)));
        break;
    case 4:
        ScaleTo(q);
        TurnTo(q);
        return;
    case 5:
        SetCorner(5, q);
        // P4 is still in place here, since setting P5 touches later corners only. Putting P4 back
        // afterwards also returns P5 to q.
        SetCorner(3, MirrorAcrossAxis(q));
        SetCorner(4, tip);
        SetCorner(6, MirrorAcrossAxis(GetPoint(2)));
        break;
    case 6: {
        const IPoint barb = GetPoint(3);
        SetCorner(6, ProjectOntoLineThrough(GetPoint(7), GetPoint(6), q));
        SetCorner(2, MirrorAcrossAxis(GetPoint(6)));
        SetCorner(3, barb);
        SetCorner(7, MirrorAcrossAxis(GetPoint(1)));
        break;
    }
    case 7:
        SetCorner(1, MirrorAcrossAxis(backEdgePoint()));
        SetCorner(4, tip);
        SetCorner(5, MirrorAcrossAxis(GetPoint(3)));
        break;
    default:
        return;
    }
    // Handles 0 and 4 return before this: MoveOrigin has already moved both copies, and scaling
    // and turning leave the saved shape alone.
    m_saved = m_steps;
}

// Two passes cancel only with the same steps and the same view mapping, so erase before changing
// either.
void SToolArrow::DrawOutline(SView* view, plat::gdi::DC* dc) const
{
    if (OutlineHidden || !view || !dc)
        return;
    const int previousMode = dc->SetROP2(plat::gdi::rop::NotXorPen);
    const plat::gdi::BrushRecord previousBrush = dc->SelectBrush(plat::gdi::stock::NullBrush());
    const plat::gdi::PenRecord previousPen =
        dc->SelectPen({plat::gdi::pen::Dash, 1, 0, plat::gdi::MakeColor(0, 0, 128)});
    std::array<IPoint, CornerCount> client{};
    for (int32_t i = 0; i < CornerCount; ++i)
        client[static_cast<std::size_t>(i)] = view->DocToClient(GetPoint(i));
    dc->Polygon(client);
    for (const IPoint& c : client)
        dc->Rectangle(c.x - HandleHalf, c.y - HandleHalf, c.x + HandleHalf, c.y + HandleHalf);
    dc->SelectPen(previousPen);
    dc->SelectBrush(previousBrush);
    dc->SetROP2(previousMode);
}

void SToolArrow::MakePath(SView* view)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    const auto corners = Corners();
    // A click without a drag leaves an arrow of no size: there is nothing to add.
    if (std::all_of(corners.begin(), corners.end(), [&](IPoint p) { return p == corners[0]; }))
        return;
    PointList points(corners.begin(), corners.end());
    points.push_back(corners[0]);
    std::vector<int32_t> kinds(points.size(), PathLineTo);
    kinds[0] = PathMoveTo;
    auto path = std::make_unique<EPath>();
    path->SetPolyData(kinds, points);
    path->m_closed = 1;
    path->Recalc(0);
    // Taken before the move empties the smart pointer, because the bounds are needed afterwards.
    EPath* added = path.get();
    doc->AddElement(std::move(path), true);
    doc->InvalidateArea(view, added->GetBoundRect(true));
}

void SToolArrow::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
    if (!view)
        return;
    const IPoint q = view->ClientToDoc({x, y});
    Changed = 1;
    if (HitHandle(view, x, y)) {
        DrawOutline(view, dc);
        MoveHandle(SelectedHandle, q);
    } else {
        // Runs before OutlineHidden is cleared: a hidden outline is not on the screen, and drawing
        // it here would leave a stray one.
        DrawOutline(view, dc);
        OutlineHidden = 0;
        ResetShape(0);
        MoveOrigin(GetPoint(0), q);
        // P0 is already at q, so the arrow starts as a point while m_saved keeps the full default
        // shape for the first move.
        ScaleTo(q);
    }
    DrawOutline(view, dc);
}

void SToolArrow::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if ((flags & MouseFlag::LButton) && view) {
        const IPoint q = view->ClientToDoc({x, y});
        DrawOutline(view, dc);
        if (SelectedHandle < 0) {
            // Starting again from the saved shape brings back an arrow that had shrunk to a point
            // and keeps truncation from building up over many moves.
            RestoreSaved();
            ScaleTo(q);
            TurnTo(q);
        } else {
            MoveHandle(SelectedHandle, q);
        }
        DrawOutline(view, dc);
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolArrow::OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData)
{
    STool::OnKeyDown(view, dc, key, repeat, keyData);
    if (key != ToolKey::Return)
        return;
    plat::ui::WaitCursor wait;
    MakePath(view);
    Changed = 0;
}

void SToolArrow::Deactivate(SView* view, plat::gdi::DC* dc)
{
    plat::ui::WaitCursor wait;
    // Once handed over, the arrow is not handed over again by a later change of tool.
    if (Changed)
        MakePath(view);
    Changed = 0;
    // Must come before OutlineHidden is set, because DrawOutline skips a hidden outline and the
    // old one would stay on the screen.
    DrawOutline(view, dc);
    OutlineHidden = 1;
}
