// Small placements and constructions on behalf of dialogs and tools: the transform panel's
// resize, the stroke-font letter moves, the diamond layout, the circle-to-ellipse exchange,
// the matched-letter polylines and the node tools' conversions of the segment under the mouse.

#include "document/SDoc.h"

#include "document/DocumentStrings.h"
#include "elements/CUndo.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"
#include "pathops/SelectionStrings.h"
#include "platform/Errors.h"

#include <numbers>

namespace {

bool IsLiveSelected(const SElem& element)
{
    return !element.m_deleted && const_cast<SElem&>(element).IsSelected();
}

// Truncation toward zero of a document length, as every placement here rounds.
int32_t Trunc(double value)
{
    return static_cast<int32_t>(value);
}

} // namespace

// ---- The transform panel's resize and the letter moves --------------------------------------------

void SDoc::FitSelectionToRect(const IRect& rect, double factorX, double factorY, bool withUndo)
{
    const IRect frame = GetSelectionBounds(false, 0, false);
    if (withUndo)
        SaveUndoSelection(false, IDS_UNDO_CONDENSE, true);
    for (auto& item : elements) {
        SElem& element = *item;
        if (!IsLiveSelected(element))
            continue;
        element.RebuildSegments();
        const IRect bounds = element.GetBoundRect(false);
        const int32_t left = rect.left + Trunc((bounds.left - frame.left) * factorX);
        const int32_t right = rect.left + Trunc((bounds.right - frame.left) * factorX);
        const int32_t bottom = rect.bottom + Trunc((bounds.bottom - frame.bottom) * factorY);
        const int32_t top = rect.bottom + Trunc((bounds.top - frame.bottom) * factorY);
        element.ResizeToRect(left, top, right, bottom, factorX, factorY, 1);
        SetModified(true);
    }
}

void SDoc::NudgeSelection(ViewMapping* view, bool keepX, bool keepY)
{
    const IRect frame = GetSelectionBounds(false, 0, false);
    const IRect oldArea = GetSelectionBounds(false, 0, true);
    SaveUndoSelection(false, IDS_UNDO_MOVE, true);
    for (auto& item : elements) {
        SElem& element = *item;
        if (!IsLiveSelected(element) || !element.IsPath())
            continue;
        if (keepX && keepY)
            continue;
        const int32_t toX = keepX ? frame.left : 0;
        const int32_t toY = keepY ? frame.top : 0;
        element.Move(frame.left, frame.top, toX, toY);
        SetModified(true);
    }
    InvalidateArea(view, oldArea);
    HideTracker(view);
    RefreshSelection(view);
    RedrawSelection(view);
}

// ---- Diamonds -------------------------------------------------------------------------------------

void SDoc::LayOutDiamonds(int32_t columns, int32_t rows, double halfWidth, double halfHeight, int32_t gap)
{
    double c = halfWidth, d = halfHeight;
    const bool turn = d > c;
    if (turn)
        std::swap(c, d);
    // The vertical gap below divides by the half-width.
    if (columns < 1 || rows < 1 || c <= 0.0 || d <= 0.0)
        return;

    // Only the diamonds turn at the end: what the user had selected stays out of the command,
    // which records no undo state for it.
    HideTracker(ActiveViewMapping());
    DeselectAllElements();

    const double half = gap / 2.0;
    const double v = gap * d / c; // the vertical gap that keeps the diagonal gap
    bool firstDiamond = true;
    auto place = [&](int32_t x, int32_t y) {
        EPath diamond;
        diamond.SetDiamond(x, y, Trunc(c), Trunc(d));
        diamond.Recalc(1);
        diamond.Select(true);
        std::unique_ptr<SElem> clone = diamond.Clone();
        clone->Select(true);
        AddElement(std::move(clone), firstDiamond);
        firstDiamond = false;
    };

    for (int32_t q = 1; q <= rows; ++q) {
        const int32_t m = q - 1;
        int32_t y = Trunc(m * v + m * 2.0 * d);
        int32_t x = 0;
        for (int32_t column = 0; column < columns; ++column) {
            place(x, y);
            x += Trunc(gap + 2.0 * c);
        }
        if (q < rows) {
            y = Trunc(q * v + (q * 2.0 * d - d) - v / 2.0);
            x = Trunc(Trunc(half) + c);
            for (int32_t column = 0; column < columns - 1; ++column) {
                place(x, y);
                x += gap + Trunc(2.0 * c);
            }
        }
    }

    if (turn) {
        const IRect bounds = GetSelectionBounds(false, 0, false);
        RotateSelection((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2,
                        std::numbers::pi / 2.0, false);
    }
}

// ---- Circle to ellipse ----------------------------------------------------------------------------

SElem* SDoc::CircleToEllipse(SElem* element)
{
    if (!element || !element->IsCircle())
        return element;
    const IRect bounds = element->GetBoundRect(false);
    EEllipse ellipse(bounds.left, bounds.top, bounds.right, bounds.bottom);
    ellipse.CopyAttributesFrom(*element);
    ellipse.Select(element->IsSelected());

    // The circle goes in the current level with its whole state, so that undo brings it back.
    // When this level already holds a whole copy of it, that copy does, and so does the record
    // of its arrival in this level (undo takes it away, redo leaves it deleted); a smaller record
    // the command took of it in this level (its resize) gives way to the copy, since only one
    // record per level is taken back and the circle has not changed since.
    bool copied = false;
    if (docUndoLevel > 0 && element->m_undoLevel == docUndoLevel && !element->m_undoList.empty() &&
        element->m_undoList.back()->m_undoLevel == docUndoLevel) {
        SElem& record = *element->m_undoList.back();
        if (record.IsUndo() && static_cast<CUndo&>(record).m_kind != CUndo::Presence)
            element->m_undoList.pop_back();
        else
            copied = true;
    }
    if (!copied) {
        const bool newLevel = docUndoLevel == 0;
        const uint32_t label = newLevel || docUndoLevel > static_cast<int32_t>(undoLabels.size())
                                   ? IDS_UNDO_INSERT
                                   : undoLabels[static_cast<std::size_t>(docUndoLevel - 1)];
        SaveUndoState(element, true, label, newLevel);
    }
    // Also when no copy could be taken: the circle still goes.
    element->Select(false);
    element->m_deleted = 1;

    std::unique_ptr<SElem> clone = ellipse.Clone();
    SElem* added = clone.get();
    const Position at = FindPosition(element);
    InsertElementAfter(at, std::move(clone), false);
    added->m_deleted = 0;
    RecomputeSelectionKinds(elements);
    SetModified(true);
    return added;
}

// ---- Matched letters ------------------------------------------------------------------------------

bool SDoc::AddPathsFromPointGroups(const PointList& points, const std::vector<int32_t>& sizes, bool simplify)
{
    std::size_t next = 0;
    for (const int32_t size : sizes) {
        if (size < 0 || static_cast<std::size_t>(size) > points.size() - next)
            throw plat::InvalidArgException("point group larger than the points left");
        if (size == 0)
            continue;
        EPath path;
        path.m_kinds.clear();
        path.m_points.clear();
        for (int32_t i = 0; i < size; ++i) {
            path.m_kinds.push_back(i == 0 ? PathMoveTo : PathLineTo);
            path.m_points.push_back(points[next + static_cast<std::size_t>(i)]);
        }
        next += static_cast<std::size_t>(size);
        path.m_closed = 0;
        path.Recalc(1);
        path.SetPenColor(plat::gdi::MakeColor(255, 0, 0), 0);
        path.CloseIfNearlyClosed();
        if (simplify)
            path.Simplify(true, false, true);
        AddElement(path.Clone(), true);
    }
    return true;
}

// ---- The segment under the mouse ------------------------------------------------------------------

void SDoc::ConvertSegmentToArcIn(ViewMapping* view, SElem* element, int32_t x, int32_t y)
{
    auto* path = element && element->IsPath() ? dynamic_cast<EPath*>(element) : nullptr;
    if (path && path->ConvertSegmentToArc(view, x, y))
        SetModified(true);
}

namespace {

// The top-most live path on which the conversion succeeds, and the area it touched.
template <typename Convert> bool ConvertTopmostPathAt(SDoc& doc, ViewMapping* view, Convert convert)
{
    for (auto it = doc.elements.rbegin(); it != doc.elements.rend(); ++it) {
        SElem& element = **it;
        if (element.m_deleted || !element.IsPath())
            continue;
        auto* path = dynamic_cast<EPath*>(&element);
        if (!path)
            continue;
        const IRect before = path->GetBoundRect(true);
        if (!convert(*path))
            continue;
        doc.InvalidateArea(view, UnionRects(before, path->GetBoundRect(true)));
        doc.SetModified(true);
        return true;
    }
    return false;
}

} // namespace

void SDoc::StraightenArcAtPoint(ViewMapping* view, int32_t x, int32_t y)
{
    ConvertTopmostPathAt(*this, view, [&](EPath& path) { return path.ConvertArcToSegment(view, x, y) != 0; });
}

void SDoc::StraightenCurveAtPoint(ViewMapping* view, int32_t x, int32_t y)
{
    ConvertTopmostPathAt(*this, view, [&](EPath& path) { return path.ConvertToSegment(view, x, y) != 0; });
}

int32_t SDoc::ConvertArcToCurveAt(ViewMapping* view, int32_t x, int32_t y)
{
    return ConvertTopmostPathAt(*this, view,
                                [&](EPath& path) { return path.ConvertToCurve(view, x, y) != 0; })
               ? 1
               : 0;
}

void SDoc::ToggleArcAtPoint(ViewMapping* view, int32_t x, int32_t y)
{
    ConvertTopmostPathAt(*this, view, [&](EPath& path) {
        return path.ConvertArcToSegment(view, x, y) != 0 || path.ConvertSegmentToArc(view, x, y) != 0;
    });
}
