// The selection drawn under the tracker while the user drags it: each selected element
// prepares its figure once, within a time budget, then draws it under the tracker's transform.

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/EPathTrackerBatch.h"
#include "elements/ViewMapping.h"
#include "geometry/Matrice.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/InvertedPixels.h"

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

// The last two drawings of the drag's outline: each step of the drag draws the outline where
// the step before put it again, to erase it, and that drawing takes what the first one kept:
// the inverted pixels where the context keeps them, else the figure lists. Made anew at the
// start of each drag (DrawSelectionOutlines), given back at its end (ForgetSelectionPreview).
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
    plat::gdi::InvertedPixels pixels;
    // The context's position after the drawing, for a drawing kept as pixels.
    bool moved = false;
    plat::Point end;
};

struct PreviewMemory {
    uint64_t drag = 1;
    DrawnPreview drawn[2];
    int older = 0;
    // The selection's paths, listed at the drag's first drawing that keeps pixels (the
    // selection does not change while the mouse drags it), for the document of that many
    // elements; `listed` false when the selection cannot go that road.
    TrackerPreviewLists lists;
    uint64_t listsDrag = 0;
    const SDoc* listsDoc = nullptr;
    std::size_t listsElements = 0;
    bool listed = false;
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

// A selection of plain paths only, on a context that keeps thin inverted lines as pixels: the
// figure lists made and walked on the processors at hand, the drawing kept as its pixels in
// the older slot. False when the selection or the context cannot go this road.
bool DrawSelectionPixels(SDoc& doc, plat::gdi::DC& dc, ViewMapping& view, const Matrice& transform,
                         DrawnPreview& wanted)
{
    plat::gdi::InvertedPixels pixels;
    if (!pixels.Begin(dc))
        return false;
    PreviewMemory& memory = Memory();
    TrackerPreviewLists& lists = memory.lists;
    if (memory.listsDrag != memory.drag || memory.listsDoc != &doc || memory.listsElements != doc.elements.size()) {
        memory.listsDrag = memory.drag;
        memory.listsDoc = &doc;
        memory.listsElements = doc.elements.size();
        memory.listed = false;
        lists.Clear(false);
        for (const auto& item : doc.elements) {
            SElem& element = *item;
            if (element.m_deleted || !element.IsSelected())
                continue;
            if (typeid(element) != typeid(EPath) || !lists.Add(static_cast<const EPath&>(element))) {
                lists.Clear(true);
                return false;
            }
        }
        memory.listed = !lists.Empty();
    }
    if (!memory.listed || !lists.Drawable(view, transform))
        return false;
    const bool added = pixels.Add(lists.Count(), [&](std::size_t list, std::vector<plat::Point>& points,
                                                    std::vector<uint8_t>& types) {
        lists.List(list, view, transform, points, types);
        return true;
    });
    if (!added || !pixels.CombineInto(dc))
        return false;
    plat::Point end;
    wanted.moved = lists.End(view, transform, end);
    if (wanted.moved) {
        wanted.end = end;
        dc.MoveTo(end);
    }
    DrawnPreview& slot = memory.drawn[memory.older];
    memory.older = 1 - memory.older;
    slot = std::move(wanted);
    slot.pixels = std::move(pixels);
    // Every list starts with a move: the drawing does not depend on the position before.
    slot.anyStart = true;
    return true;
}

} // namespace

void SDoc::ForgetSelectionPreview()
{
    PreviewMemory& memory = Memory();
    ++memory.drag;
    for (DrawnPreview& drawn : memory.drawn)
        drawn = DrawnPreview{};
    memory.lists.Clear(true);
    memory.listed = false;
    memory.listsDoc = nullptr;
    plat::gdi::InvertedPixels::GiveBackScratch();
}

std::size_t SDoc::SelectionPreviewBytes()
{
    std::size_t bytes = Memory().lists.Bytes() + plat::gdi::InvertedPixels::ScratchBytes();
    for (const DrawnPreview& drawn : Memory().drawn) {
        bytes += drawn.pixels.Bytes();
        for (const TrackerPreviewBatch::Figures& figures : drawn.figures)
            bytes += figures.points.capacity() * sizeof(plat::Point) + figures.types.capacity();
    }
    return bytes;
}

void SDoc::DrawSelectionOutlines(ViewMapping* view, plat::gdi::DC* dc, int32_t* budgetFlag)
{
    if (!budgetFlag)
        return;
    // A new drag: what was kept from the last one is out of date.
    ForgetSelectionPreview();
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
            if (drawn.figures.empty() && !drawn.pixels.Empty() && SameDrawing(drawn, wanted) &&
                drawn.pixels.CombineInto(*dc)) {
                if (drawn.moved)
                    dc->MoveTo(drawn.end);
                return;
            }
            if (!drawn.figures.empty() && SameDrawing(drawn, wanted)) {
                TrackerPreviewBatch::Draw(*dc, drawn.figures);
                return;
            }
        }
        if (DrawSelectionPixels(*this, *dc, *view, transform, wanted))
            return;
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
