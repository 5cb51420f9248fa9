// The selection drawn under the tracker while the user drags it: each selected element
// prepares its figure once, within a time budget, then draws it under the tracker's transform.

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/EPathTrackerBatch.h"
#include "elements/ViewMapping.h"
#include "geometry/Matrice.h"
#include "platform/gdi/DC.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <typeinfo>
#include <vector>

namespace {

// Past this much time a drag would lag behind the mouse: the remaining elements draw their
// simplified figure.
constexpr std::chrono::milliseconds PreparationBudget{240};

// The figure lists of the last two drawings of the drag's outline: each step of the drag draws
// the outline where the step before put it again, to erase it, and that drawing takes the
// figures already made. Made anew at the start of each drag (DrawSelectionOutlines).
struct DrawnPreview {
    uint64_t drag = 0;
    const SDoc* doc = nullptr;
    const ViewMapping* view = nullptr;
    int32_t originX = 0, originY = 0, clientBottom = 0;
    double scaleX = 0.0, scaleY = 0.0;
    double m[6] = {};
    // The context's current position at the start, which a figure list that starts with a
    // move does not depend on.
    plat::Point start;
    bool anyStart = false;
    std::vector<TrackerPreviewBatch::Figures> figures;
};

struct PreviewMemory {
    uint64_t drag = 1;
    DrawnPreview drawn[2];
    int older = 0;
};

PreviewMemory& Memory()
{
    static PreviewMemory memory;
    return memory;
}

void Describe(DrawnPreview& d, uint64_t drag, const SDoc* doc, const ViewMapping& view, const Matrice& t,
              plat::Point start)
{
    d.drag = drag;
    d.doc = doc;
    d.view = &view;
    d.originX = view.originX;
    d.originY = view.originY;
    d.clientBottom = view.clientBottom;
    d.scaleX = view.scaleX;
    d.scaleY = view.scaleY;
    const double m[6] = {t.m00, t.m01, t.m02, t.m10, t.m11, t.m12};
    std::copy(std::begin(m), std::end(m), d.m);
    d.start = start;
}

// Whether the kept drawing is the one wanted.
bool SameDrawing(const DrawnPreview& kept, const DrawnPreview& wanted)
{
    const DrawnPreview& a = kept;
    const DrawnPreview& b = wanted;
    return a.drag == b.drag && a.doc == b.doc && a.view == b.view && a.originX == b.originX &&
           a.originY == b.originY && a.clientBottom == b.clientBottom && a.scaleX == b.scaleX &&
           a.scaleY == b.scaleY && std::equal(std::begin(a.m), std::end(a.m), std::begin(b.m)) &&
           (a.anyStart || a.start == b.start);
}

} // namespace

void SDoc::DrawSelectionOutlines(ViewMapping* view, plat::gdi::DC* dc, int32_t* budgetFlag)
{
    if (!budgetFlag)
        return;
    // A new drag: the figures kept from the last one are out of date.
    PreviewMemory& memory = Memory();
    ++memory.drag;
    for (DrawnPreview& drawn : memory.drawn)
        drawn = DrawnPreview{};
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
    // A selection of plain paths only draws the same figures for the same transform: the
    // figure lists of the last two drawings are kept and drawn again.
    PreviewMemory& memory = Memory();
    DrawnPreview wanted;
    const bool keepable = view && dc && *budgetFlag == 0;
    if (keepable) {
        Describe(wanted, memory.drag, this, *view, transform, dc->GetCurrentPosition());
        for (const DrawnPreview& drawn : memory.drawn) {
            if (!drawn.figures.empty() && SameDrawing(drawn, wanted)) {
                TrackerPreviewBatch::Draw(*dc, drawn.figures);
                return;
            }
        }
    }
    std::vector<TrackerPreviewBatch::Figures> kept;
    bool allBatched = true;
    TrackerPreviewBatch batch;
    for (auto& item : elements) {
        SElem& element = *item;
        if (element.m_deleted || !element.IsSelected())
            continue;
        if (view && dc && *budgetFlag == 0 && typeid(element) == typeid(EPath) &&
            batch.Add(static_cast<const EPath&>(element), *view, transform)) {
            if (batch.Full())
                batch.Flush(*dc, allBatched ? &kept : nullptr);
            continue;
        }
        allBatched = false;
        kept.clear();
        if (dc)
            batch.Flush(*dc);
        element.DrawTrackerPreview(dc, transform, dx, dy, *budgetFlag, reference);
    }
    if (dc)
        batch.Flush(*dc, allBatched ? &kept : nullptr);
    if (keepable && allBatched && !kept.empty()) {
        DrawnPreview& slot = memory.drawn[memory.older];
        memory.older = 1 - memory.older;
        slot = std::move(wanted);
        slot.figures = std::move(kept);
        slot.anyStart = !slot.figures.front().types.empty() && slot.figures.front().types.front() == plat::gdi::pt::MoveTo;
    }
}
