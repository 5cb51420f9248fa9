/*
 * Replaces corners between two straight segments of a path with arcs, or with coves when the
 * radius is negative. A release without a drag treats the corner nearest the click, and a drag
 * treats the corners of paths lying wholly inside the rectangle. Both routes find the corner,
 * check the length of its sides and only then edit the point and kind lists, saving the undo state
 * before the first edit. The radius is kept between uses and asked for when it is still zero.
 */
#include "tools/SToolRoundCorner.h"

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "generated/ToolIds.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/Rects.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "tools/SDlgGetReal.h"
#include "view/SView.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

constexpr int IDS_RADIUS_PROMPT = 2409;          // "Rayon de l'arc."
constexpr uint32_t IDS_UNDO_ROUND_CORNER = 2410; // "&Annule   Arrondir coin\tCtrl+Z"
constexpr int IDS_SEGMENT_TOO_SHORT = 2411;      // "Segment trop court pour le rayon en sélection"
constexpr int IDS_NO_LINE_CORNER = 2412;         // "Pas de segments consécutifs dans le chemin"

constexpr double DefaultRadius = 5000.0; // half an inch, offered when no radius is set yet
constexpr double SideMargin = 100.0;     // each side must exceed the radius by this much
constexpr int32_t NormalReach = 5000;    // a second point on each normal, this far along x or y
constexpr int32_t RepaintMargin = 2;     // pixels around the dragged rectangle

bool IsLine(const EPath& path, std::size_t segment)
{
    return segment < path.m_kinds.size() && path.m_kinds[segment] == PathLineTo;
}

// Index of the last point of every segment.
std::vector<int32_t> SegmentEnds(const EPath& path)
{
    // Kinds and points are separate lists, and this maps one to the other: a move, a line, a
    // Bezier and a line end at points 0, 1, 4 and 5. An arc takes three points: centre, direction
    // flag and end. A kind not listed here repeats the previous end.
    std::vector<int32_t> ends;
    int32_t end = -1;
    for (int32_t kind : path.m_kinds) {
        if (kind == PathMoveTo || kind == PathLineTo)
            end += 1;
        else if (kind == PathBezier || kind == PathArc)
            end += 3;
        else if (kind == PathQuadratic)
            end += 2;
        ends.push_back(end);
    }
    return ends;
}

bool IsClosed(const EPath& path)
{
    // The flag alone is not enough: the closing corner is found and rewritten on the basis that
    // the last point repeats the first.
    return path.m_closed != 0 && path.m_points.size() > 2 && path.m_points.front() == path.m_points.back();
}

// A corner between two lines: A -> C -> B, C at point index `c`.
struct Corner {
    std::size_t segment; // the line ending at C
    int32_t c;
    IPoint a, corner, b;
    bool closing;
};

// Gives the corner at the end of `segment`, or nothing unless lines meet there on both sides. The
// smallest path that qualifies is a move and two lines; segment 0 is the move and has no corner.
std::optional<Corner> LineCorner(const EPath& path, std::size_t segment)
{
    const std::size_t count = path.m_kinds.size();
    if (count < 3 || segment == 0 || !IsLine(path, segment))
        return std::nullopt;
    const std::vector<int32_t> ends = SegmentEnds(path);
    const int32_t c = ends[segment];
    if (c < 1 || c >= static_cast<int32_t>(path.m_points.size()))
        return std::nullopt;
    Corner corner{segment, c, path.m_points[c - 1], path.m_points[c], {}, false};
    if (segment + 1 < count) {
        if (!IsLine(path, segment + 1) || c + 1 >= static_cast<int32_t>(path.m_points.size()))
            return std::nullopt;
        corner.b = path.m_points[c + 1];
        return corner;
    }
    // The last segment has a corner only where a closed path returns to its start. In a square
    // with points 0 to 4, segment 4 gives A = point 3, C = point 4, which equals point 0, and B =
    // point 1.
    if (!IsClosed(path) || !IsLine(path, 1) || c != static_cast<int32_t>(path.m_points.size()) - 1)
        return std::nullopt;
    corner.b = path.m_points[ends[1]];
    corner.closing = true;
    return corner;
}

bool SidesLongEnough(const Corner& corner, double radius)
{
    // The radius is taken without its sign, so coves need the same room. With radius 5000 both
    // sides must be longer than 5100; exactly 5100 fails.
    const double least = std::fabs(radius) + SideMargin;
    return PointDistance(corner.a.x, corner.a.y, corner.corner.x, corner.corner.y) > least &&
           PointDistance(corner.corner.x, corner.corner.y, corner.b.x, corner.b.y) > least;
}

// A second point on the normal to `from`-`to` through p.
IPoint PointOnNormal(IPoint from, IPoint to, IPoint p)
{
    // Only the direction of the normal matters, since the result serves as the second point of a
    // line to intersect. For the side (0, 0) to (20000, 0) and p = (15000, 0) the normal is
    // vertical and the result is (15000, 5000).
    double m = 0.0, k = 0.0;
    switch (PerpendicularLineEquation(from.x, from.y, to.x, to.y, p.x, p.y, m, k)) {
    case 2: // vertical: x = k
        return {static_cast<int32_t>(k), p.y + NormalReach};
    case 3: // horizontal: y = k
        return {p.x + NormalReach, static_cast<int32_t>(k)};
    default: {
        const double x = p.x + NormalReach;
        return {p.x + NormalReach, static_cast<int32_t>(m * x + k)};
    }
    }
}

void ReplaceCorner(EPath& path, const Corner& corner, double radius)
{
    // With A = (0, 0), C = (20000, 0), B = (20000, 20000) and radius 5000, the sides are cut at p1
    // = (15000, 0) and p2 = (20000, 5000), and the normals there meet at (15000, 5000). The value
    // is the length cut from each side, which equals the radius of a rounding arc only at a right
    // angle; a 60 degree corner gives about 2887.
    const double r = std::fabs(radius);
    IPoint p1 = corner.corner, p2 = corner.corner;
    ExtendSegment(corner.a.x, corner.a.y, p1.x, p1.y, -r);
    ExtendSegment(corner.b.x, corner.b.y, p2.x, p2.y, -r);
    const IPoint n1 = PointOnNormal(corner.a, corner.corner, p1);
    const IPoint n2 = PointOnNormal(corner.corner, corner.b, p2);

    auto& points = path.m_points;
    points.erase(points.begin() + corner.c);
    // The closing corner is stored twice, as first and last point. Setting the first to p2, which
    // is also the last point inserted below, keeps the path closed.
    if (corner.closing)
        points[0] = p2;
    IPoint centre;
    const bool crossing =
        IntersectLines(p1.x, p1.y, n1.x, n1.y, p2.x, p2.y, n2.x, n2.y, centre.x, centre.y) == 1;
    PointList inserted;
    int32_t kind = PathLineTo;
    if (crossing) {
        const bool clockwise = IsClockwiseTurnD(p1.x, p1.y, corner.corner.x, corner.corner.y, p2.x, p2.y);
        // A cove is the arc of the same radius about the corner itself, turning the other way.
        const bool cove = radius <= 0.0;
        // The flag holds the direction of turn: a clockwise corner gives 1 with radius 5000 and 0
        // with -5000.
        const int32_t flag = (clockwise != cove) ? 1 : 0;
        inserted = {p1, cove ? corner.corner : centre, IPoint{flag, 0}, p2};
        kind = PathArc;
    } else {
        // Sides in one straight line have parallel normals and no centre, so a plain line joins
        // the two cut points.
        inserted = {p1, p2};
    }
    points.insert(points.begin() + corner.c, inserted.begin(), inserted.end());
    // The line that ended at C now ends at p1, and the new kind follows it. The lists must grow
    // together: an arc adds one kind and, after the erased corner, a net three points; the plain
    // line adds one of each.
    path.m_kinds.insert(path.m_kinds.begin() + static_cast<std::ptrdiff_t>(corner.segment + 1), kind);
}

IRect NormalizedBounds(SElem& element)
{
    const IRect b = element.GetBoundRect(false);
    return NormalizedRect(b.left, b.top, b.right, b.bottom);
}

bool Inside(const IRect& outer, const IRect& inner)
{
    // Edges are inclusive, so a path that just touches the rectangle's border still counts. Both
    // rectangles must be normalised.
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

} // namespace

SToolRoundCorner::SToolRoundCorner(int32_t id) : STool(id) {}

SToolRoundCorner::~SToolRoundCorner() = default;

// Edits the path only: the undo state, the recalculation and the repaint are left to the caller.
// On false the path is unchanged.
bool SToolRoundCorner::RoundCornerAt(EPath& path, std::size_t segment, double radius)
{
    const std::optional<Corner> corner = LineCorner(path, segment);
    if (!corner || !SidesLongEnough(*corner, radius))
        return false;
    ReplaceCorner(path, *corner, radius);
    return true;
}

void SToolRoundCorner::AskRadius(SView* view)
{
    if (!view)
        return;
    // The dialog works in display units and the radius is stored in document units, so it is
    // converted both ways. Cancelling keeps the previous radius, which may still be zero.
    const double shown = view->ToDisplayUnits(radius != 0.0 ? radius : DefaultRadius);
    SDlgGetReal dialog(plat::ui::LoadString(IDS_RADIUS_PROMPT), shown);
    if (dialog.DoModal() == plat::ui::Dialog::IDOK)
        radius = view->FromDisplayUnits(dialog.GetValue());
}

void SToolRoundCorner::OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDblClk(view, dc, flags, x, y);
    AskRadius(view);
}

void SToolRoundCorner::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
}

void SToolRoundCorner::OnKeyDown(SView* view, plat::gdi::DC*, uint32_t key, uint32_t, uint32_t)
{
    if (key == 'R')
        AskRadius(view);
}

void SToolRoundCorner::DrawBand(SView* view, plat::gdi::DC* dc, IPoint to)
{
    // Draws with the pen and drawing mode already set in the DC, so the caller prepares both, and
    // a second call with the same point erases the band.
    const IPoint a = view->DocToClient(AnchorPoint);
    const IPoint b = view->DocToClient(to);
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, a.y);
    dc->LineTo(b.x, b.y);
    dc->LineTo(a.x, b.y);
    dc->LineTo(a.x, a.y);
}

void SToolRoundCorner::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (!(flags & MouseFlag::LButton) || !view || !dc) {
        STool::OnMouseMove(view, dc, flags, x, y);
        return;
    }
    PrepareXorDC(view, dc);
    const plat::gdi::PenRecord previous =
        dc->SelectPen(plat::gdi::PenRecord{plat::gdi::pen::Dash, 1, 0, plat::gdi::MakeColor(128, 0, 0)});
    // LastPoint still holds the previous position here; the base call then moves it, and the
    // second drawing shows the new band.
    DrawBand(view, dc, LastPoint);
    STool::OnMouseMove(view, dc, flags, x, y);
    DrawBand(view, dc, LastPoint);
    dc->SelectPen(previous);
}

void SToolRoundCorner::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonUp(view, dc, flags, x, y);
    if (!view || !view->GetDocument())
        return;
    const IPoint up = view->ClientToDoc({x, y});
    plat::ui::WaitCursor wait;
    if (radius == 0.0)
        AskRadius(view);
    // A prompt cancelled with no radius set leaves nothing to round with: arcs of radius 0
    // would only add points.
    if (radius == 0.0)
        return;
    // Equal points mean a click without a drag.
    if (AnchorPoint == LastPoint)
        RoundNearestCorner(view, {x, y}, up);
    else
        RoundInsideRect(view);
}

void SToolRoundCorner::RoundInsideRect(SView* view)
{
    SDoc* doc = view->GetDocument();
    const IPoint a = view->DocToClient(AnchorPoint);
    const IPoint b = view->DocToClient(LastPoint);
    // The corners are ordered in client space first, so the drag may run in any direction; a band
    // with no width or height is ignored.
    const IRect client = NormalizedRect(a.x, a.y, b.x, b.y);
    if (client.Width() == 0 || client.Height() == 0)
        return;
    const IPoint d1 = view->ClientToDoc({client.left, client.top});
    const IPoint d2 = view->ClientToDoc({client.right, client.bottom});
    const IRect area = NormalizedRect(d1.x, d1.y, d2.x, d2.y);

    for (auto it = doc->elements.rbegin(); it != doc->elements.rend(); ++it) {
        auto* path = dynamic_cast<EPath*>(it->get());
        if (!path || path->m_deleted || path->IsLocked() || !Inside(area, NormalizedBounds(*path)))
            continue;
        if (path->m_kinds.size() < 3)
            continue;
        bool saved = false;
        // The kinds grow during the loop, so the size is read again at each pass. An inserted arc
        // is the next segment visited and is skipped, as it is not a line.
        for (std::size_t segment = 1; segment < path->m_kinds.size(); ++segment) {
            const std::optional<Corner> corner = LineCorner(*path, segment);
            // Sides are measured as earlier corners left them. With radius 5000, a side of 11000
            // keeps 6000 after its first corner and can take the second; one of 10000 keeps 5000
            // and cannot.
            if (!corner || !SidesLongEnough(*corner, radius))
                continue;
            // Saved before the first change and once per path, so one saved state covers all its
            // corners.
            if (!saved)
                doc->SaveUndoState(path, false, IDS_UNDO_ROUND_CORNER, true);
            saved = true;
            ReplaceCorner(*path, *corner, radius);
        }
        // Recomputing also drops points lying close together: only a path saved for undo may
        // change.
        if (!saved)
            continue;
        path->Recalc(1);
        doc->SetModified(true);
    }
    view->InvalidateArea({client.left - RepaintMargin, client.top - RepaintMargin,
                          client.right + RepaintMargin, client.bottom + RepaintMargin},
                         true);
}

void SToolRoundCorner::RoundNearestCorner(SView* view, IPoint client, IPoint doc)
{
    SDoc* document = view->GetDocument();
    EPath* path = nullptr;
    // The search runs from the end of the element list and stops at the first path with a node
    // under the click.
    for (auto it = document->elements.rbegin(); it != document->elements.rend() && !path; ++it) {
        auto* candidate = dynamic_cast<EPath*>(it->get());
        if (candidate && !candidate->m_deleted && candidate->HitTestNode(view, client.x, client.y, 0))
            path = candidate;
    }
    if (!path || path->m_kinds.size() < 3)
        return;

    const std::vector<int32_t> ends = SegmentEnds(*path);
    std::size_t nearest = 0;
    double best = 100000000000.0;
    for (std::size_t segment = 0; segment < ends.size(); ++segment) {
        const int32_t index = ends[segment];
        if (index < 0 || index >= static_cast<int32_t>(path->m_points.size()))
            continue;
        const IPoint p = path->m_points[index];
        // The distance is the sum of the x and y offsets, measured to segment ends only, so arc
        // centres and flags are never candidates. On a tie the later segment wins: at the start of
        // a closed square, segment 4 beats segment 0.
        const double distance = std::fabs(double(p.x) - doc.x) + std::fabs(double(p.y) - doc.y);
        if (distance <= best) {
            best = distance;
            nearest = segment;
        }
    }
    // The start of a closed path is its closing corner.
    const std::size_t segment = nearest == 0 && IsClosed(*path) ? path->m_kinds.size() - 1 : nearest;
    const std::optional<Corner> corner = LineCorner(*path, segment);
    if (!corner) {
        plat::ui::ShowMessage(IDS_NO_LINE_CORNER, plat::ui::Buttons::Ok);
        return;
    }
    if (!SidesLongEnough(*corner, radius)) {
        plat::ui::ShowMessage(IDS_SEGMENT_TOO_SHORT, plat::ui::Buttons::Ok);
        // The path stays as it is; a radius entered here applies from the next release.
        AskRadius(view);
        return;
    }
    // The old bounds are taken before the edit, so the repaint also clears what the removed corner
    // covered.
    const IRect before = path->GetBoundRect(true);
    document->SaveUndoState(path, false, IDS_UNDO_ROUND_CORNER, true);
    ReplaceCorner(*path, *corner, radius);
    path->Recalc(1);
    document->SetModified(true);
    document->InvalidateArea(view, UnionRects(before, path->GetBoundRect(true)));
}

std::unique_ptr<STool> MakeRoundCornerTool(int32_t id)
{
    // Any other number gives null.
    if (id == tool::RoundCorner)
        return std::make_unique<SToolRoundCorner>(id);
    return nullptr;
}
