// The selection drawn under the tracker while the user drags it: each selected element
// prepares its figure once, within a time budget, then draws it under the tracker's transform.

#include "document/SDoc.h"
#include "elements/ViewMapping.h"
#include "geometry/Matrice.h"

#include <chrono>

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
    for (auto& item : elements) {
        SElem& element = *item;
        if (element.m_deleted || !element.IsSelected())
            continue;
        element.DrawTrackerPreview(dc, transform, dx, dy, *budgetFlag, reference);
    }
}
