// The selection drawn under the tracker while the user drags it: each selected element
// prepares its figure once, within a time budget, then draws it under the tracker's transform.
// A plain path of moves, lines and cubics prepares nothing: its outline is drawn from its own
// points; what the others prepare is given back at the drag's end.

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/EPathTrackerBatch.h"
#include "elements/ViewMapping.h"
#include "geometry/Matrice.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/InvertedPixels.h"
#include "platform/system/Processors.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <iterator>
#include <system_error>
#include <thread>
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
    // The document whose selected paths prepared an outline at the drag's start.
    const SDoc* preparedDoc = nullptr;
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

// Lists the selection's paths for the drawings that keep pixels, once per drag; false when the
// selection cannot go that road (an element other than a plain path, a path whose outline
// would go on from the one before) or holds no path.
bool ListSelection(SDoc& doc)
{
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
    return memory.listed;
}

// Whether a drawing of the selection under the transform on the context, with no drawing kept
// for it, is kept as its inverted pixels (DrawSelectionPixels).
bool DrawnAsPixels(SDoc& doc, const plat::gdi::DC& dc, ViewMapping& view, const Matrice& transform)
{
    return plat::gdi::InvertedPixels::Keeps(dc) && ListSelection(doc) && Memory().lists.Drawable(view, transform);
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
    if (!ListSelection(doc) || !lists.Drawable(view, transform))
        return false;
    const bool added = pixels.AddInParts(lists.Count(), [&](std::size_t list, std::vector<plat::Point>& points,
                                                            std::vector<uint8_t>& types,
                                                            const plat::gdi::InvertedPixels::Flush& flush) {
        lists.List(list, view, transform, points, types, flush);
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

void SDoc::ForgetSelectionOutlines()
{
    PreviewMemory& memory = Memory();
    if (memory.preparedDoc != this)
        return;
    memory.preparedDoc = nullptr;
    for (auto& item : elements) {
        SElem& element = *item;
        if (!element.m_deleted && element.IsSelected() && typeid(element) == typeid(EPath))
            TrackerPreviewBatch::ForgetPrepared(static_cast<EPath&>(element));
    }
}

namespace {

// What one thread notes of its part of the document's elements at a drag's start.
struct NotedPart {
    // The selection's entries for the lists, in element order; an entry without a path stands
    // for the element of `others` at its turn, which prepares its own outline.
    std::vector<TrackerPreviewLists::Listed> entries;
    std::vector<SElem*> others;
    TrackerPreviewLists::Extent extent;
    // A path whose own outline does not start with a move: the selection is not listed.
    bool refused = false;
};

// The selected live elements of the `count` elements from `next` on: the plain paths that draw
// their own points listed (an outline they prepared earlier given back), the others left to
// prepare theirs.
template <typename Iterator> void NotePart(Iterator next, std::size_t count, NotedPart& part)
{
    // What each element is asked for is asked of memory some elements ahead, in three steps:
    // its record, the fields of a path, the path's kinds.
    constexpr std::size_t Ahead = 8, Window = 32;
    static_assert(Window > 3 * Ahead);
    SElem* window[Window];
    std::size_t taken = 0;
    auto take = [&] {
        SElem* element = next->get();
        ++next;
        __builtin_prefetch(element);
        window[taken++ % Window] = element;
    };
    auto plainPath = [&](std::size_t i) -> const EPath* {
        if (i >= taken || typeid(*window[i % Window]) != typeid(EPath))
            return nullptr;
        return static_cast<const EPath*>(window[i % Window]);
    };
    while (taken < std::min(count, 3 * Ahead))
        take();
    part.entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (taken < count)
            take();
        if (const EPath* path = plainPath(i + 2 * Ahead))
            TrackerPreviewLists::Prefetch(*path);
        if (const EPath* path = plainPath(i + Ahead))
            TrackerPreviewLists::PrefetchKinds(*path);
        SElem& element = *window[i % Window];
        if (element.m_deleted || !element.IsSelected())
            continue;
        if (typeid(element) == typeid(EPath)) {
            auto& path = static_cast<EPath&>(element);
            TrackerPreviewLists::Listed entry;
            const bool listable = TrackerPreviewLists::Entry(path, entry);
            if (entry.own) {
                // An outline left from an earlier drawing is neither read nor kept.
                TrackerPreviewBatch::ForgetPrepared(path);
                if (listable) {
                    part.entries.push_back(entry);
                    part.extent.Include(path);
                } else {
                    part.refused = true;
                }
                continue;
            }
        }
        part.entries.emplace_back();
        part.others.push_back(&element);
    }
}

// Notes the document's elements, a large document in two halves at once, the first from the
// start and the second from the end (the two processors of a small machine; a drag's outline
// draws on them too): the selection of 100,000 letters is noted within a frame.
std::vector<NotedPart> NoteElements(const SDoc::ElementList& list)
{
    constexpr std::size_t ElementsForTwo = 16384;
    const std::size_t count = list.size();
    if (count < ElementsForTwo || plat::system::UsableProcessorCount() < 2) {
        std::vector<NotedPart> parts(1);
        NotePart(list.begin(), count, parts[0]);
        return parts;
    }
    std::vector<NotedPart> parts(2);
    const std::size_t first = count / 2;
    std::exception_ptr error;
    auto noteLast = [&] {
        try {
            NotePart(list.rbegin(), count - first, parts[1]);
        } catch (...) {
            // Given back on the caller's thread below.
            error = std::current_exception();
        }
    };
    std::thread worker;
    try {
        worker = std::thread(noteLast);
    } catch (const std::system_error&) {
        // No thread to be had: both halves here.
        noteLast();
    }
    NotePart(list.begin(), first, parts[0]);
    if (worker.joinable())
        worker.join();
    if (error)
        std::rethrow_exception(error);
    // The second half was noted from the end.
    std::reverse(parts[1].entries.begin(), parts[1].entries.end());
    std::reverse(parts[1].others.begin(), parts[1].others.end());
    return parts;
}

} // namespace

void SDoc::DrawSelectionOutlines(ViewMapping* view, plat::gdi::DC* dc, int32_t* budgetFlag)
{
    if (!budgetFlag)
        return;
    // A new drag: what was kept from the last one is out of date.
    ForgetSelectionPreview();
    PreviewMemory& memory = Memory();
    const auto start = std::chrono::steady_clock::now();
    const std::vector<NotedPart> parts = NoteElements(elements);
    // The selection listed for the drawings that keep pixels as the parts are taken in order,
    // each element that prepares its outline asked at its turn.
    TrackerPreviewLists& lists = memory.lists;
    lists.Clear(false);
    memory.listsDrag = memory.drag;
    memory.listsDoc = this;
    memory.listsElements = elements.size();
    memory.listed = false;
    bool listable = true;
    std::size_t entries = 0;
    for (const NotedPart& part : parts)
        entries += part.entries.size();
    lists.Reserve(entries);
    for (const NotedPart& part : parts) {
        listable = listable && !part.refused;
        std::size_t other = 0;
        for (const TrackerPreviewLists::Listed& entry : part.entries) {
            if (entry.path) {
                if (listable)
                    lists.Append(entry);
                continue;
            }
            SElem& element = *part.others[other++];
            const bool path = typeid(element) == typeid(EPath);
            if (path)
                memory.preparedDoc = this;
            element.DrawTrackerOutline(view, *budgetFlag != 0, dc);
            if (std::chrono::steady_clock::now() - start > PreparationBudget) {
                *budgetFlag = 1;
                lists.Clear(true);
                return;
            }
            listable = listable && path && lists.Add(static_cast<const EPath&>(element));
        }
        if (listable)
            lists.Include(part.extent);
    }
    memory.listed = listable && !lists.Empty();
    if (!memory.listed)
        lists.Clear(true);
}

void SDoc::DrawSelectionPreviewTwice(plat::gdi::DC* dc, const Matrice& transform, int32_t* budgetFlag)
{
    if (!budgetFlag)
        return;
    ViewMapping* view = ActiveViewMapping();
    if (view && dc && *budgetFlag == 0 && DrawnAsPixels(*this, *dc, *view, transform)) {
        // The second drawing would combine back exactly the pixels the first one combined: the
        // image stays as it is, the context's position goes where both drawings leave it.
        plat::Point end;
        if (Memory().lists.End(*view, transform, end))
            dc->MoveTo(end);
        return;
    }
    DrawSelectionPreview(dc, transform, 0, 0, budgetFlag, 0);
    DrawSelectionPreview(dc, transform, 0, 0, budgetFlag, 0);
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
