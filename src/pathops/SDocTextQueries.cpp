// Underline and italic on the selected text lines, the questions the view's commands ask of
// the selection, and the range subtraction of the closed scissors' line cutting.

#include "document/SDoc.h"
#include "elements/ViewMapping.h"

#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "geometry/Rects.h"
#include "pathops/SelectionStrings.h"

#include <algorithm>

namespace {

// Deleted elements stay in the list with their flag set, so a walk over the selection has to test
// both conditions.
bool IsLiveSelected(SElem& element)
{
    return !element.m_deleted && element.IsSelected();
}

} // namespace

// ---- Text style of the selection -------------------------------------------------------------------

void SDoc::StyleSelectedText(ViewMapping* view, uint32_t label, const std::function<IRect(ETextLine&)>& apply)
{
    // This call and the RefreshSelection at the end run even when no line qualifies; the undo
    // state, the modified mark and the repaint need at least one styled line.
    HideTracker(view);
    IRect area;
    bool first = true;
    for (auto& item : elements) {
        SElem& element = *item;
        if (!IsLiveSelected(element) || !element.IsTextLine())
            continue;
        auto* line = dynamic_cast<ETextLine*>(&element);
        // The callers' lambdas pass size - 1 as the last index, which would be -1 for a line
        // without characters.
        if (!line || line->m_chars.empty())
            continue;
        // Saved before apply changes the line, so the undo state holds the old style. Skipped
        // elements never reach this call, so `first` is true for exactly the first line styled.
        SaveUndoState(line, false, label, first);
        first = false;
        area = UnionRects(area, apply(*line));
        SetModified(true);
    }
    if (area != IRect{})
        InvalidateArea(view, NormalizedRect(area.left, area.top, area.right, area.bottom));
    RefreshSelection(view);
}

void SDoc::UnderlineSelectedText(ViewMapping* view, bool on)
{
    StyleSelectedText(view, IDS_UNDO_UNDERLINE_TEXT, [on](ETextLine& line) {
        // Indices run from 0 to size - 1: a line of 5 characters passes 0 and 4.
        return line.SetUnderline(0, static_cast<int32_t>(line.m_chars.size()) - 1, on ? 1 : 0);
    });
}

void SDoc::ItalicizeSelectedText(ViewMapping* view, bool on)
{
    StyleSelectedText(view, IDS_UNDO_ITALIC_TEXT, [view, on](ETextLine& line) {
        // Starts empty for each line; StyleSelectedText merges the returned rectangles.
        IRect area;
        return line.SlantRange(area, view, 0, static_cast<int32_t>(line.m_chars.size()) - 1, on ? 1 : 0);
    });
}

// ---- Questions about the selection -----------------------------------------------------------------

IRect SDoc::GetSelectedTextBounds()
{
    // Stays the default rectangle when no live text line is selected.
    IRect bounds;
    for (auto& item : elements)
        if (IsLiveSelected(*item) && item->IsTextLine())
            bounds = UnionRects(bounds, item->GetBoundRect(false));
    return bounds;
}

bool SDoc::HasSelectedPreviewText()
{
    for (auto& item : elements) {
        if (!IsLiveSelected(*item) || !item->IsTextLine())
            continue;
        const auto* line = dynamic_cast<const ETextLine*>(item.get());
        if (line && line->HasPreviewOutlines())
            return true;
    }
    return false;
}

void SDoc::RemovePreviewPaths()
{
    // Goes by the preview mark alone, selected or not. Paths are only flagged as deleted, so the
    // list keeps its size during the walk.
    for (auto& item : elements) {
        if (item->m_deleted || !item->IsPath())
            continue;
        if (const auto* path = dynamic_cast<const EPath*>(item.get()))
            item->m_deleted = path->m_previewMark != 0 ? 1 : 0;
    }
}

void SDoc::CollectSelectedTextOutlines(PathArray& paths)
{
    for (auto& item : elements) {
        if (!IsLiveSelected(*item) || !item->IsTextLine())
            continue;
        // The outlines are placed on a copy: the line keeps its own in character units.
        std::unique_ptr<SElem> copy = item->Clone();
        if (auto* line = dynamic_cast<ETextLine*>(copy.get()))
            line->CollectCharacterOutlines(paths);
    }
}

// Tests IsPicture, not IsPath: true when the selection is exactly one picture element. Any other
// kind of element, a second picture or an empty selection gives false.
bool SDoc::IsSinglePathSelected()
{
    int32_t groups = 0;
    for (auto& item : elements) {
        if (!IsLiveSelected(*item))
            continue;
        if (!item->IsPicture() || ++groups > 1)
            return false;
    }
    return groups == 1;
}

bool SDoc::CopyFirstSelectedPath(EPath& path)
{
    // The first match in list order wins; without one, `path` is left untouched.
    for (auto& item : elements) {
        if (!IsLiveSelected(*item) || !item->IsPath())
            continue;
        if (auto* source = dynamic_cast<EPath*>(item.get())) {
            path.CopyFrom(*source);
            return true;
        }
    }
    return false;
}

bool SDoc::HasGroupWithBounds(const IRect& rect)
{
    for (auto& item : elements)
        if (!item->m_deleted && item->IsPicture() && item->GetBoundRect(false) == rect)
            return true;
    return false;
}

// ---- Ranges -------------------------------------------------------------------------------------------

void SDoc::SubtractRangeFromRanges(const std::vector<int32_t>& ranges, int32_t lo, int32_t hi,
                                   std::vector<int32_t>& result)
{
    // `result` must not be the same vector as `ranges`, or the input would be emptied here before
    // it is read.
    result.clear();
    if (hi < lo)
        std::swap(lo, hi);
    // Values are read as pairs of start and end; a last value without a partner is ignored.
    for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
        const int32_t b = ranges[i], c = ranges[i + 1];
        // A pair that only touches the removed range keeps all of itself; one that reaches
        // past either end keeps that part, and nothing empty is ever made.
        if (c <= lo || b >= hi) {
            result.insert(result.end(), {b, c});
            continue;
        }
        // Both tests can hold for one pair: 0 to 10 minus 3 to 5 leaves 0 to 3 and 5 to 10. With
        // lo equal to hi inside a pair, such as 4 and 4, the pair is split into 0 to 4 and 4 to
        // 10.
        if (b < lo)
            result.insert(result.end(), {b, lo});
        if (c > hi)
            result.insert(result.end(), {hi, c});
    }
}
