// The selection drawn under the tracker while the user drags it: each selected element
// prepares its figure once, within a time budget, then draws it under the tracker's transform.

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/EPathTrackerBatch.h"
#include "elements/ViewMapping.h"
#include "geometry/Matrice.h"

#include <chrono>
#include <typeinfo>

namespace {

// Past this much time a drag would lag behind the mouse: the remaining elements draw their
// simplified figure.
constexpr std::chrono::milliseconds PreparationBudget{240};

} // namespace

void SDoc::DrawSelectionOutlines(ViewMapping* view, plat::gdi::DC* dc, int32_t* budgetFlag)
{
    if (!budgetFlag)
        return;
    const auto start = std::chrono::steady_clock::now();
    for (auto& item : elements) {
        SElem& element = *item;
        if (element.m_deleted || !element.IsSelected())
            continue;
        element.DrawTrackerOutline(view, *budgetFlag != 0, dc);
        if (std::chrono::steady_clock::now() - start > PreparationBudget) {
            *budgetFlag = 1;
            return;
        }
    }
}

void SDoc::DrawSelectionPreview(plat::gdi::DC* dc, const Matrice& transform, int32_t dx, int32_t dy,
                                int32_t* budgetFlag, int32_t reference)
{
    if (!budgetFlag)
        return;
    // Plain paths go into one figure list; the others draw themselves, in order, the list so far
    // drawn first.
    ViewMapping* view = ActiveViewMapping();
    TrackerPreviewBatch batch;
    for (auto& item : elements) {
        SElem& element = *item;
        if (element.m_deleted || !element.IsSelected())
            continue;
        if (view && dc && *budgetFlag == 0 && typeid(element) == typeid(EPath) &&
            batch.Add(static_cast<const EPath&>(element), *view, transform)) {
            if (batch.Full())
                batch.Flush(*dc);
            continue;
        }
        if (dc)
            batch.Flush(*dc);
        element.DrawTrackerPreview(dc, transform, dx, dy, *budgetFlag, reference);
    }
    if (dc)
        batch.Flush(*dc);
}
