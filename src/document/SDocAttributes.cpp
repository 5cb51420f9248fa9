// Commands that change the pen, the brush, the lock state and the closing of the selected
// elements.

#include "document/AltHitMode.h"
#include "document/DocCommandStrings.h"
#include "document/HeldElements.h"
#include "document/SDoc.h"

#include "colours/elements/PenBrushSettings.h"
#include "elements/CSuperPath.h"
#include "elements/CUndo.h"
#include "elements/CommandProgress.h"
#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "generated/ToolIds.h"
#include "geometry/Rects.h"
#include "platform/gdi/GdiTypes.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Ends closer than this are one gap to bridge.
constexpr double JoinDistanceLimit = 500.0;

// The ends of the open paths in a grid built once, each cell's ends side by side: building it
// and searching it touch little memory, where a growing list for each of the many small cells
// of a general bounds index cost an allocation each. The ends do not move while the search runs
// (a joined path is searched from its new ends among the others' ends).
class EndGrid {
public:
    // The two ends of each place marked 1 in `listed`, keyed by the place. They are read where
    // the walk noted them and laid into their cells at once, without a list of their own: on a
    // large page each array the command fills is new memory, handed over by the system a page at
    // a time.
    EndGrid(const std::vector<std::pair<IPoint, IPoint>>& pathEnds, const std::vector<uint8_t>& listed)
    {
        std::size_t count = 0;
        int64_t left = std::numeric_limits<int64_t>::max(), top = left;
        int64_t right = std::numeric_limits<int64_t>::min(), bottom = right;
        ForEachEnd(pathEnds, listed, [&](const IPoint end) {
            ++count;
            left = std::min<int64_t>(left, end.x);
            right = std::max<int64_t>(right, end.x);
            top = std::min<int64_t>(top, end.y);
            bottom = std::max<int64_t>(bottom, end.y);
        });
        if (count == 0)
            return;
        left_ = left;
        top_ = top;
        // About as many cells as ends, and at most three times as many however they spread.
        const double width = static_cast<double>(right - left + 1), height = static_cast<double>(bottom - top + 1);
        cell_ = static_cast<int64_t>(std::ceil(std::max(
            {std::sqrt(width * height / static_cast<double>(count)), std::max(width, height) / count, 1.0})));
        columns_ = static_cast<int>((right - left) / cell_ + 1);
        rows_ = static_cast<int>((bottom - top) / cell_ + 1);
        // Each cell's count, then its end, then, laid from the back, its start: each cell keeps
        // its ends in the order of the places.
        start_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_) + 1, 0);
        std::vector<uint32_t> cells;
        cells.reserve(count);
        ForEachEnd(pathEnds, listed, [&](const IPoint end) {
            cells.push_back(static_cast<uint32_t>(Cell(Column(end.x), Row(end.y))));
            ++start_[cells.back()];
        });
        for (std::size_t c = 1; c < start_.size(); ++c)
            start_[c] += start_[c - 1];
        ends_.resize(count);
        keys_.resize(count);
        std::size_t n = count;
        for (std::size_t k = pathEnds.size(); k-- > 0;) {
            if (listed[k] != 1)
                continue;
            for (const IPoint end : {pathEnds[k].second, pathEnds[k].first}) {
                const uint32_t place = --start_[cells[--n]];
                ends_[place] = end;
                keys_[place] = static_cast<uint32_t>(k);
            }
        }
    }

    // Appends the key of each end within `area` (edges included).
    void Find(const IRect& area, std::vector<uint32_t>& out) const
    {
        if (ends_.empty())
            return;
        for (int row = Row(area.top), lastRow = Row(area.bottom); row <= lastRow; ++row)
            for (int column = Column(area.left), lastColumn = Column(area.right); column <= lastColumn; ++column) {
                const std::size_t cell = Cell(column, row);
                for (uint32_t n = start_[cell]; n < start_[cell + 1]; ++n) {
                    const IPoint end = ends_[n];
                    if (end.x >= area.left && end.x <= area.right && end.y >= area.top && end.y <= area.bottom)
                        out.push_back(keys_[n]);
                }
            }
    }

private:
    // The first and last end of each listed place, in the order of the places.
    template <typename Visit>
    static void ForEachEnd(const std::vector<std::pair<IPoint, IPoint>>& pathEnds, const std::vector<uint8_t>& listed,
                           Visit visit)
    {
        for (std::size_t k = 0; k < pathEnds.size(); ++k)
            if (listed[k] == 1) {
                visit(pathEnds[k].first);
                visit(pathEnds[k].second);
            }
    }

    int Column(int32_t x) const
    {
        return static_cast<int>(std::clamp<int64_t>((int64_t{x} - left_) / cell_, 0, columns_ - 1));
    }
    int Row(int32_t y) const { return static_cast<int>(std::clamp<int64_t>((int64_t{y} - top_) / cell_, 0, rows_ - 1)); }
    std::size_t Cell(int column, int row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }

    int64_t left_ = 0, top_ = 0, cell_ = 1;
    int columns_ = 0, rows_ = 0;
    std::vector<uint32_t> start_; // each cell's first end, and the count of all after the last
    std::vector<IPoint> ends_;
    std::vector<uint32_t> keys_;
};

bool IsOpenPathElement(SElem& element)
{
    return element.IsOpenPath();
}

double Distance(IPoint a, IPoint b)
{
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

template <typename Change> void ForEachLiveSelected(SDoc::ElementList& elements, Change change)
{
    for (auto& element : elements)
        if (!element->m_deleted && element->IsSelected())
            change(*element);
}

template <typename Test> bool AnyLive(const SDoc::ElementList& elements, Test test)
{
    return std::ranges::any_of(elements,
                               [&](const auto& element) { return !element->m_deleted && test(*element); });
}

// Stamps every target for undo in one level, changes it and returns the area it covers
// afterwards (with or without its pen).
template <typename Change>
IRect ChangeTargets(SDoc& doc, const SDoc::ElementRefs& targets, uint32_t undoLabel, bool withPen,
                    Change change, bool newLevel = true)
{
    IRect area;
    bool first = newLevel;
    for (SElem* element : targets) {
        // A change that joins the caller's level keeps the state the level first saved.
        if (first || element->m_undoLevel != doc.docUndoLevel || doc.docUndoLevel == 0)
            doc.SaveUndoState(element, false, undoLabel, first);
        first = false;
        change(*element);
        area = UnionRects(area, element->GetBoundRect(withPen));
    }
    return area;
}

// A picture takes a colour change in each of its parts, any other element in itself.
template <typename Change> void ForElementOrParts(SElem& element, Change change)
{
    if (!element.IsPicture()) {
        change(element);
        return;
    }
    for (auto& child : static_cast<EPicture&>(element).m_children)
        change(*child);
}

} // namespace

void SDoc::CollectStyleTargets(ElementRefs& targets)
{
    // While the text tool is in use, the line being typed takes the style without being selected.
    auto typedInto = [](SElem& element) {
        if (DocumentHost::Get().CurrentTool() != tool::Text)
            return false;
        const ETextLine* line = element.GetTextLine();
        return line && line->m_textEditFlag != 0;
    };
    for (auto& element : elements)
        if (!element->m_deleted && !element->IsBitmap() && (element->IsSelected() || typedInto(*element)))
            targets.push_back(element.get());
}

void SDoc::FillSelection()
{
    ForEachLiveSelected(elements, [](SElem& element) { element.SetBrushStyle(plat::gdi::brush::Solid, 0); });
}

void SDoc::UnfillSelection()
{
    ForEachLiveSelected(elements, [](SElem& element) { element.SetBrushStyle(plat::gdi::brush::Null, 0); });
}

void SDoc::LockSelection()
{
    ForEachLiveSelected(elements, [](SElem& element) {
        element.Select(false);
        element.SetLocked(true);
    });
    RecomputeSelectionKinds(elements);
}

void SDoc::UnlockAll()
{
    for (auto& element : elements)
        if (!element->m_deleted)
            element->SetLocked(false);
}

bool SDoc::HasLockedElements()
{
    return AnyLive(elements, [](const SElem& element) { return element.IsLocked(); });
}

void SDoc::MarkSelectionAsNumberTemplate()
{
    ForEachLiveSelected(elements, [](SElem& element) {
        element.Select(false);
        element.SetNumberTemplate(true);
    });
    RecomputeSelectionKinds(elements);
}

bool SDoc::HasNumberTemplate()
{
    return AnyLive(elements, [](const SElem& element) { return element.IsNumberTemplate(); });
}

void SDoc::ApplyPenColour(ViewMapping* view, bool newLevel)
{
    ElementRefs targets;
    CollectStyleTargets(targets);
    const IRect area = ChangeTargets(
        *this, targets, IDS_UNDO_COLOUR, true,
        [](SElem& element) {
            element.SetPenColor(CurrentSettings().currentPenColour,
                                DocumentHost::Get().CurrentTool() == tool::Selection ? 1 : 0);
        },
        newLevel);
    if (area != IRect{})
        InvalidateArea(view, area);
}

void SDoc::ApplyBrushColour(ViewMapping* view, bool newLevel)
{
    ElementRefs targets;
    CollectStyleTargets(targets);
    const IRect area = ChangeTargets(
        *this, targets, IDS_UNDO_COLOUR, true,
        [&](SElem& element) { element.SetBrushColor(CurrentSettings().currentBrushColour, 1); }, newLevel);
    if (area == IRect{})
        return;
    if (AltHitMode && view)
        view->InvalidateArea(view->GetClientRect(), true);
    else
        InvalidateArea(view, area);
}

void SDoc::BrushColourToPen(ViewMapping* view)
{
    ElementRefs targets;
    CollectStyleTargets(targets);
    const IRect area = ChangeTargets(*this, targets, IDS_UNDO_COLOUR, true, [&](SElem& element) {
        ForElementOrParts(element, [&](SElem& part) {
            if (part.GetBrushColor() == pageColour || part.IsBrushNull())
                return;
            part.SetPenStyle(plat::gdi::pen::Solid, 0);
            part.SetPenColor(part.GetBrushColor(), 0);
        });
    });
    if (area != IRect{})
        InvalidateArea(view, area);
}

void SDoc::PenColourToBrush(ViewMapping* view)
{
    ElementRefs targets;
    CollectStyleTargets(targets);
    const IRect area = ChangeTargets(*this, targets, IDS_UNDO_COLOUR, true, [&](SElem& element) {
        ForElementOrParts(element, [&](SElem& part) {
            if (part.GetPenColor() == pageColour || part.IsPenNull())
                return;
            part.SetBrushStyle(plat::gdi::brush::Solid, 0);
            part.SetBrushColor(part.GetPenColor(), 1);
        });
    });
    if (area != IRect{})
        InvalidateArea(view, area);
}

IRect SDoc::ApplyBrushStyle(uint32_t style, bool newLevel)
{
    ElementRefs targets;
    CollectStyleTargets(targets);
    return ChangeTargets(
        *this, targets, IDS_UNDO_BRUSH_STYLE, false, [&](SElem& element) { element.SetBrushStyle(style, 0); },
        newLevel);
}

IRect SDoc::SetPenAppearance(bool newLevel)
{
    ElementRefs targets;
    CollectStyleTargets(targets);
    const IRect area = ChangeTargets(
        *this, targets, IDS_UNDO_PEN_APPEARANCE, true,
        [&](SElem& element) { element.SetPenStyle(CurrentSettings().currentPenStyle, 0); }, newLevel);
    return NormalizedRect(area.left, area.top, area.right, area.bottom);
}

IRect SDoc::ApplyPenWidth()
{
    ElementRefs targets;
    CollectStyleTargets(targets);
    // The old pen's extent is repainted too: a thinner pen uncovers what the wider one drew.
    IRect before;
    const IRect after = ChangeTargets(*this, targets, IDS_UNDO_PEN_WIDTH, true, [&](SElem& element) {
        before = UnionRects(before, element.GetBoundRect(true));
        element.SetPenWidth(CurrentSettings().currentPenWidth, 0);
    });
    const IRect area = UnionRects(before, after);
    return NormalizedRect(area.left, area.top, area.right, area.bottom);
}

int32_t SDoc::GetSelectionScalePenWidth(int32_t& count)
{
    count = 0;
    for (auto& element : elements) {
        if (element->m_deleted || !element->IsSelected())
            continue;
        ++count;
        if (!element->GetScalePenWidth())
            return 0;
    }
    return count > 0 ? 1 : ScalePenWidthDefault;
}

void SDoc::SetSelectionScalePenWidth(int32_t flag)
{
    ForEachLiveSelected(elements, [flag](SElem& element) { element.SetScalePenWidth(flag != 0); });
}

void SDoc::FillElementAt(ViewMapping* view, int32_t x, int32_t y)
{
    SElem* candidate = nullptr;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem* element = it->get();
        if (element->IsBitmap() || element->m_deleted || !element->ContainsPoint(view, x, y))
            continue;
        if (!candidate) {
            candidate = element;
            continue;
        }
        const IRect inner = element->GetBoundRect(false);
        const IRect outer = candidate->GetBoundRect(false);
        if (IsRectInsideRect(inner.left, inner.top, inner.right, inner.bottom, outer.left, outer.top,
                             outer.right, outer.bottom))
            candidate = element;
    }
    if (!candidate)
        return;
    SaveUndoState(candidate, false, IDS_UNDO_FILL, true);
    candidate->SetBrushColor(CurrentSettings().currentBrushColour, 1);
    candidate->SetBrushStyle(CurrentSettings().CurrentBrushStyle, 0);
    ClearSelection(view);
    candidate->Select(true);
    AddSelectionKind(candidate);
    if (candidate->IsOpenPath()) {
        candidate->ClosePath();
        candidate->m_closed = 1;
    }
    SetModified(true);
    if (view)
        candidate->InvalidateIn(view);
}

void SDoc::CloseSelectedPaths(ViewMapping* view)
{
    // Each open path keeps for undo a small record of its closing (whether it took a line back
    // to its first point), and any other open element a copy as it closes; the snapshot takes
    // the rest of the selection.
    SaveUndoSelectionBut(IDS_UNDO_CLOSE, &IsOpenPathElement);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted || !element->IsSelected() || !element->IsOpenPath())
            continue;
        if (auto* path = dynamic_cast<EPath*>(element)) {
            RecordUndoEntry(*path, CUndo::Close(*path), IDS_UNDO_CLOSE);
        } else {
            if (std::unique_ptr<SElem> copy = element->Clone())
                RecordUndoEntry(*element, std::move(copy), IDS_UNDO_CLOSE);
            element->ClosePath();
        }
        element->m_closed = 1;
        if (view)
            element->InvalidateIn(view);
        SetModified(true);
    }
}

void SDoc::JoinOpenPaths()
{
    // The ends of the open paths in the bounds index: a path meets a partner only among the ends
    // near its own, where comparing every later path made the command grow with the square of
    // the paths. The elements before the current one never change again, so the search goes
    // once down the list. One walk notes each element's place, whether it is an open path to
    // visit and its ends, and marks it (0 a path to leave, 1 an open path visited): the search
    // reads an element again only when a join changed it or it is near another's end.
    std::vector<Position> places;
    std::vector<uint8_t> visit; // 0 none, 1 an open path, 2 an open path without points
    std::vector<std::pair<IPoint, IPoint>> noted;
    places.reserve(elements.size());
    visit.reserve(elements.size());
    noted.reserve(elements.size());
    for (auto it = elements.begin(); it != elements.end(); ++it) {
        SElem& element = **it;
        const bool open = !element.m_deleted && element.IsPath() && element.IsOpenPath();
        if (!element.m_deleted && element.IsPath())
            element.m_tag = open ? 1 : 0;
        std::pair<IPoint, IPoint> pathEnds{};
        if (open && !static_cast<EPath&>(element).m_points.empty()) {
            const PointList& points = static_cast<EPath&>(element).m_points;
            pathEnds = {points.front(), points.back()};
        }
        places.push_back(it);
        visit.push_back(!open ? 0 : static_cast<EPath&>(element).m_points.empty() ? 2 : 1);
        noted.push_back(pathEnds);
    }
    const std::size_t count = places.size();
    std::vector<uint8_t> erased(count, 0);
    auto isCandidate = [&](std::size_t k) -> EPath* {
        if (erased[k] != 0)
            return nullptr;
        SElem* other = places[k]->get();
        if (other->m_deleted || !other->IsOpenPath())
            return nullptr;
        auto* otherPath = static_cast<EPath*>(other);
        return otherPath->m_points.empty() ? nullptr : otherPath;
    };
    // Each end keyed by its path's place, so that the search answers in list order.
    const EndGrid ends(noted, visit);

    std::vector<uint32_t> found;
    std::vector<std::size_t> near;
    // Whether the current path was joined, its ends then read from it again.
    bool joined = false;
    for (std::size_t current = 0; current < count;) {
        // A cancelled command stops: the command puts back what the joins changed.
        if (CommandProgress::Step(static_cast<int64_t>(current), static_cast<int64_t>(count)))
            return;
        if (visit[current] == 0 || erased[current] != 0) {
            ++current;
            joined = false;
            continue;
        }
        auto* path = static_cast<EPath*>(places[current]->get());
        if (joined ? path->m_points.empty() : visit[current] == 2) {
            visit[current] = 0;
            continue;
        }

        const IPoint first = joined ? path->m_points.front() : noted[current].first;
        const IPoint last = joined ? path->m_points.back() : noted[current].second;
        double best = Distance(first, last);
        // Only an end closer than this can be joined.
        const double reach = std::min(best, JoinDistanceLimit);
        near.clear();
        if (reach > 0.0) {
            const auto r = static_cast<int64_t>(std::ceil(reach));
            auto clamped = [](int64_t v) {
                return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
            };
            found.clear();
            for (const IPoint end : {first, last})
                ends.Find({clamped(int64_t{end.x} - r), clamped(int64_t{end.y} - r), clamped(int64_t{end.x} + r),
                           clamped(int64_t{end.y} + r)},
                          found);
            for (const uint32_t key : found)
                if (key > current)
                    near.push_back(static_cast<std::size_t>(key));
            std::sort(near.begin(), near.end());
            near.erase(std::unique(near.begin(), near.end()), near.end());
        }
        EPath* partner = nullptr;
        std::size_t partnerPlace = 0;
        bool reverseThis = false;
        bool reverseOther = false;
        // In the order of the list, as every later path was compared: of equal distances the
        // first found is kept.
        for (const std::size_t k : near) {
            EPath* otherPath = isCandidate(k);
            if (!otherPath)
                continue;
            const IPoint otherFirst = otherPath->m_points.front();
            const IPoint otherLast = otherPath->m_points.back();
            // Which ends meet decides which paths turn round: the join runs from this path's
            // last point to the partner's first point.
            const struct {
                double distance;
                bool reverseThis;
                bool reverseOther;
            } pairs[] = {{Distance(first, otherFirst), true, false},
                         {Distance(last, otherFirst), false, false},
                         {Distance(first, otherLast), true, true},
                         {Distance(last, otherLast), false, true}};
            for (const auto& pair : pairs)
                if (pair.distance < best) {
                    best = pair.distance;
                    partner = otherPath;
                    partnerPlace = k;
                    reverseThis = pair.reverseThis;
                    reverseOther = pair.reverseOther;
                }
        }

        if (partner && best > 0.0 && best < JoinDistanceLimit) {
            // The joins keep no undo record: a command that may be cancelled keeps both paths
            // as they were.
            HeldElements::KeepAsItWas(*path);
            HeldElements::KeepAsItWas(*partner);
            if (reverseThis)
                path->Reverse();
            if (reverseOther)
                partner->Reverse();
            // The partner's first point becomes the end of the bridging line, so none of its
            // outline is lost; the emptied partner leaves the page.
            path->ConcatenatePath(*partner);
            path->Recalc(0);
            joined = true;
            // Left unvisited, as it goes.
            partner->m_tag = 0;
            if (!HeldElements::HoldRemoved(*places[partnerPlace])) {
                partner->m_undoList.clear();
                partner->m_redoList.clear();
            }
            elements.erase(places[partnerPlace]);
            erased[partnerPlace] = 1;
            SetModified(true);
        } else {
            visit[current] = 0;
        }
    }
}

void SDoc::ColourSelectedText(ViewMapping* view, plat::gdi::Color colour)
{
    IRect area;
    for (auto& element : elements) {
        if (element->m_deleted || element->IsBitmap() || !element->IsTextLine() || !element->IsSelected())
            continue;
        // Each line replaces the area of the one before: callers repaint the others themselves.
        area = element->GetBoundRect(false);
        for (CCaractere& character : static_cast<ETextLine&>(*element).m_chars) {
            character.m_brushColor = colour;
            character.m_penColor = colour;
            character.m_brushStyle = plat::gdi::brush::Solid;
        }
    }
    if (auto* previews = view ? view->PreviewPaths() : nullptr) {
        for (auto& preview : *previews) {
            if (!preview.path)
                continue;
            preview.path->SetBrushColor(colour, 1);
            preview.path->SetPenColor(colour, 0);
            preview.path->SetBrushStyle(plat::gdi::brush::Solid, 0);
        }
    }
    if (area != IRect{})
        InvalidateArea(view, area);
}

void SDoc::ResetTextEditFlags()
{
    for (auto& element : elements) {
        if (ETextLine* line = element->GetTextLine())
            line->m_textEditFlag = 0;
        // A text on a path holds its text twice: as laid along the path and straight.
        if (element->IsSuperPath()) {
            auto& composite = static_cast<CSuperPath&>(*element);
            for (ETextLine* line : {composite.m_shownText.get(), composite.m_straightText.get()})
                if (line)
                    line->m_textEditFlag = 0;
        }
    }
}
