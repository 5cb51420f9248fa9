// The paint of the view: the page, the elements in list order, the previews, the printer
// pages, the guide lines, the grid and the feedback of the tool in use.

#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "generated/ToolIds.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/FillCoverage.h"
#include "settings/ModelSettings.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

namespace rop = plat::gdi::rop;

int32_t ClampTo16Bits(int32_t value)
{
    return std::clamp(value, -32768, 32767);
}

bool IsEmptyRect(const IRect& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

} // namespace

void SView::OnPrepareDC(plat::gdi::DC& dc)
{
    ApplyColorProfile(dc);
    dc.SetViewportOrg(0, 0);
    dc.SetROP2(rop::NotXorPen);
}

void SView::OnDraw(plat::gdi::DC& dc)
{
    if (paintSuspended)
        return;
    if (firstShowPending)
        ViewWindowHost::Get().PrimeRegistrationBar();
    firstShowPending = 0;
    // A print job points the mapping at the sheet; the window's size must not overwrite it.
    if (m_window && !printing) {
        const IPoint size = m_window->ClientSize();
        clientWidth = size.x;
        clientHeight = size.y;
        clientBottom = clientHeight + 1;
    }
    if (IsEmptyRect(printableRect) && m_doc)
        printableRect = {0, 0, m_doc->pageWidth, m_doc->pageHeight};
    // The promotional logo group is shown by the logo library, which is not part of the
    // program yet; the one-shot request is consumed all the same.
    showPromotionalPicture = false;
    if (!m_doc)
        return;

    if (printing) {
        // The sheet's area is kept in document units; the passes take device pixels.
        const IRect sheet = DocRectToClient(printRect);
        const IRect area = NormalizedRect(sheet.left, sheet.top, sheet.right, sheet.bottom);
        m_doc->DrawListPass(1, this, &dc, area);
        m_doc->DrawListPass(2, this, &dc, area);
        return;
    }

    IRect clip;
    if (dc.GetClipBox(clip) == plat::gdi::region::Null || IsEmptyRect(clip))
        clip = GetClientRect();
    clip = NormalizedRect(clip.left, clip.top, clip.right, clip.bottom);

    const int savedRop = dc.SetROP2(rop::CopyPen);
    DrawPage(dc);
    if (!DrawElementsInBands(dc, clip)) {
        // On one thread the elements draw through a context over the same pixels, with the
        // same state, that keeps one painter for their antialiased drawing; a printer or a
        // recording is drawn on directly.
        const std::unique_ptr<plat::gdi::DC> held = dc.CreateBand(0, std::numeric_limits<int>::max());
        plat::gdi::DC& target = held ? *held : dc;
        m_doc->DrawListPass(1, this, &target, clip);
        for (auto& preview : previewPaths)
            if (preview.layer == 1 && preview.path)
                preview.path->Draw(this, &target, clip, target.GetROP2());
        m_doc->DrawListPass(2, this, &target, clip);
        for (auto& preview : previewPaths)
            if (preview.layer != 1 && preview.path)
                preview.path->Draw(this, &target, clip, target.GetROP2());
    }
    // The painter makes the pixels it may keep for what this frame painted, and no other.
    plat::gdi::KeptPixelsFrameDone();
    if (showReferencePoints)
        m_doc->DrawReferencePoints(this, &dc, rop::CopyPen);
    if (showPrintPage && !cutPanelOpen)
        DrawPrintPageOutlines(dc);
    // The drawing in the screen's colours; the feedback drawn over it in XOR stays as it is
    // drawn, so that drawing it again erases it.
    MatchPaintedColours(dc);
    dc.SetROP2(rop::NotXorPen);
    ViewWindowHost::Get().DrawBaseLines(*this, dc);
    if (CurrentToolId == tool::Text)
        m_doc->DrawCursor(this, &dc, false);
    dc.SetROP2(rop::CopyPen);
    DrawGridDots(dc);
    dc.SetROP2(savedRop);
    if (CurrentToolId == tool::Selection)
        m_doc->DrawTrackerXor(&dc);
    if (showOpenPaths)
        m_doc->DrawOpenPathEnds(this, &dc);
    if (markerPoint.x != -99999) {
        dc.Ellipse(markerPoint.x - 5, markerPoint.y - 5, markerPoint.x + 5, markerPoint.y + 5);
        markerPoint.x = -99999;
    }
    if (CurrentToolId == tool::Point)
        m_doc->RefreshElementNodes(this, &dc, false, clip);
    ToolService::Get().DrawFeedback(this, dc);
    ViewWindowHost::Get().DrawCutOverlay(*this, dc);
    ViewWindowHost::Get().InitRulersOnce(*this);
}

void SView::DrawPage(plat::gdi::DC& dc)
{
    if (!showPage || !m_doc)
        return;
    if (CurrentSettings().usePrinterPage && m_doc->pageRefresh) {
        if (const auto sheet = SDoc::DefaultPrinterSheet()) {
            m_doc->pageWidth = sheet->x;
            m_doc->pageHeight = sheet->y;
            m_doc->pageFormat = 0;
        }
    }
    m_doc->pageRefresh = 0;
    const int32_t left = ClampTo16Bits(DocToClientX(0));
    const int32_t right = ClampTo16Bits(DocToClientX(m_doc->pageWidth));
    const int32_t top = ClampTo16Bits(DocToClientY(m_doc->pageHeight));
    const int32_t bottom = ClampTo16Bits(DocToClientY(0));
    const plat::gdi::BrushRecord pageBrush{plat::gdi::brush::Solid, m_doc->pageColour, 0};
    constexpr int32_t deviceLimit = 32767;
    if (std::abs(left) >= deviceLimit || std::abs(right) >= deviceLimit || std::abs(top) >= deviceLimit ||
        std::abs(bottom) >= deviceLimit) {
        // Zoomed in past the device's range the outline below is drawn only where it shows,
        // unfilled: the page keeps its colour by a fill of the part of it in the window.
        const IRect page = NormalizedRect(left, top, right, bottom);
        const plat::Rect shown{std::max(page.left, 0), std::max(page.top, 0),
                               std::min(page.right, clientWidth + 1),
                               std::min(page.bottom, clientHeight + 1)};
        if (shown.left < shown.right && shown.top < shown.bottom)
            dc.FillRect(shown, pageBrush);
    }
    const plat::gdi::BrushRecord oldBrush = dc.SelectBrush(pageBrush);
    DrawPathDirectionMarks(dc, left, top, right, bottom);
    dc.SelectBrush(oldBrush);
    const plat::Point shadow1[] = {{left + 1, top - 1}, {right + 1, top - 1}, {right + 1, bottom - 1}};
    const plat::Point shadow2[] = {{left + 2, top - 2}, {right + 2, top - 2}, {right + 2, bottom - 2}};
    dc.Polyline(shadow1);
    dc.Polyline(shadow2);
}

double SView::GridStepInDocUnits() const
{
    return UnitToInternal(CurrentSettings().gridStep, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
}

void SView::DrawGridDots(plat::gdi::DC& dc)
{
    if (!showGrid || CurrentSettings().gridStep <= 0.0)
        return;
    const double step = GridStepInDocUnits();
    if (step <= 0.0)
        return;
    const auto trunc = [](double v) { return static_cast<int32_t>(v); };
    const int32_t xStart = trunc(trunc(originX / step) * step) - trunc(step);
    const int32_t xEnd = originX + std::abs(ClientToDocX(0) - ClientToDocX(clientWidth)) + trunc(step);
    const int32_t yStart = trunc(trunc(originY / step) * step) - trunc(10 * step);
    const int32_t yEnd = originY + std::abs(ClientToDocY(0) - ClientToDocY(clientHeight)) + trunc(10 * step);
    if (std::abs(DocToClientX(xStart) - DocToClientX(xStart + trunc(step))) <= 3)
        return;
    constexpr plat::gdi::Color black = 0;
    for (double y = yStart; y <= yEnd; y += step) {
        const int32_t row = DocToClientY(trunc(y));
        if (row < -1 || row > clientHeight + 1)
            continue;
        for (double x = xStart; x <= xEnd; x += step)
            dc.SetPixel(DocToClientX(trunc(x)), row, black);
    }
}

void SView::DrawPrintPageOutlines(plat::gdi::DC& dc)
{
    const int savedRop = dc.SetROP2(rop::CopyPen);
    const auto oldBrush = dc.SelectBrush(plat::gdi::BrushRecord{plat::gdi::brush::Null, 0, 0});
    const auto oldPen = dc.SelectPen(plat::gdi::PenRecord{plat::gdi::pen::Dash, 1, 0, 0});
    const IRect visible = ClientRectToDoc(GetClientRect());
    const IRect tile = printableRect;
    const auto outline = [&](const IRect& docRect) {
        const IRect c = DocRectToClient(docRect);
        const IRect n = NormalizedRect(c.left, c.top, c.right, c.bottom);
        dc.Rectangle(n.left, n.top, n.right, n.bottom);
    };
    if (IsEmptyRect(visible)) {
        outline(tile);
    } else {
        const int32_t w = std::max(tile.right - tile.left, 1);
        const int32_t h = std::max(tile.bottom - tile.top, 1);
        const auto ceilDiv = [](int32_t a, int32_t b) { return a / b + (a % b != 0 ? 1 : 0); };
        const int32_t columns = ceilDiv(visible.right - tile.left, w);
        const int32_t rows = ceilDiv(visible.bottom - tile.top, h);
        for (int32_t row = 0; row <= rows; ++row)
            for (int32_t column = 0; column <= columns; ++column)
                outline({tile.left + column * w, tile.top + row * h, tile.right + column * w,
                         tile.bottom + row * h});
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
    dc.SetROP2(savedRop);
}
