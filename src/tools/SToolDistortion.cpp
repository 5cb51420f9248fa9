// The distortion tool's run from start to end, its envelope of boxes and the mouse editing of
// that envelope. The point map through a patch, the presets and the dialog live beside it.

#include "tools/SToolDistortion.h"

#include "document/SDoc.h"
#include "elements/CSuperPath.h"
#include "elements/EPicture.h"
#include "elements/SElem.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "tools/CurrentTool.h"
#include "view/SView.h"
#include "view/ViewWindowHost.h"

#include <QAction>
#include <QMenuBar>

#include <algorithm>
#include <span>

namespace {

constexpr uint32_t UndoLabelDistortion = 2509; // "&Annule   Distorsion\tCtrl+Z"
// In client pixels, so handles keep their size at every zoom. DrawHandles and InHandle share it:
// changing it moves the drawn square and the area that answers the mouse together.
constexpr int32_t HandleHalf = 4;
constexpr int32_t EdgeTolerance = 3;

// A border edge of one box, from the corner its walk starts at to the corner it ends at, with
// its two inner points in walking order. Positions are (row, column) in the box.
struct Edge {
    int32_t box;
    // Entries 0 and 3 are the corners of the edge and entries 1 and 2 its inner Bezier control
    // points. StraightenEdges, HitTestBoxes and DrawBoxes all rely on this order.
    int32_t r[4];
    int32_t c[4];
};

// One patch: row 0, column 3, row 3, column 0.
constexpr Edge OnePatchEdges[] = {
    {0, {0, 0, 0, 0}, {0, 1, 2, 3}},
    {0, {0, 1, 2, 3}, {3, 3, 3, 3}},
    {0, {3, 3, 3, 3}, {3, 2, 1, 0}},
    {0, {3, 2, 1, 0}, {0, 0, 0, 0}},
};

// Split grid: the eight outer edges, round the envelope.
constexpr Edge SplitEdges[] = {
    {0, {0, 0, 0, 0}, {0, 1, 2, 3}}, {1, {0, 0, 0, 0}, {0, 1, 2, 3}}, {1, {0, 1, 2, 3}, {3, 3, 3, 3}},
    {3, {0, 1, 2, 3}, {3, 3, 3, 3}}, {3, {3, 3, 3, 3}, {3, 2, 1, 0}}, {2, {3, 3, 3, 3}, {3, 2, 1, 0}},
    {2, {3, 2, 1, 0}, {0, 0, 0, 0}}, {0, {3, 2, 1, 0}, {0, 0, 0, 0}},
};

// The corner handles in the order they are tested: (box, row, column). A shared corner is
// always found through its first copy; the split grid's centre is never a handle.
struct Handle {
    int32_t box;
    int32_t row;
    int32_t column;
};
constexpr Handle OnePatchCorners[] = {{0, 0, 0}, {0, 0, 3}, {0, 3, 0}, {0, 3, 3}};
// Which copy of a shared corner is found makes no difference to the drag: box 0 at (0, 3) and box
// 1 at (0, 0) both become grid point (0, 3) in MovePickedPoint, which writes both copies.
constexpr Handle SplitCorners[] = {{0, 0, 0}, {0, 0, 3}, {0, 3, 0}, {1, 0, 0}, {1, 0, 3}, {1, 3, 3},
                                   {2, 0, 0}, {2, 3, 0}, {2, 3, 3}, {3, 0, 3}, {3, 3, 0}, {3, 3, 3}};
// The eight corners of the split grid, round the envelope, as (row, column) of the grid.
constexpr int32_t SplitOutline[8][2] = {{0, 0}, {0, 3}, {0, 6}, {3, 6}, {6, 6}, {6, 3}, {6, 0}, {3, 0}};

// The span refers to the constant tables above, which last for the whole program, so callers may
// keep it without copying.
std::span<const Edge> EdgesOf(bool split)
{
    if (split)
        return SplitEdges;
    return OnePatchEdges;
}

// Coordinates stay in the 32-bit range whatever the envelope: intermediate sums are wide.
int32_t Clamp32(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// a + k * ((b - a) div n), division truncating toward zero.
int32_t StepFrom(int32_t a, int32_t b, int32_t k, int32_t n)
{
    // The difference is taken in 64 bits because two 32-bit coordinates can lie further apart than
    // an int32_t holds. The step is truncated before it is multiplied: from 0 to 100 in thirds the
    // step is 33, so k = 2 gives 66, and from 100 to 0 it gives 34. n must not be zero; the
    // callers pass 3 or 6.
    const int64_t step = (static_cast<int64_t>(b) - a) / n;
    return Clamp32(a + k * step);
}

// The elements a distortion works on: selected and live.
std::vector<SElem*> SelectedLive(SDoc* doc)
{
    // The result is a separate list of borrowed pointers, so a caller may add elements to the
    // document while walking it. A null document gives an empty list, which lets callers pass
    // view->GetDocument() without testing it.
    std::vector<SElem*> found;
    if (!doc)
        return found;
    for (auto& element : doc->elements)
        if (element && element->m_deleted == 0 && element->IsSelected())
            found.push_back(element.get());
    return found;
}

bool IsMappedKind(SElem& e)
{
    // Tested first, so that a super path is refused even if it also answers to IsPath.
    // BeginDistortion saves no state for super paths, so DistortApply must not reach them.
    if (e.IsSuperPath())
        return false;
    return e.IsPath() || e.IsEllipse() || e.IsCircle() || e.IsPicture() || e.IsTextLine();
}

bool InHandle(IPoint mouse, IPoint centre)
{
    // The area is half open: around a centre at 100 it takes 96 to 103, so it is 8 pixels wide and
    // the right and bottom lines of the drawn square, at 104, lie just outside it.
    return mouse.x >= centre.x - HandleHalf && mouse.x < centre.x + HandleHalf &&
           mouse.y >= centre.y - HandleHalf && mouse.y < centre.y + HandleHalf;
}

} // namespace

SToolDistortion::SToolDistortion(int32_t id) : STool(id) {}
SToolDistortion::~SToolDistortion() = default;

// ---- A distortion from start to end ------------------------------------------------------------

void SToolDistortion::BeginDistortion(SView* view)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    m_boxes.clear();
    // Registre and shadow elements leave the selection before the bounds are measured, so they
    // neither widen the envelope nor get saved and mapped. The selection kinds are recomputed next
    // because they depend on what is still selected.
    for (auto& element : doc->elements)
        if (element && (element->IsRegistre() || element->IsShadow()) && element->IsSelected())
            element->Select(false);
    doc->RecomputeSelectionKinds(doc->elements);
    const IRect bounds = Normalised(doc->GetSelectionBounds(false, 0, false));
    OpenDialog(view);
    // The undo level is taken before the loop below calls DistortSaveState, so it records the
    // selection before the elements enter their distortion state.
    doc->SaveUndoSelection(false, UndoLabelDistortion, true);
    for (SElem* element : SelectedLive(doc)) {
        if (element->IsSuperPath()) {
            // Text on a path stays as it is; only its parts come along in the selection.
            auto* superPath = static_cast<CSuperPath*>(element);
            superPath->Select(true);
            continue;
        }
        element->DistortSaveState(m_convertLines ? 1 : 0, 0, nullptr);
    }
    // Four boxes are made even for a single patch, which uses only box 0: SetSplitMode throws when
    // it finds fewer than four.
    m_boxes.resize(4);
    BuildStartGrid(bounds);
    // From here on DrawBoxes no longer starts a distortion, and the mouse handlers and
    // RemapSelection begin to act. It is set only once the boxes are filled, since those methods
    // read them.
    m_idle = false;
    view->InvalidateArea(view->DocRectToClient(bounds), true);
}

void SToolDistortion::RemapSelection(SView* view)
{
    if (m_idle || !view)
        return;
    for (SElem* element : SelectedLive(view->GetDocument()))
        if (IsMappedKind(*element))
            element->DistortApply(this, 0);
    view->InvalidateAll(true);
}

void SToolDistortion::OnApply(SView* view, plat::gdi::DC* dc)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    // Shapes that become paths add them to the page: the walk must not meet them.
    for (SElem* element : SelectedLive(doc))
        element->DistortReplace(view);
    // The elements must have been replaced by now: switching tools can lead to Deactivate, which
    // cancels and would call DistortEnd on elements that had not yet kept their new geometry.
    CloseDialog();
    SetCurrentTool(view, dc, SelectionToolId, true);
    doc->HideTracker(view);
    doc->RefreshSelection(view);
    view->InvalidateAll(true);
    EnableFrame(true);
}

void SToolDistortion::CancelDistortion(SView* view)
{
    // Read before m_idle is set below. DistortEnd is called only if a distortion was under way,
    // because otherwise the elements have no state saved by BeginDistortion to go back to.
    const bool wasRunning = !m_idle;
    m_curveBoxes = true;
    m_convertLines = true;
    m_splitMode = false;
    ClearEditing();
    m_idle = true;
    m_boxes.clear();
    if (wasRunning && view)
        for (SElem* element : SelectedLive(view->GetDocument()))
            element->DistortEnd();
    CloseDialog();
    if (view)
        view->InvalidateAll(true);
    EnableFrame(true);
    CurrentToolId = SelectionToolId;
}

void SToolDistortion::ResetBoxes(SView* view)
{
    m_curveBoxes = true;
    m_convertLines = true;
    ClearEditing();
    // The patches must be merged before the regular box is rebuilt: in split mode the rectangle of
    // box 0 covers only the top left quarter. With one patch already, this call does nothing and
    // RebuildRegularBox does the whole reset.
    SetSplitMode(0);
    RebuildRegularBox();
    RestartWorkingCopies(view);
    ResetDialogControls();
    if (view)
        view->InvalidateAll(true);
}

void SToolDistortion::RestartWorkingCopies(SView* view)
{
    if (!view)
        return;
    // Only paths and pictures are restarted, with the current m_convertLines, so a caller must set
    // that option first. The new copies have not been through the envelope yet, hence the
    // RemapSelection that follows.
    for (SElem* element : SelectedLive(view->GetDocument()))
        if ((element->IsPath() && !element->IsSuperPath()) || element->IsPicture())
            element->DistortCommit(0, m_convertLines ? 1 : 0);
    RemapSelection(view);
}

// ---- Boxes -------------------------------------------------------------------------------------

void SToolDistortion::BuildStartGrid(const IRect& bounds)
{
    const IRect b = Normalised(bounds);
    if (m_boxes.size() < 4)
        m_boxes.resize(4);
    const int32_t cells = m_splitMode ? 6 : 3;
    const int64_t dx = (static_cast<int64_t>(b.right) - b.left) / cells;
    const int64_t dy = (static_cast<int64_t>(b.bottom) - b.top) / cells;
    // The far edge is returned as it is, never computed, so the envelope always ends exactly on
    // the bounds. In split mode a width of 1000 has a step of 166 and gives columns 0, 166, 332,
    // 498, 664, 830 and 1000.
    const auto column = [&](int32_t k) { return k == cells ? b.right : Clamp32(b.left + k * dx); };
    const auto row = [&](int32_t k) { return k == cells ? b.bottom : Clamp32(b.top + k * dy); };
    if (!m_splitMode) {
        DBox& box = m_boxes[0];
        for (int32_t i = 0; i < 4; ++i)
            for (int32_t j = 0; j < 4; ++j)
                box.points[i][j] = {column(j), row(i)};
        box.rect = b;
        return;
    }
    for (int32_t r = 0; r <= 6; ++r)
        for (int32_t c = 0; c <= 6; ++c)
            SetGridPoint(r, c, {column(c), row(r)});
    // Boxes are numbered by row: 0 top left, 1 top right, 2 bottom left, 3 bottom right. For k =
    // 2, r0 is 3 and c0 is 0, so its rectangle runs from row 3 to row 6 and from column 0 to
    // column 3.
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t r0 = 3 * (k / 2);
        const int32_t c0 = 3 * (k % 2);
        m_boxes[k].rect = {column(c0), row(r0), column(c0 + 3), row(r0 + 3)};
    }
}

void SToolDistortion::RebuildRegularBox()
{
    if (m_boxes.empty())
        return;
    DBox& box = m_boxes[0];
    const IRect& r = box.rect;
    const double w = std::abs(static_cast<double>(r.right) - r.left) / 3.0;
    const double h = std::abs(static_cast<double>(r.bottom) - r.top) / 3.0;
    // Each position is rounded from the real step, so errors do not add up: a box from 0 to 1000
    // gives 0, 333, 667 and 1000, where the truncated steps of BuildStartGrid give 666 for the
    // third.
    const int32_t xs[4] = {r.left, Clamp32(int64_t{r.left} + RoundToInt(w)),
                           Clamp32(int64_t{r.left} + RoundToInt(2.0 * w)), r.right};
    const int32_t ys[4] = {r.top, Clamp32(int64_t{r.top} + RoundToInt(h)),
                           Clamp32(int64_t{r.top} + RoundToInt(2.0 * h)), r.bottom};
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 4; ++j)
            box.points[i][j] = {xs[j], ys[i]};
}

void SToolDistortion::StraightenEdges()
{
    if (m_boxes.size() < (m_splitMode ? 4u : 1u))
        return;
    for (const Edge& edge : EdgesOf(m_splitMode)) {
        DBox& box = m_boxes[static_cast<std::size_t>(edge.box)];
        const IPoint a = box.points[edge.r[0]][edge.c[0]];
        const IPoint e = box.points[edge.r[3]][edge.c[3]];
        // Writing straight into one box is enough even in split mode: the inner points of an outer
        // edge belong to a single box. The points on the seams between boxes count as interior,
        // and RebuildInteriorPoints writes them through SetGridPoint.
        for (int32_t k = 1; k <= 2; ++k)
            box.points[edge.r[k]][edge.c[k]] = {StepFrom(a.x, e.x, k, 3), StepFrom(a.y, e.y, k, 3)};
    }
    RebuildInteriorPoints();
}

void SToolDistortion::RebuildInteriorPoints()
{
    if (!m_splitMode) {
        if (m_boxes.empty())
            return;
        auto& p = m_boxes[0].points;
        // The x of an interior point comes from the two ends of its row and the y from the two
        // ends of its column. If row 1 runs from x = 30 to x = 300, the step is 90 and its inner
        // points get x = 120 and x = 210.
        for (int32_t i = 1; i <= 2; ++i)
            for (int32_t j = 1; j <= 2; ++j)
                p[i][j] = {StepFrom(p[i][0].x, p[i][3].x, j, 3), StepFrom(p[0][j].y, p[3][j].y, i, 3)};
        return;
    }
    if (m_boxes.size() < 4)
        return;
    // The interior reads only border points, which it never writes: the order does not matter.
    for (int32_t r = 1; r <= 5; ++r)
        for (int32_t c = 1; c <= 5; ++c)
            SetGridPoint(r, c,
                         {StepFrom(GridPoint(r, 0).x, GridPoint(r, 6).x, c, 6),
                          StepFrom(GridPoint(0, c).y, GridPoint(6, c).y, r, 6)});
}

IPoint SToolDistortion::GridPoint(int32_t row, int32_t column) const
{
    if (row < 0 || row > 6 || column < 0 || column > 6 || m_boxes.size() < 4)
        throw std::invalid_argument("distortion grid point out of range");
    // A point on a seam is read from the upper or left box, which is sound as long as all copies
    // are equal. Grid point (3, 5) is box 1 at (3, 2), and (5, 4) is box 3 at (2, 1).
    const int32_t box = (row > 3 ? 2 : 0) + (column > 3 ? 1 : 0);
    return m_boxes[static_cast<std::size_t>(box)].points[row - 3 * (box / 2)][column - 3 * (box % 2)];
}

void SToolDistortion::SetGridPoint(int32_t row, int32_t column, IPoint p)
{
    if (row < 0 || row > 6 || column < 0 || column > 6 || m_boxes.size() < 4)
        throw std::invalid_argument("distortion grid point out of range");
    // Every box containing the point gets it, which keeps neighbouring patches joined: (1, 1) goes
    // into box 0 alone, (0, 3) into boxes 0 and 1, and the centre (3, 3) into all four. Writing a
    // seam point into one box only would tear the envelope there.
    for (int32_t box = 0; box < 4; ++box) {
        const int32_t r = row - 3 * (box / 2);
        const int32_t c = column - 3 * (box % 2);
        if (r >= 0 && r <= 3 && c >= 0 && c <= 3)
            m_boxes[static_cast<std::size_t>(box)].points[r][c] = p;
    }
}

// ---- Mouse editing -----------------------------------------------------------------------------

void SToolDistortion::ClearEditing()
{
    m_pickedBox = -1;
    m_pickedRow = -1;
    m_pickedColumn = -1;
    m_dragging = false;
    m_dragKind = DragKind::EdgePoint;
}

std::pair<int32_t, int32_t> SToolDistortion::HitTestBoxes(SView* view, IPoint client)
{
    m_pickedBox = -1;
    if (!view || m_boxes.size() < (m_splitMode ? 4u : 1u))
        return {-1, -1};
    const std::span<const Handle> corners =
        m_splitMode ? std::span<const Handle>(SplitCorners) : std::span<const Handle>(OnePatchCorners);
    // Corners are tried before edges because each edge curve ends in two corners; the other way
    // round, a press on a corner would pick an inner point of the edge.
    for (const Handle& h : corners) {
        const IPoint p = m_boxes[static_cast<std::size_t>(h.box)].points[h.row][h.column];
        if (InHandle(client, view->DocToClient(p))) {
            m_pickedBox = h.box;
            m_dragKind = DragKind::Corner;
            return {h.row, h.column};
        }
    }
    // With straight boxes the inner edge points are derived from the corners, so only corners can
    // be dragged.
    if (!m_curveBoxes)
        return {-1, -1};
    for (const Edge& edge : EdgesOf(m_splitMode)) {
        const DBox& box = m_boxes[static_cast<std::size_t>(edge.box)];
        IPoint control[4];
        for (int32_t k = 0; k < 4; ++k)
            control[k] = view->DocToClient(box.points[edge.r[k]][edge.c[k]]);
        // The press has to be near the curve, not near a control point, which usually lies off the
        // curve. The nearer of the two inner control points is then the one dragged; a tie goes to
        // the first.
        if (!IsPointNearBezier(client, control, EdgeTolerance))
            continue;
        const int32_t k = NearerPoint(client, control[1], control[2]) == control[1] ? 1 : 2;
        m_pickedBox = edge.box;
        m_dragKind = DragKind::EdgePoint;
        return {edge.r[k], edge.c[k]};
    }
    return {-1, -1};
}

IPoint SToolDistortion::NearerPoint(IPoint p, IPoint a, IPoint b)
{
    return PointDistance(p.x, p.y, a.x, a.y) <= PointDistance(p.x, p.y, b.x, b.y) ? a : b;
}

IPoint SToolDistortion::DraggedPosition(SView* view, uint32_t flags, int32_t x, int32_t y) const
{
    IPoint mouse = view->ClientToDoc({x, y});
    if (flags & MouseFlag::Shift)
        mouse = ConstrainToAxis(AnchorPoint, mouse);
    if (m_dragKind == DragKind::Corner)
        return mouse;
    // The move is added to the position saved at the press and not to the last position, so
    // rounding does not build up over a drag. With a saved x of 101, an anchor of 100 and the
    // mouse at 130, the result is 131.
    return {Clamp32(int64_t{m_savedPoint.x} + mouse.x - AnchorPoint.x),
            Clamp32(int64_t{m_savedPoint.y} + mouse.y - AnchorPoint.y)};
}

void SToolDistortion::MovePickedPoint(IPoint p)
{
    if (m_pickedBox < 0 || static_cast<std::size_t>(m_pickedBox) >= m_boxes.size())
        return;
    // The place in the box is turned into a grid position so that all copies move. Box 3 at (0, 3)
    // becomes grid point (3, 6), which is also box 1 at (3, 3).
    if (m_splitMode)
        SetGridPoint(m_pickedRow + 3 * (m_pickedBox / 2), m_pickedColumn + 3 * (m_pickedBox % 2), p);
    else
        m_boxes[static_cast<std::size_t>(m_pickedBox)].points[m_pickedRow][m_pickedColumn] = p;
}

void SToolDistortion::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    IPoint handed{x, y};
    if (!m_idle && view) {
        const auto [row, column] = HitTestBoxes(view, {x, y});
        m_dragging = row >= 0;
        if (m_dragging) {
            m_pickedRow = row;
            m_pickedColumn = column;
            const IPoint picked = m_boxes[static_cast<std::size_t>(m_pickedBox)].points[row][column];
            if (m_dragKind == DragKind::EdgePoint)
                m_savedPoint = picked;
            // The anchor is the control point itself, so that it does not jump to the mouse.
            handed = view->DocToClient(picked);
        }
    }
    STool::OnLButtonDown(view, dc, flags, handed.x, handed.y);
}

void SToolDistortion::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (m_dragging && view) {
        // The first DrawBoxes needs the points as they were, so it must come before
        // MovePickedPoint. Both calls ask for feedback only: the elements are not remapped until
        // the button is released.
        if (dc) {
            const int previous = dc->SetROP2(plat::gdi::rop::NotXorPen);
            DrawBoxes(view, dc, true);
            dc->SetROP2(previous);
        }
        MovePickedPoint(DraggedPosition(view, flags, x, y));
        if (dc)
            DrawBoxes(view, dc, true);
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolDistortion::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    // A click without movement changes nothing and skips the remapping of the whole selection.
    if (m_dragging && view && LastPoint != AnchorPoint) {
        MovePickedPoint(DraggedPosition(view, flags, x, y));
        if (m_dragKind == DragKind::EdgePoint)
            RebuildInteriorPoints();
        else if (!m_curveBoxes)
            StraightenEdges();
        else if (m_pickedRow != 0 || m_pickedColumn != 0)
            RebuildInteriorPoints();
        RemapSelection(view);
    }
    m_pickedRow = -1;
    m_pickedColumn = -1;
    m_dragging = false;
    m_dragKind = DragKind::EdgePoint;
    STool::OnLButtonUp(view, dc, flags, x, y);
}

void SToolDistortion::OnLButtonDblClk(SView* view, plat::gdi::DC*, uint32_t, int32_t, int32_t)
{
    if (!m_idle)
        ResetBoxes(view);
}

void SToolDistortion::Deactivate(SView* view, plat::gdi::DC*)
{
    CancelDistortion(view);
}

// ---- Drawing -----------------------------------------------------------------------------------

void SToolDistortion::DrawBoxes(SView* view, plat::gdi::DC* dc, bool feedbackOnly)
{
    if (!view || !dc)
        return;
    // Drawing is what starts a distortion: the first call while idle takes the undo level, opens
    // the dialog and lays the grid. Without a document no boxes are made, which the size test
    // below catches.
    if (m_idle)
        BeginDistortion(view);
    if (m_boxes.size() < (m_splitMode ? 4u : 1u))
        return;
    if (!feedbackOnly) {
        plat::Rect box;
        dc->GetClipBox(box);
        const IRect clip = Normalised(box);
        const IRect shifted{clip.left + 25, clip.top + 25, clip.right + 25, clip.bottom + 25};
        for (SElem* element : SelectedLive(view->GetDocument())) {
            if (element->IsPicture()) {
                static_cast<EPicture*>(element)->DrawDistortionCopies(dc, clip, view);
                continue;
            }
            for (auto& copy : element->m_distorted)
                if (copy)
                    copy->Draw(view, dc, shifted, plat::gdi::rop::CopyPen);
        }
    }
    const plat::gdi::PenRecord dashed{plat::gdi::pen::Dash, 1, 0, plat::gdi::MakeColor(128, 0, 0)};
    const plat::gdi::PenRecord previous = dc->SelectPen(dashed);
    if (m_curveBoxes) {
        for (const Edge& edge : EdgesOf(m_splitMode)) {
            const DBox& b = m_boxes[static_cast<std::size_t>(edge.box)];
            plat::Point curve[4];
            for (int32_t k = 0; k < 4; ++k)
                curve[k] = view->DocToClient(b.points[edge.r[k]][edge.c[k]]);
            dc->PolyBezier(curve);
        }
    } else {
        std::vector<plat::Point> outline;
        if (m_splitMode) {
            for (const auto& corner : SplitOutline)
                outline.push_back(view->DocToClient(GridPoint(corner[0], corner[1])));
        } else {
            const auto& p = m_boxes[0].points;
            for (const IPoint& q : {p[0][0], p[0][3], p[3][3], p[3][0]})
                outline.push_back(view->DocToClient(q));
        }
        // Polyline does not join its last point to its first, so the first corner is repeated to
        // close the outline.
        outline.push_back(outline.front());
        dc->Polyline(outline);
    }
    // Drawn before the old pen is put back, because DrawHandles selects no pen of its own and uses
    // the dashed one.
    DrawHandles(view, dc);
    dc->SelectPen(previous);
}

void SToolDistortion::DrawHandles(SView* view, plat::gdi::DC* dc)
{
    if (!view || !dc || m_boxes.size() < (m_splitMode ? 4u : 1u))
        return;
    std::vector<IPoint> corners;
    if (m_splitMode) {
        for (const auto& corner : SplitOutline)
            corners.push_back(GridPoint(corner[0], corner[1]));
    } else {
        const auto& p = m_boxes[0].points;
        corners = {p[0][0], p[0][3], p[3][0], p[3][3]};
    }
    for (const IPoint& corner : corners) {
        const IPoint c = view->DocToClient(corner);
        const plat::Point square[] = {{c.x - HandleHalf, c.y - HandleHalf},
                                      {c.x + HandleHalf, c.y - HandleHalf},
                                      {c.x + HandleHalf, c.y + HandleHalf},
                                      {c.x - HandleHalf, c.y + HandleHalf},
                                      {c.x - HandleHalf, c.y - HandleHalf}};
        dc->Polyline(square);
    }
}

// ---- The main window while a distortion runs ---------------------------------------------------

void SToolDistortion::EnableFrame(bool enable)
{
    ViewWindowHost& host = ViewWindowHost::Get();
    QMenuBar* bar = host.MenuBar();
    if (!bar)
        return;
    // The first menu and the second and third from the end stay usable.
    const QList<QAction*> menus = bar->actions();
    // The count is signed, so n - 4 may go below zero on a short bar without wrapping. With 8
    // menus the loop switches 1 to 4 and 7 and leaves 0, 5 and 6 alone; with 3 menus it switches
    // only the last.
    const qsizetype n = menus.size();
    for (qsizetype i = 1; i < n; ++i)
        if (i <= n - 4 || i == n - 1)
            menus[i]->setEnabled(enable);
    host.EnableToolbars(enable);
    bar->update();
}
