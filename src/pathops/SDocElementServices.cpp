// Small services of the document's element list: the cut-job walk, direction marks, the
// drawing's colours, setting the drawing aside and back, inserting another document file, the
// printing walk and the smallest selected element.

#include "document/SDoc.h"

#include "PathCommandStrings.h"
#include "cutting/NDecoupe.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/ui/MessageBox.h"
#include "elements/ViewMapping.h"

#include <algorithm>

namespace {

// An element whose m_tag2 holds this value is listed as white by CollectColors, whatever pen or
// brush it carries.
constexpr int32_t WhitePenMark = -9998;

// Just the all-zero rectangle counts as empty: one with no width elsewhere, such as {5, 5, 5, 9},
// does not.
bool IsEmptyRect(const IRect& r)
{
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

// Keeps the colours in the order they are first met. Those already in the caller's list count as
// met, so one list can gather from several calls.
void AddColour(std::vector<uint32_t>& colours, uint32_t colour)
{
    if (std::find(colours.begin(), colours.end(), colour) == colours.end())
        colours.push_back(colour);
}

} // namespace

int CompareInts(const void* a, const void* b)
{
    // Compared rather than subtracted, since a difference such as INT_MIN - 1 would overflow.
    const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
    return x < y ? -1 : (x == y ? 0 : 1);
}

void SDoc::CutElements(int32_t context1, int32_t context2, NDecoupe* engine, CCutInfo* settings,
                       ElementList& list)
{
    for (auto& element : list)
        if (!element->m_deleted)
            element->AppendToCutJob(context1, context2, engine, settings);
}

void SDoc::DrawPathDirections(ViewMapping* view, plat::gdi::DC* dc)
{
    for (auto& element : elements)
        if (!element->m_deleted)
            element->DrawNodes(view, dc);
}

// More than a query: elements carrying the white mark have their pen rewritten on the way.
void SDoc::CollectColors(std::vector<uint32_t>& colours, int32_t, bool selectedOnly)
{
    for (auto& owner : elements) {
        SElem& element = *owner;
        if (element.m_deleted || element.IsBitmap() || element.IsRegistre())
            continue;
        if (selectedOnly && !element.IsSelected())
            continue;
        if (element.IsPicture()) {
            if (auto* group = dynamic_cast<EPicture*>(&element)) {
                std::vector<plat::gdi::Color> found;
                group->CollectColors(found);
                for (plat::gdi::Color colour : found)
                    AddColour(colours, colour);
            }
            continue;
        }
        // A text line that yields no ETextLine falls through and is listed by its own pen or brush
        // like a plain element.
        if (ETextLine* line = element.IsTextLine() ? element.GetTextLine() : nullptr) {
            std::vector<plat::gdi::Color> found;
            line->CollectCutColors(found);
            for (plat::gdi::Color colour : found)
                AddColour(colours, colour);
            continue;
        }
        if (element.m_tag2 == WhitePenMark) {
            AddColour(colours, 0xFFFFFF);
            element.SetPenStyle(1, 0);
            element.SetPenColor(0, 0);
            continue;
        }
        // An element without a pen is represented by its fill colour.
        AddColour(colours, element.IsPenNull() ? element.GetBrushColor() : element.GetPenColor());
    }
}

void SDoc::StashElements()
{
    if (elements.empty())
        return;
    // The entries themselves move, leaving `elements` empty. A second call before the restore adds
    // behind what is already stashed.
    stashList.splice(stashList.end(), elements);
}

// Returns the bounds of the elements present before the stash came back, or a zero rectangle if
// they had none.
IRect SDoc::RestoreStashedElements(bool reposition, const IRect& target)
{
    IRect result{};
    // Measured while the stash is still apart, so it covers just what was added since.
    const IRect current = GetBoundsOfList(elements, true, false);
    if (!IsEmptyRect(current)) {
        DeselectAllOfList(stashList);
        for (auto& element : elements)
            if (!element->m_deleted) {
                element->Select(true);
                AddSelectionKind(element.get());
            }
        const IRect stashed = GetBoundsOfList(stashList, true, false);
        if (reposition) {
            // y grows upward: the lower-left corner holds the smaller y.
            IPoint to{stashed.right, stashed.bottom};
            // A target that is not all zero replaces the corner with its midpoint: {0, 0, 200,
            // 100} gives (100, 50).
            if (!IsEmptyRect(Normalized(target)))
                to = {(target.left + target.right) / 2, (target.top + target.bottom) / 2};
            for (auto& element : elements)
                if (!element->IsTemplate())
                    element->Move(current.left, current.top, to.x, to.y);
        }
        // Measured again because the move may have changed the bounds, and before the splice so
        // that the stash does not count.
        result = GetBoundsOfList(elements, true, true);
    }
    // The stash returns in front of the newer elements, even when those have no bounds.
    elements.splice(elements.begin(), stashList);
    SetModified(true);
    return result;
}

IRect SDoc::InsertFromFile(const std::string& path)
{
    // The unit is a shared setting that opening a document may change, so it is put back before
    // the result is checked, on failure too.
    const int savedUnit = CurrentGeometrySettings().MeasureUnit;
    // The file is read into a document of its own, so that even this document's own file is
    // read from the disk and its copies never mix with the elements being walked.
    SDoc source;
    const bool opened = source.OnOpenDocument(path);
    EditGeometrySettings().MeasureUnit = savedUnit;
    if (!opened) {
        plat::ui::ShowMessage(IDS_FILE_INCOMPATIBLE, plat::ui::Buttons::Ok);
        return {};
    }
    IRect result{};
    for (auto& element : source.elements) {
        if (!element || element->m_deleted)
            continue;
        std::unique_ptr<SElem> copy = element->Clone();
        if (!copy)
            continue;
        // Records made under the other document's undo levels must not be taken for levels of this
        // one.
        copy->m_undoList.clear();
        copy->m_redoList.clear();
        // Taken before the copy is handed over, as `copy` is null afterwards.
        result = UnionRects(result, Normalized(copy->GetBoundRect(true)));
        AddElement(std::move(copy), true);
    }
    FreeList(source.elements);
    return Normalized(result);
}

void SDoc::DrawElementsInRect(plat::gdi::DC* dc, const IRect& area)
{
    if (!dc)
        return;
    // Corners are put in order for the overlap test, while Print receives the area as the caller
    // gave it.
    const IRect clip = Normalized(area);
    for (auto& element : elements) {
        if (element->m_deleted || !element->IsPrintable() || element->IsNumberTemplate())
            continue;
        if (RectsOverlap(Normalized(element->GetBoundRect(false)), clip))
            element->Print(dc, PrintScale, area);
    }
}

// Gives a zero rectangle when nothing live is selected.
IRect SDoc::FindSmallestSelected()
{
    IRect smallest{};
    bool found = false;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem& element = **it;
        if (element.m_deleted || !element.IsSelected())
            continue;
        const IRect r = Normalized(element.GetBoundRect(false));
        // A candidate must be strictly smaller in both height and width: after one 10 wide and 40
        // high, one 20 wide and 30 high does not replace it. On equal sizes the element nearer the
        // tail stays.
        if (!found || (r.bottom - r.top < smallest.bottom - smallest.top &&
                       r.right - r.left < smallest.right - smallest.left)) {
            smallest = r;
            found = true;
        }
    }
    return smallest;
}
