// Zooming: fitting a rectangle, the rubber band, the history of earlier views and the zoom
// commands, and the cursor read-out of the status bar.

#include "view/SView.h"

#include "document/SDoc.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "settings/ModelSettings.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Changes the mapping between document and window, kept as document units per pixel plus the
// document point of the origin. Most commands choose a rectangle and pass it to ZoomToRect, which
// fits and centres it; the rubber band and zooming in use ZoomToClientRect, which derives the new
// mapping from the current one. Earlier views are pushed on zoomHistory and taken back by
// OnZoomPrevious. Tracker and caret are hidden under the old mapping and shown again under the new
// one. ZoomToRect does not repaint, so its callers do.
bool IsEmptyRect(const IRect& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

// A band smaller than this on both sides is a click, not a drag.
constexpr int32_t SmallestBandPixels = 4;

} // namespace

void SView::UpdateClientSize()
{
    if (m_window) {
        const IPoint size = m_window->ClientSize();
        // A side reported as zero keeps its last usable size, since the scales are divided by
        // these values.
        if (size.x > 0)
            clientWidth = size.x;
        if (size.y > 0)
            clientHeight = size.y;
    }
    clientBottom = clientHeight + 1;
}

IRect SView::GetPageRect() const
{
    IRect page{0, 0, m_doc ? m_doc->pageWidth : 0, m_doc ? m_doc->pageHeight : 0};
    if (CurrentSettings().usePrinterPage) {
        if (const auto sheet = SDoc::DefaultPrinterSheet())
            page = {0, 0, sheet->x, sheet->y};
    }
    return page;
}

void SView::ComputeFitScale(const IRect& rect, int32_t width, int32_t height)
{
    // The rectangle gets 90 percent of the window: 10000 units in 1000 pixels give 10000 / 900,
    // about 11.11 units per pixel.
    scaleX = (rect.right - rect.left) / (width * 0.9);
    scaleY = (rect.bottom - rect.top) / (height * 0.9);
    scaleX = std::max(scaleX, minScale);
    scaleY = std::max(scaleY, minScale);
    // The larger scale shows more of the document per pixel, so using it on both axes fits the
    // whole rectangle and keeps its proportions.
    const double larger = std::max(scaleX, scaleY);
    scaleX = scaleY = larger;
}

void SView::CenterOn(const IRect& rect, int32_t width, int32_t height, double scaleXValue, double scaleYValue)
{
    // Half the window's extent is taken from the middle of the rectangle. For 0 to 10000 at 11.11
    // units per pixel and 1000 pixels, 5000 - 5555 puts the origin at -555.
    originX = (rect.left + rect.right) / 2 - static_cast<int32_t>(width * scaleXValue) / 2;
    originY = (rect.top + rect.bottom) / 2 - static_cast<int32_t>(height * scaleYValue) / 2;
}

void SView::ResetScrollRange()
{
    scrollTotal = {20 * clientWidth, 20 * clientHeight};
    scrollLine = {50, 50};
    // The position starts in the middle of the range, leaving equal room both ways: 1000 pixels
    // give a range of 20000 and a position of 9500.
    scrollPos = {scrollTotal.x / 2 - clientWidth / 2, scrollTotal.y / 2 - clientHeight / 2};
    ApplyScrollState();
}

void SView::ApplyScrollState()
{
    if (m_window)
        m_window->ScrollTo(scrollPos);
}

SZoomRecord SView::CurrentZoomRecord() const
{
    return {scaleX, scaleY, originX, originY, scrollTotal, scrollLine, scrollPos};
}

void SView::RestoreZoomRecord(const SZoomRecord& record)
{
    // Only the fields are set here; the window itself moves when the caller runs ApplyScrollState.
    scaleX = record.scaleX;
    scaleY = record.scaleY;
    originX = record.originX;
    originY = record.originY;
    scrollTotal = record.scrollTotal;
    scrollLine = record.scrollLine;
    scrollPos = record.scrollPos;
}

void SView::AttachRulers()
{
    ViewWindowHost::Get().AttachRulers(*this);
}

void SView::HideMappingFeedback()
{
    if (!m_doc)
        return;
    if (CurrentToolId == tool::Selection || cutPanelOpen)
        m_doc->HideTracker(this);
    if (CurrentToolId == tool::Text) {
        auto dc = CreateClientDC();
        m_doc->HideTextCaret(this, dc.get());
    }
}

void SView::ShowMappingFeedback()
{
    if (!m_doc)
        return;
    if (CurrentToolId == tool::Selection || cutPanelOpen)
        m_doc->RefreshSelection(this);
    if (CurrentToolId == tool::Text) {
        auto dc = CreateClientDC();
        m_doc->ShowTextCaret(this, dc.get(), 0, 0);
        m_doc->DrawCursor(this, dc.get(), false);
    }
}

void SView::ZoomToRect(const IRect& rect, bool recordHistory)
{
    // The record must be taken before the scale, origin or scroll values change.
    if (recordHistory)
        zoomHistory.push_back(CurrentZoomRecord());
    HideMappingFeedback();
    // An empty rectangle, such as the bounds of no selection, shows the page instead.
    const IRect target = IsEmptyRect(rect) ? GetPageRect() : rect;
    UpdateClientSize();
    ComputeFitScale(target, clientWidth, clientHeight);
    CenterOn(target, clientWidth, clientHeight, scaleX, scaleY);
    ResetScrollRange();
    ShowMappingFeedback();
    TrimZoomHistory(CurrentSettings().undoLevels);
}

void SView::ZoomToClientRect(const IRect& clientRect)
{
    AttachRulers();
    const IRect band = NormalizedRect(clientRect.left, clientRect.top, clientRect.right, clientRect.bottom);
    if (IsEmptyRect(band))
        return;
    // Pixels against pixels: only a band the size of a click is refused.
    if (band.right - band.left < SmallestBandPixels && band.bottom - band.top < SmallestBandPixels)
        return;
    zoomHistory.push_back(CurrentZoomRecord());
    // Both origins are converted with the old scale, so they must be computed before the scales
    // change below.
    originX = ClientToDocX(band.left);
    originY = ClientToDocY(band.bottom);
    if (clientWidth == 0)
        clientWidth = 1000;
    if (clientHeight == 0)
        clientHeight = 1000;
    clientBottom = clientHeight + 1;
    // The side that fills more of the window decides. A band of 250 by 100 in a window of 1000 by
    // 800 gives 0.25 and 0.125, so a scale of 40 becomes 10.
    const double factor = std::max(static_cast<double>(band.right - band.left) / clientWidth,
                                   static_cast<double>(band.bottom - band.top) / clientHeight);
    scaleX = std::max(scaleX * factor, minScale);
    scaleY = std::max(scaleY * factor, minScale);
    ResetScrollRange();
    TrimZoomHistory(CurrentSettings().undoLevels);
    InvalidateAll(true);
}

void SView::ZoomToInchSquare(int32_t x, int32_t y)
{
    ZoomToRect({x, y, x + 10000, y + 10000}, firstShowPending == 0);
    InvalidateAll(true);
}

void SView::TrimZoomHistory(int32_t count)
{
    // A negative count becomes zero before the unsigned cast. The oldest records go first: with 12
    // records and a count of 10, the first 2 are erased.
    const std::size_t keep = static_cast<std::size_t>(std::max(count, 0));
    if (zoomHistory.size() > keep)
        zoomHistory.erase(zoomHistory.begin(), zoomHistory.end() - static_cast<std::ptrdiff_t>(keep));
}

std::string SView::FormatCursorCoordinates(double x, double y, int32_t precision)
{
    RoundToDecimals(x, precision);
    RoundToDecimals(y, precision);
    return "X: " + FormatNumber(x, precision) + "," + " Y: " + FormatNumber(y, precision);
}

void SView::ShowCursorCoordinates(int32_t px, int32_t py)
{
    if (!showCoords)
        return;
    lastCoordinatesText =
        FormatCursorCoordinates(ToDisplayUnits(ClientToDocX(px)), ToDisplayUnits(ClientToDocY(py)),
                                CurrentSettings().displayPrecision);
    if (ViewHost* host = GetViewHost())
        host->SetPositionPaneText(lastCoordinatesText);
}

void SView::OnZoomSelection()
{
    AttachRulers();
    const IRect bounds = m_doc ? m_doc->GetSelectionBounds(false, 0, true) : IRect{};
    ZoomToRect(bounds, firstShowPending == 0);
    InvalidateAll(true);
}

IRect SView::VisibleDocArea() const
{
    const int32_t x1 = ClientToDocX(0);
    const int32_t y1 = ClientToDocY(clientHeight);
    const int32_t x2 = ClientToDocX(clientWidth);
    const int32_t y2 = ClientToDocY(0);
    return NormalizedRect(x1, y1, x2, y2);
}

void SView::OnZoomToDrawingMessage()
{
    AttachRulers();
    const IRect bounds = m_doc ? m_doc->GetDocumentBounds(true, false) : IRect{};
    ZoomToRect(bounds, firstShowPending == 0);
    InvalidateAll(true);
}

void SView::OnZoomOutMessage()
{
    if (!m_doc)
        return;
    const IRect bounds = m_doc->GetDocumentBounds(true, false);
    if (IsEmptyRect(bounds))
        return;
    IRect area = VisibleDocArea();
    // The step comes from the drawing, not from the visible area, so each zoom out adds the same
    // amount: a drawing 20000 wide adds 2000 on either side.
    const int32_t growX = (bounds.right - bounds.left) / 10;
    const int32_t growY = (bounds.bottom - bounds.top) / 10;
    area.left -= growX;
    area.right += growX;
    area.top -= growY;
    area.bottom += growY;
    AttachRulers();
    // Zooming out stops once the area would be 8000000 units high; the width is not tested.
    if (area.bottom - area.top < 8000000) {
        ZoomToRect(area, firstShowPending == 0);
        InvalidateAll(true);
    }
}

void SView::OnZoomInMessage()
{
    if (!m_doc)
        return;
    // ZoomToClientRect leaves the tracker alone, so it is hidden here while the old mapping still
    // holds and refreshed at the end.
    m_doc->HideTracker(this);
    const IRect bounds = m_doc->GetDocumentBounds(true, false);
    if (!IsEmptyRect(bounds)) {
        IRect area = VisibleDocArea();
        const int32_t shrinkX = (bounds.right - bounds.left) / 20;
        const int32_t shrinkY = (bounds.bottom - bounds.top) / 20;
        area = NormalizedRect(area.left + shrinkX, area.top + shrinkY, area.right - shrinkX,
                              area.bottom - shrinkY);
        const IRect client = DocRectToClient(area);
        ZoomToClientRect(NormalizedRect(client.left, client.top, client.right, client.bottom));
    }
    m_doc->RefreshSelection(this);
}

void SView::OnZoomPrevious()
{
    AttachRulers();
    if (zoomHistory.empty()) {
        // This fallback may itself record the current view, so a further command can return to it.
        OnZoomToDrawingMessage();
        return;
    }
    HideMappingFeedback();
    // The record is read by reference from the list, so it is restored before it is removed.
    RestoreZoomRecord(zoomHistory.back());
    zoomHistory.pop_back();
    ApplyScrollState();
    ShowMappingFeedback();
    InvalidateAll(true);
}

void SView::OnZoomAllWithPage()
{
    AttachRulers();
    if (!showPage) {
        OnZoomToDrawingMessage();
        return;
    }
    const IRect page = GetPageRect();
    const IRect bounds = m_doc ? m_doc->GetDocumentBounds(true, false) : IRect{};
    // An empty drawing is left out of the union, so the page alone is fitted.
    const IRect both = IsEmptyRect(bounds) ? page : UnionRects(page, bounds);
    // The first showing neither records a view to go back to nor asks for a repaint here.
    const bool firstShow = firstShowPending != 0;
    ZoomToRect(both, !firstShow);
    if (!firstShow)
        InvalidateAll(true);
}
