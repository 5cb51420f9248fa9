// Painting the elements of a busy page on every core: the area to paint is cut into horizontal
// bands, each painted by a thread of its own through a context that cannot draw outside its
// band. The elements keep their list order within each band, so the pixels are those of a
// paint by one thread.

#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/NodeDisplay.h"
#include "elements/SGradient.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/system/Processors.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

// Below these, starting the threads costs more than it saves.
constexpr int MinimumBandHeight = 48;
constexpr std::size_t MinimumElementCount = 64;
constexpr unsigned MaximumBandCount = 8;
constexpr int32_t BandOverlap = 3; // pixels

// A plain path draws with nothing but its own fields and the context it is given, and so does
// one filled with bands of colour through its outline. A clip or a mask brings shared drawing
// state; a picture gradient paints what the context's clip box shows of it, which a band
// changes; a text line may use the process's stroke font, and a picture paints the part of it
// the update rectangle shows, each part rounded on its own.
bool PaintsInBands(const SElem& element)
{
    if (typeid(element) != typeid(EPath))
        return false;
    const auto& path = static_cast<const EPath&>(element);
    const bool bandsOfColour =
        path.m_gradientFlag == 0 || (path.m_gradient != nullptr && path.m_gradient->model != 5);
    return bandsOfColour && path.m_whiteMask == 0 && path.m_clipRegion == nullptr;
}

// An element keeps scratch state while it draws; one that two bands share is drawn by one of
// them at a time.
std::mutex& ElementLock(const SElem* element)
{
    static std::array<std::mutex, 64> locks;
    return locks[(reinterpret_cast<std::uintptr_t>(element) / alignof(SElem)) % locks.size()];
}

struct Band {
    IRect client;
    IRect area; // in document units, with the overlap
    std::unique_ptr<plat::gdi::DC> dc;
};

} // namespace

// The rows where the bands meet, from the clip's top to its bottom: the elements' rows are
// shared out evenly, since the work of a band grows with the rows its elements cover (a page
// seldom fills the window, and lettering leaves rows empty between its lines).
std::vector<int32_t> SView::BandEdges(const std::vector<BandElement>& visible, const IRect& clip,
                                      int bandCount)
{
    const int32_t height = clip.bottom - clip.top;
    std::vector<int64_t> load(static_cast<std::size_t>(height) + 1, 0);
    for (const BandElement& item : visible) {
        const IRect client = DocRectToClient(item.bounds);
        const int32_t top = std::clamp(std::min(client.top, client.bottom) - clip.top, 0, height);
        const int32_t bottom = std::clamp(std::max(client.top, client.bottom) + 1 - clip.top, 0, height);
        if (top < bottom) {
            ++load[static_cast<std::size_t>(top)];
            --load[static_cast<std::size_t>(bottom)];
        }
    }
    // Every row costs a little of its own (the band's setup, the empty spans).
    int64_t covering = 0, total = 0;
    std::vector<int64_t> cumulative(static_cast<std::size_t>(height) + 1, 0);
    for (int32_t row = 0; row < height; ++row) {
        covering += load[static_cast<std::size_t>(row)];
        total += covering + 1;
        cumulative[static_cast<std::size_t>(row) + 1] = total;
    }
    std::vector<int32_t> edges{clip.top};
    int32_t row = 0;
    for (int i = 1; i < bandCount; ++i) {
        const int64_t share = total * i / bandCount;
        while (row < height && cumulative[static_cast<std::size_t>(row)] < share)
            ++row;
        // Each band keeps at least one row.
        const int32_t edge = std::clamp(clip.top + row, edges.back() + 1, clip.bottom - (bandCount - i));
        edges.push_back(edge);
    }
    edges.push_back(clip.bottom);
    return edges;
}

bool SView::DrawElementsInBands(plat::gdi::DC& dc, const IRect& clip)
{
    if (!m_doc || printing || showObjectOrder || !previewPaths.empty())
        return false;
    // The processors this program may run on, not the machine's: more bands than those only
    // take turns on them.
    const unsigned cores = std::clamp(plat::system::UsableProcessorCount(), 1u, MaximumBandCount);
    const int bandCount = std::min(static_cast<int>(cores), (clip.bottom - clip.top) / MinimumBandHeight);
    if (bandCount < 2)
        return false;

    // A node marker is drawn when its node lies in the context's clip box, which for a band is
    // the band: the part of a marker that reaches across a band's edge would be lost. A page
    // that shows node markers is painted by one thread.
    const bool allNodesShown = showConstruction && ToolShowsAllNodes();
    if (allNodesShown)
        return false;

    // The bounds are taken here, once: reading them settles the element's own copy.
    std::vector<BandElement> visible;
    visible.reserve(m_doc->elements.size());
    for (const auto& element : m_doc->elements) {
        if (!element || element->m_deleted)
            continue;
        if (!PaintsInBands(*element) || (showConstruction && element->IsSelected()))
            return false;
        // Two units of slack, as for a paint by one thread: an outline on the edge still shows.
        const IRect r = element->GetBoundRect(true);
        visible.push_back({element.get(), {r.left - 2, r.top - 2, r.right + 2, r.bottom + 2}});
    }
    if (visible.size() < MinimumElementCount)
        return false;

    const std::vector<int32_t> edges = BandEdges(visible, clip, bandCount);
    std::vector<Band> bands(static_cast<std::size_t>(bandCount));
    for (int i = 0; i < bandCount; ++i) {
        Band& band = bands[static_cast<std::size_t>(i)];
        band.client = {clip.left, edges[static_cast<std::size_t>(i)], clip.right,
                       edges[static_cast<std::size_t>(i) + 1]};
        // An element paints a pixel or two beyond its bounds (the antialiased edge, a one-pixel
        // outline), so a band takes in the elements that end just outside it.
        const IRect doc =
            ClientRectToDoc({band.client.left - BandOverlap, band.client.top - BandOverlap,
                             band.client.right + BandOverlap, band.client.bottom + BandOverlap});
        band.area = NormalizedRect(doc.left, doc.top, doc.right, doc.bottom);
        const IRect device = dc.LPtoDP(band.client);
        band.dc = dc.CreateBand(std::min(device.top, device.bottom), std::max(device.top, device.bottom));
        if (!band.dc)
            return false;
    }

    auto paint = [&](std::size_t i) {
        Band& band = bands[i];
        band.dc->SetROP2(plat::gdi::rop::CopyPen);
        for (const BandElement& item : visible) {
            if (!RectsOverlap(item.bounds, band.area))
                continue;
            const bool shared = (i > 0 && RectsOverlap(item.bounds, bands[i - 1].area)) ||
                                (i + 1 < bands.size() && RectsOverlap(item.bounds, bands[i + 1].area));
            // Every element is given the whole area to paint, as in a paint by one thread: a
            // path that flattens its curves for the context leaves out those the area does not
            // meet, and the band's context keeps the drawing to the band.
            if (shared) {
                const std::lock_guard lock(ElementLock(item.element));
                item.element->Draw(this, band.dc.get(), clip, plat::gdi::rop::CopyPen);
            } else {
                item.element->Draw(this, band.dc.get(), clip, plat::gdi::rop::CopyPen);
            }
        }
    };

    std::vector<std::exception_ptr> failures(bands.size());
    auto guarded = [&](std::size_t i) {
        try {
            paint(i);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    std::size_t started = 1;
    try {
        for (; started < bands.size(); ++started)
            workers.emplace_back(guarded, started);
    } catch (const std::system_error&) {
        // No thread to be had: the bands not started are painted here.
    }
    guarded(0);
    for (std::size_t i = started; i < bands.size(); ++i)
        guarded(i);
    for (auto& worker : workers)
        worker.join();
    for (const auto& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    return true;
}
