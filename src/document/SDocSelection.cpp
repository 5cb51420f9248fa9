// The selection: which elements are selected, selecting on behalf of the tools and commands,
// the work tags of the commands, the lookups of selected elements and the selection bounds.
// The selection is no list of its own: it is every live element whose selected flag is set.
// Hit queries walk from the top of the stack down, so the top-most element under the mouse
// wins.

#include "document/SDoc.h"

#include "elements/EPath.h"
#include "elements/ElementWalk.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"
#include "platform/settings/Profile.h"
#include "settings/ModelSettings.h"
#include "settings/StaticInit.h"

#include <algorithm>

namespace {

// Keeps the selected flags of the elements in step with a cached summary of them, the bit mask
// selectionKinds. Selecting adds bits one element at a time, while removal needs a fresh walk,
// which a SelectionKindsDeferred scope can put off until it ends. Commands carry a selection
// across their work by tagging it, changing the elements and then restoring from the tags. Bounds
// and engraving depth are gathered together, either directly or through a SelectionMeasure that
// serves several readers from one walk. Nearly all walks skip elements marked deleted, since these
// stay in the list.
constexpr uint32_t ShiftKeyFlag = 4;

// Text lines that carry this tag or more were made from a selected element by the cut
// conversion and take its selection back.
constexpr int32_t TextLineTagFloor = 100;

// Equality is the defaulted one, so two strokes match only when both colour and style agree.
struct Stroke {
    uint32_t colour = 0;
    uint32_t style = 0;
    bool operator==(const Stroke&) const = default;
};

// Reads either the pen pair or the brush pair. For a text line only the colour comes from its
// characters; the style is still that of the element.
Stroke StrokeOf(SElem& element, bool byPen)
{
    // A text line is known by the colour of its first character.
    if (element.IsTextLine()) {
        auto& line = static_cast<ETextLine&>(element);
        if (byPen)
            return {line.GetCharacterPenColor(0), element.GetPenStyle()};
        return {line.GetCharacterBrushColor(0), element.GetBrushStyle()};
    }
    if (byPen)
        return {element.GetPenColor(), element.GetPenStyle()};
    return {element.GetBrushColor(), element.GetBrushStyle()};
}

} // namespace

// ---- Selection state --------------------------------------------------------------------------

SDoc* SDoc::AddSelectionKind(SElem* element)
{
    if (!element || element->m_deleted || !element->IsSelected())
        return nullptr;
    selectionKinds |= SelectionKindOf(*element);
    return this;
}

// Rebuilds the mask from zero out of the given list. The lookahead iterator starts up to eight
// places in front and then moves one place per step; a list of three elements is prefetched whole
// before the walk begins.
int32_t SDoc::RecomputeSelectionKinds(ElementList& list)
{
    // Every kind but the registration mark: nothing more can be learned past it.
    constexpr int32_t allButRegistre = 0x13FF;
    selectionKinds = 0;
    // The elements a few places ahead are asked of memory, as ForEachElementAhead does; the walk
    // stops early, so it keeps its own.
    constexpr int Ahead = 8;
    auto ahead = list.begin();
    for (int k = 0; k < Ahead && ahead != list.end(); ++k, ++ahead)
        PrefetchWalkedFields(**ahead);
    for (auto& element : list) {
        if (ahead != list.end()) {
            PrefetchWalkedFields(**ahead);
            ++ahead;
        }
        AddSelectionKind(element.get());
        // The test is for equality, so a mask that already holds a bit outside this value does not
        // stop the walk, which then runs to the end with the same correct result.
        if (selectionKinds == allButRegistre)
            break;
    }
    return selectionKinds;
}

// While a deferral is open this only notes that the mask is out of date, so a command that removes
// many elements pays for one walk instead of one per element. Until then selectionKinds may still
// hold kinds that are gone.
void SDoc::SelectionKindsChanged()
{
    if (selectionKindsDeferred_ > 0)
        selectionKindsStale_ = true;
    else
        RecomputeSelectionKinds(elements);
}

SDoc::SelectionKindsDeferred::~SelectionKindsDeferred()
{
    // Scopes may nest: with two open the counter goes from 2 to 1 without a walk, and only the
    // step to 0 recounts. No walk happens either if RefreshSelection has meanwhile taken the kinds
    // from a measurement and cleared the stale mark.
    if (--doc_.selectionKindsDeferred_ == 0 && doc_.selectionKindsStale_) {
        doc_.selectionKindsStale_ = false;
        doc_.RecomputeSelectionKinds(doc_.elements);
    }
}

void SDoc::SelectAll()
{
    for (auto& element : elements) {
        if (element->m_deleted)
            continue;
        element->Select(true);
        AddSelectionKind(element.get());
    }
}

void SDoc::DeselectAllElements()
{
    DeselectAllOfList(elements);
}

// The mask is zeroed whichever list is passed, not just for the page's own elements.
void SDoc::DeselectAllOfList(ElementList& list)
{
    selectionKinds = 0;
    for (auto& element : list)
        if (!element->m_deleted)
            element->Select(false);
}

// Takes lists with empty slots and leaves selectionKinds untouched, unlike DeselectAllOfList.
void SDoc::DeselectList(ElemList& list)
{
    for (auto& element : list)
        if (element)
            element->Select(false);
}

// The view may be null: the tracker is still dropped and the elements deselected, but no previews
// are cleared and no status is updated.
void SDoc::ClearSelection(ViewMapping* view)
{
    selectionKinds = 0;
    if (auto* previews = view ? view->PreviewPaths() : nullptr)
        previews->clear();
    HideTracker(view);
    for (auto& element : elements)
        if (!element->m_deleted)
            element->Deselect();
    // Comes last so that the status is worked out from the emptied selection.
    if (view)
        view->UpdateSelectionStatus();
}

void SDoc::InvertSelection()
{
    for (auto& element : elements)
        if (!element->m_deleted)
            element->Select(!element->IsSelected());
}

bool SDoc::SelectSameKind()
{
    // The bottom-most selected element sets the kind. It is fetched before the loop because the
    // loop rewrites the flags that FirstSelected reads.
    SElem* reference = FirstSelected();
    if (!reference)
        return false;
    for (auto& element : elements)
        if (!element->m_deleted)
            element->Select(reference->IsSameKind(element.get()));
    return true;
}

// The whole stack is tried with the exact test before the looser one starts, so an exact hit on a
// low element wins over a loose hit on one above it. With shift held, selected elements are passed
// over, which lets a further click reach what lies beneath them.
SElem* SDoc::SelectAt(ViewMapping* view, int32_t x, int32_t y, uint32_t mouseFlags)
{
    const bool shift = (mouseFlags & ShiftKeyFlag) != 0;
    // Mode 0 is the element's exact test; mode 1 its looser second chance.
    for (int32_t mode : {0, 1}) {
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            SElem& element = **it;
            if (element.m_deleted || (shift && element.IsSelected()))
                continue;
            if (element.SelectIfHit(view, x, y, mode)) {
                AddSelectionKind(&element);
                return &element;
            }
        }
    }
    return nullptr;
}

bool SDoc::SelectInRect(ViewMapping* view, const IRect& clientRect, uint32_t mouseFlags)
{
    const bool shift = (mouseFlags & ShiftKeyFlag) != 0;
    bool result = false;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem& element = **it;
        if (element.m_deleted)
            continue;
        // Remembered before the test, because with shift held an element that was selected must
        // stay so even when the rectangle misses it.
        const bool wasSelected = element.IsSelected();
        result = element.SelectIfInRect(view, clientRect);
        if (result)
            AddSelectionKind(&element);
        else if (shift && wasSelected)
            element.Select(true);
    }
    return result;
}

// Works in two passes: the first finds a reference stroke under the point, the second selects
// every live element with an equal stroke, wherever it lies.
void SDoc::SelectSameStrokeAt(ViewMapping* view, int32_t x, int32_t y, bool byPen)
{
    SElem* reference = nullptr;
    for (auto it = elements.rbegin(); it != elements.rend() && !reference; ++it) {
        SElem& element = **it;
        if (element.m_deleted || !element.HitTest(view, x, y, 0))
            continue;
        element.Select(true);
        AddSelectionKind(&element);
        // Bitmaps hit on the way down are selected but cannot serve as the reference, so the
        // search goes on below them. If only bitmaps are hit, they stay selected and the second
        // pass is not run.
        if (!element.IsBitmap())
            reference = &element;
    }
    if (!reference)
        return;

    const Stroke wanted = StrokeOf(*reference, byPen);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem& element = **it;
        if (element.m_deleted || element.IsBitmap() || !(StrokeOf(element, byPen) == wanted))
            continue;
        element.Select(true);
        AddSelectionKind(&element);
    }
}

// The top-most element hit decides alone: a selected one on top gives false even if an unselected
// one lies under it. A click that meets nothing also gives false.
bool SDoc::IsClickOnUnselected(ViewMapping* view, int32_t x, int32_t y, bool /*shift*/)
{
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem& element = **it;
        if (!element.m_deleted && element.HitTest(view, x, y, 0))
            return !element.IsSelected();
    }
    // With the setting at 1, which is also the default for a missing entry, only the exact test
    // counts. Any other value adds a second walk that accepts a point contained in an element.
    if (plat::Profile::Application().GetInt("Preference", "Selection", 1) == 1)
        return false;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem& element = **it;
        if (!element.m_deleted && element.ContainsPoint(view, x, y))
            return !element.IsSelected();
    }
    return false;
}

// ---- Work tags ----------------------------------------------------------------------------------

void SDoc::SetAllElementsTag(int32_t value)
{
    for (auto& element : elements)
        element->m_tag = value;
}

void SDoc::SetAllTags()
{
    // This value stands for no tag; RestoreSelectionFromTags leaves it on every element when it is
    // done.
    SetAllElementsTag(-999);
}

// Writes only to selected elements, so a -100 left on another element would be restored as
// selected too. SetAllTags beforehand rules that out.
void SDoc::TagSelection()
{
    for (auto& element : elements)
        if (!element->m_deleted && element->IsSelected())
            element->m_tag = -100;
}

// Makes the selection match the tags exactly, deselecting live elements without a matching tag. A
// text line tagged 100 is selected, one tagged 99 is not, and an element that is no text line is
// not selected by a tag of 100.
void SDoc::RestoreSelectionFromTags()
{
    selectionKinds = 0;
    for (auto& item : elements) {
        SElem& element = *item;
        if (!element.m_deleted) {
            int32_t tag = element.m_tag;
            if (element.IsTextLine() && tag >= TextLineTagFloor)
                tag = -100;
            if (tag == -100) {
                element.Select(true);
                AddSelectionKind(&element);
            } else {
                element.Select(false);
            }
        }
        // Done for deleted elements as well and right after the tag is read, so a restore uses the
        // tags up and cannot be repeated.
        element.m_tag = -999;
    }
}

// Clears only the deleted mark: the tag and the selected flag come back as they were.
void SDoc::UndeleteTagged(int32_t value)
{
    for (auto& element : elements)
        if (element->m_deleted && element->m_tag == value)
            element->m_deleted = 0;
}

// Every element is written, with 0 for those outside the selection, so numbers from an earlier
// call do not survive. MarkSelection differs in leaving the others' m_tag2 alone.
void SDoc::NumberSelection(int32_t value)
{
    for (auto& element : elements)
        element->m_selectionSet = (!element->m_deleted && element->IsSelected()) ? value : 0;
}

void SDoc::MarkSelection(int32_t value)
{
    for (auto& element : elements)
        if (!element->m_deleted && element->IsSelected())
            element->m_tag2 = value;
}

// ---- Queries ------------------------------------------------------------------------------------

SElem* SDoc::FindNodeAt(ViewMapping* view, int32_t x, int32_t y, int32_t flag)
{
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem& element = **it;
        if (element.m_deleted || element.IsLocked() || !element.HitTestNode(view, x, y, flag))
            continue;
        // A found node marks the document modified at once, so this is not a pure query. A miss
        // leaves the mark alone.
        SetModified(true);
        return &element;
    }
    return nullptr;
}

namespace {

// Returns the first match in the order of the range, so the caller chooses between top and bottom
// by passing the list reversed or plain. The pointer is borrowed; the list keeps ownership.
template <typename Range, typename Predicate> SElem* FirstLiveSelected(Range&& range, Predicate predicate)
{
    for (auto& element : range)
        if (!element->m_deleted && element->IsSelected() && predicate(*element))
            return element.get();
    return nullptr;
}

// Lets a range-based for walk the list from the top down. It holds only a reference, so the list
// must outlive it.
template <typename List> struct Reversed {
    List& list;
    auto begin() { return list.rbegin(); }
    auto end() { return list.rend(); }
};

} // namespace

SElem* SDoc::GetTopSelectedElement()
{
    return FirstLiveSelected(Reversed<ElementList>{elements}, [](SElem&) { return true; });
}

SElem* SDoc::FirstSelected()
{
    return FirstLiveSelected(elements, [](SElem&) { return true; });
}

SElem* SDoc::GetTopSelectedCircle()
{
    return FirstLiveSelected(Reversed<ElementList>{elements}, [](SElem& e) { return e.IsCircle(); });
}

SElem* SDoc::GetTopSelectedPath()
{
    return FirstLiveSelected(Reversed<ElementList>{elements}, [](SElem& e) { return e.IsPath(); });
}

SElem* SDoc::FindSelectedOpenPath()
{
    return FirstLiveSelected(Reversed<ElementList>{elements}, [](SElem& e) { return e.IsOpenPath(); });
}

SElem* SDoc::GetSelectedBitmap()
{
    return FirstLiveSelected(Reversed<ElementList>{elements}, [](SElem& e) { return e.IsBitmap(); });
}

int32_t SDoc::GetMaxSelectedPenWidth()
{
    // Starting at 1 makes that the least result: an empty selection gives 1, and so does a path of
    // width 0.
    int32_t widest = 1;
    for (auto& element : elements)
        if (!element->m_deleted && element->IsSelected() && element->IsPath() && !element->IsBitmap())
            widest = std::max(widest, element->GetPenWidth());
    return widest;
}

namespace {

// The first element, from the bottom, that is selected and has a text line.
SElem* FirstSelectedWithText(SDoc::ElementList& elements)
{
    for (auto& element : elements)
        if (!element->m_deleted && element->GetTextLine() && element->GetIfSelected())
            return element.get();
    return nullptr;
}

} // namespace

ETextLine* SDoc::GetSelectedTextLine()
{
    SElem* element = FirstSelectedWithText(elements);
    return element ? element->GetTextLine() : nullptr;
}

// A super path that has text is returned itself; for other elements the text line is returned, so
// the result may be a different object from the selected element.
SElem* SDoc::GetActiveTextElement()
{
    SElem* element = FirstSelectedWithText(elements);
    if (!element || element->IsSuperPath())
        return element;
    return element->GetTextLine();
}

ETextLine* SDoc::AnyTextLineActive()
{
    for (auto& element : elements)
        if (ETextLine* line = element->GetTextLine(); line && line->m_textEditFlag != 0)
            return line;
    return nullptr;
}

ETextLine* SDoc::HitTextCharactersAt(ViewMapping* view, int32_t x, int32_t y)
{
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (ETextLine* line = (*it)->GetTextLine(); line && line->HitTestCharacters(view, x, y))
            return line;
    return nullptr;
}

// Measures all live printable elements of the list, whether selected or not.
IRect SDoc::GetBoundsOfList(ElementList& list, bool countBitmaps, bool withPen)
{
    IRect bounds;
    for (auto& item : list) {
        SElem& element = *item;
        if (element.m_deleted || !element.IsPrintable())
            continue;
        // The flag governs more than bitmaps: when it is set, text lines with fewer than two
        // entries in m_chars are left out, and when it is clear they count.
        if (countBitmaps && element.IsTextLine() && static_cast<ETextLine&>(element).m_chars.size() < 2)
            continue;
        if (!countBitmaps && element.IsBitmap())
            continue;
        bounds = UnionRects(bounds, element.GetBoundRect(withPen));
    }
    return NormalizedRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
}

IRect SDoc::GetSelectionBounds(bool includeTemplates, int32_t extentFlag, bool withPen)
{
    // RefreshSelection sets measuredSize_ only while the view updates its status, and what it
    // holds was measured without templates, pens or an extent flag. Only a call with just those
    // arguments may take this path.
    if (measuredSize_ && !includeTemplates && extentFlag == 0 && !withPen) {
        // Callers read the depth from this field after the call, so the short path must set it
        // just as the walk does.
        selectionDepth = measuredSize_->depth;
        return measuredSize_->bounds;
    }
    selectionDepth = 0.0;
    IRect bounds;
    ForEachElementAhead(elements, [&](auto& item) {
        SElem& element = *item;
        if (element.m_deleted || !element.IsSelected())
            return;
        if (!CurrentSettings().TemplateEditMode && !includeTemplates && element.IsTemplate())
            return;
        selectionDepth = std::max(selectionDepth, element.GetEngraveDepth().depth);
        bounds = UnionRects(bounds, element.GetExtent(extentFlag, withPen));
    });
    return NormalizedRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
}

// The template edit mode is read once, so one walk judges all its elements by the same setting.
SDoc::SelectionMeasure::SelectionMeasure(bool countKinds)
    : templatesCount(CurrentSettings().TemplateEditMode), countKinds(countKinds)
{
}

// Expects a live, selected element, as MeasureSelection passes. Outside template edit mode, a
// plain element of depth 2 and a template of depth 5 give 5 with templates and 2 without.
void SDoc::SelectionMeasure::Add(SElem& element)
{
    if (countKinds)
        kinds |= SelectionKindOf(element);
    const double depth = element.GetEngraveDepth().depth;
    const IRect extent = element.GetExtent(0, false);
    depthWithTemplates = std::max(depthWithTemplates, depth);
    withTemplates = UnionRects(withTemplates, extent);
    if (templatesCount || !element.IsTemplate()) {
        depthWithoutTemplates = std::max(depthWithoutTemplates, depth);
        withoutTemplates = UnionRects(withoutTemplates, extent);
    }
}

// The rectangles are returned as united; RefreshSelection normalises them before use.
SDoc::SelectionMeasure SDoc::MeasureSelection()
{
    // The kinds are counted only when they wait on a SelectionKindsDeferred.
    SelectionMeasure measure(selectionKindsDeferred_ > 0 && selectionKindsStale_);
    ForEachElementAhead(elements, [&](auto& item) {
        SElem& element = *item;
        if (!element.m_deleted && element.IsSelected())
            measure.Add(element);
    });
    return measure;
}
