/*
 * Collects what the view wants repainted and passes it to the window, and keeps the program's
 * active view and view host as plain pointers that own nothing. InvalidateArea and
 * InvalidateRegion both clip to the client area and end in GatherRepaint, which widens the pending
 * rectangle and region and tells the window when there is one. The pending state grows until
 * ClearPendingRepaint empties it.
 */
#include "view/SView.h"

#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"

#include <algorithm>
#include <memory>

bool FullDisplayMode = false;

namespace {
SView* activeView = nullptr;
ViewHost* viewHost = nullptr;
} // namespace

ViewHost* GetViewHost()
{
    return viewHost;
}
void SetViewHost(ViewHost* host)
{
    viewHost = host;
}

SView* GetActiveView()
{
    return activeView;
}
void SetActiveView(SView* view)
{
    activeView = view;
    // The mapping follows the view, null included, so that both name the same one.
    SetActiveViewMapping(view);
}

void SView::InvalidateArea(const IRect& rect, bool erase)
{
    IRect r = NormalizedRect(rect.left, rect.top, rect.right, rect.bottom);
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, clientWidth);
    r.bottom = std::min(r.bottom, clientHeight);
    // A request that misses the window repaints all of it: callers reckon their rectangles from
    // document bounds that can lag behind a scroll or zoom, and a lost repaint leaves stale pixels.
    if (r.left >= r.right || r.top >= r.bottom)
        r = {0, 0, clientWidth, clientHeight};
    // Still empty only when the client area itself is, so there is nothing to repaint.
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    GatherRepaint(r, nullptr, erase);
}

void SView::ClearPendingRepaint()
{
    m_pendingRepaint = IRect{};
    m_pendingErase = false;
    m_pendingRegion = plat::gdi::Region();
    // Resetting the count lets the next requests be kept one by one again.
    m_pendingRegionParts = 0;
}

void SView::InvalidateRegion(const plat::gdi::Region& region, bool erase)
{
    plat::gdi::Region clipped;
    clipped.Combine(region, plat::gdi::Region::FromRect(0, 0, clientWidth, clientHeight),
                    plat::gdi::rgn::And);
    IRect box;
    if (clipped.GetBox(box) == plat::gdi::region::Null)
        return;
    GatherRepaint(box, &clipped, erase);
}

void SView::GatherRepaint(const IRect& box, const plat::gdi::Region* region, bool erase)
{
    const IRect before = m_pendingRepaint;
    // An empty pending rectangle is replaced, not widened: joining {50, 50, 60, 60} to {0, 0, 0,
    // 0} would give {0, 0, 60, 60}.
    if (m_pendingRepaint.left >= m_pendingRepaint.right || m_pendingRepaint.top >= m_pendingRepaint.bottom)
        m_pendingRepaint = box;
    else
        m_pendingRepaint = {
            std::min(m_pendingRepaint.left, box.left), std::min(m_pendingRepaint.top, box.top),
            std::max(m_pendingRepaint.right, box.right), std::max(m_pendingRepaint.bottom, box.bottom)};
    m_pendingErase = m_pendingErase || erase;
    if (m_pendingRegionParts < PendingRegionPartLimit) {
        ++m_pendingRegionParts;
        m_pendingRegion.Combine(m_pendingRegion, region ? *region : plat::gdi::Region::FromRect(box),
                                plat::gdi::rgn::Or);
        if (m_window)
            m_window->RequestRepaint(box);
        return;
    }
    // Past the limit the pending rectangle stands for every request, asked for again only when
    // it grows.
    if (m_pendingRegionParts == PendingRegionPartLimit || !(m_pendingRepaint == before)) {
        m_pendingRegionParts = PendingRegionPartLimit + 1;
        m_pendingRegion = plat::gdi::Region::FromRect(m_pendingRepaint);
        if (m_window)
            m_window->RequestRepaint(m_pendingRepaint);
    }
}

std::unique_ptr<plat::gdi::DC> SView::CreateClientDC()
{
    std::unique_ptr<plat::gdi::DC> dc = m_window ? m_window->CreateDC() : nullptr;
    if (!dc)
        dc = plat::gdi::DC::CreateRaster(std::max(clientWidth, 1), std::max(clientHeight, 1));
    OnPrepareDC(*dc);
    return dc;
}
