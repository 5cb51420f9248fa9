// Questions the cutting panel and the cut command ask of the element list, and the small list
// services around the cut job.

#include "document/SDoc.h"

#include "cutting/Gravure.h"
#include "elements/CSuperPath.h"

#include <algorithm>

// Answers questions about the document's element list and makes bulk changes to it for the cut
// job. Removal here only sets m_deleted and leaves the element in the list, so the queries and the
// engraving edits test that flag before they use an element.
bool SDoc::HasBitmapElement()
{
    return std::any_of(elements.begin(), elements.end(),
                       [](const auto& element) { return !element->m_deleted && element->IsBitmap(); });
}

namespace {

// Depth and passes are maximised separately, so the pair may belong to no single element: (0.5, 1)
// and (0.2, 3) give 0.5 and 3. The caller's value in passes is the starting floor, while depth
// starts at 0.
double DeepestEngraving(SDoc::ElementList& elements, int32_t& passes, bool selectedOnly)
{
    double deepest = 0.0;
    for (auto& element : elements) {
        if (element->m_deleted || (selectedOnly && !element->IsSelected()))
            continue;
        const EngraveDepth record = element->GetEngraveDepth();
        deepest = std::max(deepest, record.depth);
        passes = std::max(passes, record.passes);
    }
    return deepest;
}

} // namespace

double SDoc::GetLargestEngraveDepth(int32_t& passes)
{
    return DeepestEngraving(elements, passes, false);
}

double SDoc::MeasureSelectedElements(int32_t& passes)
{
    return DeepestEngraving(elements, passes, true);
}

void SDoc::SetSelectionEngraveDepth(double depth, int32_t passes)
{
    for (auto& element : elements) {
        if (element->m_deleted || !element->IsSelected())
            continue;
        // Reading the record first keeps whatever else it holds when it is written back.
        EngraveDepth record = element->GetEngraveDepth();
        record.depth = depth;
        record.passes = passes;
        element->SetEngraveDepth(record);
    }
}

void SDoc::CollectEngraveDepths(std::vector<Gravure>& depths)
{
    for (auto& element : elements) {
        if (element->m_deleted)
            continue;
        const EngraveDepth record = element->GetEngraveDepth();
        // Entries the caller already had in the list count as known too, since new pairs are
        // appended without clearing it.
        const bool known = std::any_of(depths.begin(), depths.end(), [&](const Gravure& entry) {
            return entry == Gravure{record.depth, record.passes};
        });
        if (!known)
            depths.push_back({record.depth, record.passes});
    }
}

void SDoc::DeletePanelInsertedElements()
{
    for (auto& element : elements)
        if (element->m_insertedByPanel)
            element->m_deleted = 1;
}

CSuperPath* SDoc::FindElementLinkedTo(const ETextLine* line)
{
    // A null line would otherwise match a super path whose GetTextLine() is null.
    if (!line)
        return nullptr;
    for (auto& element : elements)
        if (!element->m_deleted && element->IsSuperPath() && element->GetTextLine() == line)
            return dynamic_cast<CSuperPath*>(element.get());
    return nullptr;
}

void SDoc::HideAllElements()
{
    for (auto& element : elements)
        element->m_deleted = 1;
}

void SDoc::SetOrderCounters(int32_t value)
{
    // Deleted and unselected elements are reset to 0, so no counter from an earlier call survives.
    for (auto& element : elements)
        element->m_orderCounter = !element->m_deleted && element->IsSelected() ? value : 0;
}

// Appends clones to destination, keeping what it already holds; source retains its own elements,
// and a failed clone is skipped.
void SDoc::CollectTaggedElements(ElementList& source, ElementList& destination, int32_t tag)
{
    for (auto& element : source)
        if (element && !element->m_deleted && element->m_tag2 == tag)
            if (std::unique_ptr<SElem> copy = element->Clone())
                destination.push_back(std::move(copy));
}

void SDoc::RemoveWeedFrames()
{
    // The tag counts only on paths; another kind of element carrying the same value stays.
    for (auto& element : elements)
        if (element && !element->m_deleted && element->IsPath() && element->m_tag == WeedFrameMark)
            element->m_deleted = 1;
}
